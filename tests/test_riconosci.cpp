// The screens that recognise the units, the tenths and the hundredths: the
// draw of the number, right and wrong clicks and what each one locks, the
// "Non ci sono" button, the next exercise, the way in from the menu.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/controlli.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The draws of one exercise: the background, the class 1 to 9, the number.
V Es(int classe, int k = 0, int sfondo = 0)
{
    // The upper bound of the third draw for each class, indexed by class minus 1. The rows below
    // show that the number is the draw plus 1 over a power of ten: k = 34 in class 4 gives 35
    // tenths, 3,5. Class 3 has the bound 0 because its number is fixed at 10.
    static constexpr int limiti[9] = {999, 99, 0, 999, 999, 999, 99, 99, 99};
    V v{Ambiente::V(sfondo, 18), Ambiente::V(classe - 1, 9)};
    // With the bound 0 the list stops at two values, the background and the class; the other
    // classes get a third. The order of the values is the order in which the screen consumes them.
    if (limiti[classe - 1] > 0)
        v << Ambiente::V(k, limiti[classe - 1]);
    return v;
}

// The digit labels from left to right as the number is read. The comma, Virgola1, is not among
// them, so the loops over this list skip it and clicVero treats it as a non-digit.
const QStringList Cifre = {"Lh1", "Lda1", "Lu1", "Ld1", "Lc1", "Lm1"};


// Reads the active colour group whatever the state of the widget, so a disabled label still gives
// the colour set for its text. Greying therefore doesn't show here and is measured on the pixels
// by PiuScuro.
QColor ColoreTesto(QWidget *w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

// The darkest pixel of a label as it is drawn: black text, greyed text or red.
int PiuScuro(QWidget *w)
{
    // A fixed format with an alpha channel, so that the loop can leave out pixels that are not
    // fully opaque.
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts from white: a label with no opaque pixel returns 255 and fails the check for black
    // text instead of passing it.
    int minimo = 255;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (const QRgb c = img.pixel(x, y); qAlpha(c) == 255)
                minimo = qMin(minimo, qGray(c));
    return minimo;
}

// "Lu1" is a left click, "destro:Lu1" one of the right button.
void Clic(Schermata *s, const QString &chi)
{
    // The prefix is 7 characters long, so mid(7) leaves the bare control name: "destro:Lda1"
    // clicks Lda1.
    if (chi.startsWith(QStringLiteral("destro:"))) {
        QTest::mouseClick(Controllo<QWidget>(s, chi.mid(7)), Qt::RightButton);
        return;
    }
    Clicca(s, chi);
}

// Loads the draws before opening the screen, because opening it already makes the first exercise
// and uses them up.
Schermata *Apri(Ambiente &amb, const QString &nome, const V &estrazioni)
{
    amb.Rnd(estrazioni);
    return amb.Apri(nome);
}

const QString Chiave(const QString &schermata)
{
    // Form22 is the fallback: any name other than Form11 and Form21 gets its key.
    return schermata == QStringLiteral("Form11") ? QStringLiteral("0064")
        : schermata == QStringLiteral("Form21")  ? QStringLiteral("0065")
                                                 : QStringLiteral("0058");
}

}  // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, once per row. The test functions build a new Ambiente for each run, and the counts they
// check are read back from the shared Stato().
class TestRiconosci : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void risposte_data();
    void risposte();
    void suoniEIcone();
    void clicVero_data();
    void clicVero();
    void avanti_data();
    void avanti();
    void dalMenu_data();
    void dalMenu();
};

// Rows at the ends of the ranges, where a bound wrong by one would show. The expected text has a
// decimal comma and no trailing zeros.
void TestRiconosci::generazione_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("numero");
    QTest::newRow("class 1 lowest") << "Form11" << Es(1, 0) << "1";
    QTest::newRow("class 1 highest") << "Form11" << Es(1, 998) << "999";
    QTest::newRow("class 2 highest") << "Form21" << Es(2, 98) << "99";
    QTest::newRow("class 3 is 10, no draw") << "Form22" << Es(3) << "10";
    QTest::newRow("class 4 lowest") << "Form11" << Es(4, 0) << "0,1";
    QTest::newRow("class 4 highest") << "Form21" << Es(4, 998) << "99,9";
    QTest::newRow("class 5 lowest") << "Form22" << Es(5, 0) << "0,01";
    QTest::newRow("class 5 highest") << "Form11" << Es(5, 998) << "9,99";
    QTest::newRow("class 6 lowest") << "Form21" << Es(6, 0) << "0,001";
    QTest::newRow("class 6 highest") << "Form22" << Es(6, 998) << "0,999";
    QTest::newRow("class 7 highest") << "Form11" << Es(7, 98) << "9,9";
    QTest::newRow("class 8 lowest") << "Form21" << Es(8, 0) << "0,01";
    QTest::newRow("class 9 highest") << "Form22" << Es(9, 98) << "0,099";
    // Draw 49 gives 50 thousandths, written 0,05: the final zero is dropped, while the zero of the
    // tenths stays because a digit follows it.
    QTest::newRow("class 6 inner zero") << "Form11" << Es(6, 49) << "0,05";
}

void TestRiconosci::generazione()
{
    QFETCH(QString, schermata);
    QFETCH(V, estrazioni);
    QFETCH(QString, numero);
    // Replaces the background 0 that Es puts in by default with draw 12 of 18. The colour expected
    // below is entry 13, one past the draw, so an index without that shift would fail.
    estrazioni[0] = Ambiente::V(12, 18);
    Ambiente amb;
    Schermata *s = Apri(amb, schermata, estrazioni);
    // QVERIFY leaves the function when it fails, so the lines below never use a null screen.
    QVERIFY(s);
    QCOMPARE(NumeroDellaRiga(s), numero);
    QCOMPARE(s->Sfondo(), ColoriSfondo[13]);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(Chiave(schermata)));
    // The comparison above would also hold between two empty texts, for instance with a key that
    // has no translation; this rules that out.
    QVERIFY(!Testo(s, QStringLiteral("Label3")).isEmpty());
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QVERIFY(s->Trova(QStringLiteral("mnuesci")));
    auto *bottone = Controllo<QPushButton>(s, QStringLiteral("Command1"));
    // Form11 has no "Command1", and there the lookup must give null. The checks on the button are
    // skipped for that screen.
    QCOMPARE(bottone != nullptr, schermata != QStringLiteral("Form11"));
    if (bottone) {
        QVERIFY(bottone->isEnabled());
        QCOMPARE(ColoreSfondo(bottone), QColor(0xE0, 0xE0, 0xE0));
    }
    // The digits take clicks under the program's pointer; the comma does not.
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("Lu1"))->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("Virgola1"))->cursor().shape(), Qt::ArrowCursor);
}

void TestRiconosci::risposte_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QStringList>("clic");
    QTest::addColumn<int>("esatti");
    QTest::addColumn<int>("errati");
    QTest::addColumn<QStringList>("spente");     // digit labels disabled at the end
    QTest::addColumn<bool>("rosso");             // the target digit red
    QTest::addColumn<QString>("bottone");        // Command1: "grigio", "rosso" (and off) or none

    // The numbers 10, 0,05, 3,5 and 32,3. The draw is one less than the count of tenths or
    // thousandths: 322 gives 323 tenths, 32,3.
    const V dieci = Es(3), z05 = Es(6, 49), t35 = Es(4, 34), t323 = Es(4, 322);
    QTest::newRow("11, 10: the 0 is the units") << "Form11" << dieci << QStringList{"Lu1"} << 1 << 0
                                                << QStringList{} << true << "";
    // The second click on Lda1 finds it disabled, so the wrong count stays at 1 before the right
    // answer on Lu1.
    QTest::newRow("11, 10: wrong digit off, greyed click ignored, then right")
        << "Form11" << dieci << QStringList{"Lda1", "Lda1", "Lu1"} << 1 << 1 << QStringList{"Lda1"} << true << "";
    // In 32,3 the first Lu1 is right and the second adds nothing. Ld1 and Lda1 are still open
    // after the right answer, so both count as wrong and go off: 1 right, 2 wrong.
    QTest::newRow("11, 32,3: red target again ignored, others still count")
        << "Form11" << t323 << QStringList{"Lu1", "Lu1", "Ld1", "Lda1"} << 1 << 2
        << QStringList{"Lda1", "Ld1"} << true << "";
    QTest::newRow("11, right button counts nothing") << "Form11" << dieci << QStringList{"destro:Lu1", "destro:Lda1"}
                                                     << 0 << 0 << QStringList{} << false << "";
    QTest::newRow("11, comma counts nothing") << "Form11" << t35 << QStringList{"Virgola1"} << 0 << 0
                                              << QStringList{} << false << "";
    // 10 shows no tenths, so the button is the right answer; it turns red and goes off, and no
    // digit becomes red.
    QTest::newRow("21, 10: none is right") << "Form21" << dieci << QStringList{"Command1"} << 1 << 0
                                           << QStringList{} << false << "rosso";
    QTest::newRow("21, 10: a digit is wrong, then none") << "Form21" << dieci << QStringList{"Lu1", "Command1"}
                                                         << 1 << 1 << QStringList{"Lu1"} << false << "rosso";
    QTest::newRow("21, 0,05: the tenths 0 is right") << "Form21" << z05 << QStringList{"Ld1"} << 1 << 0
                                                     << QStringList{} << true << "grigio";
    // Three presses of the button give three errors, the last one after Ld1 has been answered. A
    // wrong digit is disabled at its first click, but the button is not, so it can be wrong
    // repeatedly.
    QTest::newRow("21, 0,05: none is wrong and stays on, also after the right digit")
        << "Form21" << z05 << QStringList{"Command1", "Command1", "Ld1", "Command1"} << 1 << 3 << QStringList{}
        << true << "grigio";
    QTest::newRow("21, 0,05: units and hundredths wrong") << "Form21" << z05 << QStringList{"Lu1", "Lc1", "Ld1"}
                                                          << 1 << 2 << QStringList{"Lu1", "Lc1"} << true << "grigio";
    // 3,5 has no hundredths: Ld1 is wrong, the button is right, and Lu1 afterwards still adds a
    // second error.
    QTest::newRow("22, 3,5: none is right, digits still count")
        << "Form22" << t35 << QStringList{"Ld1", "Command1", "Lu1"} << 1 << 2 << QStringList{"Lu1", "Ld1"} << false
        << "rosso";
    QTest::newRow("22, 0,05: the 5 is right") << "Form22" << z05 << QStringList{"Lc1"} << 1 << 0 << QStringList{}
                                              << true << "grigio";
    QTest::newRow("22, 0,05: none is wrong") << "Form22" << z05 << QStringList{"Command1"} << 0 << 1
                                             << QStringList{} << false << "grigio";
}

// Plays the clicks of the row in order, then checks only the final state: the counters on the
// screen and in Stato(), the "avanti" button, the digits, the target colour and "Command1".
void TestRiconosci::risposte()
{
    QFETCH(QString, schermata);
    QFETCH(V, estrazioni);
    QFETCH(QStringList, clic);
    QFETCH(int, esatti);
    QFETCH(int, errati);
    QFETCH(QStringList, spente);
    QFETCH(bool, rosso);
    QFETCH(QString, bottone);
    Ambiente amb;
    Schermata *s = Apri(amb, schermata, estrazioni);
    for (const QString &c : clic)
        Clic(s, c);
    // A count above zero is shown with a leading space, " 2", while zero is a plain "0".
    auto conta = [](int n) { return n ? QStringLiteral(" %1").arg(n) : QStringLiteral("0"); };
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), conta(esatti));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), conta(errati));
    QCOMPARE(int(Stato().ContaEsatti), esatti);
    QCOMPARE(int(Stato().ContaErrati), errati);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled(), esatti > 0);
    // The digit asked for: units on Form11, tenths on Form21, hundredths on Form22. It may be
    // hidden, as the tenths are in 10.
    const QString bersaglio = schermata == QStringLiteral("Form11") ? QStringLiteral("Lu1")
        : schermata == QStringLiteral("Form21")                     ? QStringLiteral("Ld1")
                                                                    : QStringLiteral("Lc1");
    // A disabled digit is drawn greyed, the others black (or the red target).
    for (const QString &c : Cifre) {
        auto *e = Controllo<QWidget>(s, c);
        // Digits that the number doesn't use are hidden and have no state to check, so the column
        // of disabled digits speaks of the shown ones.
        if (e->isHidden())
            continue;
        QCOMPARE(e->isEnabled(), !spente.contains(c));
        // The limits 120 and 40 leave a gap, and pure red falls inside it, with a grey value of
        // 87. A red target would fail the test for black, so the target is left out here and its
        // colour is checked after the loop.
        if (spente.contains(c))
            QVERIFY2(PiuScuro(e) > 120, qPrintable(c + QStringLiteral(" is not greyed")));
        else if (c != bersaglio)
            QVERIFY2(PiuScuro(e) < 40, qPrintable(c + QStringLiteral(" is not black")));
    }
    QCOMPARE(ColoreTesto(Controllo<QWidget>(s, bersaglio)), rosso ? QColor(0xFF, 0, 0) : QColor(Qt::black));
    // The column is empty on the Form11 rows, where there is no button to look up.
    if (!bottone.isEmpty()) {
        auto *b = Controllo<QWidget>(s, QStringLiteral("Command1"));
        QCOMPARE(b->isEnabled(), bottone == QStringLiteral("grigio"));
        QCOMPARE(ColoreSfondo(b), bottone == QStringLiteral("grigio") ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xFF, 0, 0));
    }
}

// Each wrong click plays no.wav and shows the frowning face; the right one a
// correct sound and the smiling face.
void TestRiconosci::suoniEIcone()
{
    Ambiente amb;
    Stato().SuoniAttivi = true;
    // The number is 3,5, without hundredths: Lu1 is a wrong answer and "Command1" the right one.
    Schermata *s = Apri(amb, QStringLiteral("Form22"), Es(4, 34));
    auto *si = Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"));
    auto *no = Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"));
    Clicca(s, QStringLiteral("Lu1"));
    QVERIFY(!si->isVisible() && no->isVisible());
    // The draw that picks the correct sound, loaded just before the click that uses it. Draw 2 of
    // 4 gives si3.wav, one past the draw.
    amb.Rnd({Ambiente::V(2, 4)});
    Clicca(s, QStringLiteral("Command1"));
    QVERIFY(si->isVisible() && !no->isVisible());
    // The whole list is compared, so an extra sound or a different order fails as well.
    QCOMPARE(amb.suoni, (QStringList{"no.wav", "si3.wav"}));
}

void TestRiconosci::clicVero_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<QString>("premuto");
    QTest::addColumn<QString>("rilasciato");
    QTest::addColumn<int>("esatti");
    QTest::addColumn<int>("errati");
    // 32,3: the units 2, the tenths 3.
    QTest::newRow("Form11 on the units") << "Form11" << "Lu1" << "Lu1" << 1 << 0;
    // Leaving the target before the release answers nothing, even though the release falls on
    // another digit.
    QTest::newRow("Form11 off the units onto a digit") << "Form11" << "Lu1" << "Lda1" << 0 << 0;
    QTest::newRow("Form11 off the units onto the box") << "Form11" << "Lu1" << "Picture1" << 0 << 0;
    QTest::newRow("Form11 on a wrong digit") << "Form11" << "Ld1" << "Ld1" << 0 << 1;
    // The opposite slide: neither the wrong digit that was pressed nor the target under the
    // release may count.
    QTest::newRow("Form11 off a wrong digit onto the units") << "Form11" << "Ld1" << "Lu1" << 0 << 0;
    QTest::newRow("Form21 on the tenths") << "Form21" << "Ld1" << "Ld1" << 1 << 0;
    QTest::newRow("Form21 off the tenths") << "Form21" << "Ld1" << "Label3" << 0 << 0;
    QTest::newRow("Form22 off a wrong digit") << "Form22" << "Lda1" << "Picture1" << 0 << 0;
    QTest::newRow("Form22 on a wrong digit") << "Form22" << "Lda1" << "Lda1" << 0 << 1;
}

// A digit is chosen by a click: the press and the release on it, sent to the
// window as the mouse does, so that the release goes where the press went.
void TestRiconosci::clicVero()
{
    QFETCH(QString, schermata);
    QFETCH(QString, premuto);
    QFETCH(QString, rilasciato);
    QFETCH(int, esatti);
    QFETCH(int, errati);
    Ambiente amb;
    Schermata *s = Apri(amb, schermata, Es(4, 322));
    // The native window exists only once the widget has been created as a window, hence the check
    // before sending events to it.
    QWindow *finestra = s->windowHandle();
    QVERIFY(finestra);
    // Gives a point in the coordinates of the screen, which are those of the window that receives
    // the events.
    auto centro = [&](const QString &nome) {
        QWidget *w = Controllo<QWidget>(s, nome);
        // A digit at its middle; the box and the instruction near their corner,
        // away from the digits.
        return w->mapTo(s, Cifre.contains(nome) ? w->rect().center() : QPoint(4, 4));
    };
    QTest::mousePress(finestra, Qt::LeftButton, {}, centro(premuto));
    QTest::mouseMove(finestra, centro(rilasciato));
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, centro(rilasciato));
    QCOMPARE(int(Stato().ContaEsatti), esatti);
    QCOMPARE(int(Stato().ContaErrati), errati);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled(), esatti == 1);
    // The pressed digit goes off only when the click counted as wrong. A slide off it must leave
    // it enabled, and so must a right answer.
    QCOMPARE(Controllo<QWidget>(s, premuto)->isEnabled(), errati == 0);
}

// Each list of clicks holds at least one error and ends with the right answer, so "avanti" is on
// and there is a wrong count to carry into the next exercise.
void TestRiconosci::avanti_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QStringList>("clic");
    QTest::newRow("Form11") << "Form11" << Es(4, 322) << QStringList{"Ld1", "Lda1", "Lu1"};
    QTest::newRow("Form21 by its digit") << "Form21" << Es(4, 322) << QStringList{"Lu1", "Ld1"};
    // Draw 9 of class 1 is 10, which has no tenths, so the button is the right answer.
    QTest::newRow("Form21 by none") << "Form21" << Es(1, 9) << QStringList{"Lu1", "Command1"};
    QTest::newRow("Form22 by none") << "Form22" << Es(4, 322) << QStringList{"Ld1", "Command1"};
}

// Enter on the focused "avanti" makes the next exercise: every digit on and
// black, the button grey and on, the focus on the first digit shown; the
// release of that Enter answers nothing.
void TestRiconosci::avanti()
{
    QFETCH(QString, schermata);
    QFETCH(V, estrazioni);
    QFETCH(QStringList, clic);
    Ambiente amb;
    Schermata *s = Apri(amb, schermata, estrazioni);
    for (const QString &c : clic)
        Clicca(s, c);
    auto *avanti = Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(s->focusWidget(), avanti);
    // A click on a digit or the background leaves the focus on "avanti".
    Clicca(s, QStringLiteral("Picture1"));
    Clicca(s, QStringLiteral("Label3"));
    QCOMPARE(s->focusWidget(), avanti);
    // The next exercise must keep the counts, unlike the activation of the screen, which zeroes
    // them; the value is saved to be compared at the end.
    const int errati = Stato().ContaErrati;
    // Draw 908 of class 6 gives 909 thousandths, 0,909, and background 8 gives entry 9. The draws
    // must be ready before Enter, which makes the exercise at once.
    amb.Rnd(Es(6, 908, 8));
    InvioGiu(avanti);
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("Lu1")));
    // The press has moved the focus to Lu1, so the release arrives there. If it answered, the
    // counts at the end would change: the units are right on Form11 and wrong on the other two
    // screens.
    InvioSu(s->focusWidget());
    QCOMPARE(NumeroDellaRiga(s), QStringLiteral("0,909"));
    QCOMPARE(s->Sfondo(), ColoriSfondo[9]);
    QVERIFY(!avanti->isEnabled());
    for (const QString &c : Cifre) {
        auto *e = Controllo<QWidget>(s, c);
        QVERIFY(e->isHidden() || e->isEnabled());
        // The colour is checked on hidden digits too, so a red left from the previous exercise
        // can't reappear when the digit is next shown.
        QCOMPARE(ColoreTesto(e), QColor(Qt::black));
    }
    // Null on Form11, which has no such button.
    if (auto *b = Controllo<QWidget>(s, QStringLiteral("Command1"))) {
        QVERIFY(b->isEnabled());
        QCOMPARE(ColoreSfondo(b), QColor(0xE0, 0xE0, 0xE0));
    }
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(int(Stato().ContaErrati), errati);
}

void TestRiconosci::dalMenu_data()
{
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("schermata");
    QTest::newRow("Riconosci le unità") << "Command6" << "Form11";
    QTest::newRow("Riconosci i decimi") << "Command29" << "Form21";
    QTest::newRow("Riconosci i centesimi") << "Command30" << "Form22";
}

void TestRiconosci::dalMenu()
{
    QFETCH(QString, voce);
    QFETCH(QString, schermata);
    Ambiente amb;
    // The menu takes a single draw, its background; the draws of the exercise are loaded later,
    // after the menu is open.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(Controllo<QWidget>(menu, voce)->isEnabled());
    // A count other than zero, set while the menu is open, so that the zeroing on entry can be
    // seen.
    Stato().ContaErrati = 3;
    // Class 3, so the number must be 10; loaded before the click because the screen makes its
    // exercise while it opens.
    amb.Rnd(Es(3));
    Clicca(menu, voce);
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), schermata);
    QCOMPARE(NumeroDellaRiga(s), QStringLiteral("10"));
    QCOMPARE(int(Stato().ContaErrati), 0);   // activation zeroes the counts
    // The "yes" to the question on leaving is queued beforehand, since the question is asked while
    // the menu entry is being handled.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});   // the menu's background
    ScegliMenu(s, QStringLiteral("mnuesci"));
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

// Supplies main() with the application object that the widgets need and runs the slots. The moc
// output is included below because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_MAIN(TestRiconosci)
#include "test_riconosci.moc"
