// From fraction to decimal number: the draw, the padded numerator and its bar,
// the layout of the fraction, the answer on the release of Enter.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/controlli.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The result of LeggiNumero is unwrapped without a check, so the tables may hold only text that
// reads as a number with a decimal comma, such as 0,7 or 99,9.
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

// The draws of one exercise: the background, the size class k, the numerator
// n (1 up to the class's bound) and the denominator j.
V Frazione(int k, int n, int j, int sfondo = 0)
{
    // The bound depends on k, which must stay within 0 to 4: class 0 reaches 999, class 1 reaches
    // 9 and the other three reach 99.
    static constexpr int limiti[5] = {999, 9, 99, 99, 99};
    // The order must match the order in which the screen draws. The numerator goes in as n - 1
    // because draws count from 0, so Frazione(2, 27, 1) asks for 26 out of 99. The denominator is
    // 10, 100 or 1000 for j 0, 1 or 2.
    return {Ambiente::V(sfondo, 18), Ambiente::V(k, 5), Ambiente::V(n - 1, limiti[k]), Ambiente::V(j, 3)};
}

// The draws are queued before the screen opens, because opening it already makes the first
// exercise and uses them up.
Schermata *Apri17(Ambiente &amb, const V &estrazioni)
{
    amb.Rnd(estrazioni);
    return amb.Apri(QStringLiteral("Form17"));
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }

}  // namespace

// Each test builds its own Ambiente, opens the screen with chosen draws, types through the real
// controls and then reads the labels by name, together with the shared Stato(). With the draws
// fixed, every expected text and colour can be written down in advance.
class TestForm17 : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two must be renamed together.
    void generazione_data();
    void generazione();
    void frazioneDisposta_data();
    void frazioneDisposta();
    void risposta_data();
    void risposta();
    void scrittaMale();
    void invioAlRilascio();
    void avantiConInvio();
    void dalMenu();
};

// The padded numerator is three characters long over 10 and 100 and four over 1000. Below 100 it
// starts with a blank, so 5 over 1000 becomes " 5  ", while 100 over 1000 becomes "100 ".
void TestForm17::generazione_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("j");
    QTest::addColumn<QString>("numeratore");
    QTest::addColumn<QString>("denominatore");
    QTest::addColumn<QString>("risposta");
    QTest::newRow("7 / 10") << 1 << 7 << 0 << " 7 " << "10" << "0,7";
    QTest::newRow("1 / 100") << 1 << 1 << 1 << " 1 " << "100" << "0,01";
    QTest::newRow("5 / 1000") << 1 << 5 << 2 << " 5  " << "1000" << "0,005";
    QTest::newRow("9 / 1000") << 1 << 9 << 2 << " 9  " << "1000" << "0,009";
    QTest::newRow("27 / 100, k 2") << 2 << 27 << 1 << " 27" << "100" << "0,27";
    // The fraction may reach a whole number: the expected answer is 1, without a comma.
    QTest::newRow("10 / 10, k 3") << 3 << 10 << 0 << " 10" << "10" << "1";
    QTest::newRow("99 / 1000, k 4") << 4 << 99 << 2 << " 99 " << "1000" << "0,099";
    // Class 0 starts from 1 too, so a one-digit numerator can also come from it and is padded in
    // the same way.
    QTest::newRow("1 / 10, k 0") << 0 << 1 << 0 << " 1 " << "10" << "0,1";
    QTest::newRow("100 / 1000") << 0 << 100 << 2 << "100 " << "1000" << "0,1";
    QTest::newRow("999 / 10") << 0 << 999 << 0 << "999" << "10" << "99,9";
    QTest::newRow("999 / 1000") << 0 << 999 << 2 << "999 " << "1000" << "0,999";
}

// Checks the drawn fraction first, then the state a fresh exercise must leave: an empty, enabled
// box with the focus, and avanti disabled until the answer is right.
void TestForm17::generazione()
{
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(int, j);
    QFETCH(QString, numeratore);
    QFETCH(QString, denominatore);
    QFETCH(QString, risposta);
    Ambiente amb;
    // The background draw 4 selects ColoriSfondo[5], since the colours in use start one place
    // after the draw.
    Schermata *s = Apri17(amb, Frazione(k, n, j, 4));
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("Numeratore")), numeratore);
    QCOMPARE(Testo(s, QStringLiteral("Denominatore")), denominatore);
    QCOMPARE(Stato().RispostaEsatta, N(risposta));
    QCOMPARE(s->Sfondo(), ColoriSfondo[5]);
    QCOMPARE(Casella(s)->maxLength(), 6);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    // A count of zero is written without a blank, whereas a count that has risen carries one in
    // front, as in " 1".
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QVERIFY(s->Trova(QStringLiteral("mnuesci")));
}

// In 999 / 10 the numerator is the wider number and sets the length of the bar; in the other rows
// the denominator does.
void TestForm17::frazioneDisposta_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<V>("estrazioni");
    QTest::newRow("1024x768, 5 / 1000") << QSize(1024, 768) << Frazione(1, 5, 2);
    QTest::newRow("1280x800, 27 / 100") << QSize(1280, 800) << Frazione(2, 27, 1);
    QTest::newRow("1280x800, 999 / 10") << QSize(1280, 800) << Frazione(0, 999, 0);
    QTest::newRow("800x600, 7 / 10") << QSize(800, 600) << Frazione(1, 7, 0);
}

// The bar is as wide as the wider of numerator and denominator, the digits of
// both are centred on it, it is centred across the white box, and a resize keeps
// all of it (how it stands down the box: test_allineamento). Read off the pixels.
void TestForm17::frazioneDisposta()
{
    QFETCH(QSize, display);
    QFETCH(V, estrazioni);
    Ambiente amb(true, display);
    Schermata *s = Apri17(amb, estrazioni);
    auto *box = Controllo<QWidget>(s, QStringLiteral("Picture1"));
    auto *num = Controllo<QLabel>(s, QStringLiteral("Numeratore"));
    auto *den = Controllo<QLabel>(s, QStringLiteral("Denominatore"));
    QVERIFY(box && num && den);
    // The bar is the underline of the numerator's font. The denominator must have none, or its own
    // line could be taken for the bar in the search below.
    QVERIFY(num->font().underline());
    QVERIFY(!den->font().underline());
    int altezzaPrima = 0;
    // The first round measures the screen as opened, the second after the resize at the end of the
    // loop. The box must have become lower in between, or the same layout would be measured twice.
    for (int giro = 0; giro < 2; ++giro) {
        if (giro == 1)
            QVERIFY(box->height() < altezzaPrima);   // the scaler did run
        altezzaPrima = box->height();
        // The metrics are taken again in each round, because the font may have changed with the
        // size of the screen.
        const QFontMetrics fm(den->font());
        const QImage img = box->grab().toImage();
        // Only grey values below 80 out of 255 count as ink, which leaves out the pale edges of
        // smoothed digits.
        const auto scuro = [&img](int x, int y) { return qGray(img.pixel(x, y)) < 80; };
        // The bar: the longest dark run of any row.
        int barraY = -1, barraDa = 0, barraA = -1;
        // The starting values give a length of -1, so even a run of one pixel, where fine - x is
        // 0, replaces them.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (!scuro(x, y))
                    continue;
                int fine = x;
                while (fine + 1 < img.width() && scuro(fine + 1, y))
                    ++fine;
                // The strict comparison keeps the topmost of equally long runs. With a bar several
                // pixels thick, barraY is therefore its first row, and the rows above it belong to
                // the digits.
                if (fine - x > barraA - barraDa) {
                    barraY = y;
                    barraDa = x;
                    barraA = fine;
                }
                // Goes on after the run just measured, so that its tail is not measured again as a
                // shorter run.
                x = fine;
            }
        // Gives the horizontal middle of the ink between row daY and the row before aY, from its
        // leftmost and rightmost dark pixels. The rows are clipped to the image because pixel()
        // needs valid coordinates.
        const auto inchiostro = [&](int daY, int aY) {
            int sinistra = img.width(), destra = -1;
            for (int y = qMax(0, daY); y < qMin(img.height(), aY); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (scuro(x, y)) {
                        sinistra = qMin(sinistra, x);
                        destra = qMax(destra, x);
                    }
            return (sinistra + destra) / 2.0;
        };
        // Both end pixels belong to the bar, hence the 1: a run from 10 to 49 is 40 pixels wide.
        const int larga = barraA - barraDa + 1;
        // The padding blanks are trimmed off, since the bar is to match the digits alone.
        const int attesa = qMax(fm.horizontalAdvance(num->text().trimmed()), fm.horizontalAdvance(den->text()));
        QVERIFY2(qAbs(larga - attesa) <= 2, qPrintable(QStringLiteral("bar %1, expected %2").arg(larga).arg(attesa)));
        const double centroBarra = (barraDa + barraA) / 2.0;
        // Pixels are numbered from 0, so the middle of a box 101 pixels wide is 50, not 50.5.
        QVERIFY(qAbs(centroBarra - (box->width() - 1) / 2.0) <= 1.5);
        // Stops above the bar, whose own pixels would otherwise set the left and right limits
        // instead of the digits.
        QVERIFY(qAbs(inchiostro(num->y(), barraY - 3) - centroBarra) <= 3);
        QVERIFY(qAbs(inchiostro(den->y(), den->y() + den->height()) - centroBarra) <= 3);
        QVERIFY(qAbs(den->geometry().center().x() - box->width() / 2) <= 1);
        QVERIFY(num->height() >= fm.height());
        // Laid out again on a later resize, as a window system may ask for.
        s->resize(s->width() * 3 / 4, s->height() * 3 / 4);
        // Delivers the events posted by the resize before the next round takes its picture.
        QCoreApplication::sendPostedEvents();
    }
}

// Answers are compared by value: 0,100 is as good as 0,1 for 100 / 1000. Written with a lone
// leading comma, ,1 is still a readable number, but for 10 / 10 it is 0,1 instead of 1 and counts
// as wrong.
void TestForm17::risposta_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    QTest::newRow("7/10: 0,7") << Frazione(1, 7, 0) << "0,7" << true;
    QTest::newRow("7/10: 0,07") << Frazione(1, 7, 0) << "0,07" << false;
    QTest::newRow("7/10: 7") << Frazione(1, 7, 0) << "7" << false;
    QTest::newRow("5/1000: 0,005") << Frazione(1, 5, 2) << "0,005" << true;
    QTest::newRow("5/1000: 0,05") << Frazione(1, 5, 2) << "0,05" << false;
    QTest::newRow("100/1000: 0,100") << Frazione(0, 100, 2) << "0,100" << true;
    QTest::newRow("100/1000: 0,1") << Frazione(0, 100, 2) << "0,1" << true;
    QTest::newRow("999/10: 99,9") << Frazione(0, 999, 0) << "99,9" << true;
    QTest::newRow("10/10: 1") << Frazione(3, 10, 0) << "1" << true;
    QTest::newRow("10/10: ,1") << Frazione(3, 10, 0) << ",1" << false;
}

void TestForm17::risposta()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = Apri17(amb, estrazioni);
    const QString numeratore = Testo(s, QStringLiteral("Numeratore"));
    Scrivi(Casella(s), scritto);
    // A right answer takes one more draw, which picks among four sounds: draw 3 gives si4.wav. For
    // a wrong answer nothing is queued.
    if (esatto)
        amb.Rnd({Ambiente::V(3, 4)});
    PremiInvio(Casella(s));
    VerificaEsito(amb, s, Casella(s), scritto, esatto, QStringLiteral("si4.wav"));
    // A failed check inside VerificaEsito leaves only that helper, so the test has to ask and stop
    // by itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Testo(s, QStringLiteral("Numeratore")), numeratore);
    QVERIFY(amb.messaggi.isEmpty());
}

// A decimal point instead of the comma brings one message made of two language texts. The text and
// the focus stay in the box and no error is counted, so the answer can be corrected.
void TestForm17::scrittaMale()
{
    Ambiente amb;
    Schermata *s = Apri17(amb, Frazione(0, 999, 0));
    Scrivi(Casella(s), QStringLiteral("99.9"));
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo,
             TestoLingua(QStringLiteral("0019")) + QStringLiteral("\r\n") + TestoLingua(QStringLiteral("0020")));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("99.9"));
    QCOMPARE(s->focusWidget(), Casella(s));
    // An empty box does nothing.
    Casella(s)->clear();
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
}

// The check runs when Enter is released, and only for an Enter pressed there.
void TestForm17::invioAlRilascio()
{
    Ambiente amb;
    Schermata *s = Apri17(amb, Frazione(1, 7, 0));
    Scrivi(Casella(s), QStringLiteral("0,7"));
    // Press and release are sent apart, so that the count can be read between them while it must
    // still be 0.
    QTest::keyPress(Casella(s), Qt::Key_Return);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QTest::keyRelease(Casella(s), Qt::Key_Return);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
}

void TestForm17::avantiConInvio()
{
    Ambiente amb;
    Schermata *s = Apri17(amb, Frazione(1, 7, 0));
    Scrivi(Casella(s), QStringLiteral("0,7"));
    PremiInvio(Casella(s));
    QCOMPARE(s->focusWidget(), Avanti(s));
    // The draws of the second exercise are queued before avanti is pressed, as that press uses
    // them.
    amb.Rnd(Frazione(2, 27, 1, 9));
    PremiInvio(Avanti(s));
    QCOMPARE(Testo(s, QStringLiteral("Numeratore")), QStringLiteral(" 27"));
    QCOMPARE(Testo(s, QStringLiteral("Denominatore")), QStringLiteral("100"));
    QCOMPARE(s->Sfondo(), ColoriSfondo[10]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    // The release of the Enter that pressed avanti does not answer the new exercise.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    Scrivi(Casella(s), QStringLiteral("0,27"));
    PremiInvio(Casella(s));
    // The counts go on from one exercise to the next.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
}

void TestForm17::dalMenu()
{
    Ambiente amb;
    // The menu draws its own background when it opens. Without this value it would not have a draw
    // of its own before those of the exercise.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    // A count left over from before is put in place, to show that opening the exercise from the
    // menu clears it.
    Stato().ContaErrati = 3;
    amb.Rnd(Frazione(1, 7, 0));
    Clicca(menu, QStringLiteral("Command27"));
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), QStringLiteral("Form17"));
    QCOMPARE(Testo(s, QStringLiteral("Numeratore")), QStringLiteral(" 7 "));
    // Activation zeroes the counts.
    QCOMPARE(int(Stato().ContaErrati), 0);
    // The Yes and the menu's new background must both be waiting before Esci is chosen, because
    // the question and the return to the menu follow at once.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});
    ScegliMenu(s, QStringLiteral("mnuesci"));
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

// The class is declared in a source file, so the moc output has to be included below it for its
// slots to be found.
QTEST_MAIN(TestForm17)
#include "test_form17.moc"
