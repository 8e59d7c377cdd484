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
    return r.y() + (r.height() - riga + 1) / 2 + m.ascent();
}

}  // namespace

int LineaDiBase(const QLabel *etichetta)
{
    const QFontMetrics m(CarattereDelTesto(etichetta));
    const QRect dentro = etichetta->contentsRect().adjusted(etichetta->margin(), etichetta->margin(),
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
    const int spostamento = y - LineaDiBase(etichetta);
    ImpostaTwip(etichetta, t.translated(0, spostamento * TwipPerPixel));
}

void PosaDopo(QLabel *etichetta, QWidget *w)
{
    AdattaAlTesto(etichetta);
    const QRect t = Twip(w);
    // A long text would push the box off the screen: it is drawn smaller instead.
    const int limite = etichetta->parentWidget() ? etichetta->parentWidget()->width() * TwipPerPixel : 0;
    const auto entra = [&](const QFont &c) {
        if (etichetta->font() != c)
            etichetta->setFont(c);
        AdattaAlTesto(etichetta);
        return Twip(etichetta).x() + Twip(etichetta).width() + t.width() <= limite;
    };
    if (limite > 0 && !entra(etichetta->font()))
        entra(CarattereCheEntra(etichetta->font(), entra));
    const QRect l = Twip(etichetta);
    ImpostaTwip(w, QRect(l.x() + l.width(), l.y(), t.width(), t.height()));
    if (auto *casella = qobject_cast<QLineEdit *>(w))
        PosaSullaRiga(etichetta, casella);
}

void PosaSullaRiga(const QLabel *etichetta, QLineEdit *casella)
{
    const QFont f = CarattereDelTesto(etichetta);
    if (casella->font() != f)
        casella->setFont(f);
    const QRect t = Twip(casella);
    const int altezza = qMax(PixelDaTwip(t.height()), casella->sizeHint().height());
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
    return l->contentsRect().adjusted(m, m, -m, -m);
}

int FlagEtichetta(const QLabel *l)
{
    return int(QStyle::visualAlignment(l->layoutDirection(), l->alignment())) | (l->wordWrap() ? Qt::TextWordWrap : 0);
}
}  // namespace

QFont Etichetta::CarattereDisegnato() const
{
    Adattamento &a = adattamento_;
    const QRect spazio = SpazioEtichetta(this);
    if (a.testo == text() && a.spazio == spazio.size() && a.base == font())
        return a.carattere;
    a.testo = text();
    a.spazio = spazio.size();
    a.base = font();
    QFont f = font();
    if (!a.testo.isEmpty() && !spazio.isEmpty()) {
        const int flag = FlagEtichetta(this);
        f = CarattereCheEntra(f, [&](const QFont &c) { return TestoEntra(c, spazio, flag, a.testo); },
                              StimaCheEntra(f, spazio, flag, a.testo));
    }
    a.carattere = f;
    return f;
}

void Etichetta::AllineaSenzaSpazi(bool si)
{
    senzaSpazi_ = si;
    update();
}

void Etichetta::paintEvent(QPaintEvent *e)
{
    const QFont f = CarattereDisegnato();
    const QString disegnato = senzaSpazi_ ? text().trimmed() : text();
    if ((f == font() && disegnato == text()) || text().isEmpty()) {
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

// A frame in the highlight colour, thick enough to be seen from a pupil's seat:
// the style's dotted focus line is lost around a digit this big.
void Etichetta::DisegnaFuoco()
{
    QPainter p(this);
    const int spessore = qMax(2, qMin(width(), height()) / 16);
    QPen penna(palette().color(QPalette::Active, QPalette::Highlight), spessore);
    penna.setJoinStyle(Qt::MiterJoin);
    p.setPen(penna);
    p.setBrush(Qt::NoBrush);
    const int m = spessore / 2;
    p.drawRect(rect().adjusted(m, m, -m - spessore % 2, -m - spessore % 2));
}

void Etichetta::Cliccabile(bool si)
{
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
    if (premuto_ == Qt::NoButton)
        premuto_ = e->button();
}

void Etichetta::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() != premuto_)
        return;
    premuto_ = Qt::NoButton;
    // The release comes here wherever the pointer is: only over the label is it a click.
    if (rect().contains(e->position().toPoint()))
        emit cliccata(e->button());
}

void PosaSullaRiga(const Etichetta *domanda, QLineEdit *casella, QLabel *seguito)
{
    PosaSullaRiga(domanda, casella);
    const QFont f = domanda->CarattereDisegnato();
    if (seguito->font() != f)
        seguito->setFont(f);
    PosaSullaLinea(seguito, LineaDiBase(domanda));
}
