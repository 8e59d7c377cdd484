// "Complete the unit" on the grid: the draw, the one-by-one reveal and its
// guard, the written sum and the typed answer checked against 1 − the known part.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// Counts by isHidden(), each square's own flag, so the result does not depend on the window itself
// being on the display.
int Visibili(Schermata *s)
{
    int n = 0;
    for (int i = 0; i < 100; ++i)
        n += Controllo<QWidget>(s, QStringLiteral("Centesimo"), i)->isHidden() ? 0 : 1;
    return n;
}

// Squares 0 to n - 1 shown and the others hidden.
bool PrimiVisibili(Schermata *s, int n)
{
    // A missing square and one too many fail alike: with n = 35, squares 0 to 34 must be shown and
    // 35 to 99 hidden.
    for (int i = 0; i < 100; ++i)
        if (Controllo<QWidget>(s, QStringLiteral("Centesimo"), i)->isHidden() != (i >= n))
            return false;
    return true;
}

// The draws are queued before the screen opens because it takes them while opening: first the
// background, then the known part. V(n - 1, 99) makes n, so 35 is asked for as 34 of 99, and n
// runs from 1 to 99.
Schermata *ApriCon(Ambiente &amb, int n)
{
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(n - 1, 99)});
    return amb.Apri(QStringLiteral("FormCent1"));
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }

}  // namespace

class TestFormCent1 : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void risposta_data();
    void risposta();
    void scrittaMale_data();
    void scrittaMale();
    void avantiDopoEsatto();
    void quadratiUnoAllaVolta();
    void chiusuraDuranteRivelazione();
};

void TestFormCent1::generazione_data()
{
    // n is both the number of squares and the hundredths of the known part. The expected text
    // drops a final zero (50 gives "0,5 + ") but keeps an inner one (7 gives "0,07 + ").
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("somma");
    QTest::newRow("35") << 35 << QStringLiteral("0,35 + ");
    QTest::newRow("50") << 50 << QStringLiteral("0,5 + ");
    QTest::newRow("7") << 7 << QStringLiteral("0,07 + ");
    QTest::newRow("lowest 1") << 1 << QStringLiteral("0,01 + ");
    QTest::newRow("highest 99") << 99 << QStringLiteral("0,99 + ");
}

void TestFormCent1::generazione()
{
    QFETCH(int, n);
    QFETCH(QString, somma);
    Ambiente amb;
    // Draw 6 must lead to ColoriSfondo[7]: the colour's index is one more than the draw.
    amb.Rnd({Ambiente::V(6, 18), Ambiente::V(n - 1, 99)});
    Schermata *s = amb.Apri(QStringLiteral("FormCent1"));
    QVERIFY(s);
    QVERIFY(PrimiVisibili(s, n));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), somma);
    QCOMPARE(Testo(s, QStringLiteral("Label4")), QStringLiteral("=1"));
    // The stored value is the known part, n / 100, not the difference the pupil has to type.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Frazione(n, 100));
    QCOMPARE(s->Sfondo(), ColoriSfondo[7]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(Casella(s)->maxLength(), 5);
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
}

void TestFormCent1::risposta_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    QTest::newRow("35: 0,65") << 35 << QStringLiteral("0,65") << true;
    QTest::newRow("35: ,65") << 35 << QStringLiteral(",65") << true;
    QTest::newRow("35: 0,75") << 35 << QStringLiteral("0,75") << false;
    QTest::newRow("35: the known part") << 35 << QStringLiteral("0,35") << false;
    // Without a comma, 65 is sixty-five units and not 0,65.
    QTest::newRow("35: 65 hundredths as a count") << 35 << QStringLiteral("65") << false;
    QTest::newRow("35: 1") << 35 << QStringLiteral("1") << false;
    // "0,5" and "0,50" are both right, so the answer is judged by its value and not by its text.
    QTest::newRow("50: 0,5") << 50 << QStringLiteral("0,5") << true;
    QTest::newRow("50: 0,50") << 50 << QStringLiteral("0,50") << true;
    QTest::newRow("99: 0,01") << 99 << QStringLiteral("0,01") << true;
    QTest::newRow("99: 0,1") << 99 << QStringLiteral("0,1") << false;
    QTest::newRow("1: 0,99") << 1 << QStringLiteral("0,99") << true;
    QTest::newRow("10: 0,9") << 10 << QStringLiteral("0,9") << true;
}

void TestFormCent1::risposta()
{
    QFETCH(int, n);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Stato().ContaEsatti = 4;   // the screen starts its own counts
    Stato().ContaErrati = 4;
    Schermata *s = ApriCon(amb, n);
    Scrivi(Casella(s), scritto);
    // A right answer takes one more draw, for its sound. It is queued only then, so that a wrong
    // answer leaves no draw over.
    if (esatto)
        amb.Rnd({Ambiente::V(0, 4)});
    PremiInvio(Casella(s));

    VerificaEsito(amb, s, Casella(s), scritto, esatto);
    // A failed check inside a helper returns from the helper alone, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(amb.messaggi.isEmpty());
}

void TestFormCent1::scrittaMale_data()
{
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("chiave");
    QTest::newRow("point for comma") << QStringLiteral("0.65") << QStringLiteral("0019");
    QTest::newRow("two commas") << QStringLiteral("0,6,5") << QStringLiteral("0017");
    QTest::newRow("point after comma") << QStringLiteral("0,6.5") << QStringLiteral("0015");
}

void TestFormCent1::scrittaMale()
{
    QFETCH(QString, scritto);
    QFETCH(QString, chiave);
    Ambiente amb;
    Schermata *s = ApriCon(amb, 35);
    Scrivi(Casella(s), scritto);
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    // The message's second line sits under the next key, rebuilt with four digits: "0019" becomes
    // 19, then 20, then "0020".
    const QString seconda = QStringLiteral("%1").arg(chiave.toInt() + 1, 4, 10, QLatin1Char('0'));
    // An empty text would let a blank message pass the comparison below.
    QVERIFY(!TestoLingua(chiave).isEmpty());
    QCOMPARE(amb.messaggi[0].testo, TestoLingua(chiave) + QStringLiteral("\r\n") + TestoLingua(seconda));
    // A badly written number counts as neither right nor wrong: it stays in the box, still open
    // and with the keyboard, to be corrected.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Casella(s)->text(), scritto);
    QVERIFY(Casella(s)->isEnabled());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
}

void TestFormCent1::avantiDopoEsatto()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 35);
    Scrivi(Casella(s), QStringLiteral("0,75"));
    PremiInvio(Casella(s));
    // Emptied so that the box holds just the second answer when Enter comes.
    Casella(s)->clear();
    Scrivi(Casella(s), QStringLiteral("0,65"));
    PremiInvio(Casella(s));
    // A count, once written, has a space before it; the label starts as "0" without one.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));

    // Draws 2 and 6 make background 3 and 7 squares, so the next right answer is 1 − 0,07 = 0,93.
    // It brings the count to 2, which shows that the score outlives the change of exercise.
    amb.Rnd({Ambiente::V(2, 18), Ambiente::V(6, 99)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(PrimiVisibili(s, 7));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("0,07 + "));
    QCOMPARE(s->Sfondo(), ColoriSfondo[3]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
    Scrivi(Casella(s), QStringLiteral("0,93"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
}

void TestFormCent1::quadratiUnoAllaVolta()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 1);
    Scrivi(Casella(s), QStringLiteral("0,99"));
    PremiInvio(Casella(s));

    // What the display can show between two repaints of the reveal.
    QList<int> viste;
    QTimer spia;
    // A timer at 0 fires whenever events are handled, so it samples the grid only if the reveal
    // lets events through between squares.
    connect(&spia, &QTimer::timeout, this, [&] { viste << Visibili(s); });
    spia.start(0);
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(39, 99)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    spia.stop();
    QVERIFY(PrimiVisibili(s, 40));
    // At least 20 samples for 40 squares, which also makes first() and last() below valid on the
    // list.
    QVERIFY2(viste.size() >= 20, qPrintable(QStringLiteral("%1 repaints").arg(viste.size())));
    for (int i = 1; i < viste.size(); ++i)
        QVERIFY(viste[i] >= viste[i - 1]);
    // Sampling must start near an empty grid: a reveal done in one go would show 40 from the first
    // sample.
    QVERIFY(viste.first() < 5);
    QVERIFY(viste.last() <= 40);
}

void TestFormCent1::chiusuraDuranteRivelazione()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 35);
    Scrivi(Casella(s), QStringLiteral("0,65"));
    PremiInvio(Casella(s));

    // Esci answered Yes while the next squares are appearing.
    amb.risposte << Piattaforma::Risposta::Si;
    // The first two draws are for the next exercise, with 80 squares; the third is for the menu
    // that opens after the exit.
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(79, 99), Ambiente::V(0, 18)});
    // Runs when events are first handled, which is inside the reveal that the click starts. From
    // then on s may be gone, so the checks below go through Corrente() and the shared state.
    QTimer::singleShot(0, s, [s] { ScegliMenu(s, QStringLiteral("mnuEsci")); });
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(Ambiente::Corrente());
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuGrafici"));
    // The closed screen did not go on with its exercise.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Frazione(35, 100));
}

QTEST_MAIN(TestFormCent1)
#include "test_formcent1.moc"
