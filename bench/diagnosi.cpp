// The diagnosis of a class on a register as a school year leaves it (anno.h):
// every pupil's way of comparing decimals and patterns of typed answers, from
// the answers of the last 30 days of the year, on a fresh connection as the
// teacher's view opens one. Also one pupil alone, and how SQLite reads the
// class's rows.
#include <QDateTime>
#include <QMap>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "anno.h"
#include "registro/diagnosi.h"

int MisuraDiagnosi(QTextStream &out)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("registro.sqlite"));
    AnnoScolastico scuola;
    if (!GeneraAnno(out, file, &scuola))
        return 1;
    // The evening of the year's last day.
    const qint64 adesso = QDateTime(QDate(2026, 6, 10), QTime(18, 0)).toMSecsSinceEpoch();

    const auto misura = [&](const QString &nome, int giri, const std::function<void(QSqlDatabase &)> &f) {
        Misura(out, file, nome, giri, f);
    };
    QList<registro::DiagnosiAlunno> classe;
    misura(QStringLiteral("class diagnosis (DiagnosiClasse, 28 pupils, 30 days)"), 9,
           [&](QSqlDatabase &db) { classe = registro::DiagnosiClasse(db, scuola.classe, adesso); });
    misura(QStringLiteral("one pupil's diagnosis (DiagnosiDi)"), 9,
           [&](QSqlDatabase &db) { registro::DiagnosiDi(db, scuola.alunni[3], adesso); });

    // What the class came out as: the generator gave each pupil a way.
    QMap<QString, int> gruppi;
    int risposte = 0, schemi = 0;
    for (const registro::DiagnosiAlunno &d : std::as_const(classe)) {
        ++gruppi[registro::NomeRagionamento(d.confronti.ragionamento)];
        risposte += d.confronti.Risposte();
        schemi += int(d.schemi.size());
    }
    out << QStringLiteral("(%1 pupils, %2 answers as evidence, %3 patterns shown)\n")
               .arg(classe.size())
               .arg(risposte)
               .arg(schemi);
    for (auto i = gruppi.cbegin(); i != gruppi.cend(); ++i)
        out << QStringLiteral("  %1 %2\n").arg(i.key(), -50).arg(i.value());

    // How SQLite reads the class's rows, as DiagnosiClasse asks for them.
    Piano(out, file, QStringLiteral("class diagnosis's plan:"),
          QStringLiteral("EXPLAIN QUERY PLAN SELECT a.id, r.quando, r.schermata, r.tipo, r.domanda, r.attesa,"
                         " r.data, r.esito FROM alunni a JOIN risposte r ON r.alunno = a.id"
                         " WHERE a.classe = 1 AND r.quando >= 1778000000000 AND r.quando <= 1781000000000"
                         " AND (r.schermata IN ('Formmag', 'Formord', 'FormConfronti') OR r.esito = 0)"
                         " ORDER BY a.id, r.quando, r.id"));
    return 0;
}
