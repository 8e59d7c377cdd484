// The value of the digits: the draw of the number and of the marked place, the
// typed answer on the release of Enter, clicks that leave the keyboard in the
// box, the next exercise, the way in from the menu.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/controlli.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// Reads an expected value with the program's own number reader, so tests compare values and not
// spellings. value() takes for granted that the text can be read, so pass only well-formed
// numbers.
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

// The draws of one exercise: the background, the class 1 to 10, the number,
// then the places drawn until a shown one comes up.
V Es(int classe, int k, const QList<int> &posti, int sfondo = 0)
{
    // How many numbers each class can draw, with class 1 at index 0; classe must lie between 1 and
    // 10. k counts from zero, so the number is k + 1, scaled by the class: class 1 with 304 is
    // 305, class 4 with 44 is 45 tenths, 4,5.
    static constexpr int limiti[10] = {999, 99, 99999, 999, 999, 999, 9999, 99, 9999, 99999};
    V v{Ambiente::V(sfondo, 18), Ambiente::V(classe - 1, 10), Ambiente::V(k, limiti[classe - 1])};
    // A place that the number does not show uses up a draw and is drawn again, so list the hidden
    // ones first and end with the one to be marked.
    for (int p : posti)
        v << Ambiente::V(p, 6);
    return v;
}

// The order is that of the place draws: index 0 is the hundreds, 1 the tens, 2 the units, then
// tenths, hundredths and thousandths.
const QStringList Cifre = {"Lh1", "Lda1", "Lu1", "Ld1", "Lc1", "Lm1"};


// Lists every digit whose text is pure red instead of stopping at the first. Comparing with a list
// of one name thus catches a missing mark as well as a second one.
QStringList Rosse(Schermata *s)
{
    QStringList r;
    for (const QString &c : Cifre)
        if (Controllo<QWidget>(s, c)->palette().color(QPalette::Active, QPalette::WindowText) == QColor(0xFF, 0, 0))
            r << c;
    return r;
}

Schermata *Apri16(Ambiente &amb, const V &estrazioni)
{
    // The draws have to be queued before the screen opens, because it makes its first exercise
    // while opening.
    amb.Rnd(estrazioni);
    return amb.Apri(QStringLiteral("Form16"));
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }

}  // namespace

// The tests share no fields. Each opens its own screen, and most go through Es and Apri16, so a
// row is described by its class, its number and its places.
class TestForm16 : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void risposta_data();
    void risposta();
    void invio_data();
    void invio();
    void scrittaMale();
    void cliccareLasciaLaTastiera_data();
    void cliccareLasciaLaTastiera();
    void avantiConInvio();
    void dalMenu();
};

void TestForm16::generazione_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("marcata");
    QTest::addColumn<QString>("risposta");
    // The marked digit is the 0 in the middle of 305. A zero has the value 0 at any place, so the
    // answer is 0.
    QTest::newRow("305, tens: the 0") << Es(1, 304, {1}) << "305" << "Lda1" << "0";
    // The answer is the digit times its place: 9 in the hundreds is 900, while the same number
    // marked at the tenths gives 0,9 in the next row.
    QTest::newRow("999,9 (class 7), hundreds") << Es(7, 9998, {0}) << "999,9" << "Lh1" << "900";
    QTest::newRow("999,9 (class 7), tenths") << Es(7, 9998, {3}) << "999,9" << "Ld1" << "0,9";
    QTest::newRow("0,007 (class 6), thousandths") << Es(6, 6, {5}) << "0,007" << "Lm1" << "0,007";
    // 4,5 shows only units and tenths. The draws 0, 1, 4 and 5 hit hidden places and are passed
    // over; 3 marks the tenths, worth 0,5.
    QTest::newRow("4,5: hidden places drawn again") << Es(4, 44, {0, 1, 4, 5, 3}) << "4,5" << "Ld1" << "0,5";
    // The 0 before the comma is a shown digit and can be marked, whereas the hundreds drawn first
    // are hidden and cost one more draw.
    QTest::newRow("0,001 (class 10), units 0") << Es(10, 0, {0, 2}) << "0,001" << "Lu1" << "0";
    QTest::newRow("99,999 (class 10), tens") << Es(10, 99998, {1}) << "99,999" << "Lda1" << "90";
    QTest::newRow("99,999 (class 3), hundredths") << Es(3, 99998, {4}) << "99,999" << "Lc1" << "0,09";
    QTest::newRow("99 (class 2), tens") << Es(2, 98, {1}) << "99" << "Lda1" << "90";
    QTest::newRow("0,01 (class 5)") << Es(5, 0, {0, 4}) << "0,01" << "Lc1" << "0,01";
    QTest::newRow("0,99 (class 8)") << Es(8, 98, {3}) << "0,99" << "Ld1" << "0,9";
    QTest::newRow("9,999 (class 9)") << Es(9, 9998, {5}) << "9,999" << "Lm1" << "0,009";
    QTest::newRow("0,1 (class 4), inner 0 marked") << Es(4, 0, {2}) << "0,1" << "Lu1" << "0";
    // A whole number has no tenths, so 3 is passed over and 2 marks the units.
    QTest::newRow("1 (class 1)") << Es(1, 0, {3, 2}) << "1" << "Lu1" << "1";
}

void TestForm16::generazione()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, numero);
    QFETCH(QString, marcata);
    QFETCH(QString, risposta);
    // The rows leave the background at 0. Setting it to 10 here makes the colour check below
    // expect index 11, one more than the draw.
    estrazioni[0] = Ambiente::V(10, 18);
    Ambiente amb;
    Schermata *s = Apri16(amb, estrazioni);
    QVERIFY(s);
    QCOMPARE(NumeroDellaRiga(s), numero);
    QCOMPARE(Rosse(s), QStringList{marcata});
    QCOMPARE(Stato().RispostaEsatta, N(risposta));
    QCOMPARE(s->Sfondo(), ColoriSfondo[11]);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(QStringLiteral("0059")));
    // If the text were missing from the language table, both sides of the comparison above could
    // be empty and still agree.
    QVERIFY(!Testo(s, QStringLiteral("Label3")).isEmpty());
    QCOMPARE(Casella(s)->maxLength(), 6);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QVERIFY(s->Trova(QStringLiteral("mnuesci")));
    // Even the marked digit keeps the plain arrow, as the digits are not there to be clicked.
    QCOMPARE(Controllo<QWidget>(s, marcata)->cursor().shape(), Qt::ArrowCursor);
}

void TestForm16::risposta_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    // The typed answer is compared by value, so a closing zero does no harm: 0,70 equals 0,7.
    QTest::newRow("0,7 as 0,70") << Es(4, 6, {3}) << "0,70" << true;
    QTest::newRow("0,7 as 0,7") << Es(4, 6, {3}) << "0,7" << true;
    // The bare digit is not its value: 7 is wrong for 0,7, just as 9 is wrong for 900.
    QTest::newRow("0,7 as 7") << Es(4, 6, {3}) << "7" << false;
    QTest::newRow("0,7 as 0,07") << Es(4, 6, {3}) << "0,07" << false;
    QTest::newRow("900 as 900") << Es(7, 9998, {0}) << "900" << true;
    QTest::newRow("900 as 9") << Es(7, 9998, {0}) << "9" << false;
    QTest::newRow("0,007 in six characters") << Es(6, 6, {5}) << "0,007" << true;
    QTest::newRow("marked 0 as 0") << Es(1, 304, {1}) << "0" << true;
    QTest::newRow("marked 0 as its digit times ten") << Es(1, 304, {1}) << "10" << false;
    // A lone comma counts as a wrong answer, not as badly written text: the test also requires
    // that no message was shown.
    QTest::newRow("marked 0 as a lone comma") << Es(1, 304, {1}) << "," << false;
}

void TestForm16::risposta()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = Apri16(amb, estrazioni);
    const QString numero = NumeroDellaRiga(s);
    Scrivi(Casella(s), scritto);
    // A right answer draws one of the sounds, so its draw is queued before Enter; a wrong one
    // needs none.
    if (esatto)
        amb.Rnd({Ambiente::V(0, 4)});
    PremiInvio(Casella(s));
    VerificaEsito(amb, s, Casella(s), scritto, esatto);
    // A failed check inside VerificaEsito returns only from that helper. Without this exit the
    // test would go on and report follow-up failures.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(NumeroDellaRiga(s), numero);
    QVERIFY(amb.messaggi.isEmpty());
}

void TestForm16::invio_data()
{
    QTest::addColumn<bool>("giu");
    QTest::addColumn<bool>("su");
    QTest::addColumn<bool>("contato");
    // Only the press and release together may count. The other two rows stand for Enter let go
    // elsewhere and for Enter pressed elsewhere and released in the box.
    QTest::newRow("press only") << true << false << false;
    QTest::newRow("release only") << false << true << false;
    QTest::newRow("press, then release") << true << true << true;
}

// The answer is checked when Enter is released, and only for an Enter pressed
// in the box.
void TestForm16::invio()
{
    QFETCH(bool, giu);
    QFETCH(bool, su);
    QFETCH(bool, contato);
    Ambiente amb;
    // Class 4 with 6 is 0,7 with the tenths marked, so 0,7 is right and a check would show in
    // ContaEsatti.
    Schermata *s = Apri16(amb, Es(4, 6, {3}));
    Scrivi(Casella(s), QStringLiteral("0,7"));
    if (giu)
        InvioGiu(Casella(s));
    if (su)
        InvioSu(Casella(s));
    QCOMPARE(int(Stato().ContaEsatti), contato ? 1 : 0);
    QCOMPARE(int(Stato().ContaErrati), 0);
}

void TestForm16::scrittaMale()
{
    Ambiente amb;
    Schermata *s = Apri16(amb, Es(7, 9998, {0}));
    // The point is not taken as a decimal comma. The text is refused with one message, nothing is
    // counted, and both text and focus stay so that it can be corrected.
    Scrivi(Casella(s), QStringLiteral("9.00"));
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo,
             TestoLingua(QStringLiteral("0019")) + QStringLiteral("\r\n") + TestoLingua(QStringLiteral("0020")));
    QCOMPARE(int(Stato().ContaErrati), 0);
    QCOMPARE(Casella(s)->text(), QStringLiteral("9.00"));
    QCOMPARE(s->focusWidget(), Casella(s));
    // Enter on an empty box is passed over in silence: the message count stays at the one from
    // before.
    Casella(s)->clear();
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(int(Stato().ContaErrati), 0);
}

void TestForm16::cliccareLasciaLaTastiera_data()
{
    QTest::addColumn<QString>("dove");
    QTest::newRow("the red digit") << "Lu1";
    QTest::newRow("the comma") << "Virgola1";
    QTest::newRow("the white box") << "Picture1";
    QTest::newRow("the instruction") << "Label3";
    QTest::newRow("the score panel") << "PicturesattiErrati";
    // An empty name stands for a click on the drawing area itself, near its corner.
    QTest::newRow("the background") << "";
}

// A click anywhere but on a button leaves the focus in the answer box, and the
// digits do not answer: typing and Enter go on working.
void TestForm16::cliccareLasciaLaTastiera()
{
    QFETCH(QString, dove);
    Ambiente amb;
    Schermata *s = Apri16(amb, Es(4, 12, {2}));   // 1,3 with the units marked
    Scrivi(Casella(s), QStringLiteral("3"));
    PremiInvio(Casella(s));   // wrong: the box keeps the focus
    QCOMPARE(int(Stato().ContaErrati), 1);
    if (dove.isEmpty())
        QTest::mouseClick(s->Area(), Qt::LeftButton, {}, QPoint(3, 3));
    else
        Clicca(s, dove);
    QCOMPARE(int(Stato().ContaErrati), 1);
    // The keys below go to whatever widget has the focus, as they would for a person typing, and
    // not straight to the box.
    QWidget *f = s->focusWidget();
    QCOMPARE(f, Casella(s));
    // The wrong 3 is removed first, so that the box holds exactly 1, the value of the marked units
    // in 1,3.
    Casella(s)->clear();
    Scrivi(f, QStringLiteral("1"));
    PremiInvio(f);
    QCOMPARE(int(Stato().ContaEsatti), 1);
}

// Enter on the focused "avanti" starts the next exercise; its release in the
// new box answers nothing.
void TestForm16::avantiConInvio()
{
    Ambiente amb;
    Schermata *s = Apri16(amb, Es(7, 9998, {0}));
    Scrivi(Casella(s), QStringLiteral("900"));
    PremiInvio(Casella(s));
    QCOMPARE(s->focusWidget(), Avanti(s));
    // Queued before Enter, because "avanti" draws at once: background 8 leads to colour 9, and
    // class 5 with 304 is 3,05 with the units marked, worth 3.
    amb.Rnd(Es(5, 304, {2}, 8));
    PremiInvio(Avanti(s));
    QCOMPARE(NumeroDellaRiga(s), QStringLiteral("3,05"));
    QCOMPARE(Rosse(s), QStringList{QStringLiteral("Lu1")});
    QCOMPARE(Stato().RispostaEsatta, N(QStringLiteral("3")));
    QCOMPARE(s->Sfondo(), ColoriSfondo[9]);
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(int(Stato().ContaErrati), 0);
    Scrivi(Casella(s), QStringLiteral("3"));
    PremiInvio(Casella(s));
    // The score runs on from one exercise to the next: 900 was the first right answer, 3 is the
    // second.
    QCOMPARE(int(Stato().ContaEsatti), 2);
}

void TestForm16::dalMenu()
{
    Ambiente amb;
    // The menu draws a background of its own when it opens, and again on the way back, which is
    // why another one is queued before leaving.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(Controllo<QWidget>(menu, QStringLiteral("Command26"))->isEnabled());
    // A score left by another exercise; a value other than zero is needed to show that opening
    // Form16 clears it.
    Stato().ContaEsatti = 4;
    amb.Rnd(Es(1, 304, {1}));
    Clicca(menu, QStringLiteral("Command26"));
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), QStringLiteral("Form16"));
    QCOMPARE(NumeroDellaRiga(s), QStringLiteral("305"));
    QCOMPARE(int(Stato().ContaEsatti), 0);   // activation zeroes the counts
    // Leaving asks for confirmation, so the yes has to be waiting before the menu entry is chosen.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});
    ScegliMenu(s, QStringLiteral("mnuesci"));
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

QTEST_MAIN(TestForm16)
#include "test_form16.moc"
