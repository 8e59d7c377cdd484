#pragma once
// The sender: a thread of its own that takes the answers of the school's
// pupils from this computer's outbox (uscita) to the school's server, in the
// order given, and copies the server's lists of classes and pupils here for
// "Chi sei?". The screens' thread never waits for it nor for the network.
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>

#include "registro/archivio.h"
#include "registro/scuola.h"

namespace registro {

// The longest wait between two tries at a server that is down (ms): 60 s. The
// waits start at 1 s (or this, when shorter) and double. A setting of the tests.
int &AttesaMassimaMs();
// How often the lists are read again from a server in line (ms): 60 s. A
// setting of the tests.
int &PeriodoListeMs();

class Mittente : public QThread {
public:
    // percorso: the register's file, read on a connection of this thread's
    // own; archivio: where the lists and what was sent are written (Scrivi).
    Mittente(const Server &server, const QString &percorso, Archivio &archivio);
    // Stops at once, also in the middle of a wait or of a statement.
    ~Mittente() override;

    // Ends the thread and waits for it; Sveglia does nothing after.
    void Ferma();
    // New answers in the outbox: send them now (any thread).
    void Sveglia();

    StatoServer Stato() const { return stato_.load(); }
    // Called on the sender's thread at each change of Stato().
    void QuandoStatoCambia(std::function<void(StatoServer)> f);

protected:
    void run() override;

private:
    bool Connetti();
    void Chiudi();
    // One batch of at most 200 answers; false when the server failed. *inviate:
    // how many were in the batch.
    bool InviaLotto(int *inviate);
    bool CopiaListe();
    void Cambia(StatoServer s);
    // Waits up to ms, or until woken when svegliabile; false when stopping.
    bool Aspetta(int ms, bool svegliabile);

    const Server server_;
    const QString percorso_;
    Archivio &archivio_;
    const QString nomeLocale_;
    const QString nomeServer_;

    mutable QMutex mutex_;
    QWaitCondition sveglia_;
    bool fermati_ = false;
    bool nuove_ = true;     // answers may wait: read the outbox
    int presa_ = -1;        // the server connection's socket, to cut it when stopping
    std::function<void(StatoServer)> quandoCambia_;
    std::atomic<StatoServer> stato_{StatoServer::NonInLinea};
};

}  // namespace registro
