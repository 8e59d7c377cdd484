// The real program: started twice, the second copy refuses to run; a copy that
// crashed leaves no false "already running" behind; its folder runs wherever it
// is copied; installed, it lays out what a desktop needs, and runs.
#include <QDirIterator>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

const QString Id = QStringLiteral("it.virgolati.Virgolati");

QString Cartella() { return qEnvironmentVariable("VIRGOLATI_CARTELLA"); }

// A tool's output (standard output and error together) and its exit code.
struct Uscita {
    int rc = -1;
    QString testo;
};
Uscita Esegui(const QString &programma, const QStringList &argomenti, const QProcessEnvironment &env = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(programma, argomenti);
    if (!p.waitForStarted() || !p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// No speech service for a program the test kills: the one libspeechd would
// start for it can hang for good when its client dies in mid-conversation
// (speech-dispatcher 0.11), and outlive the test. A socket of the test's own,
// where nothing listens, makes the program a pupil's without a voice.
void SenzaVoce(QProcessEnvironment &env, const QString &runtime)
{
    env.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + runtime + QStringLiteral("/nessuna-voce.sock"));
}

// As a desktop starts a program: nothing of the build's environment.
QProcessEnvironment AmbientePulito(const QString &runtime)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    SenzaVoce(env, runtime);
    return env;
}

}  // namespace

class TestEseguibile : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;

    QProcess *Avvia(const QString &exe = qEnvironmentVariable("VIRGOLATI_EXE"), const QString &rt = {})
    {
        auto *p = new QProcess(this);
        if (rt.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            // A runtime folder of the test's own, so that a copy the developer has
            // open does not count.
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
            // Nor the developer's register.
            env.insert(QStringLiteral("VIRGOLATI_REGISTRO"), runtime.filePath(QStringLiteral("registro.sqlite")));
            SenzaVoce(env, runtime.path());
            p->setProcessEnvironment(env);
        } else {
            p->setProcessEnvironment(AmbientePulito(rt));
        }
        p->start(exe, {});
        return p;
    }
    static QString FileBlocco(const QString &rt)
    {
        return rt + QStringLiteral("/virgolati-") + QString::number(::getuid()) + QStringLiteral(".lock");
    }
    QString FileBlocco() const { return FileBlocco(runtime.path()); }
    static qint64 PidNelBlocco(const QString &rt)
    {
        QFile f(FileBlocco(rt));
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
    }
    qint64 PidNelBlocco() const { return PidNelBlocco(runtime.path()); }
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

    // Starts a program folder's executable as a desktop would and waits until
    // it holds its lock, which it takes after reading its language; gives what
    // it wrote on the way, and its memory map, for the checks.
    struct Avvio {
        bool avviato = false;
        QString errori;
        QString mappa;
    };
    Avvio AvviaEFerma(const QString &exe)
    {
        QTemporaryDir rt;
        QProcess *p = Avvia(exe, rt.path());
        Avvio a;
        if (!p->waitForStarted())
            return a;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000 && p->state() == QProcess::Running && PidNelBlocco(rt.path()) != p->processId())
            p->waitForFinished(50);
        a.avviato = p->state() == QProcess::Running && PidNelBlocco(rt.path()) == p->processId();
        if (a.avviato) {
            QFile m(QStringLiteral("/proc/%1/maps").arg(p->processId()));
            if (m.open(QIODevice::ReadOnly))
                a.mappa = QString::fromLocal8Bit(m.readAll());
        }
        p->kill();
        p->waitForFinished();
        a.errori = QString::fromLocal8Bit(p->readAllStandardError());
        return a;
    }

    // Every search path of an executable's dynamic section is beside it.
    static void SoloPercorsiRelativi(const QString &elf)
    {
        const Uscita r = Esegui(QStringLiteral("readelf"), {QStringLiteral("-d"), elf});
        QCOMPARE(r.rc, 0);
        QVERIFY2(!r.testo.contains(Cartella()), qPrintable(r.testo));
        static const QRegularExpression percorso(QStringLiteral("\\((RPATH|RUNPATH)\\)[^\\[]*\\[([^\\]]*)\\]"));
        for (auto m = percorso.globalMatch(r.testo); m.hasNext();)
            for (const QString &voce : m.next().captured(2).split(QLatin1Char(':')))
                QVERIFY2(voce.startsWith(QLatin1String("$ORIGIN")), qPrintable(elf + QStringLiteral(": ") + voce));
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

    // The build folder copied elsewhere runs from there, with its own library.
    void programFolderRunsWhereverItIsCopied()
    {
        QTemporaryDir copia;
        QDir origine(Cartella());
        const QStringList programma = origine.entryList(
            {QStringLiteral("virgolati"), QStringLiteral("lib*.so*"), QStringLiteral("*.lng"),
             QStringLiteral("LangSetting.ini")},
            QDir::Files);
        QVERIFY(programma.contains(QStringLiteral("virgolati")));
        for (const QString &f : programma)
            QVERIFY(QFile::copy(origine.filePath(f), copia.filePath(f)));
        QVERIFY(QDir(copia.path()).mkdir(QStringLiteral("suoni")));
        for (const QString &f : QDir(origine.filePath(QStringLiteral("suoni"))).entryList(QDir::Files))
            QVERIFY(QFile::copy(origine.filePath(QStringLiteral("suoni/") + f), copia.filePath(QStringLiteral("suoni/") + f)));

        for (const QString &f : programma)
            if (f == QLatin1String("virgolati") || f.contains(QLatin1String(".so")))
                SoloPercorsiRelativi(copia.filePath(f));
        if (QTest::currentTestFailed())
            return;
        const QString exe = copia.filePath(QStringLiteral("virgolati"));
        const Uscita ldd = Esegui(QStringLiteral("ldd"), {exe}, AmbientePulito(copia.path()));
        QCOMPARE(ldd.rc, 0);
        QVERIFY2(!ldd.testo.contains(QLatin1String("not found")) && !ldd.testo.contains(Cartella()), qPrintable(ldd.testo));

        const Avvio a = AvviaEFerma(exe);
        QVERIFY2(a.avviato, qPrintable(a.errori));
        QVERIFY2(!a.errori.contains(QLatin1String("no language file")), qPrintable(a.errori));
        QVERIFY(a.mappa.contains(QFileInfo(copia.filePath(QStringLiteral("libvirgolati_lib.so"))).canonicalFilePath()));
        // The speech library is loaded only when something is to be said.
        QVERIFY(!a.mappa.contains(QLatin1String("libQt6TextToSpeech")));
        // Nor the multimedia library and the sound system's: the first sound brings them.
        QVERIFY(!a.mappa.contains(QLatin1String("libQt6Multimedia")));
        QVERIFY(!a.mappa.contains(QLatin1String("libpulse")));
    }

    // What `cmake --install` lays out: the program folder, a command on the
    // path, and the menu entry with its icons and its software-centre record.
    void installedTreeIsADesktopProgramThatRuns()
    {
        QTemporaryDir radice;
        const QString usr = radice.filePath(QStringLiteral("usr"));
        const Uscita inst = Esegui(qEnvironmentVariable("VIRGOLATI_CMAKE"),
                                   {QStringLiteral("--install"), qEnvironmentVariable("VIRGOLATI_BUILD"),
                                    QStringLiteral("--prefix"), usr});
        QVERIFY2(inst.rc == 0, qPrintable(inst.testo));
        QDir d(usr);

        const QString programma = QStringLiteral("lib/virgolati/");
        for (const QString &f : {QStringLiteral("virgolati"), QStringLiteral("Italiano.lng"), QStringLiteral("LangSetting.ini"),
                                 QStringLiteral("suoni/si1.wav"), QStringLiteral("suoni/si2.wav"),
                                 QStringLiteral("suoni/si3.wav"), QStringLiteral("suoni/si4.wav"),
                                 QStringLiteral("suoni/no.wav")})
            QVERIFY2(QFileInfo(d.filePath(programma + f)).isFile(), qPrintable(f));
        const QFileInfo comando(d.filePath(QStringLiteral("bin/virgolati")));
        QVERIFY(comando.isSymLink());
        QCOMPARE(comando.canonicalFilePath(), QFileInfo(d.filePath(programma + QStringLiteral("virgolati"))).canonicalFilePath());
        SoloPercorsiRelativi(d.filePath(programma + QStringLiteral("virgolati")));
        // The sound module lies beside the program.
        QVERIFY(QFileInfo(d.filePath(programma + QStringLiteral("libvirgolati_suoni.so"))).isFile());
        SoloPercorsiRelativi(d.filePath(programma + QStringLiteral("libvirgolati_suoni.so")));
        // The speech module, where it was built, lies beside the program.
        if (QFileInfo::exists(QDir(Cartella()).filePath(QStringLiteral("libvirgolati_voce.so")))) {
            QVERIFY(QFileInfo(d.filePath(programma + QStringLiteral("libvirgolati_voce.so"))).isFile());
            SoloPercorsiRelativi(d.filePath(programma + QStringLiteral("libvirgolati_voce.so")));
        }
        if (QTest::currentTestFailed())
            return;

        // The menu entry starts the command and shows an icon that is there.
        const QString desktop = d.filePath(QStringLiteral("share/applications/") + Id + QStringLiteral(".desktop"));
        QFile voce(desktop);
        QVERIFY(voce.open(QIODevice::ReadOnly));
        const QString testoVoce = QString::fromUtf8(voce.readAll());
        QVERIFY(testoVoce.contains(QStringLiteral("\nExec=virgolati\n")));
        QVERIFY(testoVoce.contains(QStringLiteral("\nIcon=") + Id + QLatin1Char('\n')));
        for (int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            const QImage icona(d.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(n) + Id + QStringLiteral(".png")));
            QCOMPARE(icona.size(), QSize(n, n));
            // Drawn, not blank: the card's corners are clear, its middle is not.
            QCOMPARE(qAlpha(icona.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(icona.pixel(n / 2, n / 2)), 255);
        }
        QVERIFY(QFileInfo(d.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/") + Id + QStringLiteral(".svg"))).isFile());
        QVERIFY(QFileInfo(d.filePath(QStringLiteral("share/metainfo/") + Id + QStringLiteral(".metainfo.xml"))).isFile());

        // Started through the command, it finds its language beside the real
        // executable, with the library installed there.
        const Avvio a = AvviaEFerma(comando.filePath());
        QVERIFY2(a.avviato, qPrintable(a.errori));
        QVERIFY2(!a.errori.contains(QLatin1String("no language file")), qPrintable(a.errori));
        QVERIFY(a.mappa.contains(QFileInfo(d.filePath(programma + QStringLiteral("libvirgolati_lib.so"))).canonicalFilePath()));

        // The tools of the desktop and the software centre accept the entry and
        // the record (offline: validation looks up nothing on the network).
        for (const QString &strumento : {QStringLiteral("desktop-file-validate"), QStringLiteral("appstreamcli")})
            if (QStandardPaths::findExecutable(strumento).isEmpty())
                QSKIP(qPrintable(strumento + QStringLiteral(" is not installed (./scripts/setup installs it): not validated")));
        const Uscita dv = Esegui(QStringLiteral("desktop-file-validate"), {desktop});
        QVERIFY2(dv.rc == 0 && dv.testo.trimmed().isEmpty(), qPrintable(dv.testo));
        const Uscita as = Esegui(QStringLiteral("appstreamcli"), {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), radice.path()});
        QVERIFY2(as.rc == 0, qPrintable(as.testo));
    }
};

QTEST_GUILESS_MAIN(TestEseguibile)
#include "test_eseguibile.moc"
