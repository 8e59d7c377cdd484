// " Ricostruisci l'abaco": the seven place abbreviations, shuffled on seven
// buttons, are dragged onto the seven boxes of the abacus, thousands to
// thousandths. Every wrong drop counts; a complete abacus is one correct answer.
#include <algorithm>
#include <array>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/trascina.h"

class FormOrdl : public SchermataEsercizio {
    Q_OBJECT
public:
    FormOrdl()
        : SchermataEsercizio(QStringLiteral("FormOrdl"), QSize(11190, 7695),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(360, 360),
                              .avanti = QPoint(8880, 6480),
                              .bordoSottile = true})
    {
        const QFont caselle = Carattere(QStringLiteral("Arial"), 36);
        for (int i = 0; i < 7; ++i) {
            Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), i,
                                          QRect(360 + 1560 * i, 2160, 1305, 1005), QString(), caselle,
                                          Qt::AlignCenter);
            e->setWordWrap(false);
            e->ConBordo(i == 3 ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::white));
            Trascina::RendiBersaglio(e, [this, i](QWidget *sorgente) { Rilascio(i, sorgente); });
            EtNumero[i] = e;
        }
        const QFont bottoni = Carattere(QStringLiteral("Arial"), 27.75);
        for (int i = 0; i < 7; ++i) {
            ComandoNumero[i] = NuovoBottone(nullptr, QStringLiteral("ComandoNumero"), i,
                                            QRect(360 + 1560 * i, 4320, 1300, 1000), QString(), bottoni);
            Trascina::RendiSorgente(ComandoNumero[i]);
        }
        CreaIstruzione(QRect(360, 5640, 8280, 1800));
        CreaCornice();
        ImpostaSfondo(QColor(0x00, 0xFF, 0x00));
    }

    // The deal: each button in turn draws a label; one already dealt gives way
    // to the nearest one left below it, going round from the first to the last.
    void GeneraEsercizio() override
    {
        // A piece held over from the last exercise goes back first.
        Trascina::Rimetti();
        IniziaEsercizio();
        EtichetteAPosto = 0;
        for (int i = 0; i < 7; ++i) {
            EtNumero[i]->clear();
            EtichetteRimaste[i] = Stato().EtichetteOrdini[i];
        }
        for (int i = 0; i < 7; ++i) {
            int v = Int(Rnd() * 7);
            for (int passi = 0; passi < 7 && EtichetteRimaste[v].isEmpty(); ++passi)
                v = (v + 6) % 7;
            ComandoNumero[i]->setText(EtichetteRimaste[v]);
            distribuite_[i] = EtichetteRimaste[v];
            Trascina::ImpostaTrascinabile(ComandoNumero[i], true);
            EtichetteRimaste[v].clear();
        }
        // The tiles were out of the Tab order when "avanti" gave up the focus.
        ComandoNumero[0]->setFocus(Qt::TabFocusReason);
    }

    // The labels as dealt on the buttons, and in their places.
    QString DomandaRegistro() const override
    {
        QStringList dati;
        for (const QString &e : distribuite_)
            dati << e;
        return QStringLiteral("Ricostruisci l'abaco: ") + dati.join(QLatin1Char(' '));
    }
    QString AttesaRegistro() const override
    {
        QStringList ordini;
        for (const QString &e : Stato().EtichetteOrdini)
            ordini << e;
        return ordini.join(QLatin1Char(' '));
    }

    std::array<Etichetta *, 7> EtNumero{};
    std::array<Bottone *, 7> ComandoNumero{};
    std::array<QString, 7> EtichetteRimaste;
    qint16 EtichetteAPosto = 0;

protected:
    void Carica() override
    {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        AzzeraEtichette();
        Stato().EtichetteOrdini = {QStringLiteral("uK"), QStringLiteral("h"), QStringLiteral("da"),
                                   QStringLiteral("u"),  QStringLiteral("d"), QStringLiteral("c"),
                                   QStringLiteral("m")};
        NuovoEsercizio();
    }

private:
    // A button dropped on box i: its caption, as text, must be the box's label.
    // An emptied button can be neither picked up nor dropped, nor reached by Tab.
    void Rilascio(int i, QWidget *sorgente)
    {
        const auto b = std::find(ComandoNumero.begin(), ComandoNumero.end(), sorgente);
        if (b == ComandoNumero.end())
            return;
        const QString &etichetta = Stato().EtichetteOrdini[i];
        if ((*b)->text() != etichetta || etichetta.isEmpty()) {
            SegnaErrato((*b)->text() + QStringLiteral(" al posto di ") + etichetta);
            return;
        }
        MostraFaccia(true);
        ++EtichetteAPosto;
        EtNumero[i]->setText(etichetta);
        (*b)->setText(QString());
        Trascina::ImpostaTrascinabile(*b, false);
        ControllaAbaco();
    }

    // The seventh label in place completes the abacus.
    void ControllaAbaco()
    {
        if (EtichetteAPosto == 7) {
            QStringList fatto;
            for (const Etichetta *e : EtNumero)
                fatto << e->text();
            SegnaEsatto(fatto.join(QLatin1Char(' ')));
        }
    }

    std::array<QString, 7> distribuite_;
};

REGISTRA_SCHERMATA(FormOrdl);

#include "formordl.moc"
