// "Chi sei?": the pupil says who plays, a class first when the register has
// several, or plays as a guest.
#include <QEvent>
#include <algorithm>
#include <cmath>

#include "app/menuesercizi.h"
#include "app/registroapp.h"
#include "registro/archivio.h"
#include "services/colorisuoni.h"
#include "services/piattaforma.h"
#include "services/schermata.h"
#include "services/tastierino.h"

namespace {

// The design is as wide as the splash screen and as tall as the display's shape
// asks, so that a tall display has room for more rows rather than a band of
// nothing above and below.
constexpr int Larghezza = 10350;
constexpr int Margine = 180, Spazio = 90;
constexpr int AltoTitolo = 780, InizioGriglia = 900;
// A button no wider or taller than the menus' own, and no narrower than a
// name needs on two lines.
constexpr int LargoMassimo = 4500, AltoMassimo = 1155, LargoMinimo = 1800;

int AltezzaDisegno()
{
    const QSize d = Piattaforma::Display();
    if (d.width() <= 0 || d.height() <= 0)
        return 7762;
    return std::clamp(int(std::lround(double(Larghezza) * d.height() / d.width())), 6000, 24000);
}

// A caption shown as written: '&' would otherwise mark a shortcut.
QString SenzaScorciatoie(const QString &testo)
{
    QString t = testo;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

struct Griglia {
    int colonne = 1;
    int righe = 1;   // of names, the row of Ospite below them not counted
    int largo = 0, alto = 0;
};

// As many columns as fit: the largest buttons that a finger can still hit,
// the buttons of the last row (Ospite, the way back) as large as the others.
Griglia Disponi(int nomi, QSize area)
{
    const QSize d = Piattaforma::Display();
    const double pixelPerTwip = d.width() > 0 ? double(d.width()) / area.width() : 1.0 / TwipPerPixel;
    const double dito = LatoMinimoTasto(Piattaforma::PuntiPerPollice()) / pixelPerTwip;
    const int largo = area.width() - 2 * Margine;
    const int alto = area.height() - InizioGriglia - Margine;
    Griglia migliore;
    double punteggio = -1;
    bool perDito = false;
    for (int c = 1; c <= std::max(1, std::min(nomi, 10)); ++c) {
        Griglia g;
        g.colonne = c;
        g.righe = nomi > 0 ? (nomi + c - 1) / c : 0;
        const int righe = g.righe + 1;
        g.largo = std::min(LargoMassimo, (largo - (c - 1) * Spazio) / c);
        g.alto = std::min(AltoMassimo, (alto - (righe - 1) * Spazio) / righe);
        if (c > 1 && g.largo < LargoMinimo)
            break;
        const bool sottoIlDito = g.alto >= dito;
        const double p = double(g.alto) * g.largo;
        if ((sottoIlDito && !perDito) || (sottoIlDito == perDito && p > punteggio)) {
            migliore = g;
            punteggio = p;
            perDito = sottoIlDito;
        }
    }
    return migliore;
}

}  // namespace

class FormChiSei : public Schermata {
    Q_OBJECT
public:
    // classe: the class whose pupils are shown; 0 for the first step (the
    // classes, or the pupils when there is only one class).
    explicit FormChiSei(qint64 classe = 0)
        : Schermata(QStringLiteral("FormChiSei"), QSize(Larghezza, AltezzaDisegno()), false)
    {
        ImpostaSfondo(QColor(0x80, 0x00, 0x80));
        registro::Archivio *a = RegistroAperto();
        QList<registro::Classe> classi = a ? a->Classi() : QList<registro::Classe>();
        if (classe == 0 && classi.size() == 1)
            classe = classi.first().id;
        QStringList nomi;
        if (a && classe != 0) {
            alunni_ = a->Alunni(classe);
            for (const registro::Classe &c : std::as_const(classi))
                if (c.id == classe)
                    nomeClasse_ = c.nome;
            for (const registro::Alunno &al : std::as_const(alunni_))
                nomi << al.nome;
        } else {
            classi_ = classi;
            for (const registro::Classe &c : std::as_const(classi_))
                nomi << c.nome;
        }
        const bool indietro = classe != 0 && classi.size() > 1;
        const Griglia g = Disponi(int(nomi.size()), Disegno());
        // A few buttons stand with the question in the middle of the display,
        // not at its top.
        const int libero = Disegno().height() - InizioGriglia - Margine - ((g.righe + 1) * g.alto + g.righe * Spazio);
        const int inizio = InizioGriglia + std::max(0, libero / 2);
        NuovaEtichetta(nullptr, QStringLiteral("Label1"), -1,
                       QRect(Margine, inizio - InizioGriglia + 60, Larghezza - 2 * Margine, AltoTitolo),
                       QStringLiteral("Chi sei?"), Carattere(QStringLiteral("Comic Sans MS"), 24), Qt::AlignCenter);
        const int larghezzaGriglia = g.colonne * g.largo + (g.colonne - 1) * Spazio;
        const int sinistra = (Larghezza - larghezzaGriglia) / 2;
        const QFont f = Carattere(QStringLiteral("Arial"), 14.25);
        const QString nomeControllo = classe != 0 ? QStringLiteral("Alunno") : QStringLiteral("Classe");
        for (int i = 0; i < nomi.size(); ++i) {
            // Column by column, as a list is read: down, then the next column.
            const int colonna = i / g.righe, riga = i % g.righe;
            const QRect posto(sinistra + colonna * (g.largo + Spazio), inizio + riga * (g.alto + Spazio),
                              g.largo, g.alto);
            Bottone *b = NuovoBottone(nullptr, nomeControllo, i, posto, SenzaScorciatoie(nomi[i]), f);
            b->setAccessibleName(nomi[i]);
            connect(b, &QPushButton::clicked, this, [this, i, classe] {
                if (classe != 0)
                    ScegliAlunno(i);
                else
                    VaiA(new FormChiSei(classi_[i].id));
            });
        }
        // The last row: the way back to the classes, and Ospite.
        const int ultima = inizio + g.righe * (g.alto + Spazio);
        const int bottoniUltima = indietro ? 2 : 1;
        const int largoUltima = std::min(g.largo, LargoMassimo);
        int x = (Larghezza - bottoniUltima * largoUltima - (bottoniUltima - 1) * Spazio) / 2;
        if (indietro) {
            Bottone *b = NuovoBottone(nullptr, QStringLiteral("Indietro"), -1, QRect(x, ultima, largoUltima, g.alto),
                                      QStringLiteral("Torna alle classi"), f);
            connect(b, &QPushButton::clicked, this, [this] { VaiA(new FormChiSei(0)); });
            x += largoUltima + Spazio;
        }
        Bottone *ospite = NuovoBottone(nullptr, QStringLiteral("Ospite"), -1, QRect(x, ultima, largoUltima, g.alto),
                                       QStringLiteral("Ospite"), f);
        connect(ospite, &QPushButton::clicked, this, [this] { ScegliOspite(); });
        // With reading aloud on, a button says its caption when the pointer or
        // the focus comes onto it, as in the menus.
        for (const Controllo &c : Controlli())
            if (auto *b = qobject_cast<QAbstractButton *>(c.oggetto.data()))
                b->installEventFilter(this);
    }

protected:
    void Carica() override { ImpostaSfondo(ColoreCasuale()); }
    // One size of type for every button, the largest that fits every name:
    // a short name in large letters beside a long one in small ones reads as
    // two kinds of button.
    void DopoRidimensionamento() override
    {
        QList<Bottone *> bottoni;
        double punti = 0;
        for (const Controllo &c : Controlli())
            if (auto *b = qobject_cast<Bottone *>(c.oggetto.data())) {
                bottoni << b;
                const double p = b->CarattereDisegnato().pointSizeF();
                punti = bottoni.size() == 1 ? p : std::min(punti, p);
            }
        for (Bottone *b : std::as_const(bottoni))
            if (b->font().pointSizeF() > punti) {
                QFont f = b->font();
                f.setPointSizeF(punti);
                b->setFont(f);
            }
    }
    void Attiva() override
    {
        DopoRidimensionamento();
        for (const Controllo &c : Controlli())
            if (auto *b = qobject_cast<QPushButton *>(c.oggetto.data())) {
                b->setFocus();
                break;
            }
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        DiBottoneRaggiunto(*this, o, e);
        return Schermata::eventFilter(o, e);
    }

private:
    void ScegliAlunno(int i)
    {
        if (!RegistroAperto() || i < 0 || i >= alunni_.size())
            return;
        GiocaAlunno(alunni_[i], nomeClasse_);
        VaiA(QStringLiteral("FormMenu"));
    }
    void ScegliOspite()
    {
        // A guest's answers are kept nowhere.
        GiocaOspite();
        VaiA(QStringLiteral("FormMenu"));
    }

    QList<registro::Classe> classi_;
    QList<registro::Alunno> alunni_;
    QString nomeClasse_;
};

REGISTRA_SCHERMATA(FormChiSei);

#include "formchisei.moc"
