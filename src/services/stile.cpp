#include "services/stile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/tastierino.h"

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
    // With the keypad on, what a finger touches on the bars, in the menus and
    // in the boxes' button rows is a target of a finger's size.
    QSize sizeFromContents(ContentsType t, const QStyleOption *o, const QSize &c, const QWidget *w) const override
    {
        QSize s = QProxyStyle::sizeFromContents(t, o, c, w);
        const int lato = LatoBersaglio();
        if (!lato)
            return s;
        switch (t) {
        case CT_MenuBarItem:
            return s.expandedTo(QSize(lato, lato));
        case CT_MenuItem:
            if (const auto *m = qstyleoption_cast<const QStyleOptionMenuItem *>(o);
                m && m->menuItemType == QStyleOptionMenuItem::Separator)
                return s;
            // The style draws the check box as tall as the item: the caption
            // moves right by as much, and keeps its room.
            return QSize(s.width() + qMax(0, lato - s.height()), qMax(lato, s.height())).expandedTo(QSize(lato, lato));
        case CT_PushButton:
            if (w && qobject_cast<const QDialogButtonBox *>(w->parentWidget()))
                return s.expandedTo(QSize(lato, lato));
            return s;
        default:
            return s;
        }
    }
    // The focus cue in full whether or not a key has been pressed yet: the
    // style would show it only after the first Tab.
    void drawPrimitive(PrimitiveElement e, const QStyleOption *o, QPainter *p, const QWidget *w) const override
    {
        switch (e) {
        case PE_FrameFocusRect:
            if (qobject_cast<const QAbstractButton *>(w))
                DisegnaAnelloFuoco(*p, w->rect());
            else
                DisegnaAnelloFuoco(*p, o->rect);
            return;
        case PE_PanelLineEdit:
            QProxyStyle::drawPrimitive(e, o, p, w);
            if ((o->state & State_HasFocus) && qobject_cast<const QLineEdit *>(w))
                DisegnaAnelloFuoco(*p, o->rect);
            return;
        default:
            QProxyStyle::drawPrimitive(e, o, p, w);
        }
    }
    // A push button of the style's own drawing (those of the boxes) wears the
    // same ring, round the whole button.
    void drawControl(ControlElement e, const QStyleOption *o, QPainter *p, const QWidget *w) const override
    {
        QProxyStyle::drawControl(e, o, p, w);
        if (e == CE_PushButton && (o->state & State_HasFocus))
            DisegnaAnelloFuoco(*p, o->rect);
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

int LatoBersaglio()
{
    if (!Stato().Tastierino)
        return 0;
    // A display too small for targets this size (a dense one, few pixels high)
    // gives the bar no more than an eighth of its height: the keypad and the
    // exercise need the rest.
    return qMin(LatoMinimoTasto(Piattaforma::PuntiPerPollice()), Piattaforma::Display().height() / 8);
}

void DisegnaAnelloFuoco(QPainter &p, const QRect &r)
{
    // Black and white in turn, each a band's width across: whatever the
    // colour behind, or of the control's own face, half of the ring stands out.
    const int s = SpessoreFuoco, tratto = 3 * SpessoreFuoco;
    if (r.width() < 2 * s || r.height() < 2 * s)
        return;
    const auto lato = [&](QRect banda, bool orizzontale) {
        p.fillRect(banda, Qt::white);
        const int da = orizzontale ? banda.left() : banda.top(), a = orizzontale ? banda.right() : banda.bottom();
        for (int i = da; i <= a; i += 2 * tratto) {
            const int fine = qMin(a, i + tratto - 1);
            p.fillRect(orizzontale ? QRect(i, banda.top(), fine - i + 1, s)
                                   : QRect(banda.left(), i, s, fine - i + 1), Qt::black);
        }
    };
    lato(QRect(r.left(), r.top(), r.width(), s), true);
    lato(QRect(r.left(), r.bottom() - s + 1, r.width(), s), true);
    lato(QRect(r.left(), r.top(), s, r.height()), false);
    lato(QRect(r.right() - s + 1, r.top(), s, r.height()), false);
}
