#pragma once
// The school's register: one PostgreSQL server that every computer of a lab
// sends its answers to and the teacher's view reads. What the administrator's
// settings say of it, the connections made to it, and its tables and roles.
#include <QString>
#include <QStringList>

class QSqlDatabase;
struct pg_conn;   // libpq's PGconn

namespace registro {

// The role the pupils' computers connect as: it may add answers and read the
// lists of classes and pupils, nothing else.
inline QString RuoloAlunni() { return QStringLiteral("virgolati_alunni"); }
// The teachers' group: its members read everything, and add and remove
// classes, pupils and answers.
inline QString RuoloInsegnanti() { return QStringLiteral("virgolati_insegnanti"); }

// The server as [Registro] Server= and SslMode= name it. It never holds a
// password: those live in libpq's password file, or the teacher types them.
struct Server {
    QString host;          // names, addresses or a socket's folder, comma-separated
    QString hostaddr;
    int porta = -1;
    QString database;
    QString utente;
    QString sslmode;       // as it will be used: verify-full by default when not local
    QString passfile;      // the password file libpq reads, when there is one
    QStringList opzioni;   // libpq's other keywords, "chiave=valore"

    bool Vuoto() const { return host.isEmpty() && hostaddr.isEmpty() && database.isEmpty() && utente.isEmpty(); }
    // On this machine: a Unix socket, localhost or a loopback address.
    bool Locale() const;
    // For messages and logs: where, as whom, and how (never a password).
    QString Descrizione() const;
    // Adds libpq's "chiave=valore" unless the settings gave that keyword.
    void Predefinita(const QString &opzione);
};

// Reads Server= (libpq's "key=value ..." or "postgresql://" format) and SslMode=.
// False with plain words in errore (never repeating a password) when it is not
// libpq's format, holds a password, names a service file (which could say
// anything), asks a server elsewhere for no TLS, or names a password file that
// others can read. A host left out is libpq's environment's (PGHOST).
bool LeggiServer(const QString &stringa, const QString &sslmode, Server *server, QString *errore);

// The password file libpq would read for server: its passfile keyword, else
// PGPASSFILE, else ~/.pgpass. Empty when there is none.
QString FileParole(const Server &server);
// False with plain words when the file at percorso may be read or written by
// others than its owner (libpq would quietly pass it over).
bool ControllaFileParole(const QString &percorso, QString *errore);

// Adds and opens a Qt connection named nome to the server, as utente (empty:
// the settings' user) with parola (empty: the password file, peer or a
// certificate). The session's time zone is this computer's, so that days are
// counted as the teacher lives them. False with plain words in errore; the
// connection is then removed again.
bool ApriServer(const Server &server, const QString &nome, const QString &utente, const QString &parola,
                QString *errore);

// libpq's connection under an open Qt connection to the server (null when
// there is none): for what Qt's driver does not do, its socket and its state.
pg_conn *ConnessioneLibpq(const QSqlDatabase &db);
// The session's time zone set to this computer's (bound, as every value; a
// zone PostgreSQL does not know leaves the server's).
void FusoOrarioLocale(QSqlDatabase &db);

// The school's schema version this program writes.
int VersioneServer();
// Creates, or migrates step by step, the school's tables on db (a database
// that is empty or holds them), makes the two roles when missing and gives
// them their grants. db is connected as a role that may create tables (and
// roles, when they are missing). Stops at version finoA (the tests' older
// servers); -1: the newest. False with plain words in errore, the database as
// it was.
bool PreparaServer(QSqlDatabase &db, QString *errore, int finoA = -1);
// The schema's version on db (0: none); -1 when it cannot be read.
int VersioneSuServer(QSqlDatabase &db);

}  // namespace registro
