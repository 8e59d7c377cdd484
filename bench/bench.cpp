// Times the opening of every built screen (load, activate, first exercise) and
// one resize pass to another display size, under whatever platform Qt is given
// (offscreen by default), and the opening again with a language file of the
// largest size allowed. Prints the median of several runs per screen.
// With --avvio: the whole start of the program, as separate processes, up to
// the first screen and then the main menu on display, with every choice off and
// with every choice on, against the bare Qt programs of nudo.cpp; time and
// peak memory.
// With --scrittura, --consultazioni, --diagnosi: the register's measures, run by
// virgolati_bench_registro (bench/registro.cpp).
// With --scuola [--computer 30] [--secondi 120] [--ogni 200]: the school's
// register under a lab's load, run by virgolati_bench_scuola (bench/scuola.cpp).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <unistd.h>
#include <vector>

#include "app/modulo1.h"
#include "exercises/graphic/quadrati.h"
#include "memoria.h"
#include "statistica.h"
#include "services/motorevoce.h"
#include "services/voce.h"
#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/schermata.h"
#include "services/stato.h"

// A start with reading aloud on reaches the speech service, which the speech
// library starts by itself when none listens, in the runtime folder it is given,
// and which outlives the start. Ends each one whose command line names that
// folder, with everything in its session (its modules).
static void FermaServiziVoce(const QString &impronta)
{
    const auto processi = [] {
        QList<QPair<int, int>> pidSessione;
        for (const QString &voce : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool numero = false;
            const int pid = voce.toInt(&numero);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!numero || !stat.open(QIODevice::ReadOnly))
                continue;
            // pid (name) state ppid pgrp session ...: the name may hold blanks.
            const QByteArray riga = stat.readAll();
            const QList<QByteArray> campi = riga.mid(riga.lastIndexOf(')') + 2).split(' ');
            if (campi.size() > 3 && campi[0] != "Z")
                pidSessione.append({pid, campi[3].toInt()});
        }
        return pidSessione;
    };
    QList<int> sessioni;
    for (const auto &[pid, sessione] : processi()) {
        QFile comando(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (comando.open(QIODevice::ReadOnly) && comando.readAll().contains(impronta.toLocal8Bit()))
            sessioni.append(sessione);
    }
    for (const auto &[pid, sessione] : processi())
        if (sessione > 1 && sessione != int(::getsid(0)) && sessioni.contains(sessione))
            ::kill(pid, SIGKILL);
}


// One start as the program makes it (main.cpp), from the given program folder,
// up to the main menu on display. "leggi": then the first sentence said, which
// loads the speech module.
static int AvvioFiglio(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VIRGOLATI"));
    app.setQuitOnLastWindowClosed(false);
    ImpostaCaratteri();
    Piattaforma::ImpostaCartellaProgramma(QString::fromLocal8Bit(argv[2]));
    if (!Main())
        return 1;
    StampaSchermo();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<Schermata *>(w); s && s->Nome() == QLatin1String("FormAvvio"))
            s->VaiA(QStringLiteral("FormMenu"));
    QCoreApplication::processEvents();
    StampaMemoria();
    if (argc > 3 && qstrcmp(argv[3], "leggi") == 0) {
        QElapsedTimer t;
        t.start();
        Stato().LeggiAdAltaVoce = true;
        Voce::Leggi(QStringLiteral("0,35"));
        std::printf("leggi_ms %.2f\n", t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        StampaMemoria();
    }
    return 0;
}

static int MisuraAvvio(QTextStream &out)
{
    const QString qui = QCoreApplication::applicationDirPath();
    const int giri = qMax(3, qEnvironmentVariableIntValue("VIRGOLATI_GIRI") > 0 ? qEnvironmentVariableIntValue("VIRGOLATI_GIRI") : 15);
    struct Modo {
        QString nome;
        QString programma;
        QStringList argomenti;
        QByteArray scelte;
    };
    QTemporaryDir tmp;
    // The lock lives in the session's runtime folder, which is in memory
    // (/run/user/<uid>): on a disk its write would wait for the disk, as no
    // pupil's start does.
    QString memoria = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (memoria.isEmpty() || !QFileInfo(memoria).isDir())
        memoria = QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir runtime(memoria + QStringLiteral("/virgolati_bench-XXXXXX"));
    const auto cartella = [&](const QString &nome, const QByteArray &scelte) {
        QDir d(tmp.path());
        d.mkpath(nome);
        QDir(runtime.path()).mkpath(nome);
        QFile::setPermissions(runtime.filePath(nome),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::copy(qui + QStringLiteral("/Italiano.lng"), d.filePath(nome + QStringLiteral("/Italiano.lng")));
        QFile f(d.filePath(nome + QStringLiteral("/LangSetting.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write("[Language]\r\nCurrentLanguage=Italiano\r\n[Display]\r\n" + scelte);
        return d.filePath(nome);
    };
    const auto ambiente = [&](const QString &cartellaProgramma) {
        const QString nome = cartellaProgramma.isEmpty() ? QStringLiteral("nudo") : QFileInfo(cartellaProgramma).fileName();
        QDir(runtime.path()).mkpath(nome);
        QFile::setPermissions(runtime.filePath(nome),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.filePath(nome));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(nome + QStringLiteral("/config")));
        // A register of the measure's own, never the user's.
        env.insert(QStringLiteral("VIRGOLATI_REGISTRO"), tmp.filePath(nome + QStringLiteral("/registro.sqlite")));
        return env;
    };
    const QByteArray spente = "LargeText=0\r\nKeypad=0\r\nReadAloud=0\r\n";
    const QByteArray accese = "LargeText=1\r\nKeypad=1\r\nReadAloud=1\r\n";
    const QString bench = QCoreApplication::applicationFilePath();
    const QString nudo = qui + QStringLiteral("/virgolati_nudo");
    const QList<Modo> modi = {
        {QStringLiteral("bare Qt, empty window"), nudo, {}, {}},
        {QStringLiteral("bare Qt, one caption"), nudo, {QStringLiteral("--testo")}, {}},
        {QStringLiteral("bare Qt, same 1st screen"), nudo, {QStringLiteral("--schermata")}, {}},
        {QStringLiteral("bare Qt, same, large text"), nudo, {QStringLiteral("--schermata"), QStringLiteral("--grande")}, {}},
        {QStringLiteral("choices off"), bench, {QStringLiteral("--avvio-figlio"), cartella(QStringLiteral("spente"), spente)}, spente},
        {QStringLiteral("choices on"), bench, {QStringLiteral("--avvio-figlio"), cartella(QStringLiteral("accese"), accese)}, accese},
    };
    const int primoNostro = 4;
    // primo: to the first screen on display (the splash screen), and the peak
    // memory then; tempi, picchi: to the main menu on display, the splash
    // screen passed (for the bare programs, the same moment).
    std::vector<std::vector<double>> primo(modi.size()), memPrimo(modi.size()), tempi(modi.size()),
        picchi(modi.size());
    for (int g = 0; g < giri; ++g) {
        for (int m = 0; m < modi.size(); ++m) {
            QProcess p;
            p.setProcessEnvironment(ambiente(m < primoNostro ? QString() : modi[m].argomenti.last()));
            // The clock stops when the window is on display, which both tell
            // with the peak memory line: what a process does after it (its
            // teardown) is no part of the start.
            QElapsedTimer t;
            t.start();
            p.start(modi[m].programma, modi[m].argomenti);
            QByteArray uscita;
            double ms = -1;
            bool visto = false;
            while (ms < 0 && p.waitForReadyRead(30000)) {
                uscita += p.readAllStandardOutput();
                if (!visto && uscita.contains("schermo ")) {
                    primo[m].push_back(t.nsecsElapsed() / 1e6);
                    visto = true;
                }
                if (uscita.contains("picco_kB "))
                    ms = t.nsecsElapsed() / 1e6;
            }
            p.waitForFinished(30000);
            uscita += p.readAllStandardOutput();
            if (ms >= 0)
                tempi[m].push_back(ms);
            for (const QByteArray &riga : uscita.split('\n')) {
                if (riga.startsWith("picco_kB "))
                    picchi[m].push_back(riga.mid(9).toDouble() / 1024.0);
                if (riga.startsWith("schermo "))
                    memPrimo[m].push_back(riga.mid(8).toDouble() / 1024.0);
            }
            if (p.exitCode() != 0)
                out << modi[m].nome << QStringLiteral(": exit code %1\n").arg(p.exitCode());
        }
    }
    // The program's figures over each bare one's: the empty window, the one
    // caption, the same first screen, and that screen in large text (the
    // fair yardstick when "Testo grande" is on).
    const auto tabella = [&](const QString &titolo, const std::vector<std::vector<double>> &ms,
                             const std::vector<std::vector<double>> &mb) {
        out << titolo << QStringLiteral(", %1 runs, median; x: over each bare program (empty window, one "
                                        "caption, same screen, same screen in large text)\n").arg(giri);
        const QStringList rapporti = {QStringLiteral("x empty"), QStringLiteral("x capt."), QStringLiteral("x same"),
                                      QStringLiteral("x lg")};
        QString testa = QStringLiteral("%1 %2").arg(QStringLiteral("program"), -26).arg(QStringLiteral("ms"), 6);
        for (const QString &r : rapporti)
            testa += QStringLiteral(" %1").arg(r, 7);
        testa += QStringLiteral(" %1").arg(QStringLiteral("peak MB"), 8);
        for (const QString &r : rapporti)
            testa += QStringLiteral(" %1").arg(r, 7);
        out << testa << '\n';
        for (int m = 0; m < modi.size(); ++m) {
            const double t = Mediana(ms[m]), mem = Mediana(mb[m]);
            const auto su = [](double a, double b) { return b > 0 ? a / b : 0.0; };
            QString riga = QStringLiteral("%1 %2").arg(modi[m].nome, -26).arg(t, 6, 'f', 1);
            for (int b = 0; b < rapporti.size(); ++b)
                riga += QStringLiteral(" %1").arg(su(t, Mediana(ms[b])), 7, 'f', 2);
            riga += QStringLiteral(" %1").arg(mem, 8, 'f', 1);
            for (int b = 0; b < rapporti.size(); ++b)
                riga += QStringLiteral(" %1").arg(su(mem, Mediana(mb[b])), 7, 'f', 2);
            out << riga << '\n';
        }
    };
    tabella(QStringLiteral("start to the first screen on display"), primo, memPrimo);
    tabella(QStringLiteral("start to the main menu on display"), tempi, picchi);
    // The first sentence said: the speech module loaded, once, when it is wanted.
    QProcess p;
    p.setProcessEnvironment(ambiente(modi[5].argomenti.last()));
    p.start(bench, {QStringLiteral("--avvio-figlio"), modi[5].argomenti.last(), QStringLiteral("leggi")});
    p.waitForFinished(30000);
    QList<QByteArray> righe = p.readAllStandardOutput().split('\n');
    double leggi = 0, dopo = 0;
    for (const QByteArray &r : righe) {
        if (r.startsWith("leggi_ms "))
            leggi = r.mid(9).toDouble();
        if (r.startsWith("picco_kB "))
            dopo = r.mid(9).toDouble() / 1024.0;
    }
    out << QStringLiteral("first sentence said (loads the speech module): %1 ms on the screens' thread, peak %2 MB after\n")
               .arg(leggi, 0, 'f', 2).arg(dopo, 0, 'f', 1);
    FermaServiziVoce(runtime.path());
    return 0;
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--avvio-figlio") == 0)
        return AvvioFiglio(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ImpostaCaratteri();
    PausaRivelazioneMs() = 0;   // the reveal's pauses are design, not cost
    Piattaforma::ImpostaGestoreSuoni([](const QString &) {});
    Piattaforma::ImpostaGestoreMessaggi([](const Piattaforma::Messaggio &) { return Piattaforma::Risposta::Ok; });
    SemeCasuale();
    Stato().SuoniAttivi = true;
    // VIRGOLATI_GIRI sets the number of runs per screen (a profiler wants fewer).
    const int giri = qMax(1, qEnvironmentVariableIntValue("VIRGOLATI_GIRI") > 0 ? qEnvironmentVariableIntValue("VIRGOLATI_GIRI") : 7);
    // Every screen opens in the language the program would show: the shipped
    // Italian file, and then the same file grown to the largest size a language
    // file may have (4 MB, read by the line scan).
    const QString cartellaSpedita = Piattaforma::CartellaProgramma();
    Stato().LinguaCorrente = LinguaImpostata();
    QTemporaryDir cartellaGrande;
    {
        QByteArray byte;
        LeggiFileLimitato(PercorsoFileLingua(), byte);
        byte += "\r\n[Riempitivo]\r\n";
        const QByteArray riga = "Riga=\"" + QByteArray(70, 'x') + "\"\r\n";
        while (byte.size() + riga.size() <= DimensioneMassimaIni)
            byte += riga;
        QFile f(cartellaGrande.filePath(Stato().LinguaCorrente + QStringLiteral(".lng")));
        if (f.open(QIODevice::WriteOnly))
            f.write(byte);
    }

    QTextStream out(stdout);
    if (QCoreApplication::arguments().value(1) == QLatin1String("--avvio"))
        return MisuraAvvio(out);
    // The register's measures run in their own program (bench/registro.cpp).
    if (const QString modo = QCoreApplication::arguments().value(1);
        modo == QLatin1String("--scrittura") || modo == QLatin1String("--consultazioni") ||
        modo == QLatin1String("--diagnosi")) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/virgolati_bench_registro"), {modo});
        p.waitForFinished(-1);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
    }
    if (QCoreApplication::arguments().value(1) == QLatin1String("--scuola")) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/virgolati_bench_scuola"),
                QCoreApplication::arguments().mid(2));
        p.waitForFinished(-1);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
    }
    {
        QElapsedTimer t;
        t.start();
        CaricaIni(cartellaGrande.filePath(Stato().LinguaCorrente + QStringLiteral(".lng")));
        out << QStringLiteral("the 4 MB language file read once: %1 ms\n").arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);
    }
    // "open" leaves out the squares that FormCent and FormCent1 let appear one
    // at a time, with a repaint after each: that animation is by design and is
    // shown on its own, as "reveal".
    out << QStringLiteral("%1 %2 %3 %4 %5\n").arg(QStringLiteral("screen"), -18).arg(QStringLiteral("open ms"), 10)
            .arg(QStringLiteral("resize ms"), 10).arg(QStringLiteral("reveal ms"), 10)
            .arg(QStringLiteral("4MB open ms"), 12);
    // Screens named on the command line, or all of them.
    QStringList nomi = QCoreApplication::arguments().mid(1);
    if (nomi.isEmpty())
        nomi = SchermateRegistrate();
    for (const QString &nome : std::as_const(nomi)) {
        if (!EsisteSchermata(nome))
            continue;
        std::vector<double> apertura, ridimensiona, rivelazione, aperturaGrande;
        for (const QString &cartella : {cartellaSpedita, cartellaGrande.path()}) {
            Piattaforma::ImpostaCartellaProgramma(cartella);
            const bool grande = cartella != cartellaSpedita;
            for (int g = 0; g < giri; ++g) {
                Piattaforma::ImpostaDisplay(QSize(1280, 800));
                QElapsedTimer t;
                const qint64 primaRivelazione = NanosecondiRivelazione();
                t.start();
                Schermata *s = CreaSchermata(nome);
                s->Apri();
                QCoreApplication::processEvents();
                const qint64 rivelato = NanosecondiRivelazione() - primaRivelazione;
                (grande ? aperturaGrande : apertura).push_back((t.nsecsElapsed() - rivelato) / 1e6);
                if (!grande) {
                    rivelazione.push_back(rivelato / 1e6);
                    t.restart();
                    s->ImpostaGeometria(QRect(0, 0, 1920, 1080));
                    s->RidisponiControlli();
                    QCoreApplication::processEvents();
                    ridimensiona.push_back(t.nsecsElapsed() / 1e6);
                }
                delete s;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        Piattaforma::ImpostaCartellaProgramma(QString());
        out << QStringLiteral("%1 %2 %3 %4 %5\n").arg(nome, -18).arg(Mediana(apertura), 10, 'f', 2)
                .arg(Mediana(ridimensiona), 10, 'f', 2).arg(Mediana(rivelazione), 10, 'f', 2)
                .arg(Mediana(aperturaGrande), 12, 'f', 2);
        out.flush();
    }
    return 0;
}
