#pragma once
// The register library's own small SQL steps, shared by its files.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

namespace registro {

// Runs a statement that binds nothing; the driver's error in errore when it fails.
inline bool Sql(QSqlDatabase &db, const QString &sql, QSqlError *errore = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (errore)
        *errore = q.lastError();
    return false;
}

// Plain words for the caller, when it wants them; false, for a failed step.
inline bool Errore(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
    return false;
}

// What a database said of a failure, in its own words when it gave any (a
// server's never repeat a password given), on one line: libpq breaks and
// indents its hints, which a message box would show as they are.
inline QString Perche(const QSqlError &e)
{
    const QString testo = e.databaseText().simplified();
    return testo.isEmpty() ? e.text().simplified() : testo;
}

// Prepares sql on q, binds valori in their order and runs it.
inline bool Esegui(QSqlQuery &q, const QString &sql, const QVariantList &valori)
{
    q.prepare(sql);
    for (const QVariant &v : valori)
        q.addBindValue(v);
    return q.exec();
}

// What SQLite and PostgreSQL write differently, for the connection db is.
inline bool SuPostgres(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QPSQL"); }

// The local day ("2027-01-03") of quando, a column of ms since the epoch: on
// SQLite in this computer's zone, on PostgreSQL in the session's, which
// ApriServer sets to this computer's.
inline QString GiornoLocale(const QSqlDatabase &db, const QString &quando)
{
    return SuPostgres(db) ? QStringLiteral("to_char(to_timestamp(%1 / 1000.0), 'YYYY-MM-DD')").arg(quando)
                          : QStringLiteral("date(%1 / 1000, 'unixepoch', 'localtime')").arg(quando);
}

// Texts ordered by their bytes, as SQLite orders them, whatever the language
// the school's database was made in: after a column in ORDER BY.
inline QString PerByte(const QSqlDatabase &db)
{
    return SuPostgres(db) ? QStringLiteral(" COLLATE \"C\"") : QString();
}

}  // namespace registro
