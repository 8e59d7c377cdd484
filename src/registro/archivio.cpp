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
#include "registro/sql.h"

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

// Runs a change of one row, which is gone when it changes none.
bool UnaRiga(QSqlQuery &q, const QString &sql, const QVariantList &valori, const QString &sparita, QString *errore)
{
    if (!Esegui(q, sql, valori))
        return Fallito(q, errore);
    if (q.numRowsAffected() == 0)
        return *errore = sparita, false;
    return true;
}

// Adds a row; its id in id.
bool Inserisci(QSqlQuery &q, const QString &sql, const QVariantList &valori, qint64 &id, QString *errore)
{
    if (!Esegui(q, sql, valori))
        return Fallito(q, errore);
    id = q.lastInsertId().toLongLong();
    return true;
}

QString ClasseSparita() { return QStringLiteral("Questa classe non c'è più nel registro."); }
QString AlunnoSparito() { return QStringLiteral("Questo alunno non c'è più nel registro."); }
QString ClasseDoppia(const QString &nome) { return QStringLiteral("C'è già una classe di nome «%1».").arg(nome); }
QString AlunnoDoppio(const QString &nome)
{
    return QStringLiteral("C'è già un alunno di nome «%1» in questa classe.").arg(nome);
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
            if (Esegui(q, QStringLiteral("SELECT uuid FROM alunni WHERE id = ?"), {alunno}) && q.next())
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
        if (Esegui(q, QStringLiteral("SELECT id, classe, nome FROM alunni WHERE classe = ?"), {classe}))
            while (q.next())
                alunni.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
        Ordina(alunni);
        return alunni;
    }

    qint64 AggiungiClasse(const QString &nome, QString *errore) override
    {
        qint64 id = 0;
        const bool riuscito = ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
            if (EsisteClasse(db, n, 0))
                return *e = ClasseDoppia(n), false;
            QSqlQuery q(db);
            return Inserisci(q, QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"), {NuovoUuid(), n}, id, e);
        }, errore);
        // The id of a row the commit did not keep is nobody's.
        return riuscito ? id : 0;
    }

    bool RinominaClasse(qint64 classe, const QString &nome, QString *errore) override
    {
        return ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
            if (EsisteClasse(db, n, classe))
                return *e = ClasseDoppia(n), false;
            QSqlQuery q(db);
            return UnaRiga(q, QStringLiteral("UPDATE classi SET nome = ? WHERE id = ?"), {n, classe}, ClasseSparita(), e);
        }, errore);
    }

    bool RimuoviClasse(qint64 classe, QString *errore) override
    {
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            if (!Esegui(q, QStringLiteral("SELECT count(*) FROM alunni WHERE classe = ?"), {classe}) || !q.next())
                return Fallito(q, e);
            const int alunni = q.value(0).toInt();
            q.finish();
            if (alunni > 0) {
                *e = alunni == 1 ? QStringLiteral("La classe ha ancora un alunno: toglilo prima di togliere la classe.")
                                 : QStringLiteral("La classe ha ancora %1 alunni: toglili prima di togliere la classe.").arg(alunni);
                return false;
            }
            return UnaRiga(q, QStringLiteral("DELETE FROM classi WHERE id = ?"), {classe}, ClasseSparita(), e);
        }, errore);
    }

    qint64 AggiungiAlunno(qint64 classe, const QString &nome, QString *errore) override
    {
        qint64 id = 0;
        const bool riuscito = ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
            QSqlQuery q(db);
            if (!Esegui(q, QStringLiteral("SELECT count(*) FROM classi WHERE id = ?"), {classe}) || !q.next())
                return Fallito(q, e);
            if (q.value(0).toInt() == 0)
                return *e = ClasseSparita(), false;
            q.finish();
            if (EsisteAlunno(db, classe, n, 0))
                return *e = AlunnoDoppio(n), false;
            return Inserisci(q, QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"),
                             {NuovoUuid(), classe, n}, id, e);
        }, errore);
        // The id of a row the commit did not keep is nobody's.
        return riuscito ? id : 0;
    }

    bool RinominaAlunno(qint64 alunno, const QString &nome, QString *errore) override
    {
        return ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
            QSqlQuery q(db);
            if (!Esegui(q, QStringLiteral("SELECT classe FROM alunni WHERE id = ?"), {alunno}))
                return Fallito(q, e);
            if (!q.next())
                return *e = AlunnoSparito(), false;
            const qint64 classe = q.value(0).toLongLong();
            q.finish();
            if (EsisteAlunno(db, classe, n, alunno))
                return *e = AlunnoDoppio(n), false;
            return Esegui(q, QStringLiteral("UPDATE alunni SET nome = ? WHERE id = ?"), {n, alunno}) || Fallito(q, e);
        }, errore);
    }

    int RisposteDi(qint64 alunno) override
    {
        // Those still on their way count too.
        scrittore_.Svuota(2000);
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        return Esegui(q, QStringLiteral("SELECT count(*) FROM risposte WHERE alunno = ?"), {alunno}) && q.next()
                   ? q.value(0).toInt()
                   : 0;
    }

    bool RimuoviAlunno(qint64 alunno, QString *errore) override
    {
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            // The answers go with the pupil (ON DELETE CASCADE).
            return UnaRiga(q, QStringLiteral("DELETE FROM alunni WHERE id = ?"), {alunno}, AlunnoSparito(), e);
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

    // Runs f on the writer with the name as kept, or says that it is empty.
    bool ScriviNome(const QString &nome, const std::function<bool(QSqlDatabase &, const QString &, QString *)> &f,
                    QString *errore)
    {
        const QString n = NomePulito(nome);
        if (n.isEmpty())
            return Vuoto(errore);
        return Scrivi([&](QSqlDatabase &db, QString *e) { return f(db, n, e); }, errore);
    }

    static bool EsisteClasse(QSqlDatabase &db, const QString &nome, qint64 tranne)
    {
        QSqlQuery q(db);
        return Esegui(q, QStringLiteral("SELECT 1 FROM classi WHERE nome = ? AND id <> ?"), {nome, tranne}) && q.next();
    }

    static bool EsisteAlunno(QSqlDatabase &db, qint64 classe, const QString &nome, qint64 tranne)
    {
        QSqlQuery q(db);
        return Esegui(q, QStringLiteral("SELECT 1 FROM alunni WHERE classe = ? AND nome = ? AND id <> ?"),
                      {classe, nome, tranne}) && q.next();
    }

    QByteArray Impostazione(const QString &chiave)
    {
        QSqlQuery q(QSqlDatabase::database(ConnessioneLettura()));
        return Esegui(q, QStringLiteral("SELECT valore FROM impostazioni WHERE chiave = ?"), {chiave}) && q.next()
                   ? q.value(0).toByteArray()
                   : QByteArray();
    }

    bool SalvaImpostazione(const QString &chiave, const QByteArray &valore, QString *errore)
    {
        return Scrivi([&](QSqlDatabase &db, QString *e) {
            QSqlQuery q(db);
            return Esegui(q, QStringLiteral("INSERT OR REPLACE INTO impostazioni (chiave, valore) VALUES (?, ?)"),
                          {chiave, valore})
                   || Fallito(q, e);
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
