#pragma once
// The register's answers as a spreadsheet's CSV, and the pupils of a class
// from a text file: the teacher's view and the command line share these.
#include <QByteArray>
#include <QString>

#include "registro/consultazioni.h"

class QIODevice;
class QSqlDatabase;

namespace registro {

// One cell: quoted when it holds ; " or a line break; a cell a spreadsheet
// would take for a formula (= + - @ tab, carriage return first) is kept text.
QString CellaCsv(const QString &testo);

// UTF-8 with a byte-order mark, ';' between cells, the header
// Data;Ora;Classe;Alunno;Schermata;Tipo;Domanda;Risposta;Attesa;Esito;Secondi
// and one row per answer of the class (classe != 0) or of the pupil
// (alunno != 0), or of the whole register (both 0), in the period, oldest first.
bool EsportaCsv(QSqlDatabase &db, QIODevice &uscita, qint64 classe, qint64 alunno, const Periodo &p,
                QString *errore);

struct Importazione {
    bool riuscita = false;
    int aggiunti = 0;     // pupils new to the class
    QString errore;       // plain words, when it did not succeed
};
// Adds to the class named (made when new) the pupils of a UTF-8 text, one per
// line, the name in the first column (';' or ','); a header "nome" and blank
// lines are skipped, a pupil already in the class is not added again. All or
// nothing: text that is not UTF-8, a line over 100 characters or over 2 000
// lines imports nothing. Runs inside Archivio::Scrivi's transaction.
Importazione ImportaClasse(QSqlDatabase &db, const QString &classe, const QByteArray &contenuto);

}  // namespace registro
