// The administrator's options, through the real program with no display: a
// class's pupils from a file (all or nothing), the answers to a CSV, a new
// teacher's password from a terminal or a script, the school's server made
// ready on a real PostgreSQL, the usage line when wrong.
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "postgresprova.h"
#include "registro/archivio.h"
#include "registro/parola.h"
#include "registro/scuola.h"

namespace {

// Runs the real program as a child process and checks its exit code, its output and the register
// it leaves behind. A fresh temporary folder is made before every test, and the child's
// environment points the register there, so the helpers that run the program and those that open
// the register with the library work on the same file. Server tests run a private copy of the
// program, because they write a settings file beside it, and share one database server on which
// they create new databases. Tests of the questions on a terminal start the process themselves and
// type through a pseudo-terminal instead of a pipe.
const QString Classe = QStringLiteral("4ª B");

// Reads the program's error output into err until it holds testo (a question
// on the terminal), the program ends, or a minute passes.
bool Attendi(QProcess &p, QByteArray &err, const QByteArray &testo)
{
    QElapsedTimer t;
    t.start();
    // The text is looked for before any waiting, and err keeps what earlier calls read. Two
    // questions in a row must therefore be awaited by different texts, or the second wait would be
    // satisfied by the first question.
    while (!err.contains(testo) && t.elapsed() < 60000 && p.state() == QProcess::Running) {
        // The wait is short so that the minute and the program's state are looked at again.
        // QProcess answers here for the current read channel, standard output by default; error
        // text arriving meanwhile is still buffered, and the next line takes it.
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    // The text decides, not the reason the loop ended: a program that printed it and then exited
    // still counts as having asked.
    return err.contains(testo);
}

// A pseudo-terminal for the program's questions: its master (non-blocking,
// where the test types), its slave opened (-1: it could not be) and the
// slave's path, which the program gets as its input. False: no pseudo-terminal.
bool Terminale(int *padrone, int *schiavo, QString *percorso)
{
    *padrone = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only once the master has been granted and unlocked, in this order.
    if (*padrone < 0 || ::grantpt(*padrone) != 0 || ::unlockpt(*padrone) != 0)
        return false;
    *percorso = QString::fromLocal8Bit(::ptsname(*padrone));
    *schiavo = ::open(::ptsname(*padrone), O_RDWR | O_NOCTTY);
    ::fcntl(*padrone, F_SETFL, O_NONBLOCK);
    // True even when the slave did not open, so callers check *schiavo themselves. They keep that
    // descriptor open until the end: on Linux, once the last slave descriptor is closed, reading
    // the master can fail, and the terminal's settings could no longer be asked for after the
    // program has ended.
    return true;
}

// What the terminal showed of what was typed on it.
QByteArray Eco(int padrone)
{
    // The master is non-blocking, so read gives -1 when nothing is left and the loop ends. On a
    // blocking one it would hang, because the test still holds the slave open. Call this after the
    // program has ended, or later echo is missed.
    QByteArray eco;
    char b[256];
    for (ssize_t n; (n = ::read(padrone, b, sizeof b)) > 0;)
        eco += QByteArray(b, n);
    return eco;
}

// What one run of the program gave. An rc of -1 means it did not start, did not finish in time or
// was ended by a signal; since the tests expect 0, 1 or 2, such a run fails them.
struct Uscita {
    int rc = -1;
    QString out;
    QString err;
};

// The classes and their pupils, as the real library reads the file.
using Contenuto = QMap<QString, QStringList>;

}  // namespace

// Qt Test calls the private slots on a single object, and a slot whose name ends in _data supplies
// the rows for the one without it. The server, the program folder and the counter therefore last
// for the whole run, while dir is replaced by init() before each test and each row.
class TestRigaDiComando : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The school's server, started for the first test that wants it.
    std::unique_ptr<ServerProva> server;
    // A program folder of the tests' own, whose settings file they write: the
    // program beside the build's libraries.
    std::unique_ptr<QTemporaryDir> programma;
    // Number of the last database asked for. It is raised before use, giving prepara1, prepara2
    // and so on, and never goes back, because the tests leave their databases on the shared
    // server.
    int database = 0;

    // Creates the server object on first use, so a run of the file tests alone does without it.
    // Tests that use it check Pronto() first, which gives a clear message if the server did not
    // come up.
    ServerProva &Server()
    {
        if (!server)
            server = std::make_unique<ServerProva>();
        return *server;
    }
    // Gives the path of the private copy, building its folder the first time. Esegui() takes this
    // path as its third argument; without it the program named by VIRGOLATI_EXE runs, which does
    // not have the settings file written by Impostazioni() beside it.
    QString Programma()
    {
        if (!programma) {
            programma = std::make_unique<QTemporaryDir>();
            const QDir build(qEnvironmentVariable("VIRGOLATI_CARTELLA"));
            // A copy and not a link: on Linux a running program's own path resolves through links,
            // so a linked one would find itself in the build folder and not here.
            if (!QFile::copy(build.filePath(QStringLiteral("virgolati")), programma->filePath(QStringLiteral("virgolati"))))
                qWarning("the program could not be copied");
            // The libraries can be links, as the loader follows them. The pattern takes versioned
            // names too, such as a libx.so.1. A link holds its target as written, so
            // VIRGOLATI_CARTELLA has to be an absolute path.
            for (const QString &f : build.entryList({QStringLiteral("lib*.so*")}, QDir::Files))
                QFile::link(build.filePath(f), programma->filePath(f));
        }
        return programma->filePath(QStringLiteral("virgolati"));
    }
    // Writes the settings file anew. registro is raw text placed under [Registro], with its own
    // line ends; an empty one leaves the section with no lines at all.
    void Impostazioni(const QByteArray &registro)
    {
        // Called for its effect: it makes the folder, without which programma is still null on the
        // next line.
        Programma();
        QFile f(programma->filePath(QStringLiteral("LangSetting.ini")));
        // Truncating matters because the folder outlives the test: otherwise the tail of a longer
        // earlier file could remain. A failed check leaves this helper only; the test is marked as
        // failed but goes on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Language]\r\nCurrentLanguage=Italiano\r\n[Registro]\r\n" + registro);
    }
    // A new empty database on the server, owned by proprietario.
    QString NuovoDatabase(const QString &proprietario)
    {
        // The names go into the statement as they are, since CREATE DATABASE takes no bound
        // values. Unquoted, they must be plain lower-case identifiers, because PostgreSQL folds
        // capitals.
        const QString nome = QStringLiteral("prepara%1").arg(++database);
        // An empty name tells the caller that the database was not created; callers check it
        // before using the name.
        return Server().Esegui(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(nome, proprietario)) ? nome : QString();
    }
    // Runs one or more statements as the server's administrator, in order on one connection, and
    // gives the first column of the last one's first row. A failed connection or statement, or a
    // result with no rows, gives an invalid QVariant.
    QVariant SulDatabase(const QString &nomeDb, const QString &sql)
    {
        QVariant v;
        {
            // The inner block ends the lives of the query and the connection object before
            // removeDatabase() below; Qt warns that the connection is still in use if either is
            // alive then.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("controllo"));
            // The host is a folder: libpq takes a name that begins with a slash as the place of
            // the server's Unix socket.
            db.setHostName(Server().Cartella());
            db.setDatabaseName(nomeDb);
            db.setUserName(ServerProva::Amministratore());
            QSqlQuery q(db);
            bool ok = db.open();
            // The separator is a semicolon and a blank, so "GRANT ...; SELECT 1" makes two
            // statements and the value returned is the 1. After a failure ok stays false and the
            // rest are not sent. The separator must not occur inside a quoted text.
            for (const QString &passo : sql.split(QStringLiteral("; ")))
                ok = ok && q.exec(passo);
            if (ok && q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("controllo"));
        return v;
    }

    QString Registro() const { return dir->filePath(QStringLiteral("registro.sqlite")); }
    QString File(const QString &nome) const { return dir->filePath(nome); }
    void ScriviFile(const QString &nome, const QByteArray &b) const
    {
        // Bytes go out untranslated, as the file is not opened in text mode: the tests choose the
        // line ends themselves and can write what is not valid UTF-8. A file of the same name is
        // emptied first.
        QFile f(File(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(b), b.size());
    }

    // As an administrator runs it over ssh: no display of any kind.
    QProcessEnvironment Ambiente() const
    {
        // Starts from the environment of the test run, so that library paths and the like still
        // reach the program, and is built at each call because dir changes from test to test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("VIRGOLATI_REGISTRO"), Registro());
        // No password file of the machine's account, no server from the environment.
        env.insert(QStringLiteral("HOME"), dir->path());
        for (const char *v : {"PGPASSFILE", "PGHOST", "PGHOSTADDR", "PGUSER", "PGPASSWORD", "PGSERVICE", "PGSSLMODE"})
            env.remove(QString::fromLatin1(v));
        return env;
    }
    // Runs the program to its end with ingresso as its whole standard input. Output is read only
    // after the end, so this suits commands that finish by themselves; a program that stays open,
    // or a terminal, needs a QProcess of the test's own.
    Uscita Esegui(const QStringList &argomenti, const QByteArray &ingresso = {},
                  const QString &eseguibile = qEnvironmentVariable("VIRGOLATI_EXE")) const
    {
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(eseguibile, argomenti);
        if (!p.waitForStarted())
            return {};
        p.write(ingresso);
        // Closing the channel sends what was written and then the end of input. Without it, a
        // program waiting for a second password that is not coming would sit there until the time
        // ran out.
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            return {};
        // The exit code has no meaning after a crash, so -1 takes its place.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Opens a register with the program's own library and takes ownership of what it returns; null
    // after a warning if it could not. A missing file is created with mode 0600, which the tests
    // that fill a register before running the program rely on.
    static std::unique_ptr<registro::Archivio> Apri(const QString &percorso)
    {
        QString errore;
        std::unique_ptr<registro::Archivio> a(virgolati_apri_archivio(percorso, 0600, &errore));
        if (!a)
            qWarning("register: %s", qPrintable(errore));
        return a;
    }
    // Gives the classes and pupils now in the register, so that two calls can be compared before
    // and after a run. Names stay in the order in which the library lists them.
    Contenuto Leggi() const
    {
        Contenuto c;
        // Asked before opening, because opening would create the file: a test that expects no
        // register would then leave one behind just by looking.
        if (!QFile::exists(Registro()))
            return c;
        auto a = Apri(Registro());
        // A register that does not open gives a class called "?", which no test expects, so it
        // cannot be taken for an empty one.
        if (!a)
            return {{QStringLiteral("?"), {}}};
        for (const registro::Classe &k : a->Classi()) {
            QStringList nomi;
            for (const registro::Alunno &p : a->Alunni(k.id))
                nomi << p.nome;
            c.insert(k.nome, nomi);
        }
        return c;
    }
    // Every byte of the register's files (the journal's too).
    QByteArray BytesDelRegistro() const
    {
        QByteArray tutto;
        // The pattern also takes files such as registro.sqlite-wal, where SQLite may keep recent
        // writes that have not yet reached the main file. Files that do not open are left out.
        for (const QFileInfo &f : QDir(dir->path()).entryInfoList({QStringLiteral("registro.sqlite*")}, QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                tutto += file.readAll();
        }
        return tutto;
    }

private slots:
    // Replacing the pointer deletes the previous test's folder together with its register, so no
    // test starts with another's pupils or password.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    // The name is what comes before the first separator: "Rossi Anna;x" gives Rossi Anna and
    // "Bianchi Luca,y" gives Bianchi Luca. Of the six lines, the header, the empty one and the one
    // of blanks add nobody, which leaves three pupils.
    void importAddsThePupilsOnceAndSaysHowMany()
    {
        // A header, blank lines, both separators, a byte-order mark, Windows line ends.
        ScriviFile(QStringLiteral("classe.csv"),
                   "\xEF\xBB\xBFnome;cognome\r\nRossi Anna;x\r\n\r\nBianchi Luca,y\r\n  \r\nVerdi Ugo\r\n");
        Uscita u = Esegui({QStringLiteral("--importa-classe"), Classe, File(QStringLiteral("classe.csv"))});
        QCOMPARE(u.err, QString());
        QCOMPARE(u.rc, 0);
        QCOMPARE(u.out, QStringLiteral("Aggiunti 3 alunni alla classe 4ª B.\n"));
        const QStringList alunni = {QStringLiteral("Bianchi Luca"), QStringLiteral("Rossi Anna"), QStringLiteral("Verdi Ugo")};
        // The extra parentheses keep the comma inside the braces from being read as one more
        // argument of the macro.
        QCOMPARE(Leggi(), (Contenuto{{Classe, alunni}}));
        // The file again, and with one pupil more.
        u = Esegui({QStringLiteral("--importa-classe"), Classe, File(QStringLiteral("classe.csv"))});
        QCOMPARE(u.rc, 0);
        // Pupils already in the class are recognised by name, so importing a file twice is
        // harmless and is reported as 0 added, with exit code 0.
        QCOMPARE(u.out, QStringLiteral("Aggiunti 0 alunni alla classe 4ª B.\n"));
        ScriviFile(QStringLiteral("altro.txt"), "Verdi Ugo\nAmato Sara\n");
        // Of the two names Verdi Ugo is already there, so one is added and the message takes its
        // singular form.
        u = Esegui({QStringLiteral("--importa-classe"), Classe, File(QStringLiteral("altro.txt"))});
        QCOMPARE(u.rc, 0);
        QCOMPARE(u.out, QStringLiteral("Aggiunto 1 alunno alla classe 4ª B.\n"));
        // Amato comes before Bianchi in the alphabetical list, so the new name is put at the front
        // of the expected one.
        QCOMPARE(Leggi().value(Classe), QStringList{QStringLiteral("Amato Sara")} + alunni);
        // The register's file is its owner's only.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(Registro()).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void namesOfEveryKindComeThroughAsGiven()
    {
        const QString classe = QStringLiteral("5ª \"A\" l'altra 🦊 فصل -1");
        // Names that one step or another could spoil: apostrophes for SQL, a leading = for
        // spreadsheets, a leading - for option parsing, right-to-left scripts, and emoji that take
        // more than one UTF-16 unit.
        const QStringList nomi = {QStringLiteral("D'Amico Nicolò"), QStringLiteral("Zoë \"la rossa\""),
                                  QStringLiteral("=1+1"), QStringLiteral("-Ugo"), QStringLiteral("مريم"),
                                  QStringLiteral("נועה"), QStringLiteral("王小明"), QStringLiteral("Luca 🦊👍🏽"),
                                  QStringLiteral("Ana María Ñúñez"), QStringLiteral("x' OR '1'='1")};
        // The join puts no line end after the tenth name, so the count of 10 also shows that an
        // unfinished last line is read.
        ScriviFile(QStringLiteral("nomi.txt"), nomi.join(QLatin1Char('\n')).toUtf8());
        const Uscita u = Esegui({QStringLiteral("--importa-classe"), classe, File(QStringLiteral("nomi.txt"))});
        QCOMPARE(u.rc, 0);
        QCOMPARE(u.out, QStringLiteral("Aggiunti 10 alunni alla classe %1.\n").arg(classe));
        const Contenuto c = Leggi();
        QCOMPARE(c.keys(), QStringList{classe});
        QStringList letti = c.value(classe);
        QStringList attesi = nomi;
        // Both lists are sorted the same way because only the names matter here, not where the
        // register places such a mix of scripts.
        letti.sort();
        attesi.sort();
        QCOMPARE(letti, attesi);
    }

    void aFaultyFileImportsNothing_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("classe");
        // Good lines put ahead of the fault: if the program imported as it read, these two pupils
        // would be left in the register.
        const QByteArray buoni = "Rossi Anna\nBianchi Luca\n";
        QByteArray lunga = buoni + QByteArray(101, 'a') + '\n';
        QByteArray righe = buoni;
        // With the two good lines this makes 2 002 lines, from Alunno 0 to Alunno 1999 after them.
        for (int i = 0; i < 2000; ++i)
            righe += "Alunno " + QByteArray::number(i) + '\n';
        // Starts at 24 bytes and grows by 100 a turn until it is past 1 048 576: after 10 486
        // turns it holds 1 048 624 bytes.
        QByteArray enorme = buoni;
        while (enorme.size() <= (1 << 20))
            enorme += QByteArray(99, 'x') + '\n';
        // Each fault is tried on the class that the test has already filled and on one that does
        // not exist, twelve rows in all. The second kind would show a class created empty before
        // the file was refused.
        for (const QString &classe : {Classe, QStringLiteral("nuova")}) {
            const QByteArray c = classe.toUtf8();
            QTest::newRow(c + ": not UTF-8") << buoni + "Nicol\xF2\n" << classe;
            // The length is given because the literal holds NUL bytes, at the first of which
            // QByteArray would otherwise stop. The 10 in the next row is there for the same
            // reason.
            QTest::newRow(c + ": a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20) << classe;
            QTest::newRow(c + ": NUL bytes") << buoni + QByteArray("Verdi\0Ugo\n", 10) << classe;
            QTest::newRow(c + ": a line of 101 characters") << lunga << classe;
            QTest::newRow(c + ": 2 002 lines") << righe << classe;
            QTest::newRow(c + ": over a megabyte") << enorme << classe;
        }
    }
    void aFaultyFileImportsNothing()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, classe);
        // One pupil is imported first, so the later comparison is with a register that has
        // something to lose.
        ScriviFile(QStringLiteral("prima.txt"), "Verdi Ugo\n");
        QCOMPARE(Esegui({QStringLiteral("--importa-classe"), Classe, File(QStringLiteral("prima.txt"))}).rc, 0);
        const Contenuto prima = Leggi();
        ScriviFile(QStringLiteral("cattivo.txt"), contenuto);
        const Uscita u = Esegui({QStringLiteral("--importa-classe"), classe, File(QStringLiteral("cattivo.txt"))});
        // Exit code 1 is for a well-formed command that could not be carried out; 2 is kept for a
        // wrong command line.
        QCOMPARE(u.rc, 1);
        QVERIFY2(!u.err.trimmed().isEmpty(), "no message");
        QCOMPARE(u.out, QString());
        QCOMPARE(Leggi(), prima);
    }

    void aFileThatCannotBeReadImportsNothing_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("missing") << QStringLiteral("manca.txt");
        QTest::newRow("a folder") << QStringLiteral("cartella");
        // A file that opens but cannot be read from its start, even by root, whom ordinary
        // permissions would not stop. It exercises a failure of the read itself, where a missing
        // file fails at the opening.
        QTest::newRow("unreadable") << QStringLiteral("/proc/self/mem");
    }
    void aFileThatCannotBeReadImportsNothing()
    {
        QFETCH(QString, nome);
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("cartella")));
        const QString percorso = nome.startsWith(QLatin1Char('/')) ? nome : File(nome);
        const Uscita u = Esegui({QStringLiteral("--importa-classe"), Classe, percorso});
        QCOMPARE(u.rc, 1);
        QVERIFY2(u.err.contains(percorso), qPrintable(u.err));
        // Not even the empty class is left behind by a file that could not be read.
        QCOMPARE(Leggi(), Contenuto());
    }

    void exportWritesTheSpreadsheetsCsv()
    {
        // The second pupil's name begins with =, which a spreadsheet would take for a formula; the
        // checks on the CSV come back to it.
        ScriviFile(QStringLiteral("a.txt"), "Rossi Anna\n=Bianchi\n");
        QCOMPARE(Esegui({QStringLiteral("--importa-classe"), Classe, File(QStringLiteral("a.txt"))}).rc, 0);
        ScriviFile(QStringLiteral("b.txt"), "Verdi Ugo\n");
        QCOMPARE(Esegui({QStringLiteral("--importa-classe"), QStringLiteral("5ª A"), File(QStringLiteral("b.txt"))}).rc, 0);
        {
            auto a = Apri(Registro());
            QVERIFY(a);
            const auto classi = a->Classi();
            const qint64 quando = QDateTime(QDate(2026, 10, 5), QTime(9, 30)).toMSecsSinceEpoch();
            int n = 0;
            for (const registro::Classe &c : classi)
                for (const registro::Alunno &p : a->Alunni(c.id)) {
                    // The pupil is chosen before the answer is recorded, because the answer filled
                    // in below does not say whose it is.
                    a->ScegliAlunno(p.id);
                    registro::Risposta r;
                    // Each answer falls a minute after the one before, at 0, 1 and 2 minutes from
                    // the same start, so no two share a time.
                    r.quando = quando + 60000 * n++;
                    r.schermata = QStringLiteral("Formmag");
                    r.tipo = 1;
                    r.domanda = QStringLiteral("4,8 ? 4,63");
                    r.attesa = QStringLiteral(">");
                    // Only the pupil whose name begins with = answers "<" where ">" is expected.
                    // That gives one wrong answer and two right ones, with the outcome worked out
                    // from the two texts on the next line.
                    r.data = p.nome.startsWith(QLatin1Char('=')) ? QStringLiteral("<") : QStringLiteral(">");
                    r.esito = r.data == r.attesa ? registro::Esito::Giusta : registro::Esito::Sbagliata;
                    r.secondi = 2.5;
                    a->Registra(r);
                }
            // Checked while the archive is still open. It closes with the block, so the program
            // run next is alone with the register and finds the three answers in it.
            QVERIFY(a->Svuota(10000));
        }
        Uscita u = Esegui({QStringLiteral("--esporta"), File(QStringLiteral("4b.csv")), QStringLiteral("--classe"), Classe});
        QCOMPARE(u.err, QString());
        QCOMPARE(u.rc, 0);
        QFile f(File(QStringLiteral("4b.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // mid(3) cuts off the byte-order mark, which would otherwise stick to the first heading.
        // If splitting at Windows line ends leaves one piece, the file is split at plain ones
        // instead: the test accepts both.
        QStringList righe = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (righe.size() == 1)
            righe = QString::fromUtf8(csv.mid(3)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(righe.value(0), QStringLiteral("Data;Ora;Classe;Alunno;Schermata;Tipo;Domanda;Risposta;Attesa;Esito;Secondi"));
        // The heading and the two pupils of the class asked for; the third answer belongs to the
        // other class.
        QCOMPARE(righe.size(), 3);
        QVERIFY2(righe.value(1).contains(QStringLiteral(";4ª B;")), qPrintable(righe.value(1)));
        const QString bianchi = righe.filter(QStringLiteral("Bianchi")).value(0);
        // The name must be there but not right after the separator with its =, so that the cell
        // does not start as a formula.
        QVERIFY2(bianchi.contains(QStringLiteral("sbagliata")) && !bianchi.contains(QStringLiteral(";=Bianchi")),
                 qPrintable(bianchi));
        QVERIFY(righe.filter(QStringLiteral("Rossi Anna")).value(0).contains(QStringLiteral("giusta")));
        QVERIFY(righe.filter(QStringLiteral("Verdi")).isEmpty());
        // The whole register.
        u = Esegui({QStringLiteral("--esporta"), File(QStringLiteral("tutto.csv"))});
        QCOMPARE(u.rc, 0);
        QFile t(File(QStringLiteral("tutto.csv")));
        QVERIFY(t.open(QIODevice::ReadOnly));
        const QString tutto = QString::fromUtf8(t.readAll());
        QVERIFY(tutto.contains(QStringLiteral("Verdi Ugo")) && tutto.contains(QStringLiteral("Rossi Anna")));
    }

    void exportOfWhatIsNotThereFails_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("file");
        QTest::newRow("unknown class") << QStringList{QStringLiteral("--classe"), QStringLiteral("4ª C")}
                                       << QStringLiteral("x.csv");
        // Case counts in a class's name: 4ª b is not 4ª B, and asking for it is an error, not an
        // empty export.
        QTest::newRow("the class's name but for case") << QStringList{QStringLiteral("--classe"), QStringLiteral("4ª b")}
                                                       << QStringLiteral("x.csv");
        QTest::newRow("no such folder") << QStringList() << QStringLiteral("manca/x.csv");
    }
    void exportOfWhatIsNotThereFails()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, file);
        ScriviFile(QStringLiteral("a.txt"), "Rossi Anna\n");
        QCOMPARE(Esegui({QStringLiteral("--importa-classe"), Classe, File(QStringLiteral("a.txt"))}).rc, 0);
        const Uscita u = Esegui(QStringList{QStringLiteral("--esporta"), File(file)} + argomenti);
        QCOMPARE(u.rc, 1);
        QVERIFY(!u.err.trimmed().isEmpty());
        // A refused export must not leave an empty file that could be taken for a finished one.
        QVERIFY(!QFile::exists(File(file)));
    }

    // The class as the terminal may give it: accents decomposed, blanks around.
    void exportFindsTheClassWrittenAnotherWay()
    {
        ScriviFile(QStringLiteral("a.txt"), "Rossi Anna\n");
        QCOMPARE(Esegui({QStringLiteral("--importa-classe"), QStringLiteral("5ª Città"), File(QStringLiteral("a.txt"))}).rc, 0);
        // Form D splits the à of Città into an a and a combining accent. The ª stays whole, since
        // it has only a compatibility decomposition, which this form does not apply.
        const QString scomposta = QStringLiteral(" 5ª Città ").normalized(QString::NormalizationForm_D);
        // Makes sure that the argument really differs from the plain spelling; if it did not, the
        // run below would prove nothing.
        QVERIFY(scomposta != QStringLiteral(" 5ª Città "));
        const Uscita u = Esegui({QStringLiteral("--esporta"), File(QStringLiteral("x.csv")), QStringLiteral("--classe"), scomposta});
        QCOMPARE(u.err, QString());
        QCOMPARE(u.rc, 0);
    }

    void aRegisterThatCannotBeOpenedIsLeftAsItWas_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("ingresso");
        QTest::newRow("import") << QStringList{QStringLiteral("--importa-classe"), Classe, QStringLiteral("a.txt")}
                                << QByteArray();
        QTest::newRow("export") << QStringList{QStringLiteral("--esporta"), QStringLiteral("x.csv")} << QByteArray();
        QTest::newRow("password") << QStringList{QStringLiteral("--nuova-password")}
                                  << QByteArray("segreta1\nsegreta1\n");
    }
    void aRegisterThatCannotBeOpenedIsLeftAsItWas()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, ingresso);
        ScriviFile(QStringLiteral("a.txt"), "Rossi Anna\n");
        // Starts with the words an SQLite file starts with and goes on with one repeated byte, so
        // it is a file with contents that SQLite cannot open as a database.
        QByteArray rotto = "SQLite format 3";
        rotto += QByteArray(4096, '\x5a');
        ScriviFile(QStringLiteral("registro.sqlite"), rotto);
        // Rows hold bare names because Qt Test calls the _data slot before init() has made the
        // folder for the row. Those ending in .txt or .csv become paths in that folder here, and
        // the rest are left alone.
        for (QString &a : argomenti)
            if (a.endsWith(QLatin1String(".txt")) || a.endsWith(QLatin1String(".csv")))
                a = File(a);
        const Uscita u = Esegui(argomenti, ingresso);
        QCOMPARE(u.rc, 1);
        QVERIFY2(u.err.contains(Registro()), qPrintable(u.err));
        QFile f(Registro());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte the same: a register that does not open must not be repaired, emptied or
        // replaced by a new one.
        QCOMPARE(f.readAll(), rotto);
        QVERIFY(!QFile::exists(File(QStringLiteral("x.csv"))));
    }

    // Nothing to export: no empty register made for it.
    void exportWithoutARegisterMakesNone()
    {
        const Uscita u = Esegui({QStringLiteral("--esporta"), File(QStringLiteral("x.csv"))});
        // An ordinary failure, not a usage error: the command line is right, there is just no
        // register to read.
        QCOMPARE(u.rc, 1);
        QVERIFY(!u.err.trimmed().isEmpty());
        QVERIFY(!QFile::exists(Registro()));
        QVERIFY(!QFile::exists(File(QStringLiteral("x.csv"))));
    }

    void aWrongLineGivesTheUsage_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        auto l = [](std::initializer_list<const char *> a) {
            QStringList s;
            for (const char *x : a)
                s << QString::fromUtf8(x);
            return s;
        };
        QTest::newRow("unknown option") << l({"--aiuto"});
        // The first two words are Qt's and are passed over; the unknown option after them must
        // still be caught.
        QTest::newRow("unknown after Qt's") << l({"-platform", "offscreen", "--boh"});
        QTest::newRow("two dashes alone") << l({"--"});
        QTest::newRow("import, no file") << l({"--importa-classe", "4B"});
        QTest::newRow("import, nothing") << l({"--importa-classe"});
        QTest::newRow("import, one more") << l({"--importa-classe", "4B", "a.txt", "b.txt"});
        QTest::newRow("export, nothing") << l({"--esporta"});
        QTest::newRow("export, no class") << l({"--esporta", "x.csv", "--classe"});
        QTest::newRow("export, wrong option") << l({"--esporta", "x.csv", "--class", "4B"});
        QTest::newRow("export, two files") << l({"--esporta", "x.csv", "y.csv"});
        QTest::newRow("password, a word more") << l({"--nuova-password", "segreta"});
        QTest::newRow("server, a word more") << l({"--prepara-server", "scuola"});
        QTest::newRow("server, then a command") << l({"--prepara-server", "--nuova-password"});
        QTest::newRow("two commands") << l({"--nuova-password", "--esporta", "x.csv"});
        // A command is not searched for further along: a stray word before it makes the whole line
        // wrong.
        QTest::newRow("a command after a word") << l({"parola", "--esporta", "x.csv"});
    }
    void aWrongLineGivesTheUsage()
    {
        QFETCH(QStringList, argomenti);
        const Uscita u = Esegui(argomenti);
        QCOMPARE(u.rc, 2);
        QVERIFY2(u.err.startsWith(QStringLiteral("Uso: virgolati --importa-classe CLASSE FILE | --esporta FILE "
                                                 "[--classe CLASSE] | --nuova-password | --prepara-server\n")),
                 qPrintable(u.err));
        QCOMPARE(u.out, QString());
        // The line is judged before the register is touched, so a mistyped command does not create
        // one.
        QVERIFY(!QFile::exists(Registro()));
    }

    // Qt's own options of two dashes are Qt's: the program runs with them.
    void qtsOwnOptionsAreNoWrongOption()
    {
        // The program is expected to keep running here, so Esegui(), which waits for the end,
        // would not do.
        QProcess p;
        QProcessEnvironment env = Ambiente();
        // Brings the lock file into the test's folder, away from that of a program already running
        // for this user.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir->path());
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("VIRGOLATI_EXE"), {QStringLiteral("--platform"), QStringLiteral("offscreen"),
                                                        QStringLiteral("--reverse")});
        QVERIFY(p.waitForStarted());
        const QString blocco = dir->filePath(QStringLiteral("virgolati-%1.lock").arg(::getuid()));
        // The lock file shows that the program got past its options and is starting up. The wait
        // also ends if the program exits, so a refusal fails on the next line at once and not
        // after twenty seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(blocco) || p.state() != QProcess::Running, 20000);
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        p.waitForFinished();
    }

    void aNewPasswordFromAScript_data()
    {
        QTest::addColumn<QByteArray>("ingresso");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("parola");
        QTest::newRow("good") << QByteArray("segreta1\nsegreta1\n") << 0 << QStringLiteral("segreta1");
        QTest::newRow("Windows line ends") << QByteArray("segreta1\r\nsegreta1\r\n") << 0 << QStringLiteral("segreta1");
        QTest::newRow("no last line end") << QByteArray("segreta1\nsegreta1") << 0 << QStringLiteral("segreta1");
        QTest::newRow("accents and emoji") << QStringLiteral("pässwörd 🦊\npässwörd 🦊\n").toUtf8() << 0
                                           << QStringLiteral("pässwörd 🦊");
        // Six characters are the fewest accepted; the row of five further down is refused.
        QTest::newRow("six characters") << QByteArray("abcdef\nabcdef\n") << 0 << QStringLiteral("abcdef");
        QTest::newRow("two different") << QByteArray("segreta1\nsegreta2\n") << 1 << QString();
        QTest::newRow("too short") << QByteArray("abcde\nabcde\n") << 1 << QString();
        // Each fox is two UTF-16 units, so the QString has length 10, yet the password is refused
        // as too short: characters are counted, not units.
        QTest::newRow("five emoji are five characters") << QStringLiteral("🦊🦊🦊🦊🦊\n🦊🦊🦊🦊🦊\n").toUtf8() << 1
                                                        << QString();
        QTest::newRow("once only") << QByteArray("segreta1\n") << 1 << QString();
        QTest::newRow("nothing") << QByteArray() << 1 << QString();
        QTest::newRow("not UTF-8") << QByteArray("segret\xE0\nsegret\xE0\n") << 1 << QString();
        QTest::newRow("too long") << QByteArray(5000, 'x') + '\n' + QByteArray(5000, 'x') + '\n' << 1 << QString();
    }
    void aNewPasswordFromAScript()
    {
        QFETCH(QByteArray, ingresso);
        QFETCH(int, rc);
        QFETCH(QString, parola);
        // An old password and five wrong attempts are put in first. A refused change must leave
        // both as they were, and a successful one must replace the first and bring the second back
        // to 0.
        const QByteArray vecchio = registro::HashParola(QStringLiteral("vecchia1"));
        {
            auto a = Apri(Registro());
            QVERIFY(a);
            QVERIFY(a->SalvaHashParola(vecchio, nullptr));
            a->SalvaTentativiParola({5, QDateTime::currentMSecsSinceEpoch()});
            QVERIFY(a->Svuota(10000));
        }
        const Uscita u = Esegui({QStringLiteral("--nuova-password")}, ingresso);
        QCOMPARE(u.rc, rc);
        // Nothing said of the password itself.
        for (const QString &riga : QString::fromUtf8(ingresso).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY(!u.out.contains(riga.trimmed()) && !u.err.contains(riga.trimmed()));
        auto a = Apri(Registro());
        QVERIFY(a);
        const QByteArray hash = a->HashParola();
        // For a refusal the checks end here; its row carries no password, as there is none to
        // compare with the hash.
        if (rc) {
            QVERIFY(!u.err.trimmed().isEmpty());
            QCOMPARE(hash, vecchio);
            QCOMPARE(a->TentativiParola().errati, 5);
            return;
        }
        QCOMPARE(u.out, QStringLiteral("La nuova password dell'insegnante è salvata.\n"));
        QVERIFY2(hash.startsWith("$argon2id$"), hash.constData());
        QVERIFY(registro::ParolaGiusta(hash, parola));
        QVERIFY(!registro::ParolaGiusta(hash, QStringLiteral("vecchia1")));
        QCOMPARE(a->TentativiParola().errati, 0);
        a.reset();
        const QByteArray bytes = BytesDelRegistro();
        // An empty read would pass the two searches below without having looked at anything.
        QVERIFY(!bytes.isEmpty());
        // Searched for in UTF-8 here and in UTF-16 just below, since SQLite can store text in
        // either. The UTF-16 length is in bytes, two for each unit.
        QVERIFY(!bytes.contains(parola.toUtf8()));
        QVERIFY(!bytes.contains(QByteArray::fromRawData(reinterpret_cast<const char *>(parola.utf16()),
                                                        parola.size() * 2)));
    }

    // On a terminal: asked twice, never shown, the terminal as it was after.
    void aNewPasswordOnATerminalIsNotEchoed()
    {
        int padrone = -1, s = -1;
        QString schiavo;
        if (!Terminale(&padrone, &s, &schiavo))
            QSKIP("no pseudo-terminal to be had here");
        QVERIFY(s >= 0);
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        // The slave becomes the program's standard input, so the program sees a terminal; its
        // error output is still a pipe, from which the questions are read.
        p.setStandardInputFile(schiavo);
        p.start(qEnvironmentVariable("VIRGOLATI_EXE"), {QStringLiteral("--nuova-password")});
        QVERIFY(p.waitForStarted());
        QByteArray err;
        const auto attendi = [&](const QByteArray &testo) { return Attendi(p, err, testo); };
        // Nothing is typed before the question is out: a terminal echoes characters when they
        // arrive, not when they are read, so typing ahead of the program could show the password.
        QVERIFY2(attendi("Nuova password dell'insegnante: "), err.constData());
        QCOMPARE(::write(padrone, "segreta1\n", 9), 9);
        QVERIFY2(attendi("Ripeti la nuova password: "), err.constData());
        QCOMPARE(::write(padrone, "segreta1\n", 9), 9);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray eco = Eco(padrone);
        QVERIFY2(!eco.contains("segreta"), eco.constData());
        // Something must have come through on the master. Otherwise a capture that failed
        // altogether would pass for a password that was not shown.
        QVERIFY2(eco.contains('\n'), "the line ends show");
        struct termios t;
        // Asked on the slave that the test has kept open, whose settings are as the program left
        // them: echo has to be on again for whoever uses the terminal next.
        QCOMPARE(::tcgetattr(s, &t), 0);
        QVERIFY(t.c_lflag & ECHO);
        ::close(s);
        ::close(padrone);
        auto a = Apri(Registro());
        QVERIFY(a);
        QVERIFY(registro::ParolaGiusta(a->HashParola(), QStringLiteral("segreta1")));
    }

    // The school's server made ready as the administrator does it: the role
    // that owns the database asked for, its password not echoed nor said,
    // what was done and what to do next said in plain words.
    void preparaServerCreaEPoiRinnova()
    {
        QVERIFY2(Server().Pronto(), qPrintable(Server().Errore()));
        const QString parola = QStringLiteral("Pàrola-segreta 1");
        QVERIFY(Server().CreaUtente(QStringLiteral("preside"), parola));
        // On a server without the program's roles, preparing it creates them, and for that the
        // role needs this right besides owning the database.
        QVERIFY(Server().Esegui(QStringLiteral("ALTER ROLE preside CREATEROLE")));
        const QString db = NuovoDatabase(QStringLiteral("preside"));
        QVERIFY(!db.isEmpty());
        // The settings name the pupils' role, while the role that does the work is typed in. The
        // two are different on purpose.
        Impostazioni(QStringLiteral("Server=host=%1 dbname=%2 user=virgolati_alunni\r\n")
                         .arg(Server().Cartella(), db).toUtf8());
        // The two answers in the order of the questions, one to a line: the role, then its
        // password.
        const QByteArray ingresso = "preside\n" + parola.toUtf8() + "\n";
        Uscita u = Esegui({QStringLiteral("--prepara-server")}, ingresso, Programma());
        QCOMPARE(u.err, QString());
        QCOMPARE(u.rc, 0);
        QVERIFY2(u.out.startsWith(QStringLiteral("Il registro sul server (host=%1 dbname=%2 user=virgolati_alunni) è "
                                                 "pronto: tabelle alla versione %3")
                                      .arg(Server().Cartella(), db)
                                      .arg(registro::VersioneServer())),
                 qPrintable(u.out));
        for (const char *passo : {"\\password virgolati_alunni", "CREATE ROLE nome_cognome LOGIN IN ROLE virgolati_insegnanti;",
                                  "chmod 600", "~/.pgpass", "PGPASSFILE"})
            QVERIFY2(u.out.contains(QString::fromUtf8(passo)), passo);
        // libpq matches a socket's folder as it is written.
        QVERIFY2(u.out.contains(QStringLiteral("\n       %1:5432:%2:virgolati_alunni:PASSWORD\n").arg(Server().Cartella(), db)),
                 qPrintable(u.out));
        QVERIFY(!u.out.contains(parola) && !u.err.contains(parola));
        // The warning belongs to settings that name a role other than the pupils'; here they name
        // the right one.
        QVERIFY(!u.out.contains(QStringLiteral("Attenzione")));
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT max(versione) FROM virgolati_schema")).toInt(),
                 registro::VersioneServer());
        // The tables belong to the role that was typed, not to the user named in the settings.
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'risposte'")).toString(),
                 QStringLiteral("preside"));
        // The pupils' role has no right to read the answers.
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT has_table_privilege('virgolati_alunni', 'risposte', 'SELECT')"))
                     .toBool(),
                 false);
        // Again: nothing to migrate, the grants as they should be.
        QCOMPARE(SulDatabase(db, QStringLiteral("GRANT SELECT ON risposte TO virgolati_alunni; SELECT 1")).toInt(), 1);
        u = Esegui({QStringLiteral("--prepara-server")}, ingresso, Programma());
        QCOMPARE(u.rc, 0);
        QVERIFY2(u.out.startsWith(QStringLiteral("Il registro sul server (host=%1 dbname=%2 user=virgolati_alunni) era "
                                                 "già alla versione %3")
                                      .arg(Server().Cartella(), db)
                                      .arg(registro::VersioneServer())),
                 qPrintable(u.out));
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT has_table_privilege('virgolati_alunni', 'risposte', 'SELECT')"))
                     .toBool(),
                 false);
    }

    // The role is the settings' user when none is typed; no password: the
    // server's trust (or peer, or the password file) lets it in.
    void preparaServerColRuoloDelleImpostazioni()
    {
        QVERIFY2(Server().Pronto(), qPrintable(Server().Errore()));
        const QString db = NuovoDatabase(ServerProva::Amministratore());
        QVERIFY(!db.isEmpty());
        // The same settings written as a URL, where the slashes of the folder have to be encoded.
        // The three values go in with a single arg() call: with one call after another, the %2F in
        // the encoded folder would be taken for the %2 marker.
        Impostazioni(QStringLiteral("Server=postgresql:///%2?host=%1&user=%3\r\nSslMode=disable\r\n")
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(Server().Cartella())), db, ServerProva::Amministratore())
                         .toUtf8());
        // Two empty lines: the first accepts the role from the settings, the second gives no
        // password.
        const Uscita u = Esegui({QStringLiteral("--prepara-server")}, "\n\n", Programma());
        QCOMPARE(u.err, QString());
        QCOMPARE(u.rc, 0);
        QVERIFY2(u.out.contains(QStringLiteral("sslmode=disable) è pronto")), qPrintable(u.out));
        // The computers go in as the pupils' role, not as this one.
        QVERIFY2(u.out.contains(QStringLiteral("Attenzione: Server= nomina l'utente %1").arg(ServerProva::Amministratore())),
                 qPrintable(u.out));
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT max(versione) FROM virgolati_schema")).toInt(),
                 registro::VersioneServer());
    }

    // An older program's tables brought up to date, their rows kept.
    void preparaServerMigraUnServerVecchio()
    {
        QVERIFY2(Server().Pronto(), qPrintable(Server().Errore()));
        const QString db = NuovoDatabase(ServerProva::Amministratore());
        QVERIFY(!db.isEmpty());
        {
            QSqlDatabase v = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("vecchio"));
            v.setHostName(Server().Cartella());
            v.setDatabaseName(db);
            v.setUserName(ServerProva::Amministratore());
            QVERIFY(v.open());
            QString errore;
            // The last argument stops the tables at version 1, as an older program would have left
            // them. This is done in the test's own process, through the library.
            QVERIFY2(registro::PreparaServer(v, &errore, 1), qPrintable(errore));
            QSqlQuery q(v);
            // A row written under the old version, looked for again after the change to show that
            // the tables were altered and not made anew.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('c1', '4ª B')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vecchio"));
        Impostazioni(QStringLiteral("Server=host=%1 dbname=%2 user=virgolati_alunni\r\n").arg(Server().Cartella(), db).toUtf8());
        // Here the administrator's role is typed, since the settings name the pupils' role, and
        // the password is left empty.
        const Uscita u = Esegui({QStringLiteral("--prepara-server")},
                                ServerProva::Amministratore().toUtf8() + "\n\n", Programma());
        QCOMPARE(u.err, QString());
        QCOMPARE(u.rc, 0);
        QVERIFY2(u.out.contains(QStringLiteral("è passato dalla versione 1 alla versione %1").arg(registro::VersioneServer())),
                 qPrintable(u.out));
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT nome FROM classi WHERE uuid = 'c1'")).toString(), QStringLiteral("4ª B"));
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT max(versione) FROM virgolati_schema")).toInt(),
                 registro::VersioneServer());
    }

    // The server texts hold markers that the test fills in, because the names are not known yet:
    // %1 the server's folder, %2 an empty database, %3 a folder with no server, %4 a database with
    // a stranger's table. The other columns are what is typed, words the error must contain and a
    // secret it must not.
    void preparaServerRifiutato_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("ingresso");
        QTest::addColumn<QString>("parole");
        QTest::addColumn<QString>("segreto");
        QTest::newRow("no Server=") << QString() << QByteArray("preside\nx\n") << QStringLiteral("manca la riga Server=")
                                    << QString();
        QTest::newRow("a password in Server=") << QStringLiteral("host=%1 dbname=%2 password=Segreto77")
                                               << QByteArray("\n\n") << QStringLiteral("contiene una password")
                                               << QStringLiteral("Segreto77");
        // The text carries a second line of the settings file with it, so encryption is turned off
        // for a host that is not this machine.
        QTest::newRow("no TLS elsewhere") << QStringLiteral("host=db.scuola.it dbname=%2\r\nSslMode=disable")
                                          << QByteArray("\n\n") << QStringLiteral("senza cifrarli") << QString();
        QTest::newRow("a wrong password") << QStringLiteral("host=%1 dbname=%2 user=virgolati_alunni")
                                          << QByteArray("preside\nSbagliata-99\n")
                                          << QStringLiteral("password authentication failed")
                                          << QStringLiteral("Sbagliata-99");
        QTest::newRow("no server there") << QStringLiteral("host=%3 dbname=%2") << QByteArray("preside\nSbagliata-99\n")
                                         << QStringLiteral("non risponde o rifiuta") << QStringLiteral("Sbagliata-99");
        // The role exists and its password is right, but the database belongs to another: the
        // refusal comes after the login, not at it.
        QTest::newRow("a role that may not") << QStringLiteral("host=%1 dbname=%2")
                                             << QByteArray("bidello\nBidello-2027\n")
                                             << QStringLiteral("non si può preparare") << QStringLiteral("Bidello-2027");
        QTest::newRow("a database of something else") << QStringLiteral("host=%1 dbname=%4")
                                                      << QByteArray("preside\nPresideP-1\n")
                                                      << QStringLiteral("altre tabelle") << QStringLiteral("PresideP-1");
    }
    void preparaServerRifiutato()
    {
        // This text hides the member of the same name within the test; Server() still reaches the
        // member.
        QFETCH(QString, server);
        QFETCH(QByteArray, ingresso);
        QFETCH(QString, parole);
        QFETCH(QString, segreto);
        QVERIFY2(Server().Pronto(), qPrintable(Server().Errore()));
        // Roles belong to the whole server and outlast a row, so they are created only by the
        // first row that runs. The two are always made together, and asking for one is enough.
        if (!Server().Valore(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'bidello'")).toInt()) {
            QVERIFY(Server().CreaUtente(QStringLiteral("bidello"), QStringLiteral("Bidello-2027")));
            QVERIFY(Server().CreaUtente(QStringLiteral("preside_p"), QStringLiteral("PresideP-1")));
        }
        const QString db = NuovoDatabase(QStringLiteral("preside_p"));
        const QString altro = NuovoDatabase(QStringLiteral("preside_p"));
        QVERIFY(!db.isEmpty() && !altro.isEmpty());
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("altro"));
            c.setHostName(Server().Cartella());
            c.setDatabaseName(altro);
            c.setUserName(ServerProva::Amministratore());
            QVERIFY(c.open());
            QSqlQuery q(c);
            // A table that is not the program's: preparing a database already used for something
            // else has to be refused.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE fatture (id int)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altro"));
        // Rows that type preside are moved to preside_p, a role of this test alone, so the result
        // does not depend on whether another test has created preside with a different password.
        ingresso.replace("preside\n", "preside_p\n");
        server.replace(QStringLiteral("%1"), Server().Cartella())
            .replace(QStringLiteral("%2"), db)
            .replace(QStringLiteral("%3"), dir->filePath(QStringLiteral("nessuno")))
            .replace(QStringLiteral("%4"), altro);
        if (!server.isEmpty())
            Impostazioni(QByteArray("Server=") + server.toUtf8() + "\r\n");
        else
            Impostazioni(QByteArray());
        const Uscita u = Esegui({QStringLiteral("--prepara-server")}, ingresso, Programma());
        QCOMPARE(u.rc, 1);
        QCOMPARE(u.out, QString());
        QVERIFY2(u.err.contains(parole), qPrintable(u.err));
        if (!segreto.isEmpty())
            QVERIFY2(!u.err.contains(segreto), qPrintable(u.err));
        // Whatever the reason for the refusal, the empty database is still empty: no half-made
        // tables.
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'")).toInt(), 0);
        // All the table names joined into one text, so a table added beside fatture would show as
        // well as its loss.
        QCOMPARE(SulDatabase(altro, QStringLiteral("SELECT string_agg(tablename, ' ') FROM pg_tables"
                                                   " WHERE schemaname = 'public'")).toString(),
                 QStringLiteral("fatture"));
    }

    // On a terminal: the role asked with its default, the password asked and not echoed.
    void preparaServerSulTerminale()
    {
        QVERIFY2(Server().Pronto(), qPrintable(Server().Errore()));
        // Created only if missing, as the server is shared by the whole run.
        if (!Server().Valore(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'preside_t'")).toInt())
            QVERIFY(Server().CreaUtente(QStringLiteral("preside_t"), QStringLiteral("segreta1")));
        const QString db = NuovoDatabase(QStringLiteral("preside_t"));
        QVERIFY(!db.isEmpty());
        // The roles are there already: a role that may not create roles is enough.
        QVERIFY(Server().Valore(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'virgolati_alunni'")).toInt()
                || Server().Esegui(QStringLiteral("CREATE ROLE virgolati_alunni LOGIN; CREATE ROLE virgolati_insegnanti")));
        // The user named here is the default that the question must show in square brackets.
        Impostazioni(QStringLiteral("Server=host=%1 dbname=%2 user=preside_t\r\n").arg(Server().Cartella(), db).toUtf8());
        int padrone = -1, s = -1;
        QString schiavo;
        if (!Terminale(&padrone, &s, &schiavo))
            QSKIP("no pseudo-terminal to be had here");
        QVERIFY(s >= 0);
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.setStandardInputFile(schiavo);
        p.start(Programma(), {QStringLiteral("--prepara-server")});
        QVERIFY(p.waitForStarted());
        QByteArray err;
        const auto attendi = [&](const QByteArray &testo) { return Attendi(p, err, testo); };
        QVERIFY2(attendi("Ruolo che può creare le tabelle [preside_t]: "), err.constData());
        // An empty line takes the default, so the next question has to name preside_t.
        QCOMPARE(::write(padrone, "\n", 1), 1);
        QVERIFY2(attendi("Password di preside_t (vuota: quella del file delle password): "), err.constData());
        QCOMPARE(::write(padrone, "segreta1\n", 9), 9);
        QVERIFY(p.waitForFinished(60000));
        // Only the input is the terminal. Standard output is still a pipe, so the final message is
        // read from the process and not from the master.
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(out.contains(QStringLiteral("è pronto")), qPrintable(out));
        const QByteArray eco = Eco(padrone);
        QVERIFY2(!eco.contains("segreta"), eco.constData());
        struct termios t;
        QCOMPARE(::tcgetattr(s, &t), 0);
        QVERIFY(t.c_lflag & ECHO);
        ::close(s);
        ::close(padrone);
        QVERIFY(!out.contains(QStringLiteral("segreta1")) && !err.contains("segreta1"));
        QCOMPARE(SulDatabase(db, QStringLiteral("SELECT max(versione) FROM virgolati_schema")).toInt(),
                 registro::VersioneServer());
    }

    // Another account's register: refused, even to the administrator.
    void onlyTheRegistersOwnerGivesANewPassword()
    {
        {
            // Opening creates the register, and the end of the block closes it before its owner is
            // changed.
            auto a = Apri(Registro());
            QVERIFY(a);
        }
        if (::geteuid() == 0) {
            // Only root may give a file to another account, so for other users the test is
            // skipped. The program then runs as root and must still refuse.
            QCOMPARE(::chown(QFile::encodeName(Registro()).constData(), 65534, 65534), 0);
        } else {
            QSKIP("another account's file needs the administrator to make it");
        }
        const Uscita u = Esegui({QStringLiteral("--nuova-password")}, "segreta1\nsegreta1\n");
        QCOMPARE(u.rc, 1);
        QVERIFY2(u.err.contains(QStringLiteral("Solo l'utente")), qPrintable(u.err));
        // Given back first, so that the register is again the test's own when it is opened to look
        // inside.
        QCOMPARE(::chown(QFile::encodeName(Registro()).constData(), ::geteuid(), ::getegid()), 0);
        auto a = Apri(Registro());
        QVERIFY(a);
        // The register was new and had no password; the refused command must not have stored one.
        QVERIFY(a->HashParola().isEmpty());
    }
};

// Makes a QCoreApplication with no graphics, so the tests run without a display, as the program
// they start does.
QTEST_GUILESS_MAIN(TestRigaDiComando)
#include "test_rigadicomando.moc"
