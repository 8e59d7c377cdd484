/*
 * Keeps the one register of answers the program has open, and connects it to the pupil who plays
 * and to the school's server. AvviaRegistro opens it, makes it current, hooks up its fault reports
 * and then tries the server; GiocaAlunno and GiocaOspite decide whether answers reach it, and
 * ChiudiRegistro flushes and drops it. Reports from the register's own threads are queued to the
 * application's thread with the number of the register that sent them, and are dropped when that
 * number is no longer current.
 */
#include "app/registroapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QStandardPaths>
#include <atomic>
#include <memory>

#include "registro/archivio.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/modulo.h"
#include "services/piattaforma.h"
#include "services/schermata.h"
#include "services/stato.h"

namespace {

const QString SezioneRegistro = QStringLiteral("Registro");

std::unique_ptr<registro::Archivio> aperto;
// True after a failed opening too, so that AvviaRegistro neither tries again nor repeats its
// message.
bool provato = false;
// Each register opened gets a new number: a write fault reported by one that
// has since been closed is not said.
std::atomic<int> generazione{0};
bool erroreDetto = false;
FunzioneApriArchivio sostituta = nullptr;
// The state last announced, kept so that followers hear of changes only.
registro::StatoServer statoServer = registro::StatoServer::Nessuno;

struct Seguace {
    // Becomes null when the object is destroyed, which ends the following without any call to
    // unsubscribe.
    QPointer<QObject> contesto;
    std::function<void(registro::StatoServer)> f;
};
QList<Seguace> seguaci;

QString Impostazione(const QString &chiave)
{
    return LeggiIni(PercorsoImpostazioni(), SezioneRegistro, chiave).trimmed();
}

void DiErroreScrittura(int numero, const QString &perche)
{
    if (numero != generazione.load() || erroreDetto)
        return;
    // Set before the box is shown, so that another fault delivered while it is up does not open a
    // second one.
    erroreDetto = true;
    qWarning("VIRGOLATI: the register could not keep an answer: %s", qPrintable(perche));
    Piattaforma::MostraMessaggio(TestoRegistro(QStringLiteral("RegistroNonScrive")).arg(perche),
                                 Piattaforma::TitoloApplicazione, Piattaforma::Icona::Errore,
                                 Piattaforma::Bottoni::Ok);
}

// The followers told of the server's new state.
void Annuncia(registro::StatoServer ora)
{
    if (ora == statoServer)
        return;
    // Stored before the calls, so a follower that asks StatoServerAperto gets the new state.
    statoServer = ora;
    seguaci.removeIf([](const Seguace &s) { return !s.contesto; });
    // A follower may add another (a menu opened by one): the copy is walked.
    const QList<Seguace> tutti = seguaci;
    // The context is tested again for each one, as a follower called earlier in this loop may have
    // destroyed it.
    for (const Seguace &s : tutti)
        if (s.contesto)
            s.f(ora);
}

// On the screens' thread: the state the register numero reported, unless it
// has been closed since.
void DiStatoServer(int numero)
{
    // The state is read now, not taken from the report. If two changes were queued before the
    // first is handled, both may read the latest state, and Annuncia ignores the second.
    if (numero == generazione.load() && aperto)
        Annuncia(aperto->Stato());
}

}  // namespace

QString PercorsoRegistro()
{
    const QString env = qEnvironmentVariable("VIRGOLATI_REGISTRO");
    if (!env.isEmpty())
        return env;
    const QString scelto = Impostazione(QStringLiteral("File"));
    // An absolute File= is kept, a relative one starts from the program folder: with the program
    // in /opt/v, "../dati/r.sqlite" gives /opt/dati/r.sqlite.
    if (!scelto.isEmpty())
        return QDir::cleanPath(QDir(Piattaforma::CartellaProgramma()).absoluteFilePath(scelto));
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Only its owner reads the pupils' names and answers.
    if (!cartella.isEmpty() && !QFileInfo::exists(cartella) && QDir().mkpath(cartella))
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(cartella).filePath(QStringLiteral("registro.sqlite"));
}

int PermessiRegistro()
{
    bool ok = false;
    // Read in base 8: "660" gives 0660. Text that is not octal ("680"), zero, or a value above
    // 0777 ("1777") falls back to 0600.
    const int scelti = Impostazione(QStringLiteral("Permessi")).toInt(&ok, 8);
    return ok && scelti > 0 && scelti <= 0777 ? scelti : 0600;
}

void ImpostaApriArchivio(FunzioneApriArchivio f) { sostituta = f; }

registro::Archivio *ApriRegistro(QString *errore)
{
    // With a substitute set the library is not loaded at all.
    FunzioneApriArchivio apri = sostituta;
    if (!apri) {
        QString mancante;
        apri = FunzioneDelModulo<FunzioneApriArchivio>("virgolati_registro", "virgolati_apri_archivio", &mancante);
        if (!apri) {
            if (errore)
                *errore = TestoRegistro(QStringLiteral("RegistroSenzaLibreria")).arg(mancante);
            return nullptr;
        }
    }
    QString perche;
    registro::Archivio *a = apri(PercorsoRegistro(), PermessiRegistro(), &perche);
    if (!a && errore)
        *errore = perche;
    return a;
}

registro::Archivio *RegistroAperto() { return aperto.get(); }

void ImpostaRegistroAperto(registro::Archivio *archivio)
{
    // The destination must be cleared before reset() destroys the register, or answers would go on
    // being sent to a deleted object.
    if (registro::DestinazioneAttuale() == aperto.get())
        registro::ImpostaDestinazione(nullptr);
    aperto.reset(archivio);
    // Closing counts as well: if register 1 is closed the number becomes 2 and the next register
    // gets 3, so a late report from 1 matches neither.
    const int numero = ++generazione;
    erroreDetto = false;
    // Resetting to null lets AvviaRegistro try again.
    provato = archivio != nullptr;
    Annuncia(archivio ? archivio->Stato() : registro::StatoServer::Nessuno);
    // The sender reports from its own thread, maybe after this register has
    // gone: the screens hear of it on theirs, from this register only.
    if (archivio)
        archivio->QuandoStatoCambia([numero](registro::StatoServer) {
            // The lambda carries the number and not the pointer, since the register may be deleted
            // before the queued call runs. Without an application object there is no thread to
            // tell, and the report is dropped.
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [numero] { DiStatoServer(numero); }, Qt::QueuedConnection);
        });
}

registro::StatoServer StatoServerAperto() { return statoServer; }

void SeguiStatoServer(QObject *contesto, std::function<void(registro::StatoServer)> f)
{
    // f is not called at once: a follower that needs the present state reads StatoServerAperto
    // itself.
    if (contesto && f)
        seguaci.append({contesto, std::move(f)});
}

registro::Collegamento ServerImpostato()
{
    registro::Collegamento c;
    c.server = Impostazione(QStringLiteral("Server"));
    c.sslmode = Impostazione(QStringLiteral("SslMode"));
    if (c.Vuoto())
        return {};
    return c;
}

bool RegistroProvato() { return provato; }

registro::Archivio *AvviaRegistro()
{
    // Later calls give what the first left: the open register, or null after a failure.
    if (provato)
        return aperto.get();
    provato = true;
    QString perche;
    registro::Archivio *a = ApriRegistro(&perche);
    if (!a) {
        qWarning("VIRGOLATI: the register %s cannot be opened: %s",
                 qPrintable(QDir::toNativeSeparators(PercorsoRegistro())), qPrintable(perche));
        Piattaforma::MostraMessaggio(TestoRegistro(QStringLiteral("RegistroNonAperto")).arg(perche),
                                     Piattaforma::TitoloApplicazione, Piattaforma::Icona::Errore,
                                     Piattaforma::Bottoni::Ok);
        return nullptr;
    }
    // Must come before the number is read below, because it is this call that gives the register
    // its number.
    ImpostaRegistroAperto(a);
    const int numero = generazione.load();
    // The writer reports from its own thread: the box is shown on the screens'.
    a->QuandoErrore([numero](const QString &perche) {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [numero, perche] { DiErroreScrittura(numero, perche); },
                                      Qt::QueuedConnection);
    });
    // The register can be closed and opened again in one run, but the exit routine is to be added
    // once.
    static bool chiusura = false;
    if (!chiusura) {
        chiusura = true;
        // However the program ends, what the pupil answered reaches the file.
        qAddPostRoutine([] { ChiudiRegistro(); });
    }
    // The answers are kept here first whatever the server does: one that
    // cannot be used is said, and this computer's register goes on alone.
    const registro::Collegamento server = ServerImpostato();
    if (!server.Vuoto()) {
        QString perche;
        // A refusal is only reported: the local register stays open and is still returned.
        if (a->Collega(server, &perche)) {
            // The state it starts in (not on line until the server answers)
            // is no change the sender tells.
            Annuncia(a->Stato());
        } else {
            qWarning("VIRGOLATI: the school's server cannot be used: %s", qPrintable(perche));
            Piattaforma::MostraMessaggio(TestoRegistro(QStringLiteral("RegistroSenzaServer")).arg(perche),
                                         Piattaforma::TitoloApplicazione, Piattaforma::Icona::Errore,
                                         Piattaforma::Bottoni::Ok);
        }
    }
    return a;
}

void GiocaAlunno(const registro::Alunno &alunno, const QString &classe)
{
    registro::Archivio *a = RegistroAperto();
    if (!a)
        return;
    // The pupil is chosen before answers are directed to the register, so that none is kept under
    // whoever played before.
    a->ScegliAlunno(alunno.id);
    registro::ImpostaDestinazione(a);
    Stato().IdAlunno = alunno.id;
    Stato().IdClasse = alunno.classe;
    Stato().Alunno = alunno.nome;
    Stato().Classe = classe;
}

void ApriPerAlunno(qint64 alunno, const char *schermata, int tipo)
{
    bool trovato = false;
    if (registro::Archivio *a = RegistroAperto())
        for (const registro::Classe &c : a->Classi()) {
            // The whole list is walked because GiocaAlunno needs the pupil's record and the name
            // of their class, while the caller has only the id.
            for (const registro::Alunno &al : a->Alunni(c.id))
                if (al.id == alunno) {
                    GiocaAlunno(al, c.nome);
                    trovato = true;
                    break;
                }
            // The break above leaves only the inner loop; this one stops the walk over the
            // classes.
            if (trovato)
                break;
        }
    const QString nome = QString::fromUtf8(schermata ? schermata : "");
    Schermata *s = nullptr;
    if (trovato && EsisteSchermata(nome)) {
        // As the menu's button does, and the menu's load before it.
        if (tipo != 0)
            Stato().TipoEsercizio = static_cast<qint16>(tipo);
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        s = CreaSchermata(nome);
    }
    // Reached with no such pupil, no such screen, or a screen that could not be created. In the
    // last two cases GiocaAlunno has already run, so the main menu opens with the pupil playing.
    if (!s)
        s = CreaSchermata(QStringLiteral("FormMenu"));
    if (s)
        s->Apri();
}

void GiocaOspite()
{
    // Id 0 stands for no pupil, as in Stato().IdAlunno below.
    if (registro::Archivio *a = RegistroAperto())
        a->ScegliAlunno(0);
    registro::ImpostaDestinazione(nullptr);
    Stato().IdAlunno = 0;
    Stato().IdClasse = 0;
    Stato().Alunno.clear();
    Stato().Classe.clear();
}

void ChiudiRegistro()
{
    // The flush has to come first, as ImpostaRegistroAperto destroys the register. A second call,
    // such as the exit routine after ConfermaUscita, finds aperto null and skips it.
    if (aperto && !aperto->Svuota(5000))
        qWarning("VIRGOLATI: the register did not write every answer before closing");
    ImpostaRegistroAperto(nullptr);
    // ImpostaRegistroAperto clears the destination only when it is the open register; this clears
    // it whatever it was.
    registro::ImpostaDestinazione(nullptr);
    provato = false;
}

QString TestoRegistro(const QString &chiave)
{
    static const QHash<QString, QString> italiano = {
        {QStringLiteral("RegistroNonAperto"),
         QStringLiteral("Il registro delle risposte non si può aprire. %1 Si gioca come ospite.")},
        {QStringLiteral("RegistroNonScrive"),
         QStringLiteral("Il registro delle risposte non riesce a conservare le risposte: %1 "
                        "Si può continuare a giocare, ma le prossime risposte potrebbero non essere conservate.")},
        {QStringLiteral("RegistroSenzaLibreria"),
         QStringLiteral("Manca una parte del programma (%1).")},
        {QStringLiteral("RegistroSenzaVista"),
         QStringLiteral("Il registro dell'insegnante non è disponibile: manca una parte del programma (%1).")},
        {QStringLiteral("RegistroChiuso"),
         QStringLiteral("Il registro dell'insegnante non si può aprire: il registro delle risposte non è aperto.")},
        {QStringLiteral("RegistroAlunno"), QStringLiteral("Alunno: %1 (%2)")},
        {QStringLiteral("RegistroOspite"), QStringLiteral("Ospite")},
        {QStringLiteral("RegistroSenzaServer"),
         QStringLiteral("Il registro della scuola non si può usare: %1 Le risposte restano su questo computer.")},
        {QStringLiteral("RegistroNonInLinea"), QStringLiteral("registro non in linea")},
    };
    // The language file wins over the built-in text, and a key found in neither gives an empty
    // string. Callers fill %1 and %2 with arg(), so a translation has to keep those marks.
    const QString t = TestoLingua(chiave);
    return t.isEmpty() ? italiano.value(chiave) : t;
}
