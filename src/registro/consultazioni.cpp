#include "registro/consultazioni.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>

#include "registro/sql.h"

namespace registro {

namespace {

// The period's end as a bound value: 0 is open.
qint64 Fine(const Periodo &p) { return p.a ? p.a : std::numeric_limits<qint64>::max(); }

// A query read once, front to back.
bool Leggi(QSqlQuery &q, const QString &sql, const QVariantList &valori)
{
    q.setForwardOnly(true);
    return Esegui(q, sql, valori);
}

void Aggiungi(Conteggio &c, int esito, int quante)
{
    if (esito == int(Esito::Rifiutata)) {
        c.rifiutate += quante;
        return;
    }
    c.risposte += quante;
    if (esito == int(Esito::Giusta))
        c.giuste += quante;
}

// Adds the counts of a screen's grouped row to its family; a screen no family
// knows (a name from a newer program) counts nowhere.
void Piega(std::array<Conteggio, NumeroFamiglie> &famiglie, const QString &schermata, int tipo, int esito,
           int quante)
{
    Famiglia f;
    if (FamigliaDi(schermata, tipo, &f))
        Aggiungi(famiglie[size_t(f)], esito, quante);
}

// The period's condition where the grouping runs in the order of
// risposte_alunno_schermata: the unary + keeps SQLite from choosing the index
// on (alunno, quando) for the range, which would read the rows themselves and
// then sort them; the times are checked within the index instead. Grouping by
// a.id (not r.alunno) lets SQLite see that the pupils come in order.
const char *const PeriodoNellIndice = "+r.quando >= ? AND +r.quando < ?";

// A count of the answers for which the condition holds: SQLite would sum the
// condition itself, PostgreSQL sums no boolean.
QString Quante(const char *condizione)
{
    return QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(QLatin1String(condizione));
}

}  // namespace

QList<Alunno> AlunniInOrdine(QSqlDatabase &db, qint64 classe)
{
    QList<Alunno> alunni;
    QSqlQuery q(db);
    if (!Leggi(q, QStringLiteral("SELECT id, nome FROM alunni WHERE classe = ?"), {classe}))
        return alunni;
    while (q.next())
        alunni.append({q.value(0).toLongLong(), classe, q.value(1).toString()});
    QCollator ordine{QLocale(QLocale::Italian, QLocale::Italy)};
    ordine.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(alunni.begin(), alunni.end(), [&](const Alunno &x, const Alunno &y) {
        const int c = ordine.compare(x.nome, y.nome);
        return c != 0 ? c < 0 : x.nome < y.nome;
    });
    return alunni;
}

QList<RigaClasse> TabellaClasse(QSqlDatabase &db, qint64 classe, const Periodo &p)
{
    QList<RigaClasse> righe;
    QHash<qint64, qsizetype> indice;
    for (const Alunno &a : AlunniInOrdine(db, classe)) {
        indice.insert(a.id, righe.size());
        righe.append({a, {}});
    }

    QSqlQuery q(db);
    if (!Leggi(q,
               QStringLiteral("SELECT a.id, r.schermata, r.tipo, r.esito, COUNT(*)"
                              " FROM alunni a JOIN risposte r ON r.alunno = a.id"
                              " WHERE a.classe = ? AND %1"
                              " GROUP BY a.id, r.schermata, r.tipo, r.esito")
                   .arg(QLatin1String(PeriodoNellIndice)),
               {classe, p.da, Fine(p)}))
        return righe;
    while (q.next()) {
        const auto i = indice.constFind(q.value(0).toLongLong());
        if (i != indice.constEnd())
            Piega(righe[*i].famiglie, q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                  q.value(4).toInt());
    }
    return righe;
}

QList<Settimana> AndamentoAlunno(QSqlDatabase &db, qint64 alunno, const Periodo &p)
{
    QMap<QDate, Settimana> settimane;
    QSqlQuery q(db);
    if (!Leggi(q,
               QStringLiteral("SELECT %1, r.schermata, r.tipo, r.esito, COUNT(*) FROM risposte r"
                              " WHERE r.alunno = ? AND r.quando >= ? AND r.quando < ?"
                              " GROUP BY 1, r.schermata, r.tipo, r.esito")
                   .arg(GiornoLocale(db, QStringLiteral("r.quando"))),
               {alunno, p.da, Fine(p)}))
        return {};
    while (q.next()) {
        const QDate giorno = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        if (!giorno.isValid())
            continue;
        const QDate lunedi = giorno.addDays(1 - giorno.dayOfWeek());
        Settimana &s = settimane[lunedi];
        s.lunedi = lunedi;
        Piega(s.famiglie, q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt());
    }
    return settimane.values();
}

QList<RispostaRegistrata> UltimiErrori(QSqlDatabase &db, qint64 alunno, int quanti)
{
    QList<RispostaRegistrata> errori;
    QSqlQuery q(db);
    if (!Leggi(q,
               QStringLiteral("SELECT r.quando, c.nome, a.nome, r.schermata, r.tipo, r.domanda, r.attesa,"
                              " r.data, r.messaggio, r.secondi"
                              " FROM risposte r JOIN alunni a ON a.id = r.alunno JOIN classi c ON c.id = a.classe"
                              " WHERE r.alunno = ? AND r.esito = 0"
                              " ORDER BY r.quando DESC, r.id DESC LIMIT ?"),
               {alunno, qMax(0, quanti)}))
        return errori;
    while (q.next()) {
        RispostaRegistrata e;
        e.quando = q.value(0).toLongLong();
        e.classe = q.value(1).toString();
        e.alunno = q.value(2).toString();
        e.risposta.quando = e.quando;
        e.risposta.schermata = q.value(3).toString();
        e.risposta.tipo = q.value(4).toInt();
        e.risposta.domanda = q.value(5).toString();
        e.risposta.attesa = q.value(6).toString();
        e.risposta.data = q.value(7).toString();
        e.risposta.esito = Esito::Sbagliata;
        e.risposta.messaggio = q.value(8).toString();
        e.risposta.secondi = q.value(9).toDouble();
        errori.append(e);
    }
    return errori;
}

TempoSpeso TempoAlunno(QSqlDatabase &db, qint64 alunno, const Periodo &p)
{
    TempoSpeso t;
    QSqlQuery q(db);
    if (Leggi(q,
              // No answer: a sum of nothing is NULL, read as 0.
              QStringLiteral("SELECT SUM(r.secondi), COUNT(DISTINCT %1), COUNT(*) FROM risposte r"
                             " WHERE r.alunno = ? AND r.quando >= ? AND r.quando < ?")
                  .arg(GiornoLocale(db, QStringLiteral("r.quando"))),
              {alunno, p.da, Fine(p)})
        && q.next()) {
        t.secondi = q.value(0).toDouble();
        t.giorni = q.value(1).toInt();
        t.risposte = q.value(2).toInt();
    }
    return t;
}

QList<EsercizioSbagliato> EserciziPiuSbagliati(QSqlDatabase &db, qint64 classe, const QString &schermata,
                                              int tipo, const Periodo &p, int quanti)
{
    QList<EsercizioSbagliato> esercizi;
    QVariantList valori{classe, schermata};
    if (tipo >= 0)
        valori.append(tipo);
    valori << p.da << Fine(p) << qMax(0, quanti);
    QSqlQuery q(db);
    // Most wrong first; between equals, the one wrong more often of its
    // answers, then by its words so that the order is the same every time.
    // The sums are written out where they are compared: PostgreSQL knows no
    // column's alias inside an expression. Any exercise kept has a wrong
    // answer, so never zero scored ones.
    const QString errori = Quante("r.esito = 0");
    const QString risposte = Quante("r.esito <> 2");
    if (!Leggi(q,
               QStringLiteral("SELECT r.domanda, r.attesa, %1, %2"
                              " FROM alunni a JOIN risposte r ON r.alunno = a.id"
                              " WHERE a.classe = ? AND r.schermata = ?%3 AND r.quando >= ? AND r.quando < ?"
                              " GROUP BY r.domanda, r.attesa HAVING %1 > 0"
                              " ORDER BY 3 DESC, CAST(%1 AS DOUBLE PRECISION) / %2 DESC, r.domanda%4, r.attesa%4"
                              " LIMIT ?")
                   .arg(errori, risposte, tipo >= 0 ? QStringLiteral(" AND r.tipo = ?") : QString(), PerByte(db)),
               valori))
        return esercizi;
    while (q.next())
        esercizi.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return esercizi;
}

QList<QPair<QString, int>> SchermateUsate(QSqlDatabase &db, qint64 classe, const Periodo &p)
{
    // Each pupil's screens, in the index's order; the class's are their union.
    QSet<QPair<QString, int>> usate;
    QSqlQuery q(db);
    if (!Leggi(q,
               QStringLiteral("SELECT r.schermata, r.tipo FROM alunni a JOIN risposte r ON r.alunno = a.id"
                              " WHERE a.classe = ? AND %1"
                              " GROUP BY a.id, r.schermata, r.tipo")
                   .arg(QLatin1String(PeriodoNellIndice)),
               {classe, p.da, Fine(p)}))
        return {};
    while (q.next())
        usate.insert({q.value(0).toString(), q.value(1).toInt()});
    QList<QPair<QString, int>> schermate(usate.cbegin(), usate.cend());
    std::sort(schermate.begin(), schermate.end());
    return schermate;
}

}  // namespace registro
