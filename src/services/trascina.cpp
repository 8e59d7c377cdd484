#include "services/trascina.h"

#include <QApplication>
#include <QDrag>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTouchEvent>
#include <QWidget>

#include "services/frecce.h"
#include "services/stile.h"

namespace {

const QString TipoMime = QStringLiteral("application/x-virgolati-controllo");
const char *const Sorgente = "trascinaSorgente";
const char *const Abilitato = "trascinabile";
const char *const Presa = "trascinaPresa";
const char *const FuocoProprio = "trascinaFuoco";

Trascina::Avvio avvio;

// Sources by number: a drag names its source in its data, and only a control
// registered here can come out of it.
QHash<quint64, QPointer<QWidget>> &sorgenti()
{
    static QHash<quint64, QPointer<QWidget>> s;
    return s;
}
const char *const Numero = "trascinaNumero";

QWidget *SorgenteDi(const QMimeData *dati)
{
    if (!dati || !dati->hasFormat(TipoMime))
        return nullptr;
    bool ok = false;
    const quint64 n = dati->data(TipoMime).toULongLong(&ok);
    return ok ? sorgenti().value(n).data() : nullptr;
}

bool PuoTrascinare(const QWidget *w)
{
    return w && w->property(Sorgente).toBool() && Trascina::Trascinabile(w) && w->isEnabled() && w->isVisible();
}

// The picture that follows the pointer or the finger: the control itself, a
// little transparent.
QPixmap Fantasma(QWidget *w)
{
    const QPixmap immagine = w->grab();
    QPixmap trasparente(immagine.size());
    trasparente.setDevicePixelRatio(immagine.devicePixelRatio());
    trasparente.fill(Qt::transparent);
    QPainter p(&trasparente);
    p.setOpacity(0.7);
    p.drawPixmap(0, 0, immagine);
    return trasparente;
}

// The handlers of one target, and the filter that delivers its drag events,
// clicks, taps and keys.
class Bersaglio : public QObject {
public:
    using QObject::QObject;
    Trascina::Gestore rilascio;
    Trascina::Gestore sorvolo;
    bool eventFilter(QObject *, QEvent *e) override;
};

Bersaglio *BersaglioDi(QWidget *w, bool crea)
{
    // Bersaglio has no meta-object of its own, so findChild would take any child
    // (a label inside a frame) for it: look for the class itself.
    Bersaglio *b = nullptr;
    for (QObject *figlio : w->children())
        if ((b = dynamic_cast<Bersaglio *>(figlio)))
            break;
    if (!b && crea) {
        b = new Bersaglio(w);
        w->installEventFilter(b);
        w->setAcceptDrops(true);
    }
    return b;
}

bool PrendeRilasci(QWidget *w)
{
    const Bersaglio *b = w ? BersaglioDi(w, false) : nullptr;
    return b && b->rilascio;
}

// The nearest control at or above w that watches drags, as a drag event looks
// for the widget that accepts drops: a label inside a target is the target.
QWidget *BersaglioIn(QWidget *w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (BersaglioDi(w, false))
            return w;
    return nullptr;
}

// A mark drawn on a control's parent, about the control: it takes no clicks
// and no focus, and stays hidden until it is called for.
class Marca : public QWidget {
public:
    explicit Marca(QWidget *di) : QWidget(di->parentWidget()), di_(di)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    QPointer<QWidget> di_;
};

// The mark drawn around the piece picked up: a thick ring. It lies behind the
// control and round it, so that it hides nothing of it; a label without a
// background of its own shows it as a yellow tile. Black and yellow: one of the
// two reads on any background.
class Segno : public Marca {
public:
    using Marca::Marca;
    bool preso = false;
    static int Margine(const QWidget *w) { return qMax(5, qMin(w->width(), w->height()) / 10); }
    void Aggiorna()
    {
        if (!di_)
            return;
        const int m = Margine(di_);
        setGeometry(di_->geometry().adjusted(-m, -m, m, m));
        setVisible(preso && di_->isVisible());
        stackUnder(di_);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int m = Margine(di_);
        const int bordo = qMax(2, m / 3);
        const QRect r = rect();
        p.fillRect(r, Qt::black);
        p.fillRect(r.adjusted(bordo, bordo, -bordo, -bordo), QColor(0xFF, 0xD7, 0x00));
        p.fillRect(r.adjusted(m - bordo, m - bordo, bordo - m, bordo - m), Qt::black);
        p.fillRect(r.adjusted(m, m, -m, -m), QColor(0xFF, 0xD7, 0x00));
    }
};

// The focus ring every control wears, on a piece or a place: over its own
// edge, above it, so that no neighbour hides it and it hides no neighbour.
class Anello : public Marca {
public:
    using Marca::Marca;
    bool fuoco = false;
    void Aggiorna()
    {
        if (!di_)
            return;
        setGeometry(di_->geometry());
        setVisible(fuoco && di_->isVisible());
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        DisegnaAnelloFuoco(p, rect());
    }
};

template <class T>
QHash<const QWidget *, QPointer<T>> &segni()
{
    static QHash<const QWidget *, QPointer<T>> s;
    return s;
}

template <class T>
T *SegnoDi(QWidget *w, bool crea)
{
    T *s = segni<T>().value(w);
    if (!s && crea && w->parentWidget()) {
        s = new T(w);
        segni<T>().insert(w, s);
        QObject::connect(w, &QObject::destroyed, s, [w, s] {
            segni<T>().remove(w);
            s->deleteLater();
        });
    }
    return s;
}

template <class T>
void Segna(QWidget *w, bool T::*quale, bool si)
{
    T *s = SegnoDi<T>(w, si);
    if (!s)
        return;
    s->*quale = si;
    s->Aggiorna();
}

// The marks follow their control about.
void SeguiSegno(QWidget *w, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (Segno *s = SegnoDi<Segno>(w, false))
            s->Aggiorna();
        if (Anello *a = SegnoDi<Anello>(w, false))
            a->Aggiorna();
        break;
    default:
        break;
    }
}

QPointer<QWidget> preso;

// Targets take the focus from the keyboard only while a piece waits for its
// place; otherwise Tab goes from piece to piece.
void FuocoAiBersagli(QWidget *finestra, bool si)
{
    if (!finestra)
        return;
    for (QWidget *w : finestra->findChildren<QWidget *>()) {
        if (!PrendeRilasci(w) || w->property(Sorgente).toBool())
            continue;
        if (si) {
            if (!w->property(FuocoProprio).isValid())
                w->setProperty(FuocoProprio, int(w->focusPolicy()));
            w->setFocusPolicy(Qt::TabFocus);
        } else if (w->property(FuocoProprio).isValid()) {
            w->setFocusPolicy(Qt::FocusPolicy(w->property(FuocoProprio).toInt()));
            w->setProperty(FuocoProprio, QVariant());
        }
    }
}

// The piece goes back where it was, picked up no more.
void Posa(bool fuocoAlPezzo = false)
{
    QPointer<QWidget> w = preso;
    preso = nullptr;
    if (!w)
        return;
    Segna(w, &Segno::preso, false);
    FuocoAiBersagli(w->window(), false);
    if (fuocoAlPezzo && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::TabFocusReason);
}

void Prendi(QWidget *w)
{
    Posa();
    preso = w;
    Segna(w, &Segno::preso, true);
    FuocoAiBersagli(w->window(), true);
}

// A click, a tap or Space on a source: picks it up, or puts it back when it was
// the piece picked up.
void Tocca(QWidget *w)
{
    if (preso == w)
        Posa();
    else if (PuoTrascinare(w))
        Prendi(w);
}

// The piece picked up goes onto bersaglio: what a drop there does.
void Deponi(QWidget *bersaglio)
{
    QPointer<QWidget> s = preso;
    Posa();
    if (s)
        Trascina::Rilascia(bersaglio, s);
}

// The arrows go from piece to piece, or from place to place while a piece is
// picked up, to the nearest one the way they point; where none lies that way
// the focus stays.
bool Naviga(QWidget *da, int tasto)
{
    if (!Frecce::EFreccia(tasto))
        return false;
    QWidget *finestra = da->window();
    QList<QWidget *> posti;
    for (QWidget *w = finestra->nextInFocusChain(); w && w != finestra; w = w->nextInFocusChain()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (preso ? (PrendeRilasci(w) && !w->property(Sorgente).toBool()) : PuoTrascinare(w))
            posti << w;
    }
    // From the piece held, when the focus is still on it.
    if (QWidget *la = Frecce::Vicino(da, posti, tasto))
        la->setFocus(Qt::TabFocusReason);
    return true;
}

// The focus ring shows wherever the focus is, from the opening of a screen on:
// a pupil at the board must see where a key would act before pressing one.
bool ConFuoco(QEvent *e) { return e->type() == QEvent::FocusIn; }

bool Posare(int tasto)
{
    return tasto == Qt::Key_Space || tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
}

void TrascinamentoReale(QWidget *w, QPoint presa)
{
    auto *drag = new QDrag(w);
    drag->setMimeData(Trascina::DatiDi(w));
    drag->setPixmap(Fantasma(w));
    drag->setHotSpot(presa);
    drag->exec(Qt::MoveAction);
}

// A finger dragging a source: the toolkit's drag follows the mouse only, so the
// touch carries the same picture itself and reaches the same handlers.
struct Tocco {
    QPointer<QWidget> sorgente;
    QPoint presa;
    bool inViaggio = false;
    QPointer<QLabel> fantasma;
    QPointer<QWidget> sopra;
};
Tocco tocco;

void FineTocco()
{
    delete tocco.fantasma;
    tocco = Tocco();
}

void SpostaTocco(QPointF globale)
{
    QWidget *finestra = tocco.sorgente->window();
    const QPoint p = finestra->mapFromGlobal(globale).toPoint();
    tocco.fantasma->move(p - tocco.presa);
    tocco.fantasma->raise();
    QWidget *sotto = BersaglioIn(finestra->childAt(p));
    if (sotto != tocco.sopra) {
        tocco.sopra = sotto;
        if (sotto)
            Trascina::Sorvola(sotto, tocco.sorgente);
    }
}

void IniziaViaggio(QPointF globale)
{
    tocco.inViaggio = true;
    Posa();
    auto *f = new QLabel(tocco.sorgente->window());
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap immagine = Fantasma(tocco.sorgente);
    f->setPixmap(immagine);
    f->resize(immagine.deviceIndependentSize().toSize());
    f->show();
    tocco.fantasma = f;
    SpostaTocco(globale);
}

// Watches a source for press and move, taps and touch drags, and its keys.
class FiltroSorgente : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = static_cast<QWidget *>(o);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {   // a quick second click is a click too
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::LeftButton || !PuoTrascinare(w))
                return false;
            w->setProperty(Presa, m->position().toPoint());
            return true;   // a source is dragged or picked up, not clicked
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(e);
            const QVariant presa = w->property(Presa);
            if (!presa.isValid() || !(m->buttons() & Qt::LeftButton))
                return false;
            const QPoint inizio = presa.toPoint();
            if ((m->position().toPoint() - inizio).manhattanLength() < QApplication::startDragDistance())
                return true;
            w->setProperty(Presa, QVariant());
            if (!PuoTrascinare(w))
                return true;
            Posa();
            if (avvio)
                avvio(w, inizio);
            else
                TrascinamentoReale(w, inizio);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (w->property(Presa).isValid()) {
                // Pressed and let go without moving: a click.
                w->setProperty(Presa, QVariant());
                Tocca(w);
                return true;
            }
            return false;
        case QEvent::TouchBegin: {
            auto *t = static_cast<QTouchEvent *>(e);
            if (!PuoTrascinare(w) || t->points().isEmpty())
                return false;
            FineTocco();
            tocco.sorgente = w;
            tocco.presa = t->points().first().position().toPoint();
            t->accept();
            return true;
        }
        case QEvent::TouchUpdate: {
            auto *t = static_cast<QTouchEvent *>(e);
            if (tocco.sorgente != w || t->points().isEmpty())
                return false;
            const QEventPoint &punto = t->points().first();
            if (!tocco.inViaggio) {
                if ((punto.position().toPoint() - tocco.presa).manhattanLength() < QApplication::startDragDistance())
                    return true;
                if (PuoTrascinare(w))
                    IniziaViaggio(punto.globalPosition());
                return true;
            }
            SpostaTocco(punto.globalPosition());
            return true;
        }
        case QEvent::TouchEnd: {
            auto *t = static_cast<QTouchEvent *>(e);
            if (tocco.sorgente != w)
                return false;
            if (!tocco.inViaggio) {
                FineTocco();
                Tocca(w);   // a tap
                return true;
            }
            if (!t->points().isEmpty())
                SpostaTocco(t->points().first().globalPosition());
            QPointer<QWidget> dove = tocco.sopra;
            FineTocco();
            if (dove)
                Trascina::Rilascia(dove, w);
            return true;
        }
        case QEvent::TouchCancel:
            if (tocco.sorgente == w)
                FineTocco();
            return false;
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (Posare(k->key()) && (PuoTrascinare(w) || preso == w)) {
                if (!k->isAutoRepeat())
                    Tocca(w);
                return true;
            }
            if (k->key() == Qt::Key_Escape && preso) {
                Posa(true);
                return true;
            }
            return Naviga(w, k->key());
        }
        case QEvent::KeyRelease:
            return static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space && PuoTrascinare(w);
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            Segna(w, &Anello::fuoco, ConFuoco(e));
            return false;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            SeguiSegno(w, e);
            return false;
        case QEvent::Hide:
            if (preso == w)
                Posa();
            SeguiSegno(w, e);
            return false;
        case QEvent::EnabledChange:
            if (preso == w && !w->isEnabled())
                Posa();
            return false;
        default:
            return false;
        }
    }
};

FiltroSorgente *filtroSorgente()
{
    static FiltroSorgente *f = new FiltroSorgente(qApp);
    return f;
}

bool SorgenteOBersaglio(QWidget *w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (PuoTrascinare(w) || PrendeRilasci(w))
            return true;
    return false;
}

// A click or a tap that is on no source and no target puts the piece back, as a
// drop there would end the drag.
class FiltroAltrove : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (preso && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (!SorgenteOBersaglio(w))
                Posa();
        }
        return false;
    }
};

bool Bersaglio::eventFilter(QObject *, QEvent *e)
{
    auto *qui = static_cast<QWidget *>(parent());
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *d = static_cast<QDropEvent *>(e);
        QWidget *s = SorgenteDi(d->mimeData());
        if (!s) {
            d->ignore();
            return true;
        }
        if (e->type() == QEvent::DragEnter)
            Trascina::Sorvola(qui, s);
        if (rilascio)
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(e);
        QWidget *s = SorgenteDi(d->mimeData());
        if (s && rilascio) {
            d->acceptProposedAction();
            Trascina::Rilascia(qui, s);
        } else {
            d->ignore();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click or a tap with a piece picked up: the piece goes here.
        auto *m = static_cast<QMouseEvent *>(e);
        if (!rilascio || !preso || m->button() != Qt::LeftButton || preso == qui)
            return false;
        m->accept();
        Deponi(qui);
        return true;
    }
    case QEvent::KeyPress: {
        if (!rilascio || qui->property(Sorgente).toBool())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (Posare(k->key()) && preso) {
            if (!k->isAutoRepeat())
                Deponi(qui);
            return true;
        }
        if (k->key() == Qt::Key_Escape && preso) {
            Posa(true);
            return true;
        }
        return Naviga(qui, k->key());
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (rilascio && !qui->property(Sorgente).toBool())
            Segna(qui, &Anello::fuoco, ConFuoco(e));
        return false;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (!qui->property(Sorgente).toBool())
            SeguiSegno(qui, e);
        return false;
    default:
        return false;
    }
}

}  // namespace

namespace Trascina {

void RendiSorgente(QWidget *w)
{
    if (w->property(Sorgente).toBool())
        return;
    static quint64 prossimo = 0;
    const quint64 n = ++prossimo;
    w->setProperty(Sorgente, true);
    w->setProperty(Numero, n);
    sorgenti().insert(n, w);
    QObject::connect(w, &QObject::destroyed, qApp, [n] { sorgenti().remove(n); });
    // A finger's touches reach the source itself, not as a mouse made up from them.
    w->setAttribute(Qt::WA_AcceptTouchEvents);
    w->setFocusPolicy(Trascinabile(w) ? Qt::TabFocus : Qt::NoFocus);
    w->installEventFilter(filtroSorgente());
    static FiltroAltrove *altrove = [] {
        auto *f = new FiltroAltrove(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(altrove);
}

void ImpostaTrascinabile(QWidget *w, bool si)
{
    w->setProperty(Abilitato, si);
    if (!ESorgente(w))
        return;
    w->setFocusPolicy(si ? Qt::TabFocus : Qt::NoFocus);
    if (!si) {
        w->setProperty(Presa, QVariant());
        if (preso == w)
            Posa();
    }
}

bool ESorgente(const QWidget *w) { return w && w->property(Sorgente).toBool(); }

bool Trascinabile(const QWidget *w)
{
    const QVariant v = w->property(Abilitato);
    return !v.isValid() || v.toBool();
}

void RendiBersaglio(QWidget *w, Gestore alRilascio) { BersaglioDi(w, true)->rilascio = std::move(alRilascio); }

void AlSorvolo(QWidget *w, Gestore alSorvolo) { BersaglioDi(w, true)->sorvolo = std::move(alSorvolo); }

void Rilascia(QWidget *bersaglio, QWidget *sorgente)
{
    Bersaglio *b = bersaglio ? BersaglioDi(bersaglio, false) : nullptr;
    if (b && b->rilascio && PuoTrascinare(sorgente))
        b->rilascio(sorgente);
}

void Sorvola(QWidget *bersaglio, QWidget *sorgente)
{
    Bersaglio *b = bersaglio ? BersaglioDi(bersaglio, false) : nullptr;
    if (b && b->sorvolo && PuoTrascinare(sorgente))
        b->sorvolo(sorgente);
}

QMimeData *DatiDi(QWidget *sorgente)
{
    auto *dati = new QMimeData;
    dati->setData(TipoMime, QByteArray::number(sorgente->property(Numero).toULongLong()));
    return dati;
}

QWidget *Preso() { return preso; }

void Rimetti() { Posa(); }

void ImpostaAvvio(Avvio a) { avvio = std::move(a); }

}  // namespace Trascina
