// The real program, started twice: the second copy refuses to run; a copy that
// crashed leaves no false "already running" behind.
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

class TestEseguibile : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;

    QProcess *Avvia()
    {
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A runtime folder of the test's own, so that a copy the developer has
        // open does not count.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p->setProcessEnvironment(env);
        p->start(qEnvironmentVariable("VIRGOLATI_EXE"), {});
        return p;
    }
    QString FileBlocco() const
    {
        return runtime.path() + QStringLiteral("/virgolati-") + QString::number(::getuid()) + QStringLiteral(".lock");
    }
    qint64 PidNelBlocco() const
    {
        QFile f(FileBlocco());
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
    }
    static bool AttendiAvviso(QProcess *p, int ms)
    {
        QElapsedTimer t;
        t.start();
        QByteArray err;
        while (t.elapsed() < ms) {
            p->waitForReadyRead(100);
            err += p->readAllStandardError();
            if (err.contains("already running"))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(QFile::exists(qEnvironmentVariable("VIRGOLATI_EXE")), "the program is not built");
    }

    void secondCopyIsRefusedAndACrashLeavesNoFalseLock()
    {
        QProcess *prima = Avvia();
        QVERIFY(prima->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(PidNelBlocco() == prima->processId(), 10000);

        QProcess *seconda = Avvia();
        QVERIFY(seconda->waitForStarted());
        QVERIFY(AttendiAvviso(seconda, 10000));
        // The first copy goes on undisturbed.
        QCOMPARE(prima->state(), QProcess::Running);
        QCOMPARE(PidNelBlocco(), prima->processId());
        seconda->kill();
        seconda->waitForFinished();

        // A crash: the lock file stays, naming a process that is gone.
        prima->kill();
        prima->waitForFinished();
        QVERIFY(QFile::exists(FileBlocco()));

        QProcess *terza = Avvia();
        QVERIFY(terza->waitForStarted());
        QVERIFY(!AttendiAvviso(terza, 1500));
        QTRY_VERIFY_WITH_TIMEOUT(PidNelBlocco() == terza->processId(), 10000);
        QCOMPARE(terza->state(), QProcess::Running);
        terza->kill();
        terza->waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestEseguibile)
#include "test_eseguibile.moc"
