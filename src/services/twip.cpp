/*
 * Keeps the designed geometry of a control in twips apart from its pixel geometry, which is
 * derived from it and falls back the other way when none was kept.
 */
#include "services/twip.h"

#include <QWidget>

#include "services/daticontrollo.h"

void RicordaTwip(QWidget *w, const QRect &twip) { DatiDi(w).twip = twip; }

void ImpostaTwip(QWidget *w, const QRect &twip)
{
    RicordaTwip(w, twip);
    const int x = PixelDaTwip(twip.x()), y = PixelDaTwip(twip.y());
    // The far edges are rounded, not the sizes, so neighbours that touch in twips touch in pixels.
    w->setGeometry(x, y, PixelDaTwip(twip.x() + twip.width()) - x, PixelDaTwip(twip.y() + twip.height()) - y);
}

QRect Twip(const QWidget *w)
{
    if (const DatiControllo *d = DatiSeCi(w); d && d->twip)
        return *d->twip;
    const QRect g = w->geometry();
    return QRect(g.x() * TwipPerPixel, g.y() * TwipPerPixel, g.width() * TwipPerPixel,
                 g.height() * TwipPerPixel);
}
