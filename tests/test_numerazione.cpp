// The counting screens: the sequence of boxes with its steps and picture counts,
// then the six screens driven through their kinds, whole sequences, wrong and
// badly written boxes, Enter's two halves, the focus, and the menu entries.
#include <QApplication>
#include <QtTest>

#include "exercises/graphic/numerazione.h"
#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

using Valori = QList<double>;
// Test data columns travel inside a QVariant, and this declaration lets the sequence rules be such
// a column. The macro has to stand at global scope, before the first addColumn or QFETCH that uses
// the type.
Q_DECLARE_METATYPE(SequenzaNumerazione)

namespace {

// Short form for the draws in the tables. Judging by the rows, k counts from zero among n
// outcomes: V(2, 9) on Form12 gives the third step, 0,3, and V(8, 9) the ninth, 0,9.
double V(int k, int n) { return Ambiente::V(k, n); }

// For texts known to be well written, with a decimal comma, as in the tables. It takes the value
// out of the reading without checking that there is one, so it must not be given the badly written
// texts.
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

CasellaRisposta *Box(Schermata *s, int i) { return Controllo<CasellaRisposta>(s, QStringLiteral("Text1"), i); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }
bool Visibile(Schermata *s, const char *nome) { return Controllo<QWidget>(s, QLatin1String(nome))->isVisibleTo(s); }

// How many of a control array are shown, when they are the first ones; -1 otherwise.
int Prefisso(Schermata *s, const QString &nome)
{
    // Walks the indices from 0 until no control is found, so the array must have no missing index.
    // Shown, shown, hidden gives 2; shown, hidden, shown gives -1, because something is visible
    // after the first gap. With no control at all the count is 0.
    int n = 0;
    bool buco = false;
    for (int i = 0;; ++i) {
        QWidget *w = Controllo<QWidget>(s, nome, i);
        if (!w)
            return n;
        // Visibility is asked relative to the screen, so the answer depends on what the screen has
        // hidden and not on whether its own window is on display.
        if (!w->isVisibleTo(s))
            buco = true;
        else if (buco)
            return -1;
        else
            ++n;
    }
}

// The parts the picture shows: strips or cells, and a hundred per blue square.
int Figura(Schermata *s)
{
    const int celle = Prefisso(s, QStringLiteral("Shape1"));
    const int quadrati = Prefisso(s, QStringLiteral("Picture2"));
    // A gap in either array makes the whole picture wrong. Without this check a -1 would blend
    // into the sum: one square and -1 cells would read as a believable 99.
    if (celle < 0 || quadrati < 0)
        return -1;
    // For 1,75 on Form15 one square and 75 cells give 175. Only the total is compared, so the
    // tables do not say how a full hundred is split between cells and squares.
    return celle + 100 * quadrati;
}

// The boxes shown in yellow: those the picture cannot show.
int Gialle(Schermata *s)
{
    // Hidden boxes are left out even if they still carry the yellow. The conditional operator
    // binds last, so both conditions together decide between 1 and 0.
    int n = 0;
    for (int i = 0; i < SequenzaNumerazione::Caselle; ++i)
        n += Box(s, i)->isVisibleTo(s) && ColoreSfondo(Box(s, i)) == QColor(0xFF, 0xFF, 0x00) ? 1 : 0;
    return n;
}

// Gives a complete answer the way a pupil does, by keys and then Enter. Clearing first matters
// after a wrong answer, which stays in the box: the new keys would otherwise be added to the old
// text.
void Rispondi(CasellaRisposta *box, const QString &testo)
{
    box->clear();
    Scrivi(box, testo);
    PremiInvio(box);
}

Schermata *Apri(Ambiente &amb, const QString &nome, const Valori &estrazioni)
{
    // The draws are prepared before the screen is opened, because opening already produces the
    // first exercise. Their order in the list is the order in which the screen asks for them.
    amb.Rnd(estrazioni);
    return amb.Apri(nome);
}

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name and _data, or once if there
// is none. The first pair works on the bare rules; the others build a fresh Ambiente and expect
// the counts to begin at zero, unless they set them. QCOMPARE and QVERIFY leave the slot at the
// first failure, so later checks can rely on earlier ones.
class TestNumerazione : public QObject {
    Q_OBJECT

private slots:
    // --- the sequence alone ---------------------------------------------------------

    void sequenza_data()
    {
        // The column names must match the QFETCH names in sequenza(), and each row must supply the
        // values in this order. "ultima" is the last box the picture can still show, "inUso" the
        // last box to fill; they differ only when all boxes are used and the picture runs out
        // first.
        QTest::addColumn<SequenzaNumerazione>("regole");
        QTest::addColumn<int>("ultima");
        QTest::addColumn<int>("inUso");
        QTest::addColumn<QString>("primo");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QList<int>>("figura");   // while box 0, 1, … is the one to fill

        // The last pictured box is the capacity divided by the step, rounded down and never above
        // 18. With tenths and capacity 99, step 6 gives 99 / 6 = 16, while step 1 would give 99
        // and is cut to 18.
        const SequenzaNumerazione decimi{.parti = 10, .capienza = 99};
        const SequenzaNumerazione decimiTutte{.parti = 10, .capienza = 99, .tutteLeCaselle = true};
        const SequenzaNumerazione decimiIndietro{.parti = 10, .capienza = 99, .indietro = true};
        const SequenzaNumerazione centesimi{.parti = 100, .capienza = 300};
        const SequenzaNumerazione centesimiUnita{.parti = 100, .capienza = 1100};
        const SequenzaNumerazione centesimiIndietro{.parti = 100, .capienza = 300, .indietro = true};
        // The rules are taken by value, so each row gets its own copy with the step filled in and
        // the constants above stay as they are.
        auto passo = [](SequenzaNumerazione r, int k) { r.PassoNumerazione = k; return r; };

        QTest::newRow("tenths 0,1: capped at 18") << passo(decimi, 1) << 18 << 18 << "0" << "1,8"
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        QTest::newRow("tenths 0,6") << passo(decimi, 6) << 16 << 16 << "0" << "9,6"
            << QList<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96};
        QTest::newRow("tenths 0,9: up to 99 strips") << passo(decimi, 9) << 11 << 11 << "0" << "9,9"
            << QList<int>{0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99};
        // 14 steps of 7 make 98 and a fifteenth would make 105, above 99. The boxes still go on to
        // 18 x 0,7 = 12,6, while the picture stays at 98 for boxes 15 to 18.
        QTest::newRow("all boxes 0,7: stops at 98") << passo(decimiTutte, 7) << 14 << 18 << "0" << "12,6"
            << QList<int>{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 98, 98, 98, 98};
        QTest::newRow("all boxes 1,9") << passo(decimiTutte, 19) << 5 << 18 << "0" << "34,2"
            << QList<int>{0, 19, 38, 57, 76, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95};
        // The tenth step would need exactly 100 strips, one more than the capacity, so the picture
        // ends at box 9 with 90. This row guards the edge of the division.
        QTest::newRow("all boxes 1: 100 strips do not fit") << passo(decimiTutte, 10) << 9 << 18 << "0" << "18"
            << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90};
        QTest::newRow("hundredths 0,75") << passo(centesimi, 75) << 4 << 4 << "0" << "3"
            << QList<int>{0, 75, 150, 225, 300};
        QTest::newRow("hundredths 0,30") << passo(centesimi, 30) << 10 << 10 << "0" << "3"
            << QList<int>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300};
        QTest::newRow("hundredths 0,01") << passo(centesimi, 1) << 18 << 18 << "0" << "0,18"
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        // The larger capacity counts here: 1100 / 175 leaves 6 whole steps, so the last box is 6 x
        // 1,75 = 10,5 and the picture ends at 1050 parts.
        QTest::newRow("with units 1,75") << passo(centesimiUnita, 175) << 6 << 6 << "0" << "10,5"
            << QList<int>{0, 175, 350, 525, 700, 875, 1050};
        QTest::newRow("with units 0,45: capped") << passo(centesimiUnita, 45) << 18 << 18 << "0" << "8,1"
            << QList<int>{0, 45, 90, 135, 180, 225, 270, 315, 360, 405, 450, 495, 540, 585, 630, 675, 720, 765, 810};
        QTest::newRow("backwards 0,1") << passo(decimiIndietro, 1) << 18 << 18 << "1,8" << "0"
            << QList<int>{18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        // Going backwards, the start is the largest multiple that fits, so that the last box is
        // exactly zero: 99 / 12 = 8 steps, and 8 x 12 = 96 parts, or 9,6.
        QTest::newRow("backwards 1,2") << passo(decimiIndietro, 12) << 8 << 8 << "9,6" << "0"
            << QList<int>{96, 84, 72, 60, 48, 36, 24, 12, 0};
        QTest::newRow("backwards 1,1") << passo(decimiIndietro, 11) << 9 << 9 << "9,9" << "0"
            << QList<int>{99, 88, 77, 66, 55, 44, 33, 22, 11, 0};
        QTest::newRow("backwards 0,75") << passo(centesimiIndietro, 75) << 4 << 4 << "3" << "0"
            << QList<int>{300, 225, 150, 75, 0};
        QTest::newRow("backwards 0,01") << passo(centesimiIndietro, 1) << 18 << 18 << "0,18" << "0"
            << QList<int>{18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    }
    void sequenza()
    {
        QFETCH(SequenzaNumerazione, regole);
        QFETCH(int, ultima);
        QFETCH(int, inUso);
        QFETCH(QString, primo);
        QFETCH(QString, ultimo);
        QFETCH(QList<int>, figura);
        QCOMPARE(regole.UltimaCasella(), ultima);
        QCOMPARE(regole.UltimaInUso(), inUso);
        QCOMPARE(regole.Atteso(0), N(primo));
        QCOMPARE(regole.Atteso(inUso), N(ultimo));
        // The start value is the first box when counting down and zero when counting up; a default
        // NumeroFisso stands for that zero.
        QCOMPARE(regole.Inizio(), regole.indietro ? N(primo) : NumeroFisso());
        // Every box one exact step from the one before.
        const NumeroFisso passo = NumeroFisso::Frazione(regole.PassoNumerazione, regole.parti);
        // Stops one short of the last box in use because it compares each box with the next.
        // Counting down, the expected difference is the step taken from zero, that is, its
        // negative.
        for (int i = 0; i < inUso; ++i)
            QCOMPARE(regole.Atteso(i + 1) - regole.Atteso(i), regole.indietro ? NumeroFisso() - passo : passo);
        QList<int> mostrata;
        // The values are gathered first and compared as one list, so a wrong length fails as well
        // as a wrong value.
        for (int i = 0; i <= inUso; ++i)
            mostrata << regole.Figura(i);
        QCOMPARE(mostrata, figura);
        // Goes over all the boxes, including those past the last one in use, which must be neither
        // in use nor beyond the picture. For the 0,7 row with all boxes, only 15 to 18 are beyond
        // it.
        for (int i = 0; i < SequenzaNumerazione::Caselle; ++i) {
            QCOMPARE(regole.InUso(i), i <= inUso);
            QCOMPARE(regole.OltreLaFigura(i), i > ultima && i <= inUso);
        }
    }

    // --- what a new exercise shows ---------------------------------------------------

    void tipi_data()
    {
        // Each row fixes the draws and states what they lead to. "figura" is what the picture
        // shows before any answer: nothing when counting up, the whole starting quantity when
        // counting down.
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QString>("label3");
        QTest::addColumn<int>("caselle");    // boxes shown
        QTest::addColumn<int>("gialle");     // of which yellow, at the end
        QTest::addColumn<int>("figura");
        QTest::addColumn<QString>("frase");  // backwards: the first line of Label4

        // Form12 and Form14 use their first draw for the background, so the step comes from the
        // later ones. The other four screens have no such draw, and their lists start directly
        // with the kind or the step.
        QTest::newRow("Form12 0,3") << "Form12" << Valori{V(4, 18), V(2, 9)} << " + 0,3" << 19 << 0 << 0 << "";
        QTest::newRow("Form12 0,9") << "Form12" << Valori{V(0, 18), V(8, 9)} << " + 0,9" << 12 << 0 << 0 << "";
        // 99 / 6 gives 16 as the last pictured box, so of the 19 boxes shown numbers 17 and 18 are
        // yellow. By the same count a step of 1 leaves 9 yellow boxes, and 1,9 leaves 13.
        QTest::newRow("Form13 0,6") << "Form13" << Valori{V(0, 14)} << " + 0,6" << 19 << 2 << 0 << "";
        // The whole step is written without a comma.
        QTest::newRow("Form13 1") << "Form13" << Valori{V(4, 14)} << " + 1" << 19 << 9 << 0 << "";
        QTest::newRow("Form13 1,9") << "Form13" << Valori{V(13, 14)} << " + 1,9" << 19 << 13 << 0 << "";
        // The second draw picks the kind and the third the step within it: units give k + 1
        // hundredths, tens ten times that, quarters 25 times that. So V(4, 9) is 0,50 among the
        // tens and V(2, 3) is 0,75 among the quarters.
        QTest::newRow("Form14 units") << "Form14" << Valori{V(4, 18), V(0, 3), V(6, 9)} << " + 0,07" << 19 << 0 << 0 << "";
        QTest::newRow("Form14 tens") << "Form14" << Valori{V(4, 18), V(1, 3), V(4, 9)} << " + 0,50" << 7 << 0 << 0 << "";
        QTest::newRow("Form14 quarters") << "Form14" << Valori{V(4, 18), V(2, 3), V(2, 3)} << " + 0,75" << 5 << 0 << 0 << "";
        QTest::newRow("Form15 units") << "Form15" << Valori{V(0, 4), V(0, 9)} << " + 0,01" << 19 << 0 << 0 << "";
        QTest::newRow("Form15 tens") << "Form15" << Valori{V(1, 4), V(8, 9)} << " + 0,90" << 13 << 0 << 0 << "";
        // Here there are four kinds and the quarters go up to seven, so V(6, 7) is 7 x 0,25 =
        // 1,75. The fourth kind counts by fifteens: V(2, 3) is 3 x 0,15 = 0,45.
        QTest::newRow("Form15 quarters 1,75") << "Form15" << Valori{V(2, 4), V(6, 7)} << " + 1,75" << 7 << 0 << 0 << "";
        QTest::newRow("Form15 quarters 1") << "Form15" << Valori{V(2, 4), V(3, 7)} << " + 1,00" << 12 << 0 << 0 << "";
        QTest::newRow("Form15 fifteens") << "Form15" << Valori{V(3, 4), V(2, 3)} << " + 0,45" << 19 << 0 << 0 << "";
        QTest::newRow("Form18 0,1") << "Form18" << Valori{V(0, 12)} << " - 0,1" << 19 << 0 << 18
                                    << "Parti da 1,8 e completa la numerazione togliendo sempre 0,1";
        QTest::newRow("Form18 0,5") << "Form18" << Valori{V(4, 12)} << " - 0,5" << 19 << 0 << 90
                                    << "Parti da 9 e completa la numerazione togliendo sempre 0,5";
        // The tenth outcome does not give a step of 1 but 1,2, the same exercise as the twelfth.
        // The eleventh keeps its plain value, 1,1.
        QTest::newRow("Form18 10 is 1,2") << "Form18" << Valori{V(9, 12)} << " - 1,2" << 9 << 0 << 96
                                          << "Parti da 9,6 e completa la numerazione togliendo sempre 1,2";
        QTest::newRow("Form18 1,1") << "Form18" << Valori{V(10, 12)} << " - 1,1" << 10 << 0 << 99
                                    << "Parti da 9,9 e completa la numerazione togliendo sempre 1,1";
        QTest::newRow("Form18 1,2") << "Form18" << Valori{V(11, 12)} << " - 1,2" << 9 << 0 << 96
                                    << "Parti da 9,6 e completa la numerazione togliendo sempre 1,2";
        QTest::newRow("Form19 units") << "Form19" << Valori{V(0, 3), V(0, 9)} << " - 0,01" << 19 << 0 << 18
                                      << "Parti da 0,18 e completa la numerazione togliendo sempre 0,01";
        // The label keeps two decimals, 0,30, while the sentence drops the final zero and says
        // 0,3. Both are checked as text, so the two ways of writing must not be made the same.
        QTest::newRow("Form19 tens") << "Form19" << Valori{V(1, 3), V(2, 9)} << " - 0,30" << 11 << 0 << 300
                                     << "Parti da 3 e completa la numerazione togliendo sempre 0,3";
        QTest::newRow("Form19 quarters") << "Form19" << Valori{V(2, 3), V(0, 3)} << " - 0,25" << 13 << 0 << 300
                                         << "Parti da 3 e completa la numerazione togliendo sempre 0,25";
    }
    void tipi()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QString, label3);
        QFETCH(int, caselle);
        QFETCH(int, gialle);
        QFETCH(int, figura);
        QFETCH(QString, frase);
        Ambiente amb;
        Schermata *s = Apri(amb, schermata, estrazioni);
        QVERIFY(s);
        QCOMPARE(Testo(s, QStringLiteral("Label3")), label3);
        // On these screens RispostaEsatta holds the step and not the content of the current box.
        // Cutting the first three characters from " + 0,3" leaves "0,3", and the same cut works
        // for the minus sign.
        QCOMPARE(Stato().RispostaEsatta, N(label3.mid(3)));
        QCOMPARE(Figura(s), figura);
        // One pass checks the layout: the shown boxes must come first without a gap, and once a
        // yellow one has appeared no plain one may follow.
        int mostrate = 0, gialleViste = 0;
        bool buco = false;
        for (int i = 0; i < SequenzaNumerazione::Caselle; ++i) {
            CasellaRisposta *b = Box(s, i);
            QVERIFY(b->text().isEmpty());
            // Only the first box accepts an answer at the start, even though the whole row may
            // already be visible.
            QCOMPARE(b->isEnabled(), i == 0);
            const bool gialla = ColoreSfondo(b) == QColor(0xFF, 0xFF, 0x00);
            if (b->isVisibleTo(s)) {
                QVERIFY(!buco);
                ++mostrate;
                if (gialla)
                    ++gialleViste;
                else
                    QCOMPARE(gialleViste, 0);   // the yellow ones are the last
            } else {
                buco = true;
            }
        }
        QCOMPARE(mostrate, caselle);
        QCOMPARE(gialleViste, gialle);
        QCOMPARE(QApplication::focusWidget(), Box(s, 0));
        QVERIFY(!Avanti(s)->isEnabled());
        const QStringList righe = Testo(s, QStringLiteral("Label4")).split(QLatin1Char('\n'));
        QCOMPARE(righe.size(), 2);
        // An empty phrase in the row means counting up, where both lines are fixed texts looked up
        // by key. Counting down, the first line holds the start and the step and so is written out
        // in the table.
        if (frase.isEmpty()) {
            static const QHash<QString, QStringList> chiavi = {
                {QStringLiteral("Form12"), {QStringLiteral("0060"), QStringLiteral("0061")}},
                {QStringLiteral("Form13"), {QStringLiteral("0042"), QStringLiteral("0043")}},
                {QStringLiteral("Form14"), {QStringLiteral("0062"), QStringLiteral("0063")}},
                {QStringLiteral("Form15"), {QStringLiteral("0052"), QStringLiteral("0053")}}};
            QCOMPARE(righe, (QStringList{TestoLingua(chiavi[schermata][0]), TestoLingua(chiavi[schermata][1])}));
        } else {
            QCOMPARE(righe[0], frase);
            QCOMPARE(righe[1], TestoLingua(schermata == QLatin1String("Form18") ? QStringLiteral("0056")
                                                                                 : QStringLiteral("0057")));
        }
        // The comparison above would also pass if the lookup gave an empty text on both sides;
        // this makes sure there is a real second line.
        QVERIFY(!righe[1].isEmpty());
    }

    // --- a whole sequence, then avanti ------------------------------------------------

    void sequenzaIntera_data()
    {
        // In "figura" entry i is the picture once box i is right, so it already shows the quantity
        // for box i + 1. After the last box nothing follows and the value repeats, as with 99, 99
        // in the first row.
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QColor>("sfondo");
        QTest::addColumn<QStringList>("risposte");
        QTest::addColumn<QList<int>>("figura");   // after each right box
        QTest::addColumn<Valori>("prossime");     // the draws of the next exercise
        QTest::addColumn<QString>("prossimo");    // its step label
        QTest::addColumn<int>("figuraProssima");
        QTest::addColumn<int>("gialleProssime");

        // The draw V(4, 18) leads to ColoriSfondo[5]. The draws for the next exercise hold only
        // the step, because the background is drawn once, when the screen opens, and then kept.
        QTest::newRow("Form12 0,9") << "Form12" << Valori{V(4, 18), V(8, 9)} << ColoriSfondo[5]
            << QStringList{"0", "0,9", "1,8", "2,7", "3,6", "4,5", "5,4", "6,3", "7,2", "8,1", "9", "9,9"}
            << QList<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99, 99} << Valori{V(1, 9)} << " + 0,2" << 0 << 0;
        QTest::newRow("Form13 1,9") << "Form13" << Valori{V(13, 14)} << QColor(0xC0, 0xFF, 0xFF)
            << QStringList{"0", "1,9", "3,8", "5,7", "7,6", "9,5", "11,4", "13,3", "15,2", "17,1",
                           "19", "20,9", "22,8", "24,7", "26,6", "28,5", "30,4", "32,3", "34,2"}
            << QList<int>{19, 38, 57, 76, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 95}
            << Valori{V(0, 14)} << " + 0,6" << 0 << 2;
        // Answers are compared by value, so 1,50 counts as 1,5 here, and 3,00 as 3 in the Form19
        // row. The box keeps the text as it was typed.
        QTest::newRow("Form14 0,75") << "Form14" << Valori{V(7, 18), V(2, 3), V(2, 3)} << ColoriSfondo[8]
            << QStringList{"0", "0,75", "1,50", "2,25", "3"} << QList<int>{75, 150, 225, 300, 300}
            << Valori{V(0, 3), V(0, 9)} << " + 0,01" << 0 << 0;
        QTest::newRow("Form15 1,75") << "Form15" << Valori{V(2, 4), V(6, 7)} << QColor(0xFF, 0xC0, 0xFF)
            << QStringList{"0", "1,75", "3,5", "5,25", "7", "8,75", "10,5"}
            << QList<int>{175, 350, 525, 700, 875, 1050, 1050} << Valori{V(3, 4), V(0, 3)} << " + 0,15" << 0 << 0;
        QTest::newRow("Form18 1,2") << "Form18" << Valori{V(9, 12)} << QColor(0x80, 0xFF, 0xFF)
            << QStringList{"9,6", "8,4", "7,2", "6", "4,8", "3,6", "2,4", "1,2", "0"}
            << QList<int>{84, 72, 60, 48, 36, 24, 12, 0, 0} << Valori{V(4, 12)} << " - 0,5" << 90 << 0;
        QTest::newRow("Form19 0,75") << "Form19" << Valori{V(2, 3), V(2, 3)} << QColor(0xC0, 0xFF, 0xC0)
            << QStringList{"3,00", "2,25", "1,5", "0,75", "0"} << QList<int>{225, 150, 75, 0, 0}
            << Valori{V(0, 3), V(0, 9)} << " - 0,01" << 18 << 0;
    }
    void sequenzaIntera()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QColor, sfondo);
        QFETCH(QStringList, risposte);
        QFETCH(QList<int>, figura);
        QFETCH(Valori, prossime);
        QFETCH(QString, prossimo);
        QFETCH(int, figuraProssima);
        QFETCH(int, gialleProssime);
        Ambiente amb;
        // Sounds are switched on so that the empty list checked after the sequence really shows
        // that right answers are silent, and not just that sounds were off.
        Stato().SuoniAttivi = true;
        // The counts come from the menu and go on; only the labels start from "0".
        Stato().ContaEsatti = 4;
        Stato().ContaErrati = 2;
        Schermata *s = Apri(amb, schermata, estrazioni);
        QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
        QCOMPARE(Stato().ContaErrati, qint16(2));
        QCOMPARE(s->Sfondo(), sfondo);

        const int n = int(risposte.size());
        // Box i is answered while it is the only one enabled. A right answer must raise the count,
        // move the picture, lock the box and hand the focus to the next one; after the last box,
        // avanti is enabled and takes the focus instead.
        for (int i = 0; i < n; ++i) {
            Rispondi(Box(s, i), risposte[i]);
            QCOMPARE(Stato().ContaEsatti, qint16(5 + i));
            QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" %1").arg(5 + i));
            QCOMPARE(Figura(s), figura[i]);
            QVERIFY(!Box(s, i)->isEnabled());
            QCOMPARE(Box(s, i)->text(), risposte[i]);
            for (int j = 0; j < SequenzaNumerazione::Caselle; ++j)
                QCOMPARE(Box(s, j)->isEnabled(), j == i + 1 && i + 1 < n);
            QCOMPARE(Avanti(s)->isEnabled(), i == n - 1);
            QCOMPARE(QApplication::focusWidget(), i + 1 < n ? static_cast<QWidget *>(Box(s, i + 1)) : Avanti(s));
        }
        // With fewer than 19 answers the box after the last must be hidden. Form13 uses all 19, so
        // there is no box number n to ask for.
        if (n < SequenzaNumerazione::Caselle)
            QVERIFY(!Box(s, n)->isVisibleTo(s));
        QCOMPARE(amb.suoni, QStringList());   // right boxes are silent
        QCOMPARE(Stato().ContaErrati, qint16(2));

        // Enter on avanti: the next exercise, with the background kept.
        amb.Rnd(prossime);
        // The draws for the next exercise have to be ready before Enter, since avanti builds it at
        // once.
        PremiInvio(Avanti(s));
        QCOMPARE(Testo(s, QStringLiteral("Label3")), prossimo);
        QCOMPARE(s->Sfondo(), sfondo);
        QCOMPARE(Figura(s), figuraProssima);
        QCOMPARE(Gialle(s), gialleProssime);
        QVERIFY(!Avanti(s)->isEnabled());
        for (int j = 0; j < SequenzaNumerazione::Caselle; ++j) {
            QVERIFY(Box(s, j)->text().isEmpty());
            QCOMPARE(Box(s, j)->isEnabled(), j == 0);
        }
        QCOMPARE(QApplication::focusWidget(), Box(s, 0));
        // Moving on neither resets nor changes the score: it is still the 4 set at the start plus
        // one for each box of the finished sequence.
        QCOMPARE(Stato().ContaEsatti, qint16(4 + n));
        QCOMPARE(amb.messaggi.size(), 0);
    }

    // --- wrong and badly written boxes ------------------------------------------------

    void sbagliata_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QStringList>("risposte");   // right box 0, wrong box 1, right box 1
        // The wrong values are close to the right ones: 0,7 for 0,07 on Form14, 0,54 for 0,45 on
        // Form15, and on Form18 1,9, which adds the step to 1,8 where 1,7 takes it away.
        QTest::newRow("Form12") << "Form12" << Valori{V(0, 18), V(2, 9)} << QStringList{"0", "0,4", "0,3"};
        QTest::newRow("Form13") << "Form13" << Valori{V(0, 14)} << QStringList{"0", "0,7", "0,6"};
        QTest::newRow("Form14") << "Form14" << Valori{V(0, 18), V(0, 3), V(6, 9)} << QStringList{"0", "0,7", "0,07"};
        QTest::newRow("Form15") << "Form15" << Valori{V(3, 4), V(2, 3)} << QStringList{"0", "0,54", "0,45"};
        QTest::newRow("Form18") << "Form18" << Valori{V(0, 12)} << QStringList{"1,8", "1,9", "1,7"};
        QTest::newRow("Form19") << "Form19" << Valori{V(2, 3), V(2, 3)} << QStringList{"3", "2,5", "2,25"};
    }
    void sbagliata()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QStringList, risposte);
        Ambiente amb;
        Stato().SuoniAttivi = true;
        Schermata *s = Apri(amb, schermata, estrazioni);
        Rispondi(Box(s, 0), risposte[0]);
        // Taken after the first right box, because that answer has already moved the picture. The
        // wrong answer that follows must leave it exactly here.
        const int figura = Figura(s);

        // A wrong answer costs one error and a sound, but the exercise does not move: the same box
        // stays enabled with its text and the focus, and neither the next box nor avanti opens.
        Rispondi(Box(s, 1), risposte[1]);
        QCOMPARE(amb.suoni, QStringList{QStringLiteral("no.wav")});
        QCOMPARE(Stato().ContaErrati, qint16(1));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
        QVERIFY(Visibile(s, "ComandoIconaNo") && !Visibile(s, "ComandoIconaSi"));
        QCOMPARE(Box(s, 1)->text(), risposte[1]);
        QVERIFY(Box(s, 1)->isEnabled());
        QVERIFY(!Box(s, 2)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Box(s, 1));
        QCOMPARE(Figura(s), figura);
        QVERIFY(!Avanti(s)->isEnabled());

        // Badly written: one message, nothing counted, the text left for correction.
        Rispondi(Box(s, 1), QStringLiteral("0.5"));
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, TestoLingua(QStringLiteral("0019")) + QStringLiteral("\r\n") +
                                            TestoLingua(QStringLiteral("0020")));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        QCOMPARE(Stato().ContaEsatti, qint16(1));
        QCOMPARE(Box(s, 1)->text(), QStringLiteral("0.5"));
        QCOMPARE(QApplication::focusWidget(), Box(s, 1));
        QCOMPARE(amb.suoni.size(), 1);

        // The correction goes on from the same box as if nothing had happened: the icons change
        // over, the second right answer is counted, and the number of sounds stays at the one from
        // the mistake.
        Rispondi(Box(s, 1), risposte[2]);
        QVERIFY(Visibile(s, "ComandoIconaSi") && !Visibile(s, "ComandoIconaNo"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
        QVERIFY(Box(s, 2)->isEnabled());
        QCOMPARE(amb.suoni.size(), 1);
    }

    // --- Enter's two halves, keys and clicks --------------------------------------------

    void invioAlRilascio_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QString>("primo");
        QTest::newRow("Form12") << "Form12" << Valori{V(0, 18), V(2, 9)} << "0";
        QTest::newRow("Form13") << "Form13" << Valori{V(0, 14)} << "0";
        QTest::newRow("Form14") << "Form14" << Valori{V(0, 18), V(0, 3), V(6, 9)} << "0";
        QTest::newRow("Form15") << "Form15" << Valori{V(3, 4), V(2, 3)} << "0";
        QTest::newRow("Form18") << "Form18" << Valori{V(0, 12)} << "1,8";
        QTest::newRow("Form19") << "Form19" << Valori{V(2, 3), V(2, 3)} << "3";
    }
    void invioAlRilascio()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QString, primo);
        Ambiente amb;
        Schermata *s = Apri(amb, schermata, estrazioni);
        CasellaRisposta *b = Box(s, 0);
        // The letters, the minus sign and the space are typed on purpose. The box must drop them
        // and keep digits and comma, so "x-1,8 a" becomes "1,8".
        Scrivi(b, QStringLiteral("x-") + primo + QStringLiteral(" a"));
        QCOMPARE(b->text(), primo);   // the key filter
        QCOMPARE(b->maxLength(), 5);
        // A release whose press went elsewhere, then the press alone: nothing.
        InvioSu(b);
        QVERIFY(b->isEnabled());
        // The press only prepares the answer and the release checks it. Both halves are needed, in
        // this order, so an Enter released here after being pressed on another control does not
        // count as an answer.
        InvioGiu(b);
        QVERIFY(b->isEnabled());
        QCOMPARE(Stato().ContaEsatti, qint16(0));
        InvioSu(b);
        QVERIFY(!b->isEnabled());
        QCOMPARE(Stato().ContaEsatti, qint16(1));
        // Enter in an empty box: nothing.
        PremiInvio(Box(s, 1));
        QVERIFY(Box(s, 1)->isEnabled());
        QCOMPARE(Stato().ContaErrati, qint16(0));
        QCOMPARE(amb.messaggi.size(), 0);
    }

    void soloLaCasellaCorrente()
    {
        Ambiente amb;
        Schermata *s = Apri(amb, QStringLiteral("Form12"), {V(0, 18), V(2, 9)});
        // Box 3 is still disabled, so the typed key and Enter do not reach it and its text stays
        // empty.
        Scrivi(Box(s, 3), QStringLiteral("9"));
        PremiInvio(Box(s, 3));
        QVERIFY(Box(s, 3)->text().isEmpty());
        QCOMPARE(Stato().ContaErrati, qint16(0));
        // A box not yet reached does not answer even when it holds a text.
        Box(s, 3)->setText(QStringLiteral("0,9"));
        // Calls the check directly, past the disabled state. With step 0,3 box 3 expects 3 x 0,3 =
        // 0,9, so the text is right: if the order of the boxes were not respected, the right count
        // would become 1.
        qobject_cast<SchermataNumerazione *>(s)->VerificaCasella(3);
        QCOMPARE(Stato().ContaEsatti, qint16(0));
        QCOMPARE(Stato().ContaErrati, qint16(0));
    }

    void unClicAltroveLasciaLaTastiera_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("indice");
        // An index of -1 stands for a control that is not part of an array, and an empty name for
        // the background area of the screen.
        QTest::newRow("step label") << "Label3" << -1;
        QTest::newRow("instructions") << "Label4" << -1;
        QTest::newRow("unit picture") << "Picture1" << 7;
        QTest::newRow("a later box") << "Text1" << 4;
        QTest::newRow("score panel") << "PicturesattiErrati" << -1;
        QTest::newRow("background") << "" << -1;
    }
    void unClicAltroveLasciaLaTastiera()
    {
        QFETCH(QString, nome);
        QFETCH(int, indice);
        Ambiente amb;
        Schermata *s = Apri(amb, QStringLiteral("Form12"), {V(0, 18), V(2, 9)});
        // After this answer the current box is number 1. None of the clicks may take the keyboard
        // away from it, not even one on box 4, which has not been reached yet.
        Rispondi(Box(s, 0), QStringLiteral("0"));
        QWidget *w = nome.isEmpty() ? s->Area() : Controllo<QWidget>(s, nome, indice);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), Box(s, 1));
        // The keys go to whatever holds the focus, not to a box chosen by the test, so the final
        // count of 2 shows that typing really continues where the pupil left off.
        QTest::keyClick(QApplication::focusWidget(), '0');
        QTest::keyClick(QApplication::focusWidget(), ',');
        QTest::keyClick(QApplication::focusWidget(), '3');
        PremiInvio(QApplication::focusWidget());
        QCOMPARE(Stato().ContaEsatti, qint16(2));
    }

    void azzeraConteggio()
    {
        Ambiente amb;
        Schermata *s = Apri(amb, QStringLiteral("Form18"), {V(0, 12)});
        Rispondi(Box(s, 0), QStringLiteral("1,8"));
        // One right and one wrong answer, the second repeating 1,8 where 1,7 is due, so that both
        // counts are above zero before the reset.
        Rispondi(Box(s, 1), QStringLiteral("1,8"));
        ScegliMenu(s, QStringLiteral("MenuAzzera"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
        QCOMPARE(Stato().ContaEsatti, qint16(0));
        QCOMPARE(Stato().ContaErrati, qint16(0));
        QCOMPARE(Box(s, 1)->text(), QStringLiteral("1,8"));   // the exercise stays
        Rispondi(Box(s, 1), QStringLiteral("1,7"));
        // Counting starts again from one, and the wrong text kept in the box could still be
        // replaced and accepted.
        QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    }

    // --- from the menu and back -----------------------------------------------------------

    void dalMenu_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::newRow("Command5") << "Command5" << "Form12" << Valori{V(0, 18), V(0, 9)};
        QTest::newRow("Command6") << "Command6" << "Form13" << Valori{V(0, 14)};
        QTest::newRow("Command7") << "Command7" << "Form14" << Valori{V(0, 18), V(0, 3), V(0, 9)};
        QTest::newRow("Command8") << "Command8" << "Form15" << Valori{V(0, 4), V(0, 9)};
        QTest::newRow("Command9") << "Command9" << "Form18" << Valori{V(0, 12)};
        QTest::newRow("Command12") << "Command12" << "Form19" << Valori{V(0, 3), V(0, 9)};
    }
    void dalMenu()
    {
        QFETCH(QString, voce);
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        Ambiente amb;
        // The menu uses a draw of its own when it opens. The draws for the exercise are given
        // afterwards, just before the click that opens its screen.
        Schermata *menu = Apri(amb, QStringLiteral("FormMenuGrafici"), {V(0, 18)});
        QVERIFY(Controllo<QWidget>(menu, voce)->isEnabled());
        amb.Rnd(estrazioni);
        Clicca(menu, voce);
        Schermata *s = Ambiente::Corrente();
        QVERIFY(s);
        QCOMPARE(s->Nome(), schermata);
        QCOMPARE(QApplication::focusWidget(), Box(s, 0));
        QCOMPARE(Testo(s, QStringLiteral("mnuEsci")), QStringLiteral("Esci"));
        // Leaving and confirming must bring back the menu the exercise was opened from.
        QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuGrafici"));
    }
};

// Provides main(), with the application object that widgets and focus need, and runs the slots.
// The moc output is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_MAIN(TestNumerazione)
#include "test_numerazione.moc"
