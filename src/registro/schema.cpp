#include "registro/schema.h"
#include "registro/sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace registro {

namespace {

// Step n brings a file of version n to version n + 1. Steps are only ever
// added: a file written by an older program is migrated, never recreated.
const QList<QStringList> &Passi()
{
    static const QList<QStringList> passi = {
        {
            // Names are compared as written (an accent or a capital makes
            // another pupil); the ids made where a row was created let two
            // computers agree on a pupil later renamed.
            QStringLiteral("CREATE TABLE classi ("
                           " id INTEGER PRIMARY KEY,"
                           " uuid TEXT NOT NULL UNIQUE,"
                           " nome TEXT NOT NULL UNIQUE)"),
            QStringLiteral("CREATE TABLE alunni ("
                           " id INTEGER PRIMARY KEY,"
                           " uuid TEXT NOT NULL UNIQUE,"
                           " classe INTEGER NOT NULL REFERENCES classi(id) ON DELETE RESTRICT,"
                           " nome TEXT NOT NULL,"
                           " UNIQUE (classe, nome))"),
            // esito: 0 wrong, 1 right, 2 refused by the syntax check (messaggio
            // holds its key). quando: ms since the epoch, UTC.
            QStringLiteral("CREATE TABLE risposte ("
                           " id INTEGER PRIMARY KEY,"
                           " uuid TEXT NOT NULL UNIQUE,"
                           " alunno INTEGER NOT NULL REFERENCES alunni(id) ON DELETE CASCADE,"
                           " quando INTEGER NOT NULL,"
                           " schermata TEXT NOT NULL,"
                           " tipo INTEGER NOT NULL DEFAULT 0,"
                           " domanda TEXT NOT NULL,"
                           " attesa TEXT NOT NULL,"
                           " data TEXT NOT NULL,"
                           " esito INTEGER NOT NULL CHECK (esito IN (0, 1, 2)),"
                           " messaggio TEXT NOT NULL DEFAULT '',"
                           " secondi REAL NOT NULL DEFAULT 0)"),
            // A pupil's answers over a period (the class table, a pupil's chart,
            // the exports); a screen's answers over a period (its wrong ones).
            QStringLiteral("CREATE INDEX risposte_alunno_quando ON risposte (alunno, quando)"),
            QStringLiteral("CREATE INDEX risposte_schermata_quando ON risposte (schermata, tipo, quando)"),
            QStringLiteral("CREATE INDEX alunni_classe ON alunni (classe)"),
            // The teacher's password hash and the record of wrong tries.
            QStringLiteral("CREATE TABLE impostazioni ("
                           " chiave TEXT PRIMARY KEY,"
                           " valore BLOB NOT NULL)"),
        },
        {
            // The class table and the screens a class used: every answer of the
            // class's pupils counted by screen, exercise and outcome, read from
            // this index alone and in its order, without a sort.
            QStringLiteral("CREATE INDEX risposte_alunno_schermata ON risposte (alunno, schermata, tipo, esito, quando)"),
        },
        {
            // A school's server: remoto marks the classes and pupils copied
            // from it for "Chi sei?" (the lab goes on while it is down), and
            // uscita holds, in the order given, the answers of those pupils the
            // server has not yet committed.
            QStringLiteral("ALTER TABLE classi ADD COLUMN remoto INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE alunni ADD COLUMN remoto INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE TABLE uscita (risposta INTEGER PRIMARY KEY REFERENCES risposte(id) ON DELETE CASCADE)"),
        },
    };
    return passi;
}

bool Esegui(QSqlDatabase &db, const QString &sql, QString *errore)
{
    QSqlError e;
    if (Sql(db, sql, &e))
        return true;
    if (errore)
        *errore = e.text();
    return false;
}

}  // namespace

int VersioneSchema() { return static_cast<int>(Passi().size()); }

bool AggiornaSchema(QSqlDatabase &db, QString *errore)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    int versione = q.value(0).toInt();
    q.finish();
    if (versione > VersioneSchema()) {
        if (errore)
            *errore = QStringLiteral("il registro è stato scritto da una versione più recente del programma");
        return false;
    }
    for (; versione < VersioneSchema(); ++versione) {
        if (!db.transaction()) {
            if (errore)
                *errore = db.lastError().text();
            return false;
        }
        bool riuscito = true;
        for (const QString &sql : Passi().at(versione))
            if (!(riuscito = Esegui(db, sql, errore)))
                break;
        // PRAGMA takes no bound value; the number is ours.
        if (riuscito)
            riuscito = Esegui(db, QStringLiteral("PRAGMA user_version = %1").arg(versione + 1), errore);
        if (!riuscito || !db.commit()) {
            if (riuscito && errore)
                *errore = db.lastError().text();
            db.rollback();
            return false;
        }
    }
    return true;
}

}  // namespace registro
