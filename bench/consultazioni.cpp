// The teacher's queries on a register as a school year leaves it: a class of
// 28 pupils, about 340 000 answers over the school days from September to
// June. Times the class view's data from a fresh connection, the class's CSV
// export, and one pupil's chart, wrong answers and time.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <vector>

#include "registro/consultazioni.h"
#include "registro/esportazione.h"
#include "registro/schema.h"

namespace {

struct Esercizio {
    const char *schermata;
    int tipo;
    int peso;   // how often a class plays it, roughly
};

// The screens a class of this age plays, the number work more than the rest.
const Esercizio Esercizi[] = {
    {"Form100g", 0, 3}, {"FormCent", 0, 3}, {"Form1000g", 0, 2}, {"Form1000a", 0, 2}, {"FormCent1", 0, 2},
    {"For9999a", 0, 3}, {"For9999b", 0, 3}, {"Form12", 0, 2}, {"Form13", 0, 2}, {"Form14", 0, 2},
    {"Form15", 0, 2}, {"Form18", 0, 1}, {"Form19", 0, 1}, {"FormGradi", 1, 2}, {"FormGradi", 2, 2},
    {"FormGradi", 3, 1}, {"Form10", 1, 3}, {"Form10", 2, 3}, {"Form10", 3, 2}, {"Form10", 4, 2},
    {"Form10", 5, 2}, {"Form10", 6, 2}, {"Form10", 7, 1}, {"Form10", 8, 1}, {"Form10", 9, 1},
    {"Form10", 10, 1}, {"Form11", 0, 2}, {"Form21", 0, 2}, {"Form22", 0, 2}, {"Form16", 0, 2},
    {"Form20", 0, 2}, {"FormeqL", 0, 2}, {"Formx10", 0, 3}, {"Formd10", 0, 3}, {"Form2", 0, 2},
    {"Form17", 0, 3}, {"Formmag", 0, 4}, {"Formord", 0, 3}, {"FormSimL", 0, 2}, {"FormSimL1", 0, 2},
    {"FormOrdl", 0, 2}, {"FormInsL1", 0, 2}, {"FormInsL", 1, 1}, {"FormInsL", 2, 1}, {"FormCola", 0, 3},
    {"FormColb", 0, 3},
};

QString Decimale(QRandomGenerator &g)
{
    return QStringLiteral("%1,%2").arg(g.bounded(10)).arg(g.bounded(100), 2, 10, QLatin1Char('0'));
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int Alunni = 28;
constexpr int RispostePerAlunnoAlGiorno = 64;

}  // namespace

// vista.cpp: the teacher's view on the same register.
int MisuraVista(QTextStream &out, const QString &file);

int MisuraConsultazioni(QTextStream &out)
{
    QTemporaryDir dir;
    // Kept, for a look at its query plans, when asked.
    if (qEnvironmentVariableIsSet("VIRGOLATI_TIENI_REGISTRO")) {
        dir.setAutoRemove(false);
        out << "register kept in " << dir.path() << "\n";
    }
    const QString file = dir.filePath(QStringLiteral("registro.sqlite"));
    qint64 classe = 0;
    QList<qint64> alunni;
    qint64 risposte = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("genera"));
        db.setDatabaseName(file);
        QString errore;
        if (!db.open() || !registro::AggiornaSchema(db, &errore)) {
            out << "register not made: " << db.lastError().text() << errore << "\n";
            return 1;
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        QElapsedTimer t;
        t.start();
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"));
        q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
        q.addBindValue(QStringLiteral("4ª A"));
        q.exec();
        classe = q.lastInsertId().toLongLong();
        q.prepare(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"));
        for (int i = 0; i < Alunni; ++i) {
            q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            q.addBindValue(classe);
            q.addBindValue(QStringLiteral("Alunno %1").arg(i + 1, 2, 10, QLatin1Char('0')));
            q.exec();
            alunni.append(q.lastInsertId().toLongLong());
        }

        std::vector<int> pesi;
        for (const Esercizio &e : Esercizi)
            pesi.push_back(e.peso);
        int sommaPesi = 0;
        for (int p : pesi)
            sommaPesi += p;
        QRandomGenerator g(20250915);
        const auto scegli = [&]() -> const Esercizio & {
            int x = int(g.bounded(sommaPesi));
            for (const Esercizio &e : Esercizi)
                if ((x -= e.peso) < 0)
                    return e;
            return Esercizi[0];
        };
        q.prepare(QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa, data,"
                                 " esito, messaggio, secondi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString vuoto = QStringLiteral("");
        for (QDate giorno(2025, 9, 15); giorno <= QDate(2026, 6, 10); giorno = giorno.addDays(1)) {
            if (giorno.dayOfWeek() > 5)
                continue;
            for (const qint64 alunno : std::as_const(alunni)) {
                // One session a day, at some time of the morning, a few screens in it.
                qint64 quando = QDateTime(giorno, QTime(8 + int(g.bounded(5)), int(g.bounded(60)))).toMSecsSinceEpoch();
                const int quante = RispostePerAlunnoAlGiorno / 2 + int(g.bounded(RispostePerAlunnoAlGiorno + 1));
                const Esercizio *e = &scegli();
                for (int n = 0; n < quante; ++n) {
                    if (n % 12 == 11)
                        e = &scegli();
                    const int caso = int(g.bounded(100));
                    const int esito = caso < 3 ? 2 : caso < 78 ? 1 : 0;
                    const QString attesa = Decimale(g);
                    const double secondi = 2 + g.bounded(250) / 10.0;
                    q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                    q.addBindValue(alunno);
                    q.addBindValue(quando);
                    q.addBindValue(QString::fromLatin1(e->schermata));
                    q.addBindValue(e->tipo);
                    q.addBindValue(QStringLiteral("%1 ? %2").arg(attesa, Decimale(g)));
                    q.addBindValue(attesa);
                    q.addBindValue(esito == 1 ? attesa : esito == 2 ? QStringLiteral("0,,5") : Decimale(g));
                    q.addBindValue(esito);
                    q.addBindValue(esito == 2 ? QStringLiteral("MsgVirgola") : vuoto);
                    q.addBindValue(secondi);
                    if (!q.exec()) {
                        out << "answer not written: " << q.lastError().text() << "\n";
                        return 1;
                    }
                    ++risposte;
                    quando += qint64(secondi * 1000) + 1500;
                }
            }
        }
        db.commit();
        q.finish();
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        q.finish();
        db.close();
        out << QStringLiteral("register made: %1 answers of %2 pupils in %3 s, %4 MB\n")
                   .arg(risposte)
                   .arg(Alunni)
                   .arg(t.elapsed() / 1000.0, 0, 'f', 1)
                   .arg(QFileInfo(file).size() / 1e6, 0, 'f', 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("genera"));

    // Each measure on a connection opened for it, as the teacher's view opens one.
    int connessioni = 0;
    const auto misura = [&](const QString &nome, int giri, const std::function<void(QSqlDatabase &)> &f) {
        std::vector<double> ms;
        for (int i = 0; i < giri; ++i) {
            const QString n = QStringLiteral("misura%1").arg(++connessioni);
            {
                QElapsedTimer t;
                t.start();
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), n);
                db.setDatabaseName(file);
                db.open();
                f(db);
                ms.push_back(t.nsecsElapsed() / 1e6);
                db.close();
            }
            QSqlDatabase::removeDatabase(n);
        }
        out << QStringLiteral("%1 %2 ms (first %3 ms, median of %4)\n")
                   .arg(nome, -58)
                   .arg(Mediana(ms), 8, 'f', 1)
                   .arg(ms.front(), 0, 'f', 1)
                   .arg(giri);
        out.flush();
    };
    const registro::Periodo anno{};
    int righe = 0;
    misura(QStringLiteral("class view (TabellaClasse + SchermateUsate, whole year)"), 7, [&](QSqlDatabase &db) {
        righe = int(registro::TabellaClasse(db, classe, anno).size());
        righe += int(registro::SchermateUsate(db, classe, anno).size());
    });
    const qint64 da = QDateTime(QDate(2026, 3, 1), QTime(0, 0)).toMSecsSinceEpoch();
    misura(QStringLiteral("class view, one month"), 7, [&](QSqlDatabase &db) {
        registro::TabellaClasse(db, classe, {da, da + 31LL * 86400000});
        registro::SchermateUsate(db, classe, {da, da + 31LL * 86400000});
    });
    misura(QStringLiteral("one screen's most wrong (Formmag, whole year)"), 7, [&](QSqlDatabase &db) {
        registro::EserciziPiuSbagliati(db, classe, QStringLiteral("Formmag"), -1, anno, 20);
    });
    misura(QStringLiteral("one pupil (AndamentoAlunno + UltimiErrori + TempoAlunno)"), 7, [&](QSqlDatabase &db) {
        registro::AndamentoAlunno(db, alunni[7], anno);
        registro::UltimiErrori(db, alunni[7], 50);
        registro::TempoAlunno(db, alunni[7], anno);
    });
    qint64 dimensione = 0;
    misura(QStringLiteral("CSV export of the class"), 3, [&](QSqlDatabase &db) {
        QFile csv(dir.filePath(QStringLiteral("classe.csv")));
        csv.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString errore;
        if (!registro::EsportaCsv(db, csv, classe, 0, anno, &errore))
            out << "export failed: " << errore << "\n";
        dimensione = csv.size();
    });
    out << QStringLiteral("(the class view read %1 rows; the CSV is %2 MB)\n").arg(righe).arg(dimensione / 1e6, 0, 'f', 1);

    // How SQLite reads the class table's query.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("piano"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        // As TabellaClasse asks it.
        q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT a.id, r.schermata, r.tipo, r.esito, COUNT(*)"
                              " FROM alunni a JOIN risposte r ON r.alunno = a.id"
                              " WHERE a.classe = 1 AND +r.quando >= 0 AND +r.quando < 9000000000000"
                              " GROUP BY a.id, r.schermata, r.tipo, r.esito"));
        out << "class table's plan (no temporary tree: no sort):\n";
        while (q.next())
            out << "  " << q.value(3).toString() << "\n";
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("piano"));
    return MisuraVista(out, file);
}
