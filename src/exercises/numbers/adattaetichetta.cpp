/*
 * Resizes a label to its size hint, converted from pixels to twips, without moving its corner.
 */
#include "exercises/numbers/adattaetichetta.h"

#include <QLabel>

#include "services/controlli.h"

void AdattaAlTesto(QLabel *etichetta)
{
    const QRect t = Twip(etichetta);
    const QSize s = etichetta->sizeHint();
    ImpostaTwip(etichetta, QRect(t.x(), t.y(), s.width() * TwipPerPixel, s.height() * TwipPerPixel));
}
