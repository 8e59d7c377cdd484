// The real program on a private X server, played from the keyboard as a pupil
// plays it, killed with SIGKILL the moment it has counted its last answer:
// every answer it counted is in the register afterwards, once.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "registro/archivio.h"

namespace {

const QString Classe = QStringLiteral("4ª B");
const QString Alunno = QStringLiteral("Rossi Anna");
const QByteArray Prefisso = "virgolati.registro: ";

// One answer as the program logged it when it counted it.
struct Contata {
    QString quando, schermata, tipo, domanda, attesa, data, esito;
    bool operator==(const Contata &) const = default;
};

Contata DaRiga(const QString &riga)
{
    const QStringList c = riga.split(QLatin1Char('\t'));
    if (c.size() != 7)
        return {};
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6]};
}

}  // namespace

class TestUccisione : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess server;
    QString display;
    QProcess *programma = nullptr;
    QByteArray uscita;          // what the program wrote, not yet read as lines
    QList<Contata> contate;

    QString Registro() const { return dir.filePath(QStringLiteral("registro.sqlite")); }

    QString Xdotool(const QStringList &argomenti)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), argomenti);
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    void Tasti(const QStringList &tasti) { Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + tasti); }
    void Scrivi(const QString &testo)
    {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), testo});
    }
    QString Fuoco() { return Xdotool({QStringLiteral("getwindowfocus")}); }

    // Waits until a window other than prima has the keyboard: the next screen,
    // or a message box, is up.
    bool NuovaFinestra(const QString &prima)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && programma->state() == QProcess::Running) {
            const QString f = Fuoco();
            if (!f.isEmpty() && f != prima && Xdotool({QStringLiteral("getwindowname"), f}) == QLatin1String("VIRGOLATI")) {
                // Its widgets are laid out and focused in the same turn of the
                // program's loop that shows it: a moment more, then keys.
                QTest::qWait(300);
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    // The program's next counted answer (the previous ones stay in contate).
    bool ProssimaContata(Contata *c)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            const qsizetype i = uscita.indexOf(Prefisso);
            const qsizetype fine = i >= 0 ? uscita.indexOf('\n', i) : -1;
            if (fine >= 0) {
                *c = DaRiga(QString::fromUtf8(uscita.mid(i + Prefisso.size(), fine - i - Prefisso.size())));
                uscita.remove(0, fine + 1);
                contate << *c;
                return !c->quando.isEmpty();
            }
            if (programma->state() != QProcess::Running)
                return false;
            programma->waitForReadyRead(100);
            uscita += programma->readAllStandardError();
        }
        return false;
    }

    // Types an answer over whatever the box holds and gives what was counted.
    Contata Rispondi(const QString &testo)
    {
        Tasti(QStringList(12, QStringLiteral("BackSpace")));
        Scrivi(testo);
        Tasti({QStringLiteral("Return")});
        Contata c;
        ProssimaContata(&c);
        return c;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs Xvfb and xdotool (./scripts/setup installs them)");
        // A display number no one else has: the server picks it and says it.
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x1024x24")});
        QVERIFY(server.waitForStarted());
        QByteArray numero;
        QElapsedTimer t;
        t.start();
        while (!numero.contains('\n') && t.elapsed() < 30000 && server.state() == QProcess::Running) {
            server.waitForReadyRead(100);
            numero += server.readAllStandardOutput();
        }
        QVERIFY2(numero.contains('\n'), server.readAllStandardError().constData());
        display = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());
    }

    void cleanupTestCase()
    {
        if (programma) {
            programma->kill();
            programma->waitForFinished();
        }
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(10000)) {
                server.kill();
                server.waitForFinished();
            }
        }
    }

    void everyCountedAnswerOutlivesAKill()
    {
        // One class, two pupils, made as an administrator makes them.
        QFile elenco(dir.filePath(QStringLiteral("alunni.txt")));
        QVERIFY(elenco.open(QIODevice::WriteOnly));
        elenco.write("nome\nBianchi Luca\nRossi Anna\n");
        elenco.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIRGOLATI_REGISTRO"), Registro());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess importa;
        importa.setProcessEnvironment(env);
        importa.start(qEnvironmentVariable("VIRGOLATI_EXE"), {QStringLiteral("--importa-classe"), Classe, elenco.fileName()});
        QVERIFY(importa.waitForFinished(60000));
        QCOMPARE(importa.exitCode(), 0);

        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // No speech service: the one libspeechd would start for the program can
        // hang for good when the program is killed in mid-conversation
        // (speech-dispatcher 0.11), and outlive the test. Nothing listens on a
        // socket of the test's own, so the program plays without a voice.
        env.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + runtime + QStringLiteral("/nessuna-voce.sock"));
        // Nothing of the user's own settings or data.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("dati")));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("virgolati.registro.debug=true"));
        programma = new QProcess(this);
        programma->setProcessEnvironment(env);
        programma->start(qEnvironmentVariable("VIRGOLATI_EXE"), {});
        QVERIFY(programma->waitForStarted());

        // Avvio, the pupil on "Chi sei?" (alphabetical: the second), the
        // numbers' menu, "Scrivi il numero" (the seventh of its first column).
        QVERIFY(NuovaFinestra({}));
        QString finestra = Fuoco();
        Tasti({QStringLiteral("Return")});
        QVERIFY(NuovaFinestra(finestra));
        finestra = Fuoco();
        Tasti({QStringLiteral("Down"), QStringLiteral("Return")});
        QVERIFY(NuovaFinestra(finestra));
        finestra = Fuoco();
        Tasti({QStringLiteral("Down"), QStringLiteral("Return")});
        QVERIFY(NuovaFinestra(finestra));
        finestra = Fuoco();
        Tasti(QStringList(6, QStringLiteral("Down")) << QStringLiteral("Return"));
        QVERIFY(NuovaFinestra(finestra));
        const QString esercizio = Fuoco();

        // Refused: a thousand without its point; the box says why.
        Tasti(QStringList(12, QStringLiteral("BackSpace")));
        Scrivi(QStringLiteral("7777"));
        Tasti({QStringLiteral("Return")});
        QVERIFY(NuovaFinestra(esercizio));
        Tasti({QStringLiteral("Return")});
        Contata c;
        QVERIFY2(ProssimaContata(&c), uscita.constData());
        QCOMPARE(c.schermata, QStringLiteral("Form10"));
        QCOMPARE(c.data, QStringLiteral("7777"));
        QCOMPARE(c.esito, QStringLiteral("2"));
        // The box gone, the keyboard goes back to the exercise (no window
        // manager here to give it back).
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), esercizio});
        QCOMPARE(Fuoco(), esercizio);

        // Three exercises: wrong (once or twice), then right, then on. The
        // last one while another program holds the register's write lock: its
        // answers wait in the program, counted, when it is killed.
        for (int giro = 0; giro < 3; ++giro) {
            if (giro == 2) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
                db.setDatabaseName(Registro());
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
            }
            for (int sbagli = 0; sbagli <= giro % 2; ++sbagli) {
                c = Rispondi(sbagli ? QStringLiteral("888") : QStringLiteral("999"));
                QVERIFY2(!c.quando.isEmpty(), uscita.constData());
                QCOMPARE(c.esito, QStringLiteral("0"));
            }
            const QString attesa = c.attesa;
            c = Rispondi(attesa);
            QVERIFY2(!c.quando.isEmpty(), uscita.constData());
            QCOMPARE(c.data, attesa);
            QCOMPARE(c.esito, QStringLiteral("1"));
            if (giro < 2)
                Tasti({QStringLiteral("Return")});   // avanti
        }
        // The last one counted: killed at once.
        programma->kill();
        QVERIFY(programma->waitForFinished(30000));
        QCOMPARE(programma->exitStatus(), QProcess::CrashExit);
        QCOMPARE(contate.size(), 1 + (1 + 2 + 1) + 3);

        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("altro"));
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("ROLLBACK")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altro"));

        // The register, opened again as the next program would.
        QString errore;
        std::unique_ptr<registro::Archivio> a(virgolati_apri_archivio(Registro(), 0600, &errore));
        QVERIFY2(a, qPrintable(errore));
        QList<Contata> righe;
        {
            QSqlQuery q(QSqlDatabase::database(a->ConnessioneLettura()));
            QVERIFY(q.exec(QStringLiteral(
                "SELECT r.quando, r.schermata, r.tipo, r.domanda, r.attesa, r.data, r.esito, a.nome, c.nome"
                " FROM risposte r JOIN alunni a ON a.id = r.alunno JOIN classi c ON c.id = a.classe")));
            while (q.next()) {
                QCOMPARE(q.value(7).toString(), Alunno);
                QCOMPARE(q.value(8).toString(), Classe);
                righe << Contata{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                 q.value(6).toString()};
            }
        }
        for (const Contata &k : std::as_const(contate))
            QVERIFY2(righe.count(k) == 1, qPrintable(QStringLiteral("%1 %2 %3: %4 times")
                                                         .arg(k.quando, k.domanda, k.data)
                                                         .arg(righe.count(k))));
        QCOMPARE(righe.size(), contate.size());
    }
};

QTEST_MAIN(TestUccisione)
#include "test_uccisione.moc"
