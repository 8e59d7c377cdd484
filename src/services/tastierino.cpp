#include "services/tastierino.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

#include "services/casella.h"
#include "services/caratteri.h"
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
    QRect alta, larga;     // column, row and span in each shape
};

const Chiave Chiavi[] = {
    {"Tasto7", Qt::Key_7, "7", "7", Simbolo::Testo, {0, 0, 1, 1}, {6, 0, 1, 1}},
    {"Tasto8", Qt::Key_8, "8", "8", Simbolo::Testo, {1, 0, 1, 1}, {7, 0, 1, 1}},
    {"Tasto9", Qt::Key_9, "9", "9", Simbolo::Testo, {2, 0, 1, 1}, {0, 1, 1, 1}},
    {"Tasto4", Qt::Key_4, "4", "4", Simbolo::Testo, {0, 1, 1, 1}, {3, 0, 1, 1}},
    {"Tasto5", Qt::Key_5, "5", "5", Simbolo::Testo, {1, 1, 1, 1}, {4, 0, 1, 1}},
    {"Tasto6", Qt::Key_6, "6", "6", Simbolo::Testo, {2, 1, 1, 1}, {5, 0, 1, 1}},
    {"Tasto1", Qt::Key_1, "1", "1", Simbolo::Testo, {0, 2, 1, 1}, {0, 0, 1, 1}},
    {"Tasto2", Qt::Key_2, "2", "2", Simbolo::Testo, {1, 2, 1, 1}, {1, 0, 1, 1}},
    {"Tasto3", Qt::Key_3, "3", "3", Simbolo::Testo, {2, 2, 1, 1}, {2, 0, 1, 1}},
    {"TastoVirgola", Qt::Key_Comma, ",", ",", Simbolo::Testo, {0, 3, 1, 1}, {2, 1, 1, 1}},
    {"Tasto0", Qt::Key_0, "0", "0", Simbolo::Testo, {1, 3, 1, 1}, {1, 1, 1, 1}},
    {"TastoCancella", Qt::Key_Backspace, "\b", "Cancella", Simbolo::Cancella, {2, 3, 1, 1}, {3, 1, 1, 1}},
    {"TastoLeggi", 0, "", "Leggi di nuovo", Simbolo::Altoparlante, {0, 4, 1, 1}, {4, 1, 1, 1}},
    {"TastoInvio", Qt::Key_Return, "\r", "Invio", Simbolo::Testo, {1, 4, 2, 1}, {5, 1, 3, 1}},
};

constexpr QSize Griglia[] = {{3, 5}, {8, 2}};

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
    schermata->Area()->installEventFilter(this);
}

QPushButton *Tastierino::Tasto(const QString &nome) const
{
    for (QPushButton *t : tasti_)
        if (t->objectName() == nome)
            return t;
    return nullptr;
}

bool Tastierino::eventFilter(QObject *o, QEvent *e)
{
    if (o == schermata_->Area() && e->type() == QEvent::Resize)
        Disponi();
    return QWidget::eventFilter(o, e);
}

QSize Tastierino::Dimensione(Forma forma, int lato)
{
    const QSize g = Griglia[int(forma)];
    const int s = Spazio(lato);
    return QSize(g.width() * lato + (g.width() + 1) * s, g.height() * lato + (g.height() + 1) * s);
}

void Tastierino::Disponi()
{
    Schermata *s = schermata_;
    const auto caselle = s->findChildren<CasellaRisposta *>();
    if (caselle.isEmpty()) {
        hide();
        return;
    }
    // The tallest answer box as designed, in pixels at the designed size: a key
    // is never smaller than the box at the scale the design will be shown at.
    const double scala = s->Scala() > 0 ? s->Scala() : 1;
    double casella = 0;
    for (CasellaRisposta *c : caselle)
        casella = qMax(casella, Twip(c).height() / scala / TwipPerPixel);
    const QScreen *schermo = screen();
    const int minimo = LatoMinimoTasto(schermo ? schermo->physicalDotsPerInch() : 0);
    const auto lato = [&](double f) { return qMax(minimo, int(std::ceil(casella * f)) + 1); };

    const double W = s->Area()->width(), H = s->Area()->height();
    const double dw = double(s->Disegno().width()) / TwipPerPixel, dh = double(s->Disegno().height()) / TwipPerPixel;
    const auto fattore = [&](double largo, double alto) { return qMax(0.0, qMin((W - largo) / dw, (H - alto) / dh)); };

    const double f0 = fattore(0, 0);
    int k = lato(f0);
    const double fasciaLato = (W - dw * f0) / 2, fasciaSotto = (H - dh * f0) / 2;
    Forma forma;
    QMargins riserva;
    if (Dimensione(Forma::Alta, k).width() + 2 * Spazio(k) <= fasciaLato && Dimensione(Forma::Alta, k).height() <= H) {
        forma = Forma::Alta;
    } else if (Dimensione(Forma::Larga, k).height() + 2 * Spazio(k) <= fasciaSotto &&
               Dimensione(Forma::Larga, k).width() <= W) {
        forma = Forma::Larga;
    } else {
        // No free band is wide enough: the edge that costs the design least.
        // A smaller design has smaller boxes, and the keys may follow them down,
        // though never below the box they end up beside.
        const auto banda = [&](Forma f, int l) {
            const QSize d = Dimensione(f, l);
            return f == Forma::Alta ? d.width() + 2 * Spazio(l) : d.height() + 2 * Spazio(l);
        };
        const auto fattoreCon = [&](Forma f, int l) {
            return f == Forma::Alta ? fattore(banda(f, l), 0) : fattore(0, banda(f, l));
        };
        const auto latoCon = [&](Forma f) {
            const int l1 = lato(fattoreCon(f, k));
            return qMax(l1, lato(fattoreCon(f, l1)));
        };
        const int latoAlta = latoCon(Forma::Alta), latoLarga = latoCon(Forma::Larga);
        const bool alta = fattoreCon(Forma::Alta, latoAlta) >= fattoreCon(Forma::Larga, latoLarga);
        forma = alta ? Forma::Alta : Forma::Larga;
        k = alta ? latoAlta : latoLarga;
        riserva = alta ? QMargins(0, 0, banda(forma, k), 0) : QMargins(0, 0, 0, banda(forma, k));
    }
    lato_ = k;
    const QSize d = Dimensione(forma, k);
    const int g = Spazio(k);
    // At the foot of the area, where a child's hand reaches a wall board; in the
    // right-hand band, or centred in the band below.
    QRect posto;
    if (forma == Forma::Alta) {
        const int fascia = riserva.right() ? riserva.right() : int(fasciaLato);
        posto = QRect(QPoint(int(W) - fascia + (fascia - d.width()) / 2, int(H) - d.height() - g), d);
    } else {
        const int fascia = riserva.bottom() ? riserva.bottom() : int(fasciaSotto);
        posto = QRect(QPoint((int(W) - d.width()) / 2, int(H) - fascia + (fascia - d.height()) / 2), d);
    }
    setGeometry(posto);
    DisponiTasti(forma);
    show();
    raise();
    s->RiservaMargini(riserva);
}

void Tastierino::DisponiTasti(Forma forma)
{
    const int g = Spazio(lato_);
    QFont f = font();
    f.setPixelSize(qMax(8, lato_ * 9 / 20));
    f.setBold(true);
    for (int i = 0; i < tasti_.size(); ++i) {
        const QRect c = forma == Forma::Alta ? Chiavi[i].alta : Chiavi[i].larga;
        QPushButton *t = tasti_[i];
        t->setGeometry(g + c.x() * (lato_ + g), g + c.y() * (lato_ + g), c.width() * lato_ + (c.width() - 1) * g,
                       c.height() * lato_ + (c.height() - 1) * g);
        QFont ft = f;
        while (ft.pixelSize() > 6 && !TestoEntra(ft, t->rect().adjusted(4, 0, -4, 0), Qt::AlignCenter, t->text()))
            ft.setPixelSize(ft.pixelSize() - 1);
        t->setFont(ft);
    }
    Tasto(QStringLiteral("TastoLeggi"))->setEnabled(Stato().LeggiAdAltaVoce);
}

void Tastierino::Premi(int tasto, const QString &testo)
{
    // Only an answer box the pupil can still write in: a box disabled after a
    // right answer, or the focus on a button, takes nothing from the keypad.
    QPointer<QWidget> casella = schermata_->focusWidget();
    auto *c = qobject_cast<CasellaRisposta *>(casella.data());
    if (!c || !c->isEnabled() || !c->isVisible())
        return;
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(c, &giu);
    // A real key is released where the focus is by then: the press may have
    // moved it on, or closed the screen.
    if (schermata_->Chiusa())
        return;
    QWidget *ora = schermata_->focusWidget();
    if (!ora)
        return;
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(ora, &su);
}
