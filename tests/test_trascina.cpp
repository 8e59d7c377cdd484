// Drag and drop between the program's controls: what starts a drag, which drops
// reach a target, and a real drag through Qt's own drag loop.
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <memory>
#include <QtTest>

#include "services/trascina.h"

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

private:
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

QTEST_MAIN(TestTrascina)
#include "test_trascina.moc"
