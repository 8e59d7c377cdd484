// The row of big digits: which labels a number shows and with what text, where
// the row stands in its box, and the same on every screen that shows one, at
// several display sizes and after a later resize.
#include <QtTest>

#include "exercises/numbers/rigacifre.h"
#include "services/controlli.h"
#include "services/esercizio.h"
#include "services/numero.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;
using Testi = QStringList;
using Interi = QList<int>;

namespace {

// Unwraps the parsed number at once, so the tables may hold only text that LeggiNumero can read.
NumeroFisso N(QString testo) { return LeggiNumero(testo).value(); }

// Copies a container into a QList of the same element type, so that results can be compared with
// the lists stored in the test tables.
template <class A>
QList<typename A::value_type> Lista(const A &a) { return QList<typename A::value_type>(a.begin(), a.end()); }

}  // namespace

// Tests the row of digits in three layers. First come the texts TestiRiga gives for a number, then
// the left edges SinistreRiga works out from a box width and seven label widths, and last real
// screens, where both must agree with the widgets. The screen test calls SinistreRiga for its
// expected positions, so its verdict on them rests on the fixed numbers in sinistre.
class TestRigaCifre : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must change together.
    void testi_data();
    void testi();
    void sinistre_data();
    void sinistre();
    void sulloSchermo_data();
    void sulloSchermo();
};

void TestRigaCifre::testi_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<Testi>("testi");   // Lh1, Lda1, Lu1, Virgola1, Ld1, Lc1, Lm1
    // Places in front of the number stay empty, but a zero that belongs to it is kept. Digits
    // carry a leading space and the comma does not; the texts must match to the character.
    QTest::newRow("10") << "10" << Testi{"", " 1", " 0", "", "", "", ""};
    QTest::newRow("7") << "7" << Testi{"", "", " 7", "", "", "", ""};
    QTest::newRow("100") << "100" << Testi{" 1", " 0", " 0", "", "", "", ""};
    QTest::newRow("305") << "305" << Testi{" 3", " 0", " 5", "", "", "", ""};
    // The zero before the comma and the one after it are both shown, while the unused last place
    // is empty rather than zero.
    QTest::newRow("0,05") << "0,05" << Testi{"", "", " 0", ",", " 0", " 5", ""};
    QTest::newRow("3,5") << "3,5" << Testi{"", "", " 3", ",", " 5", "", ""};
    QTest::newRow("32,3") << "32,3" << Testi{"", " 3", " 2", ",", " 3", "", ""};
    QTest::newRow("999,9") << "999,9" << Testi{" 9", " 9", " 9", ",", " 9", "", ""};
    QTest::newRow("0,007") << "0,007" << Testi{"", "", " 0", ",", " 0", " 0", " 7"};
    QTest::newRow("20,04") << "20,04" << Testi{"", " 2", " 0", ",", " 0", " 4", ""};
    QTest::newRow("0,909") << "0,909" << Testi{"", "", " 0", ",", " 9", " 0", " 9"};
    QTest::newRow("99,999") << "99,999" << Testi{"", " 9", " 9", ",", " 9", " 9", " 9"};
    QTest::newRow("506,08") << "506,08" << Testi{" 5", " 0", " 6", ",", " 0", " 8", ""};
}

void TestRigaCifre::testi()
{
    QFETCH(QString, numero);
    QFETCH(Testi, testi);
    QCOMPARE(Lista(TestiRiga(N(numero))), testi);
}

void TestRigaCifre::sinistre_data()
{
    QTest::addColumn<int>("riquadro");
    QTest::addColumn<Interi>("larghezze");
    QTest::addColumn<Interi>("sinistre");
    // 4867 - 1200 - 300 = 3367; every label 100 after the right edge of the one before.
    QTest::newRow("3,5: comma not in the sum") << 9735 << Interi{0, 0, 1200, 300, 1200, 0, 0}
                                               << Interi{3367, 3467, 3567, 4867, 5267, 6567, 6667};
    // Odd widths are halved down: 4747 - 607 - 300.
    QTest::newRow("odd widths") << 9495 << Interi{0, 0, 1215, 0, 0, 0, 0}
                                << Interi{3840, 3940, 4040, 5355, 5455, 5555, 5655};
    // 4627 - 6000 / 2 - 300 = 1327. Three steps of 1100 bring the comma to 4627, and its 250 plus
    // the gap put the next digit at 4977.
    QTest::newRow("six digits") << 9255 << Interi{1000, 1000, 1000, 250, 1000, 1000, 1000}
                                << Interi{1327, 2427, 3527, 4627, 4977, 6077, 7177};
    // 1000 - 1000 - 300 = -300: a negative left is returned as it is, not raised to zero.
    QTest::newRow("narrow box: starts left of it") << 2000 << Interi{0, 1000, 1000, 0, 0, 0, 0}
                                                   << Interi{-300, -200, 900, 2000, 2100, 2200, 2300};
}

void TestRigaCifre::sinistre()
{
    QFETCH(int, riquadro);
    QFETCH(Interi, larghezze);
    QFETCH(Interi, sinistre);
    // Starts at zero and is filled without a bounds check, so a row may not list more than
    // EtichetteRiga widths.
    std::array<int, EtichetteRiga> l{};
    std::copy(larghezze.begin(), larghezze.end(), l.begin());
    QCOMPARE(Lista(SinistreRiga(riquadro, l)), sinistre);
}

void TestRigaCifre::sulloSchermo_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<QSize>("display");
    // The number draw counts from zero: 998 of 999 gives 999, which the class then shows as 99,9
    // or 0,999 or leaves whole. Order matters, since the values are taken one after another.
    QTest::addColumn<V>("estrazioni");   // background, class, number (and on Form16 the place)
    QTest::addColumn<V>("dopo");         // a later exercise, the one looked at; or none
    QTest::addColumn<Testi>("testi");
    QTest::addColumn<bool>("grande");     // "Testo grande": the fonts follow the scale
    // This row lists no number draw; the class draw is the last value it supplies.
    QTest::newRow("Form11 10, 800x600") << "Form11" << QSize(800, 600) << V{0.1, Ambiente::V(2, 9)}
                                        << V{} << Testi{"", " 1", " 0", "", "", "", ""} << false;
    QTest::newRow("Form11 99,9, 800x600") << "Form11" << QSize(800, 600)
                                          << V{0.1, Ambiente::V(3, 9), Ambiente::V(998, 999)} << V{}
                                          << Testi{"", " 9", " 9", ",", " 9", "", ""} << false;
    QTest::newRow("Form21 0,099, 1280x1024") << "Form21" << QSize(1280, 1024)
                                             << V{0.1, Ambiente::V(8, 9), Ambiente::V(98, 99)} << V{}
                                             << Testi{"", "", " 0", ",", " 0", " 9", " 9"} << false;
    QTest::newRow("Form22 0,999, 1920x1080") << "Form22" << QSize(1920, 1080)
                                             << V{0.1, Ambiente::V(5, 9), Ambiente::V(998, 999)} << V{}
                                             << Testi{"", "", " 0", ",", " 9", " 9", " 9"} << false;
    // Form16 takes a fourth value, the place, so its rows need one entry more than those of the
    // other screens.
    QTest::newRow("Form16 99,999, 800x600") << "Form16" << QSize(800, 600)
                                            << V{0.1, Ambiente::V(2, 10), Ambiente::V(99998, 99999), Ambiente::V(2, 6)} << V{}
                                            << Testi{"", " 9", " 9", ",", " 9", " 9", " 9"} << false;
    QTest::newRow("Form16 999,9, 800x600") << "Form16" << QSize(800, 600)
                                           << V{0.1, Ambiente::V(6, 10), Ambiente::V(9998, 9999), Ambiente::V(2, 6)} << V{}
                                           << Testi{" 9", " 9", " 9", ",", " 9", "", ""} << false;
    QTest::newRow("Form16 1, 1920x1080") << "Form16" << QSize(1920, 1080)
                                         << V{0.1, Ambiente::V(1, 10), Ambiente::V(0, 99), Ambiente::V(2, 6)} << V{}
                                         << Testi{"", "", " 1", "", "", "", ""} << false;
    // Labels shown before and hidden now are 0 wide again.
    QTest::newRow("Form22 999, then 0,5") << "Form22" << QSize(1280, 1024)
                                          << V{0.1, Ambiente::V(0, 9), Ambiente::V(998, 999)}
                                          << V{0.1, Ambiente::V(3, 9), Ambiente::V(4, 999)}
                                          << Testi{"", "", " 0", ",", " 5", "", ""} << false;
    // Five digits give way to one, so four digit labels and the comma must disappear and the row
    // must be centred afresh on the single 7.
    QTest::newRow("Form16 99,999, then 7") << "Form16" << QSize(800, 600)
                                           << V{0.1, Ambiente::V(2, 10), Ambiente::V(99998, 99999), Ambiente::V(2, 6)}
                                           << V{0.1, Ambiente::V(1, 10), Ambiente::V(6, 99), Ambiente::V(2, 6)}
                                           << Testi{"", "", " 7", "", "", "", ""} << false;
    QTest::newRow("Form16 99,999, big text, 1920x1080")
        << "Form16" << QSize(1920, 1080) << V{0.1, Ambiente::V(2, 10), Ambiente::V(99998, 99999), Ambiente::V(2, 6)}
        << V{} << Testi{"", " 9", " 9", ",", " 9", " 9", " 9"} << true;
    QTest::newRow("Form11 99,9, big text, 800x600")
        << "Form11" << QSize(800, 600) << V{0.1, Ambiente::V(3, 9), Ambiente::V(998, 999)} << V{}
        << Testi{"", " 9", " 9", ",", " 9", "", ""} << true;
}

// The texts, the hidden labels 0 wide, the shown ones as wide as their text,
// the lefts of the row from the box's present width, the digits inside the box;
// a later resize lays the row out again for the new size.
void TestRigaCifre::sulloSchermo()
{
    QFETCH(QString, schermata);
    QFETCH(QSize, display);
    QFETCH(V, estrazioni);
    QFETCH(V, dopo);
    QFETCH(Testi, testi);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    // Set before the screen is opened, so that the first layout already uses the larger text.
    Stato().TestoGrande = grande;
    amb.Rnd(estrazioni);
    Schermata *s = amb.Apri(schermata);
    QVERIFY(s);
    if (!dopo.isEmpty()) {
        amb.Rnd(dopo);
        // The cast is unchecked: a row that fills "dopo" must name a screen derived from
        // SchermataEsercizio.
        static_cast<SchermataEsercizio *>(s)->GeneraEsercizio();
    }
    auto *box = Controllo<QWidget>(s, QStringLiteral("Picture1"));
    QVERIFY(box);
    int larghezzaPrima = 0;
    // The first pass looks at the screen as opened, the second at the same exercise after the
    // resize at the end of the loop body.
    for (int giro = 0; giro < 2; ++giro) {
        if (giro == 1)
            QVERIFY(box->width() < larghezzaPrima);   // the scaler did run
        else
            QCOMPARE(Stato().Ridimensionatore->FattoreCaratteri() > Stato().Ridimensionatore->Fattore() * 1.1, grande);
        larghezzaPrima = box->width();
        std::array<int, EtichetteRiga> larghezze{};
        for (int i = 0; i < EtichetteRiga; ++i) {
            auto *e = Controllo<QLabel>(s, QLatin1String(NomiRiga[i]));
            QVERIFY(e);
            QCOMPARE(e->text(), testi[i]);
            QCOMPARE(e->isHidden(), testi[i].isEmpty());
            if (testi[i].isEmpty()) {
                // Hidden labels still enter the sum of widths, so an old width left on one would
                // shift the whole row.
                QCOMPARE(Twip(e).width(), 0);
            } else {
                QCOMPARE(Twip(e).width(), e->sizeHint().width() * TwipPerPixel);
                QVERIFY(box->rect().contains(e->geometry()));
                // The labels are designed 120 twips down in a box 2295 high, and that proportion
                // must hold to within a pixel after rounding.
                QVERIFY(qAbs(e->y() - 120.0 * box->height() / 2295) <= 1);
            }
            larghezze[i] = Twip(e).width();
            // Checked on hidden labels too, so that one shown by a later exercise already has the
            // right size, 72 points times the font factor.
            QCOMPARE(e->font().pointSizeF(), 72 * Stato().Ridimensionatore->FattoreCaratteri());
        }
        // The expected lefts come from the widths just measured, because text widths depend on the
        // fonts installed and cannot be written into the table.
        const auto sinistre = SinistreRiga(Twip(box).width(), larghezze);
        for (int i = 0; i < EtichetteRiga; ++i)
            QCOMPARE(Twip(Controllo<QWidget>(s, QLatin1String(NomiRiga[i]))).x(), sinistre[i]);
        // Four fifths in whole pixels: 800 × 600 becomes 640 × 480.
        s->resize(s->width() * 4 / 5, s->height() * 4 / 5);
        // No event loop is running inside the slot, so posted events are delivered by hand before
        // the next pass reads the geometry.
        QCoreApplication::sendPostedEvents();
    }
}

// A main() of its own, so this test has to be built as a separate program from the scaler's.
QTEST_MAIN(TestRigaCifre)
#include "test_rigacifre.moc"
