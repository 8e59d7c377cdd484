#pragma once
// The entries of libvirgolati_insegnante, the teacher's part of the program:
// loaded only when the teacher opens the register's view or the program is
// run with one of its command-line options, so that neither Qt's charts nor
// its SQL library is mapped when a pupil starts the drill.
#include "registro/archivio.h"

class QWidget;

// Opens the teacher's view of the register over the display (after the
// teacher's password, or a new one the first time). chiusa runs when the view
// closes and the program goes back to where it was; apri in its place when the
// teacher chose a screen that helps a pupil (its name, as registered, and its
// TipoEsercizio, 0 for a screen of one exercise): the program opens it for that
// pupil as its menu would. Either may be null.
using FunzioneApriPerAlunno = void (*)(qint64 alunno, const char *schermata, int tipo);
extern "C" void virgolati_vista_insegnante(registro::Archivio *archivio, void (*chiusa)(), FunzioneApriPerAlunno apri);

// The command-line options (--importa-classe, --esporta, --nuova-password):
// returns the exit code. Needs only a QCoreApplication.
extern "C" int virgolati_riga_di_comando(int argc, char **argv);
