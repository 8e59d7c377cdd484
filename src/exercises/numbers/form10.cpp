// "Scrivi il numero", the place-value table and the steps of 1, 0,1, 0,01 and
// 0,001: ten exercises on one screen, chosen by TipoEsercizio.
#include <QFrame>
#include <vector>

#include "exercises/numbers/generatori.h"
#include "services/aiuto.h"
#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The places of the table, thousands to thousandths.
const char *const Sigle[Posti] = {"uk", "h", "da", "u", "d", "c", "m"};

// The places that get a digit, for each pattern 1 to 30 (indices into Sigle).
const std::vector<int> Schemi[30] = {
    {0}, {1}, {2}, {3}, {4}, {5}, {6},
    {0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6},
    {1, 3, 4}, {2, 3, 4}, {2, 4, 5}, {2, 3, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 6}, {4, 5, 6}, {2, 4, 6},
    {5, 6},
};

// The steps of the additions and subtractions, in thousandths, in the order in
// which a = 0 to 3 picks them in the mixed exercises.
struct Passo {
    int millesimi;
    const char *testo;
};
constexpr Passo Passi[4] = {{1000, "1"}, {100, "0,1"}, {10, "0,01"}, {1, "0,001"}};

}  // namespace

class Form10 : public SchermataEsercizio {
    Q_OBJECT
public:
    Form10()
        : SchermataEsercizio(QStringLiteral("Form10"), QSize(10965, 7470),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(4200, 240),
                              .avanti = QPoint(8400, 6120)})
    {
        const QFont grande = Carattere(QStringLiteral("Arial"), 36);
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(960, 2160, 7920, 840),
                                QStringLiteral("Label3"), grande, Qt::AlignCenter);
        Label3->setWordWrap(false);
        Label3->ConBordo();
        Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(3240, 4200, 3345, 930), 8, grande,
                             CasellaRisposta::Invio::Pressione);
        CreaIstruzione(QRect(960, 5400, 7200, 1335));
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        switch (Stato().TipoEsercizio) {
        case 1: GeneraScriviNumero(); break;
        case 2: GeneraTabellaOrdini(); break;
        case 3: GeneraAggiungiUnita(); break;
        case 4: GeneraAggiungiDecimo(); break;
        case 5: GeneraAggiungiCentesimo(); break;
        case 6: GeneraAddizioniMiste(); break;
        case 7: GeneraTogliUnita(); break;
        case 8: GeneraTogliDecimo(); break;
        case 9: GeneraTogliCentesimo(); break;
        case 10: GeneraSottrazioniMiste(); break;
        default: break;
        }
    }

    // After a correct answer the label keeps the whole equality: the answer is
    // appended exactly as the pupil typed it.
    void VerificaRisposta() override
    {
        const bool aperto = !BottoneAvanti->isEnabled();
        const QString scritto = Text1->text();
        SchermataEsercizio::VerificaRisposta();
        if (!aperto || !BottoneAvanti->isEnabled())
            return;
        QString t = Label3->text();
        const int tipo = Stato().TipoEsercizio;
        if (tipo == 1 || tipo == 2)
            t += QStringLiteral(" = ");
        Label3->setText(t + QLatin1Char(' ') + scritto);
    }

    // The label as set for the exercise: a right answer adds itself to it.
    QString DomandaRegistro() const override { return domanda_; }

    Etichetta *Label3 = nullptr;
    CasellaRisposta *Text1 = nullptr;

protected:
    void Carica() override { ImpostaSfondo(ColoreCasuale()); }
    void Attiva() override
    {
        PrimoEsercizio(false);
    }

private:
    void Mostra(const QString &testo, NumeroFisso risposta)
    {
        Label3->setText(testo);
        domanda_ = testo.simplified();
        // A screen reader hears the places by name, as the voice does.
        ImpostaNomeAccessibile(Label3, PostiInParole(testo.simplified()));
        Stato().RispostaEsatta = risposta;
        AttendiRisposta();
    }

    // A whole count of one order, as 250 millesimi.
    void GeneraScriviNumero()
    {
        IniziaEsercizio();
        int n = 1;
        switch (Int(Rnd() * 6)) {
        case 0: n = Int(Rnd() * 9) + 1; break;
        case 1: n = Int(Rnd() * 99) + 1; break;
        case 2: n = Int(Rnd() * 999) + 1; break;
        case 3: n = (Int(Rnd() * 9) + 1) * 10; break;
        case 4: n = (Int(Rnd() * 9) + 1) * 100; break;
        default: n = (Int(Rnd() * 99) + 1) * 10; break;
        }
        static const char *const posti[4] = {"u", "d", "c", "m"};
        static constexpr int divisori[4] = {1, 10, 100, 1000};
        const int t = Int(Rnd() * 4);
        Mostra(Formatta(qint64(n), QStringLiteral("##0")) + QLatin1Char(' ') + NomePosto(QLatin1String(posti[t])),
               NumeroFisso::Frazione(n, divisori[t]));
    }

    // The nonzero digits of a number, each after its place, as "  h 3  u 7  c 2".
    void GeneraTabellaOrdini()
    {
        IniziaEsercizio();
        int cifre[Posti] = {};
        for (int posto : Schemi[Int(Rnd() * 30)])
            cifre[posto] = Int(Rnd() * 9) + 1;
        QString testo;
        qint64 millesimi = 0;
        for (int i = 0; i < Posti; ++i) {
            if (cifre[i] > 0)
                testo += QStringLiteral("  %1 %2").arg(QLatin1String(Sigle[i])).arg(cifre[i]);
            millesimi += qint64(cifre[i]) * MillesimiDelPosto[i];
        }
        Mostra(testo, NumeroFisso::Frazione(millesimi, 1000));
    }

    // An addition R + k, or a subtraction built backwards from its result R, so
    // that no result is below 0,001. The mixed exercises (passo < 0) draw their
    // step, a = Int(Rnd × 4), after the start number.
    void GeneraPasso(bool togli, int passo)
    {
        IniziaEsercizio();
        const NumeroFisso r = EstraiNumeroBase();
        const Passo &k = Passi[passo >= 0 ? passo : Int(Rnd() * 4)];
        const NumeroFisso passoFisso = NumeroFisso::Frazione(k.millesimi, 1000);
        const NumeroFisso mostrato = togli ? r + passoFisso : r;
        Mostra(TestoValore(mostrato) + (togli ? QStringLiteral(" - ") : QStringLiteral(" + ")) +
                   QLatin1String(k.testo) + QStringLiteral(" ="),
               togli ? r : r + passoFisso);
    }

    void GeneraAggiungiUnita() { GeneraPasso(false, 0); }
    void GeneraAggiungiDecimo() { GeneraPasso(false, 1); }
    void GeneraAggiungiCentesimo() { GeneraPasso(false, 2); }
    void GeneraAddizioniMiste() { GeneraPasso(false, -1); }
    void GeneraTogliUnita() { GeneraPasso(true, 0); }
    void GeneraTogliDecimo() { GeneraPasso(true, 1); }
    void GeneraTogliCentesimo() { GeneraPasso(true, 2); }
    void GeneraSottrazioniMiste() { GeneraPasso(true, -1); }

    QString domanda_;
};

REGISTRA_SCHERMATA(Form10);

#include "form10.moc"
