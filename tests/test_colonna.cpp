// The column operations' arithmetic: the operands drawn by kind, their digits
// and how many of them are dragged, the carries of an addition and the borrows
// of a subtraction, the result as the top line writes it.
#include <QtTest>

#include "exercises/numbers/colonna.h"
#include "supporto.h"

using V = QList<double>;
using L = QList<int>;

namespace {

// A QList has a readable form when QCOMPARE fails and can be built from braces in a table row, so
// the digits are compared as lists.
L Lista(const Cifre &c) { return L(c.begin(), c.end()); }

// The way back from a table row to the digits the code under test takes. value() gives 0 beyond
// the end of the list, so a short row is filled with zeros instead of being read out of range.
Cifre DaLista(const L &l)
{
    // Braces zero every column before the loop fills them.
    Cifre c{};
    for (int i = 0; i < Colonne; ++i)
        c[i] = l.value(i);
    return c;
}

}  // namespace

class TestColonna : public QObject {
    Q_OBJECT

private slots:
    void estrazione_data();
    void estrazione();
    void scomposizione_data();
    void scomposizione();
    void contaComeMostrate();
    void operazione_data();
    void operazione();
};

void TestColonna::estrazione_data()
{
    // The draws are listed in the order they are asked for: first the kind, then the number within
    // it.
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<int>("millesimi");
    // Kinds count from 1 and draws from 0, so kind 4 is draw 3 of 9.
    auto k = [](int kind) { return Ambiente::V(kind - 1, 9); };
    QTest::newRow("1 lowest") << V{k(1), Ambiente::V(0, 399)} << 1000;
    QTest::newRow("1 highest") << V{k(1), Ambiente::V(398, 399)} << 399000;
    QTest::newRow("2 highest") << V{k(2), Ambiente::V(98, 99)} << 99000;
    QTest::newRow("3 is 10, one draw only") << V{k(3)} << 10000;
    // Kind 4 counts tenths: draw 49 is the 50th, 50 × 100 = 5000 thousandths, a whole 5 from a
    // kind that can have a decimal.
    QTest::newRow("4 whole") << V{k(4), Ambiente::V(49, 999)} << 5000;
    QTest::newRow("4 highest") << V{k(4), Ambiente::V(998, 999)} << 99900;
    // Hundredths here: draw 0 gives 1 × 10, draw 998 gives 999 × 10 = 9990, that is 9,99.
    QTest::newRow("5 lowest") << V{k(5), Ambiente::V(0, 999)} << 10;
    QTest::newRow("5 highest") << V{k(5), Ambiente::V(998, 999)} << 9990;
    QTest::newRow("6 lowest") << V{k(6), Ambiente::V(0, 999)} << 1;
    QTest::newRow("6 highest") << V{k(6), Ambiente::V(998, 999)} << 999;
    QTest::newRow("7 highest") << V{k(7), Ambiente::V(98, 99)} << 9900;
    QTest::newRow("8 lowest") << V{k(8), Ambiente::V(0, 99)} << 10;
    QTest::newRow("8 highest") << V{k(8), Ambiente::V(98, 99)} << 990;
    QTest::newRow("9 highest") << V{k(9), Ambiente::V(98, 99)} << 99;
}

void TestColonna::estrazione()
{
    QFETCH(V, estrazioni);
    QFETCH(int, millesimi);
    Ambiente amb;
    // The draws must be in place before EstraiNumero asks for them.
    amb.Rnd(estrazioni);
    QCOMPARE(EstraiNumero(), millesimi);
}

void TestColonna::scomposizione_data()
{
    // Numbers are whole thousandths throughout, 7,5 being 7500, so no comparison depends on how a
    // fraction is rounded in binary.
    QTest::addColumn<int>("millesimi");
    QTest::addColumn<L>("cifre");
    QTest::addColumn<int>("conta");
    QTest::addColumn<QList<bool>>("mostrate");
    using B = QList<bool>;
    // The units column is shown even when it is 0, and so is each zero between it and the last
    // decimal: 0, 0 and 5 make three digits.
    QTest::newRow("0,05: units and tenths 0 count") << 50 << L{0, 0, 0, 0, 5, 0} << 3
                                                     << B{false, false, true, true, true, false};
    // A final zero left of the comma belongs to the number, while zeros in the decimal columns
    // after the last digit are not shown.
    QTest::newRow("10") << 10000 << L{0, 1, 0, 0, 0, 0} << 2 << B{false, true, true, false, false, false};
    QTest::newRow("120: inner zero") << 120000 << L{1, 2, 0, 0, 0, 0} << 3 << B{true, true, true, false, false, false};
    QTest::newRow("7,5") << 7500 << L{0, 0, 7, 5, 0, 0} << 2 << B{false, false, true, true, false, false};
    QTest::newRow("32,3") << 32300 << L{0, 3, 2, 3, 0, 0} << 3 << B{false, true, true, true, false, false};
    QTest::newRow("0,001") << 1 << L{0, 0, 0, 0, 0, 1} << 4 << B{false, false, true, true, true, true};
    QTest::newRow("0,909: inner decimal zero") << 909 << L{0, 0, 0, 9, 0, 9} << 4
                                               << B{false, false, true, true, true, true};
    QTest::newRow("399") << 399000 << L{3, 9, 9, 0, 0, 0} << 3 << B{true, true, true, false, false, false};
    QTest::newRow("1") << 1000 << L{0, 0, 1, 0, 0, 0} << 1 << B{false, false, true, false, false, false};
}

void TestColonna::scomposizione()
{
    QFETCH(int, millesimi);
    QFETCH(L, cifre);
    QFETCH(int, conta);
    QFETCH(QList<bool>, mostrate);
    QCOMPARE(Lista(ScomponiCifre(millesimi)), cifre);
    QCOMPARE(CifreDaTrascinare(millesimi), conta);
    // The mask has one flag per column, hundreds first, in the same order as the digits.
    const auto m = CifreMostrate(ScomponiCifre(millesimi));
    QCOMPARE(QList<bool>(m.begin(), m.end()), mostrate);
}

// The count of digits to drag, taken from the number as written, is the count of
// digits the line shows, for every operand there can be.
void TestColonna::contaComeMostrate()
{
    // The bounds are the smallest operand, 0,001, and the largest, 399. Every thousandth between
    // them is tried, including numbers no kind draws, such as 1,234.
    for (int v = 1; v <= 399000; ++v) {
        const Cifre c = ScomponiCifre(v);
        const auto m = CifreMostrate(c);
        const int mostrate = int(std::count(m.begin(), m.end(), true));
        // The second condition checks the round trip as well: splitting a number and putting its
        // digits together must give the same thousandths.
        if (CifreDaTrascinare(v) != mostrate || Millesimi(c) != v)
            QFAIL(qPrintable(QStringLiteral("%1 thousandths: %2 to drag, %3 shown")
                                 .arg(v).arg(CifreDaTrascinare(v)).arg(mostrate)));
    }
}

void TestColonna::operazione_data()
{
    QTest::addColumn<bool>("sottrazione");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<L>("risultato");   // hundreds to thousandths
    QTest::addColumn<QString>("scritto");
    QTest::newRow("25 + 37") << false << 25000 << 37000 << L{0, 6, 2, 0, 0, 0} << "62";
    // 9 + 1 tenths write 0 and carry 1, the units and the tens do the same, and the last carry
    // lands in a hundreds column that was empty in both operands.
    QTest::newRow("99,9 + 0,1: into a new column") << false << 99900 << 100 << L{1, 0, 0, 0, 0, 0} << "100";
    // 9 + 9 = 18 writes 8, 9 + 9 + 1 = 19 writes 9, 3 + 3 + 1 = 7: even the largest operands carry
    // nothing out of the hundreds, so six columns are enough.
    QTest::newRow("399 + 399: the largest") << false << 399000 << 399000 << L{7, 9, 8, 0, 0, 0} << "798";
    QTest::newRow("0,999 + 0,001: from the thousandths") << false << 999 << 1 << L{0, 0, 1, 0, 0, 0} << "1";
    QTest::newRow("32,3 + 0,05: other decimals") << false << 32300 << 50 << L{0, 3, 2, 3, 5, 0} << "32,35";
    QTest::newRow("0,005 + 0,005") << false << 5 << 5 << L{0, 0, 0, 0, 1, 0} << "0,01";
    QTest::newRow("9,99 + 0,099: two carries") << false << 9990 << 99 << L{0, 1, 0, 0, 8, 9} << "10,089";
    QTest::newRow("1,5 + 2,25: none") << false << 1500 << 2250 << L{0, 0, 3, 7, 5, 0} << "3,75";
    QTest::newRow("5 - 0,25: top digits missing") << true << 5000 << 250 << L{0, 0, 4, 7, 5, 0} << "4,75";
    // The thousandths find only zeros to borrow from until the hundreds: the 1 becomes 0, each
    // zero on the way becomes 9, and the last column is 10 - 1 = 9.
    QTest::newRow("100 - 0,001: every column") << true << 100000 << 1 << L{0, 9, 9, 9, 9, 9} << "99,999";
    QTest::newRow("399 - 0,001: the largest") << true << 399000 << 1 << L{3, 9, 8, 9, 9, 9} << "398,999";
    // With all digits 0 the units must still be written, or the line would be empty.
    QTest::newRow("7,5 - 7,5") << true << 7500 << 7500 << L{0, 0, 0, 0, 0, 0} << "0";
    // 15 - 7 = 8 in the units; the tens have nothing to lend, borrow from the 3 and are left with
    // 9, giving 298.
    QTest::newRow("305 - 7: across a zero") << true << 305000 << 7000 << L{2, 9, 8, 0, 0, 0} << "298";
    QTest::newRow("10,05 - 0,1: across a zero") << true << 10050 << 100 << L{0, 0, 9, 9, 5, 0} << "9,95";
    QTest::newRow("0,5 - 0,099: other decimals") << true << 500 << 99 << L{0, 0, 0, 4, 0, 1} << "0,401";
    QTest::newRow("45,6 - 12,3: none") << true << 45600 << 12300 << L{0, 3, 3, 3, 0, 0} << "33,3";
    // The tenths come out as 0, so the comma goes with them.
    QTest::newRow("2,5 - 0,5: whole") << true << 2500 << 500 << L{0, 0, 2, 0, 0, 0} << "2";
}

void TestColonna::operazione()
{
    QFETCH(bool, sottrazione);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(L, risultato);
    QFETCH(QString, scritto);
    const Cifre r = sottrazione ? DifferenzaConPrestito(ScomponiCifre(a), ScomponiCifre(b))
                                : SommaConRiporto(ScomponiCifre(a), ScomponiCifre(b));
    QCOMPARE(Lista(r), risultato);
    // Checked against plain integer arithmetic too, so a row whose expected digits were mistyped
    // cannot pass together with a matching fault in the columns.
    QCOMPARE(Millesimi(r), sottrazione ? a - b : a + b);
    QCOMPARE(TestoRisultato(DaLista(risultato)), scritto);
}

// The moc include has to follow because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(TestColonna)
#include "test_colonna.moc"
