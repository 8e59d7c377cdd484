#include "services/stile.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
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
