#pragma once
// The register's tables, and the steps that bring any older file to them.
#include <QString>

class QSqlDatabase;

namespace registro {

// The version of the newest schema (SQLite's user_version).
int VersioneSchema();

// Brings db from its user_version to VersioneSchema(), each step in a
// transaction of its own. False with the reason in errore when a step fails
// or the file is newer than this program (the file is then not touched).
bool AggiornaSchema(QSqlDatabase &db, QString *errore);

}  // namespace registro
