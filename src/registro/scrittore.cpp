#include "registro/scrittore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "registro/schema.h"
#include "registro/sql.h"

namespace registro {

int &AttesaOccupatoMs()
{
    static int ms = 10000;
    return ms;
}

namespace {

// SQLite's primary result codes, as Qt's driver reports them.
enum : int { SqliteOccupato = 5, SqliteBloccato = 6, SqliteSolaLettura = 8, SqliteIo = 10, SqliteRovinato = 11,
             SqlitePieno = 13, SqliteNonApre = 14, SqliteNonDb = 26, SqlitePermesso = 3 };

int Codice(const QSqlError &e) { return e.nativeErrorCode().toInt() & 0xff; }

const QString &Seguito()
{
    static const QString s = QStringLiteral(" Il programma continua senza conservare le risposte.");
    return s;
}

QString Messaggio(const QString &testo) { return testo + Seguito(); }

QString NomeFile(const QString &percorso) { return QDir::toNativeSeparators(percorso); }

// The journal is emptied after this long without answers (ms), or once this large.
constexpr int PausaDiario = 1000;
constexpr qint64 DiarioGrande = 1 << 20;

// How little room makes a folder full: less than a few pages of the register.
constexpr qint64 SpazioMinimo = 64 * 1024;

}  // namespace

Scrittore::Scrittore(const QString &percorso, int permessi)
    : percorso_(QFileInfo(percorso).absoluteFilePath()),
      permessi_(permessi),
      connessione_(QStringLiteral("registro-scrittore-%1").arg(reinterpret_cast<quintptr>(this)))
{
}

Scrittore::~Scrittore()
{
    {
        QMutexLocker l(&mutex_);
        fermati_ = true;
        lavoro_.wakeAll();
    }
    wait();
}

bool Scrittore::Avvia(QString *errore)
{
    start();
    QMutexLocker l(&mutex_);
    while (!avviato_)
        fatto_.wait(&mutex_);
    if (!aperto_ && errore)
        *errore = erroreApertura_;
    return aperto_;
}

void Scrittore::Accoda(Voce v)
{
    const QByteArray riga = RigaDiario(v);
    int errno_ = 0;
    bool segnalare = false;
    {
        QMutexLocker l(&mutex_);
        // Under the lock: the thread empties the journal only when the queue is,
        // so a line written here is never cut by it.
        errno_ = diario_.Aperto() ? diario_.Aggiungi(riga) : 0;
        coda_.push_back(std::move(v));
        nuove_ = true;
        lavoro_.wakeOne();
        segnalare = errno_ != 0;
    }
    if (segnalare)
        Segnala(errno_ == ENOSPC || errno_ == EFBIG || errno_ == EDQUOT ? Guasto::Spazio : Guasto::Altro);
}

bool Scrittore::Svuota(int ms)
{
    QDeadlineTimer scadenza(ms);
    QMutexLocker l(&mutex_);
    while ((!coda_.empty() || inCorso_) && aperto_ && isRunning())
        if (!fatto_.wait(&mutex_, scadenza))
            break;
    return coda_.empty() && !inCorso_;
}

bool Scrittore::Esegui(const std::function<bool(QSqlDatabase &, QString *)> &f, QString *errore)
{
    if (QThread::currentThread() == this) {
        // Asked from inside a task: already in its transaction.
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        return f(db, errore);
    }
    Compito c;
    c.f = f;
    QMutexLocker l(&mutex_);
    if (fermati_ || !aperto_) {
        if (errore)
            *errore = QStringLiteral("Il registro è chiuso.");
        return false;
    }
    compiti_.push_back(&c);
    lavoro_.wakeOne();
    while (!c.fatto)
        fatto_.wait(&mutex_);
    if (!c.riuscito && errore)
        *errore = c.errore;
    return c.riuscito;
}

void Scrittore::QuandoErrore(std::function<void(const QString &)> f)
{
    QMutexLocker l(&mutex_);
    quandoErrore_ = std::move(f);
}

void Scrittore::QuandoInUscita(std::function<void()> f)
{
    QMutexLocker l(&mutex_);
    quandoInUscita_ = std::move(f);
}

void Scrittore::Segnala(Guasto g)
{
    std::function<void(const QString &)> f;
    {
        QMutexLocker l(&mutex_);
        if (segnalati_.contains(int(g)))
            return;
        segnalati_.insert(int(g));
        f = quandoErrore_;
    }
    if (!f)
        return;
    switch (g) {
    case Guasto::Spazio:
        f(QStringLiteral("Il disco è pieno: le risposte di adesso non si possono scrivere nel registro. "
                         "Quelle già conservate non sono perse; il programma riprova da sé appena c'è di nuovo spazio."));
        break;
    case Guasto::Occupato:
        f(QStringLiteral("Il registro è occupato da un altro programma da troppo tempo: le risposte di adesso "
                         "restano in attesa e il programma riprova da sé. Quelle già conservate non sono perse."));
        break;
    case Guasto::Altro:
        f(QStringLiteral("Le risposte di adesso non si possono scrivere nel registro. Quelle già conservate "
                         "non sono perse; il programma riprova da sé."));
        break;
    }
}

void Scrittore::run()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione_);
    {
        QString errore;
        const bool ok = Apri(db, &errore);
        QMutexLocker l(&mutex_);
        avviato_ = true;
        aperto_ = ok;
        erroreApertura_ = errore;
        fatto_.wakeAll();
    }

    // Answers taken from the queue and not yet in the file: the thread's own,
    // so that the screens' thread never waits for them to be copied or freed.
    std::vector<Voce> sospese;
    // The journal holds only answers in the file: emptied once the answers
    // pause, or when it grows large. Emptying it after every answer would make
    // the file system wait on the journal's writes in a quick run of answers;
    // an answer replayed twice is written once.
    bool daSvuotare = false;
    for (bool aperto = aperto_; aperto;) {
        std::deque<Voce> nuove;
        std::deque<Compito *> compiti;
        bool scartare = false;
        {
            QMutexLocker l(&mutex_);
            for (;;) {
                const bool daScrivere = !coda_.empty() || !sospese.empty();
                if (fermati_ || scartare || !compiti_.empty() || (daScrivere && (!riprova_ || nuove_)))
                    break;
                if (riprova_ && daScrivere) {
                    // After a failed write: the next answer, or a while, before trying again.
                    if (!lavoro_.wait(&mutex_, 2000))
                        riprova_ = false;
                } else if (daSvuotare) {
                    if (!lavoro_.wait(&mutex_, PausaDiario) && coda_.empty() && sospese.empty()) {
                        diario_.Svuota();
                        daSvuotare = false;
                        scartare = true;
                    }
                } else {
                    lavoro_.wait(&mutex_);
                }
            }
            if (fermati_ && coda_.empty() && sospese.empty() && compiti_.empty())
                break;
            nuove_ = false;
            // Every answer queued before a task is written before it runs.
            nuove.swap(coda_);
            compiti.swap(compiti_);
            inCorso_ = inCorso_ || !nuove.empty();
        }
        for (Voce &v : nuove)
            sospese.push_back(std::move(v));
        nuove.clear();
        bool scritto = true;
        if (!sospese.empty()) {
            QSqlError errore;
            bool inUscita = false;
            scritto = ScriviVoci(db, sospese, &errore, &inUscita);
            if (scritto)
                sospese.clear();
            if (inUscita) {
                std::function<void()> sveglia;
                {
                    QMutexLocker l(&mutex_);
                    sveglia = quandoInUscita_;
                }
                if (sveglia)
                    sveglia();
            }
            {
                QMutexLocker l(&mutex_);
                riprova_ = !scritto;
                if (scritto && coda_.empty()) {
                    inCorso_ = false;
                    fatto_.wakeAll();
                    daSvuotare = true;
                    if (diario_.Dimensione() > DiarioGrande) {
                        diario_.Svuota();
                        daSvuotare = false;
                        scartare = true;
                    }
                }
            }
            if (!scritto) {
                const int c = Codice(errore);
                Segnala(c == SqlitePieno || c == SqliteIo ? Guasto::Spazio
                        : c == SqliteOccupato || c == SqliteBloccato ? Guasto::Occupato : Guasto::Altro);
            }
        }
        // Off the lock: the screens' thread may write the journal meanwhile.
        if (scartare) {
            diario_.Scarta();
            diario_.Prepara();
        }
        for (Compito *c : compiti)
            EseguiCompito(db, c);
        QMutexLocker l(&mutex_);
        // Stopping with answers that cannot be written: the journal keeps them
        // for the next program that opens the register.
        if (fermati_ && !scritto && compiti_.empty())
            break;
    }

    {
        QMutexLocker l(&mutex_);
        for (Compito *c : compiti_) {
            c->fatto = true;
            c->errore = QStringLiteral("Il registro è chiuso.");
        }
        compiti_.clear();
        diario_.Chiudi(coda_.empty() && sospese.empty());
        aperto_ = false;
        fatto_.wakeAll();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connessione_);
}

bool Scrittore::ScriviVoci(QSqlDatabase &db, const std::vector<Voce> &voci, QSqlError *errore, bool *inUscita)
{
    if (!Sql(db, QStringLiteral("BEGIN IMMEDIATE"), errore))
        return false;
    // The pupil may have been removed while the answer waited: it goes with them.
    QSqlQuery q(db);
    bool ok = q.prepare(QStringLiteral(
        "INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa, data, esito, messaggio, secondi)"
        " SELECT ?, (SELECT id FROM alunni WHERE uuid = ?), ?, ?, ?, ?, ?, ?, ?, ?, ?"
        " WHERE EXISTS (SELECT 1 FROM alunni WHERE uuid = ?)"
        " ON CONFLICT (uuid) DO NOTHING"));
    // An answer of a pupil copied from the school's server waits in the outbox
    // until the server has it, in the same transaction: none is ever left out.
    // Only when it was written now: one replayed after being sent is not sent again.
    QSqlQuery uscita(db);
    ok = ok && uscita.prepare(QStringLiteral(
        "INSERT INTO uscita (risposta) SELECT r.id FROM risposte r JOIN alunni a ON a.id = r.alunno"
        " WHERE r.uuid = ? AND a.remoto = 1"));
    int inviate = 0;
    // A null text would be bound as NULL, which the columns refuse.
    const auto testo = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    for (auto v = voci.begin(); ok && v != voci.end(); ++v) {
        const Risposta &r = v->risposta;
        q.addBindValue(v->uuid);
        q.addBindValue(v->alunno);
        q.addBindValue(r.quando);
        q.addBindValue(testo(r.schermata));
        q.addBindValue(r.tipo);
        q.addBindValue(testo(r.domanda));
        q.addBindValue(testo(r.attesa));
        q.addBindValue(testo(r.data));
        q.addBindValue(qBound(0, static_cast<int>(r.esito), 2));
        q.addBindValue(testo(r.messaggio));
        q.addBindValue(r.secondi);
        q.addBindValue(v->alunno);
        ok = q.exec();
        if (ok && q.numRowsAffected() > 0) {
            uscita.addBindValue(v->uuid);
            if (!uscita.exec()) {
                if (errore)
                    *errore = uscita.lastError();
                q.finish();
                Sql(db, QStringLiteral("ROLLBACK"));
                return false;
            }
            inviate += uscita.numRowsAffected();
        }
    }
    if (!ok && errore)
        *errore = q.lastError();
    q.finish();
    if (ok && Sql(db, QStringLiteral("COMMIT"), errore)) {
        if (inUscita)
            *inUscita = inviate > 0;
        return true;
    }
    // A failed COMMIT leaves the transaction open: nothing of it stays.
    Sql(db, QStringLiteral("ROLLBACK"));
    return false;
}

void Scrittore::EseguiCompito(QSqlDatabase &db, Compito *c)
{
    QString errore;
    QSqlError e;
    bool ok = Sql(db, QStringLiteral("BEGIN IMMEDIATE"), &e);
    if (!ok) {
        errore = Codice(e) == SqliteOccupato || Codice(e) == SqliteBloccato
                     ? QStringLiteral("Il registro è occupato da un altro programma: riprova tra poco.")
                     : QStringLiteral("Il registro non si può scrivere: %1").arg(e.text());
    } else {
        ok = c->f(db, &errore);
        if (ok && !Sql(db, QStringLiteral("COMMIT"), &e)) {
            ok = false;
            errore = Codice(e) == SqlitePieno ? QStringLiteral("Il disco è pieno: la modifica non è stata salvata.")
                                              : QStringLiteral("La modifica non è stata salvata: %1").arg(e.text());
        }
        if (!ok)
            Sql(db, QStringLiteral("ROLLBACK"));
        if (!ok && errore.isEmpty())
            errore = QStringLiteral("La modifica non è stata salvata.");
    }
    QMutexLocker l(&mutex_);
    c->riuscito = ok;
    c->errore = errore;
    c->fatto = true;
    fatto_.wakeAll();
}

bool Scrittore::Apri(QSqlDatabase &db, QString *errore)
{
    const QString nome = NomeFile(percorso_);
    const QByteArray file = QFile::encodeName(percorso_);
    const QString cartella = QFileInfo(percorso_).absolutePath();
    const QByteArray cartella8 = QFile::encodeName(cartella);

    if (!QDir().mkpath(cartella)) {
        *errore = Messaggio(QStringLiteral("La cartella del registro «%1» non si può creare.").arg(NomeFile(cartella)));
        return false;
    }
    // Nothing is written before the file proved to be a register this program
    // can read; a file made here is removed again if it cannot be opened.
    bool creato = false;
    struct statvfs spazio {};
    const bool pieno = ::statvfs(cartella8.constData(), &spazio) == 0
                       && qint64(spazio.f_bavail) * qint64(spazio.f_frsize) < SpazioMinimo;
    const auto senzaPermesso = [&] {
        return Messaggio(QStringLiteral("Nella cartella «%1» non si può scrivere: il registro non si può creare né "
                                        "aggiornare.").arg(NomeFile(cartella)));
    };
    const auto senzaSpazio = [&] {
        return Messaggio(QStringLiteral("Sul disco non c'è più spazio per il registro «%1».").arg(nome));
    };
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permessi_);
    if (fd >= 0) {
        // Exactly the bits asked for, whatever the process's mask; SQLite gives
        // its -wal, -shm and -journal files the bits of the register.
        ::fchmod(fd, permessi_);
        ::close(fd);
        creato = true;
    } else if (errno != EEXIST) {
        *errore = errno == ENOSPC || errno == EDQUOT ? senzaSpazio()
                  : errno == EACCES || errno == EPERM || errno == EROFS
                      ? senzaPermesso()
                      : Messaggio(QStringLiteral("Il registro «%1» non si può creare (%2).").arg(nome, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    const auto rinuncia = [&](const QString &testo) {
        *errore = testo;
        db.close();
        if (creato) {
            for (const char *coda : {"", "-journal", "-wal", "-shm"})
                ::unlink((file + coda).constData());
        }
        return false;
    };
    if (pieno)
        return rinuncia(senzaSpazio());

    if (!creato) {
        const int lettura = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (lettura >= 0 && (::fstat(lettura, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(lettura);
            return rinuncia(Messaggio(QStringLiteral("«%1» non è un registro: non si può leggere. È stato lasciato com'è.").arg(nome)));
        }
        if (lettura < 0)
            return rinuncia(Messaggio(QStringLiteral("Il registro «%1» non si può leggere: questo utente del computer non "
                                                     "ha il permesso di aprirlo.").arg(nome)));
        char intestazione[100];
        ssize_t letti = 0;
        for (ssize_t n; letti < ssize_t(sizeof intestazione)
                        && (n = ::read(lettura, intestazione + letti, sizeof intestazione - size_t(letti))) > 0;)
            letti += n;
        ::close(lettura);
        // An empty file is a register not yet begun; anything else must be SQLite's.
        if (letti != 0 && (letti < ssize_t(sizeof intestazione) || std::memcmp(intestazione, "SQLite format 3", 16) != 0))
            return rinuncia(Messaggio(QStringLiteral("Il file «%1» è rovinato o non è un registro: non si può leggere. "
                                                     "È stato lasciato com'è.").arg(nome)));
        const int scrittura = ::open(file.constData(), O_RDWR | O_CLOEXEC);
        if (scrittura < 0)
            return rinuncia(Messaggio(QStringLiteral("Il registro «%1» si può solo leggere: questo utente del computer non "
                                                     "ha il permesso di scriverci.").arg(nome)));
        ::close(scrittura);
        if (::access(cartella8.constData(), W_OK) != 0)
            return rinuncia(senzaPermesso());
    }

    db.setDatabaseName(percorso_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(AttesaOccupatoMs()));
    if (!db.open())
        return rinuncia(Messaggio(QStringLiteral("Il registro «%1» non si può aprire: %2").arg(nome, db.lastError().text())));

    const auto guasto = [&](const QSqlError &e) {
        switch (Codice(e)) {
        case SqliteOccupato:
        case SqliteBloccato:
            return Messaggio(QStringLiteral("Il registro «%1» è occupato da un altro programma da troppo tempo.").arg(nome));
        case SqliteRovinato:
        case SqliteNonDb:
            return Messaggio(QStringLiteral("Il file «%1» è rovinato o non è un registro: non si può leggere. "
                                            "È stato lasciato com'è.").arg(nome));
        case SqlitePieno:
            return senzaSpazio();
        case SqliteSolaLettura:
        case SqliteNonApre:
        case SqlitePermesso:
            return senzaPermesso();
        default:
            return Messaggio(QStringLiteral("Il registro «%1» non si può aprire: %2").arg(nome, e.text()));
        }
    };
    // The first read proves the file readable (and waits for another program's write).
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
        return rinuncia(guasto(q.lastError()));
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return rinuncia(guasto(q.lastError()));
    const int versione = q.value(0).toInt();
    q.finish();
    if (versione > VersioneSchema())
        return rinuncia(Messaggio(QStringLiteral("Il registro «%1» è stato scritto da una versione più recente del "
                                                 "programma, che questa non sa leggere. È stato lasciato com'è.").arg(nome)));
    QSqlError e;
    if (!Sql(db, QStringLiteral("PRAGMA foreign_keys = ON"), &e))
        return rinuncia(guasto(e));
    if (versione < VersioneSchema()) {
        QString dettaglio;
        if (!AggiornaSchema(db, &dettaglio)) {
            // Another program may have just migrated the same file.
            QSqlQuery v(db);
            if (!v.exec(QStringLiteral("PRAGMA user_version")) || !v.next() || v.value(0).toInt() != VersioneSchema()) {
                // The first pages written: a write refused is most likely a full disk.
                if (dettaglio.contains(QLatin1String("full")) || dettaglio.contains(QLatin1String("I/O")))
                    return rinuncia(senzaSpazio());
                return rinuncia(Messaggio(QStringLiteral("Il registro «%1» non si è potuto aggiornare: %2").arg(nome, dettaglio)));
            }
        }
    }
    // Only now the file is known: the journal mode is part of it.
    if (!Sql(db, QStringLiteral("PRAGMA journal_mode = WAL"), &e))
        return rinuncia(guasto(e));
    Sql(db, QStringLiteral("PRAGMA synchronous = NORMAL"));

    // What programs that ended left unwritten, before this one's answers.
    Diario::Recupera(percorso_, [&](const QList<Voce> &voci) {
        return ScriviVoci(db, std::vector<Voce>(voci.begin(), voci.end()), nullptr);
    });
    // Without a journal the answers still go to the file, only not through a kill.
    diario_.Apri(percorso_, permessi_);
    return true;
}

}  // namespace registro
