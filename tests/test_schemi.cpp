// The systematic mistakes read from typed answers: each pattern on the rows the
// screens really write (a table of them, and the screens driven to write them),
// a near miss beside each, the rule that shows a pattern for a pupil, and any
// text read without a pattern and without a fault.
#include <QRandomGenerator>
#include <QtTest>

#include "exercises/numbers/colonna.h"
#include "exercises/numbers/simboli.h"
#include "registro/risposta.h"
#include "registro/schemi.h"
#include "services/stato.h"
#include "supporto.h"

using registro::Esito;
using registro::Risposta;
using registro::Schema;
using Schemi = QList<Schema>;
using V = QList<double>;

// Lets QtTest carry Schema inside a QVariant. QList of a declared type is then handled by Qt
// itself, so this line is also what makes the Schemi columns and their QFETCH compile.
Q_DECLARE_METATYPE(Schema)

namespace {

// The defaults describe a wrong answer at time 0, the case the pattern tables need. Tests that
// depend on the outcome or on the order in time pass the last two arguments themselves.
Risposta Riga(const QString &schermata, int tipo, const QString &domanda, const QString &attesa, const QString &data,
              Esito esito = Esito::Sbagliata, qint64 quando = 0)
{
    // Builds the row through the shared helper, so the tests here hand SchemiDi and SchemiTrovati
    // rows of one shape.
    return RigaRegistrata(schermata, tipo, domanda, attesa, data, esito, quando);
}


// Finds a control from its step name: "Text1:2" is split into the name Text1 and the index 2,
// while "Lda1" has no colon and is looked up with index -1. A name without a colon still gives one
// part, so p[0] exists.
QWidget *Di(Schermata *s, const QString &chi)
{
    const QStringList p = chi.split(QLatin1Char(':'));
    return Controllo<QWidget>(s, p[0], p.size() > 1 ? p[1].toInt() : -1);
}

// The steps, one a line: "scrivi|Controllo|testo" (typed, then Enter),
// "clicca|Controllo[:indice]", "righe" (both rows of a column operation filled).
bool Esegui(Schermata *s, const QStringList &passi)
{
    // Runs the steps strictly in order and stops at the first that cannot be done, since a later
    // step counts on the earlier boxes being filled. The bar separates the fields, so a typed text
    // cannot hold one.
    for (const QString &passo : passi) {
        const QStringList f = passo.split(QLatin1Char('|'));
        if (f[0] == QLatin1String("righe")) {
            // "righe" makes sense on a column screen only. On another screen the cast gives null
            // and the whole run fails, instead of going on with the rows unfilled.
            auto *c = qobject_cast<SchermataColonna *>(s);
            if (!c)
                return false;
            RigheAlPosto(c);
        } else {
            // value(1) gives an empty string when the field is missing, so a malformed step ends
            // as a control not found rather than as an index out of range.
            QWidget *w = Di(s, f.value(1));
            if (!w) {
                // The caller sees only false, so the warning is what says which control was
                // missing.
                qWarning("no control %s", qPrintable(f.value(1)));
                return false;
            }
            if (f[0] == QLatin1String("scrivi")) {
                Scrivi(w, f.value(2));
                // Enter hands in the typed text; without it the box would be filled but no answer
                // given, and the next step would start from the wrong state.
                PremiInvio(w);
            } else {
                // Any verb other than "righe" and "scrivi" is taken as a click, so a misspelt verb
                // clicks the control.
                QTest::mouseClick(w, Qt::LeftButton);
            }
        }
        // Lets events posted by the answer be handled before the next step looks for its control.
        QCoreApplication::processEvents();
    }
    return true;
}

double Vr(int k, int n) { return Ambiente::V(k, n); }

// The draws of one exercise of the column screens, one operand.
V Operando(int millesimi)
{
    // The amount comes in thousandths and the second draw is the amount in its own unit less one,
    // as draws count from 0: 52000 gives draw 51. The whole-number test must come first, because
    // 52000 is also a multiple of 100 and would otherwise be drawn as tenths.
    if (millesimi % 1000 == 0)
        return {Vr(0, 9), Vr(millesimi / 1000 - 1, 399)};
    // Tenths: 6100 / 100 - 1 = 60, the draw for 6,1. The first draw, 3 here, picks the number of
    // decimals.
    if (millesimi % 100 == 0)
        return {Vr(3, 9), Vr(millesimi / 100 - 1, 999)};
    // Hundredths: 1250 / 10 - 1 = 124, the draw for 1,25. The division drops a thousandths digit,
    // so pass multiples of ten, and above zero, as 0 would give a draw of -1.
    return {Vr(4, 9), Vr(millesimi / 10 - 1, 999)};
}

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data is not a test itself but fills
// the table for the slot of the same name, which then runs once a row. Tables and single rows go
// to SchemiDi, which judges one answer; soglia and ordine go to SchemiTrovati, which judges a
// pupil's whole list.
class TestSchemi : public QObject {
    Q_OBJECT

private slots:
    // Runs after each row, also after one that a failed check left early. dalleSchermate sets the
    // address of a local recorder as destination, which must not stay set once that local is gone.
    void cleanup() { registro::ImpostaDestinazione(nullptr); }
    void righe_data();
    void righe();
    void soloLeSbagliate();
    void dalleSchermate_data();
    void dalleSchermate();
    void soglia_data();
    void soglia();
    void ordine();
    void nomi();
    void testiQualsiasi();
};

// Each row differs from a real mistake or a right answer in one point, so a failing row name tells
// which condition of the pattern was lost.
void TestSchemi::righe_data()
{
    // The values after newRow must follow the order and types of these columns. Plain string
    // literals are stored by QtTest as QString, read as UTF-8, so they fit the QString columns.
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("domanda");
    QTest::addColumn<QString>("attesa");
    QTest::addColumn<QString>("data");
    QTest::addColumn<Schemi>("schemi");
    // The empty list is the expected result of the near misses.
    const Schemi niente;
    // The test compares whole lists, so each of these also demands that no second pattern be
    // reported beside the one named.
    const Schemi zeri{Schema::ZeriInFondo}, virgola{Schema::VirgolaAlContrario}, interi{Schema::DecimaliComeInteri},
        posti{Schema::NomiDeiPosti}, rovesciata{Schema::SottrazioneRovesciata}, riporto{Schema::RiportoDimenticato};

    // Times 10, 100, 1000 by writing zeros after the decimals.
    QTest::newRow("x10 zeri: 2,5 x 10") << "Formx10" << 0 << "2,5 x 10 =" << "25" << "2,50" << zeri;
    // The factor 100 has two zeros, and two are hung on 2,5. The number written is still 2,5, so
    // the pattern can only be read from the text and not from the value.
    QTest::newRow("x10 zeri: 2,5 x 100") << "Formx10" << 0 << "2,5 x 100 =" << "250" << "2,500" << zeri;
    // The dot in 1.000 groups thousands and must not be read as a decimal comma: three zeros are
    // expected after 0,25.
    QTest::newRow("x10 zeri: 0,25 x 1.000") << "Formx10" << 0 << "0,25 x 1.000 =" << "250" << "0,25000" << zeri;
    // The blank in front must be ignored, while the final zero must be kept.
    QTest::newRow("x10 zeri, typed with blanks") << "Formx10" << 0 << "9,99 x 10 =" << "99,9" << " 9,990" << zeri;
    // One zero for a factor with two: the pupil did something else, so nothing is said.
    QTest::newRow("x10 zeri: not as many as the factor's") << "Formx10" << 0 << "2,5 x 100 =" << "250" << "2,50"
                                                           << niente;
    // Adding zeros to 3 is the right method; 30 is only one zero short, which is no sign of this
    // mistake.
    QTest::newRow("x10 zeri: a whole number takes them rightly") << "Formx10" << 0 << "3 x 100 =" << "300" << "30"
                                                                 << niente;
    // The two zeros match the factor, but 3 had no decimals to write them after.
    QTest::newRow("x10 zeri: after a whole number, a comma") << "Formx10" << 0 << "3 x 100 =" << "300" << "3,00"
                                                             << niente;
    // 26 is not 2,5 x 10. When the question and the expected answer disagree, the row cannot be
    // trusted to explain the answer, so no pattern is given.
    QTest::newRow("x10 zeri: another exercise than the one expected") << "Formx10" << 0 << "2,5 x 10 =" << "26"
                                                                      << "2,50" << niente;
    // 2,50 has the zero of the factor 10, but zeros in a division are not read as this mistake.
    QTest::newRow("d10 zeri: not a pattern of the division") << "Formd10" << 0 << "2,5 : 10 =" << "0,25" << "2,50"
                                                             << niente;
    // The comma moved the wrong way, as many places.
    QTest::newRow("x10 virgola: 2,5 x 10") << "Formx10" << 0 << "2,5 x 10 =" << "25" << "0,25" << virgola;
    // The comma goes two places left instead of right: 3 / 100 = 0,03. A whole number counts as
    // having its comma at the end.
    QTest::newRow("x10 virgola: 3 x 100") << "Formx10" << 0 << "3 x 100 =" << "300" << "0,03" << virgola;
    // 1,2 / 1.000 = 0,0012, so the zeros needed in front of the digits must be handled too.
    QTest::newRow("x10 virgola: 1,2 x 1.000") << "Formx10" << 0 << "1,2 x 1.000 =" << "1.200" << "0,0012"
                                              << virgola;
    // The wrong way for 100 would give 0,025; 0,25 is one place only, so the number of places has
    // to match.
    QTest::newRow("x10 virgola: a place too few") << "Formx10" << 0 << "2,5 x 100 =" << "250" << "0,25" << niente;
    // For a division the wrong way is a multiplication: 2,5 x 10 = 25.
    QTest::newRow("d10 virgola: 2,5 : 10") << "Formd10" << 0 << "2,5 : 10 =" << "0,25" << "25" << virgola;
    // 530 x 1.000 = 530.000, where the dot in the typed answer is grouping and not a comma.
    QTest::newRow("d10 virgola: 530 : 1.000") << "Formd10" << 0 << "530 : 1.000 =" << "0,53" << "530.000"
                                              << virgola;
    // Grouping in all three numbers, twice over in the answer: 9.990 x 1.000 = 9.990.000.
    QTest::newRow("d10 virgola: 9.990 : 1.000") << "Formd10" << 0 << "9.990 : 1.000 =" << "9,99" << "9.990.000"
                                                << virgola;
    // Copying the number moves nothing, in either direction.
    QTest::newRow("d10 virgola: the comma not moved") << "Formd10" << 0 << "2,5 : 10 =" << "0,25" << "2,5"
                                                      << niente;
    // The question text alone is not enough: the screen decides which patterns are tried.
    QTest::newRow("virgola: the same numbers on another screen") << "Form10" << 3 << "2,5 x 10 =" << "25" << "0,25"
                                                                 << niente;

    // The decimals added or taken as whole numbers, the whole parts as they are.
    QTest::newRow("interi: 3,45 + 0,1") << "Form10" << 4 << "3,45 + 0,1 =" << "3,55" << "3,46" << interi;
    // 9 + 1 = 10 is written after the comma as 0,10. Its value equals 0,1, so only the text
    // separates this row from the one with the trailing zero dropped.
    QTest::newRow("interi: 0,9 + 0,1") << "Form10" << 4 << "0,9 + 0,1 =" << "1" << "0,10" << interi;
    // The decimals have different lengths and are still added as 2 + 1 = 3, giving 1,3.
    QTest::newRow("interi: 1,2 + 0,01") << "Form10" << 5 << "1,2 + 0,01 =" << "1,21" << "1,3" << interi;
    // 7 + 1 = 8 with the 12 left alone, so the zeros of 0,001 count for nothing.
    QTest::newRow("interi: 12,7 + 0,001, mixed") << "Form10" << 6 << "12,7 + 0,001 =" << "12,701" << "12,8"
                                                 << interi;
    // 3 - 1 = 2, written straight after the comma.
    QTest::newRow("interi: 2,3 - 0,01") << "Form10" << 9 << "2,3 - 0,01 =" << "2,29" << "2,2" << interi;
    // The same 3 - 1 = 2, but with the decimals taken as 03 - 01 = 02. Both spellings come from
    // one way of thinking and both are accepted.
    QTest::newRow("interi: 2,3 - 0,01, lined up on the right") << "Form10" << 9 << "2,3 - 0,01 =" << "2,29"
                                                               << "2,02" << interi;
    // 15 - 1 = 14, so here the longer decimals are those of the first number.
    QTest::newRow("interi: 4,15 - 0,1, mixed") << "Form10" << 10 << "4,15 - 0,1 =" << "4,05" << "4,14" << interi;
    // 99 + 1 = 100 grows a digit and stays after the comma, with nothing carried to the units.
    QTest::newRow("interi: 0,99 + 0,01") << "Form10" << 5 << "0,99 + 0,01 =" << "1" << "0,100" << interi;
    // 45 + 1 is 46 and not 5, so 3,5 has another cause.
    QTest::newRow("interi: a different wrong answer") << "Form10" << 4 << "3,45 + 0,1 =" << "3,55" << "3,5"
                                                      << niente;
    // The value of 0,10, but the 10 that would show the whole-number sum is not there.
    QTest::newRow("interi: the trailing zero dropped") << "Form10" << 4 << "0,9 + 0,1 =" << "1" << "0,1" << niente;
    // Here 05 + 01 = 06 gives the right number. Where the mistaken method and the correct one
    // agree, the answer proves no mistake, whatever its mark.
    QTest::newRow("interi: the right number, though marked wrong") << "Form10" << 5 << "3,05 + 0,01 =" << "3,06"
                                                                   << "3,06" << niente;
    // 4 has no decimals, so there is no whole-number subtraction to do; 4,1 is an addition.
    QTest::newRow("interi: no decimals to take from") << "Form10" << 8 << "4 - 0,1 =" << "3,9" << "4,1" << niente;
    // The step 1 has no decimals to add, so 12,6 is not the result of this method.
    QTest::newRow("interi: a unit added, whole-number thinking is right")
        << "Form10" << 3 << "12,5 + 1 =" << "13,5" << "12,6" << niente;
    // The pattern is tied to the screens that set such exercises; Form2 is not one of them.
    QTest::newRow("interi: the same numbers on another screen") << "Form2" << 0 << "3,45 + 0,1 =" << "3,55"
                                                                << "3,46" << niente;
    // Form10 holds several exercises, told apart by tipo. Tipo 2 is the place table, where this
    // sum has no meaning.
    QTest::newRow("interi: the same numbers for the place table") << "Form10" << 2 << "3,45 + 0,1 =" << "3,55"
                                                                  << "3,46" << niente;
    // In counting, the sum is read from the question: the step 0,25 and the number after "dopo",
    // 0,5. Then 5 + 25 = 30 gives 0,30.
    QTest::newRow("interi: counting, 0,5 + 0,25") << "Form14" << 0 << "Numerazione + 0,25: casella 3, dopo 0,5"
                                                  << "0,75" << "0,30" << interi;
    // 2 + 15 = 17 after the comma, with the 1 of 1,2 kept: 1,17.
    QTest::newRow("interi: counting, 1,2 + 0,15") << "Form19" << 0 << "Numerazione + 0,15: casella 9, dopo 1,2"
                                                  << "1,35" << "1,17" << interi;
    // 6 + 6 = 12 stays after the comma, where the right sum passes to 1,2.
    QTest::newRow("interi: counting, 0,6 + 0,6") << "Form12" << 0 << "Numerazione + 0,6: casella 3, dopo 0,6"
                                                 << "1,2" << "0,12" << interi;
    // The step text ends in a bare comma, with no digits behind it. It must be read as a whole
    // number, which leaves no decimals to add.
    QTest::newRow("interi: counting, a whole step") << "Form13" << 0 << "Numerazione + 1,: casella 3, dopo 1"
                                                    << "2" << "1,1" << niente;
    // 5 - 5 = 0, so nothing remains after the comma and the pupil may write a plain 0. The start,
    // "da 0,9", plays no part: the number taken from is the one after "dopo".
    QTest::newRow("interi: counting backwards, 0,5 - 0,05") << "Form19" << 0
        << "Numerazione - 0,05 da 0,9: casella 10, dopo 0,5" << "0,45" << "0" << interi;
    // The same zero, with the comma still written.
    QTest::newRow("interi: counting backwards, 0,5 - 0,05, a zero after the comma") << "Form19" << 0
        << "Numerazione - 0,05 da 0,9: casella 10, dopo 0,5" << "0,45" << "0,0" << interi;
    // The number before this box is 0,6, so 6 - 5 = 1 gives 0,1; 0,55 is the right answer.
    QTest::newRow("interi: counting backwards, 0,55 - 0,05") << "Form19" << 0
        << "Numerazione - 0,05 da 0,9: casella 8, dopo 0,6" << "0,55" << "0,1" << interi;
    // 55 - 5 = 50 would give 0,50, which is right, so the whole-number method cannot account for
    // 0,6.
    QTest::newRow("interi: counting backwards, a borrow") << "Form19" << 0
        << "Numerazione - 0,05 da 0,9: casella 9, dopo 0,55" << "0,5" << "0,6" << niente;
    // The first box has no "dopo", hence no number to add the step to.
    QTest::newRow("interi: counting, the first box") << "Form12" << 0 << "Numerazione + 0,6: casella 1" << "0"
                                                     << "0,6" << niente;

    // Places named across the comma.
    QTest::newRow("posti: 3 decimi -> 30") << "Form10" << 1 << "3 decimi" << "0,3" << "30" << posti;
    // Hundredths taken as hundreds: 25 x 100 = 2.500. The whole count is scaled, not just a single
    // digit.
    QTest::newRow("posti: 25 centesimi -> 2.500") << "Form10" << 1 << "25 centesimi" << "0,25" << "2.500" << posti;
    // Thousandths taken as thousands: 250 x 1.000 = 250.000.
    QTest::newRow("posti: 250 millesimi -> 250.000") << "Form10" << 1 << "250 millesimi" << "0,25" << "250.000"
                                                     << posti;
    // The question can be recorded in English, so the place names must be known in that language
    // too.
    QTest::newRow("posti: in English") << "Form10" << 1 << "7 tenths" << "0,7" << "70" << posti;
    // The place is ignored here, not swapped for its mirror, which would give 30.
    QTest::newRow("posti: 3 decimi -> 3") << "Form10" << 1 << "3 decimi" << "0,3" << "3" << niente;
    // 25 x 10 takes hundredths for tens, which are not the mirror of hundredths.
    QTest::newRow("posti: 25 centesimi -> 250") << "Form10" << 1 << "25 centesimi" << "0,25" << "250" << niente;
    // Tenths pair with tens, hundredths with hundreds, thousandths with thousands. Units stand
    // alone, so 50 is no swap.
    QTest::newRow("posti: units have no mirror") << "Form10" << 1 << "5 unità" << "5" << "50" << niente;
    // Each digit goes to the mirror of its place: the 5 to the tenths and the 3 to the tens,
    // giving 30,5.
    QTest::newRow("posti: table, da 5 d 3") << "Form10" << 2 << "da 5 d 3" << "50,3" << "30,5" << posti;
    // 3 and 2 change places across the comma while the 7 stays in the units: 207,03.
    QTest::newRow("posti: table, h 3 u 7 c 2") << "Form10" << 2 << "h 3 u 7 c 2" << "307,02" << "207,03" << posti;
    // The 2 goes to the tens and the 7 stays, so the answer has no decimals left.
    QTest::newRow("posti: table, u 7 d 2") << "Form10" << 2 << "u 7 d 2" << "7,2" << "27" << posti;
    // A single digit in the thousandths becomes 4 thousands.
    QTest::newRow("posti: table, m 4") << "Form10" << 2 << "m 4" << "0,004" << "4.000" << posti;
    // The opposite direction: 5 thousands become 5 thousandths, with the empty places filled by
    // zeros.
    QTest::newRow("posti: table, uk 5") << "Form10" << 2 << "uk 5" << "5.000" << "0,005" << posti;
    // The mirror of this row is 27; 72 just lists the digits as they were read.
    QTest::newRow("posti: table, the digits in their order") << "Form10" << 2 << "u 7 d 2" << "7,2" << "72"
                                                             << niente;
    // The right digits with the comma gone, which is not a swap of places.
    QTest::newRow("posti: table, the comma forgotten") << "Form10" << 2 << "h 3 u 7 c 2" << "307,02" << "30.702"
                                                       << niente;
    // The mirror would be 207,03; losing the 3 leaves every remaining digit in its proper place.
    QTest::newRow("posti: table, a digit lost") << "Form10" << 2 << "h 3 u 7 c 2" << "307,02" << "7,02" << niente;
    // The place is read from the symbol in brackets: 5 tenths become 5 tens.
    QTest::newRow("posti: value, tenths as tens") << "Form16" << 0 << "34,5: valore della cifra rossa 5 (d)"
                                                  << "0,5" << "50" << posti;
    // The swap is recognised in the other direction as well: 3 tens become 0,3.
    QTest::newRow("posti: value, tens as tenths") << "Form16" << 0 << "34,5: valore della cifra rossa 3 (da)"
                                                  << "30" << "0,3" << posti;
    // 1 hundred becomes 1 hundredth, 0,01.
    QTest::newRow("posti: value, hundreds as hundredths") << "Form16" << 0
        << "134,56: valore della cifra rossa 1 (h)" << "100" << "0,01" << posti;
    // The digit without its place shows no confusion between two places.
    QTest::newRow("posti: value, the digit alone") << "Form16" << 0 << "34,5: valore della cifra rossa 3 (da)"
                                                   << "30" << "3" << niente;
    // On these screens the answer is a clicked digit with its place, so the comparison is between
    // the place asked and the one in brackets.
    QTest::newRow("posti: tens clicked for tenths") << "Form21" << 0 << "I decimi di 34,5" << "5 (d)" << "3 (da)"
                                                    << posti;
    // The mirror of the hundredths is the hundreds, where the 1 stands.
    QTest::newRow("posti: hundreds clicked for hundredths") << "Form22" << 0 << "I centesimi di 134,56" << "6 (c)"
                                                            << "1 (h)" << posti;
    // The pupil clicked the hundreds though there are no hundredths to find. The mistake is the
    // same, so it must not depend on the expected answer being a digit.
    QTest::newRow("posti: hundreds clicked, no hundredths") << "Form22" << 0 << "I centesimi di 134,5"
                                                            << "Non ci sono i centesimi" << "1 (h)" << posti;
    // The neighbour of the tenths is wrong too, but it is not their mirror.
    QTest::newRow("posti: units clicked for tenths") << "Form21" << 0 << "I decimi di 34,5" << "5 (d)" << "4 (u)"
                                                     << niente;
    // 34,5 has no 9. The place matches the pattern, but the digit must really stand there in the
    // number of the question.
    QTest::newRow("posti: a digit the number has not") << "Form21" << 0 << "I decimi di 34,5" << "5 (d)" << "9 (da)"
                                                       << niente;
    // An answer that names no place cannot name the mirrored one.
    QTest::newRow("posti: no tenths said of 34,5") << "Form21" << 0 << "I decimi di 34,5" << "5 (d)"
                                                   << "Non ci sono i decimi" << niente;
    // Units have no mirror, so a click on the tens is not explained.
    QTest::newRow("posti: units asked, tens clicked") << "Form11" << 0 << "Le unità di 34,5" << "4 (u)" << "3 (da)"
                                                      << niente;
    // "da" is the symbol of the tens, the mirror of the tenths asked.
    QTest::newRow("posti: symbol, decimo -> da") << "FormSimL" << 0 << "Simbolo di decimo" << "d" << "da" << posti;
    // "c" stands for hundredths, while hundreds are written "h".
    QTest::newRow("posti: symbol, centinaio -> c") << "FormSimL" << 0 << "Simbolo di centinaio" << "h" << "c"
                                                   << posti;
    // Thousands are "uk"; "m" is the symbol of their mirror, the thousandths.
    QTest::newRow("posti: symbol, migliaio -> m") << "FormSimL" << 0 << "Simbolo di migliaio" << "uk" << "m"
                                                  << posti;
    // Tenths and hundredths lie on the same side of the comma.
    QTest::newRow("posti: symbol, decimo -> c") << "FormSimL" << 0 << "Simbolo di decimo" << "d" << "c" << niente;
    // The same swap, with the symbol given and the name chosen.
    QTest::newRow("posti: name, d -> decina") << "FormSimL1" << 0 << "Nome di d" << "decimo" << "decina" << posti;
    QTest::newRow("posti: name, m -> migliaio") << "FormSimL1" << 0 << "Nome di m" << "millesimo" << "migliaio"
                                                << posti;
    // The names are compared in the language they were recorded in: "hundred" for "hundredth".
    QTest::newRow("posti: name, in English") << "FormSimL1" << 0 << "Nome di c" << "hundredth" << "hundred"
                                             << posti;
    // Units again have no mirror, so no name is a swapped one.
    QTest::newRow("posti: name, u -> decimo") << "FormSimL1" << 0 << "Nome di u" << "unità" << "decimo" << niente;
    // FormOrdl is not a screen where this question is read for the pattern.
    QTest::newRow("posti: name, the same names on another screen") << "FormOrdl" << 0 << "Nome di d" << "decimo"
                                                                   << "decina" << niente;

    // Column subtraction: the smaller digit from the larger.
    QTest::newRow("rovesciata: 52 - 27, tens") << "FormColb" << 0 << "52 - 27: cifra delle decine" << "2" << "3"
                                               << rovesciata;
    // 8 - 1 = 7 in place of 11 - 8 = 3.
    QTest::newRow("rovesciata: 6,1 - 2,8, tenths") << "FormColb" << 0 << "6,1 - 2,8: cifra dei decimi" << "3"
                                                   << "7" << rovesciata;
    // 6 - 2 = 4 is the larger less the smaller as it stands; the right 3 has one unit lent to the
    // tenths. Skipping the loan therefore shows in this column too.
    QTest::newRow("rovesciata: 6,1 - 2,8, units") << "FormColb" << 0 << "6,1 - 2,8: cifra delle unità" << "3"
                                                  << "4" << rovesciata;
    // 5 - 0 gives 5, and so does the proper 10 - 5. The digit is right either way, so it proves
    // nothing.
    QTest::newRow("rovesciata: 300 - 0,125, thousandths") << "FormColb" << 0
        << "300 - 0,125: cifra dei millesimi" << "5" << "5" << niente;
    // The mistake gives 2 - 0 = 2; the proper digit is 9 - 2 = 7, after the borrow passes along
    // the zeros of 300. Places that 300 does not write count as 0.
    QTest::newRow("rovesciata: 300 - 0,125, hundredths") << "FormColb" << 0
        << "300 - 0,125: cifra dei centesimi" << "7" << "2" << rovesciata;
    // Neither 7, the reversed difference, nor 3, the right digit.
    QTest::newRow("rovesciata: a different wrong digit") << "FormColb" << 0 << "6,1 - 2,8: cifra dei decimi" << "3"
                                                         << "2" << niente;
    // 8 - 1 = 7 fits the numbers, but the sign and the screen are those of an addition.
    QTest::newRow("rovesciata: the same numbers added") << "FormCola" << 0 << "6,1 + 2,8: cifra dei decimi" << "9"
                                                        << "7" << niente;
    // Column addition: a carry forgotten.
    QTest::newRow("riporto: 1,25 + 2,75, tenths") << "FormCola" << 0 << "1,25 + 2,75: cifra dei decimi" << "0"
                                                  << "9" << riporto;
    // 1 + 2 = 3 without the one carried from the tenths, where 2 + 7 + 1 = 10.
    QTest::newRow("riporto: 1,25 + 2,75, units") << "FormCola" << 0 << "1,25 + 2,75: cifra delle unità" << "4"
                                                 << "3" << riporto;
    // Neither number has hundreds, so the column is 0 + 0 and the right digit 1 is the carry
    // alone.
    QTest::newRow("riporto: 99,5 + 0,5, hundreds") << "FormCola" << 0 << "99,5 + 0,5: cifra delle centinaia"
                                                   << "1" << "0" << riporto;
    // Nothing is carried into the hundredths here, so 4 is one too few for some other reason.
    QTest::newRow("riporto: no carry due") << "FormCola" << 0 << "1,25 + 2,5: cifra dei centesimi" << "5" << "4"
                                           << niente;
    // With no carry due, the sum without it is the right digit, and a right digit shows no
    // mistake.
    QTest::newRow("riporto: the right digit, though marked wrong") << "FormCola" << 0
        << "1,25 + 2,5: cifra dei centesimi" << "5" << "5" << niente;
    // Forgetting the carry gives 2 + 7 = 9, not 1.
    QTest::newRow("riporto: a different wrong digit") << "FormCola" << 0 << "1,25 + 2,75: cifra dei decimi" << "0"
                                                      << "1" << niente;
    // 9 is not reached by taking 2 from 7, and a forgotten carry is not looked for in a
    // subtraction.
    QTest::newRow("riporto: the same numbers taken away") << "FormColb" << 0 << "2,75 - 1,25: cifra dei decimi"
                                                          << "5" << "9" << niente;
}

void TestSchemi::righe()
{
    QFETCH(QString, schermata);
    QFETCH(int, tipo);
    QFETCH(QString, domanda);
    QFETCH(QString, attesa);
    QFETCH(QString, data);
    QFETCH(Schemi, schemi);
    // The whole list is compared, so a missing, an extra or a wrong pattern each fail the row.
    QCOMPARE(registro::SchemiDi(Riga(schermata, tipo, domanda, attesa, data)), schemi);
}

// A right answer, or one the syntax check refused, shows no mistake.
void TestSchemi::soloLeSbagliate()
{
    // Starts from a row that does show a pattern, checked on the next line, so that the empty
    // results below can only come from the changed outcome.
    const Risposta zeri = Riga(QStringLiteral("Formx10"), 0, QStringLiteral("2,5 x 10 ="), QStringLiteral("25"),
                               QStringLiteral("2,50"));
    QCOMPARE(registro::SchemiDi(zeri), Schemi{Schema::ZeriInFondo});
    for (Esito e : {Esito::Giusta, Esito::Rifiutata}) {
        Risposta r = zeri;
        // Only the outcome changes; the text still looks like the mistake.
        r.esito = e;
        QCOMPARE(registro::SchemiDi(r), Schemi{});
    }
    // An answer marked right with a zero at the end, close to the look of the zeros pattern.
    QCOMPARE(registro::SchemiDi(Riga(QStringLiteral("Formx10"), 0, QStringLiteral("2,5 x 10 ="), QStringLiteral("25"),
                                     QStringLiteral("25,0"), Esito::Giusta)),
             Schemi{});
}

// The rows as the screens write them, from exercises drawn and answers typed
// or clicked on the real screens.
void TestSchemi::dalleSchermate_data()
{
    // These rows guard what the first table takes for granted: that the question, expected answer
    // and typed text are worded by the screens as written there. A screen that changes its wording
    // fails here.
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<int>("tipo");
    // The draws are queued before the screen opens, so they must stand in the order the screen
    // asks for them.
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QStringList>("riga");   // domanda, attesa, data of the last row
    QTest::addColumn<Schemi>("schemi");
    const Schemi niente;

    QTest::newRow("Formx10 zeri") << "Formx10" << 0 << V{Vr(0, 18), Vr(2, 9), Vr(24, 99), Vr(1, 3)}
                                  << QStringList{"scrivi|Text1|2,500"}
                                  << QStringList{"2,5 x 100 =", "250", "2,500"} << Schemi{Schema::ZeriInFondo};
    // Same number as above, with the last draw 0 choosing the factor 10.
    QTest::newRow("Formx10 virgola") << "Formx10" << 0 << V{Vr(0, 18), Vr(2, 9), Vr(24, 99), Vr(0, 3)}
                                     << QStringList{"scrivi|Text1|0,25"} << QStringList{"2,5 x 10 =", "25", "0,25"}
                                     << Schemi{Schema::VirgolaAlContrario};
    QTest::newRow("Formx10 a whole number") << "Formx10" << 0 << V{Vr(0, 18), Vr(0, 9), Vr(2, 9), Vr(1, 3)}
                                            << QStringList{"scrivi|Text1|30"} << QStringList{"3 x 100 =", "300", "30"}
                                            << niente;
    // Draw 3 in place of 2 turns the same 25 into 0,25, and the last draw 2 picks 1.000.
    QTest::newRow("Formx10 zeri x 1.000") << "Formx10" << 0 << V{Vr(0, 18), Vr(3, 9), Vr(24, 99), Vr(2, 3)}
                                         << QStringList{"scrivi|Text1|0,25000"}
                                         << QStringList{"0,25 x 1.000 =", "250", "0,25000"}
                                         << Schemi{Schema::ZeriInFondo};
    // 999 x 100 = 99.900, typed with the grouping dot.
    QTest::newRow("Formd10 virgola, grouped") << "Formd10" << 0 << V{Vr(0, 18), Vr(5, 9), Vr(998, 999), Vr(1, 3)}
                                              << QStringList{"scrivi|Text1|99.900"}
                                              << QStringList{"999 : 100 =", "9,99", "99.900"}
                                              << Schemi{Schema::VirgolaAlContrario};
    QTest::newRow("Formd10 virgola") << "Formd10" << 0 << V{Vr(0, 18), Vr(2, 9), Vr(24, 99), Vr(0, 3)}
                                     << QStringList{"scrivi|Text1|25"} << QStringList{"2,5 : 10 =", "0,25", "25"}
                                     << Schemi{Schema::VirgolaAlContrario};
    // Zeros written after a division are recorded as typed but not explained.
    QTest::newRow("Formd10 zeros written") << "Formd10" << 0 << V{Vr(0, 18), Vr(2, 9), Vr(24, 99), Vr(0, 3)}
                                           << QStringList{"scrivi|Text1|2,50"}
                                           << QStringList{"2,5 : 10 =", "0,25", "2,50"} << niente;
    QTest::newRow("Form10 add a tenth") << "Form10" << 4 << V{Vr(0, 18), Vr(1, 18), Vr(11, 13), Vr(344, 999)}
                                        << QStringList{"scrivi|Text1|3,46"}
                                        << QStringList{"3,45 + 0,1 =", "3,55", "3,46"}
                                        << Schemi{Schema::DecimaliComeInteri};
    // Draw 228 stands for 229, and 2,29 is the result of this exercise: the screen recovers 2,3
    // from it by adding 0,01 back.
    QTest::newRow("Form10 take a hundredth") << "Form10" << 9 << V{Vr(0, 18), Vr(1, 18), Vr(11, 13), Vr(228, 999)}
                                             << QStringList{"scrivi|Text1|2,2"}
                                             << QStringList{"2,3 - 0,01 =", "2,29", "2,2"}
                                             << Schemi{Schema::DecimaliComeInteri};
    QTest::newRow("Form10 add a tenth, another mistake") << "Form10" << 4
        << V{Vr(0, 18), Vr(1, 18), Vr(11, 13), Vr(344, 999)} << QStringList{"scrivi|Text1|4,45"}
        << QStringList{"3,45 + 0,1 =", "3,55", "4,45"} << niente;
    // The boxes before the last are filled rightly, so the recorded row is about the third: 6 + 6
    // = 12 gives 0,12.
    QTest::newRow("Form12 counting") << "Form12" << 0 << V{Vr(0, 18), Vr(5, 9)}
                                     << QStringList{"scrivi|Text1:0|0", "scrivi|Text1:1|0,6", "scrivi|Text1:2|0,12"}
                                     << QStringList{"Numerazione + 0,6: casella 3, dopo 0,6", "1,2", "0,12"}
                                     << Schemi{Schema::DecimaliComeInteri};
    // Three right boxes, then 5 + 25 = 30 is written as 0,30.
    QTest::newRow("Form14 counting by hundredths") << "Form14" << 0 << V{Vr(0, 18), Vr(2, 3), Vr(0, 3)}
        << QStringList{"scrivi|Text1:0|0", "scrivi|Text1:1|0,25", "scrivi|Text1:2|0,5", "scrivi|Text1:3|0,30"}
        << QStringList{"Numerazione + 0,25: casella 4, dopo 0,5", "0,75", "0,30"} << Schemi{Schema::DecimaliComeInteri};
    // Seven right boxes down from 0,9, then 6 - 5 = 1 is written as 0,1 in the eighth.
    QTest::newRow("Form19 counting backwards") << "Form19" << 0 << V{Vr(0, 3), Vr(4, 9)}
        << QStringList{"scrivi|Text1:0|0,9", "scrivi|Text1:1|0,85", "scrivi|Text1:2|0,8", "scrivi|Text1:3|0,75",
                       "scrivi|Text1:4|0,7", "scrivi|Text1:5|0,65", "scrivi|Text1:6|0,6", "scrivi|Text1:7|0,1"}
        << QStringList{"Numerazione - 0,05 da 0,9: casella 8, dopo 0,6", "0,55", "0,1"}
        << Schemi{Schema::DecimaliComeInteri};
    QTest::newRow("Form10 write the number") << "Form10" << 1 << V{Vr(0, 18), Vr(1, 18), Vr(0, 6), Vr(2, 9), Vr(1, 4)}
                                             << QStringList{"scrivi|Text1|30"} << QStringList{"3 decimi", "0,3", "30"}
                                             << Schemi{Schema::NomiDeiPosti};
    QTest::newRow("Form10 place table") << "Form10" << 2
        << V{Vr(0, 18), Vr(1, 18), Vr(12, 30), Vr(4, 9), Vr(2, 9)} << QStringList{"scrivi|Text1|30,5"}
        << QStringList{"da 5 d 3", "50,3", "30,5"} << Schemi{Schema::NomiDeiPosti};
    QTest::newRow("Form16 value") << "Form16" << 0 << V{Vr(0, 18), Vr(3, 10), Vr(344, 999), Vr(3, 6)}
                                  << QStringList{"scrivi|Text1|50"}
                                  << QStringList{"34,5: valore della cifra rossa 5 (d)", "0,5", "50"}
                                  << Schemi{Schema::NomiDeiPosti};
    QTest::newRow("Form21 tenths") << "Form21" << 0 << V{Vr(0, 18), Vr(3, 9), Vr(344, 999)}
                                   << QStringList{"clicca|Lda1"} << QStringList{"I decimi di 34,5", "5 (d)", "3 (da)"}
                                   << Schemi{Schema::NomiDeiPosti};
    // 134 has no decimals at all, so the right choice was to say there are no hundredths; the
    // hundreds were clicked.
    QTest::newRow("Form22 hundredths") << "Form22" << 0 << V{Vr(0, 18), Vr(0, 9), Vr(133, 999)}
                                       << QStringList{"clicca|Lh1"}
                                       << QStringList{"I centesimi di 134", "Non ci sono i centesimi", "1 (h)"}
                                       << Schemi{Schema::NomiDeiPosti};
    QTest::newRow("Form11 units") << "Form11" << 0 << V{Vr(0, 18), Vr(3, 9), Vr(344, 999)}
                                  << QStringList{"clicca|Lda1"} << QStringList{"Le unità di 34,5", "4 (u)", "3 (da)"}
                                  << niente;
    QTest::newRow("FormSimL symbol") << "FormSimL" << 0 << V{Vr(0, 18), Vr(4, 7)}
                                     << QStringList{"clicca|ComandoNumero:2"}
                                     << QStringList{"Simbolo di decimo", "d", "da"} << Schemi{Schema::NomiDeiPosti};
    QTest::newRow("FormSimL1 name") << "FormSimL1" << 0 << V{Vr(0, 18), Vr(5, 7)}
                                    << QStringList{"clicca|ComandoNumero:1"}
                                    << QStringList{"Nome di c", "centesimo", "centinaio"}
                                    << Schemi{Schema::NomiDeiPosti};
    // Same draws as the row above and another button, so only the answer differs: the tenths do
    // not mirror the hundredths.
    QTest::newRow("FormSimL1 another name") << "FormSimL1" << 0 << V{Vr(0, 18), Vr(5, 7)}
                                            << QStringList{"clicca|ComandoNumero:4"}
                                            << QStringList{"Nome di c", "centesimo", "decimo"} << niente;
    // The digits are given from the right. Places without decimals take 0, the units are 12 - 7 =
    // 5, and the tens are then written 5 - 2 = 3 without the loan.
    QTest::newRow("FormColb smaller from larger") << "FormColb" << 0 << V{Vr(0, 18)} + Operando(52000) + Operando(27000)
        << QStringList{"righe", "scrivi|Emr|0", "scrivi|Ecr|0", "scrivi|Edr|0", "scrivi|Eur|5", "scrivi|Edar|3"}
        << QStringList{"52 - 27: cifra delle decine", "2", "3"} << Schemi{Schema::SottrazioneRovesciata};
    // The tenths are 11 - 8 = 3; 2 is one too few, and not the 7 of a reversed subtraction.
    QTest::newRow("FormColb a borrow taken twice") << "FormColb" << 0
        << V{Vr(0, 18)} + Operando(6100) + Operando(2800)
        << QStringList{"righe", "scrivi|Emr|0", "scrivi|Ecr|0", "scrivi|Edr|2"}
        << QStringList{"6,1 - 2,8: cifra dei decimi", "3", "2"} << niente;
    // The hundredths, 5 + 5, are rightly written 0; their carry is then left out of the tenths, 2
    // + 7 = 9.
    QTest::newRow("FormCola carry forgotten") << "FormCola" << 0 << V{Vr(0, 18)} + Operando(1250) + Operando(2750)
        << QStringList{"righe", "scrivi|Emr|0", "scrivi|Ecr|0", "scrivi|Edr|9"}
        << QStringList{"1,25 + 2,75: cifra dei decimi", "0", "9"} << Schemi{Schema::RiportoDimenticato};
    // 2 + 7 + 2 = 11 leaves 1, which a forgotten carry cannot give.
    QTest::newRow("FormCola carried twice") << "FormCola" << 0 << V{Vr(0, 18)} + Operando(1250) + Operando(2750)
        << QStringList{"righe", "scrivi|Emr|0", "scrivi|Ecr|0", "scrivi|Edr|1"}
        << QStringList{"1,25 + 2,75: cifra dei decimi", "0", "1"} << niente;
}

void TestSchemi::dalleSchermate()
{
    QFETCH(QString, schermata);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QStringList, passi);
    QFETCH(QStringList, riga);
    QFETCH(Schemi, schemi);
    Ambiente amb(true, QSize(1280, 1024));
    // Collects the rows that the screen records, in place of any real destination; cleanup
    // detaches it.
    Registratore registro;
    registro::ImpostaDestinazione(&registro);
    // Set before the screen opens, like the draws below, because the exercise is prepared from
    // them.
    Stato().TipoEsercizio = qint16(tipo);
    // Pins the order of both symbol screens for every row, whatever an earlier one left in it.
    OrdineChiesto(QStringLiteral("FormSimL")) = 0;
    OrdineChiesto(QStringLiteral("FormSimL1")) = 0;
    amb.Rnd(estrazioni);
    Schermata *s = amb.Apri(schermata);
    QVERIFY(s);
    QVERIFY(Esegui(s, passi));
    // last() needs a non-empty list. An empty one means the steps never led to a recorded answer.
    QVERIFY(!registro.righe.isEmpty());
    // Earlier steps may have recorded right answers of their own; the mistake is the last one
    // given.
    const Risposta r = registro.righe.last();
    // Checked before the pattern, because an answer not marked wrong gives no pattern and would
    // let the rows that expect none pass for the wrong reason.
    QCOMPARE(r.esito, Esito::Sbagliata);
    QCOMPARE(r.schermata, schermata);
    QCOMPARE(r.tipo, tipo);
    // The three texts are compared together, so draws out of step with the screen show up here as
    // a different question.
    QCOMPARE(QStringList({r.domanda, r.attesa, r.data}), riga);
    QCOMPARE(registro::SchemiDi(r), schemi);
}

// A pattern is shown from MinimoSpiegate wrong answers it explains that are at
// least half of the wrong answers on that screen and exercise.
void TestSchemi::soglia_data()
{
    QTest::addColumn<int>("spiegate");
    QTest::addColumn<int>("altre");        // wrong answers it does not explain, same screen
    QTest::addColumn<int>("giuste");       // right and refused answers there
    QTest::addColumn<int>("altrove");      // wrong answers on other exercises, which do not count
    QTest::addColumn<bool>("mostrato");
    // Two out of two is the full share but too few cases, which keeps a pattern from resting on a
    // pair of slips.
    QTest::newRow("2 explained, all the wrong ones") << 2 << 0 << 5 << 0 << false;
    QTest::newRow("3 explained, all the wrong ones") << 3 << 0 << 0 << 0 << true;
    // 3 x 2 = 6 reaches half exactly and counts. The ten right or refused answers must stay out:
    // with them it would be 3 of 16.
    QTest::newRow("3 of 6: just half") << 3 << 3 << 10 << 0 << true;
    // 3 x 2 = 6 is below 7.
    QTest::newRow("3 of 7: just under half") << 3 << 4 << 0 << 0 << false;
    QTest::newRow("4 of 7: just over half") << 4 << 3 << 0 << 0 << true;
    // On its own exercise it is 3 of 4. Counting the twenty others would make it 3 of 24 and hide
    // it.
    QTest::newRow("3, many wrong elsewhere") << 3 << 1 << 0 << 20 << true;
}

void TestSchemi::soglia()
{
    QFETCH(int, spiegate);
    QFETCH(int, altre);
    QFETCH(int, giuste);
    QFETCH(int, altrove);
    QFETCH(bool, mostrato);
    const QString x10 = QStringLiteral("Formx10");
    QList<Risposta> risposte;
    // Times grow by one a row, so the order in time is the order of building.
    qint64 quando = 1000;
    for (int i = 0; i < spiegate; ++i)
        risposte << Riga(x10, 0, QStringLiteral("2,5 x 10 ="), QStringLiteral("25"), QStringLiteral("2,50"),
                         Esito::Sbagliata, quando++);
    // 2,6 is wrong but fits no pattern, so it raises the total of wrong answers and not the
    // explained ones.
    for (int i = 0; i < altre; ++i)
        risposte << Riga(x10, 0, QStringLiteral("2,5 x 10 ="), QStringLiteral("25"), QStringLiteral("2,6"),
                         Esito::Sbagliata, quando++);
    // Odd rows are right and even rows refused, so both outcomes are present and neither may
    // count.
    for (int i = 0; i < giuste; ++i)
        risposte << Riga(x10, 0, QStringLiteral("2,5 x 10 ="), QStringLiteral("25"),
                         i % 2 ? QStringLiteral("25") : QStringLiteral("2.5"),
                         i % 2 ? Esito::Giusta : Esito::Rifiutata, quando++);
    // The same mistake counted on one screen, not with those of another nor
    // with those of another exercise of the screen.
    for (int i = 0; i < altrove; ++i)
        risposte << Riga(i % 2 ? QStringLiteral("Formd10") : QStringLiteral("Form10"), i % 2 ? 0 : 4,
                         QStringLiteral("2,5 : 10 ="), QStringLiteral("0,25"), QStringLiteral("0,3"),
                         Esito::Sbagliata, quando++);
    // Hands the list over newest first, so the explained answers are not at its head.
    std::reverse(risposte.begin(), risposte.end());
    const QList<registro::SchemaTrovato> trovati = registro::SchemiTrovati(risposte);
    QCOMPARE(trovati.size(), mostrato ? 1 : 0);
    // first() below needs an entry, and with nothing shown there is nothing more to check.
    if (!mostrato)
        return;
    const registro::SchemaTrovato &t = trovati.first();
    QCOMPARE(t.schema, Schema::ZeriInFondo);
    QCOMPARE(t.schermata, x10);
    QCOMPARE(t.tipo, 0);
    QCOMPARE(t.spiegate, spiegate);
    // The total holds the explained and unexplained wrong answers of this exercise; right, refused
    // and other exercises' answers are left out.
    QCOMPARE(t.sbagliate, spiegate + altre);
    // Each explained answer is kept as evidence, and the loop below checks that no 2,6 slipped in.
    QCOMPARE(t.prove.size(), spiegate);
    for (const Risposta &r : t.prove)
        QCOMPARE(r.data, QStringLiteral("2,50"));
}

// Newest evidence first; the pattern that explains most first; each screen and
// exercise on its own.
void TestSchemi::ordine()
{
    QList<Risposta> risposte;
    // Deliberately out of order, so the sorted evidence below must come from SchemiTrovati and not
    // from the input.
    const qint64 ore[] = {5000, 1000, 9000, 3000};
    for (qint64 q : ore)
        risposte << Riga(QStringLiteral("FormCola"), 0, QStringLiteral("1,25 + 2,75: cifra dei decimi"),
                         QStringLiteral("0"), QStringLiteral("9"), Esito::Sbagliata, q);
    for (qint64 q : {qint64(7000), qint64(2000), qint64(8000)})
        risposte << Riga(QStringLiteral("Form10"), 4, QStringLiteral("0,9 + 0,1 ="), QStringLiteral("1"),
                         QStringLiteral("0,10"), Esito::Sbagliata, q);
    // Tipo 5 on the same screen: its three mistakes are its own pattern.
    for (qint64 q : {qint64(100), qint64(200), qint64(300)})
        risposte << Riga(QStringLiteral("Form10"), 5, QStringLiteral("0,99 + 0,01 ="), QStringLiteral("1"),
                         QStringLiteral("0,100"), Esito::Sbagliata, q);
    const QList<registro::SchemaTrovato> trovati = registro::SchemiTrovati(risposte);
    // Three entries from two patterns. If the two exercises of Form10 were merged, there would be
    // two, and the merged one with 6 cases would come before the 4 of the carry.
    QCOMPARE(trovati.size(), 3);
    QCOMPARE(trovati[0].schema, Schema::RiportoDimenticato);
    QCOMPARE(trovati[0].spiegate, 4);
    QList<qint64> quando;
    for (const Risposta &r : trovati[0].prove)
        quando << r.quando;
    // The four times above, newest first.
    QCOMPARE(quando, (QList<qint64>{9000, 5000, 3000, 1000}));
    QCOMPARE(trovati[1].schema, Schema::DecimaliComeInteri);
    QCOMPARE(trovati[2].schema, Schema::DecimaliComeInteri);
    // Both explain 3, so their order between themselves is left open: the set checks that both are
    // there, and the next line picks the one of tipo 4 wherever it stands.
    QCOMPARE(QSet<int>({trovati[1].tipo, trovati[2].tipo}), QSet<int>({4, 5}));
    const registro::SchemaTrovato &quarto = trovati[1].tipo == 4 ? trovati[1] : trovati[2];
    // The newest and oldest of 7000, 2000 and 8000; no time of tipo 5 may turn up here.
    QCOMPARE(quarto.prove.first().quando, qint64(8000));
    QCOMPARE(quarto.prove.last().quando, qint64(2000));
}

void TestSchemi::nomi()
{
    QSet<QString> visti;
    // The cast goes through the values from 0 up, so the enumerators must stay contiguous and
    // NumeroSchemi must equal their number. A new pattern without a name fails here.
    for (int i = 0; i < registro::NumeroSchemi; ++i) {
        const QString n = registro::NomeSchema(Schema(i));
        QVERIFY(!n.isEmpty());
        visti << n;
    }
    // A name used twice would make the set smaller than the number of patterns.
    QCOMPARE(visti.size(), registro::NumeroSchemi);
    // The set would not notice two names exchanged, so two of them are tied to their exact words.
    QCOMPARE(registro::NomeSchema(Schema::ZeriInFondo), QStringLiteral("Aggiunge zeri in fondo"));
    QCOMPARE(registro::NomeSchema(Schema::RiportoDimenticato), QStringLiteral("Dimentica il riporto"));
}

// Texts no screen writes: garbage, empty, huge, cut or grown real rows. No
// pattern and no fault.
void TestSchemi::testiQualsiasi()
{
    // Takes plain literals and reads them as UTF-8, to keep the list of real rows short.
    const auto R = [](const char *schermata, int tipo, const char *domanda, const char *attesa, const char *data) {
        return Riga(QString::fromUtf8(schermata), tipo, QString::fromUtf8(domanda), QString::fromUtf8(attesa),
                    QString::fromUtf8(data));
    };
    // Real mistakes of the various screens and exercises, so that the altered texts reach the
    // reading code of each and not only its first check.
    const QList<Risposta> vere = {
        R("Formx10", 0, "2,5 x 10 =", "25", "2,50"),
        R("Formd10", 0, "2,5 : 10 =", "0,25", "25"),
        R("Form10", 4, "3,45 + 0,1 =", "3,55", "3,46"),
        R("Form12", 0, "Numerazione + 0,6: casella 3, dopo 0,6", "1,2", "0,12"),
        R("Form10", 1, "3 decimi", "0,3", "30"),
        R("Form10", 2, "da 5 d 3", "50,3", "30,5"),
        R("Form16", 0, "34,5: valore della cifra rossa 5 (d)", "0,5", "50"),
        R("Form21", 0, "I decimi di 34,5", "5 (d)", "3 (da)"),
        R("FormSimL", 0, "Simbolo di decimo", "d", "da"),
        R("FormSimL1", 0, "Nome di d", "decimo", "decina"),
        R("FormColb", 0, "52 - 27: cifra delle decine", "2", "3"),
        R("FormCola", 0, "1,25 + 2,75: cifra dei decimi", "0", "9"),
    };
    // Each row must show a pattern before it is altered; otherwise the empty results below would
    // mean nothing.
    for (const Risposta &r : vere)
        QVERIFY2(!registro::SchemiDi(r).isEmpty(), qPrintable(r.domanda));

    // A hundred thousand nines, far beyond what any integer or double can hold.
    const QString enorme = QString(100000, QLatin1Char('9'));
    // Bare separators, a sign, an exponent, digits of another script that Unicode counts as
    // digits, numbers past 64 bits, a null character and half of a surrogate pair. None may be
    // read as a number that completes a pattern.
    const QStringList strani = {QString(), QStringLiteral(" "), QStringLiteral(","), QStringLiteral(",,"),
                                QStringLiteral("."), QStringLiteral("-1"), QStringLiteral("1e9"),
                                QStringLiteral("\u0663,\u0665"), QStringLiteral("٣ (da)"), QStringLiteral("x"),
                                enorme, enorme + QStringLiteral(",5"), QStringLiteral("0,") + enorme,
                                QStringLiteral("99999999999999999999 x 10 ="),
                                QStringLiteral("1,99999999999999999999 + 0,1 ="), QString(QChar(0)),
                                QStringLiteral("\U0001F600"), QString(QChar(0xD800))};
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    QRandomGenerator caso(23);
    int provate = 0;
    for (const Risposta &vera : vere) {
        for (int campo = 0; campo < 3; ++campo) {
            // One field at a time made strange, the others left as the screen wrote them.
            const auto con = [&](const QString &t) {
                // Works on a copy, so the alterations do not pile up on the real row.
                Risposta r = vera;
                (campo == 0 ? r.domanda : campo == 1 ? r.attesa : r.data) = t;
                return r;
            };
            const QString &originale = campo == 0 ? vera.domanda : campo == 1 ? vera.attesa : vera.data;
            for (const QString &t : strani)
                QVERIFY2(registro::SchemiDi(con(t)).isEmpty(),
                         qPrintable(vera.domanda + QStringLiteral(" / ") + t.left(40)));
            // Cut, grown and scrambled by chance: whatever comes, no fault.
            for (int i = 0; i < 40; ++i) {
                QString t = originale;
                // The upper bound is exclusive, hence the + 1: the position may also be the end of
                // the text, where an insertion appends.
                const qsizetype dove = caso.bounded(qsizetype(t.size() + 1));
                switch (caso.bounded(4)) {
                // Cutting at the full length leaves the text as it was, which is one reason the
                // result is not checked below.
                case 0: t.truncate(dove); break;
                // 0x30 to 0x39, the digits 0 to 9: the number grows but stays readable.
                case 1: t.insert(dove, QChar(char16_t(caso.bounded(0x30, 0x3A)))); break;
                // Any UTF-16 unit from 1 to 0xFFFE, including halves of surrogate pairs.
                case 2: t.insert(dove, QChar(char16_t(caso.bounded(1, 0xFFFF)))); break;
                // From 2 to 1999 copies, for texts that are long yet made of valid pieces.
                default: t = t.repeated(caso.bounded(2, 2000)); break;
                }
                // The result is dropped on purpose: an altered text may still be a genuine
                // mistake. What is tested is that the call returns.
                registro::SchemiDi(con(t));
                ++provate;
            }
        }
    }
    // 12 rows x 3 fields x 40 tries = 1440 calls; the check makes sure the loops were entered.
    QVERIFY(provate > 0);
    // The whole of them as one pupil's answers.
    QList<Risposta> tutte = vere;
    // The strange text fills the screen name as well, with a tipo from 0 to 10.
    for (const QString &t : strani)
        tutte << Riga(t, int(caso.bounded(11)), t, t, t);
    // The real rows do show patterns, but each once for its screen and exercise, below the three
    // that are needed.
    QVERIFY(registro::SchemiTrovati(tutte).isEmpty());
    // A pupil with no answers yet gives an empty list.
    QVERIFY(registro::SchemiTrovati({}).isEmpty());
}

// Supplies main with the application object that the widgets need. The moc include that follows is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSchemi)
#include "test_schemi.moc"
