#include "services/tastierino.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QHash>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

#include "services/casella.h"
#include "services/caratteri.h"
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
    QRect posto[4];        // column, row and span in each shape of Tastierino::Forma
};

// Three by five as on a telephone, eight by two, two by eight, one row. The
// point is there for the thousands ("1.250"), which some answers are written with.
const Chiave Chiavi[] = {
    {"Tasto7", Qt::Key_7, "7", "7", Simbolo::Testo, {{0, 0, 1, 1}, {6, 0, 1, 1}, {0, 3, 1, 1}, {6, 0, 1, 1}}},
    {"Tasto8", Qt::Key_8, "8", "8", Simbolo::Testo, {{1, 0, 1, 1}, {7, 0, 1, 1}, {1, 3, 1, 1}, {7, 0, 1, 1}}},
    {"Tasto9", Qt::Key_9, "9", "9", Simbolo::Testo, {{2, 0, 1, 1}, {0, 1, 1, 1}, {0, 4, 1, 1}, {8, 0, 1, 1}}},
    {"Tasto4", Qt::Key_4, "4", "4", Simbolo::Testo, {{0, 1, 1, 1}, {3, 0, 1, 1}, {1, 1, 1, 1}, {3, 0, 1, 1}}},
    {"Tasto5", Qt::Key_5, "5", "5", Simbolo::Testo, {{1, 1, 1, 1}, {4, 0, 1, 1}, {0, 2, 1, 1}, {4, 0, 1, 1}}},
    {"Tasto6", Qt::Key_6, "6", "6", Simbolo::Testo, {{2, 1, 1, 1}, {5, 0, 1, 1}, {1, 2, 1, 1}, {5, 0, 1, 1}}},
    {"Tasto1", Qt::Key_1, "1", "1", Simbolo::Testo, {{0, 2, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}},
    {"Tasto2", Qt::Key_2, "2", "2", Simbolo::Testo, {{1, 2, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}}},
    {"Tasto3", Qt::Key_3, "3", "3", Simbolo::Testo, {{2, 2, 1, 1}, {2, 0, 1, 1}, {0, 1, 1, 1}, {2, 0, 1, 1}}},
    {"TastoVirgola", Qt::Key_Comma, ",", ",", Simbolo::Testo, {{0, 3, 1, 1}, {2, 1, 1, 1}, {0, 5, 1, 1}, {10, 0, 1, 1}}},
    {"TastoPunto", Qt::Key_Period, ".", ".", Simbolo::Testo, {{0, 4, 1, 1}, {3, 1, 1, 1}, {1, 5, 1, 1}, {11, 0, 1, 1}}},
    {"Tasto0", Qt::Key_0, "0", "0", Simbolo::Testo, {{1, 3, 1, 1}, {1, 1, 1, 1}, {1, 4, 1, 1}, {9, 0, 1, 1}}},
    {"TastoCancella", Qt::Key_Backspace, "\b", "Cancella", Simbolo::Cancella,
     {{2, 3, 1, 1}, {4, 1, 1, 1}, {0, 6, 1, 1}, {12, 0, 1, 1}}},
    {"TastoLeggi", 0, "", "Leggi di nuovo", Simbolo::Altoparlante,
     {{1, 4, 1, 1}, {5, 1, 1, 1}, {1, 6, 1, 1}, {13, 0, 1, 1}}},
    {"TastoInvio", Qt::Key_Return, "\r", "Invio", Simbolo::Testo, {{2, 4, 1, 1}, {6, 1, 2, 1}, {0, 7, 2, 1}, {14, 0, 2, 1}}},
};

constexpr QSize Griglia[] = {{3, 5}, {8, 2}, {2, 8}, {16, 1}};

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


QSize Tastierino::Dimensione(Forma forma, int lato)
{
    const QSize g = Griglia[int(forma)];
    const int s = Spazio(lato);
    return QSize(g.width() * lato + (g.width() + 1) * s, g.height() * lato + (g.height() + 1) * s);
}

void Tastierino::Disponi()
{
    // The margins it reserves lay the screen out again, and that calls here:
    // a few rounds settle the keypad and the design on each other.
    if (giri_ >= 3)
        return;
    ++giri_;
    DisponiUnaVolta();
    --giri_;
}

void Tastierino::DisponiUnaVolta()
{
    Schermata *s = schermata_;
    const auto caselle = s->findChildren<CasellaRisposta *>();
    if (caselle.isEmpty()) {
        hide();
        return;
    }
    // The tallest answer box as designed, in pixels at the designed size: a key
    // is never smaller than the box at the scale the design is shown at.
    // As designed, or as the screen made it (a box grown to its question's
    // type), at the design's present scale.
    const double scala = s->Scala() > 0 ? s->Scala() : 1;
    QHash<const QObject *, int> progettate;
    if (const auto &r = Stato().Ridimensionatore; r && r->SourceForm() == s)
        for (const clsResize::Geometria &g : r->ControlGeometry)
            if (!g.linea && g.controllo)
                progettate.insert(g.controllo, g.d);
    double casella = 0;
    for (CasellaRisposta *c : caselle) {
        const auto i = progettate.constFind(c);
        casella = qMax(casella, (i != progettate.constEnd() ? qMax<double>(*i, Twip(c).height() / scala)
                                                             : Twip(c).height() / scala) / TwipPerPixel);
    }
    const QScreen *schermo = screen();
    const int minimo = LatoMinimoTasto(schermo ? schermo->physicalDotsPerInch() : 0);
    const auto lato = [&](double f) { return qMax(minimo, int(std::ceil(casella * f)) + 1); };
    const auto latoPossibile = [&](int k) { return casella > 0 ? (k - 1) / casella : 1e9; };

    const double W = s->Area()->width(), H = s->Area()->height();
    const double dw = double(s->Disegno().width()) / TwipPerPixel, dh = double(s->Disegno().height()) / TwipPerPixel;
    // What the design's own controls reach beyond its designed size, on each side.
    double fuoriS = 0, fuoriD = 0, fuoriA = 0, fuoriB = 0;
    if (const auto &r = Stato().Ridimensionatore; r && r->SourceForm() == s)
        for (const clsResize::Geometria &g : r->ControlGeometry) {
            if (!g.radice)
                continue;
            const QRectF q = g.linea ? QRectF(QPointF(g.a, g.b), QPointF(g.c, g.d)).normalized()
                                     : QRectF(g.a, g.b, g.c, g.d);
            fuoriS = qMax(fuoriS, -q.left() / TwipPerPixel);
            fuoriA = qMax(fuoriA, -q.top() / TwipPerPixel);
            fuoriD = qMax(fuoriD, q.right() / TwipPerPixel - dw);
            fuoriB = qMax(fuoriB, q.bottom() / TwipPerPixel - dh);
        }
    // The design is centred: it needs room for its wider overhang on both sides.
    const double largo = dw + 2 * qMax(fuoriS, fuoriD), alto = dh + 2 * qMax(fuoriA, fuoriB);
    const auto banda = [](Forma f, int k) {
        const QSize d = Dimensione(f, k);
        return (AlLato(f) ? d.width() : d.height()) + 2 * Spazio(k);
    };
    const auto entra = [&](Forma f, int k) {
        const QSize d = Dimensione(f, k);
        return AlLato(f) ? d.height() + 2 * Spazio(k) <= H : d.width() + 2 * Spazio(k) <= W;
    };

    // The bands the design leaves free at its own scale.
    const double f0 = qMin(W / dw, H / dh);
    const int k0 = lato(f0);
    const double fasciaLato = W - (W + dw * f0) / 2 - fuoriD * f0;
    const double fasciaSotto = H - (H + dh * f0) / 2 - fuoriB * f0;
    Forma forma = Forma::Alta;
    int k = k0;
    QMargins riserva;
    double fascia = -1;
    // The shapes in the order they are liked, where they would stand.
    const Forma forme[] = {Forma::Alta, Forma::Larga, Forma::Stretta, Forma::Riga};
    for (Forma f : forme)
        if (banda(f, k0) <= (AlLato(f) ? fasciaLato : fasciaSotto) && entra(f, k0)) {
            forma = f;
            fascia = AlLato(f) ? fasciaLato : fasciaSotto;
            break;
        }
    if (fascia < 0) {
        // No free band is wide enough: the keypad docks to the edge that costs
        // the design least. The design then fits in what is left, overhangs
        // included, and small enough that its boxes are no taller than the keys.
        // A shape that does not fit the area even at its smallest is left out;
        // on a display too small for any, the telephone's at its smallest.
        double migliore = -1;
        const auto prova = [&](Forma f, int l) {
            const double resto = (AlLato(f) ? W : H) - banda(f, l);
            const double fl = std::min({AlLato(f) ? resto / largo : W / dw, AlLato(f) ? H / dh : resto / alto,
                                        latoPossibile(l)});
            if (fl > migliore) {
                migliore = fl;
                forma = f;
                k = l;
            }
        };
        for (Forma f : forme)
            for (int l = minimo; entra(f, l); ++l)
                prova(f, l);
        if (migliore < 0)
            prova(Forma::Alta, minimo);
        const int m = banda(forma, k);
        const double f = qMax(0.0, migliore);
        // Margins on both sides shrink the design where the edge alone would not.
        if (AlLato(forma)) {
            const int x = qMax(0, int(std::ceil((W - m - dw * f) / 2)));
            riserva = QMargins(x, 0, m + x, 0);
        } else {
            const int y = qMax(0, int(std::ceil((H - m - dh * f) / 2)));
            riserva = QMargins(0, y, 0, m + y);
        }
        fascia = m;
    }
    // The keys and their fonts change only with their side or their shape.
    const bool tastiNuovi = k != lato_ || forma != forma_;
    lato_ = k;
    forma_ = forma;
    const QSize d = Dimensione(forma, k);
    const int g = Spazio(k);
    // At the foot of the area, where a child's hand reaches a wall board: in the
    // right-hand band, or centred in the band below.
    const QRect posto = AlLato(forma)
                            ? QRect(QPoint(int(W - fascia + (fascia - d.width()) / 2), int(H) - d.height() - g), d)
                            : QRect(QPoint(int(W - d.width()) / 2, int(H - fascia + (fascia - d.height()) / 2)), d);
    setGeometry(posto);
    if (tastiNuovi)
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
        const QRect c = Chiavi[i].posto[int(forma)];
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
    auto *c = qobject_cast<CasellaRisposta *>(schermata_->focusWidget());
    if (!c || !c->isEnabled())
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
