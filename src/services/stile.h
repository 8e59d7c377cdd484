#pragma once
#include <QRect>

class QPainter;
class QWidget;

// The style's own sizes (check marks, option dots, button pictures) follow the
// factor the screen's texts are drawn at, so that a larger caption does not
// stand beside a tiny box. Menus keep the desktop's size.
// Once at start, before the first screen.
void InstallaStile();
void ImpostaScalaStile(double fattore);
double ScalaStile();

// With the keypad on (a touch board), the smallest side of whatever a finger
// touches (menu bars, menus, the buttons of boxes): 12 mm in pixels at the
// display's density, but never more than an eighth of the display's height;
// 0 with the keypad off.
int LatoBersaglio();

// The focus cue, the same on every control: a band just inside r, black and
// white in turn, wide enough to be seen from the back of a classroom; on any
// background, and on the control's own face, half of it stands out. It keeps to
// the control's edge, so that nothing of a neighbour is hidden.
constexpr int SpessoreFuoco = 3;
void DisegnaAnelloFuoco(QPainter &p, const QRect &r);
