#pragma once
// The register of the pupils' answers as the program sees it: where its file
// is, opening it through libvirgolati_registro (loaded only then, so that Qt's
// SQL library is not mapped at start), and the one register the program has
// open. Null everywhere means a guest: nothing is kept.
#include <QString>
#include <QtGlobal>
#include <functional>

#include "registro/archivio.h"

class QObject;

// VIRGOLATI_REGISTRO when set; else [Registro] File= of the program folder's
// settings file (relative to the program folder); else registro.sqlite in the
// user's data folder, made (owner only) when missing.
QString PercorsoRegistro();
// The permission bits a new register's file gets: 0600, or the octal value of
// [Registro] Permessi= (660 for two accounts sharing one register).
int PermessiRegistro();

// Opens PercorsoRegistro() through the library beside the executable; null with
// plain words in errore when the library or the file cannot be had. The caller
// owns the result.
registro::Archivio *ApriRegistro(QString *errore);
// What ApriRegistro calls in place of the library's entry (tests; null: the library's).
using FunzioneApriArchivio = registro::Archivio *(*)(const QString &percorso, int permessi, QString *errore);
void ImpostaApriArchivio(FunzioneApriArchivio f);

// The register the program opened (null: none, or it failed). Owned here.
registro::Archivio *RegistroAperto();
// Replaces it (tests; null resets): the previous one is closed unflushed.
void ImpostaRegistroAperto(registro::Archivio *archivio);

// The school's server as the program folder's settings name it ([Registro]
// Server= and SslMode=): the administrator's file alone decides, neither the
// user's own settings nor the environment. Empty: none, this computer's
// register is the register.
registro::Collegamento ServerImpostato();

// Opens the register once per run and makes it the program's; when it cannot
// be opened, says so once, in plain words, and the program goes on as a guest.
// A later write fault is said once too, on the screens' thread. When the
// settings name a school's server the register is connected to it; a server
// that cannot be used is said once and the answers stay on this computer.
// Gives the register, or null.
registro::Archivio *AvviaRegistro();
// Whether AvviaRegistro has run in this run.
bool RegistroProvato();

// From now on the pupil plays: the open register keeps their answers.
void GiocaAlunno(const registro::Alunno &alunno, const QString &classe);
// The teacher's view closed to open a screen for a pupil (its registered name,
// and its TipoEsercizio, 0 for none): the pupil plays from now on, and the
// screen opens as its menu's button opens it, so that Esci goes back to that
// menu. A pupil or screen no longer there: the main menu opens instead.
void ApriPerAlunno(qint64 alunno, const char *schermata, int tipo);
// From now on a guest plays: the open register keeps nothing, the answers go
// nowhere, and who played before is forgotten.
void GiocaOspite();

// The open register's school's server as the screens' thread last heard of it
// (Nessuno without a register or a server).
registro::StatoServer StatoServerAperto();
// f is called on the screens' thread, for as long as contesto lives, each time
// the open register's server changes state. A change reported by a register
// since closed is never passed on.
void SeguiStatoServer(QObject *contesto, std::function<void(registro::StatoServer)> f);

// At the program's exit: every answer written, the register closed, the
// answers going nowhere.
void ChiudiRegistro();

// A text of the register's messages and screens: the language file's, or the
// Italian built in when the file lacks the key.
QString TestoRegistro(const QString &chiave);
