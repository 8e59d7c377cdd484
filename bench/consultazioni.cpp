// The teacher's queries on a register as a school year leaves it: a class of
// 28 pupils, about 340 000 answers over the school days from September to
// June. Times the class view's data from a fresh connection, the class's CSV
// export, and one pupil's chart, wrong answers and time. The year's register
// is made by GeneraAnno (anno.h), which the diagnosis's measure uses too.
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

#include "anno.h"
#include "exercises/numbers/coppieconfronti.h"
#include "registro/confronti.h"
#include "registro/consultazioni.h"
#include "registro/esportazione.h"
#include "registro/schema.h"
#include "statistica.h"

namespace {

constexpr int Alunni = 28;
constexpr int RispostePerAlunnoAlGiorno = 64;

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
    {"Form17", 0, 3}, {"Formmag", 0, 4}, {"FormConfronti", 0, 1}, {"Formord", 0, 3}, {"FormSimL", 0, 2}, {"FormSimL1", 0, 2},
    {"FormOrdl", 0, 2}, {"FormInsL1", 0, 2}, {"FormInsL", 1, 1}, {"FormInsL", 2, 1}, {"FormCola", 0, 3},
    {"FormColb", 0, 3},
};

QString Decimale(QRandomGenerator &g)
{
    return QStringLiteral("%1,%2").arg(g.bounded(10)).arg(g.bounded(100), 2, 10, QLatin1Char('0'));
}

// A decimal of up to three digits after the comma, as Formmag shows one: its
// whole part given.
QString DecimaleDi(QRandomGenerator &g, int intero)
{
    const int cifre = 1 + int(g.bounded(3));
    const int massimo = cifre == 1 ? 10 : cifre == 2 ? 100 : 1000;
    return QStringLiteral("%1,%2").arg(intero).arg(1 + g.bounded(massimo - 1), cifre, 10, QLatin1Char('0'));
}

// A pair as Formmag draws them, of any kind alike: those where the decimals
// decide come up as often as the controls.
QPair<QString, QString> CoppiaFormmag(QRandomGenerator &g)
{
    const int w = int(g.bounded(10));
    const int d = 1 + int(g.bounded(8));
    const QString base = QStringLiteral("%1,%2").arg(w).arg(d);
    const QString cifra = QString::number(1 + g.bounded(9));
    switch (g.bounded(7)) {
    case 0: return {base, base + cifra};                                                  // the longer larger
    case 1: return {QStringLiteral("%1,%2").arg(w).arg(d + 1), base + cifra + (g.bounded(2) ? cifra : QString())};
    case 2: return {base, QStringLiteral("%1,0").arg(w) + cifra};                         // a zero after the comma
    case 3: return {base, base + (g.bounded(2) ? QStringLiteral("0") : QStringLiteral("00"))};   // equal
    case 4: return {QString::number(w), base};                                            // whole against decimal
    case 5: return {base + cifra, QStringLiteral("%1,%2").arg((w + 1 + g.bounded(8)) % 10).arg(d)};  // control
    default: return {base, QStringLiteral("%1,%2").arg(w).arg((d + g.bounded(8)) % 9 + 1)};  // as many decimals
    }
}

// How each pupil of the class compares decimals, as research finds a class of
// this age: many think longer is larger, some shorter, some answer right by a
// rule that fails on the zeros; two follow no rule.
using registro::Ragionamento;
const Ragionamento Modi[Alunni] = {
    Ragionamento::PiuLungo, Ragionamento::Esperto, Ragionamento::PiuCorto, Ragionamento::PiuLungoIntero,
    Ragionamento::EspertoApparente, Ragionamento::PiuLungo, Ragionamento::Esperto, Ragionamento::NonClassificato,
    Ragionamento::PiuLungo, Ragionamento::PiuCorto, Ragionamento::PiuLungoIntero, Ragionamento::Esperto,
    Ragionamento::EspertoApparente, Ragionamento::PiuLungo, Ragionamento::PiuCortoSottoZero, Ragionamento::Esperto,
    Ragionamento::PiuLungo, Ragionamento::PiuLungoIntero, Ragionamento::EspertoApparente, Ragionamento::PiuCorto,
    Ragionamento::Esperto, Ragionamento::PiuLungo, Ragionamento::NonClassificato, Ragionamento::PiuLungoIntero,
    Ragionamento::PiuCorto, Ragionamento::EspertoApparente, Ragionamento::PiuLungo, Ragionamento::Esperto,
};

// What a pupil who thinks m says of a against b, now and then by chance;
// one who follows no rule mixes two.
registro::Segno Detto(QRandomGenerator &g, Ragionamento m, const QString &a, const QString &b)
{
    using registro::Segno;
    if (g.bounded(10) == 0)
        return Segno(g.bounded(3));
    if (m == Ragionamento::NonClassificato)
        m = g.bounded(2) ? Ragionamento::PiuLungo : Ragionamento::PiuCorto;
    return registro::SegnoDi(m, a, b);
}

// "3,5" of 350 hundredths, "4" of 400.
QString DaCentesimi(qint64 c)
{
    QString d = QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
    while (d.endsWith(QLatin1Char('0')))
        d.chop(1);
    return d.isEmpty() ? QString::number(c / 100) : QStringLiteral("%1,%2").arg(c / 100).arg(d);
}

// One recorded answer of a pupil on a screen, as that screen writes it. The
// comparing screens and times ten are written as they are recorded (the
// pupil's way of thinking in their answers, a wrong click on Formmag or a
// wrong order on Formord followed by the right one); the others carry random
// decimals, right three times in four.
struct Riga {
    QString domanda, attesa, data;
    int esito = 1;
};

class Scolaro {
public:
    Scolaro(QRandomGenerator &g, int alunno) : g_(g), modo_(Modi[alunno % Alunni]), zeri_(alunno % 5 == 0) {}

    Riga Rispondi(const char *schermata)
    {
        const QLatin1String s(schermata);
        if (!ripeti_.domanda.isEmpty() && s == ultima_) {
            Riga r = ripeti_;
            ripeti_ = {};
            return r;
        }
        ripeti_ = {};
        ultima_ = s;
        Riga r;
        if (s == QLatin1String("Formmag") || s == QLatin1String("FormConfronti")) {
            QString x, y;
            if (s == QLatin1String("FormConfronti")) {
                // The test's pairs in their order, a session after another.
                const CoppiaConfronto &c = CoppieConfronti[size_t(prossimaDelTest_++ % CoppieConfronti.size())];
                x = QString::fromLatin1(c.a);
                y = QString::fromLatin1(c.b);
            } else {
                const auto [a, b] = CoppiaFormmag(g_);
                const bool scambia = g_.bounded(2);
                x = scambia ? b : a;
                y = scambia ? a : b;
            }
            r.domanda = x + QStringLiteral(" ? ") + y;
            r.attesa = registro::TestoSegno(registro::SegnoGiusto(x, y));
            r.data = registro::TestoSegno(Detto(g_, modo_, x, y));
        } else if (s == QLatin1String("Formord")) {
            const int quanti = 3 + int(g_.bounded(2));
            const int intero = int(g_.bounded(4));
            QStringList numeri;
            while (numeri.size() < quanti) {
                const QString n = DecimaleDi(g_, g_.bounded(3) ? intero : int(g_.bounded(4)));
                if (!numeri.contains(n))
                    numeri << n;
            }
            r.domanda = QStringLiteral("Ordina dal minore al maggiore: ") + numeri.join(u' ');
            // In the pupil's order: each number put after those it thinks smaller.
            QStringList suo, giusto;
            for (const QString &n : std::as_const(numeri)) {
                qsizetype i = 0, j = 0;
                const auto modo = modo_ == Ragionamento::NonClassificato ? Ragionamento::PiuLungo : modo_;
                while (i < suo.size() && registro::SegnoDi(modo, suo[i], n) != registro::Segno::Maggiore)
                    ++i;
                suo.insert(i, n);
                while (j < giusto.size() && registro::SegnoGiusto(giusto[j], n) != registro::Segno::Maggiore)
                    ++j;
                giusto.insert(j, n);
            }
            r.attesa = giusto.join(u' ');
            r.data = suo.join(u' ');
        } else if (s == QLatin1String("Formx10")) {
            const qint64 c = 1 + g_.bounded(999);
            const int zeri = 1 + int(g_.bounded(3));
            const qint64 f = zeri == 1 ? 10 : zeri == 2 ? 100 : 1000;
            r.domanda = DaCentesimi(c) + QStringLiteral(" x ") + QString::number(f) + QStringLiteral(" =");
            r.attesa = DaCentesimi(c * f);
            // One pupil in five adds the zeros, when the number has a comma.
            r.data = zeri_ && c % 100 != 0 && g_.bounded(3) ? DaCentesimi(c) + QString(zeri, u'0')
                     : g_.bounded(4) ? r.attesa : DaCentesimi(1 + g_.bounded(99999));
        } else {
            const int caso = int(g_.bounded(100));
            r.esito = caso < 3 ? 2 : caso < 78 ? 1 : 0;
            r.attesa = Decimale(g_);
            r.domanda = QStringLiteral("%1 ? %2").arg(r.attesa, Decimale(g_));
            r.data = r.esito == 1 ? r.attesa : r.esito == 2 ? QStringLiteral("0,,5") : Decimale(g_);
            return r;
        }
        r.esito = r.data == r.attesa ? 1 : 0;
        // Formmag and Formord keep the pair until it is right.
        if (!r.esito && s != QLatin1String("FormConfronti"))
            ripeti_ = {r.domanda, r.attesa, r.attesa, 1};
        return r;
    }

private:
    QRandomGenerator &g_;
    Ragionamento modo_;
    bool zeri_;
    QString ultima_;
    Riga ripeti_;
    int prossimaDelTest_ = 0;
};

}  // namespace

void Misura(QTextStream &out, const QString &file, const QString &nome, int giri,
            const std::function<void(QSqlDatabase &)> &f)
{
    static int connessioni = 0;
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
}

void Piano(QTextStream &out, const QString &file, const QString &titolo, const QString &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("piano"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        out << titolo << "\n";
        while (q.next())
            out << "  " << q.value(3).toString() << "\n";
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("piano"));
}

// vista.cpp: the teacher's view on the same register.
int MisuraVista(QTextStream &out, const QString &file);

bool GeneraAnno(QTextStream &out, const QString &file, AnnoScolastico *anno)
{
    qint64 &classe = anno->classe;
    QList<qint64> &alunni = anno->alunni;
    qint64 &risposte = anno->risposte;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("genera"));
        db.setDatabaseName(file);
        QString errore;
        if (!db.open() || !registro::AggiornaSchema(db, &errore)) {
            out << "register not made: " << db.lastError().text() << errore << "\n";
            return false;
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
            for (qsizetype i = 0; i < alunni.size(); ++i) {
                const qint64 alunno = alunni[i];
                Scolaro scolaro(g, int(i));
                // One session a day, at some time of the morning, a few screens in it.
                qint64 quando = QDateTime(giorno, QTime(8 + int(g.bounded(5)), int(g.bounded(60)))).toMSecsSinceEpoch();
                const int quante = RispostePerAlunnoAlGiorno / 2 + int(g.bounded(RispostePerAlunnoAlGiorno + 1));
                const Esercizio *e = &scegli();
                for (int n = 0; n < quante; ++n) {
                    if (n % 12 == 11)
                        e = &scegli();
                    const Riga r = scolaro.Rispondi(e->schermata);
                    const double secondi = 2 + g.bounded(250) / 10.0;
                    q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                    q.addBindValue(alunno);
                    q.addBindValue(quando);
                    q.addBindValue(QString::fromLatin1(e->schermata));
                    q.addBindValue(e->tipo);
                    q.addBindValue(r.domanda);
                    q.addBindValue(r.attesa);
                    q.addBindValue(r.data);
                    q.addBindValue(r.esito);
                    q.addBindValue(r.esito == 2 ? QStringLiteral("MsgVirgola") : vuoto);
                    q.addBindValue(secondi);
                    if (!q.exec()) {
                        out << "answer not written: " << q.lastError().text() << "\n";
                        return false;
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
    return true;
}

int MisuraConsultazioni(QTextStream &out)
{
    QTemporaryDir dir;
    // Kept, for a look at its query plans, when asked.
    if (qEnvironmentVariableIsSet("VIRGOLATI_TIENI_REGISTRO")) {
        dir.setAutoRemove(false);
        out << "register kept in " << dir.path() << "\n";
    }
    const QString file = dir.filePath(QStringLiteral("registro.sqlite"));
    AnnoScolastico scuola;
    if (!GeneraAnno(out, file, &scuola))
        return 1;
    const qint64 classe = scuola.classe;
    const QList<qint64> &alunni = scuola.alunni;

    const auto misura = [&](const QString &nome, int giri, const std::function<void(QSqlDatabase &)> &f) {
        Misura(out, file, nome, giri, f);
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

    // How SQLite reads the class table's query, as TabellaClasse asks it.
    Piano(out, file, QStringLiteral("class table's plan (no temporary tree: no sort):"),
          QStringLiteral("EXPLAIN QUERY PLAN SELECT a.id, r.schermata, r.tipo, r.esito, COUNT(*)"
                         " FROM alunni a JOIN risposte r ON r.alunno = a.id"
                         " WHERE a.classe = 1 AND +r.quando >= 0 AND +r.quando < 9000000000000"
                         " GROUP BY a.id, r.schermata, r.tipo, r.esito"));
    return MisuraVista(out, file);
}
