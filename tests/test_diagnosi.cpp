// The diagnosis read from a real register: the days it looks back on, each
// pupil of a class from their own answers (rows as the screens record them,
// retries and all), the teacher's sentence with the pupil's own answers, and
// the screens it points to.
#include <QtTest>

#include <QDateTime>

#include "app/menuesercizi.h"
#include "exercises/numbers/coppieconfronti.h"
#include "registro/consultazioni.h"
#include "registro/diagnosi.h"
#include "registroprova.h"
#include "supporto.h"

using namespace registro;
Q_DECLARE_METATYPE(registro::Ragionamento)
Q_DECLARE_METATYPE(QList<registro::Aiuto>)

namespace {

constexpr qint64 Giorno = 24LL * 60 * 60 * 1000;

// The moment of every diagnosis here.
const qint64 Adesso = QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

// More pairs, as Formmag draws them, of every kind.
const QList<QPair<const char *, const char *>> PaiaFormmag = {
    {"0,75", "0,7"}, {"0,9", "0,85"},   {"0,5", "0,07"}, {"0,5", "0,50"}, {"0", "0,3"},    {"2,5", "3,1"},
    {"0,2", "0,8"},  {"3,42", "3,4"},   {"6,4", "6,37"}, {"2,3", "2,09"}, {"1,20", "1,2"}, {"2", "2,5"},
    {"0,34", "0,31"}, {"1,625", "1,6"}, {"1,7", "1,65"}, {"5,6", "5,04"}, {"3,4", "3,40"}, {"0,8", "0"},
    {"7,45", "6,9"}, {"1,5", "1,3"},    {"0,58", "0,5"}, {"0,6", "0,59"}, {"0,9", "0,08"}, {"0,600", "0,6"},
    {"4,1", "4"},    {"0,6", "0,4"},
};

// A pupil answering in the register, as the screens record: one row per
// click or confirmation, a few seconds apart.
struct Scolaro {
    RegistroProva &r;
    qint64 alunno;
    qint64 quando;

    void Riga(const QString &schermata, int tipo, const QString &domanda, const QString &attesa,
              const QString &data, Esito esito)
    {
        r.Risposta(alunno, RigaRegistrata(schermata, tipo, domanda, attesa, data, esito, quando));
        quando += 4000;
    }
    // The pair as Formmag or the test asks it, answered by the rule. Formmag
    // has the pupil click again until right: first the other wrong sign, then
    // the right one.
    void Confronta(const QString &schermata, const QString &a, const QString &b, Segno detto)
    {
        const Segno giusto = SegnoGiusto(a, b);
        const QString domanda = a + QStringLiteral(" ? ") + b;
        const QString attesa = TestoSegno(giusto);
        Riga(schermata, 0, domanda, attesa, TestoSegno(detto), detto == giusto ? Esito::Giusta : Esito::Sbagliata);
        if (detto == giusto || schermata != QLatin1String("Formmag"))
            return;
        for (const Segno s : {Segno::Minore, Segno::Maggiore, Segno::Uguale})
            if (s != giusto && s != detto)
                Riga(schermata, 0, domanda, attesa, TestoSegno(s), Esito::Sbagliata);
        Riga(schermata, 0, domanda, attesa, attesa, Esito::Giusta);
    }
    // The comparison test, then three rounds of Formmag's pairs: over a hundred
    // pairs, every one answered by the rule.
    void Ragiona(Ragionamento r)
    {
        for (const CoppiaConfronto &c : CoppieConfronti) {
            const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
            Confronta(QStringLiteral("FormConfronti"), a, b, SegnoDi(r, a, b));
        }
        for (int giro = 0; giro < 3; ++giro)
            for (const auto &[x, y] : PaiaFormmag) {
                const QString a = QString::fromLatin1(x), b = QString::fromLatin1(y);
                Confronta(QStringLiteral("Formmag"), a, b, SegnoDi(r, a, b));
            }
    }
    void PerDieci(const QString &numero, const QString &fattore, const QString &attesa, const QString &data)
    {
        Riga(QStringLiteral("Formx10"), 0, numero + QStringLiteral(" x ") + fattore + QStringLiteral(" ="), attesa,
             data, data == attesa ? Esito::Giusta : Esito::Sbagliata);
    }
};

int Contate(const Diagnosi &d)
{
    int n = 0;
    for (const ConteggioTipo &t : d.tipi)
        n += t.risposte;
    return n;
}

QString Coppia(const Confronto &c) { return c.a + u' ' + TestoSegno(c.detto) + u' ' + c.b; }

const QList<Ragionamento> Scritti = {
    Ragionamento::PiuLungo,  Ragionamento::PiuLungoIntero,   Ragionamento::PiuCorto, Ragionamento::PiuCortoSottoZero,
    Ragionamento::EspertoApparente, Ragionamento::Esperto,
};

}  // namespace

class TestDiagnosi : public QObject {
    Q_OBJECT
private slots:
    // The last 30 days up to now, both ends in: an answer 30 days old counts,
    // one a moment older does not, nor one after now.
    void Finestra()
    {
        RegistroProva r;
        QVERIFY(r.Pronto());
        const auto [classe, anna] = r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"));
        Scolaro s{r, anna, 0};
        const QList<QPair<qint64, const char *>> quando = {
            {Adesso - 31 * Giorno, "1,5 ? 2,5"},   {Adesso - 30 * Giorno - 1, "1,5 ? 3,5"},
            {Adesso - 30 * Giorno, "1,5 ? 4,5"},   {Adesso - 10 * Giorno, "1,5 ? 5,5"},
            {Adesso, "1,5 ? 6,5"},                 {Adesso + 1, "1,5 ? 7,5"},
        };
        for (const auto &[t, domanda] : quando) {
            s.quando = t;
            s.Riga(QStringLiteral("Formmag"), 0, QString::fromLatin1(domanda), QStringLiteral("<"),
                   QStringLiteral("<"), Esito::Giusta);
        }
        // Times ten by adding a zero: three inside, one a day too old.
        for (const qint64 t : {Adesso - 31 * Giorno, Adesso - 30 * Giorno, Adesso - Giorno, Adesso}) {
            s.quando = t;
            s.PerDieci(QStringLiteral("2,5"), QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("2,50"));
        }
        const DiagnosiAlunno d = DiagnosiDi(r.db(), anna, Adesso);
        QCOMPARE(d.confronti.tipi[Indice(TipoCoppia::Controllo)].risposte, 3);
        QCOMPARE(Contate(d.confronti), 3);
        QCOMPARE(d.schemi.size(), 1);
        QCOMPARE(d.schemi[0].schema, Schema::ZeriInFondo);
        QCOMPARE(d.schemi[0].spiegate, 3);
        QCOMPARE(d.schemi[0].sbagliate, 3);
        QCOMPARE(d.schemi[0].prove.last().quando, Adesso - 30 * Giorno);
        // A day later the edge has moved on: two of the three are left.
        QVERIFY(DiagnosiDi(r.db(), anna, Adesso + Giorno).schemi.isEmpty());
    }

    // A class where each pupil thinks one way, answering the test and a
    // hundred Formmag pairs with retries: each is diagnosed, from their own
    // answers only, in the class table's order; DiagnosiDi agrees.
    void Classe()
    {
        RegistroProva r;
        QVERIFY(r.Pronto());
        const qint64 classe = r.Classe(QStringLiteral("4ª A"));
        const qint64 altra = r.Classe(QStringLiteral("4ª B"));
        // Names out of order, so that the order is the table's, not the ids'.
        const QStringList nomi = {QStringLiteral("Zeno"), QStringLiteral("bruno"), QStringLiteral("Ángela"),
                                  QStringLiteral("Carla"), QStringLiteral("<b>Ettore</b> & C."),
                                  QStringLiteral("Dario")};
        QHash<qint64, Ragionamento> atteso;
        qint64 inizio = Adesso - 20 * Giorno;
        for (qsizetype i = 0; i < Scritti.size(); ++i) {
            const qint64 id = r.Alunno(classe, nomi[i]);
            atteso.insert(id, Scritti[i]);
            // The pupils' sessions overlap in time, as on the class's computers.
            Scolaro s{r, id, inizio + i * 1000};
            s.Ragiona(Scritti[i]);
        }
        // A pupil with a handful of answers, and one who mixes the ways.
        const qint64 pochi = r.Alunno(classe, QStringLiteral("Fabio"));
        atteso.insert(pochi, Ragionamento::PocheRisposte);
        Scolaro f{r, pochi, inizio};
        f.Confronta(QStringLiteral("Formmag"), QStringLiteral("4,8"), QStringLiteral("4,63"), Segno::Minore);
        f.Confronta(QStringLiteral("Formmag"), QStringLiteral("0,3"), QStringLiteral("0,35"), Segno::Minore);
        const qint64 misto = r.Alunno(classe, QStringLiteral("Gina"));
        atteso.insert(misto, Ragionamento::NonClassificato);
        Scolaro g{r, misto, inizio};
        // Each pair by one rule in a round, by the other in the next.
        for (int giro = 0; giro < 4; ++giro)
            for (qsizetype j = 0; j < PaiaFormmag.size(); ++j) {
                const QString a = QString::fromLatin1(PaiaFormmag[j].first), b = QString::fromLatin1(PaiaFormmag[j].second);
                g.Confronta(QStringLiteral("Formmag"), a, b,
                            SegnoDi((giro + j) % 2 ? Ragionamento::PiuLungo : Ragionamento::PiuCorto, a, b));
            }
        // A pupil of another class who always says the longer is larger, at
        // the same times.
        const qint64 estraneo = r.Alunno(altra, QStringLiteral("Anna"));
        Scolaro e{r, estraneo, inizio};
        e.Ragiona(Ragionamento::PiuLungo);

        const QList<DiagnosiAlunno> diagnosi = DiagnosiClasse(r.db(), classe, Adesso);
        const QList<RigaClasse> tabella = TabellaClasse(r.db(), classe, {});
        QCOMPARE(diagnosi.size(), tabella.size());
        QCOMPARE(diagnosi.size(), atteso.size());
        for (qsizetype i = 0; i < diagnosi.size(); ++i) {
            const DiagnosiAlunno &d = diagnosi[i];
            QCOMPARE(d.alunno.id, tabella[i].alunno.id);
            QCOMPARE(d.alunno.nome, tabella[i].alunno.nome);
            QCOMPARE(d.alunno.classe, classe);
            QCOMPARE(NomeRagionamento(d.confronti.ragionamento), NomeRagionamento(atteso.value(d.alunno.id)));
            for (const Confronto &c : d.confronti.prove)
                QVERIFY(c.quando >= inizio);
            const DiagnosiAlunno solo = DiagnosiDi(r.db(), d.alunno.id, Adesso);
            QCOMPARE(solo.alunno.nome, d.alunno.nome);
            QCOMPARE(solo.confronti.ragionamento, d.confronti.ragionamento);
            QCOMPARE(solo.confronti.Risposte(), d.confronti.Risposte());
        }
        // The name is kept as written: nothing in it is read as markup.
        QVERIFY(std::any_of(diagnosi.cbegin(), diagnosi.cend(), [](const DiagnosiAlunno &d) {
            return d.alunno.nome == QLatin1String("<b>Ettore</b> & C.");
        }));
        // The first answer of each pair only: the 24 of the test and 78 of
        // Formmag, whatever the retries.
        for (const DiagnosiAlunno &d : diagnosi)
            if (d.alunno.id != pochi && d.alunno.id != misto)
                QCOMPARE(Contate(d.confronti), int(CoppieConfronti.size() + 3 * PaiaFormmag.size()));
        const Diagnosi mista = DiagnosiDi(r.db(), misto, Adesso).confronti;
        QVERIFY2(Spiegazione(mista).startsWith(QStringLiteral("Le sue risposte non seguono una regola")),
                 qPrintable(Spiegazione(mista)));
        QCOMPARE(DiagnosiDi(r.db(), estraneo, Adesso).confronti.ragionamento, Ragionamento::PiuLungo);
        QCOMPARE(DiagnosiDi(r.db(), estraneo, Adesso).alunno.classe, altra);
    }

    // Formord's orders count by their neighbours, read oldest first.
    void Ordinamenti()
    {
        RegistroProva r;
        const auto [classe, anna] = r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"));
        Scolaro s{r, anna, Adesso - Giorno};
        // Longer is larger, in order: 0,5 before 0,35, 4,8 before 4,63.
        for (int i = 0; i < 4; ++i) {
            const QString domanda = QStringLiteral("Ordina dal minore al maggiore: 4,8 0,35 4,63 0,5");
            const QString attesa = QStringLiteral("0,35 0,5 4,63 4,8");
            s.Riga(QStringLiteral("Formord"), 0, domanda, attesa, QStringLiteral("0,5 0,35 4,8 4,63"), Esito::Sbagliata);
            s.Riga(QStringLiteral("Formord"), 0, domanda, attesa, attesa, Esito::Giusta);
        }
        const DiagnosiAlunno d = DiagnosiDi(r.db(), anna, Adesso);
        // Four first orders of three neighbours each; the retries add nothing.
        QCOMPARE(Contate(d.confronti), 12);
        QCOMPARE(d.confronti.tipi[Indice(TipoCoppia::PiuCortoMaggiore)].risposte, 8);
        QCOMPARE(d.confronti.tipi[Indice(TipoCoppia::PiuCortoMaggiore)].giuste, 0);
        QCOMPARE(d.confronti.tipi[Indice(TipoCoppia::Controllo)].giuste, 4);
    }

    // A pupil removed from the register is gone from the class, and has no
    // diagnosis left.
    void AlunnoRimosso()
    {
        RegistroProva r;
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"), QStringLiteral("Bruno"));
        Scolaro{r, anna, Adesso - Giorno}.Ragiona(Ragionamento::PiuCorto);
        Scolaro{r, bruno, Adesso - Giorno}.Ragiona(Ragionamento::PiuLungo);
        r.Esegui(QStringLiteral("DELETE FROM alunni WHERE id = ?"), {bruno});
        const QList<DiagnosiAlunno> diagnosi = DiagnosiClasse(r.db(), classe, Adesso);
        QCOMPARE(diagnosi.size(), 1);
        QCOMPARE(diagnosi[0].alunno.id, anna);
        QCOMPARE(diagnosi[0].confronti.ragionamento, Ragionamento::PiuCorto);
        const DiagnosiAlunno via = DiagnosiDi(r.db(), bruno, Adesso);
        QCOMPARE(via.alunno.id, 0);
        QCOMPARE(via.confronti.ragionamento, Ragionamento::PocheRisposte);
        QCOMPARE(via.confronti.Risposte(), 0);
        QVERIFY(DiagnosiClasse(r.db(), r.Classe(QStringLiteral("vuota")), Adesso).isEmpty());
    }

    // The sentence quotes the pupil's own choices, the sign between the
    // numbers as they were shown, as plain text.
    void Spiegazioni_data()
    {
        QTest::addColumn<Ragionamento>("ragionamento");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<bool>("sbagliate");
        const QList<std::tuple<Ragionamento, const char *, bool>> casi = {
            {Ragionamento::PiuLungo, "Pensa che più cifre dopo la virgola", true},
            {Ragionamento::PiuLungoIntero, "Legge le cifre dopo la virgola come un numero intero", true},
            {Ragionamento::PiuCorto, "Pensa che meno cifre dopo la virgola", true},
            {Ragionamento::PiuCortoSottoZero, "Pensa che meno cifre dopo la virgola", true},
            {Ragionamento::EspertoApparente, "Risponde bene di solito, ma sbaglia", true},
            {Ragionamento::Esperto, "Confronta bene", false},
        };
        for (const auto &[rag, inizio, sbagliate] : casi)
            QTest::addRow("%s", qPrintable(NomeRagionamento(rag))) << rag << QString::fromUtf8(inizio) << sbagliate;
    }
    void Spiegazioni()
    {
        QFETCH(Ragionamento, ragionamento);
        QFETCH(QString, inizio);
        QFETCH(bool, sbagliate);
        RegistroProva r;
        const auto [classe, anna] = r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"));
        Scolaro{r, anna, Adesso - Giorno}.Ragiona(ragionamento);
        const Diagnosi d = DiagnosiDi(r.db(), anna, Adesso).confronti;
        QCOMPARE(d.ragionamento, ragionamento);
        const QString frase = Spiegazione(d);
        QVERIFY2(frase.startsWith(inizio), qPrintable(frase));
        QVERIFY(frase.endsWith(u'.'));
        // Two or three of their answers, each one they gave, right or wrong as
        // the sentence says.
        int citate = 0;
        QSet<QString> date;
        for (const Confronto &c : d.prove)
            if (c.giusto != sbagliate)
                date.insert(Coppia(c));
        for (const QString &c : std::as_const(date))
            citate += frase.contains(c);
        QVERIFY2(citate >= 2 && citate <= 3, qPrintable(frase));
        // "<" is written as such, never as an entity or a tag.
        QVERIFY(!frase.contains(u'&'));
        QVERIFY(!frase.contains(QLatin1String("<b")));
    }

    void PocheRisposte()
    {
        RegistroProva r;
        const auto [classe, anna] = r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"));
        Scolaro s{r, anna, Adesso - Giorno};
        s.Confronta(QStringLiteral("Formmag"), QStringLiteral("4,8"), QStringLiteral("4,63"), Segno::Minore);
        const Diagnosi d = DiagnosiDi(r.db(), anna, Adesso).confronti;
        QCOMPARE(d.ragionamento, Ragionamento::PocheRisposte);
        QVERIFY(d.mancano > 0);
        const QString frase = Spiegazione(d);
        QVERIFY2(frase.startsWith(QStringLiteral("Non ancora abbastanza risposte")), qPrintable(frase));
        QVERIFY2(frase.contains(QStringLiteral("ne servono ancora %1 ").arg(d.mancano)), qPrintable(frase));
        QVERIFY(frase.contains(QStringLiteral("Test dei confronti")));
        QVERIFY(!SchermateCheAiutano(Ragionamento::PocheRisposte).isEmpty());
    }

    void SpiegazioneDiUnoSchema()
    {
        RegistroProva r;
        const auto [classe, anna] = r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"));
        Scolaro s{r, anna, Adesso - Giorno};
        s.PerDieci(QStringLiteral("2,5"), QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("2,50"));
        s.PerDieci(QStringLiteral("3,7"), QStringLiteral("100"), QStringLiteral("370"), QStringLiteral("3,700"));
        // A slip no pattern explains: counted among the wrong ones, not quoted.
        s.PerDieci(QStringLiteral("4,1"), QStringLiteral("10"), QStringLiteral("41"), QStringLiteral("42"));
        s.PerDieci(QStringLiteral("0,6"), QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("0,60"));
        const DiagnosiAlunno d = DiagnosiDi(r.db(), anna, Adesso);
        QCOMPARE(d.schemi.size(), 1);
        const QString frase = Spiegazione(d.schemi[0]);
        QVERIFY2(frase.startsWith(QStringLiteral("Per moltiplicare per 10")), qPrintable(frase));
        for (const char *esempio : {"0,6 x 10 = 0,60 invece di 6", "3,7 x 100 = 3,700", "2,5 x 10 = 2,50"})
            QVERIFY2(frase.contains(QString::fromLatin1(esempio)), qPrintable(frase));
        QVERIFY(!frase.contains(QStringLiteral("42")));
        QVERIFY2(frase.contains(QStringLiteral("3 dei suoi 4 errori")), qPrintable(frase));
    }

    // Every screen suggested is one the menus open, for the exercise named.
    void SchermateCheAiutanoEsistono_data()
    {
        QTest::addColumn<QList<Aiuto>>("aiuti");
        QTest::addColumn<bool>("vuoto");
        for (const Ragionamento r :
             {Ragionamento::PocheRisposte, Ragionamento::NonClassificato, Ragionamento::PiuLungo,
              Ragionamento::PiuLungoIntero, Ragionamento::PiuCorto, Ragionamento::PiuCortoSottoZero,
              Ragionamento::EspertoApparente, Ragionamento::Esperto})
            QTest::addRow("%s", qPrintable(NomeRagionamento(r)))
                << SchermateCheAiutano(r) << (r == Ragionamento::Esperto);
        for (int s = 0; s < NumeroSchemi; ++s)
            QTest::addRow("%s", qPrintable(NomeSchema(Schema(s)))) << SchermateCheAiutano(Schema(s)) << false;
    }
    void SchermateCheAiutanoEsistono()
    {
        QFETCH(QList<Aiuto>, aiuti);
        QFETCH(bool, vuoto);
        QCOMPARE(aiuti.isEmpty(), vuoto);
        for (const Aiuto &a : aiuti)
            QVERIFY2(!TitoloEsercizio(a.schermata, a.tipo).isEmpty(), qPrintable(a.schermata));
    }
    // Those the rule names for the two large groups.
    void SchermateDeiGruppi()
    {
        const auto ha = [](Ragionamento r, const char *schermata, int tipo) {
            for (const Aiuto &a : SchermateCheAiutano(r))
                if (a.schermata == QLatin1String(schermata) && a.tipo == tipo)
                    return true;
            return false;
        };
        for (const Ragionamento r : {Ragionamento::PiuLungo, Ragionamento::PiuLungoIntero}) {
            QVERIFY(ha(r, "Form100g", 0));
            QVERIFY(ha(r, "FormGradi", 1));
            QVERIFY(ha(r, "FormGradi", 2));
            QVERIFY(ha(r, "FormGradi", 3));
        }
        for (const Ragionamento r : {Ragionamento::PiuCorto, Ragionamento::PiuCortoSottoZero}) {
            QVERIFY(ha(r, "Form20", 0));
            QVERIFY(ha(r, "Form100g", 0));
            QVERIFY(!ha(r, "FormeqL", 0));
        }
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestDiagnosi t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_diagnosi.moc"
