// The school's register under a lab's load: a PostgreSQL of the measure's own
// (Unix socket only, in a temporary folder, removed at the end), one class, and
// one process per computer, each with its own register file connected to the
// server, recording an answer at a pupil's pace while the server is restarted
// halfway. Then: were all answers sent, each once; how late they reached the
// server; how long Registra held the screens' thread.
//
//   virgolati_bench_scuola [--computer 30] [--secondi 120] [--ogni 200]
//
// (virgolati_bench --scuola ... runs it.) Exits with 1 when an answer is missing
// or twice on the server, or a computer did not finish: the short run in the
// test suite checks that only, never a time.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <vector>

#include "postgresprova.h"
#include "registro/archivio.h"
#include "registro/scuola.h"
#include "statistica.h"

namespace {

// Every wait is bounded: a computer that cannot reach its pupil, or send its
// answers, gives up and says so; the lab kills a computer that overruns.
constexpr int AttesaListeMs = 60000;
constexpr int AttesaInvioMs = 90000;
constexpr int AttesaAvvioMs = 120000;

QString NomeAlunno(int n) { return QStringLiteral("Alunno %1").arg(n, 2, 10, QLatin1Char('0')); }
QString NomeClasse() { return QStringLiteral("5ª A"); }

// The option after nome on the command line, as a number within [minimo, massimo].
int Opzione(const QStringList &argomenti, const QString &nome, int predefinito, int minimo, int massimo)
{
    const int i = argomenti.indexOf(nome);
    if (i < 0 || i + 1 >= argomenti.size())
        return predefinito;
    bool ok = false;
    const int v = argomenti[i + 1].toInt(&ok);
    return ok ? std::clamp(v, minimo, massimo) : predefinito;
}

QString Testo(const QStringList &argomenti, const QString &nome)
{
    const int i = argomenti.indexOf(nome);
    return i >= 0 && i + 1 < argomenti.size() ? argomenti[i + 1] : QString();
}

// ---- one computer -----------------------------------------------------------

// One computer of the lab: its register at percorso, connected to the server,
// its pupil chosen once the server's lists reach it, an answer every ogni ms
// for secondi, then every answer sent. One line of figures on stdout.
int Computer(const QStringList &argomenti)
{
    // A computer never outlives the lab that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int n = Opzione(argomenti, QStringLiteral("--computer-figlio"), 0, 0, 1000);
    const int secondi = Opzione(argomenti, QStringLiteral("--secondi"), 120, 1, 600);
    const int ogni = Opzione(argomenti, QStringLiteral("--ogni"), 200, 10, 10000);
    const QString percorso = Testo(argomenti, QStringLiteral("--registro"));
    const QString stringa = Testo(argomenti, QStringLiteral("--server"));
    const auto fallisci = [n](const QString &perche) {
        std::fprintf(stderr, "computer %d: %s\n", n, qPrintable(perche));
        return 1;
    };

    // Before the register: its sender may still count while the register closes.
    std::atomic<int> cadute{0};
    QString errore;
    std::unique_ptr<registro::Archivio> a(virgolati_apri_archivio(percorso, 0600, &errore));
    if (!a)
        return fallisci(QStringLiteral("register not opened: ") + errore);
    a->QuandoStatoCambia([&cadute](registro::StatoServer s) {
        if (s == registro::StatoServer::NonInLinea)
            ++cadute;
    });
    if (!a->Collega(registro::Collegamento{stringa, QString()}, &errore))
        return fallisci(QStringLiteral("not connected: ") + errore);

    // The pupil sits down once "Chi sei?" lists them: the server's lists copied here.
    qint64 alunno = 0;
    QElapsedTimer attesa;
    attesa.start();
    while (alunno == 0 && attesa.elapsed() < AttesaListeMs) {
        for (const registro::Classe &c : a->Classi())
            if (c.nome == NomeClasse())
                for (const registro::Alunno &al : a->Alunni(c.id))
                    if (al.nome == NomeAlunno(n))
                        alunno = al.id;
        if (alunno == 0)
            QThread::msleep(50);
    }
    if (alunno == 0)
        return fallisci(QStringLiteral("the pupil never reached this computer's lists"));
    a->ScegliAlunno(alunno);
    std::printf("pronto\n");
    std::fflush(stdout);

    // The screens' thread: a timer of its event loop gives the answers, and
    // each Registra is timed where it runs.
    const int quante = std::max(1, secondi * 1000 / ogni);
    std::vector<double> costi;
    long attese = 0, prelazioni = 0;
    double lente = 0, lenteCpu = 0;   // the calls over 1 ms: their time, and on the processor
    costi.reserve(static_cast<size_t>(quante));
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(ogni);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        registro::Risposta r;
        r.quando = QDateTime::currentMSecsSinceEpoch();
        r.schermata = QStringLiteral("Formmag");
        r.tipo = 3;
        // The computer and the answer's number in the question: a row twice on
        // the server would show even under another uuid.
        r.domanda = QStringLiteral("%1,%2 ? %1,%3").arg(n).arg(costi.size()).arg(costi.size() + 1);
        r.attesa = QStringLiteral("<");
        r.data = QStringLiteral("<");
        r.esito = registro::Esito::Giusta;
        r.secondi = ogni / 1000.0;
        // The thread's context switches tell a slow call's cause: a voluntary
        // one is a wait (a lock, the disk), an involuntary one the scheduler
        // giving the processor to another of the lab's processes. With
        // neither, and little time on the processor, the machine itself was
        // not running (a virtual machine's host ran another).
        rusage prima{}, dopo{};
        getrusage(RUSAGE_THREAD, &prima);
        timespec c0{}, c1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        QElapsedTimer t;
        t.start();
        a->Registra(r);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        getrusage(RUSAGE_THREAD, &dopo);
        costi.push_back(ms);
        if (ms > 1.0) {
            lente += ms;
            lenteCpu += static_cast<double>(c1.tv_sec - c0.tv_sec) * 1e3 + static_cast<double>(c1.tv_nsec - c0.tv_nsec) / 1e6;
            if (dopo.ru_nvcsw > prima.ru_nvcsw)
                ++attese;
            else if (dopo.ru_nivcsw > prima.ru_nivcsw)
                ++prelazioni;
        }
        if (static_cast<int>(costi.size()) >= quante) {
            timer.stop();
            QCoreApplication::quit();
        }
    });
    timer.start();
    QCoreApplication::exec();

    const bool svuotato = a->Svuota(AttesaInvioMs);
    attesa.restart();
    qint64 rimaste = a->DaInviare();
    while (rimaste > 0 && attesa.elapsed() < AttesaInvioMs) {
        QThread::msleep(100);
        rimaste = a->DaInviare();
    }
    const double massimo = costi.empty() ? 0 : *std::max_element(costi.begin(), costi.end());
    const auto oltre = std::count_if(costi.begin(), costi.end(), [](double ms) { return ms > 1.0; });
    std::printf("computer=%d registrate=%zu rimaste=%lld svuotato=%d cadute=%d massimo_ms=%.4f oltre_1ms=%ld "
                "attese=%ld prelazioni=%ld lente_ms=%.3f lente_cpu_ms=%.3f mediana_ms=%.4f p99_ms=%.4f\n",
                n, costi.size(), static_cast<long long>(rimaste), svuotato ? 1 : 0, cadute.load(), massimo,
                static_cast<long>(oltre), attese, prelazioni, lente, lenteCpu, Percentile(costi, 0.5), Percentile(costi, 0.99));
    std::fflush(stdout);
    return 0;
}

// ---- the lab ------------------------------------------------------------------

volatile std::sig_atomic_t interrotto = 0;
void Interrompi(int) { interrotto = 1; }

struct Figlio {
    std::unique_ptr<QProcess> processo;
    QByteArray uscita;
    bool pronto = false;
    QHash<QString, QString> figure;   // its last line, key=value
};

void Leggi(Figlio &f)
{
    f.uscita += f.processo->readAllStandardOutput();
    // Whole lines only: the last one may still be on its way.
    QList<QByteArray> righe = f.uscita.split('\n');
    righe.removeLast();
    for (const QByteArray &riga : std::as_const(righe)) {
        if (riga == "pronto")
            f.pronto = true;
        if (riga.startsWith("computer="))
            for (const QByteArray &parte : riga.split(' ')) {
                const int uguale = parte.indexOf('=');
                if (uguale > 0)
                    f.figure.insert(QString::fromUtf8(parte.left(uguale)), QString::fromUtf8(parte.mid(uguale + 1)));
            }
    }
}

// Waits, the children's output read as it comes, until fatto() or ms passed
// or the run is interrupted; false unless fatto().
bool Attendi(std::vector<Figlio> &figli, qint64 ms, const std::function<bool()> &fatto)
{
    QElapsedTimer t;
    t.start();
    while (!interrotto && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        for (Figlio &f : figli)
            Leggi(f);
        if (fatto())
            return true;
        QThread::msleep(20);
    }
    return false;
}

void Ferma(std::vector<Figlio> &figli)
{
    for (Figlio &f : figli)
        if (f.processo->state() != QProcess::NotRunning) {
            f.processo->kill();
            f.processo->waitForFinished(5000);
        }
}

QString Ms(double v) { return QString::number(v, 'f', v < 10 ? 1 : 0) + QStringLiteral(" ms"); }

int Laboratorio(const QStringList &argomenti)
{
    QTextStream out(stdout);
    const int computer = Opzione(argomenti, QStringLiteral("--computer"), 30, 1, 60);
    const int secondi = Opzione(argomenti, QStringLiteral("--secondi"), 120, 2, 600);
    const int ogni = Opzione(argomenti, QStringLiteral("--ogni"), 200, 10, 10000);
    std::signal(SIGINT, Interrompi);
    std::signal(SIGTERM, Interrompi);

    ServerProva server;
    if (!server.Pronto()) {
        out << "no server: " << server.Errore() << '\n';
        return 1;
    }
    {
        QSqlDatabase db = server.Connetti(QStringLiteral("prepara"), ServerProva::Amministratore());
        QString errore;
        const bool preparato = registro::PreparaServer(db, &errore);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("prepara"));
        if (!preparato) {
            out << "server not prepared: " << errore << '\n';
            return 1;
        }
    }
    // The computers' password, in a password file only its owner reads, as
    // the administrator's set-up has it. Role statements bind nothing: the
    // password is our own hex digits.
    QTemporaryDir lab;
    const QString parola = QString::number(QRandomGenerator::system()->generate64(), 16);
    const QString filePassword = lab.filePath(QStringLiteral("pgpass"));
    {
        QFile f(filePassword);
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            out << "password file not written: " << f.errorString() << '\n';
            return 1;
        }
        f.write(QStringLiteral("*:*:%1:%2:%3\n").arg(ServerProva::Database(), registro::RuoloAlunni(), parola).toUtf8());
    }
    if (!server.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni PASSWORD '%1'").arg(parola))) {
        out << "no password for the computers' role\n";
        return 1;
    }
    const QVariant classe = server.Valore(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?) RETURNING id"),
                                          {QUuid::createUuid().toString(QUuid::WithoutBraces), NomeClasse()});
    for (int n = 1; n <= computer; ++n)
        if (!classe.isValid() || !server.Esegui(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"),
                                                {QUuid::createUuid().toString(QUuid::WithoutBraces), classe, NomeAlunno(n)})) {
            out << "the class and its pupils not made\n";
            return 1;
        }

    const QString stringa = server.Stringa(registro::RuoloAlunni()) + QStringLiteral(" passfile=") + filePassword;
    {
        // As a computer would connect: a lab that cannot gives the server's words at once.
        registro::Server s;
        QString errore;
        const bool collegato = registro::LeggiServer(stringa, QString(), &s, &errore) &&
                               registro::ApriServer(s, QStringLiteral("prova"), QString(), QString(), &errore);
        QSqlDatabase::removeDatabase(QStringLiteral("prova"));
        if (!collegato) {
            out << "the computers cannot connect: " << errore << '\n';
            return 1;
        }
    }
    std::vector<Figlio> figli(static_cast<size_t>(computer));
    for (int n = 1; n <= computer; ++n) {
        Figlio &f = figli[static_cast<size_t>(n - 1)];
        f.processo = std::make_unique<QProcess>();
        f.processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        f.processo->start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--computer-figlio"), QString::number(n), QStringLiteral("--server"), stringa,
                           QStringLiteral("--registro"), lab.filePath(QStringLiteral("computer%1.sqlite").arg(n)),
                           QStringLiteral("--secondi"), QString::number(secondi), QStringLiteral("--ogni"),
                           QString::number(ogni)});
    }
    const auto finiti = [&] {
        return std::all_of(figli.begin(), figli.end(),
                           [](const Figlio &f) { return f.processo->state() == QProcess::NotRunning; });
    };
    const bool tuttiPronti = Attendi(figli, AttesaAvvioMs, [&] {
        return std::all_of(figli.begin(), figli.end(), [](const Figlio &f) { return f.pronto; }) ||
               std::any_of(figli.begin(), figli.end(), [](const Figlio &f) {
                   return f.processo->state() == QProcess::NotRunning && !f.pronto;
               });
    }) && std::all_of(figli.begin(), figli.end(), [](const Figlio &f) { return f.pronto; });
    if (!tuttiPronti) {
        Ferma(figli);
        out << "not every computer got its pupil: the lab is stopped\n";
        return 1;
    }

    // Halfway, the server goes away and comes back (its clients cut at once).
    QElapsedTimer orologio;
    orologio.start();
    const qint64 inizio = QDateTime::currentMSecsSinceEpoch();
    Attendi(figli, secondi * 500LL, [] { return false; });
    const qint64 fermato = QDateTime::currentMSecsSinceEpoch();
    const bool riavviato = !interrotto && server.Ferma("fast") && server.Avvia();
    const qint64 ripartito = QDateTime::currentMSecsSinceEpoch();
    if (!riavviato && !interrotto)
        out << "the server was not restarted: " << server.Errore() << '\n';

    const qint64 resto = secondi * 1000LL - orologio.elapsed() + 2LL * AttesaInvioMs + 30000;
    const bool tuttiFiniti = Attendi(figli, resto, finiti);
    Ferma(figli);
    for (Figlio &f : figli)
        Leggi(f);

    // What the computers say.
    qint64 registrate = 0, rimaste = 0, oltre = 0, attese = 0, prelazioni = 0;
    double massimo = 0, lente = 0, lenteCpu = 0;
    int conFigure = 0, cadute = 0, nonSvuotati = 0;
    QHash<QString, qint64> perAlunno;
    for (size_t i = 0; i < figli.size(); ++i) {
        const Figlio &f = figli[i];
        if (f.figure.isEmpty() || f.processo->exitStatus() != QProcess::NormalExit || f.processo->exitCode() != 0)
            continue;
        ++conFigure;
        perAlunno.insert(NomeAlunno(static_cast<int>(i) + 1), f.figure.value(QStringLiteral("registrate")).toLongLong());
        registrate += f.figure.value(QStringLiteral("registrate")).toLongLong();
        rimaste += f.figure.value(QStringLiteral("rimaste")).toLongLong();
        oltre += f.figure.value(QStringLiteral("oltre_1ms")).toLongLong();
        attese += f.figure.value(QStringLiteral("attese")).toLongLong();
        prelazioni += f.figure.value(QStringLiteral("prelazioni")).toLongLong();
        lente += f.figure.value(QStringLiteral("lente_ms")).toDouble();
        lenteCpu += f.figure.value(QStringLiteral("lente_cpu_ms")).toDouble();
        massimo = std::max(massimo, f.figure.value(QStringLiteral("massimo_ms")).toDouble());
        cadute += f.figure.value(QStringLiteral("cadute")).toInt() > 0 ? 1 : 0;
        nonSvuotati += f.figure.value(QStringLiteral("svuotato")) == QLatin1String("1") ? 0 : 1;
    }

    // What the server holds.
    const qint64 righe = server.Valore(QStringLiteral("SELECT count(*) FROM risposte")).toLongLong();
    const qint64 uuid = server.Valore(QStringLiteral("SELECT count(DISTINCT uuid) FROM risposte")).toLongLong();
    const qint64 distinte =
        server.Valore(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT alunno, domanda FROM risposte) d")).toLongLong();
    int computerDiversi = 0;
    std::vector<double> ritardi, prima, durante, dopo;
    {
        QSqlDatabase db = server.Connetti(QStringLiteral("conta"), ServerProva::Amministratore());
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT a.nome, count(r.id) FROM alunni a LEFT JOIN risposte r ON r.alunno = a.id GROUP BY a.nome")))
            while (q.next())
                computerDiversi += q.value(1).toLongLong() == perAlunno.value(q.value(0).toString(), -1) ? 0 : 1;
        else
            computerDiversi = computer;
        if (q.exec(QStringLiteral("SELECT quando, ricevuta FROM risposte")))
            while (q.next()) {
                const qint64 quando = q.value(0).toLongLong();
                const double ritardo = static_cast<double>(q.value(1).toLongLong() - quando);
                ritardi.push_back(ritardo);
                (quando < fermato ? prima : quando < ripartito ? durante : dopo).push_back(ritardo);
            }
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("conta"));
    }

    out << QStringLiteral("school's register: %1 computers (processes), an answer every %2 ms each for %3 s, "
                          "one PostgreSQL on a Unix socket\n")
               .arg(computer).arg(ogni).arg(secondi);
    out << QStringLiteral("server restarted (fast stop, start) at %1 s: down for %2 ms%3\n")
               .arg((fermato - inizio) / 1000.0, 0, 'f', 1)
               .arg(ripartito - fermato)
               .arg(riavviato ? QString() : QStringLiteral(" (NOT restarted)"));
    out << QStringLiteral("answers recorded %1 (%2 of %3 computers reporting); rows on the server %4, distinct uuids %5, "
                          "distinct answers %6; %7 still waiting on the computers\n")
               .arg(registrate).arg(conFigure).arg(computer).arg(righe).arg(uuid).arg(distinte).arg(rimaste);
    const auto riga = [&](const QString &nome, const std::vector<double> &v) {
        out << QStringLiteral("  %1: %2 answers, median %3, 99th percentile %4, max %5\n")
                   .arg(nome, -22).arg(v.size())
                   .arg(Ms(Percentile(v, 0.5)), Ms(Percentile(v, 0.99)), Ms(Percentile(v, 1.0)));
    };
    out << "delay from answer to server row (ricevuta - quando):\n";
    riga(QStringLiteral("all"), ritardi);
    riga(QStringLiteral("before the restart"), prima);
    riga(QStringLiteral("while it restarted"), durante);
    riga(QStringLiteral("after the restart"), dopo);
    out << QStringLiteral("screens' thread: Registra at most %1 ms over all computers; %2 of %3 calls over 1 ms\n")
               .arg(massimo, 0, 'f', 3).arg(oltre).arg(registrate);
    if (oltre > 0)
        out << QStringLiteral("  of those: %1 waited (a lock or the disk), %2 lost the processor to another process, "
                              "%3 neither (the machine itself not running); on the processor %4 ms of their %5 ms\n")
                   .arg(attese).arg(prelazioni).arg(oltre - attese - prelazioni)
                   .arg(lenteCpu, 0, 'f', 2).arg(lente, 0, 'f', 2);
    out << QStringLiteral("%1 of %2 computers saw the server go away (\"registro non in linea\") and sent all the same\n")
               .arg(cadute).arg(conFigure);

    QStringList guasti;
    if (interrotto)
        guasti << QStringLiteral("interrupted");
    if (!tuttiFiniti)
        guasti << QStringLiteral("computers killed after overrunning");
    if (conFigure != computer)
        guasti << QStringLiteral("%1 computers gave no figures").arg(computer - conFigure);
    if (!riavviato)
        guasti << QStringLiteral("no restart");
    if (registrate != righe)
        guasti << QStringLiteral("answers recorded %1, rows on the server %2").arg(registrate).arg(righe);
    if (uuid != righe || distinte != righe)
        guasti << QStringLiteral("answers twice on the server");
    if (computerDiversi > 0)
        guasti << QStringLiteral("%1 computers' answers differ from their rows on the server").arg(computerDiversi);
    if (rimaste > 0 || nonSvuotati > 0)
        guasti << QStringLiteral("answers left unsent");
    if (registrate != static_cast<qint64>(computer) * std::max(1, secondi * 1000 / ogni))
        guasti << QStringLiteral("fewer answers recorded than asked");
    out << (guasti.isEmpty() ? QStringLiteral("all answers on the server, each once\n")
                             : QStringLiteral("FAILED: %1\n").arg(guasti.join(QStringLiteral("; "))));
    out.flush();
    return guasti.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.contains(QStringLiteral("--computer-figlio")))
        return Computer(argomenti);
    return Laboratorio(argomenti);
}
