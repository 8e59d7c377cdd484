#include "services/etichetta.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "services/bottone.h"
#include "services/colori.h"
#include "services/frecce.h"
#include "services/stile.h"
#include "services/twip.h"

namespace {

// The font a label's text is drawn in: a label of ours steps it down where the
// text would not fit.
QFont CarattereDelTesto(const QLabel *etichetta)
{
    const auto *e = qobject_cast<const Etichetta *>(etichetta);
    return e ? e->CarattereDisegnato() : etichetta->font();
}

// How far below a box's top its text stands, for a box of the given height: the
// line edit centres its line (every answer box does) in what its frame and
// margins leave; a digit stands for the text typed.
int BaseNellaCasella(const QLineEdit *casella, int altezza)
{
    // The option is filled by hand so that the style can be asked about a height the box does not
    // have yet.
    QStyleOptionFrame o;
    o.initFrom(casella);
    o.rect = QRect(0, 0, casella->width(), altezza);
    o.lineWidth = casella->hasFrame() ? casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, casella) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QRect r = casella->style()->subElementRect(QStyle::SE_LineEditContents, &o, casella)
                        .marginsRemoved(casella->textMargins());
    const QFontMetrics m(casella->font());
    const int riga = qMax(m.boundingRect(QStringLiteral("0")).height(), m.height());
    // The 1 added before halving rounds an odd remainder up: 30 pixels of room and a line of 17
    // leave 14 / 2 = 7 above the line, not 6.
    return r.y() + (r.height() - riga + 1) / 2 + m.ascent();
}

}  // namespace

int LineaDiBase(const QLabel *etichetta)
{
    const QFontMetrics m(CarattereDelTesto(etichetta));
    const auto *e = qobject_cast<const Etichetta *>(etichetta);
    const QRect dentro = e ? e->SpazioTesto()
                           : etichetta->contentsRect().adjusted(etichetta->margin(), etichetta->margin(),
                                                                -etichetta->margin(), -etichetta->margin());
    const QRect riga = QStyle::alignedRect(etichetta->layoutDirection(), etichetta->alignment(),
                                           QSize(dentro.width(), m.height()), dentro);
    return etichetta->y() + riga.top() + m.ascent();
}

int LineaDiBase(const QPushButton *bottone)
{
    const auto *b = qobject_cast<const Bottone *>(bottone);
    const QFontMetrics m(b ? b->CarattereDisegnato() : bottone->font());
    QStyleOptionButton o;
    o.initFrom(bottone);
    o.text = bottone->text();
    const QRect dentro = bottone->style()->subElementRect(QStyle::SE_PushButtonContents, &o, bottone);
    return bottone->y() + dentro.top() + (dentro.height() - m.height()) / 2 + m.ascent();
}

void PosaSullaLinea(QLabel *etichetta, int y)
{
    const QRect t = Twip(etichetta);
    // Positive is down: a text standing at 112 and wanted at 120 moves the label by 8 pixels, its
    // size and left unchanged.
    const int spostamento = y - LineaDiBase(etichetta);
    ImpostaTwip(etichetta, t.translated(0, spostamento * TwipPerPixel));
}

void PosaDopo(QLabel *etichetta, QWidget *w)
{
    AdattaAlTesto(etichetta);
    const QRect t = Twip(w);
    // A long text would push the box off the screen: it is drawn smaller instead.
    const int limite = etichetta->parentWidget() ? etichetta->parentWidget()->width() * TwipPerPixel : 0;
    // Trying a font has effects: the label takes the font and is resized to its text, because its
    // width is what is being measured.
    const auto entra = [&](const QFont &c) {
        if (etichetta->font() != c)
            etichetta->setFont(c);
        AdattaAlTesto(etichetta);
        return Twip(etichetta).x() + Twip(etichetta).width() + t.width() <= limite;
    };
    // The search leaves the label in whatever font it tried last, so the outer call puts on the
    // one it chose. Without a parent there is no limit and the font stays.
    if (limite > 0 && !entra(etichetta->font()))
        entra(CarattereCheEntra(etichetta->font(), entra));
    // Read again here, since the label's size may have changed above.
    const QRect l = Twip(etichetta);
    ImpostaTwip(w, QRect(l.x() + l.width(), l.y(), t.width(), t.height()));
    if (auto *casella = qobject_cast<QLineEdit *>(w))
        PosaSullaRiga(etichetta, casella);
}

void PosaSullaRiga(const QLabel *etichetta, QLineEdit *casella)
{
    // The font goes on first: both the size hint and the baseline inside the box depend on it.
    const QFont f = CarattereDelTesto(etichetta);
    if (casella->font() != f)
        casella->setFont(f);
    const QRect t = Twip(casella);
    const int altezza = qMax(PixelDaTwip(t.height()), casella->sizeHint().height());
    // The box's top is the label's baseline less the depth of the text inside the box: 200 and 22
    // give 178. The depth is taken for the new height, not the present one.
    const int y = LineaDiBase(etichetta) - BaseNellaCasella(casella, altezza);
    ImpostaTwip(casella, QRect(t.x(), y * TwipPerPixel, t.width(), altezza * TwipPerPixel));
}

void AdattaAlTesto(QLabel *etichetta)
{
    const QRect t = Twip(etichetta);
    const QSize s = etichetta->sizeHint();
    ImpostaTwip(etichetta, QRect(t.x(), t.y(), s.width() * TwipPerPixel, s.height() * TwipPerPixel));
}

Etichetta::Etichetta(QWidget *genitore) : QLabel(genitore)
{
    // Left to itself QLabel guesses the format, and text that looks like HTML would be shown as
    // rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void Etichetta::ConBordo(const QColor &sfondo)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    ImpostaColoreSfondo(this, sfondo);
}


namespace {
QRect SpazioEtichetta(const QLabel *l)
{
    const int m = l->margin();
    QRect r = l->contentsRect().adjusted(m, m, -m, -m);
    // QLabel draws the text of a framed label this far from the frame on the
    // sides it is aligned to; measured without it, the last line of a text
    // that seemed to fit was cut by the bottom edge.
    // The room is the box's own: it does not grow with the large-text step, or
    // a text that fits without it would have less room with it.
    int rientro = l->indent();
    if (rientro < 0 && l->frameWidth() > 0)
        rientro = int(l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / (2 * PassoTesto())) - m;
    if (rientro > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        // Wrapped lines keep off the far side too, as they do off the near one.
        const bool aCapo = l->wordWrap();
        // Across, on both sides whatever the alignment: a centred card's
        // letters ("da") reached the frame, the ink being wider than the advance.
        r.setLeft(r.left() + rientro);
        r.setRight(r.right() - rientro);
        if (a & Qt::AlignTop || (aCapo && a & Qt::AlignBottom))
            r.setTop(r.top() + rientro);
        if (a & Qt::AlignBottom || (aCapo && a & Qt::AlignTop))
            r.setBottom(r.bottom() - rientro);
    }
    return r;
}

// Fitting and drawing share these flags and the rectangle above, so a text is measured with the
// layout it is painted in.
int FlagEtichetta(const QLabel *l)
{
    return int(QStyle::visualAlignment(l->layoutDirection(), l->alignment())) | (l->wordWrap() ? Qt::TextWordWrap : 0);
}
}  // namespace

QFont Etichetta::CarattereDisegnato() const
{
    Adattamento &a = adattamento_;
    const QRect spazio = SpazioEtichetta(this);
    if (a.testo == text() && a.spazio == spazio.size() && a.base == font() && a.passo == PassoTesto())
        return a.carattere;
    a.testo = text();
    a.spazio = spazio.size();
    a.base = font();
    a.passo = PassoTesto();
    QFont f = font();
    if (!a.testo.isEmpty() && !spazio.isEmpty()) {
        const int flag = FlagEtichetta(this);
        f = CarattereCheEntra(f, [&](const QFont &c) { return TestoEntra(c, spazio, flag, a.testo); },
                              StimaCheEntra(f, spazio, flag, a.testo));
    }
    a.carattere = f;
    return f;
}

QRect Etichetta::SpazioTesto() const { return SpazioEtichetta(this); }

void Etichetta::setText(const QString &testo)
{
    QLabel::setText(testo);
    PrendiSpazio();
}

void Etichetta::RiprendiSpazio()
{
    // Only a label grown here: one the screen sized itself is the screen's.
    if (altezzaPropria_ >= 0 && height() == altezzaFatta_ && height() > altezzaPropria_)
        PrendiSpazio();
}

void Etichetta::ImpostaAltezzaLibera(int altezza)
{
    altezzaPropria_ = altezzaFatta_ = height();
    altezzaLibera_ = altezza;
    PrendiSpazio();
}

void Etichetta::PrendiSpazio()
{
    if (altezzaPropria_ < 0)
        return;   // not laid out by the scaler yet
    // Sized since by the screen itself (to its text): the screen lays it out,
    // until the scaler does again.
    if (height() != altezzaFatta_) {
        altezzaPropria_ = altezzaFatta_ = height();
        altezzaLibera_ = 0;
        return;
    }
    if (altezzaLibera_ <= altezzaPropria_ && height() == altezzaPropria_)
        return;
    // Nor over what stands below it now, placed by the screen after the design.
    int libera = altezzaLibera_;
    if (QWidget *genitore = parentWidget(); genitore && libera > altezzaPropria_) {
        const QRect qui(pos(), QSize(width(), altezzaPropria_));
        for (QWidget *w : genitore->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect la = w->geometry();
            if (w == this || w->isHidden() || la.isEmpty() || la.intersects(qui) || la.right() < qui.left() ||
                la.left() > qui.right() || la.top() <= qui.bottom())
                continue;
            libera = qMin(libera, la.top() - y() - 2);
        }
    }
    int h = altezzaPropria_;
    if (!text().isEmpty() && libera > altezzaPropria_ && (alignment() & Qt::AlignTop)) {
        const QRect spazio = SpazioEtichetta(this);
        const QRect serve = QFontMetrics(font()).boundingRect(QRect(0, 0, spazio.width(), 1 << 20),
                                                              FlagEtichetta(this), text());
        // Lines too long for the label are not helped by more of them.
        const int serveAlta = serve.height() + height() - spazio.height();
        if (serve.width() <= spazio.width() && serveAlta > altezzaPropria_)
            h = qMin(libera, serveAlta);
    }
    if (h == height())
        return;
    Cresci(h);
    // All the room and still drawn smaller: the box keeps only what that needs.
    if (h == libera && CarattereDisegnato() != font()) {
        const QRect spazio = SpazioEtichetta(this);
        const QRect serve = QFontMetrics(CarattereDisegnato())
                                .boundingRect(QRect(0, 0, spazio.width(), 1 << 20), FlagEtichetta(this), text());
        Cresci(qBound(altezzaPropria_, serve.height() + height() - spazio.height(), h));
    }
}

void Etichetta::Cresci(int h)
{
    if (h == height())
        return;
    altezzaFatta_ = h;
    resize(width(), h);
    const QRect t = Twip(this);
    RicordaTwip(this, QRect(t.topLeft(), QSize(t.width(), h * TwipPerPixel)));
}

void Etichetta::AllineaSenzaSpazi(bool si)
{
    senzaSpazi_ = si;
    update();
}

void Etichetta::paintEvent(QPaintEvent *e)
{
    const QFont f = CarattereDisegnato();
    // A centred number written with leading blanks (« 5», «    86,43») has its
    // ink in the middle: the blanks take no room where the text is centred.
    const bool senzaSpazi = senzaSpazi_ || (alignment() & Qt::AlignHCenter);
    const QString disegnato = senzaSpazi ? text().trimmed() : text();
    // The text is drawn where it was measured, frame or not.
    if (text().isEmpty()) {
        QLabel::paintEvent(e);
    } else {
        QPainter p(this);
        drawFrame(&p);
        p.setFont(f);
        style()->drawItemText(&p, SpazioEtichetta(this), FlagEtichetta(this), palette(), isEnabled(), disegnato,
                              foregroundRole());
    }
    if (cliccabile_ && hasFocus())
        DisegnaFuoco();
}

// The ring every control shows round the focus: the style's dotted focus line
// is lost around a digit this big.
void Etichetta::DisegnaFuoco()
{
    QPainter p(this);
    DisegnaAnelloFuoco(p, rect());
}

void Etichetta::Cliccabile(bool si)
{
    // This governs the focus, its frame and the keys; the mouse gives cliccata whether it is set
    // or not.
    cliccabile_ = si;
    // Tab only: a click must not take the focus from the answer.
    setFocusPolicy(si ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void Etichetta::keyPressEvent(QKeyEvent *e)
{
    if (!cliccabile_) {
        QLabel::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once.
        if (!e->isAutoRepeat())
            emit cliccata(Qt::LeftButton);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // The nearest clickable label beside this one the way the arrow points.
        QList<QWidget *> gruppo;
        if (parentWidget())
            for (auto *l : parentWidget()->findChildren<Etichetta *>(Qt::FindDirectChildrenOnly))
                if (l->cliccabile_ && l->isVisible() && l->isEnabled())
                    gruppo << l;
        if (QWidget *la = Frecce::Vicino(this, gruppo, e->key()))
            la->setFocus(e->key() == Qt::Key_Right || e->key() == Qt::Key_Down ? Qt::TabFocusReason
                                                                                : Qt::BacktabFocusReason);
        return;
    }
    default:
        QLabel::keyPressEvent(e);
    }
}

void Etichetta::focusInEvent(QFocusEvent *e)
{
    QLabel::focusInEvent(e);
    update();
}

void Etichetta::focusOutEvent(QFocusEvent *e)
{
    QLabel::focusOutEvent(e);
    update();
}

void Etichetta::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    // The first button down owns the click; another pressed meanwhile is ignored, and so is its
    // release.
    if (premuto_ == Qt::NoButton)
        premuto_ = e->button();
}

void Etichetta::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() != premuto_)
        return;
    // Cleared even when the release falls outside, so that the next press can start a click.
    premuto_ = Qt::NoButton;
    // The release comes here wherever the pointer is: only over the label is it a click.
    if (rect().contains(e->position().toPoint()))
        emit cliccata(e->button());
}

void PosaSullaRiga(const Etichetta *domanda, QLineEdit *casella, QLabel *seguito)
{
    PosaSullaRiga(domanda, casella);
    const QFont f = domanda->CarattereDisegnato();
    // The font must be set before the move, which measures the baseline of seguito with the font
    // it finds.
    if (seguito->font() != f)
        seguito->setFont(f);
    PosaSullaLinea(seguito, LineaDiBase(domanda));
}
