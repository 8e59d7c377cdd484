// The pictures of the counting screens laid out on displays of three shapes and
// again after a resize: the units of strips in two rows clear of the answer grid,
// the hundredth cells in their columns inside their units, the red lines in front.
#include <QImage>
#include <QtTest>
#include <algorithm>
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

// Where the parts of a unit begin across (or down): each shape reaches over the
// border it shares with the next one.
QList<int> Inizi(const QList<QRect> &parti, bool across)
{
    QList<int> v;
    for (const QRect &r : parti)
        v.append(across ? r.left() : r.top());
    return v;
}

// The parts of a unit, numbered down the columns, fill it exactly: neighbours
// share one border of three pixels, nothing is left over at the far edge, and
// the parts are equal within a pixel. The red line runs down the border between
// the fifth column and the sixth, on the half unit.
void ControllaParti(Schermata *s, QWidget *unita, int primo, int colonne, int righe, Linea *linea)
{
    constexpr int bordo = 3;
    for (int asse = 0; asse < 2; ++asse) {
        const bool across = asse == 0;
        const int n = across ? colonne : righe, lato = across ? unita->width() : unita->height();
        QList<QRect> fila;
        for (int k = 0; k < n; ++k)
            fila.append(W(s, "Shape1", primo + (across ? k * righe : k))->geometry());
        const QList<int> inizio = Inizi(fila, across);
        QCOMPARE(inizio.first(), 0);
        int minimo = lato, massimo = 0;
        for (int k = 0; k < n; ++k) {
            const int fine = across ? fila[k].left() + fila[k].width() : fila[k].top() + fila[k].height();
            QCOMPARE(fine, k + 1 < n ? inizio[k + 1] + bordo : lato);
            const int parte = fine - inizio[k] - bordo;
            minimo = qMin(minimo, parte);
            massimo = qMax(massimo, parte);
        }
        QVERIFY2(massimo - minimo <= 1, "equal parts drawn unequal");
    }
    const int x5 = W(s, "Shape1", primo + colonne / 2 * righe)->x();
    QCOMPARE(linea->parentWidget(), unita);
    QVERIFY(Davanti(linea, EForma));
    QCOMPARE(linea->X2(), linea->X1());
    const double x = linea->X1() / TwipPerPixel;
    QVERIFY2(x - 1 >= x5 && x + 1 <= x5 + bordo, "the red line leaves the border between the halves");
    QVERIFY2(qAbs(x - unita->width() / 2.0) <= 1, "the red line is not on the half");
}

// A unit stands where it was designed, keeps its shape within a pixel and lies
// whole on the screen.
void ControllaUnita(Schermata *s, QWidget *unita, const QRect &disegno)
{
    QCOMPARE(unita->geometry(), s->DaDisegno(disegno));
    // Each side within a pixel of the designed one times the one factor.
    QVERIFY2(qAbs(unita->width() - LunghezzaOra(disegno.width()) / TwipPerPixel) < 1, "a unit lost its shape");
    QVERIFY2(qAbs(unita->height() - LunghezzaOra(disegno.height()) / TwipPerPixel) < 1, "a unit lost its shape");
    QVERIFY(s->DaDisegno(QRect(QPoint(0, 0), s->Disegno())).contains(unita->geometry()));
}

void ControllaStrisce(Schermata *s)
{
    const QRect label3 = W(s, "Label3")->geometry();
    for (int u = 0; u < 10; ++u) {
        QWidget *unita = W(s, "Picture1", u);
        // Form13's design is too narrow for the margin of 200: its units are centred.
        const int sinistra = s->Nome() == QLatin1String("Form13") ? 70 : 200;
        ControllaUnita(s, unita, QRect(sinistra + u % 5 * 2110, u < 5 ? 100 : 2210, 2010, 1935));
        if (u >= 5)
            QVERIFY(unita->geometry().top() > W(s, "Picture1", u - 5)->geometry().bottom());
        QVERIFY2(unita->geometry().bottom() < label3.top(), "the units run into the answer grid");
        for (int j = 0; j < 10; ++j)
            QCOMPARE(W(s, "Shape1", 10 * u + j)->parentWidget(), unita);
        ControllaParti(s, unita, 10 * u, 10, 1, Controllo<Linea>(s, QStringLiteral("Line3"), u));
        if (QTest::currentTestFailed())
            return;
    }
}

void ControllaCelle(Schermata *s, const QList<QPoint> &posti)
{
    const int unita = int(posti.size());
    QVERIFY(W(s, "Shape1", 100 * unita - 1));
    QVERIFY(!W(s, "Shape1", 100 * unita));
    QVERIFY(!W(s, "Picture1", unita));
    for (int u = 0; u < unita; ++u) {
        QWidget *p = W(s, "Picture1", u);
        ControllaUnita(s, p, QRect(posti[u], QSize(3000, 3000)));
        for (int i = 0; i < 100; ++i)
            QCOMPARE(W(s, "Shape1", 100 * u + i)->parentWidget(), p);
        // Column by column, top to bottom.
        QVERIFY(W(s, "Shape1", 100 * u + 1)->y() > W(s, "Shape1", 100 * u)->y());
        QVERIFY(W(s, "Shape1", 100 * u + 10)->x() > W(s, "Shape1", 100 * u)->x());
        ControllaParti(s, p, 100 * u, 10, 10, Controllo<Linea>(s, QStringLiteral("Line3"), u));
        if (QTest::currentTestFailed())
            return;
    }
}

QList<QPoint> PostiCelle(const QString &schermata)
{
    if (schermata == QLatin1String("Form15"))
        return {QPoint(3480, 600)};
    return {QPoint(120, 120), QPoint(3480, 120), QPoint(6840, 120)};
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
    }
    static void Righe(const char *schermata, const Valori &estrazioni)
    {
        const QSize a(800, 600), b(1280, 1024), c(1920, 1080), d(768, 1024);
        QTest::addRow("%s 800x600, then 1920x1080", schermata) << schermata << estrazioni << a << c;
        QTest::addRow("%s 1280x1024, then 768x1024", schermata) << schermata << estrazioni << b << d;
        QTest::addRow("%s 1920x1080, then 1280x1024", schermata) << schermata << estrazioni << c << b;
        QTest::addRow("%s 768x1024, then 800x600", schermata) << schermata << estrazioni << d << a;
    }

private slots:
    void strisce_data()
    {
        Dimensioni();
        Righe("Form12", {V(0, 18), V(2, 9)});
        Righe("Form13", {V(0, 14)});
        Righe("Form18", {V(0, 12)});
    }
    void strisce()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QSize, display);
        QFETCH(QSize, poi);
        Ambiente amb(true, display);
        amb.Rnd(estrazioni);
        Schermata *s = amb.Apri(schermata);
        ControllaStrisce(s);
        if (QTest::currentTestFailed())
            return;
        Ridimensiona(s, poi);
        ControllaStrisce(s);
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
        ControllaCelle(s, PostiCelle(schermata));
        if (QTest::currentTestFailed())
            return;
        Ridimensiona(s, poi);
        ControllaCelle(s, PostiCelle(schermata));
    }

    // What the pupil sees across a unit: yellow parts, one black border of three
    // pixels between neighbours (the red line drawn over the middle one), the
    // yellow of every part as wide as the others within a pixel, no white sliver
    // among them, and white where nothing is coloured yet.
    void disegno_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<Valori>("estrazioni");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<int>("unita");
        QTest::addColumn<int>("mostrate");   // parts shown across the top row of that unit
        for (QSize d : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)}) {
            const QByteArray n = QByteArray::number(d.width()) + 'x' + QByteArray::number(d.height());
            QTest::addRow("Form18 from 9,6, %s", n.constData()) << "Form18" << Valori{V(11, 12)} << d << 0 << 10;
            QTest::addRow("Form18 from 1,8, %s", n.constData()) << "Form18" << Valori{V(0, 12)} << d << 1 << 8;
            QTest::addRow("Form19 from 3, %s", n.constData()) << "Form19" << Valori{V(2, 3), V(2, 3)} << d << 2 << 10;
            QTest::addRow("Form19 from 0,18, %s", n.constData()) << "Form19" << Valori{V(0, 3), V(0, 9)} << d << 0 << 2;
        }
    }
    void disegno()
    {
        QFETCH(QString, schermata);
        QFETCH(Valori, estrazioni);
        QFETCH(QSize, display);
        QFETCH(int, unita);
        QFETCH(int, mostrate);
        Ambiente amb(true, display);
        amb.Rnd(estrazioni);
        Schermata *s = amb.Apri(schermata);
        QWidget *u = W(s, "Picture1", unita);
        const QImage img = u->grab().toImage();
        const int parti = schermata == QLatin1String("Form18") ? 10 : 100;
        const int y = W(s, "Shape1", parti * unita)->geometry().center().y();
        // Runs of colour across, inside the unit's sunken border of two pixels:
        // 'g' yellow, 'n' border (black, or red where the line crosses), 'b' white.
        QList<std::pair<char, int>> tratti;
        QList<int> rossi;
        for (int x = 2; x < u->width() - 2; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == QColor(0xFF, 0x00, 0x00))
                rossi.append(x);
            // The red line crossing white is part of the white.
            const bool bianco = c == QColor(Qt::white) ||
                                (c == QColor(0xFF, 0x00, 0x00) && !tratti.isEmpty() && tratti.last().first == 'b');
            const char k = c == QColor(0xFF, 0xFF, 0x00) ? 'g' : bianco ? 'b' : 'n';
            if (!tratti.isEmpty() && tratti.last().first == k)
                ++tratti.last().second;
            else
                tratti.append({k, 1});
        }
        QString letti;
        for (const auto &[k, n] : tratti)
            letti += QStringLiteral("%1%2 ").arg(QLatin1Char(k)).arg(n);
        const auto messaggio = [&](const char *cosa) { return qPrintable(QStringLiteral("%1: %2").arg(cosa, letti)); };
        QList<int> gialli;
        for (qsizetype i = 0; i < tratti.size(); ++i) {
            const auto [k, n] = tratti[i];
            if (k == 'g')
                gialli.append(n);
            else if (k == 'b')
                QVERIFY2(gialli.size() == mostrate && i == tratti.size() - 1, messaggio("white among the parts"));
            else if (i > 0 && i + 1 < tratti.size())
                QVERIFY2(n == 3, messaggio("a border between parts is not one border wide"));
        }
        QCOMPARE(gialli.size(), mostrate);
        QVERIFY2(*std::max_element(gialli.begin(), gialli.end()) - *std::min_element(gialli.begin(), gialli.end()) <= 1,
                 messaggio("equal parts drawn unequal"));
        // The red line, in front, on the border between the fifth column and the sixth.
        const int x5 = W(s, "Shape1", parti * unita + parti / 2)->x();
        QCOMPARE(rossi, QList<int>({x5, x5 + 1}));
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
            for (QSize display : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)})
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
        // On the screen and clear of "avanti", so that nothing of it is hidden.
        QVERIFY2(s->Area()->rect().contains(label4->geometry()), "the instructions run off the screen");
        QVERIFY2(!label4->geometry().intersects(Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->geometry()),
                 "the instructions run under avanti");
        auto *label3 = Controllo<QLabel>(s, QStringLiteral("Label3"));
        QVERIFY(label3->fontMetrics().horizontalAdvance(label3->text()) < label3->contentsRect().width());
        // The widest value a box takes.
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"), 0);
        QVERIFY(box->fontMetrics().horizontalAdvance(QStringLiteral("34,2")) < box->width() - 8);
        QVERIFY(box->fontMetrics().height() < box->height());
    }

    void quadratiBlu_data()
    {
        QTest::addColumn<QSize>("display");
        for (QSize d : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)})
            QTest::addRow("%dx%d", d.width(), d.height()) << d;
    }
    void quadratiBlu()
    {
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        amb.Rnd({V(0, 4), V(0, 9)});
        Schermata *s = amb.Apri(QStringLiteral("Form15"));
        // Three columns, four rows, numbered row by row, left of the unit; square.
        for (int i = 0; i < 12; ++i) {
            const QRect q = W(s, "Picture2", i)->geometry();
            QVERIFY2(qAbs(q.width() - q.height()) <= 1, "a blue square lost its shape");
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
