/*
 * Shows a number in large digits and waits for a click on the digit of one place, bersaglio_, or
 * on Command1 when the number has no such place. GeneraEsercizio clears the marks of the last
 * answer, draws the number and hands it to Riga. Whether Riga shows the place then decides which
 * of CifraCliccata and NonCiSono can take the right answer.
 */
#include "exercises/numbers/riconosci.h"

#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

const QColor Grigio(0xE0, 0xE0, 0xE0);
// Also serves as state: a target digit in this colour has been answered, and CifraCliccata reads
// it back.
const QColor Rosso(0xFF, 0x00, 0x00);

// The nine classes of number; class 3 is always 10. One class in three is a
// whole number.
constexpr ClasseNumero Classi[9] = {{999, 1000}, {99, 1000}, {0, 10000}, {999, 100}, {999, 10},
                              {999, 1},    {99, 100},  {99, 10},    {99, 1}};

}  // namespace

SchermataRiconosci::SchermataRiconosci(const DisegnoRiconosci &d)
    : SchermataEsercizio(QString::fromLatin1(d.nome), d.forma,
                         {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                          .pannelloAlto = false,
                          .pannello = d.pannello,
                          .avanti = d.avanti,
                          .nomeEsci = QStringLiteral("mnuesci")}),
      chiave_(QString::fromLatin1(d.chiave)),
      bersaglio_(d.bersaglio)
{
    Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(d.label3, QSize(5415, 735)),
                            QStringLiteral("Label3"), Carattere(QStringLiteral("Arial"), 12));
    MostraIstruzioneIn(Label3);
    Label3->ConBordo();
    CreaRigaCifre(this, Riga, d.picture1, true);
    for (int p = PrimoPostoRiga; p < Posti; ++p) {
        Riga.Cifra(p)->Cliccabile();
        connect(Riga.Cifra(p), &Etichetta::cliccata, this, [this, p](Qt::MouseButton tasto) {
            if (tasto == Qt::LeftButton)
                CifraCliccata(p);
        });
    }
    // An empty rectangle leaves Command1 null, so code that can run without the button has to test
    // it.
    if (!d.command1.isEmpty()) {
        Command1 = NuovoBottone(nullptr, QStringLiteral("Command1"), -1, d.command1, QLatin1String(d.caption1),
                                Carattere(QStringLiteral("Arial"), 14.25));
        ImpostaColoreSfondo(Command1, Grigio);
        connect(Command1, &QPushButton::clicked, this, [this] { NonCiSono(); });
    }
    CreaCornice();
}

void SchermataRiconosci::Carica() { AzzeraEtichette(); }

// The instruction is looked up at each activation, not once in the constructor.
void SchermataRiconosci::Attiva()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    Label3->setText(TestoLingua(chiave_));
    NuovoEsercizio();
}

void SchermataRiconosci::DopoRidimensionamento() { Riga.Disponi(); }

void SchermataRiconosci::GeneraEsercizio()
{
    IniziaEsercizio();
    if (Command1) {
        Command1->setEnabled(true);
        ImpostaColoreSfondo(Command1, Grigio);
    }
    // Without this the red of the last right answer would stay, and a click on the new digit would
    // be ignored as already answered.
    ColoraCifra(Riga.Cifra(bersaglio_), Qt::black);

    // The count must match the length of Classi. Class {999, 100} drawing 352 gives 35200
    // thousandths, that is 35,2. No class goes above 999, which keeps to the row's limit of
    // numbers below 1000.
    numero_ = EstraiDaClassi(Classi, 9);
    Riga.Mostra(numero_);

    // The disabled "avanti" would give its focus to whatever comes next; the
    // first digit takes it, where the arrows start along the row.
    for (int p = PrimoPostoRiga; p < Posti; ++p)
        if (Riga.Mostrata(p)) {
            // The units are shown even when they are zero, so the loop always finds a digit: for
            // 0,07 it stops at the 0 before the comma.
            Riga.Cifra(p)->setFocus(Qt::TabFocusReason);
            break;
        }
}

namespace {
const char *const SiglePosti[Posti] = {"k", "h", "da", "u", "d", "c", "m"};
const char *const NomiBersaglio[Posti] = {"Le migliaia", "Le centinaia", "Le decine", "Le unità",
                                          "I decimi",    "I centesimi",  "I millesimi"};
}  // namespace

QString SchermataRiconosci::CifraRegistro(int posto) const
{
    return QStringLiteral("%1 (%2)").arg(Riga.CifraMostrata(posto)).arg(QLatin1String(SiglePosti[posto]));
}

// One of the names has an accented letter, hence fromUtf8 here and plain Latin-1 for the
// abbreviations.
QString SchermataRiconosci::DomandaRegistro() const
{
    return QString::fromUtf8(NomiBersaglio[bersaglio_]) + QStringLiteral(" di ") +
           Formatta(numero_, numero_.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.###"));
}

// For 35 with the tenths as target no such digit is shown, so the expected answer is the button's
// caption.
QString SchermataRiconosci::AttesaRegistro() const
{
    if (Riga.Mostrata(bersaglio_) || !Command1)
        return CifraRegistro(bersaglio_);
    return Command1->text();
}

// A wrong digit is disabled until the next number is shown. The right one stays enabled, so its
// colour is what stops a second click from counting again. When the number lacks the place, each
// digit on show is wrong.
void SchermataRiconosci::CifraCliccata(int posto)
{
    if (posto != bersaglio_) {
        SegnaErrato(CifraRegistro(posto));
        Riga.Cifra(posto)->setEnabled(false);
        return;
    }
    Etichetta *bersaglio = Riga.Cifra(posto);
    if (ColoreCifra(bersaglio) == Rosso)
        return;   // already answered
    SegnaEsatto(CifraRegistro(posto));
    ColoraCifra(bersaglio, Rosso);
}

// A zero inside the number counts as present: in 3,05 the tenths are shown, so this button is
// wrong and the 0 has to be clicked.
void SchermataRiconosci::NonCiSono()
{
    if (Riga.Mostrata(bersaglio_)) {
        SegnaErrato(Command1->text());
        return;
    }
    SegnaEsatto(Command1->text());
    ImpostaColoreSfondo(Command1, Rosso);
    Command1->setEnabled(false);
}
