/*
 * Moves data between the register and plain text. EsportaCsv runs one query in time order and
 * turns its rows into semicolon-separated lines, passed to the device piece by piece; small
 * helpers remember the last clock offset and the last names, because neighbouring rows tend to
 * share them. ImportaClasse goes the other way: it checks a whole list of names, finds or creates
 * the class, then adds the pupils it does not have yet. It opens no transaction of its own, so
 * whether rows written before a database error remain depends on the caller's.
 */
#include "registro/esportazione.h"
#include "registro/nomi.h"

#include <QDateTime>
#include <QIODevice>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QUuid>
#include <QVariant>
#include <limits>

#include "registro/sql.h"

namespace registro {

namespace {

// Counted on the whole line, including what follows a separator and is not imported.
constexpr int CaratteriPerRiga = 100;
// Blank lines and the heading count too.
constexpr int RigheMassime = 2000;
// Rows are handed to the device in pieces of about this size: the file is
// never held whole.
constexpr qsizetype PezzoScrittura = 256 * 1024;

// The local date and time of a time, from the offset of its quarter of an
// hour: the rows come in time order, so one conversion serves many rows, and
// every change of the clock falls on a quarter.
class OraLocale {
public:
    // "dd/MM/yyyy;HH:mm:ss"
    void Scrivi(qint64 ms, QByteArray &riga)
    {
        // Rounds down for times before 1970 as well: -1 ms gives quarter -1, where a plain
        // division would give 0 and mix the two quarters around the epoch.
        const qint64 quarto = ms >= 0 ? ms / QuartoMs : (ms - QuartoMs + 1) / QuartoMs;
        if (quarto != quarto_) {
            quarto_ = quarto;
            scarto_ = qint64(QDateTime::fromMSecsSinceEpoch(quarto * QuartoMs).offsetFromUtc()) * 1000;
        }
        // With the offset added, the local date and time come out of plain divisions, with no
        // further time zone work.
        const qint64 locale = ms + scarto_;
        qint64 giorni = locale / GiornoMs;
        qint64 resto = locale % GiornoMs;
        // The remainder takes the sign of a negative time: -1 becomes 86399999 with the day moved
        // to -1, that is 23:59:59 on 31/12/1969.
        if (resto < 0) {
            resto += GiornoMs;
            --giorni;
        }
        // 2440588 is the Julian day of 1 January 1970, day 0 of giorni.
        const QDate data = QDate::fromJulianDay(2440588 + giorni);
        const int secondi = int(resto / 1000);
        Cifre(riga, data.day(), 2);
        riga += '/';
        Cifre(riga, data.month(), 2);
        riga += '/';
        Cifre(riga, data.year(), 4);
        riga += ';';
        Cifre(riga, secondi / 3600, 2);
        riga += ':';
        // 45296 seconds give 12 hours, 754 minutes of which 34 are past the hour, and 56 seconds:
        // 12:34:56.
        Cifre(riga, secondi / 60 % 60, 2);
        riga += ':';
        Cifre(riga, secondi % 60, 2);
    }

private:
    static constexpr qint64 QuartoMs = 15 * 60 * 1000;
    static constexpr qint64 GiornoMs = 24 * 3600 * 1000;
    // Collects the digits from the last to the first, pads with zeros and then appends them
    // backwards: 7 in two places gives "07". A longer number is not cut to quante. n must not be
    // negative.
    static void Cifre(QByteArray &riga, int n, int quante)
    {
        char c[12];
        int i = 0;
        do {
            c[i++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0 && i < 11);
        while (i < quante)
            c[i++] = '0';
        while (i > 0)
            riga += c[--i];
    }
    // No time can give this quarter, so the first call always works out the offset.
    qint64 quarto_ = std::numeric_limits<qint64>::min();
    qint64 scarto_ = 0;
};

// A text cell and the separator after it.
void Cella(QByteArray &riga, const QString &testo)
{
    riga += CellaCsv(testo).toUtf8();
    riga += ';';
}

// A name that stands in row after row, converted once for as long as it repeats.
class NomeRipetuto {
public:
    // Its cell and the separator after it.
    void Scrivi(const QString &nome, QByteArray &riga)
    {
        // The empty cella_ covers the first call, when an empty name would already equal ultimo_.
        if (nome != ultimo_ || cella_.isEmpty()) {
            ultimo_ = nome;
            cella_ = CellaCsv(nome).toUtf8();
        }
        riga += cella_;
        riga += ';';
    }

private:
    QString ultimo_;
    QByteArray cella_;
};

// A value that is neither Giusta nor Rifiutata is written as "sbagliata", an unknown one included.
const char *NomeEsito(int esito)
{
    switch (esito) {
    case int(Esito::Giusta): return "giusta";
    case int(Esito::Rifiutata): return "rifiutata";
    default: return "sbagliata";
    }
}

}  // namespace

// Quotes a cell only when it needs it: a;b becomes "a;b", and 5" becomes "5""" with the inner
// quote doubled. A text that could start a formula also gets the apostrophe, so =1+1 becomes
// "'=1+1" and even -3 becomes "'-3".
QString CellaCsv(const QString &testo)
{
    if (testo.isEmpty())
        return testo;
    // A leading apostrophe inside quotes: the spreadsheet shows the text as
    // written and never evaluates it.
    const QChar primo = testo.front();
    const bool formula = primo == u'=' || primo == u'+' || primo == u'-' || primo == u'@' || primo == u'\t'
                         || primo == u'\r';
    bool virgolette = formula;
    for (const QChar c : testo)
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n') {
            virgolette = true;
            break;
        }
    if (!virgolette)
        return testo;
    QString cella;
    cella.reserve(testo.size() + 4);
    cella += u'"';
    if (formula)
        cella += u'\'';
    for (const QChar c : testo) {
        if (c == u'"')
            cella += u'"';
        cella += c;
    }
    cella += u'"';
    return cella;
}

// A classe or alunno of 0 means no filter on it. The period includes p.da and excludes p.a, and a
// p.a of 0 leaves it open-ended. After a false, the device may already hold the earlier pieces.
bool EsportaCsv(QSqlDatabase &db, QIODevice &uscita, qint64 classe, qint64 alunno, const Periodo &p,
                QString *errore)
{
    QString condizioni;
    if (classe)
        condizioni += QStringLiteral(" AND a.classe = ?");
    if (alunno)
        condizioni += QStringLiteral(" AND r.alunno = ?");
    QSqlQuery q(db);
    // Must precede the query; it spares the driver from keeping rows already read.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT r.quando, c.nome, a.nome, r.schermata, r.tipo, r.domanda, r.data, r.attesa,"
                             " r.esito, r.secondi"
                             " FROM risposte r JOIN alunni a ON a.id = r.alunno JOIN classi c ON c.id = a.classe"
                             " WHERE r.quando >= ? AND r.quando < ?%1"
                             " ORDER BY r.quando, r.id")
                  .arg(condizioni));
    // The values are bound by position: the period, then classe, then alunno, in the order in
    // which condizioni adds its marks.
    q.addBindValue(p.da);
    q.addBindValue(p.a ? p.a : std::numeric_limits<qint64>::max());
    if (classe)
        q.addBindValue(classe);
    if (alunno)
        q.addBindValue(alunno);
    if (!q.exec()) {
        if (errore)
            *errore = QStringLiteral("Non è stato possibile leggere il registro: %1").arg(q.lastError().text());
        return false;
    }

    QByteArray pezzo;
    // The margin is for the row that takes the piece past the threshold, since the size is checked
    // only after a whole row.
    pezzo.reserve(PezzoScrittura + 4096);
    const auto consegna = [&]() {
        // A short write counts as a failure, like an error.
        if (uscita.write(pezzo) != pezzo.size()) {
            if (errore)
                *errore = QStringLiteral("Non è stato possibile scrivere il file: %1").arg(uscita.errorString());
            return false;
        }
        pezzo.clear();
        return true;
    };
    // The byte order mark tells a spreadsheet that the text is UTF-8. The literal is split after
    // it because the D and a of "Data" are hexadecimal digits and would be taken into the last
    // escape.
    pezzo += "\xEF\xBB\xBF" "Data;Ora;Classe;Alunno;Schermata;Tipo;Domanda;Risposta;Attesa;Esito;Secondi\r\n";
    OraLocale ora;
    NomeRipetuto classeCsv, alunnoCsv;
    while (q.next()) {
        ora.Scrivi(q.value(0).toLongLong(), pezzo);
        pezzo += ';';
        classeCsv.Scrivi(q.value(1).toString(), pezzo);
        alunnoCsv.Scrivi(q.value(2).toString(), pezzo);
        Cella(pezzo, q.value(3).toString());
        pezzo += QByteArray::number(q.value(4).toInt());
        pezzo += ';';
        // Domanda, Risposta (the answer given), Attesa.
        for (int colonna : {5, 6, 7})
            Cella(pezzo, q.value(colonna).toString());
        pezzo += NomeEsito(q.value(8).toInt());
        pezzo += ';';
        // The decimal comma, as an Italian spreadsheet reads a number.
        pezzo += QByteArray::number(q.value(9).toDouble(), 'f', 1).replace('.', ',');
        pezzo += "\r\n";
        if (pezzo.size() >= PezzoScrittura && !consegna())
            return false;
    }
    // next() returns false both at the end of the rows and on an error; without this check a
    // broken read would pass for a complete file.
    if (q.lastError().isValid()) {
        if (errore)
            *errore = QStringLiteral("Non è stato possibile leggere il registro: %1").arg(q.lastError().text());
        return false;
    }
    // Hands over the last piece, which is the heading alone when no row matched.
    return consegna();
}

Importazione ImportaClasse(QSqlDatabase &db, const QString &classe, const QByteArray &contenuto)
{
    Importazione esito;
    const auto fallisce = [&](const QString &perche) {
        esito.riuscita = false;
        esito.aggiunti = 0;
        esito.errore = perche;
        return esito;
    };
    const QString nomeClasse = NomePulito(classe);
    if (nomeClasse.isEmpty())
        return fallisce(QStringLiteral("Il nome della classe è vuoto."));

    // Lines end with LF, CR LF or CR alone (as older systems wrote them).
    QByteArray testo = contenuto;
    // Left in place, the mark would stick to the first line and its heading would not be
    // recognised.
    if (testo.startsWith("\xEF\xBB\xBF"))
        testo.remove(0, 3);
    // The pairs go first: otherwise each CR LF would become two line ends, and the line numbers in
    // the messages would be wrong.
    testo.replace("\r\n", "\n");
    testo.replace('\r', '\n');
    QList<QByteArray> righe = testo.split('\n');
    // A final line end leaves an empty piece after it, which is not a line of the file.
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    if (righe.size() > RigheMassime)
        return fallisce(QStringLiteral("Il file ha più di %1 righe: nessun alunno è stato importato.")
                            .arg(RigheMassime));

    // Everything is checked before anything is written.
    QStringList nomi;
    // Stays true past blank lines until the first name: "nome" is a heading only there, and
    // further down it is taken as a pupil.
    bool intestazione = true;
    for (qsizetype n = 0; n < righe.size(); ++n) {
        const int numero = int(n + 1);
        // Stateless: a sequence cut short at the end of the line is an error too.
        QStringDecoder decodifica(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString riga = decodifica(righe[n]);
        if (decodifica.hasError())
            return fallisce(QStringLiteral("La riga %1 non è testo UTF-8: il file non sembra un elenco di nomi;"
                                           " nessun alunno è stato importato.").arg(numero));
        qsizetype caratteri = 0;
        for (qsizetype i = 0; i < riga.size(); ++i) {
            const QChar c = riga[i];
            if (c.unicode() < 0x20 && c != u'\t')
                return fallisce(QStringLiteral("La riga %1 contiene caratteri che non sono testo:"
                                               " nessun alunno è stato importato.").arg(numero));
            // A character beyond the first 65 536 is two units of the string.
            if (!c.isLowSurrogate())
                ++caratteri;
        }
        if (caratteri > CaratteriPerRiga)
            return fallisce(QStringLiteral("La riga %1 ha più di %2 caratteri: nessun alunno è stato importato.")
                                .arg(numero)
                                .arg(CaratteriPerRiga));
        // Only the text before the first separator of either kind counts: "abc;1,5" has them at 3
        // and 5, so fine is 3 and the name is "abc".
        qsizetype fine = riga.size();
        for (const QChar separatore : {u';', u','}) {
            const qsizetype i = riga.indexOf(separatore);
            if (i >= 0 && i < fine)
                fine = i;
        }
        const QString nome = NomePulito(riga.left(fine));
        if (nome.isEmpty())
            continue;
        if (intestazione) {
            intestazione = false;
            if (nome.compare(QLatin1String("nome"), Qt::CaseInsensitive) == 0)
                continue;
        }
        nomi.append(nome);
    }

    const auto fallisceRegistro = [&](const QSqlQuery &q) {
        return fallisce(QStringLiteral("Non è stato possibile scrivere nel registro: %1").arg(q.lastError().text()));
    };
    QSqlQuery q(db);
    if (!Esegui(q, QStringLiteral("SELECT id FROM classi WHERE nome = ?"), {nomeClasse}))
        return fallisceRegistro(q);
    qint64 idClasse = 0;
    if (q.next()) {
        idClasse = q.value(0).toLongLong();
    } else {
        // Ends the SELECT before the same query object is used for the INSERT.
        q.finish();
        // RETURNING: PostgreSQL's driver gives no last id.
        if (!Esegui(q, QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?) RETURNING id"),
                    {QUuid::createUuid().toString(QUuid::WithoutBraces), nomeClasse})
            || !q.next())
            return fallisceRegistro(q);
        idClasse = q.value(0).toLongLong();
    }
    q.finish();

    // Stored names go in composed form, so an e followed by a separate accent is found as the
    // single character é.
    QSet<QString> presenti;
    if (!Esegui(q, QStringLiteral("SELECT nome FROM alunni WHERE classe = ?"), {idClasse}))
        return fallisceRegistro(q);
    while (q.next())
        presenti.insert(q.value(0).toString().normalized(QString::NormalizationForm_C));
    q.finish();

    q.prepare(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"));
    int aggiunti = 0;
    for (const QString &nome : std::as_const(nomi)) {
        if (presenti.contains(nome))
            continue;
        // Prepared once; after each exec the binding starts again from the first mark, so all
        // three values are given every time.
        q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
        q.addBindValue(idClasse);
        q.addBindValue(nome);
        if (!q.exec())
            return fallisceRegistro(q);
        // A name repeated in the file is added only once.
        presenti.insert(nome);
        ++aggiunti;
    }
    // Also reached with aggiunti at 0, when the class already had every name or the file held
    // none.
    esito.riuscita = true;
    esito.aggiunti = aggiunti;
    return esito;
}

}  // namespace registro
