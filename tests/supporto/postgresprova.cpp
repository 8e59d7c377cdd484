/*
 * Builds a throwaway PostgreSQL cluster in a temporary folder, starts it, creates the school's
 * database and runs the tests' SQL on it. The constructor goes step by step, and the first step
 * that fails leaves its reason in errore_ and pronto_ false. The server's programs run through
 * Comando; Esegui and Valore go through Admin(), one named connection reopened on demand, so they
 * work again after a stop and a start. acceso_ records whether there is a server to stop.
 */
#include "postgresprova.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVersionNumber>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Debian keeps the server's programs out of PATH, one folder per major version.
QString CartellaProgrammi()
{
    QString migliore;
    QVersionNumber versione;
    // Versions are compared as numbers, since as text "9.6" would come after "15". Folders without
    // initdb are passed over; the result is empty when none has it.
    for (const QString &v : QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QVersionNumber::fromString(v) > versione) {
            versione = QVersionNumber::fromString(v);
            migliore = bin;
        }
    }
    return migliore;
}

}  // namespace

bool Prepara(QSqlQuery &q, const QString &sql, const QVariantList &valori)
{
    if (valori.isEmpty())
        return q.exec(sql);
    q.prepare(sql);
    for (const QVariant &v : valori)
        q.addBindValue(v);
    return q.exec();
}

ServerProva::ServerProva()
    : dir_(QDir::tempPath() + QStringLiteral("/virgolati-pg-XXXXXX")),
      nomeAdmin_(QStringLiteral("pg-admin-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
    bin_ = CartellaProgrammi();
    if (bin_.isEmpty()) {
        errore_ = QStringLiteral("PostgreSQL's server is not installed (Debian's postgresql package: ./scripts/setup)");
        return;
    }
    if (!dir_.isValid()) {
        errore_ = QStringLiteral("no temporary folder");
        return;
    }
    comeNobody_ = geteuid() == 0;
    // A QTemporaryDir is open to its owner only, so nobody must own it before initdb can make the
    // cluster inside. The same flag makes Comando run the programs as nobody.
    if (comeNobody_) {
        const passwd *pw = getpwnam("nobody");
        if (!pw || chown(QFile::encodeName(dir_.path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            errore_ = QStringLiteral("cannot give the server's folder to the account nobody");
            return;
        }
    }
    const QString dati = dir_.filePath(QStringLiteral("dati"));
    if (!Comando(bin_ + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), dati, QStringLiteral("-U"), Amministratore(), QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--auth-local=trust"),
                  QStringLiteral("--auth-host=reject"), QStringLiteral("--no-sync")}))
        return;
    {
        // Replaces initdb's rules, which with --auth-local=trust ask no local role for a password.
        // The first matching line decides, so the administrator's must come before the one for
        // all. Leaving the block flushes and closes the file before the server starts and reads
        // it.
        QFile hba(dati + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            errore_ = QStringLiteral("cannot write pg_hba.conf: ") + hba.errorString();
            return;
        }
        hba.write(QStringLiteral("local all %1 trust\nlocal all all scram-sha-256\n").arg(Amministratore()).toUtf8());
    }
    if (!Avvia())
        return;
    {
        // Connetti tries scuola, which does not exist yet, so its open fails; the connection is
        // then pointed at the postgres database that initdb makes, and opened again. db and q must
        // be gone before removeDatabase below, or Qt warns that the connection is still in use.
        QSqlDatabase db = Connetti(nomeAdmin_ + QStringLiteral("-postgres"), Amministratore());
        db.setDatabaseName(QStringLiteral("postgres"));
        db.open();
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE scuola"))) {
            errore_ = QStringLiteral("CREATE DATABASE: ") + q.lastError().text();
            return;
        }
    }
    QSqlDatabase::removeDatabase(nomeAdmin_ + QStringLiteral("-postgres"));
    pronto_ = Admin().isOpen();
    if (!pronto_)
        errore_ = Admin().lastError().text();
}

ServerProva::~ServerProva()
{
    // The client's connection goes first, then the server. dir_ is destroyed after this body, so
    // pg_ctl still finds the cluster; an immediate stop will do, as the data is thrown away.
    if (QSqlDatabase::contains(nomeAdmin_)) {
        QSqlDatabase::database(nomeAdmin_, false).close();
        QSqlDatabase::removeDatabase(nomeAdmin_);
    }
    if (acceso_)
        Ferma("immediate");
}

bool ServerProva::Comando(const QString &programma, const QStringList &argomenti, QString *uscita)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (comeNobody_)
        p.start(QStringLiteral("/usr/sbin/runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), programma} + argomenti);
    else
        p.start(programma, argomenti);
    // Also false when the program could not be started. The 60 seconds pg_ctl is given to start
    // end before these 120, so its own message can reach errore_.
    const bool finito = p.waitForFinished(120000);
    const QString testo = QString::fromLocal8Bit(p.readAll());
    if (uscita)
        *uscita = testo;
    if (!finito || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        errore_ = QStringLiteral("%1 failed: %2").arg(programma, testo);
        return false;
    }
    return true;
}

bool ServerProva::Avvia()
{
    if (acceso_)
        return true;
    // fsync off: a test's server need not survive a power cut, and the
    // committed-or-not order every test relies on is the same.
    const QString opzioni = QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off -c max_connections=200").arg(Cartella());
    // With -w pg_ctl returns once the server accepts connections, so callers can connect straight
    // away. It passes the options through a shell, where the two quotes become an empty
    // listen_addresses.
    acceso_ = Comando(bin_ + QStringLiteral("/pg_ctl"),
                      {QStringLiteral("-D"), dir_.filePath(QStringLiteral("dati")), QStringLiteral("-l"),
                       dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-t"),
                       QStringLiteral("60"), QStringLiteral("-o"), opzioni, QStringLiteral("start")});
    return acceso_;
}

bool ServerProva::Ferma(const char *modo)
{
    if (!acceso_)
        return true;
    // Closed here so that Admin() reopens it after the next start: a connection cut by the server
    // could still count as open.
    if (QSqlDatabase::contains(nomeAdmin_))
        QSqlDatabase::database(nomeAdmin_, false).close();
    const bool fermato = Comando(bin_ + QStringLiteral("/pg_ctl"),
                                 {QStringLiteral("-D"), dir_.filePath(QStringLiteral("dati")), QStringLiteral("-m"),
                                  QString::fromLatin1(modo), QStringLiteral("-w"), QStringLiteral("stop")});
    // Left true after a failed stop, so the destructor tries again.
    if (fermato)
        acceso_ = false;
    return fermato;
}

QString ServerProva::Stringa(const QString &utente) const
{
    return QStringLiteral("host=%1 dbname=%2 user=%3").arg(Cartella(), Database(), utente);
}

QSqlDatabase ServerProva::Connetti(const QString &nome, const QString &utente, const QString &parola) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(Cartella());
    db.setDatabaseName(Database());
    db.setUserName(utente);
    db.setPassword(parola);
    db.open();
    return db;
}

QSqlDatabase ServerProva::Admin()
{
    // The false keeps database() from opening the connection itself; the check below does it, also
    // after a restart.
    QSqlDatabase db = QSqlDatabase::contains(nomeAdmin_) ? QSqlDatabase::database(nomeAdmin_, false)
                                                         : Connetti(nomeAdmin_, Amministratore());
    if (!db.isOpen())
        db.open();
    return db;
}

bool ServerProva::Esegui(const QString &sql, const QVariantList &valori)
{
    QSqlQuery q(Admin());
    if (Prepara(q, sql, valori))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

QVariant ServerProva::Valore(const QString &sql, const QVariantList &valori)
{
    QSqlQuery q(Admin());
    // A query that runs but gives no row ends in the warning too, and returns an invalid QVariant.
    if (Prepara(q, sql, valori) && q.next())
        return q.value(0);
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return {};
}

// Quotes are doubled to stay inside their literal: the password a'b is written 'a''b'. With
// nothing bound, Prepara runs the statement directly.
bool ServerProva::CreaUtente(const QString &nome, const QString &parola, const QString &gruppo)
{
    // Role names cannot be bound; the tests' own names are quoted as identifiers.
    QString sql = QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2'")
                      .arg(QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")),
                           QString(parola).replace(QLatin1Char('\''), QStringLiteral("''")));
    if (!gruppo.isEmpty())
        sql += QStringLiteral(" IN ROLE \"%1\"").arg(gruppo);
    return Esegui(sql);
}

QString ServerProva::Registro() const
{
    QFile f(dir_.filePath(QStringLiteral("server.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
