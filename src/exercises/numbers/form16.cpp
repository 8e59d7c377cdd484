// "Il valore delle cifre": a number in very large digits with one digit in red;
// the pupil types what that digit is worth (700 for a 7 in the hundreds).
#include "exercises/numbers/rigacifre.h"
#include "services/esercizio.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The ten classes of number.
constexpr ClasseNumero Classi[10] = {{999, 1000}, {99, 1000}, {99999, 1}, {999, 100},  {999, 10},
                               {999, 1},    {9999, 100}, {99, 10},  {9999, 1},  {99999, 1}};
const char *const Sigle[Posti] = {"k", "h", "da", "u", "d", "c", "m"};

}  // namespace

class Form16 : public SchermataEsercizio {
    Q_OBJECT
public:
    Form16()
        : SchermataEsercizio(QStringLiteral("Form16"), QSize(10455, 6870),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(6120, 240),
                              .avanti = QPoint(7560, 5280),
                              .nomeEsci = QStringLiteral("mnuesci")})
    {
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(360, 480, 5415, 735),
                                QStringLiteral("Label3"), Carattere(QStringLiteral("Arial"), 12));
        Label3->ConBordo();
        MostraIstruzioneIn(Label3);
        CreaRigaCifre(this, Riga, QRect(480, 2160, 9255, 2295), false);
        // The red colour is what the pupil reads: the box says which digit wears it.
        ImpostaAccessibile(Riga.Picture1, QStringLiteral("Numero"),
                           QStringLiteral("Il numero è %1; la cifra rossa è la numero %2 da sinistra."));
        Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(3120, 5160, 3585, 930), 6,
                             Carattere(QStringLiteral("Arial"), 36), CasellaRisposta::Invio::Rilascio);
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        Text1->clear();
        for (int p = PrimoPostoRiga; p < Posti; ++p)
            ColoraCifra(Riga.Cifra(p), Qt::black);

        const NumeroFisso numero = EstraiDaClassi(Classi, 10);
        Riga.Mostra(numero);

        // Only a place the number shows; the units always are, and a marked
        // zero inside the number is worth 0.
        int p = PrimoPostoRiga + Int(Rnd() * 6);
        while (!Riga.Mostrata(p))
            p = PrimoPostoRiga + Int(Rnd() * 6);
        ColoraCifra(Riga.Cifra(p), QColor(0xFF, 0x00, 0x00));
        int daSinistra = 0;
        for (int q = PrimoPostoRiga; q <= p; ++q)
            daSinistra += Riga.Mostrata(q) ? 1 : 0;
        const QString scritto = Formatta(numero, numero.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.###"));
        DescriviAccessibile(Riga.Picture1, {scritto, Formatta(daSinistra, QStringLiteral("##0"))});
        domanda_ = QStringLiteral("%1: valore della cifra rossa %2 (%3)")
                       .arg(scritto)
                       .arg(Riga.CifraMostrata(p))
                       .arg(QLatin1String(Sigle[p]));
        Stato().RispostaEsatta = NumeroFisso::Frazione(qint64(Riga.CifraMostrata(p)) * MillesimiDelPosto[p], 1000);

        AttendiRisposta();
    }

    QString DomandaRegistro() const override { return domanda_; }

    Etichetta *Label3 = nullptr;
    RigaCifre Riga;
    CasellaRisposta *Text1 = nullptr;

protected:
    void Carica() override { AzzeraEtichette(); }
    void Attiva() override
    {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        NuovoEsercizio();
        Label3->setText(TestoLingua(QStringLiteral("0059")));
    }
    void DopoRidimensionamento() override { Riga.Disponi(); }

private:
    QString domanda_;
};

REGISTRA_SCHERMATA(Form16);

#include "form16.moc"
