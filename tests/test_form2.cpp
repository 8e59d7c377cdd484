// "Complete the unit" with numbers: the draw, the written sum, the typed answer
// checked against (100 − k) / 100 while RispostaEsatta keeps k.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// k runs from 1 to 99 and is drawn as k - 1 out of 99, after the background. Both draws are queued
// before opening, since the screen makes its first exercise then.
Schermata *ApriCon(Ambiente &amb, int k)
{
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(k - 1, 99)});
    return amb.Apri(QStringLiteral("Form2"));
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }

}  // namespace

// The tests turn on one distinction: Stato() keeps the drawn k, while the learner must type what
// is missing from 1. For k 37 the screen shows 0,37 and expects 0,63, yet RispostaEsatta stays 37
// throughout.
class TestForm2 : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void risposta_data();
    void risposta();
    void scrittaMale();
    void tastiFiltrati();
    void avantiDopoEsatto();
    void esci();
};

// The addend is k / 100 without useless zeros, so 50 is written 0,5 and not 0,50. The lowest and
// highest rows come from the draws 0 and 98.
void TestForm2::generazione_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("somma");
    QTest::newRow("lowest 1") << 1 << QStringLiteral("0,01 + ");
    QTest::newRow("37") << 37 << QStringLiteral("0,37 + ");
    QTest::newRow("50") << 50 << QStringLiteral("0,5 + ");
    QTest::newRow("90") << 90 << QStringLiteral("0,9 + ");
    QTest::newRow("highest 99") << 99 << QStringLiteral("0,99 + ");
}

void TestForm2::generazione()
{
    QFETCH(int, k);
    QFETCH(QString, somma);
    Ambiente amb;
    // Queued here instead of through ApriCon, to use a background draw other than 0: 11 must give
    // ColoriSfondo[12].
    amb.Rnd({Ambiente::V(11, 18), Ambiente::V(k - 1, 99)});
    Schermata *s = amb.Apri(QStringLiteral("Form2"));
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), somma);
    QCOMPARE(Testo(s, QStringLiteral("Label4")), QStringLiteral("=1"));
    // The stored value is the whole number k, not k / 100 and not the expected answer.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(k));
    QCOMPARE(s->Sfondo(), ColoriSfondo[12]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    // Five characters leave room for one useless zero, as in 0,630.
    QCOMPARE(Casella(s)->maxLength(), 5);
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
}

// The right answer for 37 is (100 - 37) / 100 = 0,63, compared by value, so 0,630 passes too. The
// wrong rows cover swapped digits, the addend copied, and whole counts typed in place of
// hundredths.
void TestForm2::risposta_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    QTest::newRow("37: 0,63") << 37 << QStringLiteral("0,63") << true;
    QTest::newRow("37: 0,630") << 37 << QStringLiteral("0,630") << true;
    QTest::newRow("37: 0,73") << 37 << QStringLiteral("0,73") << false;
    QTest::newRow("37: the given addend") << 37 << QStringLiteral("0,37") << false;
    QTest::newRow("37: the count 63") << 37 << QStringLiteral("63") << false;
    // 37 equals RispostaEsatta itself. The row fails if the typed number is ever compared directly
    // with the stored one.
    QTest::newRow("37: the count 37") << 37 << QStringLiteral("37") << false;
    QTest::newRow("50: 0,5") << 50 << QStringLiteral("0,5") << true;
    QTest::newRow("50: 0,50") << 50 << QStringLiteral("0,50") << true;
    QTest::newRow("1: 0,99") << 1 << QStringLiteral("0,99") << true;
    QTest::newRow("99: 0,01") << 99 << QStringLiteral("0,01") << true;
    QTest::newRow("99: 0,1") << 99 << QStringLiteral("0,1") << false;
    // A comma alone contains no number but is not reported as badly written: it counts as a plain
    // wrong answer.
    QTest::newRow("lone comma") << 37 << QStringLiteral(",") << false;
}

void TestForm2::risposta()
{
    QFETCH(int, k);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, k);
    Scrivi(Casella(s), scritto);
    // Only a right answer draws for its sound: 2 out of 4 gives si3.wav.
    if (esatto)
        amb.Rnd({Ambiente::V(2, 4)});
    PremiInvio(Casella(s));

    VerificaEsito(amb, s, Casella(s), scritto, esatto, QStringLiteral("si3.wav"));
    // A check that fails inside the helper does not end this function, so the rest is skipped
    // here.
    if (QTest::currentTestFailed())
        return;
    // The exercise keeps its k whatever the answer.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(k));
    QVERIFY(amb.messaggi.isEmpty());
}

// A badly written answer is reported but not counted, and the exercise stays open with the text
// and the focus unchanged.
void TestForm2::scrittaMale()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 37);
    Scrivi(Casella(s), QStringLiteral("0.63"));
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    // With an empty language text the next comparison could succeed without showing anything, so
    // the text must exist first.
    QVERIFY(!TestoLingua(QStringLiteral("0019")).isEmpty());
    QCOMPARE(amb.messaggi[0].testo,
             TestoLingua(QStringLiteral("0019")) + QStringLiteral("\r\n") + TestoLingua(QStringLiteral("0020")));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("0.63"));
    QCOMPARE(s->focusWidget(), Casella(s));
    // Corrected, the same exercise is solved.
    Casella(s)->clear();
    Scrivi(Casella(s), QStringLiteral("0,63"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    // The corrected answer adds no message to the one already recorded.
    QCOMPARE(amb.messaggi.size(), 1);
}

void TestForm2::tastiFiltrati()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 37);
    // Letters, the minus sign and the blank are dropped while typing; digits and the comma remain.
    Scrivi(Casella(s), QStringLiteral("0a,- 6x3"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("0,63"));
    // At most five characters.
    Scrivi(Casella(s), QStringLiteral("00"));
    // Only the first of the two zeros fits. The value is still 0,63, so the answer below is
    // accepted.
    QCOMPARE(Casella(s)->text(), QStringLiteral("0,630"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
}

// An error followed by the right answer leaves both counts at 1: solving the exercise does not
// take the error back.
void TestForm2::avantiDopoEsatto()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 37);
    Scrivi(Casella(s), QStringLiteral("0,73"));
    PremiInvio(Casella(s));
    Casella(s)->clear();
    Scrivi(Casella(s), QStringLiteral("0,63"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));

    // The draw 49 gives k 50 and the background draw 5 gives ColoriSfondo[6]. They are queued
    // before avanti because pressing it makes the new exercise.
    amb.Rnd({Ambiente::V(5, 18), Ambiente::V(49, 99)});
    PremiInvio(Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("0,5 + "));
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(50));
    QCOMPARE(s->Sfondo(), ColoriSfondo[6]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
    Scrivi(Casella(s), QStringLiteral("0,5"));
    PremiInvio(Casella(s));
    // The new exercise has not reset the count, which goes from 1 to 2.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
}

void TestForm2::esci()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 37);
    // Leaving this exercise must lead back to the menu of the number exercises.
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
}

// The moc output included below belongs to the class in this source file and must follow its
// declaration.
QTEST_MAIN(TestForm2)
#include "test_form2.moc"
