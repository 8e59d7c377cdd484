#pragma once
// Drag and drop between the program's own controls. A source starts a real drag
// when the pupil presses the left button on it and moves; the drag shows the
// control under the pointer, Esc cancels it, and a target learns which control
// was dropped on it. A drop anywhere else does nothing.
//
// A finger does the same on a touch screen: a touch that moves carries the same
// picture of the source to where the finger is lifted.
//
// A piece can be placed without dragging too, for pupils who cannot hold a
// button down: a click or a tap on a source picks it up (it shows a thick
// outline), a click or a tap on a target drops it there through the same
// handler as a drop; a second tap on the piece, or one anywhere else, puts it
// back. From the keyboard: Tab to a source, Space (or Enter) picks it up, Tab or
// the arrows (the way they point on the display) to a target, Space or Enter
// drops it, Esc puts it back. Sources take
// the focus from the keyboard only, so that a click on them leaves it where it is.
#include <QPoint>
#include <functional>

class QMimeData;
class QWidget;

namespace Trascina {

// Makes w a drag source; it drags only while Trascinabile (on by default), enabled
// and shown.
void RendiSorgente(QWidget *w);
void ImpostaTrascinabile(QWidget *w, bool si);
bool Trascinabile(const QWidget *w);
bool ESorgente(const QWidget *w);

using Gestore = std::function<void(QWidget *sorgente)>;
// Makes w take drops of the program's own sources: alRilascio runs with the
// control dropped on it.
void RendiBersaglio(QWidget *w, Gestore alRilascio);
// Something of the program's is dragged over w (w takes no drop for it).
void AlSorvolo(QWidget *w, Gestore alSorvolo);

// What a drop on bersaglio does, and what dragging over it does: the same
// handlers a real drag reaches. Nothing happens unless bersaglio is a target
// (or watches for drags over it) and sorgente is a source.
void Rilascia(QWidget *bersaglio, QWidget *sorgente);
void Sorvola(QWidget *bersaglio, QWidget *sorgente);

// The data a drag of sorgente carries (tests make drag events with it).
QMimeData *DatiDi(QWidget *sorgente);

// The source picked up and waiting for its place, or none.
QWidget *Preso();
// Puts back the piece picked up, if any: a new exercise starts with none held.
void Rimetti();

// The mouse drag itself, once press and move have started it. Tests replace it
// to see that a drag starts (and to finish it with a drop of their own) without
// the window system's nested loop. Empty = the real drag.
using Avvio = std::function<void(QWidget *sorgente, QPoint presa)>;
void ImpostaAvvio(Avvio a);

}  // namespace Trascina
