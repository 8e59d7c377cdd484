#pragma once
// What a register on this computer and the school's server do alike: the lists
// of classes and pupils and the teacher's changes to them, in SQL both
// SQLite and PostgreSQL read. A register gives its connections; the rest is here.
#include <QSqlDatabase>
#include <functional>

#include "registro/archivio.h"

namespace registro {

// An id made where a row is made, the same on every computer that copies it.
QString NuovoUuid();

class ArchivioComune : public Archivio {
public:
    QList<Classe> Classi() override;
    QList<Alunno> Alunni(qint64 classe) override;
    qint64 AggiungiClasse(const QString &nome, QString *errore) override;
    bool RinominaClasse(qint64 classe, const QString &nome, QString *errore) override;
    bool RimuoviClasse(qint64 classe, QString *errore) override;
    qint64 AggiungiAlunno(qint64 classe, const QString &nome, QString *errore) override;
    bool RinominaAlunno(qint64 alunno, const QString &nome, QString *errore) override;
    int RisposteDi(qint64 alunno) override;
    bool RimuoviAlunno(qint64 alunno, QString *errore) override;

protected:
    // Before counting a pupil's answers: those still on their way are written.
    virtual void PrimaDiContare() {}
    // The lists hold only what came from the school's server.
    virtual bool SoloDalServer() const { return false; }
    QSqlDatabase Lettura();

private:
    static bool Vuoto(QString *errore);
    bool ScriviNome(const QString &nome, const std::function<bool(QSqlDatabase &, const QString &, QString *)> &f,
                    QString *errore);
    static bool EsisteClasse(QSqlDatabase &db, const QString &nome, qint64 tranne);
    static bool EsisteAlunno(QSqlDatabase &db, qint64 classe, const QString &nome, qint64 tranne);
};

}  // namespace registro
