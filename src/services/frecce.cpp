/*
 * Turns an arrow key into a focus move by comparing where widgets lie on the display. Vicino does
 * the geometry and changes nothing; TraBottoni gathers the candidates from the window and focuses
 * the one Vicino picks. SegueDisplay installs an event filter that hands a widget's key presses to
 * TraBottoni before the widget handles them.
 */
#include "services/frecce.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QRect>
#include <QWidget>
#include <limits>

namespace Frecce {

bool EFreccia(int tasto)
{
    return tasto == Qt::Key_Left || tasto == Qt::Key_Right || tasto == Qt::Key_Up || tasto == Qt::Key_Down;
}

namespace {

// Global coordinates make widgets with different parents comparable.
QRect SulDisplay(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// How far apart two spans of one axis are; 0 when they overlap.
int Distacco(int a1, int a2, int b1, int b2) { return qMax(0, qMax(b1 - a2, a1 - b2)); }

}  // namespace

QWidget *Vicino(const QWidget *da, const QList<QWidget *> &posti, int tasto)
{
    if (!da || !EFreccia(tasto))
        return nullptr;
    const bool orizzontale = tasto == Qt::Key_Left || tasto == Qt::Key_Right;
    const int verso = tasto == Qt::Key_Right || tasto == Qt::Key_Down ? 1 : -1;
    const QRect a = SulDisplay(da);
    // Doubled centres: whole numbers, and exact.
    const QPoint ca = a.topLeft() + a.bottomRight();
    QWidget *meglio = nullptr;
    int classeMigliore = 3;
    qint64 migliore = std::numeric_limits<qint64>::max();
    for (QWidget *w : posti) {
        if (!w || w == da)
            continue;
        const QRect b = SulDisplay(w);
        const QPoint cb = b.topLeft() + b.bottomRight();
        // The sign of verso makes ahead positive for all four arrows; a centre level with da's or
        // behind it is dropped.
        const int avanti = (orizzontale ? cb.x() - ca.x() : cb.y() - ca.y()) * verso;
        if (avanti <= 0)
            continue;
        const int scarto = qAbs(orizzontale ? cb.y() - ca.y() : cb.x() - ca.x());
        // Straight ahead (the two face each other across the arrow's line) comes
        // first, then within 45° of the arrow, then anywhere on its side.
        const bool diFronte = orizzontale ? Distacco(a.top(), a.bottom(), b.top(), b.bottom()) == 0
                                          : Distacco(a.left(), a.right(), b.left(), b.right()) == 0;
        const int classe = diFronte ? 0 : scarto <= avanti ? 1 : 2;
        // Off the line counts double: the arrow points along it.
        const qint64 distanza = qint64(avanti) + 2 * qint64(scarto);
        // The class decides before the distance: 300 straight ahead beats 100 ahead and 50 aside
        // (score 200) when that one does not face da. On a full tie the earlier entry of posti
        // stays.
        if (classe < classeMigliore || (classe == classeMigliore && distanza < migliore)) {
            meglio = w;
            classeMigliore = classe;
            migliore = distanza;
        }
    }
    return meglio;
}

bool TraBottoni(QWidget *da, int tasto)
{
    if (!EFreccia(tasto))
        return false;
    QList<QWidget *> bottoni;
    for (QAbstractButton *b : da->window()->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
            bottoni << b;
    if (QWidget *la = Vicino(da, bottoni, tasto))
        la->setFocus(tasto == Qt::Key_Right || tasto == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

namespace {

class FiltroFrecce : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // True stops the event here, so the widget never acts on a plain arrow itself. With a
        // modifier held, the key goes on to the widget. The cast relies on SegueDisplay installing
        // the filter on widgets only.
        return k->modifiers() == Qt::NoModifier && TraBottoni(static_cast<QWidget *>(o), k->key());
    }
};

}  // namespace

// The widget is the filter's parent, so the filter is deleted with it.
void SegueDisplay(QWidget *casella) { casella->installEventFilter(new FiltroFrecce(casella)); }

}  // namespace Frecce
