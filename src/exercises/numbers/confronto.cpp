/*
 * The labels and buttons are null until CreaNumeriESegni has stored them, so it must run before a
 * pair is shown or the register texts are read. MostraCoppia then sets both the texts and
 * SegnoEsatto, from which those register texts are built.
 */
#include "exercises/numbers/confronto.h"

void SchermataConfronto::CreaNumeriESegni(const std::function<void()> &fraINumeri)
{
    const QFont f48 = Carattere(QStringLiteral("Arial"), 48);
    const QFont f72 = Carattere(QStringLiteral("Arial"), 72);
    auto numero = [&](int i, const QRect &twip) {
        Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), i, twip, QString(), f48, Qt::AlignCenter);
        e->setWordWrap(false);
        e->ConBordo();
        EtNumero[i] = e;
    };
    numero(0, QRect(1560, 1800, 3000, 1425));
    // Calling an empty std::function would throw, so the default argument is skipped here.
    if (fraINumeri)
        fraINumeri();
    numero(1, QRect(6480, 1800, 3000, 1545));

    static const char *const segni[3] = {">", "<", "="};
    static constexpr QPoint posti[3] = {{2160, 4320}, {4620, 4350}, {7080, 4320}};
    for (int i = 0; i < 3; ++i) {
        comando[i] = NuovoBottone(nullptr, QStringLiteral("comando"), i, QRect(posti[i], QSize(1905, 1170)),
                                  QLatin1String(segni[i]), f72);
        // i is captured by value because the loop variable no longer exists when a click arrives.
        connect(comando[i], &QPushButton::clicked, this, [this, i] { Rispondi(i); });
    }
}

void SchermataConfronto::MostraCoppia(const QString &a, NumeroFisso x, const QString &b, NumeroFisso y)
{
    EtNumero[0]->setText(a);
    EtNumero[1]->setText(b);
    // The values decide, not the texts: 4,8 against 4,63 gives 0, the index of ">" in segni, while
    // 0,8 against 0,80 is neither larger nor smaller and gives 2.
    SegnoEsatto = x > y ? 0 : x < y ? 1 : 2;
}

QString SchermataConfronto::DomandaRegistro() const
{
    return EtNumero[0]->text() + QStringLiteral(" ? ") + EtNumero[1]->text();
}

QString SchermataConfronto::AttesaRegistro() const { return comando[SegnoEsatto]->text(); }
