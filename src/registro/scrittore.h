#pragma once
// The one thread that writes the register: it owns its own connection, opens
// and migrates the file, replays the journals of programs that ended without
// emptying theirs, and then writes the queued answers and the changes asked
// through Esegui, each in a transaction.
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <deque>
#include <functional>

#include "registro/diario.h"

class QSqlDatabase;
class QSqlError;

namespace registro {

// How long a statement waits for another program's write before giving up.
// A setting of the tests, which would otherwise wait the full 10 s.
int &AttesaOccupatoMs();

class Scrittore : public QThread {
public:
    Scrittore(const QString &percorso, int permessi);
    ~Scrittore() override;

    // Opens the register on the thread; false with plain words in errore (the
    // thread has then ended and the file is as it was).
    bool Avvia(QString *errore);

    // Journals the answer and queues it: the cost of Registra.
    void Accoda(Voce v);
    bool Svuota(int ms);
    bool Esegui(const std::function<bool(QSqlDatabase &, QString *)> &f, QString *errore);
    void QuandoErrore(std::function<void(const QString &)> f);
    // Called on the writer's thread after a commit that put answers of the
    // school's pupils in the outbox (uscita): the sender's wake-up.
    void QuandoInUscita(std::function<void()> f);

protected:
    void run() override;

private:
    enum class Guasto { Spazio, Occupato, Altro };
    struct Compito {
        std::function<bool(QSqlDatabase &, QString *)> f;
        bool fatto = false;
        bool riuscito = false;
        QString errore;
    };

    bool Apri(QSqlDatabase &db, QString *errore);
    // inUscita: whether some went to the outbox too.
    bool ScriviVoci(QSqlDatabase &db, const std::vector<Voce> &voci, QSqlError *errore, bool *inUscita = nullptr);
    void EseguiCompito(QSqlDatabase &db, Compito *c);
    void Segnala(Guasto g);

    const QString percorso_;
    const int permessi_;
    const QString connessione_;

    QMutex mutex_;
    QWaitCondition lavoro_;    // to the thread: answers, a task, or stop
    QWaitCondition fatto_;     // from the thread: opened, the queue empty, a task done
    std::deque<Voce> coda_;    // answers not yet in the file, in order; also in the journal
    std::deque<Compito *> compiti_;
    bool inCorso_ = false;     // answers taken by the thread, not yet in the file
    bool nuove_ = false;       // answers queued since the last failed write
    bool riprova_ = false;     // the last write failed: wait for new answers or the timer
    bool fermati_ = false;
    bool avviato_ = false;
    bool aperto_ = false;
    QString erroreApertura_;
    Diario diario_;
    std::function<void(const QString &)> quandoErrore_;
    std::function<void()> quandoInUscita_;
    QSet<int> segnalati_;
};

}  // namespace registro
