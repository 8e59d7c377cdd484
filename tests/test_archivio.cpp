// The register's storage on real SQLite files: the schema and its migration,
// answers kept exactly and through a kill, files it must not touch, a full
// disk, two programs on one file. Faults that need another process (a lock, a
// kill, a size limit, another user) run this binary again in a helper mode.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUuid>
#include <memory>
#include <thread>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registro/archivio.h"
#include "registroprova.h"
#include "registro/diario.h"
#include "registro/schema.h"
#include "registro/scrittore.h"

using registro::Archivio;
using registro::Esito;
using registro::Risposta;

namespace {

// A null result means the register was not opened, and the reason is in errore when the caller
// gave one. The caller owns the register, and destroying the pointer closes it.
std::unique_ptr<Archivio> Apri(const QString &percorso, QString *errore = nullptr, int permessi = 0600)
{
    // The message goes to a local string first, so the opening function gets a valid pointer even
    // when the caller passes none.
    QString e;
    std::unique_ptr<Archivio> a(virgolati_apri_archivio(percorso, permessi, &e));
    if (errore)
        *errore = e;
    return a;
}

// Every field follows from i alone, so a test can rebuild the answer it expects instead of storing
// it. For i = 10: quando is 1'700'000'000'010, tipo 3, data "10", esito 1 and secondi 1.25.
Risposta UnaRisposta(int i, const QString &data = QString())
{
    Risposta r;
    r.quando = 1'700'000'000'000 + i;
    r.schermata = QStringLiteral("Formmag");
    r.tipo = i % 7;
    r.domanda = QStringLiteral("4,8 ? 4,63 n.%1").arg(i);
    r.attesa = QStringLiteral(">");
    // Without a text of its own the answer carries its number, so reading the data column in id
    // order shows at once a lost, doubled or misplaced answer.
    r.data = data.isEmpty() ? QString::number(i) : data;
    r.esito = static_cast<Esito>(i % 3);
    // Eighths have an exact binary form, so the value itself brings no rounding into a comparison.
    r.secondi = i / 8.0;
    return r;
}

// A connection of the test's own, outside the register's code.
struct Connessione {
    // Qt keeps connections in a table by name, so a fresh UUID lets several of these live beside
    // the register's own. Read-only is the default so that looking at a file cannot change it;
    // pass false to create or prepare one.
    explicit Connessione(const QString &percorso, bool sola = true)
        : nome(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        // Connection options count only when the connection is opened, so they have to be set
        // before open().
        if (sola)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    // A QSqlQuery made on this connection must be gone before this runs, because removeDatabase
    // expects no user left. Declaring the query after the Connessione in the same scope is enough,
    // since locals are destroyed in reverse order.
    ~Connessione() { QSqlDatabase::database(nome).close(); QSqlDatabase::removeDatabase(nome); }
    QSqlDatabase db() const { return QSqlDatabase::database(nome); }
    QVariant Uno(const QString &sql) const
    {
        // A failed statement and an empty result both give an invalid QVariant, which reads as 0
        // or as an empty string.
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    QStringList Colonna(const QString &sql) const
    {
        // As in Uno, an SQL error cannot be told from no rows, so callers compare the list with an
        // expected content or size.
        QStringList v;
        QSqlQuery q(db());
        if (q.exec(sql))
            while (q.next())
                v.append(q.value(0).toString());
        return v;
    }
    // Only the name is kept, not a QSqlDatabase, because a live copy of the handle would still be
    // in use when the destructor removes the connection.
    QString nome;
};

// A file that cannot be opened gives a marker instead of an empty array, so a comparison of before
// and after tells a missing file from an empty one.
QByteArray Leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// Hidden files are included and the order is fixed, so two lists taken at different times can be
// compared directly to find a file left behind or removed.
QStringList FileDi(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A register with one class and one pupil: their ids.
qint64 RegistroConAlunno(const QString &percorso, const QString &nome = QStringLiteral("Ada"))
{
    // The register is closed again on return, so another process can then be started on the file.
    // The result is 0 if opening or adding failed.
    auto a = Apri(percorso);
    if (!a)
        return 0;
    QString e;
    // A second call on the same file puts its pupil in the class already there; dueProgrammi
    // relies on this to get two pupils in one register.
    qint64 classe = a->Classi().isEmpty() ? a->AggiungiClasse(QStringLiteral("3ª A"), &e) : a->Classi().first().id;
    return a->AggiungiAlunno(classe, nome, &e);
}

// ---- helper modes, in a process of their own -------------------------------------------

int Figlio(int argc, char **argv)
{
    // The parent sees a helper through its standard output, so each mode prints what the test will
    // check. The exit codes tell failures apart: 2 no lock, 3 register not opened, 4 unknown mode,
    // 5 user not changed, 6 journal not usable.
    QCoreApplication app(argc, argv);
    // The first two arguments are the program's name and "--figlio", so the mode comes first in
    // what is left.
    const QStringList arg = app.arguments().mid(2);
    const QString modo = arg.value(0), percorso = arg.value(1);
    QTextStream out(stdout);
    if (modo == QLatin1String("apri")) {
        // apri FILE [attesa ms [limite of a file's size]]
        if (arg.size() > 2)
            registro::AttesaOccupatoMs() = arg[2].toInt();
        if (arg.size() > 3) {
            ::signal(SIGXFSZ, SIG_IGN);
            // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the
            // signal ignored, the write fails with EFBIG and the register has to deal with it.
            const rlimit limite{rlim_t(arg[3].toLongLong()), RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        }
        QString e;
        std::unique_ptr<Archivio> a(virgolati_apri_archivio(percorso, 0600, &e));
        // Result on the first line, message on the second: nonAperto reads them by position.
        out << (a ? "aperto" : "nullo") << '\n' << e << Qt::endl;
        return 0;
    }
    if (modo == QLatin1String("blocca")) {
        // Holds a write lock on the file until killed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(percorso);
        QSqlQuery q(db);
        // In the default rollback journal mode an exclusive transaction keeps other connections
        // from reading as well as from writing, so the program under test cannot even read the
        // schema.
        if (!db.open() || !q.exec(QStringLiteral("BEGIN EXCLUSIVE")))
            return 2;
        // Printed only once the lock is held, and flushed by endl, because the parent goes on as
        // soon as it reads this line.
        out << "ok" << Qt::endl;
        for (;;)
            ::pause();
    }
    if (modo == QLatin1String("vivo")) {
        // vivo FILE UUID_ALUNNO: a running program with one answer in its journal.
        registro::Diario d;
        // The line is written straight to a journal without opening the register, so the answer
        // exists nowhere else. The pupil is named by UUID, not by row id.
        if (!d.Apri(percorso, 0600) || d.Aggiungi(registro::RigaDiario({QUuid::createUuid().toString(QUuid::WithoutBraces), arg.value(2), UnaRisposta(7)})) != 0)
            return 6;
        out << "ok" << Qt::endl;
        for (;;)
            ::pause();
    }
    if (modo == QLatin1String("diario")) {
        // A journal write cut short by the size limit leaves no torn line.
        ::signal(SIGXFSZ, SIG_IGN);
        // The arithmetic needs exactly this limit: 600 bytes fit, 600 more would make 1200 and go
        // past 1000, while 300 more make 900 and fit.
        const rlimit limite{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        registro::Diario d;
        if (!d.Apri(percorso, 0600))
            return 6;
        // A new QFileInfo on each call, because one object may keep the size it read first.
        const auto dimensione = [&] { return QFileInfo(d.Percorso()).size(); };
        // Operands of << are evaluated left to right since C++17, so each size is read after the
        // append printed before it.
        out << d.Aggiungi(QByteArray(600, 'a')) << ' ' << dimensione() << ' ';
        // Any nonzero result counts as a refusal and prints 1. The size after it must still be
        // 600, although part of the line could have been written before the limit.
        out << (d.Aggiungi(QByteArray(600, 'b')) != 0) << ' ' << dimensione() << ' ';
        out << d.Aggiungi(QByteArray(300, 'c')) << ' ' << dimensione() << Qt::endl;
        return 0;
    }
    // The modes from here on work on an open register and share the same leading arguments.
    std::unique_ptr<Archivio> a(virgolati_apri_archivio(percorso, 0600, nullptr));
    if (!a)
        return 3;
    const qint64 alunno = arg.value(2).toLongLong();
    // The fourth argument is a number of answers for uccidi and scrivi, but a size in bytes for
    // pieno.
    const int n = arg.value(3).toInt();
    // Must come before the first Registra, since an answer given with no pupil chosen is not kept.
    a->ScegliAlunno(alunno);
    if (modo == QLatin1String("uccidi")) {
        // uccidi FILE ALUNNO N fermo|libero: "fermo" keeps the writer thread
        // busy, so that every answer is only in the journal when killed.
        if (arg.value(4) == QLatin1String("fermo"))
            TieniOccupatoLoScrittore(*a);
        for (int i = 0; i < n; ++i)
            a->Registra(UnaRisposta(i));
        // By now every Registra has returned, and that is the moment from which uccisa expects all
        // n answers to outlive a kill.
        out << "ok" << Qt::endl;
        for (;;)
            ::pause();
    }
    if (modo == QLatin1String("scrivi")) {
        // Many small transactions, to meet the other program's; none may give up.
        a->QuandoErrore([&](const QString &m) { out << "errore " << m << Qt::endl; });
        for (int i = 0; i < n; ++i) {
            // A wait after every third answer splits the work into many writes: with n = 1500
            // there are 500 waits, each a chance to run into the other program.
            a->Registra(UnaRisposta(i));
            if (i % 3 == 0)
                a->Svuota(60000);
        }
        // The parent wants exactly "ok" as the whole output, so a single error line printed
        // earlier is enough to fail the test.
        out << (a->Svuota(60000) ? "ok" : "non svuotato") << Qt::endl;
        return 0;
    }
    if (modo == QLatin1String("pieno")) {
        // pieno FILE ALUNNO LIMITE chiudi|riprendi: files may not grow past
        // LIMITE bytes; a write past it fails with EFBIG, as on a full disk.
        // riprendi: the room is back after the fault, before closing.
        ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays unlimited, which lets riprendi raise
        // the soft limit again without special rights.
        const rlimit limite{rlim_t(n), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        QStringList errori;
        a->QuandoErrore([&](const QString &m) { errori.append(m); });
        // Counts the rounds after the fault. The round that first sees an error moves it from -1
        // to 0 and five more bring it to 5: if the error comes at i = 40, the last answer given is
        // 45.
        int dopo = -1;
        for (int i = 0; i < 400 && dopo < 5; ++i) {
            // 400 answers of 2000 characters are about 800,000 bytes, far more than the 204,800
            // the test allows a file, so the fault comes before the loop runs out.
            a->Registra(UnaRisposta(i, QString(2000, QChar(u'x'))));
            // Before the fault the wait is long enough for a normal write. After it the queue is
            // not expected to empty, so a short wait keeps the test quick.
            const bool kept = a->Svuota(errori.isEmpty() ? 2000 : 100);
            // An answer counts as kept only if the queue emptied and no error has been reported so
            // far. Each one given is also printed as "dato", and the test compares the two counts.
            if (kept && errori.isEmpty())
                out << "kept " << i << '\n';
            out << "dato " << i << '\n';
            if (!errori.isEmpty())
                ++dopo;
        }
        if (arg.value(4) == QLatin1String("riprendi")) {
            const rlimit senza{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &senza);
            // Svuota's result is printed as a number, so success reads "ripreso 1".
            out << "ripreso " << a->Svuota(10000) << '\n';
        }
        for (const QString &m : errori)
            out << "errore " << m << '\n';
        out.flush();
        // Closed here and not at the end of the scope: errori was declared after the register and
        // would be destroyed first, while the error callback still refers to it and closing may
        // write again.
        a.reset();
        return 0;
    }
    return 4;
}

// Starts this same binary in a helper mode and returns without waiting for it. The caller owns the
// process object, and destroying it kills a helper still running.
QProcess *Avvia(const QStringList &argomenti, bool comeAltroUtente = false)
{
    auto *p = new QProcess;
    // Only standard error is passed through, so complaints show in the test's log while standard
    // output stays clean for the lines the tests read.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // An ordinary user is already bound by file permissions, so nothing changes for them. For root
    // the group goes first, because after setuid the process may no longer change it. This runs in
    // the child before the new program starts.
    if (comeAltroUtente && ::geteuid() == 0)
        p->setChildProcessModifier([] {
            // Root reads and writes everything: the fault needs an ordinary user.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(5);
        });
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--figlio")} + argomenti);
    return p;
}

// After 60 seconds it returns whatever was printed until then. A helper that failed or hung shows
// up as missing lines in the caller's checks.
QString Esegui(const QStringList &argomenti, bool comeAltroUtente = false)
{
    std::unique_ptr<QProcess> p(Avvia(argomenti, comeAltroUtente));
    p->waitForFinished(60000);
    return QString::fromUtf8(p->readAllStandardOutput());
}

bool AspettaOk(QProcess *p)
{
    // Output may arrive in pieces, so a line is read only when it is whole. The loop ends with
    // false if nothing comes for 30 seconds or the helper ends without saying ok.
    while (p->waitForReadyRead(30000))
        if (p->canReadLine() && p->readLine().startsWith("ok"))
            return true;
    return false;
}

}  // namespace

// Qt Test runs the private slots as tests and feeds each one that has a _data partner with its
// rows. Every test works in a temporary folder of its own, so none depends on the order.
class TestArchivio : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The wait is a setting of the whole process; helpers
    // have their own copy and take theirs from the arguments.
    void init() { registro::AttesaOccupatoMs() = 10000; }

    void migrazione_data();
    void migrazione();
    void piuNuovoRifiutato();
    void nonAperto_data();
    void nonAperto();
    void risposteEsatte();
    void permessi_data();
    void permessi();
    void classiEAlunni();
    void parola();
    void uccisa_data();
    void uccisa();
    void diarioDiUnVivo();
    void dueProgrammi();
    void discoPieno_data();
    void discoPieno();
    void diarioTroncato();
};

void TestArchivio::migrazione_data()
{
    QTest::addColumn<QString>("come");
    QTest::newRow("nessun file") << "nessuno";
    QTest::newRow("file vuoto") << "vuoto";
    QTest::newRow("versione 0 fatta a mano") << "zero";
}

void TestArchivio::migrazione()
{
    QFETCH(QString, come);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    if (come == QLatin1String("vuoto")) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (come == QLatin1String("zero")) {
        // Opened for writing, which also creates the file. The connection closes at the end of
        // this branch, before the register opens the same path. SQLite's user_version is 0 until
        // somebody sets it.
        Connessione c(percorso, false);
        QSqlQuery q(c.db());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE appunti (x)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO appunti VALUES ('resta')")));
    }
    QString errore;
    auto a = Apri(percorso, &errore);
    QVERIFY2(a, qPrintable(errore));
    // Foreign keys are on for the writer's connection.
    QVERIFY(a->Scrivi([](QSqlDatabase &db, QString *) {
        // SQLite does not store this setting in the file: each connection has its own. It must
        // therefore be asked through Scrivi, not through a connection of the test's.
        QSqlQuery q(db);
        return q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next() && q.value(0).toInt() == 1;
    }, nullptr));
    // Closed first, so that what follows is read from the file by an outside connection.
    a.reset();

    Connessione c(percorso);
    QCOMPARE(c.Uno(QStringLiteral("PRAGMA user_version")).toInt(), registro::VersioneSchema());
    QCOMPARE(c.Uno(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QStringList attesi{QStringLiteral("index:alunni_classe"), QStringLiteral("index:risposte_alunno_quando"),
                       QStringLiteral("index:risposte_schermata_quando"), QStringLiteral("table:alunni"),
                       QStringLiteral("table:classi"), QStringLiteral("table:impostazioni"), QStringLiteral("table:risposte")};
    if (come == QLatin1String("zero"))
        attesi.insert(4, QStringLiteral("table:appunti"));
    // Later steps may add to these; none takes any away.
    const QStringList presenti = c.Colonna(QStringLiteral("SELECT type || ':' || name FROM sqlite_master"));
    // Only presence is checked, so the order of attesi does not matter.
    for (const QString &nome : attesi)
        QVERIFY2(presenti.contains(nome), qPrintable(nome));
    if (come == QLatin1String("zero"))
        QCOMPARE(c.Uno(QStringLiteral("SELECT x FROM appunti")).toString(), QStringLiteral("resta"));
    // The columns of risposte are compared exactly and in order, unlike the tables above, so a
    // step that adds or moves one has to change this list too.
    QCOMPARE(c.Colonna(QStringLiteral("SELECT name FROM pragma_table_info('risposte') ORDER BY cid")),
             QString("id uuid alunno quando schermata tipo domanda attesa data esito messaggio secondi").split(' '));
}

void TestArchivio::piuNuovoRifiutato()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    {
        // The inner scope closes the connection, so the bytes read next are the finished file.
        Connessione c(percorso, false);
        QSqlQuery q(c.db());
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(registro::VersioneSchema() + 1)));
    }
    // Content and file list are both taken, because a refusal must neither change the file nor
    // leave a -wal, -shm or journal beside it.
    const QByteArray prima = Leggi(percorso);
    const QStringList filePrima = FileDi(dir.path());
    QString errore;
    QVERIFY(!Apri(percorso, &errore));
    QVERIFY2(errore.contains(QStringLiteral("versione più recente")), qPrintable(errore));
    QVERIFY(errore.contains(QStringLiteral("continua senza conservare le risposte")));
    QCOMPARE(Leggi(percorso), prima);
    QCOMPARE(FileDi(dir.path()), filePrima);
}

void TestArchivio::nonAperto_data()
{
    // guasto picks the branch that prepares the fault; parola is the part of the message that
    // tells this fault from the others.
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<QString>("parola");   // in the message
    QTest::newRow("testo qualsiasi") << "testo" << "rovinato";
    QTest::newRow("poche lettere") << "corto" << "rovinato";
    QTest::newRow("intestazione giusta, resto a caso") << "intestazione" << "rovinato";
    QTest::newRow("illeggibile") << "illeggibile" << "non si può leggere";
    QTest::newRow("cartella in sola lettura, registro nuovo") << "cartella" << "non si può scrivere";
    QTest::newRow("cartella in sola lettura, registro esistente") << "cartella esistente" << "non si può scrivere";
    QTest::newRow("occupato da un altro programma") << "occupato" << "occupato";
    QTest::newRow("senza spazio, registro nuovo") << "spazio" << "spazio";
    QTest::newRow("una cartella al suo posto") << "cartella al posto" << "non è un registro";
}

void TestArchivio::nonAperto()
{
    QFETCH(QString, guasto);
    QFETCH(QString, parola);
    // A temporary folder is made for its owner alone. In Qt's permission values each hex digit is
    // one group, in the order owner, user, group, other, so 0x7755 lets others enter and read.
    QTemporaryDir radice;
    // The other user must reach the folder.
    QFile::setPermissions(radice.path(), QFileDevice::Permissions(0x7755));
    const QString cartella = radice.filePath(QStringLiteral("dati"));
    QVERIFY(QDir().mkpath(cartella));
    const QString percorso = cartella + QStringLiteral("/registro.sqlite");
    bool altroUtente = false;
    std::unique_ptr<QProcess> blocco;
    // The two optional arguments, wait and size limit, are added only by the branches that need
    // them.
    QStringList argomenti{QStringLiteral("apri"), percorso};

    if (guasto == QLatin1String("testo")) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 16 bytes repeated 40 times make 640, more than SQLite's 100-byte header, while the next
        // case is shorter than a header.
        f.write(QByteArray("Ada;3A\nBruno;3A\n").repeated(40));
    } else if (guasto == QLatin1String("corto")) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ciao\n");
    } else if (guasto == QLatin1String("intestazione")) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length of 16 takes in the closing zero byte, which is part of SQLite's signature.
        // What follows is a fixed pattern, the same on every run.
        QByteArray b("SQLite format 3", 16);
        for (int i = 0; i < 8192; ++i)
            b += char(i * 37 + 11);
        f.write(b);
    } else if (guasto == QLatin1String("illeggibile")) {
        QVERIFY(RegistroConAlunno(percorso));
        QVERIFY(QFile::setPermissions(percorso, QFileDevice::Permissions()));
        altroUtente = true;
    } else if (guasto == QLatin1String("cartella al posto")) {
        // This branch has to come before the next one, whose test on the beginning "cartella"
        // would match this name too. The folder is given content, so it is not an empty one.
        QVERIFY(QDir().mkpath(percorso + QStringLiteral("/dentro")));
    } else if (guasto.startsWith(QLatin1String("cartella"))) {
        if (guasto.endsWith(QLatin1String("esistente"))) {
            QVERIFY(RegistroConAlunno(percorso));
            // The file itself is writable by everybody, so the folder is the only obstacle: SQLite
            // in WAL mode must create files beside the register.
            QVERIFY(QFile::setPermissions(percorso, QFileDevice::Permissions(0x6666)));
        }
        // Read and enter for all, write for none. It comes last, since nothing can be created in
        // the folder afterwards.
        QVERIFY(QFile::setPermissions(cartella, QFileDevice::Permissions(0x5555)));
        altroUtente = true;
    } else if (guasto == QLatin1String("occupato")) {
        // A register of an older program, in SQLite's default journal mode,
        // which another program is writing.
        {
            // Closed before the helper starts, so that the helper's lock is the only one on the
            // file.
            Connessione c(percorso, false);
            QSqlQuery q(c.db());
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE appunti (x)")));
        }
        blocco.reset(Avvia({QStringLiteral("blocca"), percorso}));
        // Without this wait the opening could come before the lock and succeed.
        QVERIFY(AspettaOk(blocco.get()));
        // The opening gives up after 300 ms, while the helper holds the lock until it is killed.
        argomenti << QStringLiteral("300");
    } else if (guasto == QLatin1String("spazio")) {
        // The first page written fails as on a full disk (EFBIG past a size limit).
        argomenti << QStringLiteral("10000") << QStringLiteral("1");
    }
    // Taken after the fault is prepared, so any difference later comes from the attempt to open.
    const QByteArray prima = Leggi(percorso);
    const QStringList filePrima = FileDi(cartella);

    const QStringList uscita = Esegui(argomenti, altroUtente).split('\n');
    if (blocco) {
        blocco->kill();
        blocco->waitForFinished();
    }
    // Write permission comes back before the checks, because a failing check returns at once and
    // the temporary folder could not then be emptied.
    QFile::setPermissions(cartella, QFileDevice::Permissions(0x7755));
    QCOMPARE(uscita.value(0), QStringLiteral("nullo"));
    const QString errore = uscita.value(1);
    QVERIFY2(errore.contains(parola), qPrintable(errore));
    QVERIFY2(errore.contains(QStringLiteral("Il programma continua senza conservare le risposte.")), qPrintable(errore));
    QVERIFY(Leggi(percorso) == prima);
    // With a second program at work the list of files does not depend on the register alone, so
    // only the content is compared in that case.
    if (!blocco)
        QCOMPARE(FileDi(cartella), filePrima);
}

void TestArchivio::risposteEsatte()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    // Quotes, a right-to-left script, a character outside the basic plane, and a text that would
    // end an SQL string if it were pasted into a statement instead of bound.
    const QStringList nomi{QStringLiteral("D'Angelo \"Gigi\""), QStringLiteral("نور 🌟"), QStringLiteral("'); DROP TABLE risposte; --")};
    QList<Risposta> date;
    QList<qint64> alunni;
    {
        QString e;
        auto a = Apri(percorso, &e);
        QVERIFY2(a, qPrintable(e));
        const qint64 classe = a->AggiungiClasse(QStringLiteral("4ª «B» 🏫"), &e);
        QVERIFY2(classe, qPrintable(e));
        for (const QString &n : nomi)
            alunni.append(a->AggiungiAlunno(classe, n, &e));
        QVERIFY(!alunni.contains(0));
        a->Registra(UnaRisposta(99));   // nobody chosen: not kept
        for (int i = 0; i < 30; ++i) {
            Risposta r = UnaRisposta(i);
            r.domanda = QStringLiteral("0,35 + 0,4 ‏= ?\n«%1»").arg(i);
            r.data = i % 2 ? QStringLiteral("0,75") : QStringLiteral("%1 'x' \"y\" 😀 עברית").arg(i);
            // Only refused answers carry a message; the others must read back as empty.
            r.messaggio = r.esito == Esito::Rifiutata ? QStringLiteral("Sintassi%1").arg(i) : QString();
            // The tiny addend makes a value that rounding would spoil: for i = 0 it is 1e-9, which
            // would turn into 0 if times were cut to thousandths.
            r.secondi = 0.1 * i + 1e-9;
            // The pupil changes before every answer with no wait in between, so an answer must be
            // tied to the pupil chosen when it was given, not when it is written.
            a->ScegliAlunno(alunni[i % 3]);
            a->Registra(r);
            date.append(r);
        }
        a->ScegliAlunno(0);
        a->Registra(UnaRisposta(98));
        // Closed without waiting: closing writes what is queued.
    }
    // A clean close leaves no journal, since everything in it has reached the file.
    QCOMPARE(FileDi(dir.path()).filter(QStringLiteral("diario")), QStringList());
    auto a = Apri(percorso);
    QVERIFY(a);
    QCOMPARE(a->Classi().size(), 1);
    QCOMPARE(a->Classi().first().nome, QStringLiteral("4ª «B» 🏫"));
    QStringList letti;
    for (const auto &al : a->Alunni(a->Classi().first().id))
        letti.append(al.nome);
    // Compared as sets, because the order of names is the business of classiEAlunni.
    QCOMPARE(QSet<QString>(letti.begin(), letti.end()), QSet<QString>(nomi.begin(), nomi.end()));
    // Declared after the register, so the query ends before the connection it reads from is
    // closed.
    QSqlQuery q(QSqlDatabase::database(a->ConnessioneLettura()));
    QVERIFY(q.exec(QStringLiteral("SELECT alunno, quando, schermata, tipo, domanda, attesa, data, esito, messaggio, secondi, uuid FROM risposte ORDER BY id")));
    int i = 0;
    QSet<QString> uuid;
    for (; q.next(); ++i) {
        // Checked before date[i] is used, so a surplus row fails the test instead of reading past
        // the list.
        QVERIFY(i < date.size());
        const Risposta &r = date[i];
        QCOMPARE(q.value(0).toLongLong(), alunni[i % 3]);
        QCOMPARE(q.value(1).toLongLong(), r.quando);
        QCOMPARE(q.value(2).toString(), r.schermata);
        QCOMPARE(q.value(3).toInt(), r.tipo);
        QCOMPARE(q.value(4).toString(), r.domanda);
        QCOMPARE(q.value(5).toString(), r.attesa);
        QCOMPARE(q.value(6).toString(), r.data);
        QCOMPARE(q.value(7).toInt(), int(r.esito));
        QCOMPARE(q.value(8).toString(), r.messaggio);
        QCOMPARE(q.value(9).toDouble(), r.secondi);
        QVERIFY(!QUuid::fromString(q.value(10).toString()).isNull());
        uuid.insert(q.value(10).toString());
    }
    QCOMPARE(i, date.size());
    // 30 answers must have 30 different UUIDs.
    QCOMPARE(uuid.size(), date.size());
}

void TestArchivio::permessi_data()
{
    QTest::addColumn<int>("permessi");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0660") << 0660;
}

void TestArchivio::permessi()
{
    QFETCH(int, permessi);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    // A mask of 022 would turn 0660 into 0640, so the second row passes only if the permissions
    // are set regardless of the mask.
    const mode_t maschera = ::umask(022);
    auto a = Apri(percorso, nullptr, permessi);
    ::umask(maschera);
    QVERIFY(a);
    QString e;
    a->ScegliAlunno(a->AggiungiAlunno(a->AggiungiClasse(QStringLiteral("1"), &e), QStringLiteral("Ada"), &e));
    a->Registra(UnaRisposta(1));
    QVERIFY(a->Svuota(10000));
    // The register, its -wal and -shm, and this program's journal.
    const QStringList file = FileDi(dir.path());
    // Looked for while the register is open, since SQLite normally removes both files when the
    // last connection closes.
    QVERIFY(file.contains(QStringLiteral("registro.sqlite-wal")) && file.contains(QStringLiteral("registro.sqlite-shm")));
    QVERIFY(!file.filter(QStringLiteral("registro.sqlite-diario-")).isEmpty());
    for (const QString &f : file) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(f)).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), permessi);
    }
    // Once the answers pause, the journal holds nothing the file has.
    const auto pieni = [&] {
        // Counts journals that still hold something. An empty one and a removed one both count as
        // nothing, and the folder is listed again at each attempt.
        int n = 0;
        for (const QString &f : FileDi(dir.path()).filter(QStringLiteral("diario")))
            n += QFileInfo(dir.filePath(f)).size() > 0;
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(pieni(), 0, 10000);
}

void TestArchivio::classiEAlunni()
{
    QTemporaryDir dir;
    auto a = Apri(dir.filePath(QStringLiteral("registro.sqlite")));
    QVERIFY(a);
    QString e;
    const qint64 b = a->AggiungiClasse(QStringLiteral("5B"), &e);
    const qint64 c = a->AggiungiClasse(QStringLiteral("5a"), &e);
    QVERIFY(b && c);
    QCOMPARE(a->AggiungiClasse(QStringLiteral("5B"), &e), 0);
    QVERIFY2(e.contains(QStringLiteral("C'è già una classe")), qPrintable(e));
    // By character code "5B" would come before "5a", so this holds only if case is ignored.
    QCOMPARE(a->Classi().first().nome, QStringLiteral("5a"));

    for (const char *n : {"Zeno", "bruno", "Ángela", "Àlvaro", "Amelia", "éric", "Ettore"})
        QVERIFY(a->AggiungiAlunno(b, QString::fromUtf8(n), &e));
    QStringList ordine;
    for (const auto &al : a->Alunni(b))
        ordine.append(al.nome);
    // By character code the accented names would follow Zeno and bruno would follow the capitals.
    // Here accents and case do not move a name away from its letter.
    QCOMPARE(ordine, QStringList({"Àlvaro", "Amelia", "Ángela", "bruno", "éric", "Ettore", "Zeno"}));

    // Cleared so that an earlier message cannot satisfy the next check.
    e.clear();
    QCOMPARE(a->AggiungiAlunno(b, QStringLiteral("Zeno"), &e), 0);
    QVERIFY2(e.contains(QStringLiteral("C'è già un alunno di nome «Zeno»")), qPrintable(e));
    // One name however it was typed: composed or not, after a mark SQLite
    // would drop; nothing but that mark is no name.
    e.clear();
    // An e followed by a combining acute accent, while the name already stored has the single
    // character é.
    QCOMPARE(a->AggiungiAlunno(b, QString::fromUtf8("e\xCC\x81ric"), &e), 0);
    QVERIFY2(e.contains(QStringLiteral("C'è già un alunno")), qPrintable(e));
    QCOMPARE(a->AggiungiAlunno(b, QString(QChar(0xFEFF)) + QStringLiteral(" Zeno"), &e), 0);
    QCOMPARE(a->AggiungiAlunno(b, QString(QChar(0xFFFE)), &e), 0);
    // None of the refused attempts left a row.
    QCOMPARE(a->Alunni(b).size(), 7);
    // The same name in another class is another pupil.
    const qint64 zeno2 = a->AggiungiAlunno(c, QStringLiteral("Zeno"), &e);
    QVERIFY(zeno2);
    e.clear();
    QVERIFY(!a->RinominaAlunno(a->Alunni(b).first().id, QStringLiteral("bruno"), &e));
    QVERIFY(!e.isEmpty());
    // Alvise still sorts before Amelia, so the renamed pupil is again the first one.
    QVERIFY(a->RinominaAlunno(a->Alunni(b).first().id, QStringLiteral("Alvise"), &e));
    QCOMPARE(a->Alunni(b).first().nome, QStringLiteral("Alvise"));
    e.clear();
    QVERIFY(!a->RinominaClasse(c, QStringLiteral("5B"), &e));
    QVERIFY(!e.isEmpty());
    QVERIFY(a->RinominaClasse(c, QStringLiteral("5C"), &e));

    e.clear();
    QVERIFY(!a->RimuoviClasse(b, &e));
    QVERIFY2(e.contains(QStringLiteral("ancora 7 alunni")), qPrintable(e));
    QCOMPARE(a->Alunni(b).size(), 7);

    // Removing a pupil removes their answers, and nobody else's.
    const qint64 zeno = a->Alunni(b).last().id;
    a->ScegliAlunno(zeno);
    for (int i = 0; i < 5; ++i)
        a->Registra(UnaRisposta(i));
    a->ScegliAlunno(zeno2);
    a->Registra(UnaRisposta(9));
    // Asked with no Svuota before it, so the count has to take in answers that may still be
    // queued.
    QCOMPARE(a->RisposteDi(zeno), 5);
    QVERIFY(a->RimuoviAlunno(zeno, &e));
    QCOMPARE(a->RisposteDi(zeno), 0);
    QCOMPARE(a->RisposteDi(zeno2), 1);
    {
        // The block ends the query before the next change, so no open read lingers on the
        // connection. Counting all rows also finds answers left without a pupil.
        QSqlQuery q(QSqlDatabase::database(a->ConnessioneLettura()));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM risposte")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    QVERIFY(!a->RimuoviAlunno(zeno, &e));

    // Still chosen once removed, the pupil keeps nothing, even for a pupil
    // added after who is given the same row id.
    QVERIFY(a->RimuoviAlunno(zeno2, &e));
    // SQLite gives a new row the highest id in use plus one. Seven pupils went into 5B first and
    // zeno2 was the eighth; with the eighth removed the highest is 7, so Nuovo becomes 8 again.
    const qint64 nuovo = a->AggiungiAlunno(b, QStringLiteral("Nuovo"), &e);
    QCOMPARE(nuovo, zeno2);
    a->Registra(UnaRisposta(10));
    QCOMPARE(a->RisposteDi(nuovo), 0);
    QVERIFY(a->RimuoviClasse(c, &e));
    QCOMPARE(a->Classi().size(), 1);

    // A change that fails leaves nothing of itself.
    QVERIFY(!a->Scrivi([](QSqlDatabase &db, QString *errore) {
        // The insert itself is valid; returning false is what must undo it. The text set in errore
        // has to reach the caller unchanged.
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('x', 'a metà')"));
        *errore = QStringLiteral("no");
        return false;
    }, &e));
    QCOMPARE(e, QStringLiteral("no"));
    QCOMPARE(a->Classi().size(), 1);
    // A change asked from inside a change runs in the same transaction.
    QVERIFY(a->Scrivi([&](QSqlDatabase &, QString *errore) { return a->AggiungiClasse(QStringLiteral("dentro"), errore) != 0; }, &e));
    // 5B and the new class. SQLite refuses a BEGIN inside a transaction, so the inner call has to
    // join the one already open.
    QCOMPARE(a->Classi().size(), 2);
}

void TestArchivio::parola()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    // The length is given because the value has a zero byte inside. Storing it as text that ends
    // there would fail the comparison after reopening.
    const QByteArray hash("$argon2id$v=19$m=65536,t=2,p=1$c2FsZQ$aGFzaA\0coda", 47);
    {
        auto a = Apri(percorso);
        QVERIFY(a);
        // A new register answers with an empty hash and no failed attempts, not with an error.
        QCOMPARE(a->HashParola(), QByteArray());
        QCOMPARE(a->TentativiParola().errati, 0);
        QString e;
        QVERIFY(a->SalvaHashParola(hash, &e));
        a->SalvaTentativiParola({3, 1'700'000'123'456});
    }
    auto a = Apri(percorso);
    QVERIFY(a);
    QCOMPARE(a->HashParola(), hash);
    QCOMPARE(a->TentativiParola().errati, 3);
    QCOMPARE(a->TentativiParola().ultimo, 1'700'000'123'456);
}

void TestArchivio::uccisa_data()
{
    QTest::addColumn<QString>("scrittore");
    QTest::newRow("scrittore fermo: tutto solo nel diario") << "fermo";
    QTest::newRow("scrittore libero") << "libero";
}

void TestArchivio::uccisa()
{
    QFETCH(QString, scrittore);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    const qint64 alunno = RegistroConAlunno(percorso);
    QVERIFY(alunno);
    const int n = 3000;
    std::unique_ptr<QProcess> p(Avvia({QStringLiteral("uccidi"), percorso, QString::number(alunno), QString::number(n), scrittore}));
    QVERIFY(AspettaOk(p.get()));
    ::kill(pid_t(p->processId()), SIGKILL);
    QVERIFY(p->waitForFinished());
    // Makes sure the helper died from the signal and did not end on its own, which could have
    // closed the register properly.
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);
    // Listed before reopening, because opening is what should make these files disappear.
    const QStringList diariDelMorto = FileDi(dir.path()).filter(QStringLiteral("diario"));
    QVERIFY(!diariDelMorto.isEmpty());

    auto a = Apri(percorso);
    QVERIFY(a);
    QSqlQuery q(QSqlDatabase::database(a->ConnessioneLettura()));
    QVERIFY(q.exec(QStringLiteral("SELECT data FROM risposte ORDER BY id")));
    int i = 0;
    for (; q.next(); ++i)
        QCOMPARE(q.value(0).toString(), QString::number(i));
    // With the writer free, some answers may be both in the file and in the journal when the kill
    // comes. An exact count shows that replaying adds the missing ones and doubles none.
    QCOMPARE(i, n);
    // The dead program's journal is replayed once and gone.
    for (const QString &f : diariDelMorto)
        QVERIFY2(!QFile::exists(dir.filePath(f)), qPrintable(f));
}

void TestArchivio::diarioDiUnVivo()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    const qint64 alunno = RegistroConAlunno(percorso);
    QString uuid;
    {
        Connessione c(percorso);
        // The helper writes the journal line itself and needs the pupil's UUID, which is read here
        // through an outside connection.
        uuid = c.Uno(QStringLiteral("SELECT uuid FROM alunni")).toString();
    }
    std::unique_ptr<QProcess> p(Avvia({QStringLiteral("vivo"), percorso, uuid}));
    QVERIFY(AspettaOk(p.get()));
    const QStringList diariDelVivo = FileDi(dir.path()).filter(QStringLiteral("diario"));
    QVERIFY(!diariDelVivo.isEmpty());
    {
        // The journal of a program still running is its own.
        auto a = Apri(percorso);
        QVERIFY(a);
        QCOMPARE(a->RisposteDi(alunno), 0);
    }
    // The same list as before: the living program's journal is still there, and the register just
    // closed has left none of its own.
    QCOMPARE(FileDi(dir.path()).filter(QStringLiteral("diario")), diariDelVivo);
    p->kill();
    QVERIFY(p->waitForFinished());
    auto a = Apri(percorso);
    QVERIFY(a);
    // With its owner dead, the same journal is taken over and its one answer written.
    QCOMPARE(a->RisposteDi(alunno), 1);
}

void TestArchivio::dueProgrammi()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    const qint64 ada = RegistroConAlunno(percorso, QStringLiteral("Ada"));
    const qint64 bruno = RegistroConAlunno(percorso, QStringLiteral("Bruno"));
    QVERIFY(ada && bruno);
    const int n = 1500;
    // Both helpers are started before either is waited for, so that they write at the same time.
    std::unique_ptr<QProcess> uno(Avvia({QStringLiteral("scrivi"), percorso, QString::number(ada), QString::number(n)}));
    std::unique_ptr<QProcess> due(Avvia({QStringLiteral("scrivi"), percorso, QString::number(bruno), QString::number(n)}));
    QVERIFY(uno->waitForFinished(120000) && due->waitForFinished(120000));
    QCOMPARE(uno->readAllStandardOutput().trimmed(), QByteArray("ok"));
    QCOMPARE(due->readAllStandardOutput().trimmed(), QByteArray("ok"));
    Connessione c(percorso);
    for (qint64 alunno : {ada, bruno}) {
        // Ids of the two pupils may alternate in the table, but within one pupil the order in
        // which the answers were given must hold.
        const QStringList dati = c.Colonna(QStringLiteral("SELECT data FROM risposte WHERE alunno = %1 ORDER BY id").arg(alunno));
        QCOMPARE(dati.size(), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(dati[i], QString::number(i));
    }
}

void TestArchivio::discoPieno_data()
{
    QTest::addColumn<bool>("riprende");
    QTest::newRow("chiuso col disco pieno") << false;
    QTest::newRow("lo spazio torna") << true;
}

void TestArchivio::discoPieno()
{
    QFETCH(bool, riprende);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("registro.sqlite"));
    const qint64 alunno = RegistroConAlunno(percorso);
    QVERIFY(alunno);
    // A real EFBIG from the kernel on every file past 200 KB, without root.
    const QStringList uscita = Esegui({QStringLiteral("pieno"), percorso, QString::number(alunno), QString::number(200 * 1024),
                                       riprende ? QStringLiteral("riprendi") : QStringLiteral("chiudi")})
                                   .split('\n', Qt::SkipEmptyParts);
    const QStringList errori = uscita.filter(QRegularExpression(QStringLiteral("^errore ")));
    QCOMPARE(errori.size(), 1);   // once, however many writes failed
    QVERIFY2(errori[0].contains(QStringLiteral("disco è pieno")), qPrintable(errori[0]));
    QVERIFY(errori[0].contains(QStringLiteral("non sono perse")));
    const int tenute = uscita.filter(QRegularExpression(QStringLiteral("^kept "))).size();
    const int date = uscita.filter(QRegularExpression(QStringLiteral("^dato "))).size();
    // Some answers must have got through first, otherwise the test would only show a register that
    // never wrote.
    QVERIFY2(tenute >= 3, qPrintable(uscita.join('|')));
    // The helper goes on for five rounds after the one that met the fault, so at least that many
    // answers were given and not kept.
    QVERIFY(date >= tenute + 5);
    {
        // What was kept before the fault is all there; the rest, once the
        // room is back, written by the same program.
        Connessione c(percorso);
        const QStringList dati = c.Colonna(QStringLiteral("SELECT quando FROM risposte ORDER BY id"));
        // This look comes before the register is opened again, since opening would write the
        // waiting answers and hide the difference between the two rows.
        QCOMPARE(dati.size(), riprende ? date : tenute);
    }
    if (riprende)
        QVERIFY(uscita.contains(QStringLiteral("ripreso 1")));
    // Or waited in the journal, and the next program writes it.
    auto a = Apri(percorso);
    QVERIFY(a);
    QSqlQuery q(QSqlDatabase::database(a->ConnessioneLettura()));
    QVERIFY(q.exec(QStringLiteral("SELECT quando, length(data) FROM risposte ORDER BY id")));
    int i = 0;
    for (; q.next(); ++i) {
        QCOMPARE(q.value(0).toLongLong(), UnaRisposta(i).quando);
        QCOMPARE(q.value(1).toInt(), 2000);
    }
    // Whichever way the helper ended, every answer given is there once and in order.
    QCOMPARE(i, date);
}

void TestArchivio::diarioTroncato()
{
    QTemporaryDir dir;
    // Written in full; refused past the limit and cut back to the last whole
    // line; the next line after it.
    QCOMPARE(Esegui({QStringLiteral("diario"), dir.filePath(QStringLiteral("registro.sqlite"))}).trimmed(),
             QStringLiteral("0 600 1 600 0 900"));
}

int main(int argc, char **argv)
{
    // Helper modes branch off before Qt Test sees the arguments, as it would not know "--figlio",
    // and before the application object is made, because Figlio creates its own and a process may
    // have only one.
    if (argc > 1 && qstrcmp(argv[1], "--figlio") == 0)
        return Figlio(argc, argv);
    QCoreApplication app(argc, argv);
    TestArchivio t;
    // The result is the number of failed tests, so the exit code is 0 only when all pass.
    return QTest::qExec(&t, argc, argv);
}

#include "test_archivio.moc"
