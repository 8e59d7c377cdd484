#pragma once
// The arrow keys move the focus the way they point on the display, whatever the
// order of Tab: Right to the nearest place on the right, Up to the nearest one
// above, and so on.
#include <QList>

class QWidget;

namespace Frecce {

// One of the four arrows.
bool EFreccia(int tasto);

// Of posti, the one an arrow reaches from da: the nearest that lies the way the
// arrow points, by the places the controls have on the display; one straight
// ahead comes before one within 45° of the arrow, and that before any other on
// that side. None when nothing lies that way or tasto is no arrow; da itself is
// never one.
QWidget *Vicino(const QWidget *da, const QList<QWidget *> &posti, int tasto);

// From da, the focus to the nearest button of its window (check boxes among
// them) the way the arrow points; whether tasto was an arrow, which is then
// used up even where nothing lies that way.
bool TraBottoni(QWidget *da, int tasto);

// The arrows of a check box follow the display as those of the buttons do.
void SegueDisplay(QWidget *casella);

}  // namespace Frecce
