#pragma once
// The few places where the platform touches the program. Tests replace them.
#include <QPoint>
#include <QSize>
#include <QString>
#include <cmath>
#include <functional>
#include <optional>

class QFont;

namespace Piattaforma {

// --- the display, in pixels -------------------------------------------------
QSize Display();
void ImpostaDisplay(QSize pixel);   // tests; an empty size goes back to the real one
// Its density in dots per inch, as it reports it (0 or nonsense when it reports none).
double PuntiPerPollice();
void ImpostaPuntiPerPollice(std::optional<double> dpi);   // tests; none = the real one

// --- the clock --------------------------------------------------------------
// Milliseconds from an arbitrary start; never goes back.
qint64 Adesso();
void ImpostaOrologio(std::function<qint64()> orologio);   // tests; empty = the real clock
// Milliseconds since the epoch, UTC: the date an answer is kept with. A clock
// set by a test stands for it too.
qint64 OraUtc();

// --- the program folder -----------------------------------------------------
QString CartellaProgramma();
void ImpostaCartellaProgramma(const QString &cartella);   // tests; empty = real

// The folder, the separator unless the folder already ends in one, the name.
QString Percorso(const QString &nome);

// --- message boxes ------------------------------------------------------------
enum class Icona { Nessuna, Informazione, Domanda, Errore };
enum class Bottoni { Ok, SiNo };
enum class Risposta { Ok, Si, No };

struct Messaggio {
    QString testo;
    QString titolo;
    Icona icona;
    Bottoni bottoni;
};

// The title of boxes raised without one of their own.
inline const QString TitoloApplicazione = QStringLiteral("VIRGOLATI");

// Shows a modal box with plain text and exactly this title (an empty title, as
// from a missing message key, stays empty). With reading aloud on, the text is
// said as the box appears, unless detto is false (the about box: credits, not
// a message to the pupil, and in Italian whatever the language).
Risposta MostraMessaggio(const QString &testo, const QString &titolo, Icona icona, Bottoni bottoni,
                         bool detto = true);
// How many boxes have been shown: a sentence due after a key press knows
// whether a box came in between.
int MessaggiMostrati();

// The factor by which message boxes scale their text, as the screen on display
// scales its own ("Testo grande"); 1 is the desktop's size.
void ImpostaScalaMessaggi(double fattore);
double ScalaMessaggi();

// A box that stands beside what it speaks of, rather than in the middle of the
// display: the text in its own type, broken at the width the caller chooses,
// the box where the caller puts it. The caller is given the size the box takes
// (display pixels) with the text broken at a width in a size of type, and says
// which width, which size and which top left corner.
struct Posto {
    int larghezza = 0;   // of the text, in pixels
    double punti = 0;    // of the type
    QPoint angolo;       // of the box, on the display
};
using MisuraMessaggio = std::function<QSize(int larghezza, double punti)>;
using Collocatore = std::function<Posto(const MisuraMessaggio &misura)>;
Risposta MostraMessaggio(const QString &testo, const QString &titolo, Icona icona, Bottoni bottoni,
                         const QFont &carattere, const Collocatore &colloca);

using GestoreMessaggi = std::function<Risposta(const Messaggio &)>;
void ImpostaGestoreMessaggi(GestoreMessaggi g);   // tests; empty = real boxes

// --- WAV playback ---------------------------------------------------------------
// Plays the file asynchronously; a new sound cuts off one still playing.
void RiproduciWav(const QString &percorso);
using GestoreSuoni = std::function<void(const QString &)>;
void ImpostaGestoreSuoni(GestoreSuoni g);   // tests; empty = real playback

// --- reading aloud ----------------------------------------------------------------
// Says the sentence with a voice of the locale ("it", "en"), cutting off one
// still being said (an empty sentence only cuts it off). Never waits: the
// speech module is loaded, and the speech service reached, away from the
// screens' thread.
void Pronuncia(const QString &frase, const QString &locale);
using GestoreVoce = std::function<void(const QString &frase, const QString &locale)>;
void ImpostaGestoreVoce(GestoreVoce g);   // tests; empty = the real voice

// Why reading aloud cannot be had, and the Debian packages that would bring it.
struct VoceMancante {
    enum Causa {
        Nessuna,       // a voice of the locale can be had
        Servizio,      // no speech service (or no speech library to reach it)
        Lingua,        // the service has no voice for the language
        NonRisponde,   // the service does not answer
    };
    Causa causa = Nessuna;
    QString pacchetti;   // blank-separated
    VoceMancante() = default;
    VoceMancante(Causa c, const QString &p = {}) : causa(c), pacchetti(p) {}
    // Packages alone: the speech service is missing (none: nothing is).
    VoceMancante(const QString &p) : causa(p.isEmpty() ? Nessuna : Servizio), pacchetti(p) {}
    bool Manca() const { return causa != Nessuna; }
};

// Finds out, without waiting, whether a voice of the locale can be had: esito
// is called later, on this thread. The answer for a locale holds for the run.
using EsitoVoce = std::function<void(const VoceMancante &mancante)>;
void VerificaVoce(const QString &locale, EsitoVoce esito);
using GestoreVerificaVoce = std::function<void(const QString &locale, EsitoVoce esito)>;
void ImpostaGestoreVerificaVoce(GestoreVerificaVoce g);   // tests; empty = the real check

// --- the end of the program ----------------------------------------------------------
void Termina();
void ImpostaGestoreTermina(std::function<void()> g);   // tests; empty = really end

}  // namespace Piattaforma

// --- the one random generator -------------------------------------------------------
// A uniform value in [0, 1).
double Rnd();
// The whole part, as in Int(Rnd * k).
inline int Int(double x) { return static_cast<int>(std::floor(x)); }
void SemeCasuale();   // seeds from the clock, once, at start
using GeneratoreRnd = std::function<double()>;
void ImpostaGeneratoreRnd(GeneratoreRnd g);   // tests; empty = the real generator
