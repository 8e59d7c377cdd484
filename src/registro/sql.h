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

// Prepares sql on q, binds valori in their order and runs it.
inline bool Esegui(QSqlQuery &q, const QString &sql, const QVariantList &valori)
{
    q.prepare(sql);
    for (const QVariant &v : valori)
        q.addBindValue(v);
    return q.exec();
}

}  // namespace registro
