// The administrator's options: a class's pupils from a file, the answers to a
// spreadsheet's CSV, a new teacher's password, the school's server made ready.
// No display: standard output for what was done, standard error for what went
// wrong, in plain words.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QStringDecoder>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <termios.h>
#include <unistd.h>

#include "app/insegnante/ingresso.h"
#include "app/registroapp.h"
#include "app/rigadicomando.h"
#include "registro/archivio.h"
#include "registro/esportazione.h"
#include "registro/parola.h"
#include "registro/scuola.h"
#include "services/lingua.h"

namespace {

// No list of pupils is this big: 2 000 lines of 100 characters of four bytes
// each, with their line ends, stay below it. Anything larger is refused
// unread, so that a wrong file does not fill the memory.
constexpr qint64 MassimoElenco = 1 << 20;
// A password longer than this is no typing mistake to keep.
constexpr int MassimoParola = 1024;

void Scrivi(std::FILE *dove, const QString &testo)
{
    const QByteArray b = (testo + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), dove);
    std::fflush(dove);
}
void Errore(const QString &testo) { Scrivi(stderr, testo); }

QString Virgolette(const QString &s) { return QStringLiteral("«") + s + QStringLiteral("»"); }

std::unique_ptr<registro::Archivio> Apri()
{
    QString errore;
    const QString percorso = PercorsoRegistro();
    std::unique_ptr<registro::Archivio> a(virgolati_apri_archivio(percorso, PermessiRegistro(), &errore));
    if (!a)
        Errore(QStringLiteral("Il registro %1 non si può aprire: %2").arg(Virgolette(percorso), errore));
    return a;
}

// Every check on the file comes before Apri, so a wrong path or an oversized list ends with the
// register still unopened.
int ImportaClasse(const QString &classe, const QString &percorso)
{
    QFile f(percorso);
    if (!QFileInfo::exists(percorso)) {
        Errore(QStringLiteral("Il file %1 non esiste: nessun alunno aggiunto.").arg(Virgolette(percorso)));
        return 1;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        Errore(QStringLiteral("Il file %1 non si può leggere: nessun alunno aggiunto.").arg(Virgolette(percorso)));
        return 1;
    }
    // One byte over the limit is asked for, which is enough to tell: a list of exactly 1048576
    // bytes passes, a larger one comes back as 1048577 and is refused below.
    const QByteArray contenuto = f.read(MassimoElenco + 1);
    if (f.error() != QFileDevice::NoError) {
        Errore(QStringLiteral("Il file %1 non si può leggere: nessun alunno aggiunto.").arg(Virgolette(percorso)));
        return 1;
    }
    if (contenuto.size() > MassimoElenco) {
        Errore(QStringLiteral("Il file %1 è troppo grande per un elenco di alunni: nessun alunno aggiunto.")
                   .arg(Virgolette(percorso)));
        return 1;
    }
    auto archivio = Apri();
    if (!archivio)
        return 1;
    registro::Importazione esito;
    QString errore;
    // The archive's own Scrivi, not the printing function above. The lambda hands back the
    // import's outcome and reason, and leaves esito filled for the messages.
    const bool fatto = archivio->Scrivi(
        [&](QSqlDatabase &db, QString *e) {
            esito = registro::ImportaClasse(db, classe, contenuto);
            if (!esito.riuscita)
                *e = esito.errore;
            return esito.riuscita;
        },
        &errore);
    if (!fatto || !esito.riuscita) {
        Errore(QStringLiteral("%1 Nessun alunno aggiunto.").arg(errore.isEmpty() ? esito.errore : errore));
        return 1;
    }
    if (esito.aggiunti == 1)
        Scrivi(stdout, QStringLiteral("Aggiunto 1 alunno alla classe %1.").arg(classe));
    else
        Scrivi(stdout, QStringLiteral("Aggiunti %1 alunni alla classe %2.").arg(esito.aggiunti).arg(classe));
    return 0;
}

// perClasse is kept apart from the name: an empty name given with it is looked up like another
// one, instead of quietly exporting everything.
int Esporta(const QString &percorso, const QString &nomeClasse, bool perClasse)
{
    // Nothing to export is no reason to make an empty register.
    if (!QFileInfo::exists(PercorsoRegistro())) {
        Errore(QStringLiteral("Il registro %1 non c'è ancora: niente esportato.").arg(Virgolette(PercorsoRegistro())));
        return 1;
    }
    auto archivio = Apri();
    if (!archivio)
        return 1;
    // 0 stands for no class: it goes to EsportaCsv as it is when none was asked for, and after the
    // search it means not found.
    qint64 classe = 0;
    if (perClasse) {
        // Written as the import keeps it, whatever form of the accents the
        // terminal gave.
        const QString cercata = nomeClasse.trimmed().normalized(QString::NormalizationForm_C);
        // The match is exact, capitals included: 3a does not find 3A. An e followed by a combining
        // grave accent does find è, since normalising makes one character of the two.
        for (const registro::Classe &c : archivio->Classi())
            if (c.nome == cercata)
                classe = c.id;
        if (!classe) {
            Errore(QStringLiteral("La classe %1 non è nel registro: niente esportato.").arg(Virgolette(nomeClasse)));
            return 1;
        }
    }
    // Written beside and put in place only whole: a spreadsheet never opens
    // half a file, and an older export stays until the new one is complete.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        Errore(QStringLiteral("Il file %1 non si può scrivere: niente esportato.").arg(Virgolette(percorso)));
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(archivio->ConnessioneLettura());
    QString errore;
    if (!registro::EsportaCsv(db, f, classe, 0, registro::Periodo{}, &errore)) {
        f.cancelWriting();
        Errore(QStringLiteral("Le risposte non si possono esportare: %1").arg(errore));
        return 1;
    }
    // Only here does the new file take the old one's name; a write that failed earlier, on a full
    // disk for example, makes commit fail too.
    if (!f.commit()) {
        Errore(QStringLiteral("Il file %1 non si può scrivere: niente esportato.").arg(Virgolette(percorso)));
        return 1;
    }
    Scrivi(stdout, QStringLiteral("Risposte esportate in %1.").arg(Virgolette(percorso)));
    return 0;
}

// The terminal as it was, put back however the program ends while a password
// is being typed without echo.
struct termios terminaleDiPrima;
// Of a type a signal handler may read. Together with terminaleDiPrima it is state that SenzaEco
// and the handler share, so only one SenzaEco may live at a time.
volatile sig_atomic_t terminaleCambiato = 0;

// Puts the echo back, then lets the signal end the program as it would have without a handler. The
// signal is blocked while its handler runs, so the one raised here takes effect on return.
extern "C" void RipristinaTerminale(int segnale)
{
    if (terminaleCambiato)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminaleDiPrima);
    ::signal(segnale, SIG_DFL);
    ::raise(segnale);
}

// Turns the echo off for the length of a scope. With input from a pipe or a file it changes
// nothing and Terminale() stays false, so the callers skip the password questions and just read
// the lines.
class SenzaEco {
public:
    SenzaEco()
    {
        if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &terminaleDiPrima) != 0)
            return;
        // The handlers go in before the echo goes off; in the other order a Ctrl+C in between
        // would leave the shell without echo. They stay installed afterwards, when
        // terminaleCambiato at 0 makes them simply end the program.
        struct sigaction sa {};
        sa.sa_handler = RipristinaTerminale;
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            ::sigaction(s, &sa, nullptr);
        struct termios t = terminaleDiPrima;
        t.c_lflag &= ~tcflag_t(ECHO);
        t.c_lflag |= ECHONL;    // the line end shows, the password does not
        // TCSAFLUSH drops what was typed but not yet read, so keys hit before the question do not
        // become part of the password.
        terminaleCambiato = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &t) == 0;
    }
    ~SenzaEco()
    {
        if (terminaleCambiato)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminaleDiPrima);
        terminaleCambiato = 0;
    }
    bool Terminale() const { return terminaleCambiato; }
};

// A password as read, wiped when it goes.
struct Segreto {
    // LeggiRiga fills at most MassimoParola bytes, so the last one is spare. Only the first n mean
    // anything: the array starts uninitialised and need not end in a zero.
    char byte[MassimoParola + 1];
    int n = 0;
    ~Segreto() { ::explicit_bzero(byte, sizeof byte); }
};

// Finita means the input ended, or failed, before a single byte; an empty line is Riuscita with n
// at 0.
enum class Lettura { Riuscita, Finita, TroppoLunga };

// One line from standard input, a byte at a time straight from the file
// descriptor, so that no buffer but s ever holds it.
Lettura LeggiRiga(Segreto &s)
{
    bool troppo = false;
    bool letto = false;
    s.n = 0;
    for (;;) {
        char c;
        const ssize_t r = ::read(STDIN_FILENO, &c, 1);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (!letto)
                return Lettura::Finita;
            break;
        }
        letto = true;
        if (c == '\n')
            break;
        // Past the limit the bytes are dropped but still read up to the line end; otherwise the
        // tail of a long first password would be taken for the second one. 1024 bytes pass, the
        // 1025th sets troppo.
        if (s.n == MassimoParola)
            troppo = true;
        else
            s.byte[s.n++] = c;
        c = 0;
    }
    if (troppo) {
        ::explicit_bzero(s.byte, sizeof s.byte);
        s.n = 0;
        return Lettura::TroppoLunga;
    }
    // A file with Windows line ends gives abc and a carriage return: n goes from 4 to 3.
    if (s.n && s.byte[s.n - 1] == '\r')
        s.byte[--s.n] = 0;
    return Lettura::Riuscita;
}

void Cancella(QString &s)
{
    if (!s.isEmpty())
        std::fill(s.data(), s.data() + s.size(), QChar(0));
    s.clear();
}

// A line typed as UTF-8 text; false when it is not.
bool Testo(const Segreto &s, QString *testo)
{
    // Stateless makes a character cut off at the end of the line an error, instead of a state kept
    // for a next call. hasError tells something only once the decoded result has become a QString,
    // hence the assignment first.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *testo = utf8.decode(QByteArrayView(s.byte, s.n));
    if (!utf8.hasError())
        return true;
    Cancella(*testo);
    return false;
}

int NuovaParola()
{
    const QString percorso = PercorsoRegistro();
    // Only the owner of the file may: on a lab's shared register a pupil's
    // account could otherwise lock the teacher out.
    const QFileInfo file(percorso);
    // A register not there yet passes this test. The effective user counts, and root too is
    // refused when the file is another user's.
    if (file.exists() && file.ownerId() != ::geteuid()) {
        Errore(QStringLiteral("Solo l'utente %1, a cui appartiene il registro %2, può dare una nuova password "
                              "dell'insegnante.")
                   .arg(file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner(), Virgolette(percorso)));
        return 1;
    }
    auto archivio = Apri();
    if (!archivio)
        return 1;
    Segreto prima, seconda;
    // l2 starts as Finita so that, when the first line is missing and the second is never read,
    // the test below still asks for the password twice.
    Lettura l1, l2 = Lettura::Finita;
    {
        SenzaEco eco;
        if (eco.Terminale())
            std::fputs("Nuova password dell'insegnante: ", stderr);
        l1 = LeggiRiga(prima);
        if (l1 == Lettura::Riuscita) {
            if (eco.Terminale())
                std::fputs("Ripeti la nuova password: ", stderr);
            l2 = LeggiRiga(seconda);
        }
    }
    if (l1 == Lettura::TroppoLunga || l2 == Lettura::TroppoLunga) {
        Errore(QStringLiteral("La password è troppo lunga: la password non è cambiata."));
        return 1;
    }
    if (l1 != Lettura::Riuscita || l2 != Lettura::Riuscita) {
        Errore(QStringLiteral("La password va scritta due volte: la password non è cambiata."));
        return 1;
    }
    // Equal lengths first, so memcmp never reads beyond what was typed in either. Two empty lines
    // are equal here and go on to the length test.
    if (prima.n != seconda.n || std::memcmp(prima.byte, seconda.byte, size_t(prima.n)) != 0) {
        Errore(QStringLiteral("Le due password sono diverse: la password non è cambiata."));
        return 1;
    }
    QString parola;
    if (!Testo(prima, &parola)) {
        Errore(QStringLiteral("La password non è testo UTF-8: la password non è cambiata."));
        return 1;
    }
    if (!registro::ParolaAccettabile(parola)) {
        Cancella(parola);
        Errore(QStringLiteral("La password deve avere almeno %1 caratteri: la password non è cambiata.")
                   .arg(registro::LunghezzaMinimaParola));
        return 1;
    }
    const QByteArray hash = registro::HashParola(parola);
    Cancella(parola);
    if (hash.isEmpty()) {
        Errore(QStringLiteral("La password non si può cifrare: la password non è cambiata."));
        return 1;
    }
    QString errore;
    // The wrong tries are reset only after the hash is saved; a failed save returns before
    // touching them.
    if (!archivio->SalvaHashParola(hash, &errore)) {
        Errore(QStringLiteral("La password non si può salvare nel registro: %1").arg(errore));
        return 1;
    }
    // A new password starts with no wrong tries and no wait.
    archivio->SalvaTentativiParola(registro::Tentativi{});
    Scrivi(stdout, QStringLiteral("La nuova password dell'insegnante è salvata."));
    return 0;
}

// The line of libpq's password file the computers need, with the password's
// place marked: a socket's folder or several hosts are matched by "*".
QString RigaFileParole(const registro::Server &server)
{
    // Backslashes are doubled before colons are escaped, or the new ones would be doubled too: a:b
    // becomes a\:b, where the other order would give a\\:b.
    auto campo = [](QString v) {
        if (v.isEmpty() || v.contains(QLatin1Char(',')))
            return QStringLiteral("*");
        return v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:"));
    };
    const QString host = server.host.isEmpty() ? server.hostaddr : server.host;
    // A port that is not above 0 becomes 5432, PostgreSQL's usual one. With host scuola, no port
    // and database registro the line starts scuola:5432:registro: and goes on with the pupils'
    // role.
    return QStringLiteral("%1:%2:%3:%4:PASSWORD")
        .arg(campo(host), server.porta > 0 ? QString::number(server.porta) : QStringLiteral("5432"),
             campo(server.database), registro::RuoloAlunni());
}

// Asks for a role and its password, opens one connection with them, prepares the register there
// and prints what is left to do by hand. Piped input works too: the role on the first line, the
// password on the second.
int PreparaServer()
{
    const registro::Collegamento impostato = ServerImpostato();
    if (impostato.Vuoto()) {
        Errore(QStringLiteral("Nel file delle impostazioni %1 manca la riga Server= della sezione [Registro], che dice "
                              "dov'è il server del registro: niente preparato.")
                   .arg(Virgolette(PercorsoImpostazioni())));
        return 1;
    }
    registro::Server server;
    QString errore;
    if (!registro::LeggiServer(impostato.server, impostato.sslmode, &server, &errore)) {
        Errore(errore + QStringLiteral(" Niente preparato."));
        return 1;
    }
    const bool terminale = ::isatty(STDIN_FILENO);
    const QString predefinito = server.utente;
    if (terminale) {
        Scrivi(stdout, QStringLiteral("Il registro si prepara su %1.").arg(server.Descrizione()));
        const QString domanda = predefinito.isEmpty()
                                    ? QStringLiteral("Ruolo che può creare le tabelle: ")
                                    : QStringLiteral("Ruolo che può creare le tabelle [%1]: ").arg(predefinito);
        std::fputs(domanda.toLocal8Bit().constData(), stderr);
    }
    QString ruolo;
    {
        Segreto riga;
        // Input that ends here is no error: n is 0, the role comes out empty and the default below
        // takes its place.
        if (LeggiRiga(riga) == Lettura::TroppoLunga || !Testo(riga, &ruolo)) {
            Errore(QStringLiteral("Il nome del ruolo non si legge: niente preparato."));
            return 1;
        }
        ruolo = ruolo.trimmed();
    }
    if (ruolo.isEmpty())
        ruolo = predefinito;
    Segreto segreto;
    Lettura letta;
    {
        SenzaEco eco;
        if (eco.Terminale()) {
            const QString domanda =
                QStringLiteral("Password di %1 (vuota: quella del file delle password): ")
                    .arg(ruolo.isEmpty() ? QStringLiteral("questo utente") : ruolo);
            std::fputs(domanda.toLocal8Bit().constData(), stderr);
        }
        letta = LeggiRiga(segreto);
    }
    // Only a line too long stops here. An empty one, or no line at all, goes on as an empty
    // password, which the question offers as the choice of the password file.
    if (letta == Lettura::TroppoLunga) {
        Errore(QStringLiteral("La password è troppo lunga: niente preparato."));
        return 1;
    }
    QString parola;
    if (!Testo(segreto, &parola)) {
        Errore(QStringLiteral("La password non è testo UTF-8: niente preparato."));
        return 1;
    }
    const QString nome = QStringLiteral("prepara-server");
    const bool aperto = registro::ApriServer(server, nome, ruolo, parola, &errore);
    Cancella(parola);
    if (!aperto) {
        Errore(errore + QStringLiteral(" Niente preparato."));
        return 1;
    }
    int prima = -1, dopo = -1;
    bool fatto = false;
    {
        // With false the connection, already open, is not opened again. The braces destroy db
        // before removeDatabase, which Qt wants called with no handle on the connection left.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        // The versions before and after pick the message: 2 and 2 mean that only the permissions
        // were set again, 0 and 2 a first set-up, 1 and 2 an upgrade.
        prima = registro::VersioneSuServer(db);
        fatto = registro::PreparaServer(db, &errore);
        dopo = registro::VersioneSuServer(db);
        // The password typed goes with the connection.
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    if (!fatto) {
        Errore(QStringLiteral("Il registro sul server non si può preparare: %1 Niente cambiato.").arg(errore));
        return 1;
    }
    const QString dove = server.Descrizione();
    if (prima == dopo)
        Scrivi(stdout, QStringLiteral("Il registro sul server (%1) era già alla versione %2: i permessi dei ruoli %3 e %4 "
                                      "sono di nuovo quelli giusti.")
                           .arg(dove).arg(dopo).arg(registro::RuoloAlunni(), registro::RuoloInsegnanti()));
    else if (prima <= 0)
        Scrivi(stdout, QStringLiteral("Il registro sul server (%1) è pronto: tabelle alla versione %2, ruoli %3 e %4 "
                                      "con i loro permessi.")
                           .arg(dove).arg(dopo).arg(registro::RuoloAlunni(), registro::RuoloInsegnanti()));
    else
        Scrivi(stdout, QStringLiteral("Il registro sul server (%1) è passato dalla versione %2 alla versione %3, "
                                      "con le risposte che aveva; i permessi dei ruoli %4 e %5 sono quelli giusti.")
                           .arg(dove).arg(prima).arg(dopo).arg(registro::RuoloAlunni(), registro::RuoloInsegnanti()));
    // The values go in with one arg call, which fills the places in a single pass: a % inside the
    // password file's line is not taken for another place.
    Scrivi(stdout,
           QStringLiteral("\nOra, sul server, come amministratore di PostgreSQL (psql):\n"
                          "  1. una password per i computer della scuola:\n"
                          "       \\password %1\n"
                          "  2. per ogni insegnante un ruolo con cui entrare nella vista dell'insegnante:\n"
                          "       CREATE ROLE nome_cognome LOGIN IN ROLE %2;\n"
                          "       \\password nome_cognome\n"
                          "Su ogni computer, nel file delle password di PostgreSQL dell'utente che usa il programma "
                          "(~/.pgpass, o il file che dice PGPASSFILE), leggibile solo dal suo proprietario "
                          "(chmod 600), la riga:\n"
                          "       %3\n"
                          "con la password data a %1 al posto di PASSWORD.")
               .arg(registro::RuoloAlunni(), registro::RuoloInsegnanti(), RigaFileParole(server)));
    // The line printed above is for the pupils' role, so a connection as another user would not
    // match it. This is a notice only: the exit code stays 0.
    if (!server.utente.isEmpty() && server.utente != registro::RuoloAlunni())
        Scrivi(stdout, QStringLiteral("Attenzione: Server= nomina l'utente %1; i computer degli alunni vanno collegati "
                                      "come %2 (user=%2).")
                           .arg(server.utente, registro::RuoloAlunni()));
    return 0;
}

}  // namespace

// Exit codes: 0 for done, 1 when an option failed and said why, 2 with the usage text when
// LeggiRichiesta found nothing to run.
extern "C" int virgolati_riga_di_comando(int argc, char **argv)
{
    const rigadicomando::Richiesta r = rigadicomando::LeggiRichiesta(argc, argv);
    switch (r.comando) {
    case rigadicomando::Comando::ImportaClasse:
        return ImportaClasse(r.classe, r.file);
    case rigadicomando::Comando::Esporta:
        return Esporta(r.file, r.classe, r.conClasse);
    case rigadicomando::Comando::NuovaParola:
        return NuovaParola();
    case rigadicomando::Comando::PreparaServer:
        return PreparaServer();
    case rigadicomando::Comando::Nessuno:
    case rigadicomando::Comando::Sbagliato:
        break;
    }
    std::fputs(rigadicomando::Uso, stderr);
    return 2;
}
