// Where a screen's things stand when the exercise depends on it, read off the
// geometry and off the pixels, at several displays, with and without large text:
// a question and its answer box read as one line.
#include <QApplication>
#include <QtTest>

#include "services/bottone.h"
#include "services/etichetta.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

const QList<QSize> Display = {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)};

// A row of a table for every display, with and without large text; the
// caller adds the case's own columns.
template <class F>
void PerOgniDisplay(const QString &caso, F colonne)
{
    for (QSize d : Display)
        for (bool grande : {false, true})
            colonne(QTest::addRow("%s %dx%d%s", qPrintable(caso), d.width(), d.height(), grande ? " large text" : "")
                    << d << grande);
}

Schermata *ApriCon(Ambiente &amb, const QString &nome, bool grande, const V &estrazioni)
{
    Stato().TestoGrande = grande;
    amb.Rnd(estrazioni);
    return amb.Apri(nome);
}

QImage Immagine(Schermata *s) { return s->Area()->grab().toImage(); }

// The ink of the text typed in a box: its frame and the cursor left out.
std::pair<int, int> InchiostroCasella(QLineEdit *t)
{
    t->setReadOnly(true);
    const QImage img = t->parentWidget()->grab().toImage();
    t->setReadOnly(false);
    return RigheScure(img, t->geometry().adjusted(4, 4, -4, -4));
}

// The bands of rows of r in which the image has ink, top to bottom.
QList<std::pair<int, int>> FasceScure(const QImage &img, const QRect &r)
{
    QList<std::pair<int, int>> fasce;
    int y = r.top();
    while (y <= r.bottom()) {
        const auto [alto, basso] = RigheScure(img, QRect(r.left(), y, r.width(), r.bottom() - y + 1));
        if (alto < 0)
            break;
        int fine = alto;
        while (fine < r.bottom() && RigheScure(img, QRect(r.left(), fine + 1, r.width(), 1)).first >= 0)
            ++fine;
        fasce.append({alto, fine});
        y = fine + 1;
    }
    return fasce;
}

// The first and the last column of r in which the image has ink, or -1 and -1.
std::pair<int, int> ColonneScure(const QImage &img, const QRect &r)
{
    const QImage girata = img.copy(r).transformed(QTransform().rotate(90));
    const auto [prima, ultima] = RigheScure(girata, girata.rect());
    return prima < 0 ? std::pair{-1, -1} : std::pair{r.left() + prima, r.left() + ultima};
}

// Where the ink of r has its middle, across and down.
QPointF CentroInchiostro(const QImage &img, const QRect &r)
{
    const auto [sinistra, destra] = ColonneScure(img, r);
    const auto [alto, basso] = RigheScure(img, r);
    return QPointF((sinistra + destra) / 2.0, (alto + basso) / 2.0);
}

void Ridimensiona(Schermata *s)
{
    s->resize(s->width() * 3 / 4, s->height() * 2 / 3);
    QCoreApplication::sendPostedEvents();
}

}  // namespace

class TestAllineamento : public QObject {
    Q_OBJECT

private slots:
    void rispostaSullaRiga_data();
    void rispostaSullaRiga();
    void frazioneStaccata_data();
    void frazioneStaccata();
    void abacoAlCentro_data();
    void abacoAlCentro();
    void numeriAlCentro_data();
    void numeriAlCentro();
    void pannelloConteggio_data();
    void pannelloConteggio();
    void istruzioneNelRiquadro_data();
    void istruzioneNelRiquadro();
    void cartePosti_data();
    void cartePosti();
    void didascalieMenu_data();
    void didascalieMenu();
    void numeriSenzaSpazi_data();
    void numeriSenzaSpazi();
    void bottoniConFigura_data();
    void bottoniConFigura();
    void istruzioneCresce_data();
    void istruzioneCresce();
};

void TestAllineamento::rispostaSullaRiga_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<V>("estrazioni");
    const V sfondo = {Ambiente::V(0, 18)};
    // Texts without a comma or a descender, whose ink ends on the baseline:
    // «k 7 = k», « 7 x 10 =», « 7 : 10 =».
    const V k7 = sfondo + V{Ambiente::V(0, 7), Ambiente::V(0, 9), Ambiente::V(6, 9), Ambiente::V(0, 4)};
    const V sette = sfondo + V{Ambiente::V(0, 9), Ambiente::V(6, 9), Ambiente::V(0, 3)};
    const V k = sfondo + V{Ambiente::V(74, 99)};
    for (const auto &[nome, e] : {std::pair{"FormeqL", k7}, std::pair{"Formx10", sette}, std::pair{"Formd10", sette},
                                  std::pair{"Form2", k}, std::pair{"FormCent1", k}})
        PerOgniDisplay(QLatin1String(nome), [&](QTestData &r) { r << QString::fromLatin1(nome) << e; });
}

// The box takes the question's font and stands centred on its line, as tall as
// it must be to hold it; the digits typed in it stand on the question's
// baseline and are as tall as its own; after a resize too.
void TestAllineamento::rispostaSullaRiga()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    QFETCH(QString, nome);
    QFETCH(V, estrazioni);
    Ambiente amb(true, display);
    Schermata *s = ApriCon(amb, nome, grande, estrazioni);
    auto *domanda = Controllo<Etichetta>(s, QStringLiteral("Label3"));
    auto *t = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
    // "=1" after the box, where there is one: digits that end on the baseline.
    auto *uno = Controllo<Etichetta>(s, QStringLiteral("Label4"));
    QVERIFY(domanda && t);
    QVERIFY(domanda->text().contains(QLatin1Char('7')) || uno);
    Scrivi(t, QStringLiteral("11"));
    for (int giro = 0; giro < 2; ++giro) {
        const QFont f = domanda->CarattereDisegnato();
        QCOMPARE(t->font().pointSizeF(), f.pointSizeF());
        const QFontMetrics m(f);
        const double rigaCentro = LineaDiBase(domanda) - m.ascent() + m.height() / 2.0;
        const double casellaCentro = t->y() + t->height() / 2.0;
        QVERIFY2(qAbs(rigaCentro - casellaCentro) <= 1.5,
                 qPrintable(QStringLiteral("line centred at %1, box at %2").arg(rigaCentro).arg(casellaCentro)));
        QVERIFY(t->height() >= t->sizeHint().height());

        const auto [cAlto, cBasso] = InchiostroCasella(t);
        const QImage img = Immagine(s);
        // The question's text is right-aligned or fits its label: its left
        // edge may touch the grid beside it.
        // Only the part of it the box does not cover: the box's focus ring is no text.
        QRect testo = domanda->geometry().adjusted(4, 0, 0, 0);
        if (testo.right() >= t->x() && testo.left() < t->x())
            testo.setRight(t->x() - 1);
        const auto [dAlto, dBasso] = RigheScure(img, testo);
        QVERIFY(cAlto >= 0 && dAlto >= 0);
        // Round digits overshoot the line a little, more in larger type.
        const int tolleranza = 1 + (cBasso - cAlto) / 40;
        const QString dove = QStringLiteral("typed %1..%2, question %3..%4").arg(cAlto).arg(cBasso).arg(dAlto).arg(dBasso);
        if (uno) {
            // «0,75 +»: the digits' tops; «=1»: top and foot of a digit.
            const auto [uAlto, uBasso] = RigheScure(img, uno->geometry());
            QVERIFY2(qAbs(cAlto - dAlto) <= tolleranza && qAbs(cAlto - uAlto) <= 1 && qAbs(cBasso - uBasso) <= 1,
                     qPrintable(dove + QStringLiteral(", =1 %1..%2").arg(uAlto).arg(uBasso)));
        } else {
            QVERIFY2(qAbs(cBasso - dBasso) <= tolleranza, qPrintable(dove));
        }
        Ridimensiona(s);
    }
}

void TestAllineamento::frazioneStaccata_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    QTest::addColumn<V>("estrazioni");
    // Background, size class, numerator, denominator.
    const V sfondo = {Ambiente::V(0, 18)};
    const V cinqueMillesimi = sfondo + V{Ambiente::V(1, 5), Ambiente::V(4, 9), Ambiente::V(2, 3)};
    const V novecento = sfondo + V{Ambiente::V(0, 5), Ambiente::V(998, 999), Ambiente::V(0, 3)};
    const V ventisette = sfondo + V{Ambiente::V(2, 5), Ambiente::V(26, 99), Ambiente::V(1, 3)};
    for (const auto &[caso, e] : {std::pair{"5/1000", cinqueMillesimi}, std::pair{"999/10", novecento},
                                  std::pair{"27/100", ventisette}})
        PerOgniDisplay(QLatin1String(caso), [&](QTestData &r) { r << e; });
}

// Down the white box: the numerator's digits, a gap, the bar, as large a gap,
// the denominator's digits; the whole in the middle of the box, across and
// down, with room all round; after a resize too.
void TestAllineamento::frazioneStaccata()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    QFETCH(V, estrazioni);
    Ambiente amb(true, display);
    Schermata *s = ApriCon(amb, QStringLiteral("Form17"), grande, estrazioni);
    auto *box = Controllo<QWidget>(s, QStringLiteral("Picture1"));
    QVERIFY(box);
    for (int giro = 0; giro < 2; ++giro) {
        const QImage img = box->grab().toImage();
        const QList<std::pair<int, int>> fasce = FasceScure(img, img.rect());
        QCOMPARE(fasce.size(), 3);
        const auto [numAlto, numBasso] = fasce[0];
        const auto [barraAlto, barraBasso] = fasce[1];
        const auto [denAlto, denBasso] = fasce[2];
        const int cifra = numBasso - numAlto + 1;
        const int sopra = barraAlto - numBasso - 1, sotto = denAlto - barraBasso - 1;
        const QString dove = QStringLiteral("digits %1..%2, bar %3..%4, digits %5..%6 in %7")
                                 .arg(numAlto).arg(numBasso).arg(barraAlto).arg(barraBasso)
                                 .arg(denAlto).arg(denBasso).arg(img.height());
        // Round digits overshoot the line a little, more in larger type.
        const int tolleranza = 2 + cifra / 40;
        QVERIFY2(barraBasso - barraAlto < cifra / 4, qPrintable(dove));
        QVERIFY2(sopra >= cifra / 8 && sotto >= cifra / 8 && qAbs(sopra - sotto) <= tolleranza, qPrintable(dove));
        QVERIFY2(qAbs(numAlto - (img.height() - 1 - denBasso)) <= tolleranza, qPrintable(dove));
        // Room all round, large text or not.
        QVERIFY2(numAlto >= cifra / 8, qPrintable(dove));
        // Across: the bar is the widest of the three.
        const auto [sinistra, destra] = ColonneScure(img, img.rect());
        QVERIFY2(qAbs(sinistra - (img.width() - 1 - destra)) <= 2 && sinistra >= cifra / 8,
                 qPrintable(QStringLiteral("ink %1..%2 of %3").arg(sinistra).arg(destra).arg(img.width())));
        Ridimensiona(s);
    }
}

void TestAllineamento::abacoAlCentro_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<V>("estrazioni");
    // Background, the order (units; FormInsL only), the digits 8, 8, 8 (their
    // ink as wide on both sides), the layout units, tenths, hundredths.
    const V otto = {Ambiente::V(7, 9), Ambiente::V(7, 9), Ambiente::V(7, 9), Ambiente::V(2, 6)};
    const V sfondo = {Ambiente::V(0, 18)};
    for (const auto &[nome, e] : {std::pair{"FormInsL1", sfondo + otto},
                                  std::pair{"FormInsL", sfondo + V{Ambiente::V(3, 7)} + otto}})
        PerOgniDisplay(QLatin1String(nome), [&](QTestData &r) { r << QString::fromLatin1(nome) << e; });
}

// Each column's caption fits its text and stands over the middle of its
// column; a digit put in a column, and the grey one left where its button was,
// stands in the middle of its box, its leading blank taking no room; after a
// resize too.
void TestAllineamento::abacoAlCentro()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    QFETCH(QString, nome);
    QFETCH(V, estrazioni);
    Ambiente amb(true, display);
    Stato().TipoEsercizio = 2;
    Schermata *s = ApriCon(amb, nome, grande, estrazioni);
    const auto colonna = [s](int i) { return Controllo<QLabel>(s, QStringLiteral("EtNumero"), i); };
    const QString tessere = nome == QLatin1String("FormInsL1") ? QStringLiteral("Label3") : QStringLiteral("Label6");
    for (int i = 0; i < 3; ++i)
        LasciaSu(colonna(3 + i), Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), i));
    QCOMPARE(colonna(3)->text(), QStringLiteral(" 8"));
    for (int giro = 0; giro < 2; ++giro) {
        const QImage img = Immagine(s);
        for (int i = 0; i < 7; ++i) {
            auto *didascalia = Controllo<QLabel>(s, QStringLiteral("Label5"), i);
            const QRect c = colonna(i)->geometry();
            QCOMPARE(didascalia->size(), didascalia->sizeHint());
            QVERIFY(qAbs(didascalia->geometry().center().x() - c.center().x()) <= 1);
            QVERIFY(didascalia->geometry().bottom() < c.top() && didascalia->geometry().bottom() >= c.top() - 2);
            // The ink of a caption is not quite as wide on both sides of its letters.
            const double centro = CentroInchiostro(img, didascalia->geometry()).x();
            QVERIFY2(qAbs(centro - c.center().x()) <= 1 + didascalia->height() / 12,
                     qPrintable(QStringLiteral("caption %1 at %2, column at %3").arg(i).arg(centro).arg(c.center().x())));
        }
        const auto alCentro = [&img](QWidget *w) {
            const QRect r = w->geometry().adjusted(3, 3, -3, -3);
            const QPointF centro = CentroInchiostro(img, r);
            const QPointF atteso = QRectF(w->geometry()).center() - QPointF(0.5, 0.5);
            const int tolleranza = 2 + w->height() / 40;
            if (qAbs(centro.x() - atteso.x()) <= 2 && qAbs(centro.y() - atteso.y()) <= tolleranza)
                return QString();
            return QStringLiteral("%1 %2: ink at %3, %4; middle %5, %6")
                       .arg(w->objectName()).arg(w->geometry().x()).arg(centro.x()).arg(centro.y())
                       .arg(atteso.x()).arg(atteso.y()) + QStringLiteral(". ");
        };
        for (int i = 0; i < 3; ++i) {
            QWidget *tessera = Controllo<QWidget>(s, tessere, i);
            QVERIFY(tessera->isVisible());
            const QString fuori = alCentro(colonna(3 + i)) + alCentro(tessera);
            QVERIFY2(fuori.isEmpty(), qPrintable(fuori));
        }
        Ridimensiona(s);
    }
}

// Five numbers, each of the first size class: Int(Rnd × 9999 + 1) thousandths.
V CinqueNumeri(const QList<int> &millesimi)
{
    V v{Ambiente::V(0, 18)};
    for (int m : millesimi)
        v << Ambiente::V(0, 10) << Ambiente::V(m - 1, 9999);
    return v;
}

void TestAllineamento::numeriAlCentro_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    PerOgniDisplay(QStringLiteral("Formord"), [](QTestData &) {});
}

// A number picked stands in the middle of its box, as on its button.
void TestAllineamento::numeriAlCentro()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    // 8; 0,8; 8,888; 0,88; 8,8: their ink as wide on both sides but for the comma.
    Schermata *s = ApriCon(amb, QStringLiteral("Formord"), grande, CinqueNumeri({8000, 800, 8888, 880, 8800}));
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), i), Qt::LeftButton);
    for (int giro = 0; giro < 2; ++giro) {
        const QImage img = Immagine(s);
        for (int i = 0; i < 5; ++i) {
            auto *e = Controllo<QLabel>(s, QStringLiteral("EtNumero"), i);
            QVERIFY(e->isVisible());
            const QPointF centro = CentroInchiostro(img, e->geometry());
            const QPointF atteso = QRectF(e->geometry()).center() - QPointF(0.5, 0.5);
            QVERIFY2(qAbs(centro.x() - atteso.x()) <= 2 + e->height() / 20 && qAbs(centro.y() - atteso.y()) <= 2 + e->height() / 10,
                     qPrintable(QStringLiteral("%1 %2: ink at %3, %4; middle %5, %6").arg(i).arg(e->text())
                                    .arg(centro.x()).arg(centro.y()).arg(atteso.x()).arg(atteso.y())));
        }
        Ridimensiona(s);
    }
}

void TestAllineamento::pannelloConteggio_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    PerOgniDisplay(QStringLiteral("Formord"), [](QTestData &) {});
}

// The count panel's frame goes round the whole of it, its title inside; the
// options are evenly spaced below the title; after a resize too.
void TestAllineamento::pannelloConteggio()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    Schermata *s = ApriCon(amb, QStringLiteral("Formord"), grande, CinqueNumeri({8000, 800, 8888, 880, 8800}));
    ScegliMenu(s, QStringLiteral("MenuQuantiNumeri"));
    auto *pannello = Controllo<QWidget>(s, QStringLiteral("EtNumeri"));
    QVERIFY(pannello->isVisible());
    for (int giro = 0; giro < 2; ++giro) {
        QCOMPARE(pannello->geometry(), s->Area()->rect());
        const QImage img = pannello->grab().toImage();
        const int w = img.width(), h = img.height();
        // The frame: the first change of colour from the panel's edge inwards,
        // from the top, from the left and from the right.
        int alto = 1, sinistra = 1, destra = w - 2;
        while (alto < h / 2 && img.pixel(w * 3 / 4, alto) == img.pixel(w * 3 / 4, 0))
            ++alto;
        while (sinistra < w / 2 && img.pixel(sinistra, h / 2) == img.pixel(0, h / 2))
            ++sinistra;
        while (destra > w / 2 && img.pixel(destra, h / 2) == img.pixel(w - 1, h / 2))
            --destra;
        auto *primo = Controllo<QWidget>(s, QStringLiteral("Option3D1"), 0);
        const QRect sopra(0, 0, w, primo->y());
        const auto [tAlto, tBasso] = RigheScure(img, sopra);
        const auto [tSinistra, tDestra] = ColonneScure(img, sopra);
        QVERIFY2(alto < h / 2 && sinistra < w / 2 && destra > w / 2 && tAlto >= 0,
                 qPrintable(QStringLiteral("frame %1, %2, %3; title from %4").arg(alto).arg(sinistra).arg(destra).arg(tAlto)));
        QVERIFY2(tAlto > alto && tSinistra > sinistra && tDestra < destra,
                 qPrintable(QStringLiteral("title %1..%2 from %3, frame %4..%5 from %6")
                                .arg(tSinistra).arg(tDestra).arg(tAlto).arg(sinistra).arg(destra).arg(alto)));
        QVERIFY(tBasso < primo->y());
        for (int i = 2; i < 6; ++i) {
            const int y0 = Controllo<QWidget>(s, QStringLiteral("Option3D1"), i - 2)->y();
            const int y1 = Controllo<QWidget>(s, QStringLiteral("Option3D1"), i - 1)->y();
            const int y2 = Controllo<QWidget>(s, QStringLiteral("Option3D1"), i)->y();
            QVERIFY2(qAbs((y2 - y1) - (y1 - y0)) <= 1, qPrintable(QStringLiteral("%1, %2, %3").arg(y0).arg(y1).arg(y2)));
        }
        Ridimensiona(s);
    }
}

void TestAllineamento::istruzioneNelRiquadro_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("nome");
    for (const char *nome : {"Form21", "Form22", "Formord"})
        for (QSize d : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)})
            QTest::addRow("%s %dx%d", nome, d.width(), d.height()) << d << QString::fromLatin1(nome);
}

// An instruction in a framed box: its letters keep off the frame on every
// side, the last line's foot included; with large text it is drawn a step
// larger where its box can grow into the free space below it, whole.
void TestAllineamento::istruzioneNelRiquadro()
{
    QFETCH(QSize, display);
    QFETCH(QString, nome);
    qreal senza = 0;
    for (bool grande : {false, true}) {
        Ambiente amb(true, display);
        amb.RndLibero(3);
        Schermata *s = ApriCon(amb, nome, grande, V{});
        auto *e = Controllo<Etichetta>(s, QStringLiteral("Label3"));
        QVERIFY(e && e->frameWidth() > 0 && !e->text().isEmpty());
        const QImage img = e->grab().toImage();
        const int b = e->frameWidth();
        const QRect dentro = img.rect().adjusted(b, b, -b, -b);
        const QRect ink = Inchiostro(img, dentro);
        const int margine = qMax(2, e->height() / 40);
        const QString dove = QStringLiteral("ink %1,%2 to %3,%4 inside %5,%6 to %7,%8")
                                 .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                 .arg(dentro.left()).arg(dentro.top()).arg(dentro.right()).arg(dentro.bottom());
        QVERIFY2(!ink.isEmpty() && ink.left() - dentro.left() >= margine && dentro.right() - ink.right() >= margine &&
                     ink.top() - dentro.top() >= margine && dentro.bottom() - ink.bottom() >= margine,
                 qPrintable(dove));
        const qreal punti = e->CarattereDisegnato().pointSizeF();
        if (!grande) {
            senza = punti;
            continue;
        }
        // Formord's box has the score panel right below it: there the text
        // keeps its size, at least.
        QVERIFY2(punti >= senza * (nome == QLatin1String("Formord") ? 1 : 1.2), qPrintable(QStringLiteral("%1 pt, %2 pt without large text").arg(punti).arg(senza)));
        // Grown, it covers nothing designed below it.
        for (const struct Controllo &c : s->Controlli())
            if (auto *w = qobject_cast<QWidget *>(c.oggetto); w && w != e && w->isVisible() &&
                                                             w->parentWidget() == e->parentWidget())
                QVERIFY2(!w->geometry().intersects(e->geometry()) || w->geometry().contains(e->geometry()),
                         qPrintable(c.nome));
    }
}

void TestAllineamento::cartePosti_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    QTest::addColumn<QString>("nome");
    for (const char *nome : {"Formx10", "Formd10", "FormeqL"}) {
        PerOgniDisplay(QLatin1String(nome), [&](QTestData &r) { r << QString::fromLatin1(nome); });
        for (bool grande : {false, true})
            QTest::addRow("%s 1024x768%s", nome, grande ? " large text" : "")
                << QSize(1024, 768) << grande << QString::fromLatin1(nome);
    }
}

// The place cards (k h da u d c m): each letter stands whole inside its
// card's frame, off it on both sides, "da" the widest included.
void TestAllineamento::cartePosti()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    QFETCH(QString, nome);
    Ambiente amb(true, display);
    amb.RndLibero(5);
    Schermata *s = ApriCon(amb, nome, grande, V{});
    for (int i = 0; i < 7; ++i) {
        auto *e = Controllo<Etichetta>(s, QStringLiteral("EtNumero"), i);
        QVERIFY(e && e->isVisible() && e->frameWidth() > 0);
        const QImage img = e->grab().toImage();
        const int b = e->frameWidth();
        const QRect dentro = img.rect().adjusted(b, b, -b, -b);
        const QRect ink = Inchiostro(img, dentro);
        const QString dove = QStringLiteral("«%1»: ink %2 to %3 inside %4 to %5")
                                 .arg(e->text()).arg(ink.left()).arg(ink.right()).arg(dentro.left()).arg(dentro.right());
        QVERIFY2(!ink.isEmpty() && ink.left() - dentro.left() >= 2 && dentro.right() - ink.right() >= 2, qPrintable(dove));
    }
}

void TestAllineamento::didascalieMenu_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    QTest::addColumn<QString>("nome");
    for (const char *nome : {"FormMenu", "FormMenuNumeri", "FormMenuGrafici"})
        PerOgniDisplay(QLatin1String(nome), [&](QTestData &r) { r << QString::fromLatin1(nome); });
}

// A menu's captions keep off their buttons' edges, by more on a larger button.
void TestAllineamento::didascalieMenu()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    QFETCH(QString, nome);
    Ambiente amb(true, display);
    amb.RndLibero(7);
    Schermata *s = ApriCon(amb, nome, grande, V{});
    // The focus ring is not the caption.
    if (QWidget *fuoco = QApplication::focusWidget())
        fuoco->clearFocus();
    int provati = 0;
    for (const struct Controllo &c : s->Controlli()) {
        auto *b = qobject_cast<Bottone *>(c.oggetto);
        if (!b || !b->isVisible() || b->text().trimmed().isEmpty() || !b->icon().isNull())
            continue;
        const QImage img = b->grab().toImage();
        const QRect ink = Inchiostro(img, img.rect());
        const int margine = qMax(2, b->height() / 12);
        QVERIFY2(!ink.isEmpty() && ink.left() >= margine && img.width() - 1 - ink.right() >= margine,
                 qPrintable(QStringLiteral("%1 «%2»: ink %3 to %4 of %5, %6 px wanted")
                                .arg(c.nome, b->text()).arg(ink.left()).arg(ink.right()).arg(img.width()).arg(margine)));
        ++provati;
    }
    QVERIFY(provati > 0);
}

void TestAllineamento::numeriSenzaSpazi_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("controlli");
    const QStringList riga = {"Lh1", "Lda1", "Lu1", "Ld1", "Lc1", "Lm1"};
    const QList<std::pair<const char *, QStringList>> casi = {
        {"For9999a", {"EtichettaNumero"}}, {"FormInsL", {"ComandoNumero"}}, {"FormInsL1", {"ComandoNumero"}},
        {"Form21", riga}, {"Form22", riga}};
    for (const auto &[nome, controlli] : casi) {
        PerOgniDisplay(QLatin1String(nome), [&](QTestData &r) { r << QString::fromLatin1(nome) << controlli; });
        QTest::addRow("%s 1024x768", nome) << QSize(1024, 768) << false << QString::fromLatin1(nome) << controlli;
    }
}

// A number written with leading blanks and shown centred (For9999a's «    86,43»,
// the abacus's tiles « 8», a digit of the row « 5») has its ink in the middle
// of its box: the blanks take no room.
void TestAllineamento::numeriSenzaSpazi()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    QFETCH(QString, nome);
    QFETCH(QStringList, controlli);
    Ambiente amb(true, display);
    amb.RndLibero(9);
    Stato().TipoEsercizio = 1;
    Schermata *s = ApriCon(amb, nome, grande, V{});
    QVERIFY(s);
    int provati = 0;
    for (const struct Controllo &c : s->Controlli()) {
        auto *w = qobject_cast<QWidget *>(c.oggetto);
        if (!w || !w->isVisible() || !controlli.contains(c.nome))
            continue;
        const auto *e = qobject_cast<QLabel *>(w);
        const auto *b = qobject_cast<QAbstractButton *>(w);
        const QString testo = e ? e->text() : b ? b->text() : QString();
        if (testo.trimmed().isEmpty() || testo.trimmed() == QLatin1String(","))
            continue;
        QVERIFY2(testo.startsWith(QLatin1Char(' ')), qPrintable(c.nome + QStringLiteral(" «") + testo + QStringLiteral("»")));
        const QImage img = w->grab().toImage();
        const int bordo = e ? e->frameWidth() : 0;
        const QRect dentro = img.rect().adjusted(bordo, bordo, -bordo, -bordo);
        const double centro = CentroInchiostro(img, dentro).x();
        const double atteso = (img.width() - 1) / 2.0;
        QVERIFY2(qAbs(centro - atteso) <= 2 + w->width() / 60,
                 qPrintable(QStringLiteral("%1 «%2»: ink centred at %3 of %4").arg(c.nome, testo).arg(centro).arg(img.width())));
        ++provati;
    }
    QVERIFY(provati > 0);
}

void TestAllineamento::bottoniConFigura_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("bottoni");
    const QStringList ricomincia = {"BottoneRicomincia", "BottoneConferma"};
    for (const auto &[nome, bottoni] : {std::pair{"Formord", ricomincia}, std::pair{"Form100g", ricomincia},
                                        std::pair{"Form1000g", ricomincia},
                                        std::pair{"For9999a", QStringList{"Bot_ricomincia", "BottoneConferma"}}})
        for (QSize d : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)})
            QTest::addRow("%s %dx%d", nome, d.width(), d.height()) << d << QString::fromLatin1(nome) << bottoni;
}

// "Ricomincia" and "Conferma" beside their pictures: with large text the
// caption is drawn a step larger, the button grown to the right into the free
// space for it, covering nothing and inside the screen.
void TestAllineamento::bottoniConFigura()
{
    QFETCH(QSize, display);
    QFETCH(QString, nome);
    QFETCH(QStringList, bottoni);
    QList<qreal> senza;
    for (bool grande : {false, true}) {
        Ambiente amb(true, display);
        amb.RndLibero(4);
        Schermata *s = ApriCon(amb, nome, grande, V{});
        for (int i = 0; i < bottoni.size(); ++i) {
            auto *b = Controllo<Bottone>(s, bottoni[i]);
            QVERIFY(b && b->isVisible() && !b->icon().isNull());
            const qreal punti = b->CarattereDisegnato().pointSizeF();
            if (!grande) {
                senza << punti;
                continue;
            }
            QVERIFY2(punti >= senza[i] * 1.15, qPrintable(QStringLiteral("%1: %2 pt, %3 pt without large text")
                                                              .arg(bottoni[i]).arg(punti).arg(senza[i])));
            QVERIFY(s->Area()->rect().contains(b->geometry()));
            for (const struct Controllo &c : s->Controlli())
                if (auto *w = qobject_cast<QWidget *>(c.oggetto); w && w != b && w->isVisible() &&
                                                                 w->parentWidget() == b->parentWidget())
                    QVERIFY2(!w->geometry().intersects(b->geometry()) || w->geometry().contains(b->geometry()),
                             qPrintable(bottoni[i] + QStringLiteral(" covers ") + c.nome));
        }
    }
}

void TestAllineamento::istruzioneCresce_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("istruzione");
    // Displays taller than the design leave room below it.
    for (const char *nome : {"Form12", "Form13"})
        for (QSize d : {QSize(1280, 1024), QSize(768, 1024)})
            QTest::addRow("%s %dx%d", nome, d.width(), d.height()) << d << QString::fromLatin1(nome)
                                                                  << QStringLiteral("Label4");
    for (QSize d : {QSize(800, 600), QSize(1920, 1080), QSize(768, 1024)})
        QTest::addRow("Form21 %dx%d", d.width(), d.height()) << d << QStringLiteral("Form21") << QStringLiteral("Label3");
}

// The counting screens' two lines of instructions, drawn smaller when a line
// is too long: with large text they break into more lines and take the room
// below them, a step larger, whole and inside the area.
void TestAllineamento::istruzioneCresce()
{
    QFETCH(QSize, display);
    QFETCH(QString, nome);
    QFETCH(QString, istruzione);
    qreal senza = 0;
    for (bool grande : {false, true}) {
        Ambiente amb(true, display);
        amb.RndLibero(6);
        Schermata *s = ApriCon(amb, nome, grande, V{});
        auto *e = Controllo<Etichetta>(s, istruzione);
        QVERIFY(e && e->isVisible() && !e->text().isEmpty());
        const QFont f = e->CarattereDisegnato();
        const int flag = int(e->alignment()) | (e->wordWrap() ? Qt::TextWordWrap : 0);
        QVERIFY(TestoEntra(f, e->SpazioTesto(), flag, e->text()));
        QVERIFY(s->Area()->rect().contains(e->geometry()));
        if (!grande) {
            senza = f.pointSizeF();
            continue;
        }
        QVERIFY2(f.pointSizeF() >= senza * 1.15,
                 qPrintable(QStringLiteral("%1 pt, %2 pt without large text").arg(f.pointSizeF()).arg(senza)));
    }
}

QTEST_MAIN(TestAllineamento)

#include "test_allineamento.moc"
