// The answers as a spreadsheet's CSV, and a class's pupils from a text file.
#include <QtTest>

#include <QBuffer>
#include <QDateTime>

#include "registro/esportazione.h"
#include "registroprova.h"

using namespace registro;

namespace {

// The fields are read as local time, so the result depends on the zone the process runs in. The
// expected dates below hold because the export turns the milliseconds back in the same zone.
qint64 Ms(int anno, int mese, int giorno, int ora, int minuti, int secondi)
{
    return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuti, secondi)).toMSecsSinceEpoch();
}

// A failed export comes back as text starting with "errore: ", so the comparison that follows
// fails and shows the message. For classe and alunno 0 means no filter, and the default period
// leaves no answer out.
QByteArray Esporta(RegistroProva &r, qint64 classe, qint64 alunno, const Periodo &p = {})
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QString errore;
    if (!EsportaCsv(r.db(), b, classe, alunno, p, &errore))
        return "errore: " + errore.toUtf8();
    return b.data();
}

// The UTF-8 byte order mark, by which a spreadsheet tells the encoding. It is kept apart from the
// header so that the tests can join or measure the two.
const QByteArray Bom = "\xEF\xBB\xBF";
// Eleven columns; the pupil's answer comes before the expected one, and every row below follows
// this order.
const QByteArray Intestazione = "Data;Ora;Classe;Alunno;Schermata;Tipo;Domanda;Risposta;Attesa;Esito;Secondi\r\n";

}  // namespace

// Each test that needs a register builds its own, so no test depends on rows left by another or on
// the order they run in.
class TestEsportazione : public QObject {
    Q_OBJECT
private slots:
    void Celle_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("cella");
        QTest::newRow("numero") << QStringLiteral("0,35") << QStringLiteral("0,35");
        QTest::newRow("vuota") << QString() << QString();
        QTest::newRow("parole") << QStringLiteral("Colora 0,56") << QStringLiteral("Colora 0,56");
        QTest::newRow("apostrofo") << QStringLiteral("D'Amico") << QStringLiteral("D'Amico");
        // From here to "formula con virgolette", the first character is one a spreadsheet may take
        // as a formula's start. The cell gets an apostrophe in front and is quoted whole, even
        // where nothing else in it calls for quotes.
        QTest::newRow("uguale") << QStringLiteral("=1+1") << QStringLiteral("\"'=1+1\"");
        QTest::newRow("più") << QStringLiteral("+39 06") << QStringLiteral("\"'+39 06\"");
        QTest::newRow("meno") << QStringLiteral("-0,5") << QStringLiteral("\"'-0,5\"");
        QTest::newRow("chiocciola") << QStringLiteral("@SUM(A1)") << QStringLiteral("\"'@SUM(A1)\"");
        QTest::newRow("tabulazione") << QStringLiteral("\t=1") << QStringLiteral("\"'\t=1\"");
        QTest::newRow("ritorno") << QStringLiteral("\r=1") << QStringLiteral("\"'\r=1\"");
        // Both rules at once: the apostrophe goes inside the outer quotes, and the quotes already
        // in the text are doubled.
        QTest::newRow("formula con virgolette") << QStringLiteral("=HYPERLINK(\"x\")")
                                                << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
        // The sign matters only as the first character; further in, the text is left as it is.
        QTest::newRow("uguale in mezzo") << QStringLiteral("4,8 = 4,80") << QStringLiteral("4,8 = 4,80");
        QTest::newRow("punto e virgola") << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
        QTest::newRow("virgolette") << QStringLiteral("il \"4\"") << QStringLiteral("\"il \"\"4\"\"\"");
        QTest::newRow("a capo") << QStringLiteral("uno\ndue") << QStringLiteral("\"uno\ndue\"");
        QTest::newRow("ritorno in mezzo") << QStringLiteral("uno\r\ndue") << QStringLiteral("\"uno\r\ndue\"");
        // The separator is the semicolon, so a decimal comma needs no quotes.
        QTest::newRow("virgola sola") << QStringLiteral("4,8") << QStringLiteral("4,8");
    }
    void Celle()
    {
        QFETCH(QString, testo);
        QFETCH(QString, cella);
        QCOMPARE(CellaCsv(testo), cella);
    }

    // The whole file: its mark, its header, each row as given, local date and
    // time, the decimal comma, oldest first; a class's, a pupil's, everyone's.
    void File()
    {
        RegistroProva r;
        QVERIFY(r.Pronto());
        // The names are chosen to need escaping: quotes in the class, a semicolon and a line break
        // in the first pupil, characters outside Latin script in the second.
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª \"A\""), QStringLiteral("Anna;\nD'Amico"), QStringLiteral("Bruno 🍎 بشير"));
        const auto [altra, carla] = r.ClasseCon(QStringLiteral("=B"), QStringLiteral("Carla"));
        Risposta x;
        x.quando = Ms(2026, 1, 5, 0, 30, 7);
        x.schermata = QStringLiteral("Form10");
        x.tipo = 4;
        x.domanda = QStringLiteral("0,35 + 0,1");
        x.attesa = QStringLiteral("0,45");
        // A negative answer starts with a minus, so it is written with the apostrophe too:
        // "'-0,45" in quotes, while the expected 0,45 stays bare.
        x.data = QStringLiteral("-0,45");
        x.esito = Esito::Sbagliata;
        x.secondi = 4.5;
        r.Risposta(anna, x);
        Risposta y;
        // Stored after x but given earlier, so the rows come out right only if the export sorts by
        // time and not by insertion.
        y.quando = Ms(2025, 12, 31, 23, 59, 59);
        y.schermata = QStringLiteral("Formmag");
        y.domanda = QStringLiteral("4,8 ? 4,63");
        y.attesa = QStringLiteral(">");
        y.data = QStringLiteral(">");
        y.esito = Esito::Giusta;
        y.secondi = 12;
        r.Risposta(bruno, y);
        Risposta z = y;
        // The same instant as x: the two rows share date and time, and the one stored first is
        // expected first.
        z.quando = Ms(2026, 1, 5, 0, 30, 7);
        z.data = QStringLiteral("4,8;\"x\"");
        z.esito = Esito::Rifiutata;
        // The message has no column: nothing of it appears in the expected row.
        z.messaggio = QStringLiteral("MsgSimbolo");
        // 0.25 is exact in binary, a true tie between 0,2 and 0,3. The row expects 0,3, so halves
        // are rounded up; rounding to even would give 0,2.
        z.secondi = 0.25;
        r.Risposta(bruno, z);
        Risposta w = y;
        w.quando = Ms(2026, 1, 2, 9, 0, 0);
        r.Risposta(carla, w);
        // Either side of the clock moved on in spring: the hour skipped.
        w.quando = Ms(2026, 3, 29, 1, 59, 59);
        r.Risposta(carla, w);
        w.quando = Ms(2026, 3, 29, 3, 0, 0);
        r.Risposta(carla, w);

        const QByteArray righeA =
            "31/12/2025;23:59:59;\"4ª \"\"A\"\"\";Bruno 🍎 بشير;Formmag;0;4,8 ? 4,63;>;>;giusta;12,0\r\n"
            "05/01/2026;00:30:07;\"4ª \"\"A\"\"\";\"Anna;\nD'Amico\";Form10;4;0,35 + 0,1;\"'-0,45\";0,45;sbagliata;4,5\r\n"
            "05/01/2026;00:30:07;\"4ª \"\"A\"\"\";Bruno 🍎 بشير;Formmag;0;4,8 ? 4,63;\"4,8;\"\"x\"\"\";>;rifiutata;0,3\r\n";
        const QByteArray csv = Esporta(r, classe, 0);
        QVERIFY(csv.startsWith(Bom + Intestazione));
        QCOMPARE(csv.mid(Bom.size() + Intestazione.size()), righeA);

        // The second pupil's rows are cut from the class's: the text before the first carriage
        // return is row one, and the last "\r\n05/" marks where row three begins, with 2 added to
        // step over the line end.
        QCOMPARE(Esporta(r, 0, bruno), Bom + Intestazione + righeA.split('\r')[0] + "\r\n"
                                           + righeA.mid(righeA.lastIndexOf("\r\n05/") + 2));
        const QByteArray tutto = Esporta(r, 0, 0);
        // One header, three answers of the first class and three of the other.
        QCOMPARE(tutto.count("\r\n"), 1 + 6);   // the line break inside a name is no row's end
        QVERIFY(tutto.contains("02/01/2026;09:00:00;\"'=B\";Carla;Formmag;"));
        // Splitting at the line feed leaves the header at 0 and the January row at 1, so the two
        // spring rows are at 2 and 3, each still ending in its carriage return.
        QCOMPARE(Esporta(r, altra, 0).split('\n').mid(2, 2),
                 QByteArrayList({"29/03/2026;01:59:59;\"'=B\";Carla;Formmag;0;4,8 ? 4,63;>;>;giusta;12,0\r",
                                 "29/03/2026;03:00:00;\"'=B\";Carla;Formmag;0;4,8 ? 4,63;>;>;giusta;12,0\r"}));
        // [da, a): the answer at the end's very millisecond is out.
        QCOMPARE(Esporta(r, classe, 0, {Ms(2026, 1, 1, 0, 0, 0), Ms(2026, 1, 5, 0, 30, 7)}), Bom + Intestazione);
        // An end of 0 means no end. The start is included, so both answers at that millisecond are
        // in.
        QCOMPARE(Esporta(r, classe, 0, {Ms(2026, 1, 5, 0, 30, 7), 0}).count("\r\n"), 1 + 2);
    }

    void SenzaRisposte()
    {
        RegistroProva r;
        const qint64 classe = r.Classe(QStringLiteral("4ª A"));
        // No answers is not an error: the file still has its mark and header.
        QCOMPARE(Esporta(r, classe, 0), Bom + Intestazione);
    }

    void ScritturaImpossibile()
    {
        RegistroProva r;
        const qint64 classe = r.Classe(QStringLiteral("4ª A"));
        r.Risposta(r.Alunno(classe, QStringLiteral("Anna")), Ms(2026, 1, 5, 9, 0, 0), QStringLiteral("Formmag"), 0,
                   Esito::Giusta);
        QBuffer b;
        b.open(QIODevice::ReadOnly);
        QString errore;
        // This must come before the write: it announces the warning Qt gives for a device open
        // only for reading, and the test also fails if that warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        QVERIFY(!EsportaCsv(r.db(), b, classe, 0, {}, &errore));
        QVERIFY(!errore.isEmpty());
    }

    // Nothing of a faulty file is imported: not even the class, and not the
    // lines before the fault. The message names the line.
    void ImportaErrori_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("messaggio");
        // A lone Latin-1 byte is not valid UTF-8. The header counts as a line, so the fault is on
        // the third; the space after the number keeps "riga 3 " from matching 30.
        QTest::newRow("non UTF-8") << QByteArray("nome\nAnna\nB\xE8tta\n") << QStringLiteral("riga 3 ");
        // The file ends on the first byte of a two-byte character.
        QTest::newRow("UTF-8 troncato") << QByteArray("Anna\nZo\xC3") << QStringLiteral("riga 2 ");
        // These three bytes would encode U+D800, half of a surrogate pair, which UTF-8 forbids.
        QTest::newRow("surrogato") << QByteArray("Anna\n\xED\xA0\x80\n") << QStringLiteral("riga 2 ");
        // The length is given because the text holds a zero byte, where a plain C string would
        // end: 5 + 5 + 1 + 1 = 12.
        QTest::newRow("zero") << QByteArray("Anna\nBruno\0\n", 12) << QStringLiteral("riga 2 ");
        QTest::newRow("binario") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringLiteral("riga 1 ");
        QTest::newRow("101 caratteri") << "Anna\n\nBruno\n" + QByteArray(101, 'x') + "\n"
                                       << QStringLiteral("riga 4 ");
        // The limit counts whole characters, not UTF-16 units: 101 of these are refused here,
        // while 100, already 200 units, are accepted in Importa.
        QTest::newRow("101 con emoji") << "Anna\n" + QString(QStringLiteral("🍎")).repeated(101).toUtf8()
                                       << QStringLiteral("riga 2 ");
        QTest::newRow("2001 righe") << QByteArray("Anna\n").repeated(2001) << QStringLiteral("2000 righe");
        // 2000 line breaks and a last line without one make 2001 lines; blank ones count towards
        // the limit.
        QTest::newRow("2001 righe vuote") << QByteArray("\n").repeated(2000) + "Anna" << QStringLiteral("2000 righe");
    }
    void ImportaErrori()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, messaggio);
        // Once with a class that would have to be created and once with one that exists, since the
        // two could leave different traces.
        for (const bool classeNuova : {true, false}) {
            RegistroProva r;
            const qint64 classe = r.Classe(QStringLiteral("4ª A"));
            r.Alunno(classe, QStringLiteral("Zeno"));
            const QString prima = r.Contenuto(QStringLiteral("classi")) + r.Contenuto(QStringLiteral("alunni"));
            // The caller opens the transaction and ends it, by commit or rollback according to the
            // outcome.
            QVERIFY(r.db().transaction());
            const Importazione i = ImportaClasse(r.db(), classeNuova ? QStringLiteral("5ª B") : QStringLiteral("4ª A"),
                                                 contenuto);
            // Seen inside the transaction: nothing was written before the fault.
            QCOMPARE(r.Contenuto(QStringLiteral("classi")) + r.Contenuto(QStringLiteral("alunni")), prima);
            QVERIFY(r.db().rollback());
            QVERIFY(!i.riuscita);
            QCOMPARE(i.aggiunti, 0);
            QVERIFY2(i.errore.contains(messaggio, Qt::CaseInsensitive), qPrintable(i.errore));
            QVERIFY2(i.errore.contains(QStringLiteral("nessun alunno")), qPrintable(i.errore));
        }
    }

    // The names of the first column, trimmed; header and blank lines skipped;
    // a name already in the class, or twice in the file, added once.
    void Importa()
    {
        RegistroProva r;
        const qint64 classe = r.Classe(QStringLiteral("4ª A"));
        r.Alunno(classe, QStringLiteral("Zeno"));
        const qint64 altra = r.Classe(QStringLiteral("4ª B"));
        r.Alunno(altra, QStringLiteral("Anna Rossi"));
        const QString lungo = QString(QStringLiteral("🍎")).repeated(100);
        // Only a first line of "nome", in any case, is a header: the same word further down is a
        // pupil. Line ends are mixed, and a comma ends the first column as a semicolon does. The e
        // followed by a combining accent and the single accented letter are one name, and the last
        // line, of exactly 100 characters, has no line end.
        const QByteArray file = "\xEF\xBB\xBF" "NOME;cognome\r\n"
                                "  Anna Rossi ; 4ª\r\n"
                                "\r\n"
                                "Bruno,Verdi\r\n"
                                "   \r\n"
                                "Zeno\r\n"
                                "Carla D'Amico\n"
                                "Anna Rossi\n"
                                "nome\n"
                                "Dario 🍎 Bianchi\n"
                                "سارة\n"
                                "e\xCC\x81lia\n"
                                "élia\n"
                                // a mark SQLite would drop from a text's start: alone, no name
                                "\xEF\xBB\xBF\n"
                                "\xEF\xBF\xBE Ettore\n"
                                + lungo.toUtf8();
        QVERIFY(r.db().transaction());
        const Importazione i = ImportaClasse(r.db(), QStringLiteral("4ª A"), file);
        QVERIFY(r.db().commit());
        QVERIFY2(i.riuscita, qPrintable(i.errore));
        QVERIFY(i.errore.isEmpty());
        // The pupil already in the class and the repeated names add nothing; the namesake in the
        // other class does not count as a duplicate.
        QCOMPARE(i.aggiunti, 9);
        QSqlQuery q(r.db());
        // Ordering by id gives the order of insertion: the pupil who was there first, then the
        // file's order.
        q.prepare(QStringLiteral("SELECT nome, uuid FROM alunni WHERE classe = ? ORDER BY id"));
        q.addBindValue(classe);
        QVERIFY(q.exec());
        QStringList nomi;
        QSet<QString> uuid;
        while (q.next()) {
            nomi << q.value(0).toString();
            uuid << q.value(1).toString();
        }
        QCOMPARE(nomi, QStringList({QStringLiteral("Zeno"), QStringLiteral("Anna Rossi"), QStringLiteral("Bruno"),
                                    QStringLiteral("Carla D'Amico"), QStringLiteral("nome"),
                                    QStringLiteral("Dario 🍎 Bianchi"), QStringLiteral("سارة"),
                                    QStringLiteral("élia"), QStringLiteral("Ettore"), lungo}));
        // A set drops duplicates, so equal sizes mean that no two pupils share an identifier.
        QCOMPARE(uuid.size(), nomi.size());
        QVERIFY(!QUuid::fromString(*uuid.begin()).isNull());

        // Again: everyone is there already.
        QVERIFY(r.db().transaction());
        const Importazione j = ImportaClasse(r.db(), QStringLiteral("4ª A"), file);
        QVERIFY(r.db().commit());
        QVERIFY(j.riuscita);
        QCOMPARE(j.aggiunti, 0);
    }

    // A new class is made, with its id; an empty file makes it with nobody.
    void ClasseNuova()
    {
        RegistroProva r;
        QVERIFY(r.db().transaction());
        // Lines ended by a carriage return alone, as older systems wrote them.
        Importazione i = ImportaClasse(r.db(), QStringLiteral(" 5ª \"C\" 🍎 "), "Anna\rBruno;x\r\n");
        QVERIFY(r.db().commit());
        QVERIFY(i.riuscita);
        QCOMPARE(i.aggiunti, 2);
        QSqlQuery q(r.db());
        // One row for each class with its number of pupils; the second next() must fail, which
        // shows that a single class was made.
        QVERIFY(q.exec(QStringLiteral("SELECT c.nome, c.uuid, COUNT(a.id) FROM classi c"
                                      " LEFT JOIN alunni a ON a.classe = c.id GROUP BY c.id")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("5ª \"C\" 🍎"));
        QVERIFY(!QUuid::fromString(q.value(1).toString()).isNull());
        QCOMPARE(q.value(2).toInt(), 2);
        QVERIFY(!q.next());
        // Releases the read statement before the next transaction starts on the same connection.
        q.finish();

        QVERIFY(r.db().transaction());
        i = ImportaClasse(r.db(), QStringLiteral("Vuota"), "nome\n\n");
        QVERIFY(r.db().commit());
        QVERIFY(i.riuscita);
        QCOMPARE(i.aggiunti, 0);
        // The table's text has a line for each row: this class and the one made above.
        QCOMPARE(r.Contenuto(QStringLiteral("classi")).count(u'\n'), 2);

        QVERIFY(r.db().transaction());
        // A name of spaces alone is empty once trimmed, so the import is refused even though the
        // file is good.
        i = ImportaClasse(r.db(), QStringLiteral("  "), "Anna\n");
        QVERIFY(r.db().rollback());
        QVERIFY(!i.riuscita);
        QVERIFY(!i.errore.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    // Comes before any date is converted: the spring rows need a zone whose clock jumps from 2 to
    // 3 on 29 March 2026.
    OraItaliana();
    // No window is opened, so the core application is enough; Qt needs one to load its database
    // drivers.
    QCoreApplication app(argc, argv);
    TestEsportazione t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_esportazione.moc"
