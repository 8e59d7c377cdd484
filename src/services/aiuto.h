#pragma once
// What each exercise screen asks the pupil to do, and the few words said aloud
// about an answer. Every text has an Italian one built in; a language file
// replaces it: in the screen's section, "Istruzione.Text", or
// "Istruzione(n).Text" for exercise n of a screen that serves several (and
// "Risolto.Text" for what a column screen says once solved); in "Strings",
// the keys of the words said aloud (VoceRisposta, VoceEsatta, VoceErrata).
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class Schermata;
namespace Piattaforma {
enum class Risposta;
}

// The exercises a screen serves (its TipoEsercizio values), or {0} for a
// screen with one exercise only.
QList<int> TipiEsercizio(const QString &schermata);

// The instruction of a screen, for exercise tipo, in the current language.
QString Istruzione(const QString &schermata, int tipo);
// The one built in, in Italian; empty for a screen that is not an exercise.
QString IstruzioneIncorporata(const QString &schermata, int tipo);
// What a column screen's instruction says once its operation is solved, in the
// current language; empty for another screen.
QString IstruzioneRisolta(const QString &schermata);

// "Hai scritto 0,35." and the like: what is said of a typed answer.
QString FraseRisposta(const QString &scritto);
// What is said of a right or a wrong answer.
QString FraseEsito(bool esatto);

// The name of a place from its symbol (u, da, h, k, uk, uK, d, c, m), in the
// current language: "c" is "centesimi"; empty for anything else. A language
// file names them with "Posto.u" … "Posto.m" in "Strings"; without them, the
// voice's names stand.
QString NomePosto(const QString &simbolo);
// A row of symbols ("da 1 c 4", "u 0,11 = u") with every place named in the
// current language ("decine 1 centesimi 4").
QString PostiInParole(const QString &riga);

// What the screen shows of the exercise, as one text to read: the texts of its
// visible labels and the descriptions of its pictures (those that tell what the
// picture shows now), in the order of the screen's controls, one sentence each.
// Nothing inside the controls of escludi (the score panel) is read, nor a text
// that already stands in gia (the instruction read before it).
QString TestoVisibile(const Schermata *schermata, const QList<const QWidget *> &escludi, const QString &gia);

// "Aiuto": the instruction in a box that stands beside the exercise, where it
// covers least of the screen's controls (those of cornice, the score panel and
// "avanti", and the keypad, count for little: they are not the exercise), its
// text in the type the screen's own texts are drawn in. A smaller type only
// where no place would leave the exercise in view.
Piattaforma::Risposta MostraIstruzione(const Schermata *schermata, const QString &testo, const QString &titolo,
                                       const QList<const QWidget *> &cornice);
