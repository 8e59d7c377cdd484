/*
 * Keeps each answer on disk as one line of JSON until the register has it, in files held under
 * flock for as long as their descriptor is open. Apri creates the current file and a spare, and
 * Aggiungi appends to the current one. Svuota puts the spare in its place and leaves the old file
 * in vecchio_, where it waits for Scarta to delete it and Prepara to make the next spare. Recupera
 * works apart from all objects: it takes over files whose lock is free and passes their parsed
 * lines to a callback.
 */
#include "registro/diario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace registro {

namespace {

// registro.sqlite-diario-<id>: beside the register, one per running program.
QString Prefisso(const QString &registro) { return QFileInfo(registro).fileName() + QStringLiteral("-diario-"); }

}  // namespace

// The keys are a file format: LeggiRigaDiario must look for the same ones, also in journals left
// behind by an earlier run.
QByteArray RigaDiario(const Voce &v)
{
    const Risposta &r = v.risposta;
    const QJsonObject o{
        {QStringLiteral("u"), v.uuid},
        {QStringLiteral("a"), v.alunno},
        {QStringLiteral("q"), r.quando},
        {QStringLiteral("s"), r.schermata},
        {QStringLiteral("t"), r.tipo},
        {QStringLiteral("d"), r.domanda},
        {QStringLiteral("e"), r.attesa},
        {QStringLiteral("r"), r.data},
        {QStringLiteral("x"), static_cast<int>(r.esito)},
        {QStringLiteral("m"), r.messaggio},
        {QStringLiteral("c"), r.secondi},
    };
    // Compact JSON escapes a newline inside a text: one answer, one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// On false, *v may be partly filled, so it must not be used. Only the two ids are required;
// another missing key reads as empty or 0.
bool LeggiRigaDiario(const QByteArray &riga, Voce *v)
{
    QJsonParseError errore;
    const QJsonDocument doc = QJsonDocument::fromJson(riga, &errore);
    if (errore.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    v->uuid = o.value(QStringLiteral("u")).toString();
    v->alunno = o.value(QStringLiteral("a")).toString();
    if (v->uuid.isEmpty() || v->alunno.isEmpty())
        return false;
    Risposta &r = v->risposta;
    // Milliseconds since the epoch exceed an int, for which toInt would give 0.
    r.quando = o.value(QStringLiteral("q")).toInteger();
    r.schermata = o.value(QStringLiteral("s")).toString();
    r.tipo = o.value(QStringLiteral("t")).toInt();
    r.domanda = o.value(QStringLiteral("d")).toString();
    r.attesa = o.value(QStringLiteral("e")).toString();
    r.data = o.value(QStringLiteral("r")).toString();
    const int esito = o.value(QStringLiteral("x")).toInt();
    // Checked before the cast, so that no number outside 0 to 2 becomes an Esito.
    if (esito < 0 || esito > 2)
        return false;
    r.esito = static_cast<Esito>(esito);
    r.messaggio = o.value(QStringLiteral("m")).toString();
    r.secondi = o.value(QStringLiteral("c")).toDouble();
    return true;
}

// Without tuttoScritto a journal that still has lines stays on disk for Recupera.
Diario::~Diario() { Chiudi(); }

bool Diario::Crea(File *f) const
{
    const QDir cartella = QFileInfo(registro_).absoluteDir();
    for (int prova = 0; prova < 5; ++prova) {
        const QString nome = Prefisso(registro_) + QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QByteArray percorso = QFile::encodeName(cartella.filePath(nome));
        // O_EXCL refuses a name already taken, and the loop then draws another. O_APPEND makes
        // each write land at the end, also after the file has been cut.
        const int fd = ::open(percorso.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, permessi_);
        if (fd < 0)
            continue;
        // The mask of the process must not widen or narrow what the register has.
        ::fchmod(fd, permessi_);
        // Another program's Recupera can lock the new file first; this one is then given up for a
        // new name.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ::unlink(percorso.constData());
            continue;
        }
        *f = {fd, QFile::decodeName(percorso)};
        return true;
    }
    return false;
}

bool Diario::Apri(const QString &registro, int permessi)
{
    registro_ = registro;
    permessi_ = permessi;
    File f;
    if (!Crea(&f))
        return false;
    fd_ = f.fd;
    percorso_ = f.percorso;
    dimensione_ = 0;
    Prepara();
    return true;
}

// A failed attempt leaves riserva_.fd at -1, so the next call tries again.
void Diario::Prepara()
{
    if (fd_ >= 0 && riserva_.fd < 0)
        Crea(&riserva_);
}

void Diario::Scarta()
{
    if (vecchio_.fd < 0)
        return;
    // Removed while still locked, so that no other program replays it meanwhile.
    ::unlink(QFile::encodeName(vecchio_.percorso).constData());
    ::close(vecchio_.fd);
    // Svuota can swap again only once this is empty.
    vecchio_ = {};
}

int Diario::Aggiungi(const QByteArray &riga)
{
    if (fd_ < 0)
        return EBADF;
    const ssize_t scritti = ::write(fd_, riga.constData(), static_cast<size_t>(riga.size()));
    if (scritti == riga.size()) {
        dimensione_ += scritti;
        return 0;
    }
    // A short write sets no errno. If 50 bytes of a line reach a journal of 1000, it is cut back
    // to 1000; should the cut fail, dimensione_ becomes 1050, the real length.
    const int errore = scritti < 0 ? errno : ENOSPC;
    // A torn line would be skipped on replay anyway; cut it so that the next
    // line starts clean.
    if (scritti > 0 && ::ftruncate(fd_, dimensione_) != 0)
        dimensione_ += scritti;
    return errore;
}

void Diario::Svuota()
{
    if (fd_ < 0 || dimensione_ == 0)
        return;
    // The swap needs vecchio_ free, or the descriptor waiting there would be lost. Otherwise the
    // file is cut in place, and a failed cut leaves dimensione_ as it was for a later call.
    if (riserva_.fd >= 0 && vecchio_.fd < 0) {
        vecchio_ = {fd_, percorso_};
        fd_ = riserva_.fd;
        percorso_ = riserva_.percorso;
        riserva_ = {};
        dimensione_ = 0;
    } else if (::ftruncate(fd_, 0) == 0) {
        dimensione_ = 0;
    }
}

void Diario::Chiudi(bool tuttoScritto)
{
    Scarta();
    if (riserva_.fd >= 0) {
        // The spare goes through vecchio_ so that Scarta deletes and closes it too.
        vecchio_ = riserva_;
        riserva_ = {};
        Scarta();
    }
    if (fd_ < 0)
        return;
    // Removed while still locked, so that no other program replays it meanwhile.
    struct stat st {};
    if (tuttoScritto || (::fstat(fd_, &st) == 0 && st.st_size == 0))
        ::unlink(QFile::encodeName(percorso_).constData());
    ::close(fd_);
    // Makes a second Chiudi, such as the destructor's, return early.
    fd_ = -1;
}

void Diario::Recupera(const QString &registro, const std::function<bool(const QList<Voce> &)> &scrivi)
{
    const QDir cartella = QFileInfo(registro).absoluteDir();
    const QStringList nomi = cartella.entryList({Prefisso(registro) + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &nome : nomi) {
        const QByteArray percorso = QFile::encodeName(cartella.filePath(nome));
        if (percorso == QFile::encodeName(registro))
            continue;
        const int fd = ::open(percorso.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The lock belongs to the open file, not the process, so journals this same program holds
        // are skipped too.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {   // its program is running
            ::close(fd);
            continue;
        }
        QFile f;
        QByteArray tutto;
        // QFile must not close the descriptor: that would drop the lock before the file is dealt
        // with.
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            tutto = f.readAll();
        QList<Voce> voci;
        for (const QByteArray &riga : tutto.split('\n')) {
            Voce v;
            if (!riga.isEmpty() && LeggiRigaDiario(riga, &v))
                voci.append(v);
        }
        // Written twice by two programs replaying at once is harmless: the
        // answers' ids are unique in the register.
        if (voci.isEmpty() || scrivi(voci))
            ::unlink(percorso.constData());
        ::close(fd);
    }
}

}  // namespace registro
