// The screen of the ten typed exercises: every generator through its tables, the
// shared answer check, the completed equality, the focus and the menu entries.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The text has to be one LeggiNumero accepts, since value() is taken without asking first. Numbers
// are written with the decimal comma, as in "0,25".
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

// Load and first generation take a background each: ColoriSfondo[1], then [2].
Schermata *Apri10(Ambiente &amb, int tipo, const V &estrazioni)
{
    // The type goes in before the screen opens, because opening already generates the first
    // exercise from it.
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    // Draws are consumed in order: the two backgrounds first, then those of the exercise. The
    // explicit V{...} is needed because a bare braced list can't stand on the left of +.
    amb.Rnd(V{Ambiente::V(0, 18), Ambiente::V(1, 18)} + estrazioni);
    return amb.Apri(QStringLiteral("Form10"));
}

// The draws of EstraiNumeroBase for class c and inner draw k.
V Base(int c, int k)
{
    // How many inner outcomes each class has. The start number is (k + 1) times the step of its
    // class: class 11 steps by 0,01, so k = 304 gives 305 * 0,01 = 3,05. The numbers must match
    // the generator's own ranges, or the draw would land on another k.
    static constexpr int n[13] = {99999, 9999, 9, 9, 9, 9, 99, 99, 99, 99, 999, 999, 999};
    // c must lie in 0..12 and k in 0..n[c] - 1. The class is drawn first, because it decides the
    // range of the second draw.
    return {Ambiente::V(c, 13), Ambiente::V(k, n[c])};
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }

// A fresh exercise: the box empty, enabled and focused, avanti off.
void VerificaAperto(Schermata *s)
{
    // QVERIFY and QCOMPARE leave only this helper when they fail. The failure is recorded, but the
    // calling test runs on unless it asks QTest::currentTestFailed().
    QVERIFY(Casella(s)->isEnabled());
    QVERIFY(Casella(s)->text().isEmpty());
    // Asked of the screen and not of the application, so the check holds even when the test window
    // isn't the active one.
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot with a matching _data slot once
// per row. Each test builds its own Ambiente, then queues the draws before the step that uses
// them.
class TestForm10 : public QObject {
    Q_OBJECT

private slots:
    void disegno();
    void scriviNumero_data();
    void scriviNumero();
    void tabellaOrdini_data();
    void tabellaOrdini();
    void numeroBase_data();
    void numeroBase();
    void operazioni_data();
    void operazioni();
    void risposta_data();
    void risposta();
    void scrittaMale_data();
    void scrittaMale();
    void vuotaIgnorata();
    void avantiConInvio();
    void tipoSconosciuto();
    void dalMenu_data();
    void dalMenu();
};

void TestForm10::disegno()
{
    Ambiente amb;
    // Class 0 of 6, fifth of its 9 counts, first of the 4 orders: the exercise reads "5 unità".
    Schermata *s = Apri10(amb, 1, {Ambiente::V(0, 6), Ambiente::V(4, 9), Ambiente::V(0, 4)});
    QVERIFY(s);
    QCOMPARE(s->Disegno(), QSize(10965, 7470));
    QCOMPARE(Casella(s)->maxLength(), 8);
    QCOMPARE(Controllo<QLabel>(s, QStringLiteral("Label3"))->alignment(), Qt::AlignCenter);
    QVERIFY(s->Trova(QStringLiteral("mnuEsci")));
    // Outcome i of the background draw picks ColoriSfondo[i + 1]. Finding [2] here shows that the
    // generation drew a second colour over the one from the load.
    QCOMPARE(s->Sfondo(), ColoriSfondo[2]);
    // The counters start as a bare "0"; once they have counted they carry a leading blank, as in "
    // 1".
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    VerificaAperto(s);
}

// The class fixes how the count is made: k + 1 for 0, 1 and 2, ten times that for 3 and 5, a
// hundred times for 4. The order then divides by 1, 10, 100 or 1000. Class 5 with k = 98 and order
// 3 gives 990 thousandths, so 0,99.
void TestForm10::scriviNumero_data()
{
    QTest::addColumn<int>("classe");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("ordine");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("risposta");
    QTest::newRow("s0 lowest, units") << 0 << 0 << 0 << "1 unità" << "1";
    QTest::newRow("s0 highest, tenths") << 0 << 8 << 1 << "9 decimi" << "0,9";
    // The label keeps the plural even for a count of one.
    QTest::newRow("s1 lowest, thousandths") << 1 << 0 << 3 << "1 millesimi" << "0,001";
    QTest::newRow("s1 highest, hundredths") << 1 << 98 << 2 << "99 centesimi" << "0,99";
    QTest::newRow("s2 250 thousandths") << 2 << 249 << 3 << "250 millesimi" << "0,25";
    QTest::newRow("s2 highest, thousandths") << 2 << 998 << 3 << "999 millesimi" << "0,999";
    QTest::newRow("s3 lowest, tenths") << 3 << 0 << 1 << "10 decimi" << "1";
    QTest::newRow("s3 highest, thousandths") << 3 << 8 << 3 << "90 millesimi" << "0,09";
    QTest::newRow("s4 lowest, hundredths") << 4 << 0 << 2 << "100 centesimi" << "1";
    QTest::newRow("s4 highest, units") << 4 << 8 << 0 << "900 unità" << "900";
    QTest::newRow("s5 lowest, hundredths") << 5 << 0 << 2 << "10 centesimi" << "0,1";
    QTest::newRow("s5 highest, thousandths") << 5 << 98 << 3 << "990 millesimi" << "0,99";
}

void TestForm10::scriviNumero()
{
    QFETCH(int, classe);
    QFETCH(int, k);
    QFETCH(int, ordine);
    QFETCH(QString, testo);
    QFETCH(QString, risposta);
    // Outcomes of the inner draw per class. Classes 3, 4 and 5 have only 9, 9 and 99 because their
    // counts are round tens or hundreds.
    static constexpr int n[6] = {9, 99, 999, 9, 9, 99};
    Ambiente amb;
    Schermata *s = Apri10(amb, 1, {Ambiente::V(classe, 6), Ambiente::V(k, n[classe]), Ambiente::V(ordine, 4)});
    QCOMPARE(Testo(s, QStringLiteral("Label3")), testo);
    QCOMPARE(Stato().RispostaEsatta, N(risposta));
    VerificaAperto(s);
}

// Rows 1 to 7 fix the weight of each mark, from uk = 1000 down to m = 0,001. The others add marks
// up, and a place left out counts as zero: "h 3  u 7" is 300 + 7 = 307.
void TestForm10::tabellaOrdini_data()
{
    QTest::addColumn<int>("schema");
    QTest::addColumn<QList<int>>("cifre");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("risposta");
    // p is the pattern number from 1, and c holds the digits in the order in which the label shows
    // them.
    auto riga = [](int p, QList<int> c, const char *t, const char *r) {
        QTest::addRow("pattern %d", p) << p << c << QString::fromLatin1(t) << QString::fromLatin1(r);
    };
    riga(1, {5}, "  uk 5", "5000");
    riga(2, {9}, "  h 9", "900");
    riga(3, {1}, "  da 1", "10");
    riga(4, {7}, "  u 7", "7");
    riga(5, {3}, "  d 3", "0,3");
    riga(6, {2}, "  c 2", "0,02");
    riga(7, {4}, "  m 4", "0,004");
    riga(8, {9, 9}, "  uk 9  h 9", "9900");
    riga(9, {1, 2}, "  uk 1  da 2", "1020");
    riga(10, {3, 4}, "  h 3  da 4", "340");
    riga(11, {3, 7}, "  h 3  u 7", "307");
    riga(12, {5, 6}, "  da 5  u 6", "56");
    riga(13, {1, 1}, "  da 1  d 1", "10,1");
    riga(14, {2, 3}, "  da 2  c 3", "20,03");
    riga(15, {4, 5}, "  u 4  d 5", "4,5");
    riga(16, {6, 7}, "  u 6  c 7", "6,07");
    riga(17, {8, 9}, "  u 8  m 9", "8,009");
    riga(18, {1, 2}, "  d 1  c 2", "0,12");
    riga(19, {3, 4}, "  d 3  m 4", "0,304");
    riga(20, {5, 6}, "  c 5  m 6", "0,056");
    riga(21, {3, 7, 2}, "  h 3  u 7  d 2", "307,2");
    riga(22, {1, 2, 3}, "  da 1  u 2  d 3", "12,3");
    riga(23, {4, 5, 6}, "  da 4  d 5  c 6", "40,56");
    riga(24, {7, 8, 9}, "  da 7  u 8  c 9", "78,09");
    riga(25, {1, 2, 3}, "  u 1  d 2  c 3", "1,23");
    // Same marks as pattern 25, just as pattern 30 repeats those of 20: thirty pattern numbers,
    // twenty-eight different layouts.
    riga(26, {9, 8, 7}, "  u 9  d 8  c 7", "9,87");
    riga(27, {6, 5, 4}, "  u 6  d 5  m 4", "6,504");
    riga(28, {3, 2, 1}, "  d 3  c 2  m 1", "0,321");
    riga(29, {9, 9, 9}, "  da 9  d 9  m 9", "90,909");
    riga(30, {1, 8}, "  c 1  m 8", "0,018");
}

void TestForm10::tabellaOrdini()
{
    QFETCH(int, schema);
    QFETCH(QList<int>, cifre);
    QFETCH(QString, testo);
    QFETCH(QString, risposta);
    // Patterns and digits count from 1, draws from 0, hence both subtractions. One draw for the
    // pattern comes first, then one of nine for each digit, so a digit is 1 to 9 and never 0.
    V estrazioni{Ambiente::V(schema - 1, 30)};
    for (int c : cifre)
        estrazioni << Ambiente::V(c - 1, 9);
    Ambiente amb;
    Schermata *s = Apri10(amb, 2, estrazioni);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), testo);
    QCOMPARE(Stato().RispostaEsatta, N(risposta));
    VerificaAperto(s);
}

// Each class is tried at both ends of its range, k = 0 and the last k. Two inner values are added:
// 12499 in class 0, where 12500 * 0,001 must be shown as "12,5" without trailing zeros, and 304 in
// class 11, which has a zero inside the number.
void TestForm10::numeroBase_data()
{
    QTest::addColumn<int>("classe");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("somma");
    auto riga = [](int c, int k, const char *r, const char *somma) {
        QTest::addRow("class %d, %s", c, r) << c << k << QString::fromLatin1(r) << QString::fromLatin1(somma);
    };
    riga(0, 0, "0,001", "1,001");
    riga(0, 12499, "12,5", "13,5");
    riga(0, 99998, "99,999", "100,999");
    riga(1, 0, "0,001", "1,001");
    riga(1, 9998, "9,999", "10,999");
    riga(2, 0, "0,001", "1,001");
    riga(2, 8, "0,009", "1,009");
    riga(3, 0, "0,01", "1,01");
    riga(3, 8, "0,09", "1,09");
    riga(4, 0, "0,1", "1,1");
    riga(4, 8, "0,9", "1,9");
    riga(5, 0, "1", "2");
    riga(5, 8, "9", "10");
    riga(6, 0, "0,001", "1,001");
    riga(6, 98, "0,099", "1,099");
    riga(7, 0, "0,01", "1,01");
    riga(7, 98, "0,99", "1,99");
    riga(8, 0, "0,1", "1,1");
    riga(8, 98, "9,9", "10,9");
    riga(9, 0, "1", "2");
    riga(9, 98, "99", "100");
    riga(10, 0, "0,001", "1,001");
    riga(10, 998, "0,999", "1,999");
    riga(11, 0, "0,01", "1,01");
    riga(11, 304, "3,05", "4,05");
    riga(11, 998, "9,99", "10,99");
    riga(12, 0, "0,1", "1,1");
    riga(12, 998, "99,9", "100,9");
}

// Exercise 3 shows R itself, so every class of the start number can be read off.
void TestForm10::numeroBase()
{
    QFETCH(int, classe);
    QFETCH(int, k);
    QFETCH(QString, r);
    QFETCH(QString, somma);
    Ambiente amb;
    Schermata *s = Apri10(amb, 3, Base(classe, k));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), r + QStringLiteral(" + 1 ="));
    QCOMPARE(Stato().RispostaEsatta, N(somma));
    VerificaAperto(s);
}

// Types 3, 4 and 5 add 1, 0,1 and 0,01; types 7, 8 and 9 take the same amounts away. Types 6 and
// 10 draw the amount as well, so their rows have one more draw after the start number.
void TestForm10::operazioni_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("risposta");
    // Named after the start number they produce: class 12 steps by 0,1, so k = 124 gives 12,5.
    const V r12_5 = Base(12, 124), r0_99 = Base(7, 98), r2 = Base(5, 1), r3 = Base(5, 2);
    const V r0_001 = Base(2, 0), r9_999 = Base(1, 9998), r0_9 = Base(4, 8), r99_999 = Base(0, 99998);
    // The extra draw for the mixed types: 0 to 3 pick 1, 0,1, 0,01 and 0,001.
    auto a = [](int i) { return V{Ambiente::V(i, 4)}; };
    QTest::newRow("3: 12,5 + 1") << 3 << r12_5 << "12,5 + 1 =" << "13,5";
    QTest::newRow("4: 12,5 + 0,1") << 4 << r12_5 << "12,5 + 0,1 =" << "12,6";
    // A carry through the whole part: 9,999 + 0,1 is 10,099, so the number gains a digit in front
    // and keeps its thousandths.
    QTest::newRow("4: carry 9,999 + 0,1") << 4 << r9_999 << "9,999 + 0,1 =" << "10,099";
    QTest::newRow("5: carry 0,99 + 0,01") << 5 << r0_99 << "0,99 + 0,01 =" << "1";
    QTest::newRow("6: 2 + 1") << 6 << r2 + a(0) << "2 + 1 =" << "3";
    QTest::newRow("6: 2 + 0,1") << 6 << r2 + a(1) << "2 + 0,1 =" << "2,1";
    QTest::newRow("6: 2 + 0,01") << 6 << r2 + a(2) << "2 + 0,01 =" << "2,01";
    QTest::newRow("6: 2 + 0,001") << 6 << r2 + a(3) << "2 + 0,001 =" << "2,001";
    QTest::newRow("6: carry 9,999 + 0,001") << 6 << r9_999 + a(3) << "9,999 + 0,001 =" << "10";
    // In a subtraction the drawn number is the result, and the first term is built by adding the
    // amount back: 3 is drawn, 3 + 1 = 4 is shown, 3 is the answer. The result therefore can't
    // reach zero or go below it.
    QTest::newRow("7: 4 - 1") << 7 << r3 << "4 - 1 =" << "3";
    QTest::newRow("7: smallest result") << 7 << r0_001 << "1,001 - 1 =" << "0,001";
    QTest::newRow("7: 100,999 - 1") << 7 << r99_999 << "100,999 - 1 =" << "99,999";
    QTest::newRow("8: 12,6 - 0,1") << 8 << r12_5 << "12,6 - 0,1 =" << "12,5";
    // The first term is 0,9 + 0,1, which must appear as "1" and not as "1,0".
    QTest::newRow("8: whole minuend 1 - 0,1") << 8 << r0_9 << "1 - 0,1 =" << "0,9";
    QTest::newRow("9: 1 - 0,01") << 9 << r0_99 << "1 - 0,01 =" << "0,99";
    QTest::newRow("9: 0,011 - 0,01") << 9 << r0_001 << "0,011 - 0,01 =" << "0,001";
    QTest::newRow("10: 1,001 - 1") << 10 << r0_001 + a(0) << "1,001 - 1 =" << "0,001";
    QTest::newRow("10: 0,101 - 0,1") << 10 << r0_001 + a(1) << "0,101 - 0,1 =" << "0,001";
    QTest::newRow("10: 0,011 - 0,01") << 10 << r0_001 + a(2) << "0,011 - 0,01 =" << "0,001";
    QTest::newRow("10: 0,002 - 0,001") << 10 << r0_001 + a(3) << "0,002 - 0,001 =" << "0,001";
    QTest::newRow("10: 100 - 0,001") << 10 << r99_999 + a(3) << "100 - 0,001 =" << "99,999";
}

void TestForm10::operazioni()
{
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QString, testo);
    QFETCH(QString, risposta);
    Ambiente amb;
    Schermata *s = Apri10(amb, tipo, estrazioni);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), testo);
    QCOMPARE(Stato().RispostaEsatta, N(risposta));
    VerificaAperto(s);
}

// A right answer is appended to the label, a wrong one leaves it alone. Types 1 and 2 show no
// equals sign until then and gain " =  " with two blanks; the others already end in "=" and gain
// one blank.
void TestForm10::risposta_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    QTest::addColumn<QString>("etichetta");
    const V millesimi250{Ambiente::V(2, 6), Ambiente::V(249, 999), Ambiente::V(3, 4)};
    const V unita5{Ambiente::V(0, 6), Ambiente::V(4, 9), Ambiente::V(0, 4)};
    const V h3u7{Ambiente::V(10, 30), Ambiente::V(2, 9), Ambiente::V(6, 9)};
    const V uk5{Ambiente::V(0, 30), Ambiente::V(4, 9)};
    const V r12_5 = Base(12, 124);
    QTest::newRow("1: right") << 1 << millesimi250 << "0,25" << true << "250 millesimi =  0,25";
    // The value decides whether the answer is right, but the label repeats the typed text, zeros
    // included.
    QTest::newRow("1: right, as typed") << 1 << millesimi250 << "0,250" << true << "250 millesimi =  0,250";
    QTest::newRow("1: right with a leading comma") << 1 << millesimi250 << ",25" << true << "250 millesimi =  ,25";
    QTest::newRow("1: the count itself") << 1 << millesimi250 << "250" << false << "250 millesimi";
    QTest::newRow("1: wrong order") << 1 << millesimi250 << "2,5" << false << "250 millesimi";
    QTest::newRow("1: units, leading zero") << 1 << unita5 << "05" << true << "5 unità =  05";
    QTest::newRow("2: right") << 2 << h3u7 << "307" << true << "  h 3  u 7 =  307";
    QTest::newRow("2: digits swapped") << 2 << h3u7 << "370" << false << "  h 3  u 7";
    // From one thousand up the point is part of the right spelling; scrittaMale covers the same
    // number without it.
    QTest::newRow("2: thousands with the point") << 2 << uk5 << "5.000" << true << "  uk 5 =  5.000";
    QTest::newRow("3: right") << 3 << r12_5 << "13,5" << true << "12,5 + 1 = 13,5";
    QTest::newRow("3: right, trailing zero kept") << 3 << r12_5 << "13,50" << true << "12,5 + 1 = 13,50";
    QTest::newRow("3: the start number") << 3 << r12_5 << "12,5" << false << "12,5 + 1 =";
    QTest::newRow("5: carry typed 1,00") << 5 << Base(7, 98) << "1,00" << true << "0,99 + 0,01 = 1,00";
    QTest::newRow("10: smallest") << 10 << Base(2, 0) + V{Ambiente::V(0, 4)} << "0,001" << true
                                  << "1,001 - 1 = 0,001";
    // The box accepts a comma on its own, and Enter counts it as an ordinary mistake: no message
    // appears, unlike the misspelt numbers in scrittaMale.
    QTest::newRow("lone comma is wrong") << 3 << r12_5 << "," << false << "12,5 + 1 =";
}

void TestForm10::risposta()
{
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    QFETCH(QString, etichetta);
    Ambiente amb;
    // With sounds on, the rows for right answers queue one more draw below; the tests that don't
    // switch them on queue none for a right answer.
    Stato().SuoniAttivi = true;
    Schermata *s = Apri10(amb, tipo, estrazioni);
    // Kept from before the answer, to show later that checking it doesn't change the expected
    // number.
    const NumeroFisso attesa = Stato().RispostaEsatta;
    Scrivi(Casella(s), scritto);
    // The draw must be waiting before Enter, since the answer is judged while the key is handled.
    // A wrong answer gets none.
    if (esatto)
        amb.Rnd({Ambiente::V(0, 4)});
    PremiInvio(Casella(s));

    QCOMPARE(Testo(s, QStringLiteral("Label3")), etichetta);
    VerificaEsito(amb, s, Casella(s), scritto, esatto);
    // VerificaEsito can fail without ending this test, so stop here instead of adding follow-on
    // failures.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Stato().RispostaEsatta, attesa);
    QVERIFY(amb.messaggi.isEmpty());

    // Nothing is typed again before the second Enter. As an empty box is ignored, the count of 2
    // also shows that the wrong text is still there.
    if (!esatto) {
        // Every further wrong Enter counts again; the label stays as it was.
        PremiInvio(Casella(s));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 2"));
        QCOMPARE(Testo(s, QStringLiteral("Label3")), etichetta);
    }
}

// Each text has the right digits in a spelling that isn't allowed. chiave is the key of the first
// message line, and corretto is the accepted spelling typed afterwards.
void TestForm10::scrittaMale_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("corretto");
    QTest::addColumn<QString>("etichetta");
    QTest::newRow("5000 without its point") << 2 << V{Ambiente::V(0, 30), Ambiente::V(4, 9)} << "5000" << "0021"
                                            << "5.000" << "  uk 5 =  5.000";
    // The point only separates thousands, so it isn't taken as a decimal mark even where the value
    // would be clear.
    QTest::newRow("decimal point") << 1 << V{Ambiente::V(2, 6), Ambiente::V(249, 999), Ambiente::V(3, 4)} << "0.25"
                                   << "0019" << "0,25" << "250 millesimi =  0,25";
    QTest::newRow("point after the comma") << 3 << Base(12, 124) << "13,5.0" << "0015" << "13,5"
                                           << "12,5 + 1 = 13,5";
    QTest::newRow("two commas") << 3 << Base(12, 124) << "13,5,0" << "0017" << "13,5" << "12,5 + 1 = 13,5";
}

void TestForm10::scrittaMale()
{
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(QString, chiave);
    QFETCH(QString, corretto);
    QFETCH(QString, etichetta);
    Ambiente amb;
    Schermata *s = Apri10(amb, tipo, estrazioni);
    const QString prima = Testo(s, QStringLiteral("Label3"));
    Scrivi(Casella(s), scritto);
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    // The second line of the message has the next key. Keys are four-digit strings, so the sum is
    // padded again: "0019" becomes 19, then 20, then "0020".
    const QString seconda = QStringLiteral("%1").arg(chiave.toInt() + 1, 4, 10, QLatin1Char('0'));
    // Without this, a key with no text could let two empty messages compare as equal.
    QVERIFY(!TestoLingua(chiave).isEmpty());
    QCOMPARE(amb.messaggi[0].testo, TestoLingua(chiave) + QStringLiteral("\r\n") + TestoLingua(seconda));
    // A misspelt number counts neither as right nor as wrong. The text and the focus stay, so that
    // it can be corrected on the spot.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Casella(s)->text(), scritto);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), prima);
    QCOMPARE(s->focusWidget(), Casella(s));

    // Typing adds to what the box holds, so the old text has to go first.
    Casella(s)->clear();
    Scrivi(Casella(s), corretto);
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), etichetta);
    // Still the one message from the first attempt: the corrected answer brings no other.
    QCOMPARE(amb.messaggi.size(), 1);
}

void TestForm10::vuotaIgnorata()
{
    Ambiente amb;
    Schermata *s = Apri10(amb, 3, Base(12, 124));
    // Enter on an empty box does nothing at all: no message, no mistake counted, no change to the
    // label.
    PremiInvio(Casella(s));
    QVERIFY(amb.messaggi.isEmpty());
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("12,5 + 1 ="));
    // Letters, blanks and signs never reach the box; at most eight characters.
    Scrivi(Casella(s), QStringLiteral("1a3 -,5x"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("13,5"));
    // Four characters are already in the box, so only four of the six zeros fit.
    Scrivi(Casella(s), QStringLiteral("000000"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("13,50000"));
}

// Enter on the right answer leaves the focus on avanti: a second Enter makes the
// next exercise of the same kind, with the box ready again.
void TestForm10::avantiConInvio()
{
    Ambiente amb;
    Schermata *s = Apri10(amb, 8, Base(12, 124));
    Scrivi(Casella(s), QStringLiteral("12,5"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("12,6 - 0,1 = 12,5"));
    QCOMPARE(s->focusWidget(), Avanti(s));

    // No load this time, so a single background comes before the exercise: outcome 7 is
    // ColoriSfondo[8]. The drawn result is 3, shown as 3,1 - 0,1. The type isn't set again and
    // must still be 8.
    amb.Rnd(V{Ambiente::V(7, 18)} + Base(5, 2));
    PremiInvio(Avanti(s));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("3,1 - 0,1 ="));
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(3));
    QCOMPARE(s->Sfondo(), ColoriSfondo[8]);
    VerificaAperto(s);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    // The icons keep the last answer until the next one.
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible());
    Scrivi(Casella(s), QStringLiteral("3"));
    PremiInvio(Casella(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("3,1 - 0,1 = 3"));
}

// Type 11 has no generator. Label3 keeps the text it was designed with, and the colour stays the
// one from the load. Apri10 doesn't fit here, as it would queue a second background that nobody
// draws.
void TestForm10::tipoSconosciuto()
{
    Ambiente amb;
    Stato().TipoEsercizio = 11;
    amb.Rnd({Ambiente::V(0, 18)});   // the load's background only
    Schermata *s = amb.Apri(QStringLiteral("Form10"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("Label3"));
    QCOMPARE(s->Sfondo(), ColoriSfondo[1]);
}

// The button names don't follow the type numbers, so the table pairs them one by one. The eight
// sums and differences share the start number 2, which leaves the sign and the amount to tell them
// apart.
void TestForm10::dalMenu_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("testo");
    const V r2 = Base(5, 1);
    const V a1{Ambiente::V(1, 4)};
    QTest::newRow("Scrivi il numero") << "Command25" << 1
                                      << V{Ambiente::V(2, 6), Ambiente::V(249, 999), Ambiente::V(3, 4)}
                                      << "250 millesimi";
    QTest::newRow("place table") << "Command3" << 2 << V{Ambiente::V(10, 30), Ambiente::V(2, 9), Ambiente::V(6, 9)}
                                 << "  h 3  u 7";
    QTest::newRow("Aggiungi un'unità") << "Command10" << 3 << r2 << "2 + 1 =";
    QTest::newRow("Aggiungi un decimo") << "Command11" << 4 << r2 << "2 + 0,1 =";
    QTest::newRow("Aggiungi un centesimo") << "Command12" << 5 << r2 << "2 + 0,01 =";
    QTest::newRow("Addizioni miste") << "Command13" << 6 << r2 + a1 << "2 + 0,1 =";
    QTest::newRow("Togli un'unità") << "Command20" << 7 << r2 << "3 - 1 =";
    QTest::newRow("Togli un decimo") << "Command22" << 8 << r2 << "2,1 - 0,1 =";
    QTest::newRow("Togli un centesimo") << "Command23" << 9 << r2 << "2,01 - 0,01 =";
    QTest::newRow("Sottrazioni miste") << "Command24" << 10 << r2 + a1 << "2,1 - 0,1 =";
}

void TestForm10::dalMenu()
{
    QFETCH(QString, bottone);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QString, testo);
    Ambiente amb;
    // The menu draws a background of its own when it opens; the draws for Form10 are queued only
    // after that, just before the click.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(menu);
    QVERIFY(Controllo<QWidget>(menu, bottone)->isEnabled());
    amb.Rnd(V{Ambiente::V(0, 18), Ambiente::V(1, 18)} + estrazioni);
    Clicca(menu, bottone);
    // The click opens the screen, so it has to be fetched as the current one. The test never sets
    // TipoEsercizio itself: the value checked below comes from the button.
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), QStringLiteral("Form10"));
    // The cast gives QCOMPARE two operands of the same type.
    QCOMPARE(int(Stato().TipoEsercizio), tipo);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), testo);

    // Esci goes back to the numbers menu.
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
}

// The class is declared in a .cpp with Q_OBJECT, so the moc file has to be included here, after
// the declaration, for its slots to be found.
QTEST_MAIN(TestForm10)
#include "test_form10.moc"
