/*
 * Turns the administrator's settings for a PostgreSQL server into checked connection data, opens
 * Qt connections with it, and creates or migrates the tables and roles kept there. LeggiServer
 * parses the settings with libpq itself and fills a Server only when every check passes;
 * ApriServer repeats none of those checks, so the reading comes first. PreparaServer works on a
 * connection already open: in one transaction it reads the version through VersioneSuServer, runs
 * the steps still to do and gives the grants again. Failures come back as false, with Italian text
 * for the user passed through Errore.
 */
#include "registro/scuola.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>
#include <arpa/inet.h>
#include <libpq-fe.h>
#include <memory>
#include <netinet/in.h>
#include <sys/stat.h>

#include "registro/sql.h"

namespace registro {

namespace {

// Decides from the text alone and resolves no name: whatever is not a socket, localhost or a
// loopback address counts as elsewhere, so a doubtful name gets the stricter TLS rules of
// LeggiServer.
bool HostLocale(const QString &h)
{
    QString host = h.trimmed();
    // An empty entry means libpq's default, its Unix socket; a leading '/' is a socket's folder
    // and '@' a socket in the abstract namespace.
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@')))
        return true;
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Loopback addresses only: a name such as 127.scuola.it is a host elsewhere.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    const QByteArray a = host.toLatin1();
    in_addr v4 {};
    if (::inet_pton(AF_INET, a.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    return ::inet_pton(AF_INET6, a.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// What libpq connects to when the settings leave a host out: its environment's.
QString OppureAmbiente(const QString &valore, const char *variabile)
{
    return valore.isEmpty() ? qEnvironmentVariable(variabile) : valore;
}

// libpq's words on a string it cannot read quote the piece it stopped at,
// which may be part of a password: the pieces go, the words stay.
QString SenzaPezzi(QString messaggio)
{
    // Matches from one double quote to the next, so each quoted piece is replaced separately and
    // the words between two pieces survive.
    static const QRegularExpression pezzo(QStringLiteral("\"[^\"]*\""));
    QString fuori;
    qsizetype da = 0;
    for (auto m = pezzo.globalMatch(messaggio); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        fuori += messaggio.mid(da, t.capturedStart() - da);
        // The quoted equals sign is libpq's own wording, not the user's text, and it is what makes
        // the message useful: missing "=" after "abc" becomes missing "=" after "…".
        fuori += t.captured() == QLatin1String("\"=\"") ? t.captured() : QStringLiteral("\"…\"");
        da = t.capturedEnd();
    }
    // The tail after the last piece; with no quoted piece da is still 0 and the message comes back
    // whole.
    return fuori + messaggio.mid(da);
}

// A value for Qt's connect options, which joins them with ';' and hands them
// to libpq: quoted as libpq reads a quoted value.
QString Quotato(const QString &valore)
{
    QString v = valore;
    // Backslashes are doubled first: done second, the one just put before a quote would be doubled
    // too and the quote would end the value early. So a'b becomes 'a\'b', and blanks inside the
    // value need no care.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

}  // namespace

// Every entry must be local, because libpq tries a comma-separated list in turn and may end up on
// any of them. LeggiServer relies on this answer to decide whether encryption is compulsory.
bool Server::Locale() const
{
    // A service named by the environment may send libpq anywhere.
    if (host.isEmpty() && hostaddr.isEmpty() && !qEnvironmentVariableIsEmpty("PGSERVICE"))
        return false;
    // Splitting an empty string gives one empty entry, which HostLocale takes as the default
    // socket; so with neither a host nor PGHOST the loop still passes.
    for (const QString &h : OppureAmbiente(host, "PGHOST").split(QLatin1Char(',')))
        if (!HostLocale(h))
            return false;
    const QString indirizzi = OppureAmbiente(hostaddr, "PGHOSTADDR");
    if (!indirizzi.isEmpty())
        for (const QString &a : indirizzi.split(QLatin1Char(',')))
            if (!HostLocale(a))
                return false;
    return true;
}

// Lists only what is set, in libpq's notation, for example "host=db port=5432 dbname=scuola". The
// password file and the other options are left out.
QString Server::Descrizione() const
{
    QStringList parti;
    if (!host.isEmpty())
        parti << QStringLiteral("host=") + host;
    if (!hostaddr.isEmpty())
        parti << QStringLiteral("hostaddr=") + hostaddr;
    if (porta > 0)
        parti << QStringLiteral("port=%1").arg(porta);
    if (!database.isEmpty())
        parti << QStringLiteral("dbname=") + database;
    if (!utente.isEmpty())
        parti << QStringLiteral("user=") + utente;
    if (!sslmode.isEmpty())
        parti << QStringLiteral("sslmode=") + sslmode;
    return parti.join(QLatin1Char(' '));
}

void Server::Predefinita(const QString &opzione)
{
    // The '=' is part of the compared key, so a keyword never matches a longer one that begins the
    // same way. opzione must contain it: without one the key is empty and matches whatever is
    // already in the list.
    const QString chiave = opzione.left(opzione.indexOf(QLatin1Char('=')) + 1);
    for (const QString &o : std::as_const(opzioni))
        if (o.startsWith(chiave))
            return;
    opzioni << opzione;
}

bool LeggiServer(const QString &stringa, const QString &sslmode, Server *server, QString *errore)
{
    *server = Server();
    // On a bad string libpq returns null and allocates the message, which must go back through
    // PQfreemem; when even that allocation fails the message stays null. The options array is
    // freed by the unique_ptr on every return below.
    char *messaggio = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> opzioni(
        PQconninfoParse(stringa.toUtf8().constData(), &messaggio), &PQconninfoFree);
    if (!opzioni) {
        const QString perche =
            messaggio ? SenzaPezzi(QString::fromUtf8(messaggio).trimmed()) : QStringLiteral("memoria esaurita");
        PQfreemem(messaggio);
        return Errore(errore, QStringLiteral("Il server del registro (Server=) non è scritto come vuole PostgreSQL: %1").arg(perche));
    }
    // Filled aside and copied to the caller only at the end: after any failure *server stays as
    // reset above, never half read.
    Server s;
    for (const PQconninfoOption *o = opzioni.get(); o->keyword; ++o) {
        // The array holds every keyword libpq knows, and the parser adds no defaults: a null value
        // means that the string did not mention it.
        if (!o->val)
            continue;
        const QString chiave = QString::fromUtf8(o->keyword);
        const QString valore = QString::fromUtf8(o->val);
        if (chiave == QLatin1String("password"))
            return Errore(errore, QStringLiteral("Il server del registro (Server=) contiene una password: toglila e "
                                                 "mettila nel file delle password di PostgreSQL (PGPASSFILE)."));
        if (chiave == QLatin1String("sslpassword"))
            return Errore(errore, QStringLiteral("Il server del registro (Server=) contiene la password della chiave "
                                                 "del certificato (sslpassword): toglila e usa una chiave senza password, "
                                                 "leggibile solo dal suo proprietario."));
        if (chiave == QLatin1String("host"))
            s.host = valore;
        else if (chiave == QLatin1String("hostaddr"))
            s.hostaddr = valore;
        else if (chiave == QLatin1String("port")) {
            bool ok = false;
            // libpq also takes a list of ports, one for each host, but here a single number from 1
            // to 65535 is required: "5432,5433" fails the conversion and is refused.
            s.porta = valore.toInt(&ok);
            if (!ok || s.porta <= 0 || s.porta > 65535)
                return Errore(errore, QStringLiteral("La porta del server del registro non è un numero valido."));
        } else if (chiave == QLatin1String("dbname"))
            s.database = valore;
        else if (chiave == QLatin1String("user"))
            s.utente = valore;
        else if (chiave == QLatin1String("sslmode"))
            s.sslmode = valore;
        else if (chiave == QLatin1String("passfile"))
            s.passfile = valore;
        else if (chiave == QLatin1String("service"))
            // A service file may name another host, a password or no TLS:
            // what the settings do not show cannot be checked.
            return Errore(errore, QStringLiteral("Il server del registro (Server=) nomina un servizio (service=): "
                                                 "scrivi invece host, porta, database e utente."));
        else {
            // Qt joins its connect options with ';', which it turns into blanks.
            if (valore.contains(QLatin1Char(';')))
                return Errore(errore, QStringLiteral("Il valore di %1 nel server del registro contiene un punto e virgola.").arg(chiave));
            // Kept as one text, to be split again at its first '=' by ApriServer and compared by
            // keyword in Predefinita.
            s.opzioni << chiave + QLatin1Char('=') + valore;
        }
    }
    // These too reach libpq through Qt's connect options.
    for (const auto &[chiave, valore] : {std::pair{"hostaddr", s.hostaddr}, std::pair{"passfile", s.passfile}})
        if (valore.contains(QLatin1Char(';')))
            return Errore(errore, QStringLiteral("Il valore di %1 nel server del registro contiene un punto e virgola.")
                                      .arg(QLatin1String(chiave)));
    // The separate SslMode setting wins over an sslmode written inside Server=, and it must be
    // settled before the checks below.
    if (!sslmode.trimmed().isEmpty())
        s.sslmode = sslmode.trimmed();
    // Ordered from weakest to strongest, because the positions are compared below: for a server
    // elsewhere, prefer (2) comes before require (3) and is refused, while verify-ca (4) passes.
    // The comparison is case-sensitive, so "Require" is not a known mode.
    static const QStringList modi = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                     QStringLiteral("require"), QStringLiteral("verify-ca"),
                                     QStringLiteral("verify-full")};
    if (!s.sslmode.isEmpty() && !modi.contains(s.sslmode))
        return Errore(errore, QStringLiteral("SslMode=%1 non è un modo che PostgreSQL conosca (%2).")
                                  .arg(s.sslmode, modi.join(QStringLiteral(", "))));
    if (!s.Locale()) {
        // Answers and names cross the school's network: always encrypted, and
        // by default only to the server whose certificate the school gave.
        if (s.sslmode.isEmpty())
            s.sslmode = QStringLiteral("verify-full");
        else if (modi.indexOf(s.sslmode) < modi.indexOf(QStringLiteral("require")))
            return Errore(errore, QStringLiteral("Il server del registro è su un altro computer: SslMode=%1 "
                                                 "manderebbe i dati senza cifrarli. Usa verify-full (o almeno require).")
                                      .arg(s.sslmode));
    }
    // Having no password file is no error, since the teacher may type the password or the server
    // may not ask for one. Only a file that exists is checked.
    const QString file = FileParole(s);
    if (!file.isEmpty() && !ControllaFileParole(file, errore))
        return false;
    *server = s;
    return true;
}

// The first place that is named decides, even when its file does not exist: with a passfile that
// is missing, neither PGPASSFILE nor the home folder is tried and the result is empty.
QString FileParole(const Server &server)
{
    QString file = server.passfile;
    if (file.isEmpty())
        file = qEnvironmentVariable("PGPASSFILE");
    if (file.isEmpty())
        file = QDir::homePath() + QStringLiteral("/.pgpass");
    return QFileInfo::exists(file) ? file : QString();
}

bool ControllaFileParole(const QString &percorso, QString *errore)
{
    // stat follows symbolic links, so the type and mode judged are those of the file actually
    // read.
    struct stat st {};
    if (stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return Errore(errore, QStringLiteral("Il file delle password %1 non si può leggere.").arg(percorso));
    if (!S_ISREG(st.st_mode))
        return Errore(errore, QStringLiteral("Il file delle password %1 non è un file.").arg(percorso));
    // Any bit for group or others refuses the file: 0640 & 0077 leaves 0040, while 0600 leaves
    // nothing.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return Errore(errore, QStringLiteral("Il file delle password %1 può essere letto da altri: il registro non lo "
                                             "usa. Rendilo leggibile solo dal suo proprietario (chmod 600).")
                                  .arg(percorso));
    return true;
}

bool ApriServer(const Server &server, const QString &nome, const QString &utente, const QString &parola,
                QString *errore)
{
    {
        // The handle lives in this inner block because Qt wants no QSqlDatabase copy left when
        // removeDatabase is called; the connection itself stays registered under nome after a
        // success.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        if (!db.isValid()) {
            // Still inside the block, so the handle must be emptied by hand before the name is
            // removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            return Errore(errore, QStringLiteral("Manca il driver PostgreSQL di Qt (il pacchetto libqt6sql6-psql)."));
        }
        db.setHostName(server.host);
        // An unset port stays -1 and is not passed on, which leaves the choice to libpq.
        if (server.porta > 0)
            db.setPort(server.porta);
        db.setDatabaseName(server.database);
        db.setUserName(utente.isEmpty() ? server.utente : utente);
        db.setPassword(parola);
        // Keywords for which QSqlDatabase has no setter travel as connect options, each value
        // quoted so that blanks or quotes in it cannot start another keyword.
        QStringList opzioni;
        if (!server.hostaddr.isEmpty())
            opzioni << QStringLiteral("hostaddr=") + Quotato(server.hostaddr);
        if (!server.sslmode.isEmpty())
            opzioni << QStringLiteral("sslmode=") + Quotato(server.sslmode);
        if (!server.passfile.isEmpty())
            opzioni << QStringLiteral("passfile=") + Quotato(server.passfile);
        // A copy, because the default is for this connection only and the caller's settings are
        // const. A connect_timeout given in Server= is kept.
        Server conLimite = server;
        // A network that is not there must not hold a connection for minutes.
        conLimite.Predefinita(QStringLiteral("connect_timeout=10"));
        for (const QString &o : std::as_const(conLimite.opzioni)) {
            // Only the first '=' separates keyword and value: "options=-c geqo=off" gives the
            // keyword options and the value "-c geqo=off".
            const qsizetype uguale = o.indexOf(QLatin1Char('='));
            opzioni << o.left(uguale + 1) + Quotato(o.mid(uguale + 1));
        }
        opzioni << QStringLiteral("application_name=virgolati");
        db.setConnectOptions(opzioni.join(QLatin1Char(';')));
        if (db.open()) {
            FusoOrarioLocale(db);
            return true;
        }
        // The error is read before the handle is emptied below, since afterwards db no longer
        // refers to the failed connection.
        Errore(errore, QStringLiteral("Il server del registro (%1) non risponde o rifiuta: %2")
                           .arg(server.Descrizione(), Perche(db.lastError())));
        db = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(nome);
    return false;
}

pg_conn *ConnessioneLibpq(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the handle after the struct behind libpq's typedef.
    if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant stores the pointer itself, so its data is the address of a PGconn pointer, read
    // once here. The connection still belongs to Qt's driver: callers must not close it, nor use
    // it after the Qt connection is closed.
    return *static_cast<PGconn *const *>(v.constData());
}

void FusoOrarioLocale(QSqlDatabase &db)
{
    QSqlQuery q(db);
    // set_config is used because SET takes no bound values; its last argument, false, makes the
    // zone last for the session and not just for the current transaction.
    Esegui(q, QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
}

namespace {

// Step n brings a school's database of version n to version n + 1. As on the
// computers, steps are only ever added.
const QList<QStringList> &PassiServer()
{
    // The length of the outer list is the schema's version, so appending a list raises it. A step
    // already released must not be edited: databases that recorded it never run it again. Within a
    // step order matters, as alunni refers to classi and risposte to alunni, and each table must
    // exist before the next names it.
    static const QList<QStringList> passi = {
        {
            QStringLiteral("CREATE TABLE classi ("
                           " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
                           " uuid text NOT NULL UNIQUE,"
                           " nome text NOT NULL UNIQUE)"),
            QStringLiteral("CREATE TABLE alunni ("
                           " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
                           " uuid text NOT NULL UNIQUE,"
                           " classe bigint NOT NULL REFERENCES classi(id) ON DELETE RESTRICT,"
                           " nome text NOT NULL,"
                           " UNIQUE (classe, nome))"),
            // As on the computers, plus when the answer reached the server (ms
            // since the epoch), which tells how late a lab's answers come.
            QStringLiteral("CREATE TABLE risposte ("
                           " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
                           " uuid text NOT NULL UNIQUE,"
                           " alunno bigint NOT NULL REFERENCES alunni(id) ON DELETE CASCADE,"
                           " quando bigint NOT NULL,"
                           " schermata text NOT NULL,"
                           " tipo integer NOT NULL DEFAULT 0,"
                           " domanda text NOT NULL,"
                           " attesa text NOT NULL,"
                           " data text NOT NULL,"
                           " esito integer NOT NULL CHECK (esito IN (0, 1, 2)),"
                           " messaggio text NOT NULL DEFAULT '',"
                           " secondi double precision NOT NULL DEFAULT 0,"
                           " ricevuta bigint NOT NULL DEFAULT (floor(extract(epoch FROM clock_timestamp()) * 1000))::bigint)"),
            QStringLiteral("CREATE INDEX risposte_alunno_quando ON risposte (alunno, quando)"),
            QStringLiteral("CREATE INDEX risposte_schermata_quando ON risposte (schermata, tipo, quando)"),
            QStringLiteral("CREATE INDEX alunni_classe ON alunni (classe)"),
        },
        {
            // The class table, counted from the index alone.
            QStringLiteral("CREATE INDEX risposte_alunno_schermata ON risposte (alunno, schermata, tipo, esito, quando)"),
        },
    };
    return passi;
}

// Roles are the cluster's, not the database's: made once, kept by a second school database.
const QStringList &Permessi()
{
    // Run again at each preparation, so each statement must bear repeating: PostgreSQL has no
    // CREATE ROLE IF NOT EXISTS, hence the DO block. The revokes come before the grants and clear
    // whatever was given earlier. The pupils' INSERT names its columns and omits id and ricevuta,
    // which the server fills in; without SELECT on risposte, that role cannot use INSERT …
    // RETURNING there either.
    static const QStringList permessi = {
        QStringLiteral("DO $$ BEGIN"
                       " IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'virgolati_alunni') THEN"
                       "  CREATE ROLE virgolati_alunni LOGIN;"
                       " END IF;"
                       " IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'virgolati_insegnanti') THEN"
                       "  CREATE ROLE virgolati_insegnanti NOLOGIN;"
                       " END IF;"
                       " END $$"),
        QStringLiteral("REVOKE ALL ON virgolati_schema, classi, alunni, risposte FROM PUBLIC"),
        QStringLiteral("REVOKE ALL ON virgolati_schema, classi, alunni, risposte FROM virgolati_alunni, virgolati_insegnanti"),
        QStringLiteral("GRANT USAGE ON SCHEMA public TO virgolati_alunni, virgolati_insegnanti"),
        QStringLiteral("GRANT SELECT ON virgolati_schema TO virgolati_alunni, virgolati_insegnanti"),
        // The computers: the lists for "Chi sei?", and answers in, nothing out.
        QStringLiteral("GRANT SELECT ON classi, alunni TO virgolati_alunni"),
        QStringLiteral("GRANT INSERT (uuid, alunno, quando, schermata, tipo, domanda, attesa, data, esito, messaggio, secondi)"
                       " ON risposte TO virgolati_alunni"),
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON classi, alunni TO virgolati_insegnanti"),
        QStringLiteral("GRANT SELECT, INSERT, DELETE ON risposte TO virgolati_insegnanti"),
    };
    return permessi;
}

}  // namespace

int VersioneServer() { return static_cast<int>(PassiServer().size()); }

int VersioneSuServer(QSqlDatabase &db)
{
    // to_regclass gives NULL for a missing table where a plain SELECT would fail, and a failed
    // statement would abort the transaction PreparaServer has open.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT to_regclass('virgolati_schema') IS NOT NULL")) || !q.next())
        return -1;
    if (!q.value(0).toBool())
        return 0;
    if (!q.exec(QStringLiteral("SELECT max(versione) FROM virgolati_schema")) || !q.next())
        return -1;
    // The table holds one row for each step done, so the highest is the current version; with no
    // rows max is NULL, which reads as 0.
    return q.value(0).toInt();
}

bool PreparaServer(QSqlDatabase &db, QString *errore, int finoA)
{
    // Clamped to the steps that exist: with two of them, -1 gives 2, 1 gives 1 and 9 gives 2.
    const int fino = finoA < 0 ? VersioneServer() : qMin(finoA, VersioneServer());
    QString e;
    // PostgreSQL's CREATE and GRANT statements are transactional, roles included, so the rollback
    // undoes everything done so far. The error text is taken by the caller before the rollback
    // runs.
    const auto fallisce = [&](const QString &perche) {
        db.rollback();
        return Errore(errore, perche);
    };
    if (!db.transaction())
        return Errore(errore, db.lastError().text());
    QSqlQuery q(db);
    // Two administrators at once: the second waits and then finds it done.
    if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7142024)")))
        return fallisce(q.lastError().text());
    // Read only once the lock is held: two runs reading it earlier could both find 0 and both try
    // to create the tables. The lock goes with the commit or the rollback, so no path has to
    // release it.
    const int versione = VersioneSuServer(db);
    if (versione < 0)
        return fallisce(QStringLiteral("La versione del registro sul server non si può leggere: %1").arg(db.lastError().text()));
    if (versione == 0) {
        // The computers look for the tables where every role's search path does.
        if (!q.exec(QStringLiteral("SELECT current_schema()")) || !q.next())
            return fallisce(q.lastError().text());
        // Unqualified names are created in the first existing schema of the search path. By
        // default a schema named like the connected role comes before public, and the tables would
        // land there.
        if (q.value(0).toString() != QLatin1String("public"))
            return fallisce(QStringLiteral("Le tabelle del registro andrebbero nello schema «%1»: prepara il registro "
                                           "con lo schema public per primo nel search_path.")
                                .arg(q.value(0).toString()));
        // Counted before virgolati_schema is created, which would otherwise count as a table
        // already there.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()")) || !q.next())
            return fallisce(q.lastError().text());
        if (q.value(0).toInt() > 0)
            return fallisce(QStringLiteral("Il database contiene già altre tabelle: prepara il registro su un database vuoto."));
        if (!q.exec(QStringLiteral("CREATE TABLE virgolati_schema (versione integer NOT NULL)")))
            return fallisce(q.lastError().text());
    }
    // Compared with the newest version known, not with fino: a database at 2 asked to stop at 1 is
    // accepted, and the loop below simply has nothing to do. Nothing is ever migrated backwards.
    if (versione > VersioneServer())
        return fallisce(QStringLiteral("Il registro sul server è stato preparato da una versione più recente del programma."));
    // The step at index v leads to version v + 1: a database at 1 going to 2 runs only the step at
    // index 1 and then records 2.
    for (int v = versione; v < fino; ++v) {
        for (const QString &sql : PassiServer().at(v)) {
            QSqlError err;
            if (!Sql(db, sql, &err))
                return fallisce(QStringLiteral("Passo %1 del registro sul server: %2").arg(v + 1).arg(err.text()));
        }
        if (!Esegui(q, QStringLiteral("INSERT INTO virgolati_schema (versione) VALUES (?)"), {v + 1}))
            return fallisce(q.lastError().text());
    }
    // Given even when no step was run, which restores roles or grants changed since. At version 0
    // the tables named in the grants do not exist yet.
    if (fino > 0)
        for (const QString &sql : Permessi()) {
            QSqlError err;
            if (!Sql(db, sql, &err))
                return fallisce(QStringLiteral("I permessi del registro sul server: %1").arg(err.text()));
        }
    // Tables, version rows and grants become visible to other connections together, only here.
    if (!db.commit())
        return fallisce(db.lastError().text());
    return true;
}

}  // namespace registro
