// Times and divided by 10, 100, 1000: the draw of v and M, the written operation,
// the answer box standing right after the label, the answer on Enter's release.
#include <QAction>
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// Takes the value with no test for failure, so pass text that LeggiNumero can read, with the
// decimal comma: "0,53", "9000".
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

// The draws of one exercise: background, class s (1 to 9), the class's own
// draw k, factor f (1 for 10, 2 for 100, 3 for 1000).
V Operazione(int s, int k, int f, int sfondo = 0)
{
    // How many values k can take in each class, indexed by s; entry 0 only fills the place, as
    // classes start at 1. The rows below show k counting up from the smallest number of the class:
    // in class 6, which goes by tenths, k 0 is 0,1, k 52 is 5,3 and k 998 is 99,9.
    static constexpr int n[10] = {0, 9, 99, 99, 99, 99, 999, 999, 9, 9};
    // The order is the order in which the screen draws: background, class, number, factor.
    // Swapping two of them would give another exercise. Class and factor are counted from 1 in the
    // arguments and from 0 in the draws, hence the two subtractions.
    return {Ambiente::V(sfondo, 18), Ambiente::V(s - 1, 9), Ambiente::V(k, n[s]), Ambiente::V(f - 1, 3)};
}

Schermata *ApriCon(Ambiente &amb, const QString &nome, const V &estrazioni)
{
    // The draws go in before the screen opens, because opening it already makes the first
    // exercise.
    amb.Rnd(estrazioni);
    return amb.Apri(nome);
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QLabel *Etichetta3(Schermata *s) { return Controllo<QLabel>(s, QStringLiteral("Label3")); }
// Asked for as a plain QWidget: the tests use just its enabled state, its focus and the keys sent
// to it.
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }

const QString x10 = QStringLiteral("Formx10");
const QString d10 = QStringLiteral("Formd10");

}  // namespace

// Each test builds its own Ambiente, hands it the draws of one exercise, opens Formx10 or Formd10
// through ApriCon and then works it as a pupil would, by typing in the box and pressing Enter. The
// two screens share the tests, with the screen's name as a column of the data. What is checked is
// mostly what can be seen: label, counters, focus, background and messages.
class TestFormx10 : public QObject {
    Q_OBJECT

private slots:
    void disegno_data();
    void disegno();
    void generazione_data();
    void generazione();
    void casellaDopoEtichetta_data();
    void casellaDopoEtichetta();
    void risposta_data();
    void risposta();
    void scrittaMale();
    void avantiConInvio();
    void dalMenu_data();
    void dalMenu();
};

void TestFormx10::disegno_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("azzera");
    // The trailing blanks belong to the expected caption, and Formd10 has one more than Formx10;
    // the comparison is exact, so an editor that trims or evens them out breaks the test.
    QTest::newRow("Formx10") << x10 << QStringLiteral("Azzera conteggio        ");
    QTest::newRow("Formd10") << d10 << QStringLiteral("Azzera conteggio         ");
}

void TestFormx10::disegno()
{
    QFETCH(QString, nome);
    QFETCH(QString, azzera);
    Ambiente amb;
    Schermata *s = ApriCon(amb, nome, Operazione(1, 4, 1));
    QVERIFY(s);
    // The place labels from thousands down to thousandths. Index 3 is the units, the one expected
    // in red on both screens; the other six are white.
    const QStringList ordini{"k", "h", "da", "u", "d", "c", "m"};
    for (int i = 0; i < 7; ++i) {
        auto *e = Controllo<QLabel>(s, QStringLiteral("EtNumero"), i);
        QVERIFY(e);
        QCOMPARE(e->text(), ordini[i]);
        QCOMPARE(ColoreSfondo(e), i == 3 ? QColor(0xFF, 0, 0) : QColor(Qt::white));
    }
    QCOMPARE(Caption(s->Trova(QStringLiteral("MenuAzzera"))), azzera);
    QCOMPARE(Caption(s->Trova(QStringLiteral("MenuInformazioni"))), QStringLiteral("Informazioni           "));
    QVERIFY(s->Trova(QStringLiteral("mnuesci")));
    QCOMPARE(Casella(s)->maxLength(), 8);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
}

void TestFormx10::generazione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("risultato");
    // The screen's name goes into the row's name, so a failure tells which of the two screens it
    // comes from. The result is written without grouping point, as generazione() adds it when it
    // types the answer.
    auto riga = [](const QString &nome, const char *caso, const V &e, const char *t, const char *r) {
        QTest::addRow("%s %s", qPrintable(nome), caso) << nome << e << QString::fromUtf8(t) << QString::fromLatin1(r);
    };
    // In these rows the number shown is k + 1 in the unit of the class: class 1 goes by whole
    // numbers, so k 0 gives 1 and k 8 gives 9.
    riga(x10, "s1 lowest", Operazione(1, 0, 1), " 1 x 10 = ", "10");
    riga(x10, "s1 highest", Operazione(1, 8, 3), " 9 x 1.000 = ", "9000");
    riga(x10, "s2 7 x 100", Operazione(2, 6, 2), " 7 x 100 = ", "700");
    riga(x10, "s2 highest", Operazione(2, 98, 2), " 99 x 100 = ", "9900");
    riga(x10, "s3 lowest", Operazione(3, 0, 1), " 0,1 x 10 = ", "1");
    // Ten tenths: k 9 in a class of tenths gives a whole number, which must be written "1" and not
    // "1,0".
    riga(x10, "s3 whole", Operazione(3, 9, 1), " 1 x 10 = ", "10");
    riga(x10, "s3 highest", Operazione(3, 98, 3), " 9,9 x 1.000 = ", "9900");
    riga(x10, "s4 lowest", Operazione(4, 0, 3), " 0,01 x 1.000 = ", "10");
    // Fifty hundredths, written with no trailing zero: "0,5".
    riga(x10, "s4 tenths only", Operazione(4, 49, 1), " 0,5 x 10 = ", "5");
    riga(x10, "s5 highest", Operazione(5, 98, 2), " 0,99 x 100 = ", "99");
    riga(x10, "s6 5,3", Operazione(6, 52, 3), " 5,3 x 1.000 = ", "5300");
    riga(x10, "s6 largest product", Operazione(6, 998, 3), " 99,9 x 1.000 = ", "99900");
    riga(x10, "s7 lowest", Operazione(7, 0, 1), " 0,01 x 10 = ", "0,1");
    riga(x10, "s7 highest", Operazione(7, 998, 2), " 9,99 x 100 = ", "999");
    riga(x10, "s8 lowest", Operazione(8, 0, 1), " 0,1 x 10 = ", "1");
    riga(x10, "s8 highest", Operazione(8, 8, 3), " 0,9 x 1.000 = ", "900");
    riga(x10, "s9 lowest", Operazione(9, 0, 1), " 0,01 x 10 = ", "0,1");
    riga(x10, "s9 highest", Operazione(9, 8, 2), " 0,09 x 100 = ", "9");
    // For the division the same draws give v and M, but the quotient is v / 10 and the dividend is
    // that quotient times M. Here v is 5,3 and M is 1000: the quotient is 0,53 and the dividend
    // 530.
    riga(d10, "5,3 : 1.000", Operazione(6, 52, 3), " 530 : 1.000 = ", "0,53");
    riga(d10, "0,07 : 1.000", Operazione(9, 6, 3), " 7 : 1.000 = ", "0,007");
    // v is 0,01 and M is 10, so the quotient is 0,001, which needs all three decimals, and the
    // dividend is v itself.
    riga(d10, "smallest quotient", Operazione(4, 0, 1), " 0,01 : 10 = ", "0,001");
    riga(d10, "99,9 : 100", Operazione(6, 998, 2), " 999 : 100 = ", "9,99");
    riga(d10, "largest dividend", Operazione(6, 998, 3), " 9.990 : 1.000 = ", "9,99");
    riga(d10, "99 : 10", Operazione(2, 98, 1), " 99 : 10 = ", "9,9");
    riga(d10, "0,5 : 100", Operazione(5, 49, 2), " 5 : 100 = ", "0,05");
    riga(d10, "9,99 : 10", Operazione(7, 998, 1), " 9,99 : 10 = ", "0,999");
    riga(d10, "0,1 : 100", Operazione(8, 0, 2), " 1 : 100 = ", "0,01");
}

void TestFormx10::generazione()
{
    QFETCH(QString, nome);
    QFETCH(V, estrazioni);
    QFETCH(QString, testo);
    QFETCH(QString, risultato);
    Ambiente amb;
    // A mark left in the shared state before the screen opens. No row has 77 as its result, so a
    // screen that stored its own answer here would be noticed below.
    Stato().RispostaEsatta = NumeroFisso::Intero(77);
    Schermata *s = ApriCon(amb, nome, estrazioni);
    QCOMPARE(Etichetta3(s)->text(), testo);
    // The colour's index is the background draw plus one: draw 0 gives colour 1, and draw 4 in
    // avantiConInvio() gives colour 5.
    QCOMPARE(s->Sfondo(), ColoriSfondo[1]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    // The expected result is the screen's own; only it is accepted.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(77));
    // Puts the answer in the form a pupil has to type: 9000 becomes "9.000", since a number typed
    // without its grouping point is rejected (see scrittaMale). Fractions take the pattern with up
    // to three decimals, enough for the smallest quotient, 0,001.
    QString scritto = Formatta(N(risultato), N(risultato).Intero() ? QStringLiteral("###,##0")
                                                                   : QStringLiteral("###,##0.###"));
    Scrivi(Casella(s), scritto);
    PremiInvio(Casella(s));
    // Once it has counted something the counter has a blank before its digits, " 1", while at the
    // start it is a bare "0".
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QVERIFY(amb.messaggi.isEmpty());
}

void TestFormx10::casellaDopoEtichetta_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<V>("estrazioni");
    // The short operation is " 7 x 10 = " and the long one " 99,9 x 1.000 = ", so the label's
    // width changes a good deal from row to row and the box has to follow it.
    QTest::newRow("x10 1024x768 short") << x10 << QSize(1024, 768) << Operazione(1, 6, 1);
    QTest::newRow("x10 1024x768 long") << x10 << QSize(1024, 768) << Operazione(6, 998, 3);
    QTest::newRow("x10 1280x800 long") << x10 << QSize(1280, 800) << Operazione(6, 998, 3);
    QTest::newRow("d10 1024x768 long") << d10 << QSize(1024, 768) << Operazione(6, 998, 3);
    QTest::newRow("d10 1280x800 short") << d10 << QSize(1280, 800) << Operazione(9, 6, 1);
}

// The label sizes itself to the operation and the box stands right after it,
// its width scaled as designed, at least as tall as designed (its line:
// test_allineamento); a later resize keeps it so.
void TestFormx10::casellaDopoEtichetta()
{
    QFETCH(QString, nome);
    QFETCH(QSize, display);
    QFETCH(V, estrazioni);
    Ambiente amb(true, display);
    Schermata *s = ApriCon(amb, nome, estrazioni);
    QLabel *l = Etichetta3(s);
    QLineEdit *t = Casella(s);
    // Designed lengths count 15 units to a pixel: 4050 is a box 270 pixels wide before scaling.
    // LunghezzaOra gives the length at the present scale, which the checks below divide by 15.
    const int larghezzaDisegno = nome == x10 ? 4050 : 3810;
    const int formaDisegno = nome == x10 ? 10095 : 9780;
    const int altezzaDisegno = nome == x10 ? 7020 : 6780;
    int larghezzaPrima = 0;
    // Round 0 measures the screen as it opened, round 1 after the resize made at the end of round
    // 0.
    for (int giro = 0; giro < 2; ++giro) {
        if (giro == 1)
            QVERIFY(s->Area()->width() < larghezzaPrima);   // the scaler did run
        larghezzaPrima = s->Area()->width();
        QCOMPARE(l->size(), l->sizeHint());
        QVERIFY(l->fontMetrics().horizontalAdvance(l->text()) <= l->width());
        // QRect::right() is the last column inside the label, so the box starts one pixel further
        // on, with neither gap nor overlap.
        QCOMPARE(t->x(), l->geometry().right() + 1);
        // One pixel less is allowed, for rounding; the width below has the same margin, either
        // way.
        QVERIFY(t->height() >= LunghezzaOra(1095) / 15 - 1);
        QVERIFY(qAbs(t->width() - LunghezzaOra(larghezzaDisegno) / 15) <= 1);
        if (giro == 0)
            QVERIFY(t->geometry().right() < s->Area()->width());
        s->resize(s->width() * 4 / 5, s->height() * 4 / 5);
        // Delivers what the resize left in the event queue, so that the next round measures the
        // finished layout.
        QCoreApplication::sendPostedEvents();
    }
}

void TestFormx10::risposta_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    const V v5_3 = Operazione(6, 52, 3);
    QTest::newRow("x10 5.300") << x10 << v5_3 << "5.300" << true;
    QTest::newRow("x10 530") << x10 << v5_3 << "530" << false;
    QTest::newRow("x10 5,3") << x10 << v5_3 << "5,3" << false;
    QTest::newRow("x10 99.900") << x10 << Operazione(6, 998, 3) << "99.900" << true;
    // Operazione(9, 0, 1) is 0,01 x 10, so 0,1 is right. The next two rows show that a trailing
    // zero does no harm and that 1, a factor of ten off, is wrong.
    QTest::newRow("x10 0,1") << x10 << Operazione(9, 0, 1) << "0,1" << true;
    QTest::newRow("x10 0,10") << x10 << Operazione(9, 0, 1) << "0,10" << true;
    QTest::newRow("x10 1") << x10 << Operazione(9, 0, 1) << "1" << false;
    QTest::newRow("d10 0,53") << d10 << v5_3 << "0,53" << true;
    QTest::newRow("d10 0,530") << d10 << v5_3 << "0,530" << true;
    QTest::newRow("d10 5,3") << d10 << v5_3 << "5,3" << false;
    QTest::newRow("d10 0,007") << d10 << Operazione(9, 6, 3) << "0,007" << true;
    QTest::newRow("d10 0,07") << d10 << Operazione(9, 6, 3) << "0,07" << false;
    // 5,3 x 100 is 530: the answer is compared as a number, so decimals that are all zero are
    // accepted.
    QTest::newRow("x10 530,00 numeric") << x10 << Operazione(6, 52, 2) << "530,00" << true;
}

void TestFormx10::risposta()
{
    QFETCH(QString, nome);
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, nome, estrazioni);
    const QString operazione = Etichetta3(s)->text();
    Scrivi(Casella(s), scritto);
    // With the sounds on, a right answer gets one more draw, set before the Enter that checks it.
    // A wrong answer gets none.
    if (esatto)
        amb.Rnd({Ambiente::V(0, 4)});
    PremiInvio(Casella(s));
    QVERIFY(amb.messaggi.isEmpty());
    VerificaEsito(amb, s, Casella(s), scritto, esatto);
    // A failed check inside VerificaEsito returns from that function only, so the failure has to
    // be looked for here to stop the test too.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Etichetta3(s)->text(), operazione);
}

// 99,9 × 1000 typed without its grouping point is rejected and counts nothing.
void TestFormx10::scrittaMale()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, x10, Operazione(6, 998, 3));
    // Enter on the empty box is not an answer: no message appears, and the counters read further
    // down are still at 0.
    PremiInvio(Casella(s));
    QVERIFY(amb.messaggi.isEmpty());
    Scrivi(Casella(s), QStringLiteral("99900"));
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo,
             TestoLingua(QStringLiteral("0021")) + QStringLiteral("\r\n") + TestoLingua(QStringLiteral("0022")));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    // The text and the focus stay where they were, so the pupil can correct what was typed.
    QCOMPARE(Casella(s)->text(), QStringLiteral("99900"));
    QCOMPARE(s->focusWidget(), Casella(s));
}

// Enter's release checks; the focus then rests on avanti, whose Enter makes the
// next exercise, and that Enter's release does not answer it.
void TestFormx10::avantiConInvio()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, d10, Operazione(6, 52, 3));
    // The exercise is 530 : 1.000, so 0,5 is wrong. This is the error that the second counter must
    // still show after the next exercise is made.
    Scrivi(Casella(s), QStringLiteral("0,5"));
    PremiInvio(Casella(s));
    Casella(s)->clear();
    Scrivi(Casella(s), QStringLiteral("0,53"));
    // Press and release are sent apart, unlike PremiInvio elsewhere, to show that the counter does
    // not move until the key comes up.
    QTest::keyPress(Casella(s), Qt::Key_Return);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QTest::keyRelease(Casella(s), Qt::Key_Return);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(s->focusWidget(), Avanti(s));

    // Set before avanti is pressed, as making the exercise uses the draws: 0,07 with M 1000 gives
    // 7 : 1.000, on background draw 4.
    amb.Rnd(Operazione(9, 6, 3, 4));
    PremiInvio(Avanti(s));
    QCOMPARE(Etichetta3(s)->text(), QStringLiteral(" 7 : 1.000 = "));
    QCOMPARE(s->Sfondo(), ColoriSfondo[5]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(Casella(s)->x(), Etichetta3(s)->geometry().right() + 1);
    // Both counters are carried over from the exercise before; if the release of avanti's Enter
    // were taken as an answer, one of them could have moved.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
    Scrivi(Casella(s), QStringLiteral("0,007"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
}

void TestFormx10::dalMenu_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    QTest::newRow("times") << "Command4" << x10 << " 5,3 x 1.000 = ";
    QTest::newRow("divided") << "Command5" << d10 << " 530 : 1.000 = ";
}

void TestFormx10::dalMenu()
{
    QFETCH(QString, bottone);
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    Ambiente amb;
    // The menu draws a background of its own when it opens, and the exercise's four draws are set
    // afterwards.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    // A count left over from an earlier exercise, which must be back at 0 once the new screen is
    // open.
    Stato().ContaEsatti = 4;
    amb.Rnd(Operazione(6, 52, 3));
    Clicca(menu, bottone);
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), nome);
    QCOMPARE(Etichetta3(s)->text(), testo);
    QCOMPARE(int(Stato().ContaEsatti), 0);
    // The reply to the question asked on leaving, and then the draw for the menu's background, are
    // both readied before the menu item is chosen.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});
    ScegliMenu(s, QStringLiteral("mnuesci"));
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

QTEST_MAIN(TestFormx10)
#include "test_formx10.moc"
