// The scaler's arithmetic on a screen built for the purpose.
#include <QFontDatabase>
#include <QtTest>

#include "services/controlli.h"
#include "services/ridimensiona.h"
#include "services/schermata.h"
#include "services/stato.h"
#include "supporto.h"

class TestRidimensiona : public QObject {
    Q_OBJECT

    // A screen of 9000 × 6000 twips (600 × 400 pixels) with a label, a line and a
    // frame holding a square.
    struct Prova {
        // Declared before r, so r is destroyed first, while the screen it points to still exists.
        Schermata s{QStringLiteral("Prova"), QSize(9000, 6000), false};
        Etichetta *etichetta;
        Linea *linea;
        QFrame *riquadro;
        Forma *dentro;
        clsResize r;
        Prova()
        {
            etichetta = s.NuovaEtichetta(nullptr, QStringLiteral("Label1"), -1, QRect(1000, 500, 2000, 700),
                                         QStringLiteral("x"), Carattere(QStringLiteral("Arial"), 12));
            linea = new Linea(s.Area(), Qt::red, 2);
            linea->ImpostaEstremi(300, 600, 3000, 600);
            s.Registra(linea, QStringLiteral("Line1"));
            riquadro = s.NuovoRiquadro(nullptr, QStringLiteral("Frame1"), -1, QRect(4500, 3000, 3000, 1500), Qt::blue);
            dentro = s.NuovaForma(riquadro, QStringLiteral("Shape1"), 0, QRect(150, 300, 600, 450),
                                  Forma::Tipo::Rettangolo, Qt::yellow);
            // Naming the form does not fix the list of controls yet:
            // flushWithTheContainerStaysInside adds a shape after this call and still finds it
            // scaled.
            r.SetSourceForm(&s);
        }
        // The geometry must be set before the scaler is called, because the factor comes from the
        // size the screen has at that moment.
        void Dimensiona(QSize pixel) { s.ImpostaGeometria(QRect(QPoint(0, 0), pixel)); r.ResizeControls(); }
    };

private slots:
    // QtTest calls init and cleanup around each slot, and around each row of a slot with data, so
    // no case inherits the display of another.
    void init() { Piattaforma::ImpostaDisplay(QSize(800, 600)); }
    void cleanup() { Piattaforma::ImpostaDisplay(QSize()); }

    void sizeFormToScreenCentresThreeQuarters()
    {
        Prova p;
        p.r.SizeFormToScreen(75);
        // 12000 × 9000 twips of display: 9000 × 6750 at 1500, 1125.
        QCOMPARE(p.s.geometry(), QRect(100, 75, 600, 450));
        QVERIFY(!p.r.NeedsInitialise);
        // The design's own size is recorded, not the one just given: the screen now stands 6750
        // twips high, yet the height kept for later factors is 6000.
        QCOMPARE(p.r.RecordedWidth, 9000);
        QCOMPARE(p.r.RecordedHeight, 6000);
        // Label, line, frame and the shape inside the frame: a nested control gets its own record.
        QCOMPARE(p.r.ControlGeometry.size(), 4);
    }

    void doublingTheScreenDoublesEveryControlAndTheFont()
    {
        Prova p;
        p.r.SizeFormToScreen(75);
        // Read at 600 × 450 pixels, where the factor is the smaller of 1 and 1.125, so this is the
        // designed font size.
        const double punti = p.etichetta->font().pointSizeF();
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(Twip(p.etichetta), QRect(2000, 1000, 4000, 1400));
        // The pixels are rounded from the twips: 2000 / 15 = 133.3 gives 133 and 1000 / 15 = 66.7
        // gives 67. Going back from pixels would give 133 × 15 = 1995, so the exact 2000 above
        // cannot be worked out from the widget's geometry.
        QCOMPARE(p.etichetta->geometry(), QRect(133, 67, 267, 93));
        QCOMPARE(p.etichetta->font().pointSizeF(), 2 * punti);
        QCOMPARE(p.linea->X1(), 600.0);
        QCOMPARE(p.linea->Y2(), 1200.0);
        QCOMPARE(p.linea->X2(), 6000.0);
        // Inside a container, in the container's coordinates.
        QCOMPARE(Twip(p.dentro), QRect(300, 600, 1200, 900));
        QCOMPARE(Twip(p.riquadro), QRect(9000, 6000, 6000, 3000));
    }

    // Goes back and forth between a round size and seven awkward ones, from 601 × 403 to 823 ×
    // 469. The same pixels come back only if rounding errors are not carried from one resize into
    // the next.
    void repeatedResizesDoNotAccumulateRounding()
    {
        Prova p;
        p.r.SizeFormToScreen(75);
        p.Dimensiona(QSize(1200, 800));
        const QRect pieno = p.etichetta->geometry();
        const QRect pienoDentro = p.dentro->geometry();
        for (int i = 0; i < 7; ++i) {
            p.Dimensiona(QSize(601 + 37 * i, 403 + 11 * i));
            p.Dimensiona(QSize(1200, 800));
        }
        QCOMPARE(p.etichetta->geometry(), pieno);
        QCOMPARE(p.dentro->geometry(), pienoDentro);
        QCOMPARE(Twip(p.etichetta), QRect(2000, 1000, 4000, 1400));
    }

    // A display wider (or taller) than the design: one factor, the smaller, and
    // the design centred; squares stay square.
    void oneFactorWithTheDesignCentred_data()
    {
        QTest::addColumn<QSize>("pixel");
        QTest::addColumn<QRect>("etichetta");   // pixels
        QTest::addColumn<QRect>("dentro");      // pixels, in the frame
        // The factors are 1200 / 600 = 2 and 600 / 400 = 1.5, so 1.5 is used. The design is then
        // 13500 of 18000 twips wide, which leaves 2250 on each side; the label's left is 1000 ×
        // 1.5 + 2250 = 3750 twips, or 250 pixels. The shape in the frame gets no such offset: 150
        // × 1.5 = 225 twips, 15 pixels.
        QTest::newRow("wide") << QSize(1200, 600) << QRect(250, 50, 200, 70) << QRect(15, 30, 60, 45);
        // The width holds the factor at 1, and the spare 6000 twips of height put 3000 above the
        // design: the label's top is 500 + 3000 = 3500 twips, 233 pixels.
        QTest::newRow("tall") << QSize(600, 800) << QRect(67, 233, 133, 47) << QRect(10, 20, 40, 30);
    }
    void oneFactorWithTheDesignCentred()
    {
        QFETCH(QSize, pixel);
        QFETCH(QRect, etichetta);
        QFETCH(QRect, dentro);
        Prova p;
        p.r.SizeFormToScreen(75);
        p.Dimensiona(pixel);
        QCOMPARE(p.etichetta->geometry(), etichetta);
        QCOMPARE(p.dentro->geometry(), dentro);
        const double f = qMin(pixel.width() / 600.0, pixel.height() / 400.0);
        QCOMPARE(p.r.Fattore(), f);
        // The origin is in twips, half of what the scaled design leaves free in each direction; it
        // is zero in the direction that set the factor.
        QCOMPARE(p.r.Origine(), QPointF((pixel.width() * 15 - 9000 * f) / 2, (pixel.height() * 15 - 6000 * f) / 2));
        // The line moves with the design, its ends by the same factor.
        QCOMPARE(p.linea->X1(), p.r.Origine().x() + 300 * f);
        QCOMPARE(p.linea->Y1(), p.r.Origine().y() + 600 * f);
        QCOMPARE(p.etichetta->font().pointSizeF(), 12 * f);
        // An unscaled left keeps its designed place within the centred design.
        ImpostaTag(p.etichetta, QStringLiteral("@W,H"));
        p.Dimensiona(pixel);
        QCOMPARE(Twip(p.etichetta).topLeft(), (p.r.Origine() + QPointF(1000, 500)).toPoint());
    }

    // A control designed flush with its container's bottom right corner stays
    // inside the container at any size, however the container's edges round.
    void flushWithTheContainerStaysInside()
    {
        Prova p;
        // 2400 + 600 = 3000 and 1050 + 450 = 1500, exactly the frame's size. The shape is added
        // before SizeFormToScreen, so it is recorded with the rest.
        auto *angolo = p.s.NuovaForma(p.riquadro, QStringLiteral("Shape2"), -1, QRect(2400, 1050, 600, 450),
                                      Forma::Tipo::Rettangolo, Qt::red);
        p.r.SizeFormToScreen(75);
        // Widths that rarely fall on whole pixels. At 601 the frame's edges lie at 300.5 and
        // 500.83 pixels while its scaled width is 200.33, so rounding the width and rounding the
        // edges can differ by a pixel.
        for (int w = 601; w < 700; w += 7) {
            p.Dimensiona(QSize(w, 400 + w % 13));
            QVERIFY2(p.riquadro->rect().contains(angolo->geometry()),
                     qPrintable(QStringLiteral("at %1 px: %2,%3 %4x%5 in %6x%7").arg(w)
                                    .arg(angolo->x()).arg(angolo->y()).arg(angolo->width()).arg(angolo->height())
                                    .arg(p.riquadro->width()).arg(p.riquadro->height())));
            // Being inside is not enough: equal corners also rule out a one-pixel gap at the right
            // or the bottom.
            QCOMPARE(angolo->geometry().bottomRight(), p.riquadro->rect().bottomRight());
        }
    }

    // "Testo grande" is one step larger than the design's own factor: a
    // quarter more, the same step the menu's choice sets on every screen.
    void largeTextIsOneStepLarger()
    {
        QCOMPARE(PassoTestoGrande, 1.25);
        Prova p;
        p.r.SizeFormToScreen(75);
        p.r.PassoCaratteri = PassoTestoGrande;
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(p.r.FattoreCaratteri(), 2.5);
        // 12 pt at twice the design's size.
        QCOMPARE(p.etichetta->font().pointSizeF(), 30.0);
        p.r.PassoCaratteri = 1;
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(p.etichetta->font().pointSizeF(), 24.0);
    }

    // A text fitted with the large-text step is never smaller than the same
    // text fitted without it, even where a size in between fits worse than a
    // smaller one (line breaks, hinting).
    void fittingWithTheStepIsNeverSmaller_data()
    {
        QTest::addColumn<double>("passo");
        QTest::addColumn<double>("atteso");
        QTest::newRow("without the step") << 1.0 << 10.0;
        QTest::newRow("with the step") << 1.25 << 12.0;
    }
    void fittingWithTheStepIsNeverSmaller()
    {
        QFETCH(double, passo);
        QFETCH(double, atteso);
        ImpostaPassoTesto(passo);
        // Fits at 10 points and below, and at exactly 12, the size without the step.
        const auto entra = [](const QFont &f) { return f.pointSizeF() <= 10 || qFuzzyCompare(f.pointSizeF(), 12.0); };
        QFont f = Carattere(QStringLiteral("Arial"), 15);
        QCOMPARE(CarattereCheEntra(f, entra).pointSizeF(), atteso);
        ImpostaPassoTesto(1);
    }

    // The screens take the step from the pupil's choice.
    void theChoiceSetsTheStep()
    {
        Piattaforma::ImpostaDisplay(QSize(1200, 800));
        for (const bool grande : {false, true}) {
            Stato().TestoGrande = grande;
            auto *s = new Schermata(QStringLiteral("Prova"), QSize(9000, 6000), false);
            auto *e = s->NuovaEtichetta(nullptr, QStringLiteral("Label1"), -1, QRect(1000, 500, 2000, 700),
                                        QStringLiteral("x"), Carattere(QStringLiteral("Arial"), 12));
            s->Apri();
            const double f = Stato().Ridimensionatore->Fattore();
            QCOMPARE(e->font().pointSizeF(), 12 * f * (grande ? 1.25 : 1));
            Stato().Ridimensionatore.reset();
            delete s;
        }
        Stato().TestoGrande = false;
    }

    // A button's picture grows with its caption, large text included.
    void picturesGrowWithTheText()
    {
        Prova p;
        auto *b = p.s.NuovoBottone(nullptr, QStringLiteral("Command1"), -1, QRect(300, 4500, 2000, 900),
                                   QStringLiteral("avanti"), Carattere(QStringLiteral("Arial"), 12),
                                   QStringLiteral("avanti"));
        p.r.SizeFormToScreen(75);
        // The icon size at factor 1, the base for both comparisons below.
        const QSize progetto = b->iconSize();
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(b->iconSize(), progetto * 2);
        p.r.PassoCaratteri = PassoTestoGrande;
        // The screen keeps its size here and only the text step has changed, so the scaler must
        // not skip a resize to the same dimensions.
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(b->iconSize(), progetto * 2 * PassoTestoGrande);
    }

    // A band kept free at an edge (the keypad's): the design fits what is left.
    void reservedMarginsShrinkTheDesign()
    {
        Prova p;
        p.r.SizeFormToScreen(75);
        p.Dimensiona(QSize(1200, 800));
        // 200 of the 800 pixels are taken at the bottom, leaving 1200 × 600. That gives the factor
        // 1.5 and the same label position as the "wide" row above.
        p.s.RiservaMargini(QMargins(0, 0, 0, 200));
        p.r.ResizeControls();
        QCOMPARE(p.r.Fattore(), 1.5);
        QCOMPARE(p.etichetta->geometry(), QRect(250, 50, 200, 70));
        // The frame ends at (3000 + 1500) × 1.5 = 6750 twips, 450 pixels, above the reserved band
        // that starts at 600.
        QVERIFY(p.riquadro->geometry().bottom() < 600);
        // Empty margins must bring back the full-size layout, with nothing left over from the
        // reserved band.
        p.s.RiservaMargini(QMargins());
        p.r.ResizeControls();
        QCOMPARE(p.etichetta->geometry(), QRect(133, 67, 267, 93));
    }

    void tagsLimitWhatIsScaled_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QRect>("atteso");
        // The size used is twice the design in both directions, so the origin is zero and a part
        // left unscaled shows its designed value. A tag restricts scaling when it begins with @,
        // and then just the letters listed are scaled, in either case.
        QTest::newRow("none") << QString() << QRect(2000, 1000, 4000, 1400);
        QTest::newRow("@W,H") << QStringLiteral("@W,H") << QRect(1000, 500, 4000, 1400);
        QTest::newRow("lower case @l") << QStringLiteral("@l") << QRect(2000, 500, 2000, 700);
        QTest::newRow("xyz counts as all") << QStringLiteral("xyz") << QRect(2000, 1000, 4000, 1400);
        QTest::newRow("@ alone scales nothing") << QStringLiteral("@") << QRect(1000, 500, 2000, 700);
    }
    void tagsLimitWhatIsScaled()
    {
        QFETCH(QString, tag);
        QFETCH(QRect, atteso);
        Prova p;
        ImpostaTag(p.etichetta, tag);
        p.r.SizeFormToScreen(75);
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(Twip(p.etichetta), atteso);
    }

    void lineTagsMoveEachEndSeparately()
    {
        Prova p;
        // For a line the four letters stand for end coordinates instead of a position and a size,
        // so one end can move while the other stays.
        ImpostaTag(p.linea, QStringLiteral("@L,H"));
        p.r.SizeFormToScreen(75);
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(p.linea->X1(), 600.0);    // L: x1
        QCOMPARE(p.linea->Y1(), 600.0);    // no T
        QCOMPARE(p.linea->X2(), 3000.0);   // no W
        QCOMPARE(p.linea->Y2(), 1200.0);   // H: y2
    }

    void firstResizeOnlyRecords()
    {
        // SizeFormToScreen is left out on purpose: the first ResizeControls then takes 1200
        // pixels, 18000 twips, as the design width and moves nothing. Going down to 600 × 400
        // afterwards halves the label.
        Prova p;
        p.s.ImpostaGeometria(QRect(0, 0, 1200, 800));
        p.r.ResizeControls();
        QVERIFY(!p.r.NeedsInitialise);
        QCOMPARE(Twip(p.etichetta), QRect(1000, 500, 2000, 700));
        QCOMPARE(p.r.RecordedWidth, 18000);
        p.s.ImpostaGeometria(QRect(0, 0, 600, 400));
        p.r.ResizeControls();
        QCOMPARE(Twip(p.etichetta), QRect(500, 250, 1000, 350));
    }

    void minimisedScreenIsNotScaledUntilRestored()
    {
        Prova p;
        p.r.SizeFormToScreen(75);
        p.s.show();
        p.s.showMinimized();
        if (!p.s.isMinimized())
            QSKIP("this platform does not minimise windows");
        const QRect prima = Twip(p.etichetta);
        // While the screen is minimised the call must leave the controls alone; the same size
        // asked for after showNormal has to scale them, so the skipped call may not count as done.
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(Twip(p.etichetta), prima);
        p.s.showNormal();
        p.Dimensiona(QSize(1200, 800));
        QCOMPARE(Twip(p.etichetta), QRect(2000, 1000, 4000, 1400));
    }

    void releasedControlsAndScreensAreSkipped()
    {
        // On the heap, so that the screen can be destroyed while altro, a second scaler on the
        // same form, is still alive.
        auto *p = new Prova;
        p->r.SizeFormToScreen(75);
        delete p->dentro;
        p->Dimensiona(QSize(1200, 800));   // no crash on the destroyed control
        QCOMPARE(Twip(p->etichetta), QRect(2000, 1000, 4000, 1400));
        clsResize altro;
        altro.SetSourceForm(&p->s);
        delete p;
        // The scaler notices that its form is gone and reports null; the two calls after this must
        // then return without touching it.
        QCOMPARE(altro.SourceForm(), nullptr);
        altro.ResizeControls();
        altro.SizeFormToScreen(75);
    }

    // A designed family that is not installed is asked for by the name of its
    // first installed stand-in, the font Qt would have drawn with anyway.
    void designedFamiliesAskForAnInstalledStandIn()
    {
        // Without stand-ins the family is asked for as designed; the choice
        // follows the stand-ins given later.
        QFont::removeSubstitutions(QStringLiteral("Arial"));
        QCOMPARE(Carattere(QStringLiteral("Arial"), 12).family(), QStringLiteral("Arial"));
        Ambiente amb;
        for (const char *nome : {"Comic Sans MS", "Arial", "MS Sans Serif", "DejaVu Sans"}) {
            const QString famiglia = QString::fromLatin1(nome);
            const QFont f = Carattere(famiglia, 12);
            QVERIFY2(QFontDatabase::hasFamily(f.family()), nome);
            if (QFontDatabase::hasFamily(famiglia)) {
                QCOMPARE(f.family(), famiglia);
                continue;
            }
            QString primo;
            // Repeats the choice independently: the first entry in Qt's own substitution order
            // that is installed. If none were, primo would stay empty and the comparison would
            // fail.
            for (const QString &s : QFont::substitutes(famiglia))
                if (primo.isEmpty() && QFontDatabase::hasFamily(s))
                    primo = s;
            QCOMPARE(f.family(), primo);
            QCOMPARE(QFontInfo(f).family(), QFontInfo(QFont(famiglia)).family());
        }
        const QFont ignoto = Carattere(QStringLiteral("Nessun carattere così"), 12);
        QCOMPARE(ignoto.family(), QStringLiteral("Nessun carattere così"));
    }

    void aCaptionTooLargeFindsItsSizeInFewTries_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("punti");
        QTest::addColumn<QSize>("spazio");
        QTest::addColumn<int>("flag");
        // Wrapping matters to the search: with it a smaller font also changes where lines break,
        // while the rows without it break only at a newline in the text.
        const int aCapo = int(Qt::AlignCenter | Qt::TextWordWrap);
        QTest::newRow("splash title, large text") << "Numeri virgolati" << 112.5 << QSize(714, 343) << aCapo;
        QTest::newRow("one line, much too wide") << "Esercitazioni matematiche" << 40.0 << QSize(300, 60)
                                                 << int(Qt::AlignHCenter | Qt::AlignTop);
        QTest::newRow("two lines of their own") << "Parti da 3\ne conta per 0,1" << 30.0 << QSize(260, 90)
                                               << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("a sentence wrapped in a narrow box")
            << "Scrivi il numero che vedi nella casella e premi Invio" << 28.0 << QSize(220, 200) << aCapo;
    }

    // Every size tried costs Qt a font of its own: the guess, made with the
    // font already loaded, leaves the search two or three sizes to try, and
    // the size found is the largest that fits.
    void aCaptionTooLargeFindsItsSizeInFewTries()
    {
        QFETCH(QString, testo);
        QFETCH(double, punti);
        QFETCH(QSize, spazio);
        QFETCH(int, flag);
        const QFont f = Carattere(QStringLiteral("Comic Sans MS"), punti);
        const QRect r(QPoint(0, 0), spazio);
        // The case is meaningful only if the starting size is too large.
        QVERIFY(!TestoEntra(f, r, flag, testo));
        int prove = 0;
        // Counts the sizes the search tries; StimaCheEntra is worked out beforehand and does not
        // pass through here.
        const auto entra = [&](const QFont &c) {
            ++prove;
            return TestoEntra(c, r, flag, testo);
        };
        const QFont trovato = CarattereCheEntra(f, entra, StimaCheEntra(f, r, flag, testo));
        QVERIFY2(prove <= 4, qPrintable(QStringLiteral("%1 sizes tried, guess %2, found %3").arg(prove).arg(StimaCheEntra(f, r, flag, testo)).arg(trovato.pointSizeF())));
        QVERIFY(TestoEntra(trovato, r, flag, testo));
        QFont poco = trovato;
        // Half a point more must already be too large, which ties the result to within 0.5 of the
        // largest size that fits.
        poco.setPointSizeF(trovato.pointSizeF() + 0.5);
        QVERIFY(!TestoEntra(poco, r, flag, testo));
    }

    void everyScreenFollowsTheDisplay()
    {
        // A real screen of the program: its controls stay in proportion at two sizes.
        for (QSize d : {QSize(1024, 768), QSize(1920, 1080)}) {
            Ambiente amb(true, d);
            // The draws are supplied before the screen opens, so they are in place for whatever it
            // draws while opening.
            amb.Rnd({Ambiente::V(0, 18)});
            Schermata *s = amb.Apri(QStringLiteral("FormMenu"));
            QVERIFY(s);
            QCOMPARE(s->geometry(), QRect(QPoint(0, 0), d));
            auto *b = Controllo<QWidget>(s, QStringLiteral("Command2"));
            const QSize area = s->Area()->size();
            // The design here is 9945 × 6270 twips. The factor is taken from the drawing area, not
            // from the display, and the leftover is split evenly on both sides as in the fixture.
            const double f = qMin(area.width() * 15.0 / 9945, area.height() * 15.0 / 6270);
            const double sinistra = (area.width() - 9945 * f / 15) / 2;
            // One pixel of tolerance, because widget geometry is whole pixels while the expected
            // value is not rounded.
            QVERIFY(qAbs(b->x() - (sinistra + 2640 * f / 15)) <= 1);
            QVERIFY(qAbs(b->width() - 4500 * f / 15) <= 1);
            QVERIFY(qAbs(b->y() - ((area.height() - 6270 * f / 15) / 2 + 240 * f / 15)) <= 1);
        }
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestRidimensiona)
#include "test_ridimensiona.moc"
