#pragma once
// A register kept in memory, one per path for the run: for a build whose
// register library has no storage, and for a test that makes the writer's
// thread report a fault when it chooses. Not the file a pupil's answers go to.
#include <atomic>
#include <mutex>

#include "registro/archivio.h"

class ArchivioMemoria : public registro::Archivio {
public:
    explicit ArchivioMemoria(const QString &percorso);
    // The entry with the signature of the library's, for ImpostaApriArchivio.
    static registro::Archivio *Apri(const QString &percorso, int permessi, QString *errore);
    // Forgets every register kept.
    static void Dimentica();
    // The answers kept for the path, with their pupil.
    static QList<std::pair<qint64, registro::Risposta>> Risposte(const QString &percorso);

    QString Percorso() const override { return percorso_; }
    void ScegliAlunno(qint64 alunno) override { alunno_ = alunno; }
    void Registra(const registro::Risposta &r) override;
    bool Svuota(int) override { return true; }
    void QuandoErrore(std::function<void(const QString &)> f) override { errore_ = std::move(f); }
    QList<registro::Classe> Classi() override;
    QList<registro::Alunno> Alunni(qint64 classe) override;
    qint64 AggiungiClasse(const QString &nome, QString *errore) override;
    bool RinominaClasse(qint64, const QString &, QString *) override { return false; }
    bool RimuoviClasse(qint64, QString *) override { return false; }
    qint64 AggiungiAlunno(qint64 classe, const QString &nome, QString *errore) override;
    bool RinominaAlunno(qint64, const QString &, QString *) override { return false; }
    int RisposteDi(qint64 alunno) override;
    bool RimuoviAlunno(qint64, QString *) override { return false; }
    QByteArray HashParola() override { return {}; }
    bool SalvaHashParola(const QByteArray &, QString *) override { return false; }
    registro::Tentativi TentativiParola() override { return {}; }
    void SalvaTentativiParola(const registro::Tentativi &) override {}
    bool Scrivi(const std::function<bool(QSqlDatabase &, QString *)> &, QString *errore) override;
    QString ConnessioneLettura() override { return {}; }

    // Reports a write fault as the writer's thread would.
    void SegnalaErrore(const QString &perche) { if (errore_) errore_(perche); }

    // A school's server as a fake has one: Collega takes any settings (or
    // refuses them with RifiutoCollega()'s words when set) and is then
    // NonInLinea, untold, until the test says otherwise.
    bool Collega(const registro::Collegamento &c, QString *errore) override;
    registro::Collegamento Collegato() const override;
    registro::StatoServer Stato() const override { return stato_.load(); }
    void QuandoStatoCambia(std::function<void(registro::StatoServer)> f) override;
    // Changes the state and tells, on the calling thread, as the sender's would.
    void ImpostaStato(registro::StatoServer s);
    // What the callback given to QuandoStatoCambia was, to be called late.
    std::function<void(registro::StatoServer)> Richiamo() const;
    // The refusal of the next Collega (empty: none), and every Collega of the run.
    static QString &RifiutoCollega();
    static QList<registro::Collegamento> &Collegamenti();
    // The lists replaced, as the copy of a server's changed ones would be.
    static void ImpostaElenchi(const QString &percorso, const QList<registro::Classe> &classi,
                               const QList<registro::Alunno> &alunni);

private:
    QString percorso_;
    qint64 alunno_ = 0;
    std::function<void(const QString &)> errore_;
    mutable std::mutex mutex_;
    registro::Collegamento collegato_;
    std::atomic<registro::StatoServer> stato_{registro::StatoServer::Nessuno};
    std::function<void(registro::StatoServer)> cambia_;
};
