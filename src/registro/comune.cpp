/*
 * Lists and changes classes and pupils with SQL shared by the registers that derive from it.
 * Queries for the lists go through Lettura(), changes through the Scrivi that each register
 * supplies, so a check and the statement it protects run in one transaction. Functions passed to
 * Scrivi return false with a reason in their error text, and their work is then rolled back. New
 * names pass through ScriviNome first, which tidies them and turns away empty ones.
 */
#include "registro/comune.h"
#include "registro/nomi.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>

#include "registro/sql.h"

namespace registro {

QString NuovoUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

namespace {

// Italian order, capitals and accents aside: "Ángela" among the A's.
template <typename T>
void Ordina(QList<T> &voci)
{
    QCollator c{QLocale(QLocale::Italian, QLocale::Italy)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "2A" comes before "10A".
    c.setNumericMode(true);
    std::stable_sort(voci.begin(), voci.end(), [&](const T &a, const T &b) {
        const int r = c.compare(a.nome, b.nome);
        // Names the collator finds equal, such as "1a" and "1A", fall back on the id. The queries
        // have no ORDER BY, so without this their order could change from one reading to the next.
        return r != 0 ? r < 0 : a.id < b.id;
    });
}

// Returns false in every case, so that callers can return it directly or put it after ||.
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
    // No row changed means that the id is no longer there, perhaps removed from another view
    // meanwhile. Giving a row the name it already has still counts as one row in both databases,
    // so it is not mistaken for this. The text is written without a check, so errore must not be
    // null here, unlike in Fallito.
    if (q.numRowsAffected() == 0)
        return *errore = sparita, false;
    return true;
}

// Adds a row; its id in id.
bool Inserisci(QSqlQuery &q, const QString &sql, const QVariantList &valori, qint64 &id, QString *errore)
{
    // RETURNING rather than the driver's last id, which PostgreSQL's driver lacks.
    if (!Esegui(q, sql + QStringLiteral(" RETURNING id"), valori) || !q.next())
        return Fallito(q, errore);
    id = q.value(0).toLongLong();
    // Closes the statement once its single row is read, so that it is not left open when Scrivi
    // commits.
    q.finish();
    return true;
}

QString ClasseSparita() { return QStringLiteral("Questa classe non c'è più nel registro."); }
QString AlunnoSparito() { return QStringLiteral("Questo alunno non c'è più nel registro."); }
QString ClasseDoppia(const QString &nome) { return QStringLiteral("C'è già una classe di nome «%1».").arg(nome); }
QString AlunnoDoppio(const QString &nome)
{
    return QStringLiteral("C'è già un alunno di nome «%1» in questa classe.").arg(nome);
}

}  // namespace

// Asks for the connection each time instead of keeping it: the local register has one for each
// thread, and the school's may have to reopen a dropped one first.
QSqlDatabase ArchivioComune::Lettura() { return QSqlDatabase::database(ConnessioneLettura()); }

QList<Classe> ArchivioComune::Classi()
{
    QList<Classe> classi;
    QSqlQuery q(Lettura());
    // The remoto column is named only when SoloDalServer() is true. ArchivioScuola leaves that at
    // false, so its queries never mention the column. A failed query gives an empty list, as a
    // register without classes does.
    if (q.exec(SoloDalServer() ? QStringLiteral("SELECT id, nome FROM classi WHERE remoto = 1")
                               : QStringLiteral("SELECT id, nome FROM classi")))
        while (q.next())
            classi.append({q.value(0).toLongLong(), q.value(1).toString()});
    Ordina(classi);
    return classi;
}

QList<Alunno> ArchivioComune::Alunni(qint64 classe)
{
    QList<Alunno> alunni;
    QSqlQuery q(Lettura());
    // The same choice as in Classi, so that a linked register lists remote pupils under remote
    // classes.
    if (Esegui(q, SoloDalServer() ? QStringLiteral("SELECT id, classe, nome FROM alunni WHERE classe = ? AND remoto = 1")
                                  : QStringLiteral("SELECT id, classe, nome FROM alunni WHERE classe = ?"),
               {classe}))
        while (q.next())
            alunni.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    Ordina(alunni);
    return alunni;
}

qint64 ArchivioComune::AggiungiClasse(const QString &nome, QString *errore)
{
    // Filled in by the function below while the transaction is still open, so it can hold a number
    // even though the commit then fails.
    qint64 id = 0;
    const bool riuscito = ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
        // The search runs inside the transaction that inserts. The 0 is no class's id, so no row
        // is left out of it.
        if (EsisteClasse(db, n, 0))
            return *e = ClasseDoppia(n), false;
        QSqlQuery q(db);
        return Inserisci(q, QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"), {NuovoUuid(), n}, id, e);
    }, errore);
    // The id of a row the commit did not keep is nobody's.
    return riuscito ? id : 0;
}

bool ArchivioComune::RinominaClasse(qint64 classe, const QString &nome, QString *errore)
{
    return ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
        // Leaves out the class being renamed, so that saving "1A" again as "1A" is not refused as
        // a duplicate of itself.
        if (EsisteClasse(db, n, classe))
            return *e = ClasseDoppia(n), false;
        QSqlQuery q(db);
        return UnaRiga(q, QStringLiteral("UPDATE classi SET nome = ? WHERE id = ?"), {n, classe}, ClasseSparita(), e);
    }, errore);
}

bool ArchivioComune::RimuoviClasse(qint64 classe, QString *errore)
{
    return Scrivi([&](QSqlDatabase &db, QString *e) {
        QSqlQuery q(db);
        // Counted in the same transaction as the DELETE below, and before it, so that a class with
        // pupils is refused with a plain message.
        if (!Esegui(q, QStringLiteral("SELECT count(*) FROM alunni WHERE classe = ?"), {classe}) || !q.next())
            return Fallito(q, e);
        const int alunni = q.value(0).toInt();
        // The count is already copied out; the query is closed because the DELETE uses it again.
        q.finish();
        if (alunni > 0) {
            *e = alunni == 1 ? QStringLiteral("La classe ha ancora un alunno: toglilo prima di togliere la classe.")
                             : QStringLiteral("La classe ha ancora %1 alunni: toglili prima di togliere la classe.").arg(alunni);
            return false;
        }
        return UnaRiga(q, QStringLiteral("DELETE FROM classi WHERE id = ?"), {classe}, ClasseSparita(), e);
    }, errore);
}

qint64 ArchivioComune::AggiungiAlunno(qint64 classe, const QString &nome, QString *errore)
{
    qint64 id = 0;
    const bool riuscito = ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
        QSqlQuery q(db);
        // Looks for the class first, so that one removed meanwhile is reported in plain words and
        // not as a database error from the INSERT.
        if (!Esegui(q, QStringLiteral("SELECT count(*) FROM classi WHERE id = ?"), {classe}) || !q.next())
            return Fallito(q, e);
        if (q.value(0).toInt() == 0)
            return *e = ClasseSparita(), false;
        q.finish();
        // Names need to differ within one class only: "Anna" may be in both 1A and 1B.
        if (EsisteAlunno(db, classe, n, 0))
            return *e = AlunnoDoppio(n), false;
        return Inserisci(q, QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"),
                         {NuovoUuid(), classe, n}, id, e);
    }, errore);
    // The id of a row the commit did not keep is nobody's.
    return riuscito ? id : 0;
}

bool ArchivioComune::RinominaAlunno(qint64 alunno, const QString &nome, QString *errore)
{
    return ScriviNome(nome, [&](QSqlDatabase &db, const QString &n, QString *e) {
        QSqlQuery q(db);
        if (!Esegui(q, QStringLiteral("SELECT classe FROM alunni WHERE id = ?"), {alunno}))
            return Fallito(q, e);
        // A query that ran but found nothing means the pupil is gone, which is told apart from a
        // query that failed.
        if (!q.next())
            return *e = AlunnoSparito(), false;
        // The caller gives only the pupil, so the class in which to look for the same name comes
        // from the pupil's own row.
        const qint64 classe = q.value(0).toLongLong();
        q.finish();
        if (EsisteAlunno(db, classe, n, alunno))
            return *e = AlunnoDoppio(n), false;
        // The row was found just above in this transaction, so the number of rows changed is not
        // looked at, as UnaRiga would.
        return Esegui(q, QStringLiteral("UPDATE alunni SET nome = ? WHERE id = ?"), {n, alunno}) || Fallito(q, e);
    }, errore);
}

int ArchivioComune::RisposteDi(qint64 alunno)
{
    // Those still on their way count too.
    PrimaDiContare();
    // Must follow PrimaDiContare, so that the count includes the answers it has just had written.
    QSqlQuery q(Lettura());
    return Esegui(q, QStringLiteral("SELECT count(*) FROM risposte WHERE alunno = ?"), {alunno}) && q.next()
               ? q.value(0).toInt()
               : 0;
}

bool ArchivioComune::RimuoviAlunno(qint64 alunno, QString *errore)
{
    return Scrivi([&](QSqlDatabase &db, QString *e) {
        QSqlQuery q(db);
        // The answers go with the pupil (ON DELETE CASCADE).
        return UnaRiga(q, QStringLiteral("DELETE FROM alunni WHERE id = ?"), {alunno}, AlunnoSparito(), e);
    }, errore);
}

bool ArchivioComune::Vuoto(QString *errore)
{
    if (errore)
        *errore = QStringLiteral("Il nome non può essere vuoto.");
    return false;
}

// Runs f through Scrivi with the name as kept, or says that it is empty.
bool ArchivioComune::ScriviNome(const QString &nome,
                                const std::function<bool(QSqlDatabase &, const QString &, QString *)> &f,
                                QString *errore)
{
    // The tidied name is the one checked, compared and stored, so the search for duplicates sees
    // the same text that will be in the table. An empty one is refused before any transaction
    // begins.
    const QString n = NomePulito(nome);
    if (n.isEmpty())
        return Vuoto(errore);
    // Adapts f to the two arguments that Scrivi passes. The references to n and f hold because
    // Scrivi waits for the function to finish.
    return Scrivi([&](QSqlDatabase &db, QString *e) { return f(db, n, e); }, errore);
}

bool ArchivioComune::EsisteClasse(QSqlDatabase &db, const QString &nome, qint64 tranne)
{
    QSqlQuery q(db);
    // With tranne 5, a class 5 named "1A" is passed over, while a class 7 of that name is found.
    // One row is enough, so the query selects a constant.
    return Esegui(q, QStringLiteral("SELECT 1 FROM classi WHERE nome = ? AND id <> ?"), {nome, tranne}) && q.next();
}

bool ArchivioComune::EsisteAlunno(QSqlDatabase &db, qint64 classe, const QString &nome, qint64 tranne)
{
    QSqlQuery q(db);
    // The same test, limited to the pupils of one class.
    return Esegui(q, QStringLiteral("SELECT 1 FROM alunni WHERE classe = ? AND nome = ? AND id <> ?"),
                  {classe, nome, tranne}) && q.next();
}

}  // namespace registro
