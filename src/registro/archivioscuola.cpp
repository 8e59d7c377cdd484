#include "registro/archivioscuola.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <libpq-fe.h>
#include <poll.h>

#include "registro/sql.h"

namespace registro {

int &AttesaRiaperturaMs()
{
    static int ms = 10000;
    return ms;
}

std::unique_ptr<ArchivioScuola> ArchivioScuola::Apri(const Server &server, const QString &utente,
                                                     const QString &parola, QString *errore)
{
    if (utente.trimmed().isEmpty() || parola.isEmpty()) {
        Errore(errore, QStringLiteral("Scrivi il tuo nome e la tua password del registro della scuola."));
        return nullptr;
    }
    // The teacher's own name in what is told of the server, not the computers'.
    Server comeInsegnante = server;
    comeInsegnante.utente = utente.trimmed();
    const QString nome = QStringLiteral("registro-scuola-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!ApriServer(comeInsegnante, nome, comeInsegnante.utente, parola, errore)) {
        // The server tells a wrong password and an unknown name alike (so as
        // not to say which names exist), in English or in its own language.
        if (errore && (errore->contains(QLatin1String("password authentication failed"))
                       || errore->contains(QLatin1String("autenticazione con password fallita"))))
            *errore = QStringLiteral("Nome o password sbagliati: riprova.");
        return nullptr;
    }
    std::unique_ptr<ArchivioScuola> archivio(new ArchivioScuola(nome, comeInsegnante.Descrizione()));
    QSqlQuery q(QSqlDatabase::database(nome));
    // The grants decide what a name may do; this only spares a teacher's view
    // that would fail at every page. Bound, as every value.
    if (!Esegui(q, QStringLiteral("SELECT pg_has_role(current_user, ?, 'MEMBER')"), {RuoloInsegnanti()})) {
        Errore(errore, QStringLiteral("Il server del registro non dice chi sono i suoi insegnanti: %1")
                           .arg(Perche(q.lastError())));
        return nullptr;
    }
    if (!q.next() || !q.value(0).toBool()) {
        Errore(errore, QStringLiteral("Il nome %1 non è di un insegnante del registro della scuola: chiedi a chi "
                                      "cura il server di aggiungerlo agli insegnanti (%2).")
                           .arg(comeInsegnante.utente, RuoloInsegnanti()));
        return nullptr;
    }
    return archivio;
}

ArchivioScuola::~ArchivioScuola()
{
    {
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

bool ArchivioScuola::SalvaHashParola(const QByteArray &, QString *errore)
{
    return Errore(errore, QStringLiteral("Le password del registro della scuola le cambia chi cura il suo server."));
}

bool ArchivioScuola::Caduta()
{
    PGconn *c = ConnessioneLibpq(QSqlDatabase::database(nome_, false));
    if (!c)
        return true;
    // An idle connection hears from the server only when it is dropped: its
    // last words, then the end of the stream, each read as it is there.
    for (int i = 0; i < 4 && PQstatus(c) != CONNECTION_BAD; ++i) {
        pollfd p{PQsocket(c), POLLIN, 0};
        if (poll(&p, 1, 0) <= 0)
            break;
        if (PQconsumeInput(c) == 0)
            return true;
    }
    return PQstatus(c) == CONNECTION_BAD;
}

void ArchivioScuola::Riapri()
{
    const qint64 adesso = QDeadlineTimer::current().deadline();
    if (ultimaProva_ && adesso - ultimaProva_ < AttesaRiaperturaMs())
        return;
    ultimaProva_ = adesso;
    QSqlDatabase db = QSqlDatabase::database(nome_, false);
    db.close();
    // The name and password the connection keeps, as when the teacher entered.
    if (!db.open())
        return;
    ultimaProva_ = 0;
    FusoOrarioLocale(db);
}

QString ArchivioScuola::ConnessioneLettura()
{
    if (Caduta())
        Riapri();
    return nome_;
}

bool ArchivioScuola::Scrivi(const std::function<bool(QSqlDatabase &db, QString *errore)> &f, QString *errore)
{
    if (Caduta())
        Riapri();
    QSqlDatabase db = QSqlDatabase::database(nome_, false);
    if (!db.transaction())
        return Errore(errore, QStringLiteral("Il registro della scuola non si può scrivere: %1").arg(Perche(db.lastError())));
    QString e;
    if (!f(db, &e)) {
        db.rollback();
        return Errore(errore, e);
    }
    if (!db.commit()) {
        const QString perche = Perche(db.lastError());
        db.rollback();
        return Errore(errore, QStringLiteral("Il registro della scuola non si può scrivere: %1").arg(perche));
    }
    return true;
}

}  // namespace registro
