#pragma once
// The register on this computer: a SQLite file of classes, pupils and their
// answers. The program reaches it through this interface only, from the
// library libvirgolati_registro loaded once the first screen is shown (Qt's SQL
// library is not mapped at start). The teacher's view and the command line
// link that library and use consultazioni.h and esportazione.h as well.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "registro/risposta.h"

class QSqlDatabase;

namespace registro {

struct Classe {
    qint64 id = 0;
    QString nome;
};

struct Alunno {
    qint64 id = 0;
    qint64 classe = 0;
    QString nome;
};

// The school's server, as the administrator's settings name it ([Registro]
// Server= and SslMode=).
struct Collegamento {
    QString server;
    QString sslmode;
    bool Vuoto() const { return server.trimmed().isEmpty(); }
};

enum class StatoServer {
    Nessuno,      // no school's server: this computer's register is the register
    InLinea,      // the server took the last answers sent
    NonInLinea,   // the server cannot be reached or refuses: answers wait here
};

// The teacher's wrong password tries, kept in the register so that closing the
// program does not end a wait.
struct Tentativi {
    int errati = 0;        // wrong tries since the last right one
    qint64 ultimo = 0;     // ms since the epoch of the last wrong one
};

class Archivio : public Destinazione {
public:
    ~Archivio() override = default;

    // The file, as opened.
    virtual QString Percorso() const = 0;

    // The pupil whose answers Registra keeps (0: nobody, nothing is kept).
    virtual void ScegliAlunno(qint64 alunno) = 0;
    // Keeps the answer for the chosen pupil. Costs the caller a fraction of a
    // millisecond; the answer survives the program being killed right after.
    void Registra(const Risposta &r) override = 0;
    // Waits up to ms for every answer given so far to be in the file.
    virtual bool Svuota(int ms) = 0;
    // Called, from any thread, when an answer could not be written (a full
    // disk): plain words for the pupil's teacher. Once per kind of fault.
    virtual void QuandoErrore(std::function<void(const QString &)> f) = 0;

    // Classes by name, pupils of a class in alphabetical order.
    virtual QList<Classe> Classi() = 0;
    virtual QList<Alunno> Alunni(qint64 classe) = 0;
    // The changes return the new id / true, or 0 / false with plain words in errore.
    virtual qint64 AggiungiClasse(const QString &nome, QString *errore) = 0;
    virtual bool RinominaClasse(qint64 classe, const QString &nome, QString *errore) = 0;
    // Only an empty class: its pupils' answers are removed pupil by pupil.
    virtual bool RimuoviClasse(qint64 classe, QString *errore) = 0;
    virtual qint64 AggiungiAlunno(qint64 classe, const QString &nome, QString *errore) = 0;
    virtual bool RinominaAlunno(qint64 alunno, const QString &nome, QString *errore) = 0;
    // How many answers removing the pupil would remove.
    virtual int RisposteDi(qint64 alunno) = 0;
    // The pupil and all their answers.
    virtual bool RimuoviAlunno(qint64 alunno, QString *errore) = 0;

    // The teacher's password: its Argon2id hash only (empty: none set yet).
    virtual QByteArray HashParola() = 0;
    virtual bool SalvaHashParola(const QByteArray &hash, QString *errore) = 0;
    virtual Tentativi TentativiParola() = 0;
    virtual void SalvaTentativiParola(const Tentativi &t) = 0;

    // Runs f on the writer's thread, inside one transaction committed when f
    // returns true and rolled back otherwise, and waits for it. For the
    // teacher's changes and the command line.
    virtual bool Scrivi(const std::function<bool(QSqlDatabase &db, QString *errore)> &f, QString *errore) = 0;
    // A connection for reading on the calling thread (the teacher's queries).
    virtual QString ConnessioneLettura() = 0;

    // From now on every answer, written here first, is also sent to the
    // school's server by a thread of its own, and the lists of classes and
    // pupils are the server's (copied here, for when it is down). False with
    // plain words when the settings cannot be used: nothing is then sent.
    virtual bool Collega(const Collegamento &c, QString *errore)
    {
        (void)c;
        if (errore)
            *errore = QStringLiteral("Questo registro non si collega a un server.");
        return false;
    }
    // The server given to Collega (empty: none).
    virtual Collegamento Collegato() const { return {}; }
    virtual StatoServer Stato() const { return StatoServer::Nessuno; }
    // Called, from any thread, each time Stato() changes.
    virtual void QuandoStatoCambia(std::function<void(StatoServer)> f) { (void)f; }
    // Answers written here that the server has not yet committed.
    virtual qint64 DaInviare() { return 0; }
};

}  // namespace registro

// The library's entry: opens (creating when missing, with the permission bits
// permessi, 0600 unless the administrator's setting says otherwise; migrating
// when older) the register at percorso. Null with plain words in errore when
// it cannot: the file is then left exactly as it was.
extern "C" registro::Archivio *virgolati_apri_archivio(const QString &percorso, int permessi, QString *errore);
