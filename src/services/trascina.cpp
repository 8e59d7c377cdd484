#include "services/trascina.h"

#include <QApplication>
#include <QDrag>
#include <QHash>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace {

const QString TipoMime = QStringLiteral("application/x-virgolati-controllo");
const char *const Sorgente = "trascinaSorgente";
const char *const Abilitato = "trascinabile";
const char *const Presa = "trascinaPresa";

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

void TrascinamentoReale(QWidget *w, QPoint presa)
{
    // The control itself, a little transparent, follows the pointer.
    const QPixmap immagine = w->grab();
    QPixmap trasparente(immagine.size());
    trasparente.setDevicePixelRatio(immagine.devicePixelRatio());
    trasparente.fill(Qt::transparent);
    {
        QPainter p(&trasparente);
        p.setOpacity(0.7);
        p.drawPixmap(0, 0, immagine);
    }
    auto *drag = new QDrag(w);
    drag->setMimeData(Trascina::DatiDi(w));
    drag->setPixmap(trasparente);
    drag->setHotSpot(presa);
    drag->exec(Qt::MoveAction);
}

// Watches a source for press and move.
class FiltroSorgente : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = static_cast<QWidget *>(o);
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::LeftButton || !PuoTrascinare(w))
                return false;
            w->setProperty(Presa, m->position().toPoint());
            return true;   // a source is dragged, not clicked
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
            if (avvio)
                avvio(w, inizio);
            else
                TrascinamentoReale(w, inizio);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (w->property(Presa).isValid()) {
                w->setProperty(Presa, QVariant());
                return true;
            }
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

// The handlers of one target, and the filter that delivers its drag events.
class Bersaglio : public QObject {
public:
    using QObject::QObject;
    Trascina::Gestore rilascio;
    Trascina::Gestore sorvolo;

    bool eventFilter(QObject *, QEvent *e) override
    {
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
                Trascina::Sorvola(static_cast<QWidget *>(parent()), s);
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
                Trascina::Rilascia(static_cast<QWidget *>(parent()), s);
            } else {
                d->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }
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
    w->installEventFilter(filtroSorgente());
}

void ImpostaTrascinabile(QWidget *w, bool si)
{
    w->setProperty(Abilitato, si);
    if (!si)
        w->setProperty(Presa, QVariant());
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

void ImpostaAvvio(Avvio a) { avvio = std::move(a); }

}  // namespace Trascina
