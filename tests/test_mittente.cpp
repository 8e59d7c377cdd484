// The sender, on real SQLite registers and a real PostgreSQL of the test's
// own: every answer of the school's pupils reaches the server once, through a
// server down, restarting, a reply lost after the commit, a month switched off
// and a killed program; the lists of classes and pupils are the server's.
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUuid>
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "postgresprova.h"
#include "registro/archivio.h"
#include "registroprova.h"
#include "registro/mittente.h"
#include "registro/scuola.h"

using registro::Archivio;
using registro::Esito;
using registro::Risposta;
using registro::StatoServer;

namespace {

constexpr int Attesa = 30000;   // the most a test waits for the sender (never a measure)

// Random for each run: the first 8 hex digits of a UUID, such as alunni-3f9c01ab. initTestCase
// gives it to the role and writes the same value in the password file. Hex digits need no escaping
// either inside the quotes of the ALTER ROLE or in the file, where a colon or a backslash would.
const QString ParolaAlunni = QStringLiteral("alunni-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));

// Null when the register can't be opened, with the reason in the test's log; callers check the
// pointer before they use it. The caller owns the register, and dropping the pointer closes it:
// several tests open the same file again afterwards.
std::unique_ptr<Archivio> Apri(const QString &percorso)
{
    QString e;
    std::unique_ptr<Archivio> a(virgolati_apri_archivio(percorso, 0600, &e));
    if (!a)
        qWarning("register not opened: %s", qPrintable(e));
    return a;
}

// The answer is worked out from i alone, so ControllaSulServer can build it again from the number
// it reads in domanda and compare each field. For i = 5: tipo 5, esito 2, messaggio
// "virgola.doppia", secondi 0.725.
Risposta UnaRisposta(int i, qint64 quando = 0)
{
    Risposta r;
    // With quando left at 0 each answer has a time of its own, i milliseconds after a fixed one; a
    // given quando is shared by all the answers made with it, and then only domanda and the other
    // fields tell them apart.
    r.quando = quando ? quando : 1'760'000'000'000 + i;
    r.schermata = QStringLiteral("Formmag");
    r.tipo = i % 7;
    r.domanda = QStringLiteral("4,8 ? 4,63 n.%1").arg(i);
    r.attesa = QStringLiteral(">");
    // Quotes of three kinds, a backslash, an accented letter and a character outside the 16-bit
    // range: any wrong quoting or encoding on the way to the server changes the text and shows in
    // the comparison.
    r.data = QStringLiteral("«%1» l'ò \"😀\" \\").arg(i);
    r.esito = static_cast<Esito>(i % 3);
    r.messaggio = i % 3 == 2 ? QStringLiteral("virgola.doppia") : QString();
    // Eighths are exact in binary but 0.1 is not, so the sum needs all the digits of a double: a
    // value shortened on its way would fail the exact comparison in ControllaSulServer.
    r.secondi = i / 8.0 + 0.1;
    return r;
}

// The pupil of that name in any class shown (0: none).
qint64 IdAlunno(Archivio &a, const QString &nome)
{
    // The first match wins, so the tests keep each pupil's name in one shown class only. Zero can
    // stand for "none" because the tests take ids to be positive.
    for (const registro::Classe &c : a.Classi())
        for (const registro::Alunno &al : a.Alunni(c.id))
            if (al.nome == nome)
                return al.id;
    return 0;
}

// Each entry is the name and the register's own id, such as "Carla:7", so one comparison shows
// both that a name changed and that it stayed on the right row. A class that isn't shown gives an
// empty list.
QStringList NomiAlunni(Archivio &a, const QString &classe)
{
    QStringList nomi;
    for (const registro::Classe &c : a.Classi())
        if (c.nome == classe)
            for (const registro::Alunno &al : a.Alunni(c.id))
                nomi << QStringLiteral("%1:%2").arg(al.nome).arg(al.id);
    return nomi;
}

QStringList NomiClassi(Archivio &a)
{
    QStringList nomi;
    for (const registro::Classe &c : a.Classi())
        nomi << c.nome;
    return nomi;
}

// ---- a connection that loses a message, between the sender and the server ----
//
// Listens where libpq looks for a server in its own folder and forwards every
// byte both ways, one whole message at a time, until the first COMMIT: then
// it closes both sides, either before the COMMIT reaches the server or after
// the server committed and before its reply reaches the sender; or it holds
// the COMMIT and both sides, as a network gone quiet would, until it ends.
class Tramite {
public:
    // The first two look alike to the sender, which gets no reply in either case, but differ on
    // the server: before the COMMIT nothing was stored and the answers must go again; after it
    // they are stored and sending them again must not double them. The third leaves the sender
    // waiting on an open connection.
    enum class Taglio { PrimaDelCommit, DopoIlCommit, Trattieni };

    // The socket takes the name libpq derives from a host folder and port 5432, so a connection
    // string needs only Cartella() as its host. The thread starts after everything else succeeded;
    // on a failure pronto_ stays false and there is no thread to stop.
    Tramite(const QString &cartellaServer, Taglio taglio)
        : server_(cartellaServer + QStringLiteral("/.s.PGSQL.5432")), taglio_(taglio)
    {
        // Closed on exec, here and on the other descriptors: a copy inherited by a program started
        // meanwhile would keep a connection open after this side closed it, and the cut would not
        // be seen.
        ascolto_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un indirizzo = Indirizzo(dir_.path() + QStringLiteral("/.s.PGSQL.5432"));
        if (ascolto_ < 0 || ::bind(ascolto_, reinterpret_cast<const sockaddr *>(&indirizzo), sizeof indirizzo) != 0
            || ::listen(ascolto_, 16) != 0 || ::pipe2(fine_, O_CLOEXEC) != 0)
            return;
        pronto_ = true;
        thread_ = std::thread([this] { Gira(); });
    }
    ~Tramite()
    {
        // Gira waits in poll without a time limit, so a byte in the pipe is what wakes it. The
        // join comes before the descriptors are closed, or the thread could poll numbers already
        // closed or given to something else.
        if (thread_.joinable()) {
            const char c = 0;
            (void)!::write(fine_[1], &c, 1);
            thread_.join();
        }
        for (int fd : {ascolto_, fine_[0], fine_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    bool Pronto() const { return pronto_; }
    QString Cartella() const { return dir_.path(); }
    int Tagli() const { return tagli_; }

private:
    // Holds plain descriptor numbers and owns nothing: pairs are copied from list to list in Gira,
    // which closes them once, when a pair is dropped or at the end. The two buffers keep bytes
    // read that don't yet make a whole message.
    struct Coppia {
        int cliente = -1, server = -1;
        QByteArray daCliente, daServer;
        bool avviata = false;   // the client's first message, which has no type byte, went
        bool ferma = false;     // held: nothing more goes either way
    };

    static sockaddr_un Indirizzo(const QString &percorso)
    {
        // The structure starts zeroed and is passed whole to bind and connect, so the path ends at
        // its first zero. The path has to fit in sun_path; qstrncpy cuts what is longer and still
        // terminates it.
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(percorso);
        qstrncpy(a.sun_path, p.constData(), sizeof a.sun_path);
        return a;
    }

    // A write on a stream socket may take only part of the bytes, so this goes on from where the
    // last one stopped. False means the other side can't be written to, and Inoltra then has the
    // pair closed.
    static bool ScriviTutto(int fd, const char *dati, qsizetype n)
    {
        while (n > 0) {
            const ssize_t scritti = ::write(fd, dati, size_t(n));
            if (scritti <= 0)
                return false;
            dati += scritti;
            n -= scritti;
        }
        return true;
    }

    // The protocol sends lengths with the high byte first: 00 00 00 0B is 11. The bytes are read
    // as unsigned, since a char of 0x80 or more could otherwise extend its sign over the other
    // bytes. The caller has checked that four bytes are there from da on.
    static qint32 Lunghezza(const QByteArray &b, int da)
    {
        const auto *u = reinterpret_cast<const unsigned char *>(b.constData() + da);
        return qint32(quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]));
    }

    // Forwards the whole messages in buf to fd; false when the pair must be closed.
    bool Inoltra(Coppia &c, bool dalCliente)
    {
        QByteArray &buf = dalCliente ? c.daCliente : c.daServer;
        const int verso = dalCliente ? c.server : c.cliente;
        // Once the pair is held the loop stops for both directions; bytes read from the server in
        // the same turn as the held COMMIT just stay in the buffer.
        while (!c.ferma) {
            const bool senzaTipo = dalCliente && !c.avviata;
            // A message starts with a type byte and four bytes of length; the client's first one
            // has only the length.
            const int testa = senzaTipo ? 4 : 5;
            if (buf.size() < testa)
                return true;
            const qint32 lunghezza = Lunghezza(buf, senzaTipo ? 0 : 1);
            // The length counts its own four bytes but not the type byte. A COMMIT query is 'Q',
            // then 11 (4 for the length, 6 letters, a final zero), so 12 bytes in all.
            const qsizetype tutto = (senzaTipo ? 0 : 1) + lunghezza;
            // A length under 4 can't be right, and the pair is closed; otherwise the message is
            // only incomplete, and the rest comes with a later read.
            if (lunghezza < 4 || buf.size() < tutto)
                return lunghezza >= 4;
            const QByteArray messaggio = buf.left(tutto);
            buf.remove(0, tutto);
            c.avviata = c.avviata || dalCliente;
            const QByteArray corpo = messaggio.mid(5);
            // The 7 takes in the zero that ends the string, both in the client's query ('Q') and
            // in the server's notice that the command is complete ('C'). The type is checked by
            // direction because the same letter means different things from the two sides. This
            // sees a COMMIT sent as a simple query with exactly this text.
            const bool commit = !senzaTipo && corpo == QByteArray("COMMIT", 7)
                                && messaggio[0] == (dalCliente ? 'Q' : 'C');
            // The message has already left the buffer, so the COMMIT is never passed on, even
            // later. Both sockets stay open: the sender sees a silence and not an error.
            if (commit && tagli_ == 0 && taglio_ == Taglio::Trattieni && dalCliente) {
                ++tagli_;
                c.ferma = true;
                return true;
            }
            // The last comparison picks the direction: PrimaDelCommit is true for the client's
            // query, DopoIlCommit for the server's reply. Trattieni is ruled out first, since it
            // would otherwise count as DopoIlCommit. With tagli_ at 1 nothing more is cut, so the
            // sender's next connection works as through a plain link.
            if (commit && tagli_ == 0 && taglio_ != Taglio::Trattieni && (taglio_ == Taglio::PrimaDelCommit) == dalCliente) {
                ++tagli_;
                return false;
            }
            if (!ScriviTutto(verso, messaggio.constData(), messaggio.size()))
                return false;
        }
        return true;
    }

    // One thread serves the listening socket and all the pairs, so the list of pairs needs no
    // lock. It ends when the destructor writes to the pipe.
    void Gira()
    {
        std::vector<Coppia> coppie;
        for (;;) {
            // Rebuilt at every turn, in a fixed order: the pipe, the listening socket, then two
            // entries for each pair. Pair i has its client at 2 + 2i and its server at 3 + 2i,
            // which the reading loop below counts on.
            std::vector<pollfd> attese{{fine_[0], POLLIN, 0}, {ascolto_, POLLIN, 0}};
            for (const Coppia &c : coppie) {
                // A negative descriptor is one poll passes over.
                attese.push_back({c.ferma ? -1 : c.cliente, POLLIN, 0});
                attese.push_back({c.ferma ? -1 : c.server, POLLIN, 0});
            }
            if (::poll(attese.data(), attese.size(), -1) < 0)
                continue;
            // Looked at before the rest, so that traffic still coming in can't put off the end.
            if (attese[0].revents)
                break;
            if (attese[1].revents & POLLIN) {
                Coppia c;
                c.cliente = ::accept4(ascolto_, nullptr, nullptr, SOCK_CLOEXEC);
                c.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_un a = Indirizzo(server_);
                // With the server down the connect fails and the client is closed at once, so the
                // sender finds a connection that breaks, not one that hangs.
                if (c.cliente >= 0 && c.server >= 0
                    && ::connect(c.server, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
                    coppie.push_back(c);
                } else {
                    for (int fd : {c.cliente, c.server})
                        if (fd >= 0)
                            ::close(fd);
                }
                // attese has no entries for a pair just added, and the loop below would read past
                // its end. Nothing is lost by skipping it: poll reports unread bytes again at the
                // next turn.
                continue;   // the list of descriptors changed
            }
            std::vector<Coppia> rimaste;
            for (size_t i = 0; i < coppie.size(); ++i) {
                Coppia &c = coppie[i];
                bool aperta = true;
                for (const bool dalCliente : {true, false}) {
                    const pollfd &p = attese[2 + 2 * i + (dalCliente ? 0 : 1)];
                    // When the client's side has ended the pair, the server's entry is skipped. A
                    // hang-up or an error also leads to the read, which returns what is left and
                    // then zero or less.
                    if (!aperta || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    char dati[65536];
                    const ssize_t letti = ::read(p.fd, dati, sizeof dati);
                    // The end of one side ends both: aperta goes false and the two sockets are
                    // closed together, so a loss on one side is seen on the other. What was
                    // already read and whole has been forwarded by then.
                    if (letti <= 0) {
                        aperta = false;
                        continue;
                    }
                    (dalCliente ? c.daCliente : c.daServer).append(dati, letti);
                    aperta = Inoltra(c, dalCliente);
                }
                if (aperta) {
                    rimaste.push_back(c);
                } else {
                    ::close(c.cliente);
                    ::close(c.server);
                }
            }
            coppie.swap(rimaste);
        }
        // Held pairs are closed here too. That is what frees a sender still waiting for the reply
        // to its COMMIT when the proxy goes.
        for (const Coppia &c : coppie) {
            ::close(c.cliente);
            ::close(c.server);
        }
    }

    QTemporaryDir dir_;
    const QString server_;
    const Taglio taglio_;
    int ascolto_ = -1;
    int fine_[2] = {-1, -1};
    bool pronto_ = false;
    // Written by the proxy's thread and read by the test while it runs, hence atomic. It only ever
    // goes from 0 to 1.
    std::atomic<int> tagli_{0};
    std::thread thread_;
};

// ---- a program killed with answers in its journal only, in a process of its own ----

int Figlio(int argc, char **argv)
{
    // What follows the program's name and --figlio: the register's path, the pupil's id and how
    // many answers to give. The parent test, diarioDiUnUcciso, passes them in this order.
    QCoreApplication app(argc, argv);
    const QStringList arg = app.arguments().mid(2);
    std::unique_ptr<Archivio> a(virgolati_apri_archivio(arg.value(0), 0600, nullptr));
    if (!a)
        return 3;
    a->ScegliAlunno(arg.value(1).toLongLong());
    // The writer kept busy: every answer is in the journal only when killed.
    TieniOccupatoLoScrittore(*a);
    for (int i = 0; i < arg.value(2).toInt(); ++i)
        a->Registra(UnaRisposta(i));
    // Printed after the last Registra returned, and flushed at once: the parent kills this process
    // as soon as it reads it, and counts on all the answers having been given.
    QTextStream(stdout) << "ok" << Qt::endl;
    // Stays alive without leaving the function, so the register's destructor never runs and
    // nothing is closed in good order. The loop is there because pause returns after a handled
    // signal.
    for (;;)
        ::pause();
}

}  // namespace

// All the tests share one server, which init empties, while each has registers in a folder of its
// own. Qt runs initTestCase once, and init and cleanup around every test and every row of its
// data.
class TestMittente : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rispostePrimaDelServerArrivanoUnaVolta();
    void rispostaSenzaConferma_data();
    void rispostaSenzaConferma();
    void riavvioDuranteLeRisposte();
    void unMeseSpento();
    void alunnoToltoSulServer();
    void listeDalServer();
    void diarioDiUnUcciso();
    void chiusoMentreIlServerTace();
    void impostazioniRifiutate();

private:
    QString Stringa(const QString &host = QString()) const
    {
        // A folder as host makes libpq use the Unix socket in it, the server's or the proxy's. The
        // password is only named by its file: impostazioniRifiutate shows that a string with a
        // password inside is refused.
        return QStringLiteral("host=%1 dbname=%2 user=%3 passfile=%4")
            .arg(host.isEmpty() ? server_.Cartella() : host, ServerProva::Database(), registro::RuoloAlunni(),
                 fileParole_);
    }
    // The register connected to the school's server (at host: a proxy's folder).
    bool Collega(Archivio &a, const QString &host = QString())
    {
        // True says that the settings were accepted, not that the server answered: unMeseSpento
        // expects true with the server stopped. Tests that need the lists wait for a pupil to
        // appear.
        QString e;
        const bool ok = a.Collega({Stringa(host), QString()}, &e);
        if (!ok)
            qWarning("Collega: %s", qPrintable(e));
        return ok;
    }
    QString ClasseSulServer(const QString &nome)
    {
        // The uuid is returned because it goes on naming the row when the test renames it or
        // compares it with the register's copy.
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        server_.Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"), {uuid, nome});
        return uuid;
    }
    QString AlunnoSulServer(const QString &classe, const QString &nome)
    {
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The class is given by uuid and turned into the server's own id in the same statement; a
        // uuid that matches no class inserts no row.
        server_.Esegui(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) SELECT ?, id, ? FROM classi WHERE uuid = ?"),
                       {uuid, nome, classe});
        return uuid;
    }
    qint64 SulServer(const QString &dove = QStringLiteral("true"))
    {
        // dove is appended as SQL, and may use r for the answers and a for the pupils, as in
        // a.uuid = '...'. Left out, it counts them all.
        return server_.Valore(QStringLiteral("SELECT count(*) FROM risposte r JOIN alunni a ON a.id = r.alunno WHERE ") + dove)
            .toLongLong();
    }
    // Each of the answers 0..n-1 (as UnaRisposta makes them) once on the
    // server for the pupil, with every field as given; empty when so.
    QString ControllaSulServer(const QString &alunno, int n, qint64 quando = 0);
    // A register with one class "4ª A" of the server's and its pupils, copied.
    struct Laboratorio {
        // Declared before the register so that it is destroyed after it: the file is closed before
        // its folder is deleted.
        QTemporaryDir dir;
        std::unique_ptr<Archivio> archivio;
        QString percorso() const { return dir.filePath(QStringLiteral("registro.sqlite")); }
    };

    ServerProva server_;
    QTemporaryDir dirParole_;
    QString fileParole_;
};

void TestMittente::initTestCase()
{
    QVERIFY2(server_.Pronto(), qPrintable(server_.Errore()));
    {
        // The block makes the handle go before removeDatabase, which complains of a connection
        // still in use when a copy is alive.
        QSqlDatabase db = server_.Connetti(QStringLiteral("prepara"), ServerProva::Amministratore());
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QString errore;
        QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prepara"));
    QVERIFY(server_.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni PASSWORD '%1'").arg(ParolaAlunni)));
    // The pupils' password where libpq finds it, readable by its owner only.
    fileParole_ = dirParole_.filePath(QStringLiteral("pgpass"));
    QFile f(fileParole_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The fields are host, port, database, user and password. The stars match any host and port,
    // so the one line serves for the server's folder and for each proxy's.
    f.write(QStringLiteral("*:*:%1:%2:%3\n").arg(ServerProva::Database(), registro::RuoloAlunni(), ParolaAlunni).toUtf8());
    f.close();
    // On Unix, libpq ignores a password file that its group or others can open, and the connection
    // would then fail for lack of a password.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
}

void TestMittente::init()
{
    // Set again before every test, because rispostePrimaDelServerArrivanoUnaVolta raises the
    // second to an hour and the values outlive it.
    registro::AttesaMassimaMs() = 200;
    registro::PeriodoListeMs() = 200;
    QVERIFY(server_.Avvia());
    // alunnoToltoSulServer takes the login away for a while; if it failed halfway, the tests after
    // it would never connect. The server is started first for the same reason, as a test may have
    // left it stopped.
    QVERIFY(server_.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni LOGIN")));
    // Answers first, then pupils, then classes: each row goes before the one it refers to.
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM risposte")));
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM alunni")));
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM classi")));
}

void TestMittente::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("server log:\n%s", qPrintable(server_.Registro().right(4000)));
}

// Returns the differences as text, so that a failed QCOMPARE with an empty string prints what went
// wrong. It reads as the administrator, straight from the server, and works out the expected
// values from the rows themselves.
QString TestMittente::ControllaSulServer(const QString &alunno, int n, qint64 quando)
{
    QSqlDatabase db = server_.Connetti(QStringLiteral("controllo"), ServerProva::Amministratore());
    QString sbagliato;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT r.quando, r.schermata, r.tipo, r.domanda, r.attesa, r.data, r.esito, r.messaggio,"
                                 " r.secondi FROM risposte r JOIN alunni a ON a.id = r.alunno WHERE a.uuid = ?"
                                 " ORDER BY r.id"));
        q.addBindValue(alunno);
        if (!q.exec())
            return q.lastError().text();
        std::map<QString, int> viste;
        int righe = 0;
        while (q.next()) {
            ++righe;
            const QString domanda = q.value(3).toString();
            // The number after "n." says which answer the row should be: "4,8 ? 4,63 n.12" gives
            // 12. A text changed on its way gives a wrong number or a different domanda, and is
            // reported either way.
            const int i = domanda.section(QLatin1String("n."), 1).toInt();
            const Risposta r = UnaRisposta(i, quando);
            ++viste[domanda];
            if (q.value(0).toLongLong() != r.quando || q.value(1).toString() != r.schermata || q.value(2).toInt() != r.tipo
                || domanda != r.domanda || q.value(4).toString() != r.attesa || q.value(5).toString() != r.data
                || q.value(6).toInt() != int(r.esito) || q.value(7).toString() != r.messaggio
                || q.value(8).toDouble() != r.secondi)
                sbagliato += QStringLiteral("answer %1 changed on its way; ").arg(i);
        }
        // An answer that isn't there counts as 0, since the map adds a zero for a missing key.
        // Doubles show here as "2 times". The time isn't needed, as domanda doesn't depend on it.
        for (int i = 0; i < n; ++i)
            if (viste[UnaRisposta(i).domanda] != 1)
                sbagliato += QStringLiteral("answer %1 %2 times; ").arg(i).arg(viste[UnaRisposta(i).domanda]);
        // Catches rows beyond the expected ones, such as an answer numbered n or more, which the
        // loop above doesn't look for.
        if (righe != n)
            sbagliato += QStringLiteral("%1 rows for %2 answers").arg(righe).arg(n);
    }
    db.close();
    // Drops the last handle to the connection, as the block above did with the query, so that
    // removeDatabase finds it unused and the name can be taken again at the next call.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("controllo"));
    return sbagliato;
}

void TestMittente::rispostePrimaDelServerArrivanoUnaVolta()
{
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    Laboratorio lab;
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    Archivio &a = *lab.archivio;
    // The lists only as the connection is made: what follows is the wake-up's.
    registro::PeriodoListeMs() = 3600 * 1000;
    QCOMPARE(a.Stato(), StatoServer::Nessuno);
    QMutex mutex;
    QList<StatoServer> stati;
    // The lock lets the notice come on another thread while the test reads the list. The state is
    // checked in both ways, by asking and by notice, since either could be late or missing.
    a.QuandoStatoCambia([&](StatoServer s) {
        QMutexLocker l(&mutex);
        stati.append(s);
    });
    const auto ultimo = [&] {
        QMutexLocker l(&mutex);
        return stati.isEmpty() ? StatoServer::Nessuno : stati.last();
    };
    QVERIFY(Collega(a));
    QCOMPARE(a.Collegato().server, Stringa());
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Anna")) > 0, Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(a.Stato(), StatoServer::InLinea, Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(ultimo(), StatoServer::InLinea, Attesa);

    // Stopped before the first answer, so that none can slip through and the count of those
    // waiting is exactly 20.
    QVERIFY(server_.Ferma());
    a.ScegliAlunno(IdAlunno(a, QStringLiteral("Anna")));
    for (int i = 0; i < 20; ++i)
        a.Registra(UnaRisposta(i));
    QVERIFY(a.Svuota(Attesa));
    QCOMPARE(a.DaInviare(), 20);
    QTRY_COMPARE_WITH_TIMEOUT(a.Stato(), StatoServer::NonInLinea, Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(ultimo(), StatoServer::NonInLinea, Attesa);
    // Still the school's list, from the copy.
    QCOMPARE(NomiClassi(a), QStringList{QStringLiteral("4ª A")});

    QVERIFY(server_.Avvia());
    QTRY_COMPARE_WITH_TIMEOUT(a.DaInviare(), 0, Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(ultimo(), StatoServer::InLinea, Attesa);
    QCOMPARE(a.Stato(), StatoServer::InLinea);
    QCOMPARE(ControllaSulServer(anna, 20), QString());
    // In line, an answer goes at once, not at the next reading of the lists.
    a.Registra(UnaRisposta(20));
    QVERIFY(a.Svuota(Attesa));
    // The lists are read once an hour here and Attesa is 30 seconds, so the answer can't have
    // waited for the next reading to be sent.
    QTRY_COMPARE_WITH_TIMEOUT(a.DaInviare(), 0, Attesa);
    QCOMPARE(ControllaSulServer(anna, 21), QString());
}

void TestMittente::rispostaSenzaConferma_data()
{
    // Passed as a plain int because a test column needs a type known to Qt's meta-type system; the
    // test turns it back into a Taglio.
    QTest::addColumn<int>("taglio");
    QTest::newRow("la risposta al COMMIT persa") << int(Tramite::Taglio::DopoIlCommit);
    QTest::newRow("il COMMIT perso") << int(Tramite::Taglio::PrimaDelCommit);
}

void TestMittente::rispostaSenzaConferma()
{
    QFETCH(int, taglio);
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    Tramite tramite(server_.Cartella(), Tramite::Taglio(taglio));
    QVERIFY(tramite.Pronto());
    Laboratorio lab;
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    Archivio &a = *lab.archivio;
    QVERIFY(Collega(a, tramite.Cartella()));
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Anna")) > 0, Attesa);
    a.ScegliAlunno(IdAlunno(a, QStringLiteral("Anna")));
    for (int i = 0; i < 5; ++i)
        a.Registra(UnaRisposta(i));
    // Waits for the cut first: an empty queue proves something only once the loss has happened.
    // Without a new try the first five would show as "0 times" in one row of data, and with a
    // careless one as "2 times" in the other.
    QTRY_COMPARE_WITH_TIMEOUT(tramite.Tagli(), 1, Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(a.DaInviare(), 0, Attesa);
    QCOMPARE(ControllaSulServer(anna, 5), QString());
    // And the answers after it are not held up.
    for (int i = 5; i < 10; ++i)
        a.Registra(UnaRisposta(i));
    // The server is asked before the queue: the rows are there before the sender can know it, so
    // the last line still has to wait for the queue to empty.
    QTRY_COMPARE_WITH_TIMEOUT(SulServer(), 10, Attesa);
    QCOMPARE(ControllaSulServer(anna, 10), QString());
    QTRY_COMPARE_WITH_TIMEOUT(a.DaInviare(), 0, Attesa);
}

void TestMittente::riavvioDuranteLeRisposte()
{
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    Laboratorio lab;
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    Archivio &a = *lab.archivio;
    QVERIFY(Collega(a));
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Anna")) > 0, Attesa);
    a.ScegliAlunno(IdAlunno(a, QStringLiteral("Anna")));
    // 150 answers 4 ms apart take at least 0.6 seconds, which leaves room to stop the server after
    // the first 10 have arrived and have it back while the pupil still answers.
    constexpr int n = 150;
    std::thread alunno([&] {
        for (int i = 0; i < n; ++i) {
            a.Registra(UnaRisposta(i));
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    });
    // Stops whatever happens, at the same point of the stream.
    std::atomic<bool> primi{false};
    for (QDeadlineTimer t(Attesa); !primi && !t.hasExpired(); QTest::qWait(5))
        primi = SulServer() >= 10;
    // The results are kept and checked only after the join: QVERIFY leaves the function at a
    // failure, and a std::thread destroyed while still joinable ends the program. In the
    // "immediate" mode PostgreSQL drops its sessions without an orderly close and recovers from
    // its log at the next start.
    const bool fermato = server_.Ferma("immediate");
    // With the server down for 100 ms, up to about 25 more answers are given in the meantime.
    QTest::qWait(100);
    const bool avviato = server_.Avvia();
    alunno.join();
    QVERIFY(primi);
    QVERIFY(fermato);
    QVERIFY(avviato);
    QVERIFY(a.Svuota(Attesa));
    QTRY_COMPARE_WITH_TIMEOUT(a.DaInviare(), 0, Attesa);
    QCOMPARE(ControllaSulServer(anna, n), QString());
}

void TestMittente::unMeseSpento()
{
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    Laboratorio lab;
    // A class of this computer's own, from before the school's server.
    {
        auto a = Apri(lab.percorso());
        QVERIFY(a);
        QString e;
        const qint64 locale = a->AggiungiClasse(QStringLiteral("Doposcuola"), &e);
        QVERIFY2(locale > 0, qPrintable(e));
        QVERIFY2(a->AggiungiAlunno(locale, QStringLiteral("Zeno"), &e) > 0, qPrintable(e));
        QVERIFY(Collega(*a));
        QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(*a, QStringLiteral("Anna")) > 0, Attesa);
        // Doposcuola is no longer listed: once connected, only the server's classes are shown. The
        // end of the test looks for it in the file.
        QCOMPARE(NomiClassi(*a), QStringList{QStringLiteral("4ª A")});
    }
    QVERIFY(server_.Ferma());
    // The LL matters: 31 days are 2,678,400,000 ms, more than a 32-bit int can hold
    // (2,147,483,647).
    const qint64 unMeseFa = QDateTime::currentMSecsSinceEpoch() - 31LL * 24 * 3600 * 1000;
    {
        // Started with the server away: the lists are those of last time.
        auto a = Apri(lab.percorso());
        QVERIFY(a);
        QVERIFY(Collega(*a));
        // Compared without waiting: with the server away the state and the copied lists must be
        // there as soon as Collega returns.
        QCOMPARE(a->Stato(), StatoServer::NonInLinea);
        QCOMPARE(NomiClassi(*a), QStringList{QStringLiteral("4ª A")});
        QVERIFY(IdAlunno(*a, QStringLiteral("Anna")) > 0);
        a->ScegliAlunno(IdAlunno(*a, QStringLiteral("Anna")));
        for (int i = 0; i < 10; ++i)
            a->Registra(UnaRisposta(i, unMeseFa));
        QVERIFY(a->Svuota(Attesa));
        QCOMPARE(a->DaInviare(), 10);
    }
    QVERIFY(server_.Avvia());
    auto a = Apri(lab.percorso());
    QVERIFY(a);
    // The queue is kept in the file and survives the closing. Nothing has reached the server yet,
    // because this register isn't connected until the next lines.
    QCOMPARE(a->DaInviare(), 10);
    QCOMPARE(SulServer(), 0);
    QVERIFY(Collega(*a));
    QTRY_COMPARE_WITH_TIMEOUT(a->DaInviare(), 0, Attesa);
    // The server must hold the time at which the answers were given, a month ago, and not that of
    // their arrival.
    QCOMPARE(ControllaSulServer(anna, 10, unMeseFa), QString());
    // The computer's own class and pupil, untouched though not shown.
    QSqlQuery q(QSqlDatabase::database(a->ConnessioneLettura()));
    QVERIFY(q.exec(QStringLiteral("SELECT c.nome, a.nome, c.remoto, a.remoto FROM alunni a JOIN classi c ON c.id = a.classe"
                                  " WHERE a.nome = 'Zeno'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Doposcuola"));
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toInt(), 0);
}

void TestMittente::alunnoToltoSulServer()
{
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    const QString bruno = AlunnoSulServer(classe, QStringLiteral("Bruno"));
    Laboratorio lab;
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    Archivio &a = *lab.archivio;
    QVERIFY(Collega(a));
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Bruno")) > 0, Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(a.Stato(), StatoServer::InLinea, Attesa);
    // The server refuses the computers for a while: Anna's answers wait here,
    // then she is removed there, and the queue must go on past them.
    QVERIFY(server_.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni NOLOGIN")));
    // NOLOGIN only stops new connections; a session already open would go on sending, so those of
    // the role are ended too.
    QVERIFY(server_.Esegui(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'virgolati_alunni'")));
    const qint64 idAnna = IdAlunno(a, QStringLiteral("Anna"));
    a.ScegliAlunno(idAnna);
    for (int i = 0; i < 3; ++i)
        a.Registra(UnaRisposta(i));
    // Both pupils give the same three answers, so only the pupil tells them apart on the server.
    // Anna's come first in the queue, where they would block Bruno's if the sender insisted on
    // them.
    a.ScegliAlunno(IdAlunno(a, QStringLiteral("Bruno")));
    for (int i = 0; i < 3; ++i)
        a.Registra(UnaRisposta(i));
    QVERIFY(a.Svuota(Attesa));
    QCOMPARE(a.DaInviare(), 6);
    QTRY_COMPARE_WITH_TIMEOUT(a.Stato(), StatoServer::NonInLinea, Attesa);
    // Removed while the computers are still refused, so that none of her answers can arrive before
    // she goes. Of the 6 waiting, 3 no longer have a pupil there: the queue must still reach 0,
    // with 3 rows on the server.
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM alunni WHERE uuid = ?"), {anna}));
    QVERIFY(server_.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni LOGIN")));
    QTRY_COMPARE_WITH_TIMEOUT(a.DaInviare(), 0, Attesa);
    QCOMPARE(ControllaSulServer(bruno, 3), QString());
    QCOMPARE(SulServer(), 3);
    // Gone here too, with her answers.
    QTRY_COMPARE_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Anna")), 0, Attesa);
    // Asked with the id kept from before, since her name no longer finds one.
    QCOMPARE(a.RisposteDi(idAnna), 0);
    // Bruno is still the chosen pupil: the removal of Anna from the lists must not have changed
    // the choice.
    for (int i = 3; i < 6; ++i)
        a.Registra(UnaRisposta(i));
    QTRY_COMPARE_WITH_TIMEOUT(SulServer(), 6, Attesa);
    QCOMPARE(ControllaSulServer(bruno, 6), QString());
}

void TestMittente::listeDalServer()
{
    const QString classeA = ClasseSulServer(QStringLiteral("4ª A"));
    const QString classeB = ClasseSulServer(QStringLiteral("5ª B"));
    const QString anna = AlunnoSulServer(classeA, QStringLiteral("Anna"));
    const QString bruno = AlunnoSulServer(classeA, QStringLiteral("Bruno"));
    const QString carla = AlunnoSulServer(classeA, QStringLiteral("Carla"));
    const QString dario = AlunnoSulServer(classeA, QStringLiteral("Dario"));
    AlunnoSulServer(classeB, QStringLiteral("Ettore"));
    Laboratorio lab;
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    Archivio &a = *lab.archivio;
    // Made here before the server: a class whose name the server has too.
    QString e;
    const qint64 locale = a.AggiungiClasse(QStringLiteral("4ª A"), &e);
    QVERIFY2(locale > 0, qPrintable(e));
    const qint64 zeno = a.AggiungiAlunno(locale, QStringLiteral("Zeno"), &e);
    QVERIFY2(zeno > 0, qPrintable(e));
    QVERIFY(Collega(a));
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Ettore")) > 0, Attesa);
    const QStringList classi = NomiClassi(a);
    // Two classes, yet none called plainly "4ª A": the name is held here by the computer's own
    // class, which isn't shown, so the server's one appears under a different name.
    QCOMPARE(classi.size(), 2);
    QVERIFY2(classi.contains(QStringLiteral("5ª B")) && !classi.contains(QStringLiteral("4ª A")), qPrintable(classi.join(' ')));
    QCOMPARE(IdAlunno(a, QStringLiteral("Zeno")), 0);
    // Kept to follow the same pupils through the changes of name and class made on the server.
    const qint64 idAnna = IdAlunno(a, QStringLiteral("Anna")), idBruno = IdAlunno(a, QStringLiteral("Bruno")),
                 idCarla = IdAlunno(a, QStringLiteral("Carla")), idDario = IdAlunno(a, QStringLiteral("Dario"));
    a.ScegliAlunno(idCarla);
    for (int i = 0; i < 2; ++i)
        a.Registra(UnaRisposta(i));
    QTRY_COMPARE_WITH_TIMEOUT(SulServer(), 2, Attesa);

    // On the server: Anna renamed with every kind of character, Bruno moved,
    // Carla and Dario swap names, a class renamed, a class added.
    const QString nuovoNome = QStringLiteral("Anna D'Angelo \"Ciccio\" «ß» 😀 \\ %_; -- ");
    QVERIFY(server_.Esegui(QStringLiteral("UPDATE alunni SET nome = ? WHERE uuid = ?"), {nuovoNome, anna}));
    QVERIFY(server_.Esegui(QStringLiteral("UPDATE alunni SET classe = (SELECT id FROM classi WHERE uuid = ?) WHERE uuid = ?"),
                           {classeB, bruno}));
    // In one transaction, so that a reading of the lists sees the swap whole or not at all. The
    // step through 'x' keeps the two names different after every statement.
    QVERIFY(server_.Esegui(QStringLiteral("BEGIN")));
    QVERIFY(server_.Esegui(QStringLiteral("UPDATE alunni SET nome = 'x' WHERE uuid = ?"), {carla}));
    QVERIFY(server_.Esegui(QStringLiteral("UPDATE alunni SET nome = 'Carla' WHERE uuid = ?"), {dario}));
    QVERIFY(server_.Esegui(QStringLiteral("UPDATE alunni SET nome = 'Dario' WHERE uuid = ?"), {carla}));
    QVERIFY(server_.Esegui(QStringLiteral("COMMIT")));
    QVERIFY(server_.Esegui(QStringLiteral("UPDATE classi SET nome = '4ª A «bis»' WHERE uuid = ?"), {classeA}));
    const QString classeC = ClasseSulServer(QStringLiteral("3ª C"));
    AlunnoSulServer(classeC, QStringLiteral("Fabio"));

    // Fabio is the last change made, so he is waited for first; the comparison after him still
    // retries.
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Fabio")) > 0, Attesa);
    // The ids show that the rows were changed and not made anew: after the swap "Carla" is on
    // idDario and "Dario" on idCarla.
    QTRY_COMPARE_WITH_TIMEOUT(NomiAlunni(a, QStringLiteral("4ª A «bis»")),
                              (QStringList{QStringLiteral("%1:%2").arg(nuovoNome).arg(idAnna),
                                           QStringLiteral("Carla:%1").arg(idDario),
                                           QStringLiteral("Dario:%1").arg(idCarla)}),
                              Attesa);
    QCOMPARE(NomiAlunni(a, QStringLiteral("5ª B")),
             (QStringList{QStringLiteral("Bruno:%1").arg(idBruno), QStringLiteral("Ettore:%1").arg(IdAlunno(a, QStringLiteral("Ettore")))}));
    // The two answers given as Carla stay with her id, though it now bears the name Dario.
    QCOMPARE(a.RisposteDi(idCarla), 2);
    QCOMPARE(a.RisposteDi(idDario), 0);
    // Answers given after the swap go to the same pupil on the server.
    a.ScegliAlunno(idCarla);
    a.Registra(UnaRisposta(2));
    // The 2 from before the swap and this one make 3 for the same uuid, whatever the name.
    QTRY_COMPARE_WITH_TIMEOUT(SulServer(QStringLiteral("a.uuid = '%1'").arg(carla)), 3, Attesa);

    // A class removed on the server goes, with its pupils and their answers;
    // at once another class takes its name, and another Ettore his place.
    QVERIFY(server_.Esegui(QStringLiteral("BEGIN")));
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM alunni WHERE classe = (SELECT id FROM classi WHERE uuid = ?)"), {classeC}));
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM classi WHERE uuid = ?"), {classeC}));
    QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM alunni WHERE nome = 'Ettore'")));
    const QString nuovaC = ClasseSulServer(QStringLiteral("3ª C"));
    const QString nuovoEttore = AlunnoSulServer(classeB, QStringLiteral("Ettore"));
    QVERIFY(server_.Esegui(QStringLiteral("COMMIT")));
    QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(a, QStringLiteral("Fabio")) == 0, Attesa);
    // No retry is needed: the removal and the new rows were committed together, so the reading
    // that took Fabio away brought them too.
    QCOMPARE(NomiClassi(a), (QStringList{QStringLiteral("3ª C"), QStringLiteral("4ª A «bis»"), QStringLiteral("5ª B")}));
    QSqlQuery q(QSqlDatabase::database(a.ConnessioneLettura()));
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT count(*) FROM alunni WHERE nome = 'Fabio'),"
                                  " (SELECT uuid FROM classi WHERE nome = '3ª C'),"
                                  " (SELECT group_concat(uuid) FROM alunni WHERE nome = 'Ettore')")) && q.next());
    // Names alone couldn't tell the new rows from the old, as they are the same, so the uuids are
    // compared. group_concat would join two Ettores with a comma, and the comparison would fail on
    // an old one left behind.
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(q.value(1).toString(), nuovaC);
    QCOMPARE(q.value(2).toString(), nuovoEttore);

    // The computer's own rows, as they were.
    QVERIFY(q.exec(QStringLiteral("SELECT c.id, c.nome, a.id, a.nome FROM alunni a JOIN classi c ON c.id = a.classe"
                                  " WHERE c.remoto = 0 AND a.remoto = 0")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), locale);
    QCOMPARE(q.value(1).toString(), QStringLiteral("4ª A"));
    QCOMPARE(q.value(2).toLongLong(), zeno);
    QCOMPARE(q.value(3).toString(), QStringLiteral("Zeno"));
    // One row and no more: the server's rows must not have been marked as the computer's own, nor
    // Zeno doubled.
    QVERIFY(!q.next());
}

void TestMittente::diarioDiUnUcciso()
{
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    Laboratorio lab;
    qint64 idAnna = 0;
    {
        // Connected once so that Anna is copied into the file, then closed: the child opens the
        // same register without any server and chooses her by this id.
        auto a = Apri(lab.percorso());
        QVERIFY(a);
        QVERIFY(Collega(*a));
        QTRY_VERIFY_WITH_TIMEOUT((idAnna = IdAlunno(*a, QStringLiteral("Anna"))) > 0, Attesa);
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs this same program again; main sees --figlio and goes to Figlio instead of the tests.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--figlio"), lab.percorso(), QString::number(idAnna), QStringLiteral("7")});
    bool pronto = false;
    while (!pronto && p.waitForReadyRead(Attesa))
        pronto = p.readAll().contains("ok");
    QVERIFY(pronto);
    ::kill(pid_t(p.processId()), SIGKILL);
    QVERIFY(p.waitForFinished(Attesa));

    auto a = Apri(lab.percorso());
    QVERIFY(a);
    // Counted before connecting: the seven answers that were only in the journal must already be
    // back in the queue once the register is open.
    QCOMPARE(a->DaInviare(), 7);
    QVERIFY(Collega(*a));
    QTRY_COMPARE_WITH_TIMEOUT(a->DaInviare(), 0, Attesa);
    QCOMPARE(ControllaSulServer(anna, 7), QString());
}

void TestMittente::chiusoMentreIlServerTace()
{
    const QString classe = ClasseSulServer(QStringLiteral("4ª A"));
    const QString anna = AlunnoSulServer(classe, QStringLiteral("Anna"));
    Laboratorio lab;
    std::atomic<bool> chiuso{false};
    std::thread chiusura;
    // Joined however the test ends, after the proxy went.
    struct Unisci {
        // Declared outside the block of the proxy, so a check that fails inside it destroys the
        // proxy first, which frees the closing thread, and the join can then end. A std::thread
        // left joinable would end the whole program.
        std::thread &t;
        ~Unisci()
        {
            if (t.joinable())
                t.join();
        }
    } unisci{chiusura};
    {
        Tramite tramite(server_.Cartella(), Tramite::Taglio::Trattieni);
        QVERIFY(tramite.Pronto());
        lab.archivio = Apri(lab.percorso());
        QVERIFY(lab.archivio);
        QVERIFY(Collega(*lab.archivio, tramite.Cartella()));
        QTRY_VERIFY_WITH_TIMEOUT(IdAlunno(*lab.archivio, QStringLiteral("Anna")) > 0, Attesa);
        lab.archivio->ScegliAlunno(IdAlunno(*lab.archivio, QStringLiteral("Anna")));
        for (int i = 0; i < 4; ++i)
            lab.archivio->Registra(UnaRisposta(i));
        QTRY_COMPARE_WITH_TIMEOUT(tramite.Tagli(), 1, Attesa);
        // The sender waits for a reply that never comes: closing the
        // register must not wait with it, which would be for ever (the proxy
        // ends the wait when it goes, at the end of this block).
        chiusura = std::thread([&] {
            lab.archivio.reset();
            chiuso = true;
        });
        // The closing runs on a thread of its own so that, if it hung, the test would fail after
        // Attesa and not hang with it.
        QTRY_VERIFY_WITH_TIMEOUT(chiuso, Attesa);
    }
    chiusura.join();
    // The COMMIT was held and never passed on, so the server undid the transaction when its
    // connection closed. The four answers must therefore still be in the queue of the register
    // opened again.
    QCOMPARE(SulServer(), 0);
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    QCOMPARE(lab.archivio->DaInviare(), 4);
    QVERIFY(Collega(*lab.archivio));
    QTRY_COMPARE_WITH_TIMEOUT(lab.archivio->DaInviare(), 0, Attesa);
    QCOMPARE(ControllaSulServer(anna, 4), QString());
}

void TestMittente::impostazioniRifiutate()
{
    Laboratorio lab;
    lab.archivio = Apri(lab.percorso());
    QVERIFY(lab.archivio);
    QString e;
    QVERIFY(!lab.archivio->Collega({Stringa() + QStringLiteral(" password=segreta"), QString()}, &e));
    // The refusal must give a reason without repeating the password, as the message may end up on
    // a screen or in a log.
    QVERIFY2(!e.isEmpty() && !e.contains(QLatin1String("segreta")), qPrintable(e));
    // A refused setting leaves nothing behind: the register is as it was, and the next Collega
    // with a good string works.
    QCOMPARE(lab.archivio->Stato(), StatoServer::Nessuno);
    QVERIFY(lab.archivio->Collegato().Vuoto());
    QVERIFY(Collega(*lab.archivio));
    // A register already connected refuses a second Collega, even with the same string.
    QVERIFY(!lab.archivio->Collega({Stringa(), QString()}, &e));
    QVERIFY(!e.isEmpty());
}

int main(int argc, char **argv)
{
    // Decided before the QCoreApplication below is made, because Figlio makes its own and a
    // process may have only one at a time.
    if (argc > 1 && qstrcmp(argv[1], "--figlio") == 0)
        return Figlio(argc, argv);
    QCoreApplication app(argc, argv);
    TestMittente t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_mittente.moc"
