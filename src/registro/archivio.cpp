#include "registro/archivio.h"
#include "registro/nomi.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <memory>

#include "registro/scrittore.h"

namespace registro {

namespace {

const QString ChiaveParola = QStringLiteral("parola");
const QString ChiaveTentativi = QStringLiteral("tentativi");

QString NuovoUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Italian order, capitals and accents aside: "Ángela" among the A's.
template <typename T>
void Ordina(QList<T> &voci)
{
    QCollator c{QLocale(QLocale::Italian, QLocale::Italy)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    std::stable_sort(voci.begin(), voci.end(), [&](const T &a, const T &b) {
        const int r = c.compare(a.nome, b.nome);
        return r != 0 ? r < 0 : a.id < b.id;
    });
}

bool Fallito(const QSqlQuery &q, QString *errore)
{
    if (errore)
        *errore = QStringLiteral("Il registro non si può scrivere: %1").arg(q.lastError().text());
    return false;
}

class ArchivioSqlite final : public Archivio {
public:
    ArchivioSqlite(const QString &percorso, int permessi) : percorso_(percorso), scrittore_(percorso, permessi) {}

    ~ArchivioSqlite() override
    {
        // The writer's thread writes what is queued before it ends (or, when it
        // cannot, leaves it in the journal).
        QMutexLocker l(&mutexLettura_);
        for (const QString &nome : std::as_const(letture_))
            QSqlDatabase::removeDatabase(nome);
    }

    bool Avvia(QString *errore) { return scrittore_.Avvia(errore); }

    QString Percorso() const override { return percorso_; }
    void ScegliAlunno(qint64 alunno) override
    {
        QString uuid;
        if (alunno > 0) {
            QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
            q.prepare(QStringLiteral("SELECT uuid FROM alunni WHERE id = ?"));
            q.addBindValue(alunno);
            if (q.exec() && q.next())
                uuid = q.value(0).toString();
        }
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
        scrittore_.Accoda(Voce{NuovoUuid(), alunno, r});
    }

    bool Svuota(int ms) override { return scrittore_.Svuota(ms); }
    void QuandoErrore(std::function<void(const QString &)> f) override { scrittore_.QuandoErrore(std::move(f)); }

    QList<Classe> Classi() override
    {
        QList<Classe> classi;
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        if (q.exec(QStringLiteral("SELECT id, nome FROM classi")))
            while (q.next())
                classi.append({q.value(0).toLongLong(), q.value(1).toString()});
        Ordina(classi);
        return classi;
    }

    QList<Alunno> Alunni(qint64 classe) override
    {
        QList<Alunno> alunni;
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        q.prepare(QStringLiteral("SELECT id, classe, nome FROM alunni WHERE classe = ?"));
        q.addBindValue(classe);
        if (q.exec())
            while (q.next())
                alunni.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
        Ordina(alunni);
        return alunni;
    }

    qint64 AggiungiClasse(const QString &nome, QString *errore) override
    {
        const QString n = NomePulito(nome);
        if (n.isEmpty())
            return Vuoto(errore), 0;
        qint64 id = 0;
        Scrivi([&](QSqlDatabase &db, QString *e) {
            if (EsisteClasse(db, n, 0))
                return *e = QStringLiteral("C'è già una classe di nome «%1».").arg(n), false;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"));
            q.addBindValue(NuovoUuid());
            q.addBindValue(n);
            if (!q.exec())
                return Fallito(q, e);
            id = q.lastInsertId().toLongLong();
            return true;
        }, errore);
        return id;
    }

    bool RinominaClasse(qint64 classe, const QString &nome, QString *errore) override
    {
        const QString n = NomePulito(nome);
        if (n.isEmpty())
            return Vuoto(errore);
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            if (EsisteClasse(db, n, classe))
                return *e = QStringLiteral("C'è già una classe di nome «%1».").arg(n), false;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE classi SET nome = ? WHERE id = ?"));
            q.addBindValue(n);
            q.addBindValue(classe);
            if (!q.exec())
                return Fallito(q, e);
            if (q.numRowsAffected() == 0)
                return *e = QStringLiteral("Questa classe non c'è più nel registro."), false;
            return true;
        }, errore);
    }

    bool RimuoviClasse(qint64 classe, QString *errore) override
    {
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT count(*) FROM alunni WHERE classe = ?"));
            q.addBindValue(classe);
            if (!q.exec() || !q.next())
                return Fallito(q, e);
            const int alunni = q.value(0).toInt();
            q.finish();
            if (alunni > 0) {
                *e = alunni == 1 ? QStringLiteral("La classe ha ancora un alunno: toglilo prima di togliere la classe.")
                                 : QStringLiteral("La classe ha ancora %1 alunni: toglili prima di togliere la classe.").arg(alunni);
                return false;
            }
            q.prepare(QStringLiteral("DELETE FROM classi WHERE id = ?"));
            q.addBindValue(classe);
            if (!q.exec())
                return Fallito(q, e);
            if (q.numRowsAffected() == 0)
                return *e = QStringLiteral("Questa classe non c'è più nel registro."), false;
            return true;
        }, errore);
    }

    qint64 AggiungiAlunno(qint64 classe, const QString &nome, QString *errore) override
    {
        const QString n = NomePulito(nome);
        if (n.isEmpty())
            return Vuoto(errore), 0;
        qint64 id = 0;
        Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT count(*) FROM classi WHERE id = ?"));
            q.addBindValue(classe);
            if (!q.exec() || !q.next())
                return Fallito(q, e);
            if (q.value(0).toInt() == 0)
                return *e = QStringLiteral("Questa classe non c'è più nel registro."), false;
            q.finish();
            if (EsisteAlunno(db, classe, n, 0))
                return *e = QStringLiteral("C'è già un alunno di nome «%1» in questa classe.").arg(n), false;
            q.prepare(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"));
            q.addBindValue(NuovoUuid());
            q.addBindValue(classe);
            q.addBindValue(n);
            if (!q.exec())
                return Fallito(q, e);
            id = q.lastInsertId().toLongLong();
            return true;
        }, errore);
        return id;
    }

    bool RinominaAlunno(qint64 alunno, const QString &nome, QString *errore) override
    {
        const QString n = NomePulito(nome);
        if (n.isEmpty())
            return Vuoto(errore);
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT classe FROM alunni WHERE id = ?"));
            q.addBindValue(alunno);
            if (!q.exec())
                return Fallito(q, e);
            if (!q.next())
                return *e = QStringLiteral("Questo alunno non c'è più nel registro."), false;
            const qint64 classe = q.value(0).toLongLong();
            q.finish();
            if (EsisteAlunno(db, classe, n, alunno))
                return *e = QStringLiteral("C'è già un alunno di nome «%1» in questa classe.").arg(n), false;
            q.prepare(QStringLiteral("UPDATE alunni SET nome = ? WHERE id = ?"));
            q.addBindValue(n);
            q.addBindValue(alunno);
            return q.exec() || Fallito(q, e);
        }, errore);
    }

    int RisposteDi(qint64 alunno) override
    {
        // Those still on their way count too.
        scrittore_.Svuota(2000);
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        q.prepare(QStringLiteral("SELECT count(*) FROM risposte WHERE alunno = ?"));
        q.addBindValue(alunno);
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    }

    bool RimuoviAlunno(qint64 alunno, QString *errore) override
    {
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            // The answers go with the pupil (ON DELETE CASCADE).
            q.prepare(QStringLiteral("DELETE FROM alunni WHERE id = ?"));
            q.addBindValue(alunno);
            if (!q.exec())
                return Fallito(q, e);
            if (q.numRowsAffected() == 0)
                return *e = QStringLiteral("Questo alunno non c'è più nel registro."), false;
            return true;
        }, errore);
    }

    QByteArray HashParola() override { return Impostazione(ChiaveParola); }

    bool SalvaHashParola(const QByteArray &hash, QString *errore) override
    {
        return SalvaImpostazione(ChiaveParola, hash, errore);
    }

    Tentativi TentativiParola() override
    {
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
        if (trovata != proprie.cend() && QSqlDatabase::contains(*trovata))
            return *trovata;
        const QString nome = QStringLiteral("registro-lettura-%1").arg(++contatore);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(AttesaOccupatoMs()));
        db.open();
        proprie.insert(this, nome);
        QMutexLocker l(&mutexLettura_);
        letture_.append(nome);
        return nome;
    }

private:
    static bool Vuoto(QString *errore)
    {
        if (errore)
            *errore = QStringLiteral("Il nome non può essere vuoto.");
        return false;
    }

    static bool EsisteClasse(QSqlDatabase &db, const QString &nome, qint64 tranne)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM classi WHERE nome = ? AND id <> ?"));
        q.addBindValue(nome);
        q.addBindValue(tranne);
        return q.exec() && q.next();
    }

    static bool EsisteAlunno(QSqlDatabase &db, qint64 classe, const QString &nome, qint64 tranne)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM alunni WHERE classe = ? AND nome = ? AND id <> ?"));
        q.addBindValue(classe);
        q.addBindValue(nome);
        q.addBindValue(tranne);
        return q.exec() && q.next();
    }

    QByteArray Impostazione(const QString &chiave)
    {
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        q.prepare(QStringLiteral("SELECT valore FROM impostazioni WHERE chiave = ?"));
        q.addBindValue(chiave);
        return q.exec() && q.next() ? q.value(0).toByteArray() : QByteArray();
    }

    bool SalvaImpostazione(const QString &chiave, const QByteArray &valore, QString *errore)
    {
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO impostazioni (chiave, valore) VALUES (?, ?)"));
            q.addBindValue(chiave);
            q.addBindValue(valore);
            return q.exec() || Fallito(q, e);
        }, errore);
    }

    const QString percorso_;
    Scrittore scrittore_;
    QMutex mutexAlunno_;
    QString alunno_;   // the chosen pupil's uuid; empty: nobody
    QMutex mutexLettura_;
    QStringList letture_;
};

}  // namespace

}  // namespace registro

extern "C" registro::Archivio *virgolati_apri_archivio(const QString &percorso, int permessi, QString *errore)
{
    auto archivio = std::make_unique<registro::ArchivioSqlite>(percorso, permessi);
    QString e;
    if (!archivio->Avvia(&e)) {
        if (errore)
            *errore = e;
        return nullptr;
    }
    return archivio.release();
}
