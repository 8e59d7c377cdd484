// The squares of the grid screens on displays of four shapes and again after a
// resize: a hundred-square fills its unit exactly, its lines one border wide and
// its squares equal; unit squares keep their shape and their equal gaps.
#include <QtTest>
#include <algorithm>

#include "exercises/graphic/quadrati.h"
#include "supporto.h"

namespace {

const QList<QSize> Schermi = {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)};

QByteArray Nome(QSize d) { return QByteArray::number(d.width()) + 'x' + QByteArray::number(d.height()); }

QList<QWidget *> Serie(Schermata *s, const char *nome, int n)
{
    QList<QWidget *> v;
    for (int i = 0; i < n; ++i)
        v.append(Controllo<QWidget>(s, QLatin1String(nome), i));
    return v;
}

// Equal within a pixel.
bool Uguali(const QList<int> &v)
{
    return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()) <= 1;
}

// Ten by ten squares numbered down the columns over spazio: the first in its
// top left corner, neighbours overlapping by their border of one pixel, the
// last closing on the far edges, all of one size within a pixel.
void ControllaGriglia(const QList<QWidget *> &q, const QRect &spazio)
{
    QCOMPARE(q[0]->geometry().topLeft(), spazio.topLeft());
    QList<int> larghezze, altezze;
    for (int k = 0; k < 10; ++k) {
        const QRect colonna = q[10 * k]->geometry(), riga = q[k]->geometry();
        larghezze.append(colonna.width());
        altezze.append(riga.height());
        QCOMPARE(colonna.right(), k < 9 ? q[10 * (k + 1)]->geometry().left() : spazio.right());
        QCOMPARE(riga.bottom(), k < 9 ? q[k + 1]->geometry().top() : spazio.bottom());
    }
    for (int i = 0; i < 100; ++i) {
        const QRect g = q[i]->geometry();
        QCOMPARE(g.left(), q[10 * (i / 10)]->geometry().left());
        QCOMPARE(g.top(), q[i % 10]->geometry().top());
        QCOMPARE(g.size(), QSize(larghezze[i / 10], altezze[i % 10]));
    }
    QVERIFY2(Uguali(larghezze + altezze), "squares of the grid drawn unequal");
}

void Ridimensiona(Schermata *s, QSize display)
{
    s->ImpostaGeometria(QRect(QPoint(0, 0), display));
    s->RidisponiControlli();
}

}  // namespace

class TestQuadrati : public QObject {
    Q_OBJECT

    // Where the grid stands and how large its unit is designed.
    static QRect SpazioGriglia(Schermata *s, QWidget *genitore, int lato)
    {
        if (genitore != s->Area())
            return genitore->rect();
        return s->DaDisegno(QRect(7320, 2160, lato, lato));
    }

private slots:
    void initTestCase() { PausaRivelazioneMs() = 0; }

    void griglia_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<QString>("quadrati");
        QTest::addColumn<int>("lato");   // the unit's designed side
        QTest::addColumn<QSize>("display");
        QTest::addColumn<QSize>("poi");
        const struct {
            const char *schermata, *quadrati;
            int lato;
        } righe[] = {{"FormCent", "Centesimo", 7215},
                     {"FormCent1", "Centesimo", 7215},
                     {"Form1000a", "Picture1", 1665},
                     {"Form1000g", "Picture1", 1665}};
        for (const auto &r : righe)
            for (qsizetype i = 0; i < Schermi.size(); ++i)
                QTest::addRow("%s %s", r.schermata, Nome(Schermi[i]).constData())
                    << r.schermata << r.quadrati << r.lato << Schermi[i] << Schermi[(i + 1) % Schermi.size()];
    }
    void griglia()
    {
        QFETCH(QString, schermata);
        QFETCH(QString, quadrati);
        QFETCH(int, lato);
        QFETCH(QSize, display);
        QFETCH(QSize, poi);
        Ambiente amb(true, display);
        amb.RndLibero(7);
        Schermata *s = amb.Apri(schermata);
        const QList<QWidget *> q = Serie(s, quadrati.toLatin1().constData(), 100);
        for (QSize d : {display, poi}) {
            Ridimensiona(s, d);
            const QRect spazio = SpazioGriglia(s, q[0]->parentWidget(), lato);
            // The unit is a square, within a pixel of its designed side times the factor.
            QVERIFY(qAbs(spazio.width() - LunghezzaOra(lato) / TwipPerPixel) < 1);
            QVERIFY(qAbs(spazio.height() - LunghezzaOra(lato) / TwipPerPixel) < 1);
            ControllaGriglia(q, spazio);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // What the pupil sees on a whole yellow unit: no band of the blue frame above
    // the first row or beside the last, every line one pixel, squares equal.
    void grigliaPiena_data()
    {
        QTest::addColumn<QSize>("display");
        for (QSize d : Schermi)
            QTest::addRow("%s", Nome(d).constData()) << d;
    }
    void grigliaPiena()
    {
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        amb.Rnd({Ambiente::V(0, 18), Ambiente::V(5, 10)});   // the whole unit yellow
        Schermata *s = amb.Apri(QStringLiteral("FormCent"));
        QWidget *frame = Controllo<QWidget>(s, QStringLiteral("Frame1"));
        const QImage img = frame->grab().toImage();
        const QWidget *primo = Controllo<QWidget>(s, QStringLiteral("Centesimo"), 0);
        for (bool across : {true, false}) {
            QString letti;
            QList<int> gialli;
            int neri = 0, tratti = 0;
            const int fine = across ? img.width() : img.height();
            QColor prima;
            int n = 0;
            const auto chiudi = [&] {
                letti += QStringLiteral("%1:%2 ").arg(prima.name()).arg(n);
                ++tratti;
                if (prima == QColor(0xFF, 0xFF, 0x00))
                    gialli.append(n);
                else if (prima == QColor(Qt::black) && n == 1)
                    ++neri;
            };
            for (int t = 0; t < fine; ++t) {
                const QPoint p = across ? QPoint(t, primo->geometry().center().y()) : QPoint(primo->geometry().center().x(), t);
                const QColor c = img.pixelColor(p);
                if (t > 0 && c != prima) {
                    chiudi();
                    n = 0;
                }
                prima = c;
                ++n;
            }
            chiudi();
            // Yellow squares between single black lines, and nothing else.
            QVERIFY2(gialli.size() == 10 && neri == 11 && tratti == 21, qPrintable(letti));
            QVERIFY2(Uguali(gialli), qPrintable(letti));
        }
    }

    // The unit squares stand in two rows with equal gaps, the small hundred-square
    // in the place of the tenth; each keeps its square shape.
    void unita_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<QSize>("display");
        for (const char *n : {"Form1000a", "Form1000g"})
            for (QSize d : Schermi)
                QTest::addRow("%s %s", n, Nome(d).constData()) << n << d;
    }
    void unita()
    {
        QFETCH(QString, schermata);
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        amb.RndLibero(3);
        Schermata *s = amb.Apri(schermata);
        QList<QRect> u;
        for (QWidget *w : Serie(s, "Picture2", 9))
            u.append(w->geometry());
        QRect decima = Controllo<QWidget>(s, QStringLiteral("Picture1"), 0)->geometry();
        decima.setBottomRight(Controllo<QWidget>(s, QStringLiteral("Picture1"), 99)->geometry().bottomRight());
        u.append(decima);
        QList<int> spazi, sotto;   // across and between the rows
        for (int i = 0; i < 10; ++i) {
            QVERIFY2(qAbs(u[i].width() - u[i].height()) <= 1, "a unit square lost its shape");
            QVERIFY(qAbs(u[i].width() - u[0].width()) <= 1);
            if (i % 5) {
                QCOMPARE(u[i].top(), u[i - i % 5].top());
                spazi.append(u[i].left() - u[i - 1].right() - 1);
            }
            if (i >= 5) {
                QCOMPARE(u[i].left(), u[i - 5].left());
                sotto.append(u[i].top() - u[i - 5].bottom() - 1);
            }
        }
        QVERIFY2(Uguali(spazi) && Uguali(sotto), "gaps designed equal drawn unequal");
    }

    // Form100g's squares abut and stay square.
    void centoQuadrati_data() { grigliaPiena_data(); }
    void centoQuadrati()
    {
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        amb.RndLibero(5);
        Schermata *s = amb.Apri(QStringLiteral("Form100g"));
        const QList<QWidget *> q = Serie(s, "Picture1", 100);
        for (int i = 0; i < 100; ++i) {
            const QRect g = q[i]->geometry();
            QVERIFY2(qAbs(g.width() - g.height()) <= 1, "a square lost its shape");
            QVERIFY(qAbs(g.width() - LunghezzaOra(600) / TwipPerPixel) < 1);
            if (i % 10 < 9)
                QCOMPARE(q[i + 1]->geometry().top(), g.bottom() + 1);
            if (i < 90)
                QCOMPARE(q[i + 10]->geometry().left(), g.right() + 1);
        }
    }
};

QTEST_MAIN(TestQuadrati)
#include "test_quadrati.moc"
