/*
 * Widgets that paint simple shapes: a rectangle or circle that fills its widget, and a line that
 * works out its widget's geometry from its two end points. The setters store values and ask for a
 * repaint, and painting uses only what is stored.
 */
#include "services/forme.h"

#include <QPainter>

#include "services/twip.h"

Forma::Forma(QWidget *genitore, Tipo tipo, const QColor &riempimento, const QColor &bordo)
    : QWidget(genitore), tipo_(tipo), riempimento_(riempimento), bordo_(bordo)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void Forma::ImpostaRiempimento(const QColor &c)
{
    if (c == riempimento_)
        return;
    riempimento_ = c;
    update();
}

void Forma::ImpostaBordo(const QColor &c, int spessore)
{
    bordo_ = c;
    spessoreBordo_ = spessore;
    update();
}

void Forma::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (tipo_ == Tipo::Cerchio)
        p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(riempimento_);
    if (spessoreBordo_ > 0 && bordo_.isValid())
        p.setPen(QPen(bordo_, spessoreBordo_));
    else
        p.setPen(Qt::NoPen);
    // Moving the outline in by half the border keeps the whole stroke inside the widget: 1.5
    // pixels for a border of 3.
    const double m = spessoreBordo_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    if (tipo_ == Tipo::Cerchio)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

Linea::Linea(QWidget *genitore, const QColor &colore, int spessorePixel)
    : QWidget(genitore), colore_(colore), spessore_(qMax(1, spessorePixel))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Linea::ImpostaEstremi(double x1, double y1, double x2, double y2)
{
    x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2;
    // The margin gives level and upright lines room for their thickness: with 2 pixels, a level
    // line at pixel 50 gets rows 48 to 52.
    const int m = spessore_;
    const int l = PixelDaTwip(qMin(x1, x2)) - m, t = PixelDaTwip(qMin(y1, y2)) - m;
    const int r = PixelDaTwip(qMax(x1, x2)) + m, b = PixelDaTwip(qMax(y1, y2)) + m;
    setGeometry(l, t, r - l + 1, b - t + 1);
    update();
}

void Linea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(colore_, spessore_, Qt::SolidLine, Qt::FlatCap));
    const QPoint o = geometry().topLeft();
    // The end points are in the parent's twips, the painter in this widget's pixels: hence the
    // division and the corner taken away.
    p.drawLine(QPointF(x1_ / TwipPerPixel - o.x(), y1_ / TwipPerPixel - o.y()),
               QPointF(x2_ / TwipPerPixel - o.x(), y2_ / TwipPerPixel - o.y()));
}
