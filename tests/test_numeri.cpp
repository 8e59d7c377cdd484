// Exact decimal numbers: syntax check, reading, arithmetic, display patterns; the counts.
#include <QtTest>

#include <limits>

#include "services/numero.h"
#include "services/ridimensiona.h"
#include "services/stato.h"

namespace {
// As counts of ten-thousandths, these limits stand for 922337203685477,5807 and
// -922337203685477,5808. The formattaIntero rows use the same limits as plain whole numbers.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
}

// Qt Test runs the private slots in order of declaration and pairs a slot with the one of the same
// name plus _data, calling it once for each row added there. A new pair must keep that naming.
// Q_OBJECT in a .cpp file is also why the generated .moc is included at the end.
class TestNumeri : public QObject {
    Q_OBJECT

private slots:
    void sintassi_data();
    void sintassi();
    void leggi_data();
    void leggi();
    void leggiSenzaValore_data();
    void leggiSenzaValore();
    void zeriFinaliNonContano();
    void sommaEsatta();
    void frazione_data();
    void frazione();
    void daReale_data();
    void daReale();
    void formatta_data();
    void formatta();
    void formattaIntero_data();
    void formattaIntero();
    void incrementa_data();
    void incrementa();
    void azzeraStato();
};

void TestNumeri::sintassi_data()
{
    // The values streamed into a row must follow the order and exact types of these columns, and
    // QFETCH in the paired slot finds them by name. A mismatch shows up only at run time.
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<QString>("dopo");

    // Key 0 means that no rule is broken. The third column is the text as it must stand after the
    // call, since the check may rewrite its argument.
    QTest::newRow("0,5") << "0,5" << 0 << "0,5";
    QTest::newRow("3,05") << "3,05" << 0 << "3,05";
    QTest::newRow("1.234,5") << "1.234,5" << 0 << "1.234,5";
    QTest::newRow("1 234,5") << "1 234,5" << 0 << "1 234,5";
    QTest::newRow("12.345.678") << "12.345.678" << 0 << "12.345.678";
    QTest::newRow("1 234 567") << "1 234 567" << 0 << "1 234 567";
    // Passing the syntax check does not promise a value: the empty text, the lone comma and "1,2
    // 3" give 0 here, yet leggiSenzaValore expects no number from them.
    QTest::newRow(",5") << ",5" << 0 << ",5";
    QTest::newRow("trimmed") << "  3,5 " << 0 << "3,5";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("lone comma") << "," << 0 << ",";
    QTest::newRow("blank after comma") << "1,2 3" << 0 << "1,2 3";

    // Key 13 goes with a character other than a digit, blank, point or comma. It comes before the
    // comma rules: "1a,2,3" also has two commas and still gives 13. A minus sign counts as such a
    // character, so negative input is refused.
    QTest::newRow("1a") << "1a" << 13 << "1a";
    QTest::newRow("1a,2,3") << "1a,2,3" << 13 << "1a,2,3";
    QTest::newRow("minus") << "-5" << 13 << "-5";
    QTest::newRow("tab is not a blank") << "1\t234" << 13 << "1\t234";
    // The text comes back trimmed even when a rule is broken.
    QTest::newRow("trimmed before the check") << " 1a " << 13 << "1a";

    // A point after the comma gives 15, and it wins over the second comma in "1,2.3,4", which
    // alone would give 17.
    QTest::newRow("1,2.3") << "1,2.3" << 15 << "1,2.3";
    QTest::newRow("1,2.3,4") << "1,2.3,4" << 15 << "1,2.3,4";

    QTest::newRow("1,2,3") << "1,2,3" << 17 << "1,2,3";
    QTest::newRow("1,,") << "1,," << 17 << "1,,";

    // Positions in the whole part are counted from the right, with a separator expected at every
    // fourth one. Key 19 marks a separator standing where a digit belongs: in "12.34" the point is
    // at position 3, in "1." at position 1, in "1..234" the second one met is at position 5.
    QTest::newRow("12.34") << "12.34" << 19 << "12.34";
    QTest::newRow("0.5") << "0.5" << 19 << "0.5";
    QTest::newRow("1.") << "1." << 19 << "1.";
    QTest::newRow("1.234.5") << "1.234.5" << 19 << "1.234.5";
    QTest::newRow("12 34") << "12 34" << 19 << "12 34";
    QTest::newRow("1..234") << "1..234" << 19 << "1..234";

    // Key 21 is the opposite case, a digit where a separator belongs. In "1234" the 1 is at
    // position 4; in "0001.234" the point at 4 is right, but the leftmost 0 is at position 8.
    QTest::newRow("1234") << "1234" << 21 << "1234";
    QTest::newRow("1234,5") << "1234,5" << 21 << "1234,5";
    QTest::newRow("0001.234") << "0001.234" << 21 << "0001.234";
    QTest::newRow("1.2345") << "1.2345" << 21 << "1.2345";
    // The first offending position from the right decides: the point at 3 before the digit at 4.
    QTest::newRow("1234.56,7") << "1234.56,7" << 19 << "1234.56,7";
    QTest::newRow("12345.678") << "12345.678" << 21 << "12345.678";
}

void TestNumeri::sintassi()
{
    QFETCH(QString, testo);
    QFETCH(int, chiave);
    QFETCH(QString, dopo);
    // This call must come before the comparison of testo, because it trims the string in place.
    QCOMPARE(RegolaSintassiViolata(testo), chiave);
    QCOMPARE(testo, dopo);
}

void TestNumeri::leggi_data()
{
    QTest::addColumn<QString>("testo");
    // The expected value is the raw count of ten-thousandths, so "0,5" is 5000 and "1.234,5" is
    // 12345000.
    QTest::addColumn<qint64>("diecimillesimi");
    QTest::addColumn<QString>("dopo");

    QTest::newRow("0,5") << "0,5" << qint64(5000) << "0,5";
    QTest::newRow("3,05") << "3,05" << qint64(30500) << "3,05";
    QTest::newRow(",5") << ",5" << qint64(5000) << ",5";
    QTest::newRow("1.234") << "1.234" << qint64(12340000) << "1.234";
    QTest::newRow("1.234,5") << "1.234,5" << qint64(12345000) << "1.234,5";
    QTest::newRow("1 234,5") << "1 234,5" << qint64(12345000) << "1 234,5";
    QTest::newRow("12.345.678") << "12.345.678" << qint64(123456780000) << "12.345.678";
    QTest::newRow("trimmed") << "  3,5 " << qint64(35000) << "3,5";
    QTest::newRow("0,001") << "0,001" << qint64(10) << "0,001";
    QTest::newRow("0,0001") << "0,0001" << qint64(1) << "0,0001";
    QTest::newRow("leading zeros") << "007" << qint64(70000) << "007";
    // A comma with no decimals after it is accepted as long as there are digits before it.
    QTest::newRow("5,") << "5," << qint64(50000) << "5,";
    QTest::newRow("0") << "0" << qint64(0) << "0";
    // Past four decimals: to the nearest, halves to the even ten-thousandth.
    QTest::newRow("half, even stays") << "0,12345" << qint64(1234) << "0,12345";
    // 0,12355 is 1235.5 ten-thousandths, halfway between 1235 and 1236, and goes to the even 1236.
    // The row above it, at 1234.5, stays at 1234.
    QTest::newRow("half, odd goes up") << "0,12355" << qint64(1236) << "0,12355";
    // The digits after the fifth decimal matter: 1234.50001 is no longer a tie, so it goes up
    // although 1234 is even.
    QTest::newRow("above half") << "0,123450001" << qint64(1235) << "0,123450001";
    QTest::newRow("below half") << "0,1234499" << qint64(1234) << "0,1234499";
    QTest::newRow("carry into the unit") << "0,99999" << qint64(10000) << "0,99999";
    QTest::newRow("largest") << "922.337.203.685.477,5807" << kMax << "922.337.203.685.477,5807";
    // Reading is more lenient than the syntax check, which answers 21 for ungrouped digits such as
    // "1234,5".
    QTest::newRow("largest, ungrouped") << "922337203685477,5807" << kMax << "922337203685477,5807";
}

void TestNumeri::leggi()
{
    QFETCH(QString, testo);
    QFETCH(qint64, diecimillesimi);
    QFETCH(QString, dopo);
    const std::optional<NumeroFisso> n = LeggiNumero(testo);
    // QVERIFY leaves the slot on failure, which keeps the next line from dereferencing an empty
    // optional.
    QVERIFY(n.has_value());
    QCOMPARE(n->diecimillesimi, diecimillesimi);
    QCOMPARE(testo, dopo);
}

void TestNumeri::leggiSenzaValore_data()
{
    QTest::addColumn<QString>("testo");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("lone comma") << ",";
    QTest::newRow("comma and points") << ",..";
    QTest::newRow("comma and blanks") << " , ";
    QTest::newRow("blank after comma") << "1,2 3";
    QTest::newRow("point after comma") << "1,2.3";
    QTest::newRow("two commas") << "1,2,3";
    // This is kMax plus one as a count of ten-thousandths, so overflow gives no value rather than
    // a clamped one.
    QTest::newRow("one past the largest") << "922337203685477,5808";
    // The digits kept, 5807, still fit. The following 5 makes a tie, 5807 is odd, and rounding to
    // 5808 passes the limit, so the range has to be checked after rounding too.
    QTest::newRow("rounded past the largest") << "922337203685477,58075";
    QTest::newRow("whole part too large") << "922337203685478";
    // Here the whole part does not fit in 64 bits even before scaling by ten thousand.
    QTest::newRow("forty digits") << "1000000000000000000000000000000000000000";
}

void TestNumeri::leggiSenzaValore()
{
    QFETCH(QString, testo);
    QVERIFY(!LeggiNumero(testo).has_value());
}

void TestNumeri::zeriFinaliNonContano()
{
    // Named strings are needed because LeggiNumero writes the trimmed text back into its argument.
    QString a = QStringLiteral("0,10");
    QString b = QStringLiteral("0,1");
    const auto x = LeggiNumero(a);
    const auto y = LeggiNumero(b);
    QVERIFY(x && y);
    QCOMPARE(*x, *y);
    QCOMPARE(*x, NumeroFisso::Frazione(1, 10));
}

void TestNumeri::sommaEsatta()
{
    QVERIFY(0.1 + 0.2 != 0.3);   // what the fixed type avoids
    QCOMPARE(NumeroFisso::Frazione(1, 10) + NumeroFisso::Frazione(2, 10), NumeroFisso::Frazione(3, 10));
    // Converting from double rounds each operand to a whole count first, so the sum is 1000 + 2000
    // = 3000 with no binary residue.
    QCOMPARE(NumeroFisso::DaReale(0.1) + NumeroFisso::DaReale(0.2), NumeroFisso::DaReale(0.3));
    QString t = QStringLiteral("0,3");
    QCOMPARE(NumeroFisso::DaReale(0.1) + NumeroFisso::DaReale(0.2), *LeggiNumero(t));
    QCOMPARE(NumeroFisso::Frazione(3, 10) - NumeroFisso::Frazione(1, 10), NumeroFisso::Frazione(2, 10));
    QCOMPARE((NumeroFisso::Frazione(1, 1000) * 7).diecimillesimi, qint64(70));
    QVERIFY(NumeroFisso::Frazione(1, 10) < NumeroFisso::Frazione(11, 100));
}

void TestNumeri::frazione_data()
{
    QTest::addColumn<qint64>("p");
    QTest::addColumn<qint64>("q");
    QTest::addColumn<qint64>("diecimillesimi");

    QTest::newRow("305/100") << qint64(305) << qint64(100) << qint64(30500);
    QTest::newRow("7/1") << qint64(7) << qint64(1) << qint64(70000);
    QTest::newRow("1/3") << qint64(1) << qint64(3) << qint64(3333);
    QTest::newRow("2/3") << qint64(2) << qint64(3) << qint64(6667);
    QTest::newRow("-1/3") << qint64(-1) << qint64(3) << qint64(-3333);
    // A negative divisor must give the same result as a negative dividend.
    QTest::newRow("1/-3") << qint64(1) << qint64(-3) << qint64(-3333);
    QTest::newRow("-2/3") << qint64(-2) << qint64(3) << qint64(-6667);
    // One twenty-thousandth is half a ten-thousandth, so these rows are exact ties: 0.5 goes to 0,
    // 1.5 to 2 and 2.5 to 2. Negative ties mirror them.
    QTest::newRow("half to even 0") << qint64(1) << qint64(20000) << qint64(0);
    QTest::newRow("half to even 2 up") << qint64(3) << qint64(20000) << qint64(2);
    QTest::newRow("half to even 2 down") << qint64(5) << qint64(20000) << qint64(2);
    QTest::newRow("negative half to even") << qint64(-3) << qint64(20000) << qint64(-2);
    QTest::newRow("negative half to even down") << qint64(-5) << qint64(20000) << qint64(-2);
    // The scaled result still fits, just below kMax.
    QTest::newRow("no overflow in p*10000") << qint64(922337203685477) << qint64(1) << qint64(9223372036854770000);
    // Multiplying kMax by 10000 would overflow 64 bits although the quotient is only 1, so the
    // scaling cannot be done naively in qint64.
    QTest::newRow("large over large") << kMax << kMax << qint64(10000);
}

void TestNumeri::frazione()
{
    QFETCH(qint64, p);
    QFETCH(qint64, q);
    QFETCH(qint64, diecimillesimi);
    QCOMPARE(NumeroFisso::Frazione(p, q).diecimillesimi, diecimillesimi);
}

void TestNumeri::daReale_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("diecimillesimi");

    QTest::newRow("3.05") << 3.05 << qint64(30500);
    QTest::newRow("305/100") << 305.0 / 100.0 << qint64(30500);
    QTest::newRow("0.1") << 0.1 << qint64(1000);
    QTest::newRow("1234.5678") << 1234.5678 << qint64(12345678);
    QTest::newRow("-2.7") << -2.7 << qint64(-27000);
    // 0.03125 and 0.09375 are 1/32 and 3/32, which a double holds exactly. They give true ties at
    // 312.5 and 937.5, going to the even 312 and 938.
    QTest::newRow("exact half to even down") << 0.03125 << qint64(312);
    QTest::newRow("exact half to even up") << 0.09375 << qint64(938);
    QTest::newRow("negative half") << -0.03125 << qint64(-312);
    // 0.00025 and 0.00035 have no exact double, yet they are expected to round as the decimal ties
    // 2.5 and 3.5, to 2 and 4.
    QTest::newRow("decimal half 0.00025") << 0.00025 << qint64(2);
    QTest::newRow("decimal half 0.00035") << 0.00035 << qint64(4);
    // Values out of range clamp to the nearest limit, whereas LeggiNumero returns no value for
    // text that is too large.
    QTest::newRow("beyond the range") << 1e300 << kMax;
    QTest::newRow("beyond the range, negative") << -1e300 << kMin;
}

void TestNumeri::daReale()
{
    QFETCH(double, x);
    QFETCH(qint64, diecimillesimi);
    QCOMPARE(NumeroFisso::DaReale(x).diecimillesimi, diecimillesimi);
}

void TestNumeri::formatta_data()
{
    QTest::addColumn<qint64>("diecimillesimi");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("atteso");

    // Whole numbers.
    QTest::newRow("7 0") << qint64(70000) << "0" << "7";
    QTest::newRow("0 0") << qint64(0) << "0" << "0";
    QTest::newRow("1000 0") << qint64(10000000) << "0" << "1000";
    QTest::newRow("1234 0") << qint64(12340000) << "0" << "1234";
    QTest::newRow("7 #0") << qint64(70000) << "#0" << "7";
    QTest::newRow("0 #0") << qint64(0) << "#0" << "0";
    // The digit places in a pattern set a minimum width and never cut the whole part.
    QTest::newRow("1234 ##0") << qint64(12340000) << "##0" << "1234";
    QTest::newRow("0 ##0") << qint64(0) << "##0" << "0";
    // With no "0" in the pattern, zero has no digit to write and the result is empty.
    QTest::newRow("0 #") << qint64(0) << "#" << "";
    // In a pattern the comma asks for grouping and the point marks the decimals; the output uses
    // them the other way round. One comma is enough to group the whole number, as 1.234.567 below
    // shows.
    QTest::newRow("1234 ##,##0") << qint64(12340000) << "##,##0" << "1.234";
    QTest::newRow("56 ###,##0") << qint64(560000) << "###,##0" << "56";
    QTest::newRow("999 ###,##0") << qint64(9990000) << "###,##0" << "999";
    QTest::newRow("1234567 ###,##0") << qint64(12345670000) << "###,##0" << "1.234.567";
    QTest::newRow("0 ###,##0") << qint64(0) << "###,##0" << "0";

    // Decimals: "#" drops trailing zeros, "0" keeps them, a "#" before a "0" always writes;
    // the comma stands only before a decimal digit, so a whole value has none.
    QTest::newRow("0,5 0.#") << qint64(5000) << "0.#" << "0,5";
    QTest::newRow("0,3 0.#") << qint64(3000) << "0.#" << "0,3";
    QTest::newRow("1 0.#") << qint64(10000) << "0.#" << "1";
    QTest::newRow("0,5 0.#0") << qint64(5000) << "0.#0" << "0,50";
    QTest::newRow("1 0.#0") << qint64(10000) << "0.#0" << "1,00";
    QTest::newRow("0,05 0.#0") << qint64(500) << "0.#0" << "0,05";
    QTest::newRow("9 #0.##") << qint64(90000) << "#0.##" << "9";
    QTest::newRow("0,25 #0.##") << qint64(2500) << "#0.##" << "0,25";
    QTest::newRow("12,5 #0.##") << qint64(125000) << "#0.##" << "12,5";
    QTest::newRow("3,05 ##0.##") << qint64(30500) << "##0.##" << "3,05";
    QTest::newRow("5 ##0.##") << qint64(50000) << "##0.##" << "5";
    QTest::newRow("0 ##0.##") << qint64(0) << "##0.##" << "0";
    QTest::newRow("1 step 0.#") << qint64(10000) << "0.#" << "1";
    QTest::newRow("3 start #0.##") << qint64(30000) << "#0.##" << "3";
    QTest::newRow("10 ##0.###") << qint64(100000) << "##0.###" << "10";
    QTest::newRow("0,001 0.###") << qint64(10) << "0.###" << "0,001";
    QTest::newRow("0,0004 0.#0 keeps its zeros") << qint64(4) << "0.#0" << "0,00";
    QTest::newRow("2 0.###") << qint64(20000) << "0.###" << "2";
    QTest::newRow("0,007 0.###") << qint64(70) << "0.###" << "0,007";
    QTest::newRow("0,12 ##0.###") << qint64(1200) << "##0.###" << "0,12";
    QTest::newRow("1234,5 ##,##0.###") << qint64(12345000) << "##,##0.###" << "1.234,5";
    QTest::newRow("1234,5 ###,##0.###") << qint64(12345000) << "###,##0.###" << "1.234,5";
    QTest::newRow("12345678,9 ##,##0.###") << qint64(123456789000) << "##,##0.###" << "12.345.678,9";
    QTest::newRow("12,5 000.000") << qint64(125000) << "000.000" << "012,500";
    QTest::newRow("305,02 000.000") << qint64(3050200) << "000.000" << "305,020";
    QTest::newRow("0,05 000.000") << qint64(500) << "000.000" << "000,050";
    QTest::newRow("1234,5 000.000") << qint64(12345000) << "000.000" << "1234,500";
    // Padding zeros are grouped like real digits: five whole places turn 12 into 00.012.
    QTest::newRow("12,5 00,000.000") << qint64(125000) << "00,000.000" << "00.012,500";
    QTest::newRow("305,02 00,000.000") << qint64(3050200) << "00,000.000" << "00.305,020";
    // Without a whole place before the point, a zero whole part is left out.
    QTest::newRow("0,5 .##") << qint64(5000) << ".##" << ",5";
    // The pattern may ask for more decimals than the four stored; the extra places are filled with
    // zeros.
    QTest::newRow("1,5 0.00000") << qint64(15000) << "0.00000" << "1,50000";

    // Rounding to the pattern's decimals: halves away from zero.
    QTest::newRow("0,25 0.# up") << qint64(2500) << "0.#" << "0,3";
    QTest::newRow("0,35 0.# up") << qint64(3500) << "0.#" << "0,4";
    QTest::newRow("0,24 0.# down") << qint64(2400) << "0.#" << "0,2";
    // Display sends 2,5 to 3, while reading and conversion send ties to the even neighbour. The
    // two roundings must not be merged.
    QTest::newRow("2,5 0") << qint64(25000) << "0" << "3";
    QTest::newRow("0,0005 0.###") << qint64(5) << "0.###" << "0,001";
    QTest::newRow("0,0004 0.###") << qint64(4) << "0.###" << "0";
    QTest::newRow("0,9996 0.### carries") << qint64(9996) << "0.###" << "1";
    // Rounding has to come before grouping: 999,96 becomes 1000,0, which gains a digit and a
    // separator and then drops its zero decimal.
    QTest::newRow("999,96 ###,##0.# carries into a group") << qint64(9999600) << "###,##0.#" << "1.000";

    // Negative values.
    QTest::newRow("-7 0") << qint64(-70000) << "0" << "-7";
    QTest::newRow("-0,25 0.#") << qint64(-2500) << "0.#" << "-0,3";
    QTest::newRow("-1234,5 ###,##0.###") << qint64(-12345000) << "###,##0.###" << "-1.234,5";
    // The sign depends on the rounded value, so -0,04 shows as "0" with no minus.
    QTest::newRow("-0,04 0.# is zero") << qint64(-400) << "0.#" << "0";

    // The ends of the range.
    QTest::newRow("largest") << kMax << "###,##0.###" << "922.337.203.685.477,581";
    // The magnitude of kMin is one more than kMax, so it cannot be negated in qint64 and the
    // formatter must get its digits another way.
    QTest::newRow("smallest") << kMin << "###,##0.####" << "-922.337.203.685.477,5808";
}

void TestNumeri::formatta()
{
    QFETCH(qint64, diecimillesimi);
    QFETCH(QString, schema);
    QFETCH(QString, atteso);
    // DaDiecimillesimi takes the raw count unscaled, so a row's number is exactly what is stored.
    QCOMPARE(Formatta(NumeroFisso::DaDiecimillesimi(diecimillesimi), schema), atteso);
}

void TestNumeri::formattaIntero_data()
{
    QTest::addColumn<qint64>("intero");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("1000 0") << qint64(1000) << "0" << "1000";
    QTest::newRow("1234 ##,##0") << qint64(1234) << "##,##0" << "1.234";
    QTest::newRow("2 0.###") << qint64(2) << "0.###" << "2";
    QTest::newRow("9 00,000.000") << qint64(9) << "00,000.000" << "00.009,000";
    QTest::newRow("-7 ##0") << qint64(-7) << "##0" << "-7";
    // Whole numbers this large would overflow if scaled to ten-thousandths, so this overload must
    // cover the full qint64 range without that step.
    QTest::newRow("largest") << kMax << "0" << "9223372036854775807";
    QTest::newRow("smallest grouped") << kMin << "###,##0" << "-9.223.372.036.854.775.808";
}

void TestNumeri::formattaIntero()
{
    QFETCH(qint64, intero);
    QFETCH(QString, schema);
    QFETCH(QString, atteso);
    QCOMPARE(Formatta(intero, schema), atteso);
}

void TestNumeri::incrementa_data()
{
    QTest::addColumn<int>("prima");
    QTest::addColumn<int>("dopo");

    QTest::newRow("0") << 0 << 1;
    QTest::newRow("negative") << -5 << -4;
    QTest::newRow("one below the top") << 32766 << 32767;
    // The counter stays at the top of qint16 instead of wrapping to a negative number.
    QTest::newRow("stops at the top") << 32767 << 32767;
}

void TestNumeri::incrementa()
{
    QFETCH(int, prima);
    QFETCH(int, dopo);
    // Rows are declared as int and narrowed here, so their values must lie within the qint16
    // range.
    qint16 conta = static_cast<qint16>(prima);
    Incrementa(conta);
    // QCOMPARE wants both sides of the same type, hence the conversion back to int.
    QCOMPARE(int(conta), dopo);
}

void TestNumeri::azzeraStato()
{
    StatoCondiviso &s = Stato();
    QCOMPARE(&Stato(), &s);
    // The fields are given values unlike their reset state, so that a field missed by AzzeraStato
    // fails below. A new field in the shared state needs a line here and one among the checks.
    s.LinguaCorrente = QStringLiteral("English");
    s.SuoniAttivi = true;
    s.ContaEsatti = 3;
    s.ContaErrati = 4;
    s.TipoEsercizio = 5;
    s.RispostaEsatta = NumeroFisso::Intero(6);
    s.NumeroValido = true;
    s.MessaggioUscita = QStringLiteral("Esci?");
    s.Ridimensionatore = std::make_unique<clsResize>();
    s.EtichetteOrdini.fill(QStringLiteral("k"));

    AzzeraStato();

    // The reset must happen in place: references taken from Stato() earlier, such as s, have to
    // stay valid.
    QCOMPARE(&Stato(), &s);
    QVERIFY(s.LinguaCorrente.isEmpty());
    QCOMPARE(s.SuoniAttivi, false);
    QCOMPARE(int(s.ContaEsatti), 0);
    QCOMPARE(int(s.ContaErrati), 0);
    QCOMPARE(int(s.TipoEsercizio), 0);
    QCOMPARE(s.RispostaEsatta, NumeroFisso());
    QCOMPARE(s.NumeroValido, false);
    QVERIFY(s.MessaggioUscita.isEmpty());
    // The reset must also release the owned object, leaving the pointer null.
    QVERIFY(!s.Ridimensionatore);
    for (const QString &e : s.EtichetteOrdini)
        QVERIFY(e.isEmpty());
}

// This main creates a QCoreApplication without a GUI, so the tests can run with no display.
QTEST_GUILESS_MAIN(TestNumeri)
#include "test_numeri.moc"
