/*
 * Asks for the match between a place's name and its symbol, one of seven, by a click on a button.
 * One index ties it all together: the place asked, its text in Stato().EtichetteOrdini and the
 * button with the answer share the same number. GeneraEsercizio picks that index and stores it
 * through OrdineChiesto, and Rispondi compares the clicked button with it.
 */
#include "exercises/numbers/simboli.h"

#include <map>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {
const QColor Grigio(0xE0, 0xE0, 0xE0);
const QColor Rosso(0xFF, 0x00, 0x00);
}  // namespace

// Returns a reference into a map that lives as long as the program, so the last place asked
// outlasts the screen object, and an assignment to the reference stores the new one. Each screen
// name has its own entry, which starts at 0.
int &OrdineChiesto(const QString &schermata)
{
    static std::map<QString, int> chiesti;
    return chiesti[schermata];
}

SchermataSimboli::SchermataSimboli(const DisegnoSimboli &d)
    : SchermataEsercizio(QString::fromLatin1(d.nome), d.forma,
                         {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                          .pannelloAlto = false,
                          .pannello = d.pannello,
                          .avanti = d.avanti,
                          .nomeEsci = QString::fromLatin1(d.nomeEsci),
                          .bordoSottile = true}),
      paroleDallaLingua_(d.paroleDallaLingua)
{
    EtNumero = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), -1, d.etNumero, QString(),
                              Carattere(QStringLiteral("Arial"), d.puntiEtNumero), Qt::AlignCenter);
    EtNumero->setWordWrap(false);
    EtNumero->ConBordo();
    const QFont f = Carattere(QStringLiteral("Arial"), d.puntiBottoni);
    for (int i = 0; i < 7; ++i) {
        Bottone *b = NuovoBottone(nullptr, QStringLiteral("ComandoNumero"), i, QRect(d.bottoni[i], d.bottone),
                                  QString::fromUtf8(d.captions[i]), f);
        ImpostaColoreSfondo(b, Grigio);
        connect(b, &QPushButton::clicked, this, [this, i] { Rispondi(i); });
        ComandoNumero[i] = b;
    }
    CreaIstruzione(d.istruzione, 12);
    CreaCornice();
}

void SchermataSimboli::Carica()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    AzzeraEtichette();
    // With words from the language the keys run from "0031" to "0037": i = 3 gives 34, padded to
    // "0034". The names must be in place before NuovoEsercizio, which shows one of them.
    static const char *const sigle[7] = {"uk", "h", "da", "u", "d", "c", "m"};
    for (int i = 0; i < 7; ++i)
        Stato().EtichetteOrdini[i] = paroleDallaLingua_
            ? TestoLingua(QStringLiteral("%1").arg(31 + i, 4, 10, QLatin1Char('0')))
            : QLatin1String(sigle[i]);
    NuovoEsercizio();
}

QString SchermataSimboli::TestoEsercizio() const
{
    return paroleDallaLingua_ ? SchermataEsercizio::TestoEsercizio() : EtNumero->text().simplified();
}

void SchermataSimboli::GeneraEsercizio()
{
    // A reference, not a copy: writing to it below is what records the new place. It keeps the old
    // value during the loop, so each pass resets the button that the last right answer turned red.
    // With 4 asked before, a draw of 4 runs the loop again and a draw of 2 ends it.
    int &chiesto = OrdineChiesto(Nome());
    int nuovo = chiesto;
    // Never the same place twice in a row: the whole generation, background
    // included, runs again until the place differs.
    do {
        Bottone *b = ComandoNumero[chiesto];
        b->setEnabled(true);
        ImpostaColoreSfondo(b, Grigio);
        ImpostaSfondo(ColoreCasuale());
        BottoneAvanti->setEnabled(false);
        nuovo = Int(Rnd() * 7);
    } while (nuovo == chiesto);
    chiesto = nuovo;
    EtNumero->setText(Stato().EtichetteOrdini[chiesto]);
}

// When the words come from the language the pupil reads a name and looks for its symbol; otherwise
// it is the other way round.
QString SchermataSimboli::DomandaRegistro() const
{
    return (paroleDallaLingua_ ? QStringLiteral("Simbolo di ") : QStringLiteral("Nome di ")) +
           EtNumero->text().simplified();
}

QString SchermataSimboli::AttesaRegistro() const
{
    return ComandoNumero[OrdineChiesto(Nome())]->text().simplified();
}

void SchermataSimboli::Rispondi(int i)
{
    Bottone *b = ComandoNumero[i];
    // Rispondi disables a button only on the right answer, so a disabled one must not be counted
    // again.
    if (!b->isEnabled())
        return;
    if (i != OrdineChiesto(Nome())) {
        SegnaErrato(b->text().simplified());
        return;
    }
    SegnaEsatto(b->text().simplified());
    // The red button marks the answer until the next exercise; the other six
    // stay free, and a click on them still counts as wrong.
    ImpostaColoreSfondo(b, Rosso);
    b->setEnabled(false);
}
