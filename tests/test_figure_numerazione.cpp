// The pictures of the counting screens laid out on displays of three shapes and
// again after a resize: the units of strips in two rows clear of the answer grid,
// the hundredth cells in their columns inside their units, the red lines in front.
#include <QImage>
#include <QtTest>
#include <array>

#include "exercises/graphic/numerazione.h"
#include "services/stato.h"
#include "supporto.h"

using Valori = QList<double>;

namespace {

double V(int k, int n) { return Ambiente::V(k, n); }

QWidget *W(Schermata *s, const char *nome, int i = -1) { return Controllo<QWidget>(s, QLatin1String(nome), i); }

// Whether w lies in front of every other child of its parent that passes the test.
template <class Filtro>
bool Davanti(QWidget *w, Filtro altro)
{
    const QObjectList &figli = w->parentWidget()->children();
    const qsizetype mio = figli.indexOf(w);
    for (qsizetype i = mio + 1; i < figli.size(); ++i)
        if (altro(figli[i]))
            return false;
    return true;
}

bool EForma(QObject *o) { return qobject_cast<Forma *>(o) != nullptr; }

void ControllaStrisce(Schermata *s, bool regolaDisegnata)
{
    const int lato = Twip(W(s, "Picture1", 2)).width();
    const QRect label3 = W(s, "Label3")->geometry();
    for (int i = 0; i < 5; ++i) {
        QWidget *alto = W(s, "Picture1", i);
        QWidget *basso = W(s, "Picture1", i + 5);
        const int left = 200 + i * (lato + 100);
        QCOMPARE(Twip(alto).topLeft(), QPoint(left, 100));
        QCOMPARE(Twip(basso).x(), left);
        if (regolaDisegnata)
            QCOMPARE(Twip(basso).y(), lato + 200);
        QVERIFY(basso->geometry().top() > alto->geometry().bottom());
        QVERIFY2(basso->geometry().bottom() < label3.top(), "the lower units run into the answer grid");
    }
    QVERIFY(W(s, "Picture1", 4)->geometry().right() < s->Area()->width());
    for (int u = 0; u < 10; ++u) {
        QWidget *unita = W(s, "Picture1", u);
        auto *linea = Controllo<Linea>(s, QStringLiteral("Line3"), u);
        QCOMPARE(linea->parentWidget(), unita);
        QVERIFY(Davanti(linea, EForma));
        int x = -1;
        for (int j = 0; j < 10; ++j) {
            QWidget *f = W(s, "Shape1", 10 * u + j);
            QCOMPARE(f->parentWidget(), unita);
            QVERIFY(f->geometry().left() > x);   // left to right
            QVERIFY(f->geometry().right() < unita->width());
            x = f->geometry().left();
        }
        // The red line between the fifth and the sixth strip: the half unit.
        QVERIFY(Twip(W(s, "Shape1", 10 * u + 4)).right() < linea->X1());
        QVERIFY(linea->X1() < Twip(W(s, "Shape1", 10 * u + 5)).left());
        QCOMPARE(linea->X2(), linea->X1());
    }
}

void ControllaCelle(Schermata *s, bool quadrate)
{
    int unita = 0;
    while (W(s, "Picture1", unita))
        ++unita;
    QVERIFY(unita > 0);
    QVERIFY(W(s, "Shape1", 100 * unita - 1));
    QVERIFY(!W(s, "Shape1", 100 * unita));
    const QRect prima = Twip(W(s, "Picture1", 0));
    for (int u = 0; u < unita; ++u) {
        QWidget *p = W(s, "Picture1", u);
        if (quadrate)
            QCOMPARE(Twip(p).size(), QSize(prima.height(), prima.height()));
        auto *linea = Controllo<Linea>(s, QStringLiteral("Line3"), u);
        QCOMPARE(linea->parentWidget(), p);
        QVERIFY(Davanti(linea, EForma));
        const int x4 = Twip(W(s, "Shape1", 100 * u + 40)).x(), x5 = Twip(W(s, "Shape1", 100 * u + 50)).x();
        if (quadrate)
            QCOMPARE(linea->X1(), double(x5));
        QVERIFY(x4 < linea->X1() && linea->X1() <= x5);
        QCOMPARE(linea->X2(), linea->X1());

        const QPoint passo(Twip(W(s, "Shape1", 100 * u + 10)).x(), Twip(W(s, "Shape1", 100 * u + 1)).y());
        for (int i = 0; i < 100; ++i) {
            QWidget *f = W(s, "Shape1", 100 * u + i);
            const int c = i / 10, r = i % 10;
            QCOMPARE(f->parentWidget(), p);
            // Column by column, top to bottom.
            QCOMPARE(Twip(f).topLeft(), QPoint(passo.x() * c, passo.y() * r));
            QVERIFY2(p->rect().contains(f->geometry()), "a cell is cut by its unit");
            if (r < 9)
                QVERIFY(!f->geometry().intersects(W(s, "Shape1", 100 * u + i + 1)->geometry()));
            if (c < 9)
                QVERIFY(!f->geometry().intersects(W(s, "Shape1", 100 * u + i + 10)->geometry()));
        }
        // The grid fills its unit.
        const QRect ultima = W(s, "Shape1", 100 * u + 99)->geometry();
        QVERIFY(ultima.right() >= p->width() * 95 / 100);
        QVERIFY(ultima.bottom() >= p->height() * 95 / 100);
    }
}

void Ridimensiona(Schermata *s, QSize display)
{
    s->ImpostaGeometria(QRect(QPoint(0, 0), display));
    s->RidisponiControlli();
}

}  // namespace

class TestFigureNumerazione : public QObject {
    Q_OBJECT

    static void Dimensioni()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<QSize>("poi");
        QTest::addColumn<bool>("regola");      // the designed layout holds on the first display
        QTest::addColumn<bool>("regolaPoi");   // and on the second
    }
    // regole: whether the designed layout holds at 800 x 600, 1280 x 1024, 1920 x 1080.
    static void Righe(const char *schermata, const Valori &estrazioni, std::array<bool, 3> regole = {})
    {
        const QSize a(800, 600), b(1280, 1024), c(1920, 1080);
        QTest::addRow("%s 800x600, then 1920x1080", schermata) << schermata << estrazioni << a << c << regole[0]
                                                               << regole[2];
        QTest::addRow("%s 1280x1024, then 800x600", schermata) << schermata << estrazioni << b << a << regole[1]
                                                               << regole[0];
        QTest::addRow("%s 1920x1080, then 1280x1024", schermata) << schermata << estrazioni << c << b << regole[2]
                                                                 << regole[1];
    }

private slots:
    void strisce_data()
    {
        Dimensioni();
        // The units are nearly square, except on the wide display and, for the
        // narrower design of Form18, on the 5:4 one.
        Righe("Form12", {V(0, 18), V(2, 9)}, {true, true, false});
        Righe("Form13", {V(0, 14)}, {true, true, false});
        Righe("Form18", {V(0, 12)}, {true, false, false});
    }
    void strisce()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QSize, display);
        QFETCH(QSize, poi);
        QFETCH(bool, regola);
        QFETCH(bool, regolaPoi);
        Ambiente amb(true, display);
        amb.Rnd(estrazioni);
        Schermata *s = amb.Apri(schermata);
        ControllaStrisce(s, regola);
        if (QTest::currentTestFailed())
            return;
        Ridimensiona(s, poi);
        ControllaStrisce(s, regolaPoi);
    }

    void celle_data()
    {
        Dimensioni();
        Righe("Form14", {V(0, 18), V(0, 3), V(0, 9)});
        Righe("Form15", {V(0, 4), V(0, 9)});
        Righe("Form19", {V(0, 3), V(0, 9)});
    }
    void celle()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QSize, display);
        QFETCH(QSize, poi);
        Ambiente amb(true, display);
        amb.Rnd(estrazioni);
        Schermata *s = amb.Apri(schermata);
        const bool quadrate = schermata == QLatin1String("Form19");
        ControllaCelle(s, quadrate);
        if (QTest::currentTestFailed())
            return;
        Ridimensiona(s, poi);
        ControllaCelle(s, quadrate);
    }

    // What the pupil sees: yellow parts with a black border, the red line drawn
    // over them, white where nothing is coloured yet.
    void disegno_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<int>("unita");
        QTest::addColumn<int>("mostrate");   // parts shown in that unit
        QTest::newRow("Form18 from 1,8") << "Form18" << Valori{V(0, 12)} << 1 << 8;
        QTest::newRow("Form19 from 3") << "Form19" << Valori{V(2, 3), V(2, 3)} << 2 << 100;
        QTest::newRow("Form19 from 0,18") << "Form19" << Valori{V(0, 3), V(0, 9)} << 0 << 18;
    }
    void disegno()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(int, unita);
        QFETCH(int, mostrate);
        Ambiente amb(true, QSize(1280, 1024));
        amb.Rnd(estrazioni);
        Schermata *s = amb.Apri(schermata);
        QWidget *u = W(s, "Picture1", unita);
        const int parti = schermata == QLatin1String("Form18") ? 10 : 100;
        const QImage img = u->grab().toImage();
        for (int i = 0; i < parti; ++i) {
            const QRect g = W(s, "Shape1", parti * unita + i)->geometry();
            const QPoint centro = g.center();
            QCOMPARE(img.pixelColor(centro), i < mostrate ? QColor(0xFF, 0xFF, 0x00) : QColor(Qt::white));
            if (i < mostrate && g.left() > 2)   // the first lies under the unit's border
                QCOMPARE(img.pixelColor(g.left() + 1, centro.y()), QColor(Qt::black));
        }
        // Across the first part shown (a strip or the top row of cells), the line is red.
        auto *linea = Controllo<Linea>(s, QStringLiteral("Line3"), unita);
        const int x = qRound(linea->X1() / TwipPerPixel);
        const int y = W(s, "Shape1", parti * unita)->geometry().center().y() / (parti == 10 ? 4 : 1);
        bool rossa = false;
        for (int dx = -1; dx <= 1; ++dx)
            rossa = rossa || img.pixelColor(x + dx, y) == QColor(0xFF, 0x00, 0x00);
        QVERIFY2(rossa, "the red line is hidden");
    }

    // The instructions, the step and the typed values are never cut, with the
    // designed fonts or with fonts that grow with the screen.
    void testiInteri_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("grande");
        const struct {
            const char *nome;
            Valori estrazioni;
        } schermate[] = {{"Form12", {V(0, 18), V(8, 9)}},          {"Form13", {V(13, 14)}},
                         {"Form14", {V(0, 18), V(2, 3), V(2, 3)}}, {"Form15", {V(2, 4), V(6, 7)}},
                         {"Form18", {V(9, 12)}},                   {"Form19", {V(0, 3), V(0, 9)}}};
        for (const auto &d : schermate)
            for (QSize display : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)})
                for (bool grande : {false, true})
                    QTest::addRow("%s %dx%d%s", d.nome, display.width(), display.height(), grande ? " large" : "")
                        << d.nome << d.estrazioni << display << grande;
    }
    void testiInteri()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QSize, display);
        QFETCH(bool, grande);
        Ambiente amb(true, display);
        Stato().TestoGrande = grande;
        amb.Rnd(estrazioni);
        Schermata *s = amb.Apri(schermata);
        auto *label4 = Controllo<Etichetta>(s, QStringLiteral("Label4"));
        QVERIFY(TestoEntra(label4->CarattereDisegnato(), label4->contentsRect(),
                           Qt::TextWordWrap | label4->alignment(), label4->text()));
        auto *label3 = Controllo<QLabel>(s, QStringLiteral("Label3"));
        QVERIFY(label3->fontMetrics().horizontalAdvance(label3->text()) < label3->contentsRect().width());
        // The widest value a box takes.
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"), 0);
        QVERIFY(box->fontMetrics().horizontalAdvance(QStringLiteral("34,2")) < box->width() - 8);
        QVERIFY(box->fontMetrics().height() < box->height());
    }

    void quadratiBlu()
    {
        Ambiente amb(true, QSize(1920, 1080));
        amb.Rnd({V(0, 4), V(0, 9)});
        Schermata *s = amb.Apri(QStringLiteral("Form15"));
        // Three columns, four rows, numbered row by row, left of the unit.
        for (int i = 0; i < 12; ++i) {
            const QRect q = W(s, "Picture2", i)->geometry();
            if (i % 3)
                QVERIFY(q.left() > W(s, "Picture2", i - 1)->geometry().right());
            if (i >= 3)
                QVERIFY(q.top() > W(s, "Picture2", i - 3)->geometry().bottom());
            QVERIFY(q.right() < W(s, "Picture1", 0)->geometry().left());
            QVERIFY(q.bottom() < W(s, "Label3")->geometry().top());
        }
    }
};

QTEST_MAIN(TestFigureNumerazione)
#include "test_figure_numerazione.moc"
