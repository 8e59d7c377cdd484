/*
 * Stores pupils' answers in a local SQLite file. Changes go to a Scrittore, while queries use
 * read-only connections opened per thread. ScegliAlunno has to come before Registra, which drops
 * an answer while no pupil is chosen. Once Collega succeeds, a Mittente is woken by the writer,
 * and the lists are limited to rows marked as remote. The entry function at the end starts the
 * writer before it hands the register to the caller, who then owns it.
 */
#include "registro/archivio.h"
#include "registro/comune.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <atomic>
#include <memory>

#include "registro/mittente.h"
#include "registro/scrittore.h"
#include "registro/sql.h"

namespace registro {

namespace {

const QString ChiaveParola = QStringLiteral("parola");
const QString ChiaveTentativi = QStringLiteral("tentativi");

// Returns false in every case, so that a failed query can be written as Esegui(...) || Fallito(q,
// e), which sets the message and the result together.
bool Fallito(const QSqlQuery &q, QString *errore)
{
    if (errore)
        *errore = QStringLiteral("Il registro non si può scrivere: %1").arg(q.lastError().text());
    return false;
}

class ArchivioSqlite final : public ArchivioComune {
public:
    ArchivioSqlite(const QString &percorso, int permessi) : percorso_(percorso), scrittore_(percorso, permessi) {}

    ~ArchivioSqlite() override
    {
        // The sender first, while the writer still takes what it marks sent;
        // the answers it had not sent wait in the outbox for the next time.
        if (mittente_)
            mittente_->Ferma();
        // The writer's thread writes what is queued before it ends (or, when it
        // cannot, leaves it in the journal).
        QMutexLocker l(&mutexLettura_);
        // These are the connections of all the threads that read, so no query of theirs may still
        // be running. The names stay behind in each thread's own map, where ConnessioneLettura
        // finds that they no longer exist.
        for (const QString &nome : std::as_const(letture_))
            QSqlDatabase::removeDatabase(nome);
    }

    bool Avvia(QString *errore) { return scrittore_.Avvia(errore); }

    QString Percorso() const override { return percorso_; }
    void ScegliAlunno(qint64 alunno) override
    {
        // Stays empty for an id of 0, an id not in the table or a failed query, and an empty uuid
        // makes Registra keep nothing.
        QString uuid;
        if (alunno > 0) {
            QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
            if (Esegui(q, QStringLiteral("SELECT uuid FROM alunni WHERE id = ?"), {alunno}) && q.next())
                uuid = q.value(0).toString();
        }
        // Taken only after the query, so that Registra on another thread never waits for the
        // database.
        QMutexLocker l(&mutexAlunno_);
        alunno_ = uuid;
    }

    void Registra(const Risposta &r) override
    {
        QString alunno;
        {
            QMutexLocker l(&mutexAlunno_);
            alunno = alunno_;
        }
        if (alunno.isEmpty())
            return;
        // The answer carries the uuid of the pupil chosen at this moment, so a later ScegliAlunno
        // does not move answers already queued.
        scrittore_.Accoda(Voce{NuovoUuid(), alunno, r});
    }

    bool Svuota(int ms) override { return scrittore_.Svuota(ms); }
    void QuandoErrore(std::function<void(const QString &)> f) override { scrittore_.QuandoErrore(std::move(f)); }

    QByteArray HashParola() override { return Impostazione(ChiaveParola); }

    bool SalvaHashParola(const QByteArray &hash, QString *errore) override
    {
        return SalvaImpostazione(ChiaveParola, hash, errore);
    }

    Tentativi TentativiParola() override
    {
        // The two numbers are stored as text with one space between: "3 1700000000000" gives 3
        // wrong tries, the last at that millisecond. A setting never saved is empty and splits
        // into one part, so both fields keep their 0.
        const QList<QByteArray> parti = Impostazione(ChiaveTentativi).split(' ');
        Tentativi t;
        if (parti.size() == 2) {
            t.errati = parti[0].toInt();
            t.ultimo = parti[1].toLongLong();
        }
        return t;
    }

    void SalvaTentativiParola(const Tentativi &t) override
    {
        SalvaImpostazione(ChiaveTentativi, QByteArray::number(t.errati) + ' ' + QByteArray::number(t.ultimo), nullptr);
    }

    bool Scrivi(const std::function<bool(QSqlDatabase &db, QString *errore)> &f, QString *errore) override
    {
        return scrittore_.Esegui(f, errore);
    }

    QString ConnessioneLettura() override
    {
        // One per thread and register; a name never given twice, so that a
        // thread or a register made where an old one was never gets its connection.
        thread_local QHash<const ArchivioSqlite *, QString> proprie;
        static std::atomic<quint64> contatore{0};
        const auto trovata = proprie.constFind(this);
        // The map is keyed by address and outlives the register. When a new register gets the
        // address of a destroyed one, the old name is still here but its connection was removed,
        // so a new one is made.
        if (trovata != proprie.cend() && QSqlDatabase::contains(*trovata))
            return *trovata;
        const QString nome = QStringLiteral("registro-lettura-%1").arg(++contatore);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(AttesaOccupatoMs()));
        // A failure here is not final: QSqlDatabase::database() tries to open a closed connection
        // again when it is asked for by name.
        db.open();
        proprie.insert(this, nome);
        // The map belongs to this thread and needs no lock; letture_ is shared by all of them and
        // read by the destructor.
        QMutexLocker l(&mutexLettura_);
        letture_.append(nome);
        return nome;
    }

    bool Collega(const Collegamento &c, QString *errore) override
    {
        // The link is made once in a register's life: the writer's hook and attivo_ hold plain
        // pointers to this sender, so it must not be replaced.
        if (mittente_) {
            if (errore)
                *errore = QStringLiteral("Il registro è già collegato al server della scuola.");
            return false;
        }
        Server server;
        if (!LeggiServer(c.server, c.sslmode, &server, errore))
            return false;
        if (server.Vuoto()) {
            if (errore)
                *errore = QStringLiteral("Il server del registro (Server=) è vuoto.");
            return false;
        }
        {
            // Set only after the settings have been read and found usable, so Collegato() stays
            // empty after a refusal.
            QMutexLocker l(&mutexServer_);
            collegamento_ = c;
        }
        mittente_ = std::make_unique<Mittente>(server, percorso_, *this);
        {
            QMutexLocker l(&mutexServer_);
            // Hands over a handler given before the link existed, ahead of the sender's start.
            mittente_->QuandoStatoCambia(quandoStato_);
        }
        // From now on "Chi sei?" lists the school's classes and pupils only,
        // those copied last time when the server is not there.
        soloDalServer_ = true;
        scrittore_.QuandoInUscita([m = mittente_.get()] { m->Sveglia(); });
        attivo_ = mittente_.get();
        mittente_->start();
        return true;
    }

    Collegamento Collegato() const override
    {
        QMutexLocker l(&mutexServer_);
        return collegamento_;
    }

    StatoServer Stato() const override
    {
        // Read without a lock, from whichever thread asks; null means that Collega has not
        // succeeded.
        const Mittente *m = attivo_.load();
        return m ? m->Stato() : StatoServer::Nessuno;
    }

    void QuandoStatoCambia(std::function<void(StatoServer)> f) override
    {
        QMutexLocker l(&mutexServer_);
        // Kept even when there is no sender yet, for Collega to pass on.
        quandoStato_ = f;
        if (Mittente *m = attivo_.load())
            m->QuandoStatoCambia(std::move(f));
    }

    qint64 DaInviare() override
    {
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        return q.exec(QStringLiteral("SELECT count(*) FROM uscita")) && q.next() ? q.value(0).toLongLong() : 0;
    }

protected:
    // Waits two seconds at most; after that the count goes ahead with what is in the file.
    void PrimaDiContare() override { scrittore_.Svuota(2000); }
    bool SoloDalServer() const override { return soloDalServer_; }

private:
    QByteArray Impostazione(const QString &chiave)
    {
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        return Esegui(q, QStringLiteral("SELECT valore FROM impostazioni WHERE chiave = ?"), {chiave}) && q.next()
                   ? q.value(0).toByteArray()
                   : QByteArray();
    }

    bool SalvaImpostazione(const QString &chiave, const QByteArray &valore, QString *errore)
    {
        // Scrivi returns only after the function has run, so capturing the arguments by reference
        // is enough. REPLACE overwrites the earlier value of the same key.
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            return Esegui(q, QStringLiteral("INSERT OR REPLACE INTO impostazioni (chiave, valore) VALUES (?, ?)"),
                          {chiave, valore})
                   || Fallito(q, e);
        }, errore);
    }

    const QString percorso_;
    // Before the writer: the writer's last wake-ups, as it ends, find the
    // sender (stopped by then) still there.
    std::unique_ptr<Mittente> mittente_;
    // The same object as mittente_, published for other threads once it is ready; mittente_ keeps
    // the ownership.
    std::atomic<Mittente *> attivo_{nullptr};
    std::atomic<bool> soloDalServer_{false};
    // Guards collegamento_ and quandoStato_.
    mutable QMutex mutexServer_;
    Collegamento collegamento_;
    std::function<void(StatoServer)> quandoStato_;
    Scrittore scrittore_;
    QMutex mutexAlunno_;
    QString alunno_;   // the chosen pupil's uuid; empty: nobody
    // Guards letture_, to which each reading thread adds its connection's name.
    QMutex mutexLettura_;
    QStringList letture_;
};

}  // namespace

}  // namespace registro

extern "C" registro::Archivio *virgolati_apri_archivio(const QString &percorso, int permessi, QString *errore)
{
    // Owned here until the writer has started, so a failed start also destroys the register.
    auto archivio = std::make_unique<registro::ArchivioSqlite>(percorso, permessi);
    QString e;
    if (!archivio->Avvia(&e)) {
        if (errore)
            *errore = e;
        return nullptr;
    }
    return archivio.release();
}
