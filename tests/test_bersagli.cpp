// A finger at the board, and a pupil at the back of the classroom: with the
// keypad on, whatever a finger touches outside the exercise (the menu bars,
// the menus, the buttons of the boxes) is 12 mm on its short side at the
// display's density; the help box stands beside the exercise, in the screen's
// type; the focus shows a thick ring that stands out on any background, from
// the first screen on.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "services/aiuto.h"
#include "services/esercizio.h"
#include "services/etichetta.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "supporto.h"

namespace {

const QSize Schermi[] = {{800, 600}, {1280, 1024}, {1920, 1080}, {768, 1024}};

QString NomeSchermo(QSize d) { return QStringLiteral("%1x%2").arg(d.width()).arg(d.height()); }

// 12 mm at this density, in whole pixels.
int DodiciMm(double dpi) { return int(std::ceil(12 / 25.4 * dpi)); }

QString Rett(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The next modal box, looked at while it is up (once it is the active window,
// when asked: the focus is in it from then on), then closed as Esc would.
void AlProssimoBox(std::function<void(QDialog *)> guarda, bool attivo = false)
{
    auto *t = new QTimer;
    t->setInterval(attivo ? 10 : 0);
    auto giri = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, t, [t, guarda, attivo, giri] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || (attivo && QApplication::activeWindow() != box && ++*giri < 100))
            return;
        t->stop();
        t->deleteLater();
        guarda(box);
        box->reject();
    });
    t->start();
}

// The buttons of a box that are smaller than lato on a side.
QStringList BottoniPiccoli(QDialog *box, int lato)
{
    QStringList piccoli;
    for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
        if (b->isVisible() && qMin(b->width(), b->height()) < lato)
            piccoli << QStringLiteral("%1 %2x%3").arg(b->text()).arg(b->width()).arg(b->height());
    return piccoli;
}

QStringList EserciziConTipo()
{
    QStringList nomi;
    for (const QString &n : SchermateRegistrate()) {
        std::unique_ptr<Schermata> s(CreaSchermata(n));
        if (qobject_cast<SchermataEsercizio *>(s.get()))
            for (int tipo : TipiEsercizio(n))
                nomi << (tipo ? QStringLiteral("%1 %2").arg(n).arg(tipo) : n);
    }
    return nomi;
}

// Opens "Form10 2" as exercise 2 of Form10.
Schermata *ApriEsercizio(Ambiente &amb, const QString &nome)
{
    const QStringList parti = nome.split(QLatin1Char(' '));
    Stato().TipoEsercizio = static_cast<qint16>(parti.size() > 1 ? parti[1].toInt() : 0);
    return amb.Apri(parti[0]);
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrasto(const QColor &a, const QColor &b)
{
    const auto luce = [](const QColor &c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double l1 = luce(a), l2 = luce(b);
    return (qMax(l1, l2) + 0.05) / (qMin(l1, l2) + 0.05);
}

// Along each edge of r, the share of the places where the three pixels across
// the edge, from the edge inwards, are one colour that stands out from sfondo.
QList<double> CueSuiLati(const QImage &img, const QRect &r, const QColor &sfondo)
{
    QList<double> quote;
    const auto lato = [&](bool orizzontale, int fisso, int passo) {
        int buoni = 0, tutti = 0;
        const int da = orizzontale ? r.left() : r.top(), a = orizzontale ? r.right() : r.bottom();
        for (int i = da; i <= a; ++i) {
            ++tutti;
            QColor c;
            bool uguali = true;
            for (int k = 0; k < 3 && uguali; ++k) {
                const QPoint p = orizzontale ? QPoint(i, fisso + k * passo) : QPoint(fisso + k * passo, i);
                const QColor q = img.pixelColor(p);
                if (k == 0)
                    c = q;
                uguali = q == c;
            }
            if (uguali && Contrasto(c, sfondo) >= 4.5)
                ++buoni;
        }
        quote << double(buoni) / qMax(1, tutti);
    };
    lato(true, r.top(), 1);
    lato(true, r.bottom(), -1);
    lato(false, r.left(), 1);
    lato(false, r.right(), -1);
    return quote;
}

QString Quote(const QList<double> &q)
{
    QStringList t;
    for (double v : q)
        t << QString::number(v, 'f', 2);
    return t.join(QLatin1Char(' '));
}

}  // namespace

class TestBersagli : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Piattaforma::ImpostaPuntiPerPollice(std::nullopt); }

    void bersagliDelDito_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<double>("dpi");
        for (const QSize &d : Schermi)
            for (double dpi : {96.0, 144.0})
                QTest::newRow(qPrintable(NomeSchermo(d) + QStringLiteral(" %1 dpi").arg(dpi))) << d << dpi;
        // Few pixels for their density: an eighth of the display's height.
        QTest::newRow("800x600 1200 dpi") << QSize(800, 600) << 1200.0;
    }

    // Every item of every screen's menu bar, of the main menu's menus, and the
    // buttons of the exit question and of the help box: none under 12 mm on a
    // side (an eighth of the display's height where that is less), and no item
    // of a bar behind its overflow arrow.
    void bersagliDelDito()
    {
        QFETCH(QSize, display);
        QFETCH(double, dpi);
        const int lato = qMin(DodiciMm(dpi), display.height() / 8);
        QStringList guasti;
        for (const QString &nome : QStringList{QStringLiteral("FormMenu"), QStringLiteral("FormMenuGrafici"),
                                               QStringLiteral("FormMenuNumeri")} + EserciziConTipo()) {
            Ambiente amb(true, display);
            amb.RndLibero(5);
            Piattaforma::ImpostaPuntiPerPollice(dpi);
            Stato().Tastierino = true;
            Schermata *s = ApriEsercizio(amb, nome);
            QVERIFY2(s && !s->Chiusa(), qPrintable(nome));
            QMenuBar *barra = s->BarraMenu();
            if (!barra)
                continue;   // the group menus have none
            int voci = 0;
            for (QAction *a : barra->actions()) {
                if (!a->isVisible())
                    continue;
                ++voci;
                const QRect g = barra->actionGeometry(a);
                if (qMin(g.width(), g.height()) < lato || !barra->rect().contains(g))
                    guasti << nome + QStringLiteral(": ") + a->text().trimmed() + QStringLiteral(" ") + Rett(g);
                if (QMenu *m = a->menu())
                    for (QAction *v : m->actions()) {
                        const QRect gv = m->actionGeometry(v);
                        if (v->isVisible() && !v->isSeparator() && qMin(gv.width(), gv.height()) < lato)
                            guasti << nome + QStringLiteral(": ") + v->text() + QStringLiteral(" ") + Rett(gv);
                    }
            }
            QVERIFY2(voci >= 2, qPrintable(nome));
            auto *esercizio = qobject_cast<SchermataEsercizio *>(s);
            if (!esercizio)
                continue;
            // The real boxes, not the tests' recorder.
            Piattaforma::ImpostaGestoreMessaggi({});
            int boxes = 0;
            const auto guarda = [&](QDialog *box) {
                ++boxes;
                for (const QString &b : BottoniPiccoli(box, lato))
                    guasti << nome + QStringLiteral(": box ") + b;
            };
            AlProssimoBox(guarda);
            esercizio->MostraAiuto();
            AlProssimoBox(guarda);
            esercizio->Esci();
            QCOMPARE(boxes, 2);
            QVERIFY(!s->Chiusa());   // the question closed unanswered
        }
        QVERIFY2(guasti.isEmpty(), qPrintable(QStringLiteral("under %1 px:\n").arg(lato) + guasti.join(QLatin1Char('\n'))));
    }

    // Switched on from the main menu's Opzioni, the keypad makes Lingua and
    // Opzioni and their items a finger's size at once; switched off, they are
    // as the desktop has them.
    void tastierinoDalMenu()
    {
        Ambiente amb(true, QSize(1280, 1024));
        amb.RndLibero(2);
        Piattaforma::ImpostaPuntiPerPollice(160);
        const int lato = DodiciMm(160);
        Schermata *s = amb.Apri(QStringLiteral("FormMenu"));
        QVERIFY(s);
        QMenuBar *barra = s->BarraMenu();
        auto *opzioni = Controllo<QMenu>(s, QStringLiteral("mnuOpzioni"));
        auto *tastierino = qobject_cast<QAction *>(s->Trova(QStringLiteral("mnuTastierino")));
        QVERIFY(opzioni && tastierino);
        const auto piuCorto = [&] {
            int corto = INT_MAX;
            for (QAction *a : barra->actions())
                if (a->isVisible()) {
                    const QRect g = barra->actionGeometry(a);
                    corto = qMin(corto, qMin(g.width(), g.height()));
                }
            for (QAction *v : opzioni->actions()) {
                const QRect g = opzioni->actionGeometry(v);
                corto = qMin(corto, qMin(g.width(), g.height()));
            }
            return corto;
        };
        const int prima = piuCorto();
        const int area = s->Area()->height();
        QVERIFY(prima < lato);
        tastierino->trigger();
        QVERIFY(Stato().Tastierino);
        QVERIFY2(piuCorto() >= lato, qPrintable(QString::number(piuCorto())));
        // The area gives the taller bar its room.
        QCOMPARE(s->Area()->geometry().top(), barra->geometry().bottom() + 1);
        QVERIFY(s->Area()->height() < area);
        tastierino->trigger();
        QCOMPARE(piuCorto(), prima);
        QCOMPARE(s->Area()->height(), area);
    }

    void aiutoAccanto_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("tastierino");
        QTest::addColumn<bool>("grande");
        for (const QString &n : EserciziConTipo())
            for (const QSize &d : Schermi)
                for (bool t : {false, true})
                    for (bool g : {false, true}) {
                        // Large text on the two screens whose help hid the exercise.
                        if (g && n != QLatin1String("Form10 2") && n != QLatin1String("FormCola"))
                            continue;
                        QTest::newRow(qPrintable(n + QLatin1Char(' ') + NomeSchermo(d) + (t ? " keypad" : "") +
                                                 (g ? " large text" : "")))
                            << n << d << t << g;
                    }
    }

    // The help box covers none of the exercise's controls (it may cover the
    // score panel, "avanti", the keypad and the box that shows the same
    // instruction), stays on the display, below the menu bar, and writes the
    // instruction whole, never in a type smaller than the desktop's or larger
    // than the screen's own texts (12 points at the screen's scale); in the
    // screen's own where the help hid the exercise.
    void aiutoAccanto()
    {
        QFETCH(QString, schermata);
        QFETCH(QSize, display);
        QFETCH(bool, tastierino);
        QFETCH(bool, grande);
        Ambiente amb(true, display);
        amb.RndLibero(3);
        Piattaforma::ImpostaPuntiPerPollice(96);
        Stato().Tastierino = tastierino;
        Stato().TestoGrande = grande;
        auto *s = qobject_cast<SchermataEsercizio *>(ApriEsercizio(amb, schermata));
        QVERIFY(s);
        Piattaforma::ImpostaGestoreMessaggi({});
        QRect box;
        QString testo;
        double punti = 0;
        bool intero = false;
        AlProssimoBox([&](QDialog *b) {
            box = b->frameGeometry();
            for (QLabel *l : b->findChildren<QLabel *>())
                if (!l->text().isEmpty()) {
                    testo = l->text();
                    punti = l->font().pointSizeF();
                    intero = l->height() >= l->heightForWidth(l->width()) && l->width() <= b->width();
                }
        });
        s->MostraAiuto();
        QVERIFY(box.isValid());
        QCOMPARE(testo, s->Istruzione());
        QVERIFY(intero);
        QVERIFY2(QRect(QPoint(0, 0), display).contains(box), qPrintable(Rett(box)));
        const QRect barra(s->BarraMenu()->mapToGlobal(QPoint(0, 0)), s->BarraMenu()->size());
        QVERIFY2(!box.intersects(barra), qPrintable(Rett(box)));
        const double desktop = QApplication::font().pointSizeF();
        const double schermo = qMax(desktop, 12 * Stato().Ridimensionatore->FattoreCaratteri());
        // Form10's places, whatever the display; the column addition, whose
        // help tells the keys and the taps too, where the display leaves room
        // beside the columns, as the upright one does.
        if (!grande && (schermata == QLatin1String("Form10 2") ||
                        (schermata == QLatin1String("FormCola") && display == QSize(768, 1024))))
            QCOMPARE(punti, schermo);
        QVERIFY2(punti <= schermo + 1e-9 && punti >= desktop, qPrintable(QString::number(punti)));
        for (const struct Controllo &c : s->Controlli()) {
            auto *w = qobject_cast<QWidget *>(c.oggetto.data());
            if (!w || w->parentWidget() != s->Area() || !w->isVisible() || w == s->PicturesattiErrati ||
                w == s->BottoneAvanti || w == s->EtichettaIstruzione)
                continue;
            const QRect g(w->mapToGlobal(QPoint(0, 0)), w->size());
            QVERIFY2(!g.intersects(box), qPrintable(c.nome + QStringLiteral(" ") + Rett(g) +
                                                     QStringLiteral(" under the box ") + Rett(box)));
        }
    }

    void cueDelFuoco_data()
    {
        QTest::addColumn<QString>("schermata");
        // Empty: where the opening leaves the focus; else a piece or a clickable
        // digit given the focus with no key.
        QTest::addColumn<QString>("controllo");
        QTest::newRow("main menu's first button") << "FormMenu" << "";
        QTest::newRow("answer box") << "Form10 2" << "";
        QTest::newRow("coloured button") << "Formmag" << "";
        QTest::newRow("clickable digit") << "Form11" << "cifra";
        QTest::newRow("piece") << "FormCola" << "pezzo";
        QTest::newRow("tile") << "FormOrdl" << "pezzo";
    }

    // Where the focus is when a screen opens (or where a piece takes it, with
    // no key pressed), a band three pixels across runs along each edge of the
    // control, of a colour that stands out from the screen's background,
    // whichever background the screen has drawn; without the focus there is none.
    void cueDelFuoco()
    {
        QFETCH(QString, schermata);
        QFETCH(QString, controllo);
        Ambiente amb(true, QSize(1280, 1024));
        amb.RndLibero(9);
        Schermata *s = ApriEsercizio(amb, schermata);
        QVERIFY(s);
        QWidget *w = QApplication::focusWidget();
        if (!controllo.isEmpty()) {
            w = nullptr;
            for (QWidget *p : s->findChildren<QWidget *>())
                if ((controllo == QLatin1String("pezzo") ? Trascina::ESorgente(p) : qobject_cast<Etichetta *>(p) != nullptr) &&
                    p->isVisible() && p->focusPolicy() != Qt::NoFocus) {
                    w = p;
                    break;
                }
            QVERIFY(w);
            w->setFocus(Qt::OtherFocusReason);
        }
        QVERIFY(w && w->window() == s);
        QVERIFY2(w->width() >= 12 && w->height() >= 12, qPrintable(Rett(w->geometry())));
        const QRect r(w->mapTo(s, QPoint(0, 0)), w->size());
        for (const QColor sfondo : {s->Sfondo(), QColor(Qt::white), QColor(Qt::black), QColor(0x80, 0x80, 0x80),
                                    QColor(0xFF, 0xD7, 0x00), QColor(Qt::blue), QColor(0xFF, 0x80, 0x80)}) {
            s->ImpostaSfondo(sfondo);
            const QList<double> quote = CueSuiLati(s->grab().toImage(), r, sfondo);
            const QString dove = sfondo.name() + QStringLiteral(": ") + Quote(quote);
            for (double q : quote)
                QVERIFY2(q >= 0.3, qPrintable(dove));
        }
        w->clearFocus();
        const QList<double> senza = CueSuiLati(s->grab().toImage(), r, s->Sfondo());
        QVERIFY2(*std::min_element(senza.cbegin(), senza.cend()) < 0.3, qPrintable(Quote(senza)));
    }

    // In the help box and in the exit question, the button that has the focus
    // wears the same ring, as soon as the box is up.
    void cueNeiBox()
    {
        Ambiente amb(true, QSize(1280, 1024));
        amb.RndLibero(4);
        Stato().TipoEsercizio = 2;
        auto *s = qobject_cast<SchermataEsercizio *>(amb.Apri(QStringLiteral("Form10")));
        QVERIFY(s);
        Piattaforma::ImpostaGestoreMessaggi({});
        QStringList visti;
        const auto guarda = [&](QDialog *box) {
            auto *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            if (!b || b->window() != box)
                return;
            const QRect r(b->mapTo(box, QPoint(0, 0)), b->size());
            const QColor sfondo = box->palette().color(QPalette::Window);
            const QList<double> quote = CueSuiLati(box->grab().toImage(), r, sfondo);
            if (*std::min_element(quote.cbegin(), quote.cend()) >= 0.3)
                visti << b->text();
        };
        AlProssimoBox(guarda, true);
        s->MostraAiuto();
        AlProssimoBox(guarda, true);
        s->Esci();
        QCOMPARE(visti.size(), 2);
    }
};

QTEST_MAIN(TestBersagli)
#include "test_bersagli.moc"
