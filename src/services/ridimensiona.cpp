#include "services/ridimensiona.h"

#include "services/controlli.h"
#include "services/piattaforma.h"
#include "services/schermata.h"
#include "services/stato.h"

clsResize::~clsResize()
{
    ControlGeometry.clear();
    sourceForm_ = nullptr;
}

QString TagDiScala(const QString &tag)
{
    const QString t = tag.toUpper();
    return t.startsWith(QLatin1Char('@')) ? t : QStringLiteral("@L,T,W,H");
}

void clsResize::Initialise()
{
    Schermata *s = sourceForm_;
    if (!s)
        return;
    RecordedWidth = s->Interno().width();
    RecordedHeight = s->Interno().height();
    ControlGeometry.clear();
    for (const Controllo &c : s->Controlli()) {
        Geometria g;
        g.controllo = c.oggetto;
        if (auto *l = qobject_cast<Linea *>(c.oggetto)) {
            g.linea = true;
            g.a = qRound(l->X1());
            g.b = qRound(l->Y1());
            g.c = qRound(l->X2());
            g.d = qRound(l->Y2());
        } else if (auto *w = qobject_cast<QWidget *>(c.oggetto)) {
            const QRect r = Twip(w);
            g.a = r.x();
            g.b = r.y();
            g.c = r.width();
            g.d = r.height();
            if (w->testAttribute(Qt::WA_SetFont))
                g.punti = w->font().pointSizeF();
        }
        ControlGeometry.append(g);
    }
    NeedsInitialise = false;
}

void clsResize::SizeFormToScreen(quint8 percent)
{
    Schermata *s = sourceForm_;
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

void clsResize::ResizeControls()
{
    Schermata *s = sourceForm_;
    if (!s || s->Controlli().isEmpty() || s->isMinimized())
        return;
    if (NeedsInitialise) {
        Initialise();
        return;
    }
    if (RecordedWidth <= 0 || RecordedHeight <= 0)
        return;
    const bool aggiornava = s->updatesEnabled();
    s->setUpdatesEnabled(false);
    const double ry = double(s->Interno().height()) / RecordedHeight;
    const double rx = double(s->Interno().width()) / RecordedWidth;
    fattoreCaratteri_ = Stato().TestoGrande ? qMin(rx, ry) : 1.0;
    Piattaforma::ImpostaScalaMessaggi(fattoreCaratteri_);
    for (const Geometria &g : std::as_const(ControlGeometry)) {
        QObject *o = g.controllo;
        if (!o)
            continue;
        const QString tag = TagDiScala(Tag(o));
        const bool L = tag.contains(QLatin1Char('L')), T = tag.contains(QLatin1Char('T')),
                   W = tag.contains(QLatin1Char('W')), H = tag.contains(QLatin1Char('H'));
        if (g.linea) {
            auto *l = static_cast<Linea *>(o);
            l->ImpostaEstremi(L ? g.a * rx : l->X1(), T ? g.b * ry : l->Y1(),
                              W ? g.c * rx : l->X2(), H ? g.d * ry : l->Y2());
        } else if (auto *w = qobject_cast<QWidget *>(o)) {
            const QRect ora = Twip(w);
            const double x = L ? g.a * rx : ora.x();
            const double y = T ? g.b * ry : ora.y();
            const double lw = W ? g.c * rx : ora.width();
            const double lh = H ? g.d * ry : ora.height();
            if (g.punti > 0) {
                const qreal punti = qMax<qreal>(1, g.punti * fattoreCaratteri_);
                if (!qFuzzyCompare(w->font().pointSizeF(), punti)) {
                    QFont f = w->font();
                    f.setPointSizeF(punti);
                    w->setFont(f);
                }
            }
            RicordaTwip(w, QRect(qRound(x), qRound(y), qRound(lw), qRound(lh)));
            // Edges are rounded, not sizes, so that adjacent controls stay adjacent.
            const int px = PixelDaTwip(x), py = PixelDaTwip(y);
            w->setGeometry(px, py, PixelDaTwip(x + lw) - px, PixelDaTwip(y + lh) - py);
        }
    }
    s->setUpdatesEnabled(aggiornava);
}
