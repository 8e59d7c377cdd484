// Reading aloud through the real voice: a speech-dispatcher of the test's own
// (its own folder, configuration, socket and log, with Debian's treatment of
// signs, which drops + - = < > at the default punctuation) and its espeak-ng
// module, which writes in its log every text it is asked to say. Real screens
// read aloud through the program's speech module; the log shows what
// espeak-ng was finally given.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <optional>
#include <unistd.h>

#include "services/motorevoce.h"
#include "services/stato.h"
#include "services/voce.h"
#include "supporto.h"

namespace {

// The longest the service may live, whatever happens to the test: after it
// `timeout` ends it, with everything it started.
constexpr int VitaMassimaS = 240;
// The service ends by itself once no program has been connected for this long
// (a test that crashed leaves no client behind).
constexpr int SenzaClientiS = 60;

// The processes of a process group that have not ended (zombies do not count:
// where nothing reaps them they stay in the table, doing nothing).
QList<int> ProcessiVivi(pid_t gruppo, const QString &impronta)
{
    QList<int> vivi;
    const QStringList voci = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &voce : voci) {
        bool numero = false;
        const int pid = voce.toInt(&numero);
        if (!numero)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid pgrp ...: the name may hold blanks, so from its end.
        const QByteArray riga = stat.readAll();
        const QList<QByteArray> campi = riga.mid(riga.lastIndexOf(')') + 2).split(' ');
        if (campi.size() < 3 || campi[0] == "Z")
            continue;
        QFile comando(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const bool nostro = comando.open(QIODevice::ReadOnly) && comando.readAll().contains(impronta.toLocal8Bit());
        if (campi[2].toInt() == gruppo || nostro)
            vivi.append(pid);
    }
    return vivi;
}

}  // namespace

// A speech-dispatcher started for one test run, in a process group of its own.
class ServizioVoce {
public:
    ~ServizioVoce() { Ferma(); }

    // Empty when the service listens on its socket, otherwise why not.
    QString Avvia(const QString &programma)
    {
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        const QString conf = dir_.filePath(QStringLiteral("conf")), log = dir_.filePath(QStringLiteral("log"));
        const QString run = dir_.filePath(QStringLiteral("run")), casa = dir_.filePath(QStringLiteral("casa"));
        for (const QString &d : {conf + QStringLiteral("/modules"), log, run, casa})
            QDir().mkpath(d);
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        socket_ = run + QStringLiteral("/speechd.sock");
        Scrivi(conf + QStringLiteral("/speechd.conf"),
               QStringLiteral("CommunicationMethod \"unix_socket\"\n"
                              "SocketPath \"%1\"\n"
                              "LogLevel 1\n"
                              "LogDir \"%2\"\n"
                              "AudioOutputMethod \"libao\"\n"
                              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                              "DefaultModule espeak-ng\n"
                              "DefaultLanguage \"it\"\n"
                              "DefaultPunctuationMode \"none\"\n"
                              // Signs said or dropped by the service itself, as Debian configures it.
                              "SymbolsPreproc \"char\"\n"
                              "SymbolsPreprocFile \"gender-neutral.dic\"\n"
                              "SymbolsPreprocFile \"font-variants.dic\"\n"
                              "SymbolsPreprocFile \"symbols.dic\"\n"
                              "SymbolsPreprocFile \"emojis.dic\"\n"
                              "SymbolsPreprocFile \"orca.dic\"\n"
                              "SymbolsPreprocFile \"orca-chars.dic\"\n")
                   .arg(socket_, log));
        // The module's debugging log has a line for every text it is given.
        Scrivi(conf + QStringLiteral("/modules/espeak-ng.conf"), QStringLiteral("Debug 1\n"));
        // No sound card is needed: libao's null output.
        Scrivi(casa + QStringLiteral("/.libao"), QStringLiteral("default_driver=null\n"));
        logModulo_ = log + QStringLiteral("/espeak-ng.log");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
        env.remove(QStringLiteral("SPEECHD_ADDRESS"));
        processo_.setProcessEnvironment(env);
        processo_.setProcessChannelMode(QProcess::MergedChannels);
        processo_.setStandardOutputFile(log + QStringLiteral("/uscita.txt"));
        // A session of its own: the whole group is ended at the end.
        processo_.setChildProcessModifier([] { ::setsid(); });
        processo_.start(QStringLiteral("timeout"),
                        {QStringLiteral("--kill-after=5"), QString::number(VitaMassimaS), programma,
                         QStringLiteral("--run-single"), QStringLiteral("--config-dir"), conf,
                         QStringLiteral("--timeout"), QString::number(SenzaClientiS), QStringLiteral("--pid-file"),
                         run + QStringLiteral("/speechd.pid")});
        if (!processo_.waitForStarted(10000))
            return QStringLiteral("speech-dispatcher did not start: ") + processo_.errorString();
        gruppo_ = pid_t(processo_.processId());
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket_) || processo_.state() != QProcess::Running; },
                             30000) ||
            !QFileInfo::exists(socket_))
            return QStringLiteral("speech-dispatcher did not open its socket; its output: ") + Uscita();
        return {};
    }

    // Ends the service and everything it started; whether none of it is left.
    bool Ferma()
    {
        if (gruppo_ <= 0)
            return true;
        ::kill(-gruppo_, SIGTERM);
        const auto finiti = [&] { return ProcessiVivi(gruppo_, dir_.path()).isEmpty(); };
        if (!QTest::qWaitFor(finiti, 5000)) {
            ::kill(-gruppo_, SIGKILL);
            for (int pid : ProcessiVivi(gruppo_, dir_.path()))
                ::kill(pid, SIGKILL);
            (void)QTest::qWaitFor(finiti, 5000);
        }
        processo_.waitForFinished(1000);
        const bool fermo = finiti();
        if (fermo)
            gruppo_ = 0;
        return fermo;
    }

    QString Socket() const { return socket_; }
    QString CartellaRuntime() const { return dir_.filePath(QStringLiteral("run")); }

    // Every text the espeak-ng module was asked to say, as it was given
    // (markup taken out, blanks made single).
    QStringList Richieste() const
    {
        QFile f(logModulo_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        static const QRegularExpression richiesta(QStringLiteral("Requested data: \\|(.*?)\\| -?\\d+ \\d+\\n"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression marcatura(QStringLiteral("<[^>]*>"));
        QStringList r;
        const QString testo = QString::fromUtf8(f.readAll());
        for (auto it = richiesta.globalMatch(testo); it.hasNext();)
            r << it.next().captured(1).remove(marcatura).simplified();
        return r;
    }

    QString Uscita() const
    {
        QFile f(dir_.filePath(QStringLiteral("log/uscita.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

private:
    static void Scrivi(const QString &percorso, const QString &testo)
    {
        QFile f(percorso);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(testo.toUtf8());
    }

    // In /tmp: a socket's path may not be longer than 107 bytes.
    QTemporaryDir dir_{QStringLiteral("/tmp/virgolati-voce-XXXXXX")};
    QProcess processo_;
    pid_t gruppo_ = 0;
    QString socket_, logModulo_;
};

class TestVoceReale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString programma = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (programma.isEmpty())
            QSKIP("speech-dispatcher is not installed (./scripts/setup installs it with its espeak-ng module)");
        if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/libvirgolati_voce.so")))
            QSKIP("the program was built without reading aloud (Qt's TextToSpeech development files are missing)");
        servizio_.emplace();
        const QString errore = servizio_->Avvia(programma);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        // The program's speech library reaches this service and no other, nor
        // starts one of its own.
        qputenv("SPEECHD_ADDRESS", QByteArray("unix_socket:") + servizio_->Socket().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", servizio_->CartellaRuntime().toLocal8Bit());
        // The signal as a program has it, not as the test library catches it.
        std::signal(SIGPIPE, SIG_DFL);
        QVERIFY2(CaricaMotoreVoce(), "the speech module is built but does not load");
    }

    void cleanupTestCase()
    {
        if (!servizio_)
            return;
        if (MotoreVoce *m = CaricaMotoreVoce())
            m->Di(QString(), QStringLiteral("it"), {});
        QVERIFY2(servizio_->Ferma(), "a process of the test's speech service is still there");
    }

    // The check finds the Italian voice, and the engine begins to say a sentence.
    void voceItaliana()
    {
        std::optional<Piattaforma::VoceMancante> mancante;
        Piattaforma::VerificaVoce(QStringLiteral("it"), [&](const Piattaforma::VoceMancante &m) { mancante = m; });
        QVERIFY(QTest::qWaitFor([&] { return mancante.has_value(); }, 20000));
        QVERIFY2(!mancante->Manca(), qPrintable(mancante->pacchetti));
        std::optional<bool> iniziata;
        CaricaMotoreVoce()->Di(QStringLiteral("zero virgola trentacinque"), QStringLiteral("it"),
                               [&](bool si) { iniziata = si; });
        QVERIFY(QTest::qWaitFor([&] { return iniziata.has_value(); }, 20000));
        QVERIFY2(*iniziata, "a voice was found, yet the engine could not say the sentence");
    }

    void schermate_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("scritto");        // the exercise as the screen gives it to the voice
        QTest::addColumn<QStringList>("sentito");    // what espeak-ng must be given, word for word
        const auto r = [](const char *nome, const char *schermata, int tipo, const char *lingua,
                          const char *scritto, std::initializer_list<const char *> sentito) {
            QStringList s;
            for (const char *p : sentito)
                s << QString::fromUtf8(p);
            QTest::newRow(nome) << schermata << tipo << lingua << QString::fromUtf8(scritto) << s;
        };
        r("Formmag", "Formmag", 0, "Italiano", "2 0,338",
          {"maggiore di se", "minore di se", "uguale se", "due, zero virgola trecentotrentotto"});
        r("FormConfronti", "FormConfronti", 0, "Italiano", "4,8 4,63",
          {"maggiore di se", "minore di se", "uguale se", "quattro virgola otto, quattro virgola sessantatré"});
        r("Form10 add", "Form10", 3, "Italiano", "0,011 + 1 =", {"zero virgola zero undici più uno uguale"});
        r("Form10 take away", "Form10", 7, "Italiano", "1,011 - 1 =", {"uno virgola zero undici meno uno uguale"});
        r("Formx10", "Formx10", 0, "Italiano", "0,47 x 10 =", {"zero virgola quarantasette per dieci uguale"});
        r("FormeqL", "FormeqL", 0, "Italiano", "0,11 = u", {"zero virgola undici uguale"});
        r("Formmag English", "Formmag", 0, "English", "2 0,338",
          {"greater than if", "less than if", "equals if", "two, zero point three three eight"});
        r("Formx10 English", "Formx10", 0, "English", "0,47 x 10 =", {"zero point four seven times ten equals"});
        r("Form10 take away English", "Form10", 7, "English", "1,011 - 1 =", {"one point zero one one minus one equals"});
    }
    void schermate()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(QString, scritto);
        QFETCH(QStringList, sentito);
        Ambiente amb;
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                    amb.cartella() + QStringLiteral("/English.lng"));
        Piattaforma::ImpostaGestoreVoce({});   // the real voice
        amb.RndLibero(11);
        Stato().LinguaCorrente = lingua;
        Stato().TipoEsercizio = qint16(tipo);
        Stato().LeggiAdAltaVoce = true;
        const int prima = servizio_->Richieste().size();
        QVERIFY(amb.Apri(schermata));
        QVERIFY2(Voce::UltimaFrase().contains(scritto), qPrintable(Voce::UltimaFrase()));

        // What espeak-ng was given since the screen opened, in one or more texts.
        const auto dette = [&] { return servizio_->Richieste().mid(prima).join(QStringLiteral(" | ")); };
        const auto tutto = [&] {
            const QString t = dette();
            return std::all_of(sentito.cbegin(), sentito.cend(),
                               [&](const QString &s) { return t.contains(s, Qt::CaseInsensitive); });
        };
        QVERIFY2(QTest::qWaitFor([&] { return !dette().isEmpty(); }, 30000),
                 qPrintable(QStringLiteral("espeak-ng was given nothing; the service's output: ") + servizio_->Uscita()));
        const bool sentitoTutto = QTest::qWaitFor(tutto, 15000);
        const QString testo = dette();
        for (const QString &s : sentito)
            QVERIFY2(testo.contains(s, Qt::CaseInsensitive), qPrintable(s + QStringLiteral(" not in: ") + testo));
        QVERIFY(sentitoTutto);
        // No sign left for the service to drop or to name, nor a number in figures.
        static const QRegularExpression segnoOCifra(QStringLiteral("[-+\\x{2212}\\x{00D7}\\x{00F7}=<>0-9]"));
        QVERIFY2(!testo.contains(segnoOCifra), qPrintable(testo));
    }

    // Quotation marks, which the service names at every punctuation setting,
    // never reach it.
    void virgolette()
    {
        Ambiente amb;
        Piattaforma::ImpostaGestoreVoce({});
        Stato().LinguaCorrente = QStringLiteral("Italiano");
        Stato().LeggiAdAltaVoce = true;
        const int prima = servizio_->Richieste().size();
        Voce::Leggi(QString::fromUtf8("Se non c'è, premi «Non ci sono i centesimi» (o \"Avanti\")."));
        const auto dette = [&] { return servizio_->Richieste().mid(prima).join(QStringLiteral(" | ")); };
        QVERIFY2(QTest::qWaitFor([&] { return dette().contains(QStringLiteral("Avanti")); }, 30000),
                 qPrintable(dette()));
        QVERIFY2(dette().contains(QStringLiteral("premi Non ci sono i centesimi, o Avanti")), qPrintable(dette()));
        QVERIFY2(!dette().contains(QStringLiteral("virgolette")), qPrintable(dette()));
    }

    // The service going away does not end the program: the next sentence
    // finds no one to say it, and the program goes on.
    void servizioCheSeNeVa()
    {
        MotoreVoce *m = CaricaMotoreVoce();
        QVERIFY(m);
        // A write to the closed socket is then an error, not the end.
        struct sigaction pipe {};
        QCOMPARE(sigaction(SIGPIPE, nullptr, &pipe), 0);
        QVERIFY(pipe.sa_handler == SIG_IGN);
        // Sentences keep coming while the service ends: some reach its socket
        // after it closed, before the speech library notices.
        QTimer parla;
        int n = 0;
        connect(&parla, &QTimer::timeout, this, [&] {
            for (int k = 0; k < 4; ++k) {
                const bool en = ++n % 2;
                m->Di(QStringLiteral("numero %1").arg(n), en ? QStringLiteral("en") : QStringLiteral("it"), {});
            }
        });
        parla.start(1);
        QTest::qWait(200);
        QVERIFY2(servizio_->Ferma(), "a process of the test's speech service is still there");
        QTest::qWait(500);
        parla.stop();
        std::optional<bool> iniziata;
        m->Di(QStringLiteral("zero virgola cinque"), QStringLiteral("it"), [&](bool si) { iniziata = si; });
        QVERIFY(QTest::qWaitFor([&] { return iniziata.has_value(); }, 5000));
        QVERIFY(!*iniziata);
    }

private:
    std::optional<ServizioVoce> servizio_;
};

QTEST_MAIN(TestVoceReale)
#include "test_vocereale.moc"
