// Drag and drop between the program's controls: what starts a drag, which drops
// reach a target, and a real drag through Qt's own drag loop; a piece picked up
// and put down with clicks, taps or keys; a finger's drag.
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <memory>
#include <QSet>
#include <QtTest>

#include "services/controlli.h"
#include "services/trascina.h"
#include "supporto.h"

class TestTrascina : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void avvio_data();
    void avvio();
    void rilascioSoloDaSorgenti();
    void sorvolo();
    void trascinamentoReale();
    void fuoriDaOgniBersaglio();
    void bersaglioConControlli();
    void prendiEPosa_data();
    void prendiEPosa();
    void segnoDelPreso();
    void tastiera_data();
    void tastiera();
    void fuocoSempreVisibile();
    void frecceSulDisplay_data();
    void frecceSulDisplay();
    void tocco_data();
    void tocco();
    void fantasmaDelDito();
    void ditoSorvola();

private:
    QWidget *Di(QChar c) const;
    QWidget *finestra = nullptr;
    QLabel *sorgente = nullptr;
    QLabel *bersaglio = nullptr;
    QList<QWidget *> rilasciati;
    QList<QWidget *> avviati;
};

void TestTrascina::init()
{
    finestra = new QWidget;
    finestra->resize(400, 200);
    sorgente = new QLabel(QStringLiteral(" 5"), finestra);
    sorgente->setGeometry(10, 10, 60, 60);
    bersaglio = new QLabel(finestra);
    bersaglio->setGeometry(200, 10, 60, 60);
    Trascina::RendiSorgente(sorgente);
    Trascina::RendiBersaglio(bersaglio, [this](QWidget *s) { rilasciati << s; });
    finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra));
    rilasciati.clear();
    avviati.clear();
    Trascina::ImpostaAvvio([this](QWidget *s, QPoint) { avviati << s; });
}

void TestTrascina::cleanup()
{
    Trascina::ImpostaAvvio({});
    delete finestra;
    finestra = nullptr;
}

void TestTrascina::avvio_data()
{
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("spostamento");
    QTest::addColumn<bool>("trascinabile");
    QTest::addColumn<bool>("abilitato");
    QTest::addColumn<bool>("parte");
    const int lungo = QApplication::startDragDistance() + 5;
    QTest::newRow("left, moved") << int(Qt::LeftButton) << lungo << true << true << true;
    QTest::newRow("left, barely moved") << int(Qt::LeftButton) << 1 << true << true << false;
    QTest::newRow("right button") << int(Qt::RightButton) << lungo << true << true << false;
    QTest::newRow("not draggable now") << int(Qt::LeftButton) << lungo << false << true << false;
    QTest::newRow("disabled") << int(Qt::LeftButton) << lungo << true << false << false;
}

void TestTrascina::avvio()
{
    QFETCH(int, tasto);
    QFETCH(int, spostamento);
    QFETCH(bool, trascinabile);
    QFETCH(bool, abilitato);
    QFETCH(bool, parte);
    Trascina::ImpostaTrascinabile(sorgente, trascinabile);
    sorgente->setEnabled(abilitato);
    const QPoint p(20, 20);
    QTest::mousePress(sorgente, Qt::MouseButton(tasto), {}, p);
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(spostamento, 0)),
                     sorgente->mapToGlobal(QPointF(p + QPoint(spostamento, 0))), Qt::NoButton,
                     Qt::MouseButtons(tasto), {});
    QApplication::sendEvent(sorgente, &move);
    QTest::mouseRelease(sorgente, Qt::MouseButton(tasto), {}, p);
    QCOMPARE(avviati.size(), parte ? 1 : 0);
    if (parte)
        QCOMPARE(avviati.first(), sorgente);
}

void TestTrascina::rilascioSoloDaSorgenti()
{
    auto *altra = new QLabel(finestra);
    altra->show();
    Trascina::Rilascia(bersaglio, altra);   // not a source
    Trascina::Rilascia(sorgente, sorgente); // not a target
    QVERIFY(rilasciati.isEmpty());
    Trascina::ImpostaTrascinabile(sorgente, false);
    Trascina::Rilascia(bersaglio, sorgente);
    QVERIFY(rilasciati.isEmpty());
    Trascina::ImpostaTrascinabile(sorgente, true);
    Trascina::Rilascia(bersaglio, sorgente);
    QCOMPARE(rilasciati, QList<QWidget *>{sorgente});
}

void TestTrascina::sorvolo()
{
    auto *sorvolato = new QLabel(finestra);
    QList<QWidget *> visti;
    Trascina::AlSorvolo(sorvolato, [&](QWidget *s) { visti << s; });
    Trascina::Sorvola(sorvolato, sorgente);
    QCOMPARE(visti, QList<QWidget *>{sorgente});
    // Watching for drags over a control does not make it take drops.
    Trascina::Rilascia(sorvolato, sorgente);
    QVERIFY(rilasciati.isEmpty());
}

// The events of a drag reach the target's handler (the offscreen platform runs no
// drag loop of its own, so the test sends what the window system would).
void TestTrascina::trascinamentoReale()
{
    std::unique_ptr<QMimeData> dati(Trascina::DatiDi(sorgente));
    const QPointF p(bersaglio->rect().center());
    QDragEnterEvent entra(p.toPoint(), Qt::MoveAction, dati.get(), Qt::LeftButton, {});
    QApplication::sendEvent(bersaglio, &entra);
    QVERIFY(entra.isAccepted());
    QDropEvent rilascio(p, Qt::MoveAction, dati.get(), Qt::LeftButton, {});
    QApplication::sendEvent(bersaglio, &rilascio);
    QVERIFY(rilascio.isAccepted());
    QCOMPARE(rilasciati, QList<QWidget *>{sorgente});
}

// Data from elsewhere, or naming a control that has gone, reaches nothing.
void TestTrascina::fuoriDaOgniBersaglio()
{
    auto *altra = new QLabel(finestra);
    Trascina::RendiSorgente(altra);
    std::unique_ptr<QMimeData> andata(Trascina::DatiDi(altra));
    delete altra;
    QMimeData estranea;
    estranea.setText(QStringLiteral(" 5"));
    for (QMimeData *d : {andata.get(), &estranea}) {
        QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, d, Qt::LeftButton, {});
        QApplication::sendEvent(bersaglio, &entra);
        QVERIFY(!entra.isAccepted());
        QDropEvent rilascio(QPointF(5, 5), Qt::MoveAction, d, Qt::LeftButton, {});
        QApplication::sendEvent(bersaglio, &rilascio);
    }
    QVERIFY(rilasciati.isEmpty());
}

// A target that already holds controls of its own (a frame of labels) keeps its
// handlers apart from them.
void TestTrascina::bersaglioConControlli()
{
    auto *riquadro = new QFrame(finestra);
    riquadro->setGeometry(100, 100, 80, 80);
    auto *dentro = new QLabel(QStringLiteral("3"), riquadro);
    QList<QWidget *> visti;
    Trascina::RendiBersaglio(riquadro, [&](QWidget *s) { visti << s; });
    Trascina::AlSorvolo(riquadro, [&](QWidget *s) { visti << s; });
    riquadro->show();
    Trascina::Sorvola(riquadro, sorgente);
    Trascina::Rilascia(riquadro, sorgente);
    QCOMPARE(visti, (QList<QWidget *>{sorgente, sorgente}));
    QCOMPARE(dentro->text(), QStringLiteral("3"));
    Trascina::Rilascia(dentro, sorgente);   // its controls take nothing
    QCOMPARE(visti.size(), 2);
}

// s the source, b the target, a another source, f the window's background.
QWidget *TestTrascina::Di(QChar c) const
{
    if (c == QLatin1Char('s'))
        return sorgente;
    if (c == QLatin1Char('b'))
        return bersaglio;
    if (c == QLatin1Char('a'))
        return finestra->findChild<QLabel *>(QStringLiteral("altra"));
    return finestra;
}

void TestTrascina::prendiEPosa_data()
{
    QTest::addColumn<QString>("clic");
    QTest::addColumn<int>("rilasci");
    QTest::addColumn<QChar>("preso");
    QTest::newRow("a click picks up") << "s" << 0 << QChar('s');
    QTest::newRow("a second click puts back") << "ss" << 0 << QChar();
    QTest::newRow("then the target: a drop") << "sb" << 1 << QChar();
    QTest::newRow("the target alone: nothing") << "b" << 0 << QChar();
    QTest::newRow("put back, then the target: nothing") << "ssb" << 0 << QChar();
    QTest::newRow("elsewhere puts back") << "sfb" << 0 << QChar();
    QTest::newRow("another source takes over") << "sa" << 0 << QChar('a');
    QTest::newRow("that one is dropped") << "sab" << 1 << QChar();
    QTest::newRow("two drops") << "sbsb" << 2 << QChar();
}

// Clicks with the mouse, no move: a piece goes to its place through the handler
// a drop reaches.
void TestTrascina::prendiEPosa()
{
    QFETCH(QString, clic);
    QFETCH(int, rilasci);
    QFETCH(QChar, preso);
    auto *altra = new QLabel(QStringLiteral(" 7"), finestra);
    altra->setObjectName(QStringLiteral("altra"));
    altra->setGeometry(100, 10, 60, 60);
    altra->show();
    Trascina::RendiSorgente(altra);
    for (QChar c : clic)
        QTest::mouseClick(Di(c), Qt::LeftButton, {}, c == QLatin1Char('f') ? QPoint(380, 180) : QPoint(30, 30));
    QCOMPARE(rilasciati.size(), rilasci);
    for (QWidget *r : rilasciati)
        QCOMPARE(r, Di(clic[clic.indexOf(QLatin1Char('b')) - 1]));
    QCOMPARE(Trascina::Preso(), preso.isNull() ? nullptr : Di(preso));
    QVERIFY(avviati.isEmpty());   // a click starts no drag
}

// The picked piece wears a thick black and yellow ring round it, on any
// background, and hides nothing of itself; a label with no background of its
// own stands on a yellow tile. Put back, it looks as before. A source that
// cannot be dragged now is not picked up.
void TestTrascina::segnoDelPreso()
{
    const QColor giallo(0xFF, 0xD7, 0x00);
    // The source and 10 pixels round it, as the window shows them.
    auto intorno = [&] { return finestra->grab(sorgente->geometry().adjusted(-10, -10, 10, 10)).toImage(); };
    const int m = qMax(5, 60 / 10), bordo = qMax(2, m / 3);
    // The picked piece's mark alone: the focus ring has a test of its own.
    sorgente->clearFocus();
    for (const QColor sfondo : {QColor(Qt::white), QColor(Qt::black), giallo, QColor()}) {
        sorgente->setAutoFillBackground(sfondo.isValid());
        if (sfondo.isValid())
            ImpostaColoreSfondo(sorgente, sfondo);
        const QImage prima = intorno();
        QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
        const QImage preso = intorno();
        QCOMPARE(preso.pixelColor(10 - m, 40), QColor(Qt::black));
        QCOMPARE(preso.pixelColor(10 - m + bordo, 40), giallo);
        QCOMPARE(preso.pixelColor(40, 10 - m + bordo), giallo);
        QCOMPARE(preso.pixelColor(69 + m - bordo, 40), giallo);
        QCOMPARE(preso.pixelColor(9, 40), QColor(Qt::black));
        if (sfondo.isValid())
            QCOMPARE(preso.copy(10, 10, 60, 60), prima.copy(10, 10, 60, 60));
        else
            QCOMPARE(preso.pixelColor(12, 12), giallo);
        QCOMPARE(preso.pixelColor(2, 2), prima.pixelColor(2, 2));
        QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(intorno(), prima);
    }
    Trascina::ImpostaTrascinabile(sorgente, false);
    QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(Trascina::Preso(), nullptr);
    Trascina::ImpostaTrascinabile(sorgente, true);
    QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(Trascina::Preso(), sorgente);
    // Made undraggable, or hidden, it goes back.
    Trascina::ImpostaTrascinabile(sorgente, false);
    QCOMPARE(Trascina::Preso(), nullptr);
    Trascina::ImpostaTrascinabile(sorgente, true);
    QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
    sorgente->hide();
    QCOMPARE(Trascina::Preso(), nullptr);
    // The ring follows the piece about.
    sorgente->show();
    QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
    sorgente->move(100, 100);
    QCOMPARE(finestra->grab(QRect(100 - m, 130, 1, 1)).toImage().pixelColor(0, 0), QColor(Qt::black));
    QTest::mouseClick(sorgente, Qt::LeftButton, {}, QPoint(30, 30));
}

void TestTrascina::tastiera_data()
{
    QTest::addColumn<QList<int>>("tasti");
    QTest::addColumn<int>("rilasci");
    QTest::addColumn<QString>("fuoco");
    using T = QList<int>;
    QTest::newRow("Space, Tab, Space") << T{Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space} << 1 << "b";
    QTest::newRow("Space, right arrow, Enter") << T{Qt::Key_Space, Qt::Key_Right, Qt::Key_Return} << 1 << "b";
    QTest::newRow("Enter picks up, right arrow, keypad Enter") << T{Qt::Key_Return, Qt::Key_Right, Qt::Key_Enter} << 1 << "b";
    // The target is on the right: the left arrow finds nothing, and Enter drops nothing.
    QTest::newRow("left arrow: no target that way") << T{Qt::Key_Space, Qt::Key_Left, Qt::Key_Return} << 0 << "s";
    QTest::newRow("Esc puts back, the focus on the piece") << T{Qt::Key_Space, Qt::Key_Tab, Qt::Key_Escape} << 0 << "s";
    QTest::newRow("Space twice puts back") << T{Qt::Key_Space, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab} << 0 << "s";
    QTest::newRow("nothing picked: the target is not on the way") << T{Qt::Key_Tab, Qt::Key_Tab} << 0 << "s";
    QTest::newRow("nothing picked: the arrow stays on the piece") << T{Qt::Key_Right, Qt::Key_Down} << 0 << "s";
}

// Tab to the piece, then the keys of the row.
void TestTrascina::tastiera()
{
    QFETCH(QList<int>, tasti);
    QFETCH(int, rilasci);
    QFETCH(QString, fuoco);
    QCOMPARE(sorgente->focusPolicy(), Qt::TabFocus);
    finestra->activateWindow();
    QTest::keyClick(finestra, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sorgente);
    for (int t : tasti)
        TastoAlFuoco(finestra, t);
    QCOMPARE(rilasciati.size(), rilasci);
    QCOMPARE(QApplication::focusWidget(), Di(fuoco[0]));
    QCOMPARE(Trascina::Preso(), nullptr);
    QCOMPARE(bersaglio->focusPolicy(), Qt::NoFocus);
}

// The focus shows its ring wherever it came from, the opening of a window as
// much as Tab: on the control's own edge, three pixels across, black and white
// in turn; nothing else of the control or round it changes, and the ring goes
// with the focus.
void TestTrascina::fuocoSempreVisibile()
{
    auto intorno = [&](QWidget *w) { return finestra->grab(w->geometry().adjusted(-10, -10, 10, 10)).toImage(); };
    const auto anello = [](const QImage &img) {
        // The band across the left edge (columns 10 to 12), row by row.
        QSet<QRgb> colori;
        for (int y = 10; y < img.height() - 10; ++y) {
            const QRgb c = img.pixel(10, y);
            if (img.pixel(11, y) != c || img.pixel(12, y) != c)
                return false;
            colori << c;
        }
        return colori == QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    };
    sorgente->clearFocus();
    const QImage senza = intorno(sorgente);
    QVERIFY(!anello(senza));
    sorgente->setFocus(Qt::ActiveWindowFocusReason);
    const QImage aperta = intorno(sorgente);
    QVERIFY(anello(aperta));
    QCOMPARE(aperta.copy(13, 13, 54, 54), senza.copy(13, 13, 54, 54));
    QCOMPARE(aperta.copy(0, 0, 80, 10), senza.copy(0, 0, 80, 10));
    QCOMPARE(aperta.copy(0, 0, 10, 80), senza.copy(0, 0, 10, 80));
    sorgente->clearFocus();
    QCOMPARE(intorno(sorgente), senza);
    finestra->activateWindow();
    QTest::keyClick(finestra, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sorgente);
    QCOMPARE(intorno(sorgente), aperta);
    // The target shows it too, once a piece makes it a stop of Tab.
    TastoAlFuoco(finestra, Qt::Key_Space);
    const QImage bersaglioPrima = intorno(bersaglio);
    TastoAlFuoco(finestra, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bersaglio);
    QVERIFY(anello(intorno(bersaglio)));
    QVERIFY(!anello(bersaglioPrima));
    TastoAlFuoco(finestra, Qt::Key_Escape);
}

void TestTrascina::frecceSulDisplay_data()
{
    QTest::addColumn<QChar>("da");
    QTest::addColumn<bool>("preso");      // the piece on the focus picked up first
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QChar>("a");
    // Pieces s C B along the top, D E below; targets b on top, T below. Tab goes
    // s B C D E: the arrows go by the display.
    QTest::newRow("right: the nearest, not the next by Tab") << QChar('s') << false << int(Qt::Key_Right) << QChar('C');
    QTest::newRow("right again") << QChar('C') << false << int(Qt::Key_Right) << QChar('B');
    QTest::newRow("right at the edge stays") << QChar('B') << false << int(Qt::Key_Right) << QChar('B');
    QTest::newRow("left at the edge stays") << QChar('s') << false << int(Qt::Key_Left) << QChar('s');
    QTest::newRow("left") << QChar('B') << false << int(Qt::Key_Left) << QChar('C');
    QTest::newRow("down") << QChar('s') << false << int(Qt::Key_Down) << QChar('D');
    QTest::newRow("down and aside: the nearer way") << QChar('C') << false << int(Qt::Key_Down) << QChar('D');
    QTest::newRow("up") << QChar('E') << false << int(Qt::Key_Up) << QChar('B');
    QTest::newRow("right below") << QChar('D') << false << int(Qt::Key_Right) << QChar('E');
    QTest::newRow("held: right to the target on top") << QChar('s') << true << int(Qt::Key_Right) << QChar('b');
    QTest::newRow("held: down to the one below, far aside") << QChar('s') << true << int(Qt::Key_Down) << QChar('T');
    QTest::newRow("held: up from below") << QChar('E') << true << int(Qt::Key_Up) << QChar('b');
    QTest::newRow("held: nothing on the left") << QChar('D') << true << int(Qt::Key_Left) << QChar('D');
}

// One press moves to the nearest place the way the arrow points.
void TestTrascina::frecceSulDisplay()
{
    QFETCH(QChar, da);
    QFETCH(bool, preso);
    QFETCH(int, tasto);
    QFETCH(QChar, a);
    QHash<QChar, QWidget *> posti{{QChar('s'), sorgente}, {QChar('b'), bersaglio}};
    const struct {
        char nome;
        QRect dove;
        bool pezzo;
    } altri[] = {{'B', {300, 10, 60, 60}, true},
                 {'C', {110, 10, 60, 60}, true},
                 {'D', {10, 120, 60, 60}, true},
                 {'E', {300, 120, 60, 60}, true},
                 {'T', {200, 120, 60, 60}, false}};
    for (const auto &p : altri) {
        auto *l = new QLabel(QStringLiteral("7"), finestra);
        l->setObjectName(QString(QChar(p.nome)));
        l->setGeometry(p.dove);
        if (p.pezzo)
            Trascina::RendiSorgente(l);
        else
            Trascina::RendiBersaglio(l, [](QWidget *) {});
        l->show();
        posti.insert(QChar(p.nome), l);
    }
    finestra->activateWindow();
    posti[da]->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), posti[da]);
    if (preso) {
        TastoAlFuoco(finestra, Qt::Key_Space);
        QCOMPARE(Trascina::Preso(), posti[da]);
    }
    TastoAlFuoco(finestra, tasto);
    QCOMPARE(QApplication::focusWidget(), posti[a]);
    TastoAlFuoco(finestra, Qt::Key_Escape);
    QCOMPARE(Trascina::Preso(), nullptr);
}

void TestTrascina::tocco_data()
{
    QTest::addColumn<QString>("tocchi");
    QTest::addColumn<int>("rilasci");
    QTest::addColumn<bool>("preso");
    QTest::newRow("a tap picks up") << "s" << 0 << true;
    QTest::newRow("a second tap puts back") << "ss" << 0 << false;
    QTest::newRow("then a tap on the target") << "sb" << 1 << false;
    QTest::newRow("a tap elsewhere puts back") << "sfb" << 0 << false;
    QTest::newRow("dragged onto the target") << "s>b" << 1 << false;
    QTest::newRow("dragged onto the background") << "s>f" << 0 << false;
    QTest::newRow("picked, then dragged: one drop") << "ss>b" << 1 << false;
    QTest::newRow("a drag puts back the piece picked") << "ss>f" << 0 << false;
    QTest::newRow("a swipe across the background puts back") << "sf>b" << 0 << false;
}

// Taps and drags of a finger: the same rules as the mouse's.
void TestTrascina::tocco()
{
    QFETCH(QString, tocchi);
    QFETCH(int, rilasci);
    QFETCH(bool, preso);
    auto *fondo = new QWidget(finestra);
    fondo->setGeometry(300, 120, 60, 60);
    fondo->show();
    for (int i = 0; i < tocchi.size(); ++i) {
        auto dove = [&](QChar c) { return c == QLatin1Char('f') ? fondo : Di(c); };
        if (i + 2 < tocchi.size() && tocchi[i + 1] == QLatin1Char('>')) {
            DitoTrascina(dove(tocchi[i]), dove(tocchi[i + 2]));
            i += 2;
        } else {
            DitoTocca(dove(tocchi[i]));
        }
    }
    QCOMPARE(rilasciati.size(), rilasci);
    if (rilasci)
        QCOMPARE(rilasciati.first(), sorgente);
    QCOMPARE(Trascina::Preso(), preso ? sorgente : nullptr);
    QVERIFY(avviati.isEmpty());   // a finger needs no drag of the window system
}

// While the finger moves, the source's picture follows it; lifted, it goes.
void TestTrascina::fantasmaDelDito()
{
    auto fantasmi = [&] {
        int n = 0;
        for (QLabel *l : finestra->findChildren<QLabel *>())
            n += l->isVisible() && !l->pixmap().isNull();
        return n;
    };
    const QPoint inizio = sorgente->geometry().center();
    const QPoint meta(150, 120);
    QTest::touchEvent(finestra, Dito()).press(0, inizio, finestra);
    QTest::touchEvent(finestra, Dito()).move(0, meta, finestra);
    QCOMPARE(fantasmi(), 1);
    QLabel *f = nullptr;
    for (QLabel *l : finestra->findChildren<QLabel *>())
        if (!l->pixmap().isNull())
            f = l;
    QCOMPARE(f->size(), sorgente->size());
    QCOMPARE(f->pos(), meta - (inizio - sorgente->pos()));
    QTest::touchEvent(finestra, Dito()).release(0, meta, finestra);
    QCOMPARE(fantasmi(), 0);
    QVERIFY(rilasciati.isEmpty());
}

// A finger over a control that watches drags reaches its handler, as a drag of
// the mouse over it does; that control takes no drop.
void TestTrascina::ditoSorvola()
{
    auto *sorvolato = new QLabel(finestra);
    sorvolato->setGeometry(200, 120, 60, 60);
    sorvolato->show();
    QList<QWidget *> visti;
    Trascina::AlSorvolo(sorvolato, [&](QWidget *s) { visti << s; });
    DitoTrascina(sorgente, sorvolato);
    QCOMPARE(visti, QList<QWidget *>{sorgente});
    QVERIFY(rilasciati.isEmpty());
}

QTEST_MAIN(TestTrascina)
#include "test_trascina.moc"
