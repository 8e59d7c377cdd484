#include "services/tastierino.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

#include "services/casella.h"
#include "services/caratteri.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/schermata.h"
#include "services/stato.h"
#include "services/twip.h"
#include "services/voce.h"

namespace {

enum class Simbolo { Testo, Cancella, Altoparlante };

struct Chiave {
    const char *nome;
    int tasto;
    const char *scritto;   // the text the key event carries
    const char *etichetta;
    Simbolo simbolo;
    QRect posto;           // column, row and span; the key that reads again has a row of its own above
};

// The digits as on a telephone, 1 2 3 at the top; the point is there for the
// thousands ("1.250"), which some answers are written with.
const Chiave Chiavi[] = {
    {"Tasto1", Qt::Key_1, "1", "1", Simbolo::Testo, {0, 0, 1, 1}},
    {"Tasto2", Qt::Key_2, "2", "2", Simbolo::Testo, {1, 0, 1, 1}},
    {"Tasto3", Qt::Key_3, "3", "3", Simbolo::Testo, {2, 0, 1, 1}},
    {"Tasto4", Qt::Key_4, "4", "4", Simbolo::Testo, {0, 1, 1, 1}},
    {"Tasto5", Qt::Key_5, "5", "5", Simbolo::Testo, {1, 1, 1, 1}},
    {"Tasto6", Qt::Key_6, "6", "6", Simbolo::Testo, {2, 1, 1, 1}},
    {"Tasto7", Qt::Key_7, "7", "7", Simbolo::Testo, {0, 2, 1, 1}},
    {"Tasto8", Qt::Key_8, "8", "8", Simbolo::Testo, {1, 2, 1, 1}},
    {"Tasto9", Qt::Key_9, "9", "9", Simbolo::Testo, {2, 2, 1, 1}},
    {"TastoVirgola", Qt::Key_Comma, ",", ",", Simbolo::Testo, {0, 3, 1, 1}},
    {"Tasto0", Qt::Key_0, "0", "0", Simbolo::Testo, {1, 3, 1, 1}},
    {"TastoCancella", Qt::Key_Backspace, "\b", "Cancella", Simbolo::Cancella, {2, 3, 1, 1}},
    {"TastoPunto", Qt::Key_Period, ".", ".", Simbolo::Testo, {0, 4, 1, 1}},
    {"TastoInvio", Qt::Key_Return, "\r", "Invio", Simbolo::Testo, {1, 4, 2, 1}},
    {"TastoLeggi", 0, "", "Leggi di nuovo", Simbolo::Altoparlante, {0, -1, 3, 1}},
};

constexpr int Colonne = 3, Righe = 5;

int Spazio(int lato) { return qMax(3, lato / 10); }

// A key that never takes the focus, whatever touches it, and draws its symbol
// itself: the fonts the program ships have no glyph for Backspace or a speaker.
class TastoTastierino : public QPushButton {
public:
    TastoTastierino(QWidget *genitore, Simbolo simbolo) : QPushButton(genitore), simbolo_(simbolo)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoDefault(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor inchiostro = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                  QPalette::ButtonText);
        const int s = qMin(width(), height());
        const QRectF r(QPointF(width() / 2.0 - s * 0.3, height() / 2.0 - s * 0.3), QSizeF(s * 0.6, s * 0.6));
        QPen penna(inchiostro, qMax(2.0, s / 16.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (simbolo_) {
        case Simbolo::Testo:
            p.setPen(inchiostro);
            p.setFont(font());
            p.drawText(rect(), Qt::AlignCenter, text());
            break;
        case Simbolo::Cancella: {
            // An arrow to the left with a cross in its body.
            const double h = r.height() * 0.7, y0 = r.center().y() - h / 2;
            QPainterPath freccia;
            freccia.moveTo(r.left(), r.center().y());
            freccia.lineTo(r.left() + h / 2, y0);
            freccia.lineTo(r.right(), y0);
            freccia.lineTo(r.right(), y0 + h);
            freccia.lineTo(r.left() + h / 2, y0 + h);
            freccia.closeSubpath();
            p.setPen(penna);
            p.setBrush(Qt::NoBrush);
            p.drawPath(freccia);
            const double cx = (r.left() + h / 2 + r.right()) / 2, d = h * 0.22;
            p.drawLine(QPointF(cx - d, r.center().y() - d), QPointF(cx + d, r.center().y() + d));
            p.drawLine(QPointF(cx - d, r.center().y() + d), QPointF(cx + d, r.center().y() - d));
            break;
        }
        case Simbolo::Altoparlante: {
            // A speaker and two waves.
            const double w = r.width(), y = r.center().y();
            QPainterPath cassa;
            cassa.moveTo(r.left(), y - w * 0.12);
            cassa.lineTo(r.left() + w * 0.2, y - w * 0.12);
            cassa.lineTo(r.left() + w * 0.45, y - w * 0.35);
            cassa.lineTo(r.left() + w * 0.45, y + w * 0.35);
            cassa.lineTo(r.left() + w * 0.2, y + w * 0.12);
            cassa.lineTo(r.left(), y + w * 0.12);
            cassa.closeSubpath();
            p.setPen(penna);
            p.setBrush(inchiostro);
            p.drawPath(cassa);
            p.setBrush(Qt::NoBrush);
            for (double raggio : {w * 0.25, w * 0.45})
                p.drawArc(QRectF(r.left() + w * 0.45 - raggio, y - raggio, 2 * raggio, 2 * raggio), -50 * 16, 100 * 16);
            break;
        }
        }
    }

private:
    Simbolo simbolo_;
};

// The keypad's size for keys of this side: the keys and the gaps round them.
QSize Misura(int lato, bool leggi)
{
    const int g = Spazio(lato), righe = Righe + (leggi ? 1 : 0);
    return QSize(Colonne * lato + (Colonne + 1) * g, righe * lato + (righe + 1) * g);
}

// What the keypad must leave uncovered: whatever the area shows, and the
// controls of the design hidden for now, which show later in their place (a
// verdict, a hint, the next phase's boxes).
QVector<QRect> Ostacoli(const Schermata *s, const QWidget *tranne)
{
    const QWidget *area = s->Area();
    QVector<QRect> r;
    for (QObject *o : area->children())
        if (auto *w = qobject_cast<QWidget *>(o);
            w && w != tranne && !w->isWindow() && !w->isHidden() && !w->size().isEmpty())
            r << w->geometry();
    for (const auto &c : s->Controlli())
        if (auto *w = qobject_cast<QWidget *>(c.oggetto.data());
            w && w->parentWidget() == area && w->isHidden() && !w->size().isEmpty())
            r << w->geometry();
    return r;
}

QRect Unione(const QVector<QRect> &r)
{
    QRect u;
    for (const QRect &q : r)
        u |= q;
    return u;
}

// The answer boxes in the area's coordinates: those on display, or all of them
// when none is (a phase before any is written in).
QRect Caselle(const QWidget *area)
{
    QRect tutte, visibili;
    for (CasellaRisposta *c : area->findChildren<CasellaRisposta *>()) {
        const QRect r(c->mapTo(area, QPoint(0, 0)), c->size());
        tutte |= r;
        if (c->isVisibleTo(area))
            visibili |= r;
    }
    return visibili.isNull() ? tutte : visibili;
}

// How far apart two rectangles are, 0 when they touch.
double Distanza(const QRect &a, const QRect &b)
{
    const int dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()));
    const int dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()));
    return std::hypot(dx, dy);
}

// The place nearest the boxes where a keypad of size d stands on the area, a
// gap g from its edges and two from every obstacle; a null rectangle when
// there is none. The places tried stand against an edge of the area or of an
// obstacle, or face the boxes' middle: wherever there is room, one of them is
// free, and the nearest of them is taken (the one facing the boxes among those
// as near).
QRect Libero(const QVector<QRect> &ostacoli, QSize area, QSize d, int g, const QRect &caselle)
{
    const int stacco = 2 * g;
    const int x1 = area.width() - g - d.width(), y1 = area.height() - g - d.height();
    if (x1 < g || y1 < g)
        return QRect();
    QVector<int> xs{g, x1, caselle.center().x() - d.width() / 2};
    QVector<int> ys{g, y1, caselle.center().y() - d.height() / 2};
    for (const QRect &o : ostacoli) {
        xs << o.right() + 1 + stacco << o.left() - stacco - d.width();
        ys << o.bottom() + 1 + stacco << o.top() - stacco - d.height();
    }
    for (QVector<int> *v : {&xs, &ys}) {
        const int da = g, a = v == &xs ? x1 : y1;
        for (int &c : *v)
            c = qBound(da, c, a);
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    struct Candidato {
        double distanza, centri;
        QRect r;
    };
    QVector<Candidato> candidati;
    candidati.reserve(xs.size() * ys.size());
    const QPointF centro = QRectF(caselle).center();
    for (int x : std::as_const(xs))
        for (int y : std::as_const(ys)) {
            const QRect r(QPoint(x, y), d);
            const QPointF c = QRectF(r).center() - centro;
            candidati.append({Distanza(r, caselle), std::hypot(c.x(), c.y()), r});
        }
    std::sort(candidati.begin(), candidati.end(), [](const Candidato &a, const Candidato &b) {
        return a.distanza != b.distanza ? a.distanza < b.distanza : a.centri < b.centri;
    });
    for (const Candidato &c : std::as_const(candidati)) {
        const QRect largo = c.r.adjusted(-stacco, -stacco, stacco, stacco);
        if (std::none_of(ostacoli.cbegin(), ostacoli.cend(), [&](const QRect &o) { return o.intersects(largo); }))
            return c.r;
    }
    return QRect();
}

}  // namespace

int LatoMinimoTasto(double puntiPerPollice)
{
    // A huge board may well have 30 dots to the inch; no display has fewer than
    // 20 or more than 1200, which only a missing or made-up size reports.
    const double dpi = puntiPerPollice >= 20 && puntiPerPollice <= 1200 ? puntiPerPollice : 96;
    return int(std::ceil(12 / 25.4 * dpi));
}

Tastierino::Tastierino(Schermata *schermata) : QWidget(schermata->Area()), schermata_(schermata)
{
    setObjectName(QStringLiteral("Tastierino"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    for (const Chiave &c : Chiavi) {
        auto *t = new TastoTastierino(this, c.simbolo);
        t->setObjectName(QLatin1String(c.nome));
        t->setAccessibleName(QString::fromUtf8(c.etichetta));
        if (c.simbolo == Simbolo::Testo)
            t->setText(QString::fromUtf8(c.etichetta));
        if (c.tasto)
            connect(t, &QPushButton::clicked, this, [this, c] { Premi(c.tasto, QString::fromLatin1(c.scritto)); });
        else
            connect(t, &QPushButton::clicked, this, [] { Voce::Ripeti(); });
        tasti_.append(t);
    }
    hide();
    // Laid out after the screen's own layout, which may grow a box.
    connect(schermata, &Schermata::ControlliRidisposti, this, &Tastierino::Disponi);
}

QPushButton *Tastierino::Tasto(const QString &nome) const
{
    for (QPushButton *t : tasti_)
        if (t->objectName() == nome)
            return t;
    return nullptr;
}

QSize Tastierino::Dimensione() const { return Misura(lato_, leggi_); }

int Tastierino::Spazio() const { return ::Spazio(lato_); }

void Tastierino::Disponi()
{
    // The margins it reserves lay the screen out again, and that calls here.
    // A screen not on display yet is laid out again when it shows, at its size.
    if (disponendo_ || !schermata_->isVisible())
        return;
    disponendo_ = true;
    DisponiUnaVolta();
    disponendo_ = false;
}

void Tastierino::DisponiUnaVolta()
{
    Schermata *s = schermata_;
    QWidget *area = s->Area();
    if (!area->findChild<CasellaRisposta *>()) {
        hide();
        return;
    }
    const QSize A = area->size();
    const double W = A.width(), H = A.height();

    // Keys a finger wide, whatever the boxes: smaller only on a display too
    // small to hold the keypad at all.
    const bool leggi = Stato().LeggiAdAltaVoce;
    int k = LatoMinimoTasto(Piattaforma::PuntiPerPollice());
    while (k > 8 && (Misura(k, leggi).width() + 2 * ::Spazio(k) > W || Misura(k, leggi).height() + 2 * ::Spazio(k) > H))
        --k;
    if (k != lato_ || leggi != leggi_) {
        lato_ = k;
        leggi_ = leggi;
        DisponiTasti();
    }
    const QSize d = Dimensione();
    const int g = Spazio();

    // The same size again (the screen laid out once more): the margins chosen
    // for it stand, if the keypad still finds room.
    if (A == decisa_) {
        const QRect qui = Libero(Ostacoli(s, this), A, d, g, Caselle(area));
        if (!qui.isNull()) {
            Metti(qui);
            return;
        }
    }
    decisa_ = A;

    // Where it stands with these margins kept: the room nearest the boxes, as
    // the screen lays itself out in what is left, and how far from them.
    struct Prova {
        QMargins margini;
        QRect posto;
        double distanza = 0;
    };
    const auto prova = [&](QMargins m, Posto lato) {
        s->RiservaMargini(m);
        QRect qui = Libero(Ostacoli(s, this), A, d, g, Caselle(area));
        // The design as laid out may reach beyond its designed size (a box grown
        // to its question): the band grows by what is missing, a few times at most.
        for (int giro = 0; qui.isNull() && !m.isNull() && giro < 4; ++giro) {
            const QRect u = Unione(Ostacoli(s, this));
            if (lato == Posto::Destra)
                m.setRight(m.right() + qMax(1, d.width() + 4 * g - (A.width() - 1 - u.right())));
            else if (lato == Posto::Sinistra)
                m.setLeft(m.left() + qMax(1, d.width() + 4 * g - u.left()));
            else
                m.setBottom(m.bottom() + qMax(1, d.height() + 4 * g - (A.height() - 1 - u.bottom())));
            s->RiservaMargini(m);
            qui = Libero(Ostacoli(s, this), A, d, g, Caselle(area));
        }
        return Prova{m, qui, qui.isNull() ? 0 : Distanza(qui, Caselle(area))};
    };
    // Room farther from the boxes than the keypad is tall is poor room: the
    // finger would go back and forth across the display.
    const auto vicino = [&](const Prova &p) { return !p.posto.isNull() && p.distanza <= d.height(); };

    // First the design as it is without the keypad: room it leaves free is
    // taken as it is, with no change to the design.
    const Prova libera = prova(QMargins(), Posto::Destra);
    if (vicino(libera)) {
        Metti(libera.posto);
        return;
    }

    // Then a band at an edge, the design shrunk to leave it: the edges in the
    // order of what they cost the design, the side of the boxes first. The
    // design fits in what is left, overhangs included (what its controls reach
    // beyond its designed size).
    const QRect caselle = Caselle(area);
    const QRect occupato = Unione(Ostacoli(s, this));
    const double dw = double(s->Disegno().width()) / TwipPerPixel, dh = double(s->Disegno().height()) / TwipPerPixel;
    double fuoriS = 0, fuoriD = 0, fuoriA = 0, fuoriB = 0;
    if (const auto &r = Stato().Ridimensionatore; r && r->SourceForm() == s)
        for (const clsResize::Geometria &q : r->ControlGeometry) {
            if (!q.radice)
                continue;
            const QRectF e = q.linea ? QRectF(QPointF(q.a, q.b), QPointF(q.c, q.d)).normalized()
                                     : QRectF(q.a, q.b, q.c, q.d);
            fuoriS = qMax(fuoriS, -e.left() / TwipPerPixel);
            fuoriA = qMax(fuoriA, -e.top() / TwipPerPixel);
            fuoriD = qMax(fuoriD, e.right() / TwipPerPixel - dw);
            fuoriB = qMax(fuoriB, e.bottom() / TwipPerPixel - dh);
        }
    // The design is centred: it needs room for its wider overhang on both sides.
    const double largo = dw + 2 * qMax(fuoriS, fuoriD), alto = dh + 2 * qMax(fuoriA, fuoriB);
    const int bandaLato = d.width() + 4 * g, bandaSotto = d.height() + 4 * g;
    const double fLato = qMax(0.0, qMin((W - bandaLato) / largo, H / dh));
    const double fSotto = qMax(0.0, qMin(W / dw, (H - bandaSotto) / alto));
    // Margins on both sides shrink the design where the edge alone would not.
    const int x = qMax(0, int(std::ceil((W - bandaLato - dw * fLato) / 2)));
    const int y = qMax(0, int(std::ceil((H - bandaSotto - dh * fSotto) / 2)));
    struct Bordo {
        Posto lato;
        QMargins margini;
        double scala;
    };
    QVector<Bordo> bordi{{Posto::Destra, QMargins(x, 0, bandaLato + x, 0), fLato},
                         {Posto::Sinistra, QMargins(bandaLato + x, 0, x, 0), fLato},
                         {Posto::Sotto, QMargins(0, y, 0, bandaSotto + y), fSotto}};
    if (occupato.isValid() && caselle.center().x() < occupato.center().x())
        std::swap(bordi[0], bordi[1]);
    std::stable_sort(bordi.begin(), bordi.end(), [](const Bordo &a, const Bordo &b) { return a.scala > b.scala; });
    Prova scelta = libera;
    for (const Bordo &b : std::as_const(bordi)) {
        const Prova p = prova(b.margini, b.lato);
        if (vicino(p)) {
            posto_ = b.lato;
            Metti(p.posto);
            return;
        }
        // Far from the boxes wherever it stands: the design is changed only
        // where there was no room at all, and then as little as it can be.
        if (scelta.posto.isNull() && !p.posto.isNull()) {
            scelta = p;
            posto_ = b.lato;
        }
    }
    if (s->MarginiRiservati() != scelta.margini)
        s->RiservaMargini(scelta.margini);
    QRect qui = Libero(Ostacoli(s, this), A, d, g, Caselle(area));
    // A design that will not give way: the keypad on its edge all the same.
    if (qui.isNull())
        qui = QRect(QPoint(posto_ == Posto::Sinistra ? g : A.width() - g - d.width(), A.height() - g - d.height()), d);
    Metti(qui);
}

void Tastierino::Metti(const QRect &posto)
{
    setGeometry(posto);
    show();
    raise();
}

void Tastierino::DisponiTasti()
{
    const int g = Spazio();
    const int primaRiga = leggi_ ? 1 : 0;
    QFont f = font();
    f.setPixelSize(qMax(8, lato_ * 9 / 20));
    f.setBold(true);
    for (int i = 0; i < tasti_.size(); ++i) {
        const QRect c = Chiavi[i].posto.translated(0, primaRiga);
        QPushButton *t = tasti_[i];
        if (c.y() < 0) {
            t->hide();
            continue;
        }
        t->setGeometry(g + c.x() * (lato_ + g), g + c.y() * (lato_ + g), c.width() * lato_ + (c.width() - 1) * g,
                       c.height() * lato_ + (c.height() - 1) * g);
        t->show();
        QFont ft = f;
        while (ft.pixelSize() > 6 && !TestoEntra(ft, t->rect().adjusted(4, 0, -4, 0), Qt::AlignCenter, t->text()))
            ft.setPixelSize(ft.pixelSize() - 1);
        t->setFont(ft);
    }
}

void Tastierino::Premi(int tasto, const QString &testo)
{
    // Only an answer box the pupil can still write in: a box disabled after a
    // right answer, or the focus on a button, takes nothing from the keypad.
    auto *c = qobject_cast<CasellaRisposta *>(schermata_->focusWidget());
    if (!c || !c->isEnabled())
        return;
    const qint64 adesso = Piattaforma::Adesso();
    const bool invio = tasto == Qt::Key_Return;
    // A bounce of the finger: Invio again at once, no key between, and nothing
    // changed since the last (the same box has the focus, with the same answer
    // in it). A finger that keeps bouncing keeps it one tap.
    if (invio && invioQuando_ >= 0 && adesso - invioQuando_ < RimbalzoMs && invioCasella_ == c &&
        invioTesto_ == c->text()) {
        invioQuando_ = adesso;
        return;
    }
    invioQuando_ = -1;
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(c, &giu);
    // A real key is released where the focus is by then: the press may have
    // moved it on, or closed the screen.
    if (schermata_->Chiusa())
        return;
    QWidget *ora = schermata_->focusWidget();
    if (ora) {
        QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
        QCoreApplication::sendEvent(ora, &su);
    }
    if (invio && !schermata_->Chiusa()) {
        invioQuando_ = adesso;
        invioCasella_ = schermata_->focusWidget();
        auto *dopo = qobject_cast<QLineEdit *>(invioCasella_.data());
        invioTesto_ = dopo ? dopo->text() : QString();
    }
}
