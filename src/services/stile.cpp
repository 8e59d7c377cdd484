#include "services/stile.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

double scala = 1;

class StileScalato : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        const int v = QProxyStyle::pixelMetric(m, o, w);
        if (scala == 1 || qobject_cast<const QMenu *>(w) || qobject_cast<const QMenuBar *>(w))
            return v;
        switch (m) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
        case PM_ButtonIconSize:
        case PM_SmallIconSize:
        case PM_MenuButtonIndicator:
            return qRound(v * scala);
        default:
            return v;
        }
    }
    // The menu bar's overflow arrow, drawn here: the style would look it up in
    // the desktop's icon theme, whose SVG files make Qt load every picture
    // plugin it has (and the SVG library) when the first menu bar is made. The
    // menus are laid out never to need it.
    QIcon standardIcon(StandardPixmap s, const QStyleOption *o, const QWidget *w) const override
    {
        if (s != SP_ToolBarHorizontalExtensionButton && s != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(s, o, w);
        QIcon icona;
        for (const int lato : {16, 32}) {
            QPixmap p(lato, lato);
            p.fill(Qt::transparent);
            QPainter pittore(&p);
            pittore.setRenderHint(QPainter::Antialiasing);
            pittore.setPen(QPen(Qt::black, lato / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (s == SP_ToolBarVerticalExtensionButton) {
                pittore.translate(lato, 0);
                pittore.rotate(90);
            }
            for (const double x : {0.25, 0.5})   // »
                pittore.drawPolyline(QPolygonF({QPointF(x * lato, 0.25 * lato), QPointF((x + 0.25) * lato, 0.5 * lato),
                                                QPointF(x * lato, 0.75 * lato)}));
            pittore.end();
            icona.addPixmap(p);
        }
        return icona;
    }
};

}  // namespace

void InstallaStile()
{
    static bool installato = false;
    if (installato || !qApp)
        return;
    installato = true;
    QApplication::setStyle(new StileScalato(QApplication::style()->name()));
}

void ImpostaScalaStile(double fattore)
{
    scala = fattore > 0 ? fattore : 1;
}

double ScalaStile() { return scala; }
