#include "services/ridimensiona.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include "services/controlli.h"
#include "services/etichetta.h"
#include "services/piattaforma.h"
#include "services/stile.h"

clsResize::~clsResize()
{
    ControlGeometry.clear();
    sourceForm_ = nullptr;
}

void clsResize::SetSourceForm(ElencoControlli *s)
{
    sourceForm_ = s;
    finestra_ = s ? s->Finestra() : nullptr;
}

QString TagDiScala(const QString &tag)
{
    const QString t = tag.toUpper();
    return t.startsWith(QLatin1Char('@')) ? t : QStringLiteral("@L,T,W,H");
}

void clsResize::Initialise()
{
    ElencoControlli *s = SourceForm();
    if (!s)
        return;
    RecordedWidth = s->Interno().width();
    RecordedHeight = s->Interno().height();
    ControlGeometry.clear();
    QWidget *area = s->Area();
    for (const Controllo &c : s->Controlli()) {
        Geometria g;
        g.controllo = c.oggetto;
        if (auto *l = qobject_cast<Linea *>(c.oggetto)) {
            g.linea = true;
            g.radice = l->parentWidget() == area;
            g.a = qRound(l->X1());
            g.b = qRound(l->Y1());
            g.c = qRound(l->X2());
            g.d = qRound(l->Y2());
        } else if (auto *w = qobject_cast<QWidget *>(c.oggetto)) {
            g.radice = w->parentWidget() == area;
            const QRect r = Twip(w);
            g.a = r.x();
            g.b = r.y();
            g.c = r.width();
            g.d = r.height();
            if (w->testAttribute(Qt::WA_SetFont))
                g.punti = w->font().pointSizeF();
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->icon().isNull())
                g.icona = b->iconSize();
        }
        ControlGeometry.append(g);
    }
    NeedsInitialise = false;
}

void clsResize::SizeFormToScreen(quint8 percent)
{
    ElencoControlli *s = SourceForm();
    if (!s)
        return;
    if (NeedsInitialise)
        Initialise();
    const QSize d = Piattaforma::Display() * TwipPerPixel;
    const int h = Int(percent / 100.0 * d.height());
    const int w = Int(percent / 100.0 * d.width());
    const int top = (d.height() - h) / 2;
    const int left = (d.width() - w) / 2;
    s->ImpostaGeometria(QRect(PixelDaTwip(left), PixelDaTwip(top), PixelDaTwip(w), PixelDaTwip(h)));
    ResizeControls();
}

namespace {

// A check box or an option button has no way of its own to fit a larger text:
// its font steps down until the caption fits the box it was given, across and down.
void AdattaCarattere(QWidget *w)
{
    if (auto *t = qobject_cast<QLineEdit *>(w)) {
        // A typed answer stays whole in its box, frame and cursor room included.
        const QFont f = CarattereCheEntra(t->font(), [t](const QFont &c) { return QFontMetrics(c).height() + 4 <= t->height(); });
        if (f != t->font())
            t->setFont(f);
        return;
    }
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || qobject_cast<Bottone *>(w) || b->text().isEmpty())
        return;
    const auto entra = [b](const QFont &c) {
        if (b->font() != c)
            b->setFont(c);
        const QSize serve = b->sizeHint();
        return serve.width() <= b->width() && serve.height() <= b->height();
    };
    const QFont f = CarattereCheEntra(b->font(), entra);
    if (b->font() != f)
        b->setFont(f);
}

}  // namespace

namespace {

// The gap a grown control keeps from the next one.
constexpr int SpazioDopo = 60;

}  // namespace

int clsResize::PrimoOltre(const Geometria &g, bool giu, int limite) const
{
    // The nearest root control that lies wholly below (or to the right of) g
    // and across its width (or height); whatever g stands on or over does not count.
    const QRect qui(g.a, g.b, g.c, g.d);
    for (const Geometria &o : ControlGeometry) {
        if (!o.radice || o.controllo == g.controllo)
            continue;
        const QRect la = o.linea ? QRect(QPoint(o.a, o.b), QPoint(o.c, o.d)).normalized() : QRect(o.a, o.b, o.c, o.d);
        if (la.intersects(qui))
            continue;
        if (giu ? la.right() < qui.left() || la.left() > qui.right() || la.top() <= qui.bottom()
                : la.bottom() < qui.top() || la.top() > qui.bottom() || la.left() <= qui.right())
            continue;
        limite = qMin(limite, giu ? la.top() : la.left());
    }
    return limite;
}

int clsResize::AltezzaLibera(const Geometria &g) const
{
    // A label grows down to the first control designed below it, across its
    // width, or to the bottom of the area (below the centred design when the
    // display is taller), keeping a gap; whatever it is designed over (a frame
    // round it) does not stop it.
    const ElencoControlli *s = SourceForm();
    const int fondo = s ? qMax(RecordedHeight, int((s->SpazioDisegno().bottom() - origine_.y()) / fattore_)) : RecordedHeight;
    return qMax(g.d, PrimoOltre(g, true, fondo) - SpazioDopo - g.b);
}

int clsResize::LarghezzaLibera(const Geometria &g) const
{
    // As a label grows down, a button grows to the right.
    return qMax(g.c, PrimoOltre(g, false, RecordedWidth) - SpazioDopo - g.a);
}

void clsResize::ResizeControls()
{
    ElencoControlli *s = SourceForm();
    QWidget *finestra = finestra_;
    if (!s || s->Controlli().isEmpty() || finestra->isMinimized())
        return;
    if (NeedsInitialise) {
        Initialise();
        return;
    }
    if (RecordedWidth <= 0 || RecordedHeight <= 0)
        return;
    const bool aggiornava = finestra->updatesEnabled();
    finestra->setUpdatesEnabled(false);
    const QRect spazio = s->SpazioDisegno();
    const double f = qMin(double(spazio.width()) / RecordedWidth, double(spazio.height()) / RecordedHeight);
    fattore_ = f > 0 ? f : 1;
    // The design centred in its space; what lies inside a container keeps the
    // container's own coordinates.
    origine_ = QPointF(spazio.x() + (spazio.width() - RecordedWidth * fattore_) / 2,
                       spazio.y() + (spazio.height() - RecordedHeight * fattore_) / 2);
    fattoreCaratteri_ = fattore_ * PassoCaratteri;
    ImpostaPassoTesto(PassoCaratteri);
    // Message boxes grow with the screen too (never below the desktop's size),
    // so that a box on a whiteboard reads like the screen behind it.
    Piattaforma::ImpostaScalaMessaggi(qMax(1.0, fattore_) * PassoCaratteri);
    ImpostaScalaStile(fattoreCaratteri_);
    // Where each container placed so far stands in the area, in exact twips: a
    // control inside one is rounded where it stands on the display, as its
    // container is, so that a control designed flush with the container's edge
    // does not stick out of it by a pixel.
    QHash<const QWidget *, QPointF> inArea;
    for (const Geometria &g : std::as_const(ControlGeometry)) {
        QObject *o = g.controllo;
        if (!o)
            continue;
        const QString tag = TagDiScala(Tag(o));
        const bool L = tag.contains(QLatin1Char('L')), T = tag.contains(QLatin1Char('T')),
                   W = tag.contains(QLatin1Char('W')), H = tag.contains(QLatin1Char('H'));
        const double ox = g.radice ? origine_.x() : 0, oy = g.radice ? origine_.y() : 0;
        // A value the tag leaves unscaled keeps its designed size and its place
        // within the centred design.
        const auto scala = [&](bool si, double v) { return si ? v * fattore_ : v; };
        if (g.linea) {
            auto *l = static_cast<Linea *>(o);
            l->ImpostaEstremi(ox + scala(L, g.a), oy + scala(T, g.b), ox + scala(W, g.c), oy + scala(H, g.d));
        } else if (auto *w = qobject_cast<QWidget *>(o)) {
            const double x = ox + scala(L, g.a);
            const double y = oy + scala(T, g.b);
            const double lw = scala(W, g.c);
            const double lh = scala(H, g.d);
            if (g.punti > 0) {
                const qreal punti = qMax<qreal>(1, g.punti * fattoreCaratteri_);
                if (!qFuzzyCompare(w->font().pointSizeF(), punti)) {
                    QFont ft = w->font();
                    ft.setPointSizeF(punti);
                    w->setFont(ft);
                }
            }
            RicordaTwip(w, QRect(qRound(x), qRound(y), qRound(lw), qRound(lh)));
            // Edges are rounded, not sizes, so that adjacent controls stay adjacent.
            const QPointF base = g.radice ? QPointF() : inArea.value(w->parentWidget());
            const double ax = base.x() + x, ay = base.y() + y;
            const int bx = PixelDaTwip(base.x()), by = PixelDaTwip(base.y());
            const int px = PixelDaTwip(ax), py = PixelDaTwip(ay);
            w->setGeometry(px - bx, py - by, PixelDaTwip(ax + lw) - px, PixelDaTwip(ay + lh) - py);
            inArea.insert(w, QPointF(ax, ay));
            if (g.punti > 0)
                AdattaCarattere(w);
            if (auto *e = qobject_cast<Etichetta *>(w))
                e->ImpostaAltezzaLibera(g.radice && L && T && W && H && PassoCaratteri > 1
                                            ? PixelDaTwip(ay + AltezzaLibera(g) * fattore_) - py
                                            : 0);
            // A picture beside a caption grows with the caption's font.
            if (g.icona.isValid()) {
                auto *b = static_cast<QAbstractButton *>(w);
                b->setIconSize(g.icona * fattoreCaratteri_);
                // Unless the caption then has no room beside it: the picture
                // gives the room back, keeping its size without the step.
                auto *bt = qobject_cast<Bottone *>(w);
                if (bt && PassoCaratteri > 1 && bt->CarattereDisegnato() != bt->font()) {
                    b->setIconSize(g.icona * fattore_);
                    // and the button grows to the right, into the free space
                    // the design leaves there, as far as its caption needs.
                    const int massima = g.radice && L && T && W && H
                                            ? PixelDaTwip(ax + LarghezzaLibera(g) * fattore_) - px
                                            : 0;
                    const int larga = qMin(massima, bt->LarghezzaCheServe());
                    if (larga > w->width()) {
                        w->resize(larga, w->height());
                        const QRect t = Twip(w);
                        RicordaTwip(w, QRect(t.topLeft(), QSize(larga * TwipPerPixel, t.height())));
                    }
                }
            }
        }
    }
    finestra->setUpdatesEnabled(aggiornava);
}
