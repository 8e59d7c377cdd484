#pragma once
// The school's register as the teacher's view sees it: the classes, pupils and
// answers of every computer of the school, read and changed on the school's
// server as a teacher, with the name and password the teacher typed. Answers
// are never recorded through it: the pupils' computers send those.
#include <QString>
#include <memory>

#include "registro/comune.h"
#include "registro/scuola.h"

namespace registro {

// How long, after a failed try, the school's register waits before it tries
// to open its dropped connection again. A setting of the tests.
int &AttesaRiaperturaMs();

class ArchivioScuola final : public ArchivioComune {
public:
    // Connects to server as utente with parola, on the calling thread, which
    // then is the only one to use it. Null with plain words in errore when the
    // server cannot be reached, refuses the name or the password, or the name
    // is not one of the school's teachers (a member of virgolati_insegnanti).
    // The password is kept by the connection only, while it is open.
    static std::unique_ptr<ArchivioScuola> Apri(const Server &server, const QString &utente, const QString &parola,
                                                QString *errore);
    // Closes and forgets the connection.
    ~ArchivioScuola() override;
    ArchivioScuola(const ArchivioScuola &) = delete;
    ArchivioScuola &operator=(const ArchivioScuola &) = delete;

    // Where, and as whom: the server's description, never a password.
    QString Percorso() const override { return descrizione_; }

    // Nothing is recorded here, and no password of the computer's applies.
    void ScegliAlunno(qint64) override {}
    void Registra(const Risposta &) override {}
    bool Svuota(int) override { return true; }
    void QuandoErrore(std::function<void(const QString &)>) override {}
    QByteArray HashParola() override { return {}; }
    bool SalvaHashParola(const QByteArray &, QString *errore) override;
    Tentativi TentativiParola() override { return {}; }
    void SalvaTentativiParola(const Tentativi &) override {}

    // f inside one transaction of the server, on the calling thread.
    bool Scrivi(const std::function<bool(QSqlDatabase &db, QString *errore)> &f, QString *errore) override;
    // The connection, opened again first when the server dropped it (it
    // restarted, the network was down).
    QString ConnessioneLettura() override;
    // Whether the connection is open and the server has not dropped it.
    bool InLinea() { return !Caduta(); }

private:
    ArchivioScuola(const QString &nome, const QString &descrizione) : nome_(nome), descrizione_(descrizione) {}
    // Whether the server dropped the connection: what it sent is read, without waiting.
    bool Caduta();
    // Opens the connection again, at most once in a while: a server that is
    // not there would otherwise hold the view at every query.
    void Riapri();

    const QString nome_;
    const QString descrizione_;
    qint64 ultimaProva_ = 0;   // ms (monotonic) of the last reopening tried
};

}  // namespace registro
