#include "registro/mittente.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <libpq-fe.h>
#include <sys/socket.h>

#include "registro/scrittore.h"
#include "registro/sql.h"

namespace registro {

int &AttesaMassimaMs()
{
    static int ms = 60000;
    return ms;
}

int &PeriodoListeMs()
{
    static int ms = 60000;
    return ms;
}

namespace {

constexpr int Lotto = 200;

QString NomeUnico(const char *tipo, const void *chi)
{
    return QStringLiteral("registro-mittente-%1-%2").arg(QLatin1String(tipo)).arg(reinterpret_cast<quintptr>(chi));
}

// A network that drops without a word must not hold a statement for the
// minutes TCP would wait: libpq's own limits, unless the administrator gave them.
Server ConLimiti(Server s)
{
    const QStringList limiti = {QStringLiteral("keepalives_idle=15"), QStringLiteral("keepalives_interval=5"),
                                QStringLiteral("keepalives_count=3"), QStringLiteral("tcp_user_timeout=30000")};
    for (const QString &l : limiti)
        s.Predefinita(l);
    return s;
}

// A name no class or pupil has, for the moment two swap their names.
QString NomeDiPassaggio(const QString &uuid) { return QStringLiteral("\u0001") + uuid; }

// The name as the server gives it, or, when a row made on this computer
// before the server already has it, the first "nome (2)", "nome (3)" ... free.
QString NomeLibero(QSqlDatabase &db, const QString &nome, const QString &sql, const QVariantList &altri)
{
    QSqlQuery q(db);
    for (int n = 1;; ++n) {
        const QString prova = n == 1 ? nome : QStringLiteral("%1 (%2)").arg(nome).arg(n);
        if (!Esegui(q, sql, QVariantList{prova} + altri) || !q.next())
            return prova;
        q.finish();
    }
}

struct Locale {
    qint64 id = 0;
    qint64 classe = 0;
    QString nome;
    bool remoto = false;
};

bool Fallisce(const QSqlQuery &q, QString *errore)
{
    if (errore)
        *errore = q.lastError().text();
    return false;
}

struct Liste {
    QList<QPair<QString, QString>> classi;   // uuid, nome
    struct Alunno {
        QString uuid, classe, nome;
    };
    QList<Alunno> alunni;
};

// Brings this computer's copy to the server's lists: rows by their uuid,
// remoto = 1 ones only.
bool Applica(QSqlDatabase &db, const Liste &liste, QString *errore)
{
    QSqlQuery q(db);
    QHash<QString, Locale> classi;
    if (!q.exec(QStringLiteral("SELECT id, uuid, nome, remoto FROM classi")))
        return Fallisce(q, errore);
    while (q.next())
        classi.insert(q.value(1).toString(), {q.value(0).toLongLong(), 0, q.value(2).toString(), q.value(3).toInt() == 1});
    QHash<QString, Locale> alunni;
    if (!q.exec(QStringLiteral("SELECT id, uuid, classe, nome, remoto FROM alunni")))
        return Fallisce(q, errore);
    while (q.next())
        alunni.insert(q.value(1).toString(),
                      {q.value(0).toLongLong(), q.value(2).toLongLong(), q.value(3).toString(), q.value(4).toInt() == 1});

    // Gone from the server: gone here, with the answers (the server dropped
    // them too); first, so that a newcomer may take a name they leave.
    QSet<QString> sulServer;
    for (const Liste::Alunno &a : liste.alunni)
        sulServer.insert(a.uuid);
    for (auto a = alunni.cbegin(); a != alunni.cend(); ++a)
        if (a->remoto && !sulServer.contains(a.key())
            && !Esegui(q, QStringLiteral("DELETE FROM alunni WHERE id = ?"), {a->id}))
            return Fallisce(q, errore);
    QSet<QString> classiSulServer;
    for (const auto &c : liste.classi)
        classiSulServer.insert(c.first);
    for (auto c = classi.cbegin(); c != classi.cend(); ++c)
        if (c->remoto && !classiSulServer.contains(c.key())
            && !Esegui(q, QStringLiteral("UPDATE classi SET nome = ? WHERE id = ?"), {NomeDiPassaggio(c.key()), c->id}))
            return Fallisce(q, errore);

    // Every row that changes its name first takes one nobody has: two pupils
    // that swap their names never meet UNIQUE(classe, nome) on the way.
    QHash<QString, qint64> idClasse;   // the server's uuid: the local id
    QList<QPair<qint64, QString>> daNominare;
    for (const auto &[uuid, nome] : liste.classi) {
        const auto c = classi.constFind(uuid);
        if (c == classi.cend()) {
            if (!Esegui(q, QStringLiteral("INSERT INTO classi (uuid, nome, remoto) VALUES (?, ?, 1) RETURNING id"),
                        {uuid, NomeDiPassaggio(uuid)}) || !q.next())
                return Fallisce(q, errore);
            const qint64 id = q.value(0).toLongLong();
            q.finish();
            idClasse.insert(uuid, id);
            daNominare.append({id, nome});
        } else if (c->remoto) {
            idClasse.insert(uuid, c->id);
            if (c->nome != nome) {
                if (!Esegui(q, QStringLiteral("UPDATE classi SET nome = ? WHERE id = ?"), {NomeDiPassaggio(uuid), c->id}))
                    return Fallisce(q, errore);
                daNominare.append({c->id, nome});
            }
        }
        // A row made on this computer with the same uuid stays as it is.
    }
    for (const auto &[id, nome] : std::as_const(daNominare)) {
        const QString libero = NomeLibero(db, nome, QStringLiteral("SELECT 1 FROM classi WHERE nome = ? AND id <> ?"), {id});
        if (!Esegui(q, QStringLiteral("UPDATE classi SET nome = ? WHERE id = ?"), {libero, id}))
            return Fallisce(q, errore);
    }

    daNominare.clear();
    for (const Liste::Alunno &a : liste.alunni) {
        const auto classe = idClasse.constFind(a.classe);
        if (classe == idClasse.cend())
            continue;
        const auto l = alunni.constFind(a.uuid);
        if (l == alunni.cend()) {
            if (!Esegui(q, QStringLiteral("INSERT INTO alunni (uuid, classe, nome, remoto) VALUES (?, ?, ?, 1) RETURNING id"),
                        {a.uuid, *classe, NomeDiPassaggio(a.uuid)}) || !q.next())
                return Fallisce(q, errore);
            daNominare.append({q.value(0).toLongLong(), a.nome});
            q.finish();
        } else if (l->remoto && (l->nome != a.nome || l->classe != *classe)) {
            // Moved or renamed: the same row, its id and its answers.
            if (!Esegui(q, QStringLiteral("UPDATE alunni SET nome = ?, classe = ? WHERE id = ?"),
                        {NomeDiPassaggio(a.uuid), *classe, l->id}))
                return Fallisce(q, errore);
            daNominare.append({l->id, a.nome});
        }
    }
    for (const auto &[id, nome] : std::as_const(daNominare)) {
        const QString libero = NomeLibero(
            db, nome, QStringLiteral("SELECT 1 FROM alunni WHERE nome = ? AND id <> ? AND classe = (SELECT classe FROM alunni WHERE id = ?)"),
            {id, id});
        if (!Esegui(q, QStringLiteral("UPDATE alunni SET nome = ? WHERE id = ?"), {libero, id}))
            return Fallisce(q, errore);
    }

    // Classes gone from the server, now that their pupils went or moved. One
    // that still holds pupils made on this computer stays theirs, with its
    // name when no other class took it meanwhile.
    for (auto c = classi.cbegin(); c != classi.cend(); ++c) {
        if (!c->remoto || classiSulServer.contains(c.key()))
            continue;
        if (!Esegui(q, QStringLiteral("SELECT count(*) FROM alunni WHERE classe = ?"), {c->id}) || !q.next())
            return Fallisce(q, errore);
        const bool vuota = q.value(0).toInt() == 0;
        q.finish();
        const bool fatto = vuota ? Esegui(q, QStringLiteral("DELETE FROM classi WHERE id = ?"), {c->id})
                                 : Esegui(q, QStringLiteral("UPDATE classi SET remoto = 0, nome = ? WHERE id = ?"),
                                          {NomeLibero(db, c->nome, QStringLiteral("SELECT 1 FROM classi WHERE nome = ? AND id <> ?"), {c->id}),
                                           c->id});
        if (!fatto)
            return Fallisce(q, errore);
    }
    return true;
}

}  // namespace

Mittente::Mittente(const Server &server, const QString &percorso, Archivio &archivio)
    : server_(ConLimiti(server)),
      percorso_(percorso),
      archivio_(archivio),
      nomeLocale_(NomeUnico("locale", this)),
      nomeServer_(NomeUnico("server", this))
{
}

Mittente::~Mittente() { Ferma(); }

void Mittente::Ferma()
{
    {
        QMutexLocker l(&mutex_);
        fermati_ = true;
        // A statement waiting on the network ends at once.
        if (presa_ >= 0)
            ::shutdown(presa_, SHUT_RDWR);
        sveglia_.wakeAll();
    }
    wait();
}

void Mittente::Sveglia()
{
    QMutexLocker l(&mutex_);
    nuove_ = true;
    sveglia_.wakeAll();
}

void Mittente::QuandoStatoCambia(std::function<void(StatoServer)> f)
{
    QMutexLocker l(&mutex_);
    quandoCambia_ = std::move(f);
}

void Mittente::Cambia(StatoServer s)
{
    if (stato_.exchange(s) == s)
        return;
    std::function<void(StatoServer)> f;
    {
        QMutexLocker l(&mutex_);
        f = quandoCambia_;
    }
    if (f)
        f(s);
}

bool Mittente::Aspetta(int ms, bool svegliabile)
{
    QDeadlineTimer scadenza(ms);
    QMutexLocker l(&mutex_);
    while (!fermati_ && !(svegliabile && nuove_))
        if (!sveglia_.wait(&mutex_, scadenza))
            break;
    return !fermati_;
}

bool Mittente::Connetti()
{
    QString errore;
    if (!ApriServer(server_, nomeServer_, QString(), QString(), &errore))
        return false;
    int presa = -1;
    if (PGconn *c = ConnessioneLibpq(QSqlDatabase::database(nomeServer_, false)))
        presa = PQsocket(c);
    QMutexLocker l(&mutex_);
    if (fermati_) {
        l.unlock();
        Chiudi();
        return false;
    }
    presa_ = presa;
    return true;
}

void Mittente::Chiudi()
{
    {
        QMutexLocker l(&mutex_);
        presa_ = -1;
    }
    if (QSqlDatabase::contains(nomeServer_)) {
        QSqlDatabase::database(nomeServer_, false).close();
        QSqlDatabase::removeDatabase(nomeServer_);
    }
}

bool Mittente::InviaLotto(int *inviate)
{
    *inviate = 0;
    struct Riga {
        qint64 id;
        QVariantList valori;
    };
    QList<Riga> righe;
    {
        QSqlQuery q(QSqlDatabase::database(nomeLocale_, false));
        if (!Esegui(q, QStringLiteral(
                "SELECT u.risposta, r.uuid, r.quando, r.schermata, r.tipo, r.domanda, r.attesa, r.data, r.esito,"
                " r.messaggio, r.secondi, a.uuid"
                " FROM uscita u JOIN risposte r ON r.id = u.risposta JOIN alunni a ON a.id = r.alunno"
                " ORDER BY u.risposta LIMIT ?"), {Lotto}))
            return false;
        while (q.next()) {
            Riga r{q.value(0).toLongLong(), {}};
            for (int i = 1; i <= 11; ++i)
                r.valori.append(q.value(i));
            righe.append(r);
        }
    }
    if (righe.isEmpty())
        return true;

    QSqlDatabase pg = QSqlDatabase::database(nomeServer_, false);
    if (!pg.transaction())
        return false;
    {
        // The pupil by their uuid: one removed on the server takes no answer,
        // and the queue goes on. Sent again after a lost reply, an answer is
        // already there and is left as it is. No conflict target: naming
        // (uuid) would need the right to read that column, which the pupils'
        // role has not; uuid is the only key an answer sent can meet.
        QSqlQuery q(pg);
        bool ok = q.prepare(QStringLiteral(
            "INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa, data, esito, messaggio, secondi)"
            " SELECT CAST(? AS text), a.id, CAST(? AS bigint), CAST(? AS text), CAST(? AS integer), CAST(? AS text),"
            " CAST(? AS text), CAST(? AS text), CAST(? AS integer), CAST(? AS text), CAST(? AS double precision)"
            " FROM alunni a WHERE a.uuid = CAST(? AS text)"
            " ON CONFLICT DO NOTHING"));
        for (auto r = righe.cbegin(); ok && r != righe.cend(); ++r) {
            for (const QVariant &v : r->valori)
                q.addBindValue(v);
            ok = q.exec();
        }
        if (!ok) {
            q.finish();
            pg.rollback();
            return false;
        }
    }
    // A commit whose reply is lost may have happened or not: the answers stay
    // in the outbox and go again.
    if (!pg.commit())
        return false;
    *inviate = int(righe.size());
    archivio_.Scrivi([&](QSqlDatabase &db, QString *errore) {
        QSqlQuery q(db);
        for (const Riga &r : std::as_const(righe))
            if (!Esegui(q, QStringLiteral("DELETE FROM uscita WHERE risposta = ?"), {r.id}))
                return Fallisce(q, errore);
        return true;
    }, nullptr);
    return true;
}

bool Mittente::CopiaListe()
{
    Liste liste;
    {
        QSqlQuery q(QSqlDatabase::database(nomeServer_, false));
        if (!q.exec(QStringLiteral("SELECT uuid, nome FROM classi")))
            return false;
        while (q.next())
            liste.classi.append({q.value(0).toString(), q.value(1).toString()});
        if (!q.exec(QStringLiteral("SELECT a.uuid, c.uuid, a.nome FROM alunni a JOIN classi c ON c.id = a.classe")))
            return false;
        while (q.next())
            liste.alunni.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    // A copy that cannot be written here is tried again next time; the server is fine.
    QString errore;
    if (!archivio_.Scrivi([&](QSqlDatabase &db, QString *e) { return Applica(db, liste, e); }, &errore))
        qWarning("registro: le liste del server non si sono potute copiare: %s", qPrintable(errore));
    return true;
}

void Mittente::run()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeLocale_);
        db.setDatabaseName(percorso_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(AttesaOccupatoMs()));
        db.open();
    }
    int attesa = 0;
    bool collegato = false;
    QElapsedTimer liste;
    for (;;) {
        {
            QMutexLocker l(&mutex_);
            if (fermati_)
                break;
            nuove_ = false;
        }
        bool riuscito = collegato || Connetti();
        const bool appenaCollegato = riuscito && !collegato;
        collegato = riuscito;
        int inviate = 0;
        // The outbox first: after a night away the answers reach the server
        // before the lists are looked at again.
        riuscito = riuscito && InviaLotto(&inviate);
        if (riuscito && (appenaCollegato || !liste.isValid() || liste.hasExpired(PeriodoListeMs()))) {
            riuscito = CopiaListe();
            liste.start();
        }
        if (!riuscito) {
            Chiudi();
            collegato = false;
            Cambia(StatoServer::NonInLinea);
            attesa = attesa == 0 ? qMin(1000, AttesaMassimaMs()) : qMin(attesa * 2, AttesaMassimaMs());
            if (!Aspetta(attesa, false))
                break;
            continue;
        }
        attesa = 0;
        Cambia(StatoServer::InLinea);
        if (inviate == Lotto)
            continue;
        if (!Aspetta(int(qMax<qint64>(0, PeriodoListeMs() - liste.elapsed())), true))
            break;
    }
    Chiudi();
    QSqlDatabase::database(nomeLocale_, false).close();
    QSqlDatabase::removeDatabase(nomeLocale_);
}

}  // namespace registro
