// Useless zeros: the padded number, the redraw of a zero number, and the answer
// compared as text after the syntax check.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// Unwraps the result unchecked, so it may be given only text that reads as a number, grouping
// points included, such as 12.305,02.
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

// The draws of one number: for each of the eight places Int(Rnd × 2) and, when
// it is 0, the digit Int(Rnd × 9); then the width, 0 for five places, 1 for three.
// A digit of 0 in cifre is written as "no digit" (the first draw 1).
V Numero(const QList<int> &cifre, int larghezza, bool digitoZero = false)
{
    V v;
    for (int c : cifre) {
        // A zero place normally costs one draw and any other digit two. A list with five zeros and
        // three digits, such as n305_02, therefore takes 5 + 6 draws and one for the width, 12 in
        // all.
        if (c == 0 && !digitoZero) {
            v << Ambiente::V(1, 2);
        } else {
            // The digit is drawn out of nine, so cifre may hold 0 to 8 and a 9 cannot occur.
            v << Ambiente::V(0, 2) << Ambiente::V(c, 9);
        }
    }
    // The width comes last, after all eight places have been drawn. With three places the two
    // highest digits thus still use up their draws.
    v << Ambiente::V(larghezza, 2);
    return v;
}

Schermata *Apri20(Ambiente &amb, const V &numero)
{
    // The background is drawn once, before the number. Its draw 2 gives ColoriSfondo[3], which
    // generazione checks.
    amb.Rnd(V{Ambiente::V(2, 18)} + numero);
    return amb.Apri(QStringLiteral("Form20"));
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }

// Five whole places are followed by three decimal ones: 00305 and 020, which makes 305,02.
const QList<int> n305_02{0, 0, 3, 0, 5, 0, 2, 0};

}  // namespace

// The screen shows a number padded with zeros and wants it back in its shortest proper form. The
// tests keep three outcomes apart: right, wrong although the value is equal, and badly written,
// which is reported and not counted.
class TestForm20 : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void zeroEstrattoDiNuovo();
    void risposta_data();
    void risposta();
    void scrittaMale_data();
    void scrittaMale();
    void vuotaIgnorata();
    void avantiConInvio();
    void dalMenu();
};

// Each row gives the padded text and its value. Five places are written with the grouping point,
// as in 00.305,020, and three without one, as in 305,020.
void TestForm20::generazione_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("numero");
    QTest::newRow("305,02 five places") << Numero(n305_02, 0) << "00.305,020" << "305,02";
    QTest::newRow("305,02 three places") << Numero(n305_02, 1) << "305,020" << "305,02";
    QTest::newRow("0,05 three places") << Numero({0, 0, 0, 0, 0, 0, 5, 0}, 1) << "000,050" << "0,05";
    QTest::newRow("whole 300") << Numero({0, 0, 3, 0, 0, 0, 0, 0}, 0) << "00.300,000" << "300";
    // Eights are the largest digits that can be drawn, which makes this the highest number of the
    // exercise.
    QTest::newRow("largest") << Numero({8, 8, 8, 8, 8, 8, 8, 8}, 0) << "88.888,888" << "88.888,888";
    // Here each zero is drawn as a digit and takes two draws, yet the text must be the same as
    // with places left without a digit.
    QTest::newRow("drawn zero digits") << Numero({0, 0, 0, 0, 1, 0, 0, 0}, 0, true) << "00.001,000" << "1";
    // Three places leave out the two highest, drawn all the same.
    QTest::newRow("three places drop the top") << Numero({8, 7, 0, 0, 0, 0, 0, 4}, 1) << "000,004" << "0,004";
    QTest::newRow("thousands") << Numero({1, 2, 3, 0, 5, 0, 2, 0}, 0) << "12.305,020" << "12.305,02";
}

void TestForm20::generazione()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, testo);
    QFETCH(QString, numero);
    Ambiente amb;
    Schermata *s = Apri20(amb, estrazioni);
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), testo);
    QCOMPARE(Stato().RispostaEsatta, N(numero));
    QCOMPARE(s->Sfondo(), ColoriSfondo[3]);
    // The longest padded number, 88.888,888, has ten characters, so even a full copy of it fits.
    QCOMPARE(Casella(s)->maxLength(), 11);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    // The name has a capital E here, unlike the mnuesci of other screens.
    QVERIFY(s->Trova(QStringLiteral("mnuEsci")));
}

// A number of 0, also one made 0 by leaving out its two highest places, is drawn again.
void TestForm20::zeroEstrattoDiNuovo()
{
    Ambiente amb;
    // Three numbers follow a single background draw. The first is 0; the second has its 5 in the
    // ten-thousands, which three places leave out, so it becomes 0 as well; the third gives
    // 000,700.
    Schermata *s = Apri20(amb, Numero({0, 0, 0, 0, 0, 0, 0, 0}, 0) + Numero({5, 0, 0, 0, 0, 0, 0, 0}, 1) +
                                   Numero({0, 0, 0, 0, 0, 7, 0, 0}, 1));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("000,700"));
    QCOMPARE(Stato().RispostaEsatta, N(QStringLiteral("0,7")));
}

// Most wrong rows here have the right value but not the right form: a zero or a comma too many, or
// the zero before the comma missing. A comparison by value would let them pass.
void TestForm20::risposta_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    const V n305 = Numero(n305_02, 0);
    const V n0_05 = Numero({0, 0, 0, 0, 0, 0, 5, 0}, 1);
    const V n300 = Numero({0, 0, 3, 0, 0, 0, 0, 0}, 0);
    const V n12305 = Numero({1, 2, 3, 0, 5, 0, 2, 0}, 0);
    QTest::newRow("305,02") << n305 << "305,02" << true;
    QTest::newRow("305,020 same number, a useless zero") << n305 << "305,020" << false;
    QTest::newRow("0.305,02 a useless zero in front") << n305 << "0.305,02" << false;
    QTest::newRow("305,2 another number") << n305 << "305,2" << false;
    QTest::newRow("00.305,020 copied") << n305 << "00.305,020" << false;
    QTest::newRow("0,05") << n0_05 << "0,05" << true;
    QTest::newRow(",05 lacks the zero before the comma") << n0_05 << ",05" << false;
    QTest::newRow("300") << n300 << "300" << true;
    QTest::newRow("300, with a comma") << n300 << "300," << false;
    QTest::newRow("300,0") << n300 << "300,0" << false;
    // From the thousands on the point belongs to the right answer. The same number without it is
    // refused as badly written in scrittaMale_data.
    QTest::newRow("12.305,02") << n12305 << "12.305,02" << true;
}

void TestForm20::risposta()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = Apri20(amb, estrazioni);
    const QString testo = Testo(s, QStringLiteral("Label3"));
    Scrivi(Casella(s), scritto);
    // The draw for the sound is queued only when the answer is right: 1 out of 4 gives si2.wav.
    if (esatto)
        amb.Rnd({Ambiente::V(1, 4)});
    PremiInvio(Casella(s));
    // Wrong forms such as 300, or 00.305,020 must get past the syntax check without a message and
    // be judged as answers.
    QVERIFY(amb.messaggi.isEmpty());
    VerificaEsito(amb, s, Casella(s), scritto, esatto, QStringLiteral("si2.wav"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Testo(s, QStringLiteral("Label3")), testo);
}

// Four or more whole digits without a point bring the message 0021, so 0305,02 is refused here
// while 0.305,02 is merely wrong. A misplaced point gives 0019, and one after the comma 0015.
void TestForm20::scrittaMale_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("chiave");
    QTest::newRow("0305,02 grouping") << Numero(n305_02, 0) << "0305,02" << "0021";
    QTest::newRow("12305,02 without its point") << Numero({1, 2, 3, 0, 5, 0, 2, 0}, 0) << "12305,02" << "0021";
    QTest::newRow("30.5,02 point misplaced") << Numero(n305_02, 0) << "30.5,02" << "0019";
    QTest::newRow("point after comma") << Numero(n305_02, 0) << "305,0.2" << "0015";
}

// The grouping rule runs before the text compare: such answers count nothing.
void TestForm20::scrittaMale()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(QString, chiave);
    Ambiente amb;
    Schermata *s = Apri20(amb, estrazioni);
    Scrivi(Casella(s), scritto);
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    // The message has two parts under consecutive keys. The second key is counted up and padded
    // again to four digits: 0021 gives 22 and then 0022.
    const QString seconda = QStringLiteral("%1").arg(chiave.toInt() + 1, 4, 10, QLatin1Char('0'));
    QCOMPARE(amb.messaggi[0].testo, TestoLingua(chiave) + QStringLiteral("\r\n") + TestoLingua(seconda));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    // The refused text stays in the box, ready to be corrected.
    QCOMPARE(Casella(s)->text(), scritto);
    QCOMPARE(s->focusWidget(), Casella(s));
}

void TestForm20::vuotaIgnorata()
{
    Ambiente amb;
    Schermata *s = Apri20(amb, Numero(n305_02, 0));
    PremiInvio(Casella(s));
    QVERIFY(amb.messaggi.isEmpty());
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    // The longest answer fits; a twelfth character does not.
    Scrivi(Casella(s), QStringLiteral("88.888,8889"));
    // These are exactly eleven characters, so the box is now full.
    QCOMPARE(Casella(s)->text(), QStringLiteral("88.888,8889"));
    Scrivi(Casella(s), QStringLiteral("9"));
    QCOMPARE(Casella(s)->text().size(), 11);
}

void TestForm20::avantiConInvio()
{
    Ambiente amb;
    Schermata *s = Apri20(amb, Numero(n305_02, 0));
    Scrivi(Casella(s), QStringLiteral("305,02"));
    PremiInvio(Casella(s));
    QCOMPARE(s->focusWidget(), Avanti(s));
    // The second exercise needs its own background draw in front of the number: 6 gives
    // ColoriSfondo[7].
    amb.Rnd(V{Ambiente::V(6, 18)} + Numero({0, 0, 0, 0, 0, 0, 5, 0}, 1));
    PremiInvio(Avanti(s));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("000,050"));
    QCOMPARE(s->Sfondo(), ColoriSfondo[7]);
    // The right answer had moved the focus to avanti. The new exercise must bring it back to an
    // empty, enabled box.
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
}

void TestForm20::dalMenu()
{
    Ambiente amb;
    // One draw for the menu's background, taken before the draws of the exercise are queued.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    amb.Rnd(V{Ambiente::V(2, 18)} + Numero(n305_02, 0));
    Clicca(menu, QStringLiteral("Command28"));
    // The click returns no screen, so the one now on display is asked for, and its name shows that
    // the button opened the right exercise.
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), QStringLiteral("Form20"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("00.305,020"));
}

// The moc output of the class above has to be included after it, since no header declares the
// class.
QTEST_MAIN(TestForm20)
#include "test_form20.moc"
