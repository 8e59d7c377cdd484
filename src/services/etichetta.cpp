#include "services/etichetta.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "services/bottone.h"
#include "services/colori.h"
#include "services/twip.h"

int LineaDiBase(const QLabel *etichetta)
{
    const QFontMetrics m(etichetta->font());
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
    QFont f = etichetta->font();
    while (limite > 0 && f.pointSizeF() > 4 && Twip(etichetta).x() + Twip(etichetta).width() + t.width() > limite) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        etichetta->setFont(f);
        AdattaAlTesto(etichetta);
    }
    const QRect l = Twip(etichetta);
    ImpostaTwip(w, QRect(l.x() + l.width(), l.y(), t.width(), t.height()));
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
        while (f.pointSizeF() > 4 && !TestoEntra(f, spazio, flag, a.testo))
            f.setPointSizeF(qMax(4.0, f.pointSizeF() - 0.5));
    }
    a.carattere = f;
    return f;
}

void Etichetta::paintEvent(QPaintEvent *e)
{
    const QFont f = CarattereDisegnato();
    if (f == font() || text().isEmpty()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(f);
    style()->drawItemText(&p, SpazioEtichetta(this), FlagEtichetta(this), palette(), isEnabled(), text(),
                          foregroundRole());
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
