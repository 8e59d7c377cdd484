// Every screen laid out at the displays pupils have, with and without "Testo
// grande": shapes drawn square or round stay so, the yes and no faces keep their
// shape, controls apart in the design stay apart, nothing leaves the display and
// every caption fits its control.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMenuBar>
#include <QtTest>

#include "app/registroapp.h"
#include "archiviomemoria.h"
#include "services/aiuto.h"
#include "services/controlli.h"
#include "services/esercizio.h"
#include "services/lingua.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "supporto.h"

namespace {

// Four landscape displays and one portrait. The data methods that loop over this list make a row
// for each size, so one more entry here lengthens several tests at once.
const QSize Schermi[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {768, 1024}};


// The checks, by the name a failure is reported and tolerated under.
enum Verifica { Forme, Facce, Sovrapposti, Fuori, Etichette, Bottoni, Scelte, Caselle, Verifiche };
// Indexed by Verifica, so the names must stand in the enum's order. Verifiche comes last in the
// enum because it serves as the count: a check added before it without a name here would leave a
// null entry at the end of this array.
const char *const NomeVerifica[Verifiche] = {"forme",     "facce",   "sovrapposti", "fuori",
                                             "etichette", "bottoni", "scelte",      "caselle"};

// Looks the object up among the screen's registered controls first, because members of a control
// array can be told apart only by index: the third "comando" reads "comando(2)". Anything not
// registered there falls back to its object name, and then to its class name, so a fault has some
// label even for a widget made at run time.
QString NomeDi(const QObject *o, const Schermata *s)
{
    for (const struct Controllo &c : s->Controlli())
        if (c.oggetto == o)
            return c.indice >= 0 ? QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice) : c.nome;
    QString n = o->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(o->metaObject()->className());
    return n;
}

// A rectangle at 10,20 that is 300 wide and 40 high reads "10,20 300×40". It carries no unit:
// callers pass twips as well as pixels, and their message has to make clear which.
QString Rett(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What one laid-out screen shows, and the faults found in it, by check.
class Esame {
public:
    // Keeps a plain pointer to the screen and does not own it, so the screen must outlive the
    // examination.
    explicit Esame(Schermata *s) : s_(s) {}

    // One list for each Verifica value, filled through Guasto and read by Rapporto once
    // EsaminaTutto has returned.
    QStringList guasti[Verifiche];

    // Collects the visible controls first, since the checks on shapes, overlaps, bounds and texts
    // walk that list. Call it once for each Esame: a second call would append the same controls
    // again and pair each with its own copy. The design comes from the shared resizer, so the
    // screen examined must be the one laid out last.
    void EsaminaTutto()
    {
        const auto &geometria = Stato().Ridimensionatore->ControlGeometry;
        // Lines are left out because they are not compared as rectangles; EsaminaFuori reads them
        // from the records by itself. A record whose control no longer exists, or is not showing,
        // is passed over too.
        for (const clsResize::Geometria &g : geometria)
            if (auto *w = qobject_cast<QWidget *>(g.controllo); w && !g.linea && w->isVisible())
                visibili_.append({w, QRect(g.a, g.b, g.c, g.d)});
        EsaminaForme();
        EsaminaFacce();
        EsaminaSovrapposti();
        EsaminaFuori(geometria);
        EsaminaTesti();
    }

private:
    struct Visibile {
        QWidget *w;
        QRect disegno;   // twips, in the container's coordinates
    };

    // Puts the control's name in front of the message, so callers describe only what is wrong with
    // it.
    void Guasto(Verifica v, const QObject *o, const QString &cosa)
    {
        guasti[v].append(NomeDi(o, s_) + QStringLiteral(": ") + cosa);
    }

    // Circles, and rectangles designed square, one pixel at most from square.
    void EsaminaForme()
    {
        for (const Visibile &v : std::as_const(visibili_)) {
            auto *f = qobject_cast<Forma *>(v.w);
            if (!f)
                continue;
            // A circle is held to round whatever its designed box. Another shape is checked only
            // when its designed sides are equal: 600×600 twips is checked, 600×300 is skipped by
            // the next test.
            const bool cerchio = f->TipoForma() == Forma::Tipo::Cerchio;
            if (!cerchio && v.disegno.width() != v.disegno.height())
                continue;
            // Rounding twips to pixels can make the two sides differ by one, so 41×40 passes and
            // 42×40 is a fault.
            if (qAbs(f->width() - f->height()) > 1)
                Guasto(Forme, f, QStringLiteral("%1 drawn %2×%3 px, designed %4")
                                     .arg(cerchio ? QStringLiteral("circle") : QStringLiteral("square"))
                                     .arg(f->width()).arg(f->height()).arg(Rett(v.disegno)));
        }
        // Beads and shapes made while the screen runs are round too.
        for (Forma *f : s_->Area()->findChildren<Forma *>())
            if (f->isVisible() && f->TipoForma() == Forma::Tipo::Cerchio && qAbs(f->width() - f->height()) > 1 &&
                std::none_of(visibili_.cbegin(), visibili_.cend(), [f](const Visibile &v) { return v.w == f; }))
                Guasto(Forme, f, QStringLiteral("circle drawn %1×%2 px").arg(f->width()).arg(f->height()));
    }

    // The faces' pictures as they are drawn: the bounding box of what is not
    // the panel's white is as square as the face.
    void EsaminaFacce()
    {
        // The two faces belong to exercise screens only; on another screen this check has nothing
        // to look at and reports nothing.
        auto *e = qobject_cast<SchermataEsercizio *>(s_);
        if (!e)
            return;
        for (QLabel *faccia : {e->ComandoIconaSi, e->ComandoIconaNo}) {
            // The box is the designed one grown by the design's one factor, a
            // pixel either way.
            for (const clsResize::Geometria &g : Stato().Ridimensionatore->ControlGeometry) {
                // Kept as fractions of a pixel, so that the tolerance of one pixel below is
                // measured from the exact size and not from one already rounded.
                const double w = LunghezzaOra(g.c) / TwipPerPixel, h = LunghezzaOra(g.d) / TwipPerPixel;
                if (g.controllo == faccia && (qAbs(faccia->width() - w) > 1 || qAbs(faccia->height() - h) > 1))
                    Guasto(Facce, faccia, QStringLiteral("box %1×%2 px, the design's shape %3×%4")
                                              .arg(faccia->width()).arg(faccia->height()).arg(w, 0, 'f', 1).arg(h, 0, 'f', 1));
            }
            // A face may be hidden at this moment. It is shown just long enough to take its
            // picture and then hidden again, so that the checks that follow find the screen as it
            // was.
            const bool visibile = faccia->isVisible();
            faccia->show();
            const QImage img = faccia->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            if (!visibile)
                faccia->hide();
            // The bounds start inside out, so the first pixel found sets all four of them. If none
            // is found, destra stays at -1, which is how an empty picture is recognised after the
            // loops.
            int sinistra = img.width(), destra = -1, alto = img.height(), basso = -1;
            for (int y = 0; y < img.height(); ++y) {
                const auto *riga = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb c = riga[x];
                    // A pixel counts as drawn when it is more than half opaque and at least one
                    // channel is below 240. A near-white 250,250,250 is taken for the panel, while
                    // pure yellow 255,255,0 counts because of its blue.
                    if (qAlpha(c) > 128 && (qRed(c) < 240 || qGreen(c) < 240 || qBlue(c) < 240)) {
                        sinistra = qMin(sinistra, x);
                        destra = qMax(destra, x);
                        alto = qMin(alto, y);
                        basso = qMax(basso, y);
                    }
                }
            }
            // A QRect built from two corners includes both: ink from column 3 to column 12 gives a
            // width of 10, the number of columns really covered.
            const QRect disegnata = destra < 0 ? QRect() : QRect(QPoint(sinistra, alto), QPoint(destra, basso));
            if (disegnata.isEmpty())
                Guasto(Facce, faccia, QStringLiteral("no picture drawn in %1 px").arg(Rett(faccia->geometry())));
            else if (qAbs(disegnata.width() - disegnata.height()) > 1)
                Guasto(Facce, faccia, QStringLiteral("picture drawn %1×%2 px, not round")
                                          .arg(disegnata.width()).arg(disegnata.height()));
        }
    }

    // Siblings apart in the design are apart on the display.
    void EsaminaSovrapposti()
    {
        // Starting j after i takes each pair once and never compares a control with itself.
        for (int i = 0; i < visibili_.size(); ++i)
            for (int j = i + 1; j < visibili_.size(); ++j) {
                const Visibile &a = visibili_[i], &b = visibili_[j];
                // Geometries are relative to the parent, so only siblings can be compared
                // directly. Controls that already overlap in the design are meant to, and are
                // passed over.
                if (a.w->parentWidget() != b.w->parentWidget() || a.disegno.intersects(b.disegno))
                    continue;
                const QRect su = a.w->geometry() & b.w->geometry();
                // Two parts of one picture may share their border, drawn once.
                const auto *fa = qobject_cast<const Forma *>(a.w), *fb = qobject_cast<const Forma *>(b.w);
                // The tolerance is zero unless both controls are shapes; then it is the thicker of
                // the two borders.
                const int bordo = fa && fb ? qMax(fa->SpessoreBordo(), fb->SpessoreBordo()) : 0;
                // The shorter side of the shared area tells how deep the overlap goes. With a
                // border of 2, two shapes sharing a strip of 2×50 pixels pass and a strip of 3×50
                // is a fault; for other controls a single shared pixel is enough.
                if (!su.isEmpty() && qMin(su.width(), su.height()) > bordo)
                    Guasto(Sovrapposti, a.w, QStringLiteral("%1 px overlaps %2 %3 px by %4×%5, apart in the design")
                                                 .arg(Rett(a.w->geometry()), NomeDi(b.w, s_), Rett(b.w->geometry()))
                                                 .arg(su.width()).arg(su.height()));
            }
    }

    // The window inside the display, every control inside the area, and inside
    // its container when it was designed there.
    void EsaminaFuori(const QVector<clsResize::Geometria> &geometria)
    {
        // The frame geometry used below includes the title bar and the borders, so a window whose
        // contents fit can still be reported for its frame.
        const QRect display(QPoint(0, 0), Piattaforma::Display());
        if (!display.contains(s_->frameGeometry()))
            Guasto(Fuori, s_, QStringLiteral("window %1 beyond the display %2")
                                  .arg(Rett(s_->frameGeometry()), Rett(display)));
        // Every menu stays on the bar, none behind its overflow arrow.
        if (QMenuBar *barra = s_->BarraMenu())
            for (QAction *a : barra->actions())
                if (a->isVisible() && !barra->rect().contains(barra->actionGeometry(a)))
                    Guasto(Fuori, barra, QStringLiteral("menu \"%1\" at %2 beyond the bar %3")
                                             .arg(a->text().trimmed(), Rett(barra->actionGeometry(a)),
                                                  Rett(barra->rect())));
        QWidget *area = s_->Area();
        const QRect tutta = area->rect();
        for (const clsResize::Geometria &g : geometria) {
            // Line records hold a Linea, which is why the cast needs no run-time check once this
            // flag is set. The pointer can still be null when the line is gone, and a line inside
            // another container is not measured against the area.
            if (g.linea) {
                auto *l = static_cast<Linea *>(g.controllo.data());
                if (!l || !l->isVisible() || l->parentWidget() != area)
                    continue;
                // The ends are stored in twips and may run leftwards or upwards. Without
                // normalized() such a line would give a rectangle of negative size, and the
                // containment test would not mean what it says.
                const QRect estremi = QRect(QPoint(PixelDaTwip(l->X1()), PixelDaTwip(l->Y1())),
                                            QPoint(PixelDaTwip(l->X2()), PixelDaTwip(l->Y2()))).normalized();
                if (!tutta.contains(estremi))
                    Guasto(Fuori, l, QStringLiteral("line %1 px beyond the area %2").arg(Rett(estremi), Rett(tutta)));
            }
        }
        for (const Visibile &v : std::as_const(visibili_)) {
            QWidget *genitore = v.w->parentWidget();
            const QRect qui = v.w->geometry();
            // A control lying directly on the area must fit in it whatever the design says; only
            // controls in an inner container get the exemption worked out below.
            if (genitore == area) {
                if (!tutta.contains(qui))
                    Guasto(Fuori, v.w, QStringLiteral("%1 px beyond the area %2").arg(Rett(qui), Rett(tutta)));
                continue;
            }
            const QRect dentro = genitore->rect();
            // Finds the container's own record to learn its designed size. There is none when the
            // container is not among the visible controls collected, and then the control is
            // expected to fit inside it.
            const auto rec = std::find_if(visibili_.cbegin(), visibili_.cend(),
                                          [genitore](const Visibile &p) { return p.w == genitore; });
            // The designed position is relative to the container, so the container's rectangle is
            // taken from 0,0. In a container 3000 twips wide, a control at 2800 and 400 wide
            // already sticks out in the design, and is not reported for doing so on the display.
            const bool disegnatoDentro =
                rec == visibili_.cend() || QRect(QPoint(0, 0), rec->disegno.size()).contains(v.disegno);
            if (disegnatoDentro && !dentro.contains(qui))
                Guasto(Fuori, v.w, QStringLiteral("%1 px beyond its container %2 %3")
                                       .arg(Rett(qui), NomeDi(genitore, s_), Rett(dentro)));
        }
    }

    void EsaminaTesti()
    {
        // The first matching type decides which measure is used, so a Bottone goes to its own
        // check before the test for general buttons. That later test lets in check boxes and radio
        // buttons only, and a widget of none of these types is not measured.
        for (const Visibile &v : std::as_const(visibili_)) {
            if (auto *e = qobject_cast<Etichetta *>(v.w))
                EsaminaEtichetta(e);
            else if (auto *b = qobject_cast<Bottone *>(v.w))
                EsaminaBottone(b);
            else if (auto *c = qobject_cast<QAbstractButton *>(v.w); c && (qobject_cast<QCheckBox *>(c) ||
                                                                         qobject_cast<QRadioButton *>(c)))
                EsaminaScelta(c);
            else if (auto *g = qobject_cast<QGroupBox *>(v.w))
                EsaminaRiquadro(g);
            else if (auto *c = qobject_cast<CasellaRisposta *>(v.w))
                EsaminaCasella(c);
        }
    }

    void EsaminaEtichetta(Etichetta *e)
    {
        if (e->text().isEmpty())
            return;
        // The room for the text is asked of the label itself and not taken from its outer size, so
        // that the text is measured against the part it may occupy.
        const QRect spazio = e->SpazioTesto();
        // visualAlignment turns leading and trailing alignment into left or right for the label's
        // direction. The same flags go to the fit test and to the measure in the message, so the
        // figures reported follow the same wrapping and alignment.
        const int flag = int(QStyle::visualAlignment(e->layoutDirection(), e->alignment())) |
                         (e->wordWrap() ? Qt::TextWordWrap : 0);
        const QFont f = e->CarattereDisegnato();
        if (!TestoEntra(f, spazio, flag, e->text())) {
            // Measured only after the fit has failed, to give the message the size the text would
            // need.
            const QRect serve = QFontMetrics(f).boundingRect(spazio, flag, e->text());
            Guasto(Etichette, e, QStringLiteral("«%1» in %2 pt needs %3×%4 px, has %5×%6")
                                     .arg(e->text()).arg(f.pointSizeF())
                                     .arg(serve.width()).arg(serve.height()).arg(spazio.width()).arg(spazio.height()));
        }
    }

    void EsaminaBottone(Bottone *b)
    {
        // A button without a caption has no text to fit, so one that shows just a picture is not
        // measured here.
        const QString t = b->text();
        if (t.isEmpty())
            return;
        // The font the caption is drawn in, asked of the button, because measuring with another
        // size would judge a text the pupil does not see.
        const QFont f = b->CarattereDisegnato();
        const QFontMetrics m(f);
        QRect spazio = b->SpazioTesto();
        QSize serve;
        if (!b->icon().isNull()) {
            // The style lays the picture and the caption side by side.
            QStyleOptionButton o;
            // Copies the button's rectangle, state and font metrics into the option; the style
            // needs them to work out the contents rectangle.
            o.initFrom(b);
            spazio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
            // Four pixels are allowed between picture and caption. A 32 pixel picture with a 60
            // pixel caption needs a width of 96, and the height is that of the taller of the two.
            serve = QSize(b->iconSize().width() + 4 + m.horizontalAdvance(t), qMax(b->iconSize().height(), m.height()));
        } else if (b->VaACapo()) {
            // The caption is wrapped at the width available, so it normally fails by growing too
            // tall. A single word longer than the line cannot be broken and makes it too wide
            // instead.
            serve = m.boundingRect(QRect(QPoint(0, 0), spazio.size()), Qt::AlignCenter | Qt::TextWordWrap, t).size();
        } else {
            serve = QSize(m.horizontalAdvance(t), m.height());
        }
        if (serve.width() > spazio.width() || serve.height() > spazio.height())
            Guasto(Bottoni, b, QStringLiteral("«%1» in %2 pt%3 needs %4×%5 px, has %6×%7")
                                   .arg(t).arg(f.pointSizeF())
                                   .arg(b->VaACapo() ? QStringLiteral(" on several lines") : QString())
                                   .arg(serve.width()).arg(serve.height()).arg(spazio.width()).arg(spazio.height()));
    }

    void EsaminaScelta(QAbstractButton *c)
    {
        if (c->text().isEmpty())
            return;
        // The size hint takes in the indicator and its spacing along with the caption, so it can
        // be compared with the whole control and not only with the room left for text.
        const QSize serve = c->sizeHint();
        if (serve.width() > c->width() || serve.height() > c->height())
            Guasto(Scelte, c, QStringLiteral("«%1» in %2 pt needs %3×%4 px, has %5×%6")
                                  .arg(c->text()).arg(c->font().pointSizeF())
                                  .arg(serve.width()).arg(serve.height()).arg(c->width()).arg(c->height()));
    }

    void EsaminaRiquadro(QGroupBox *g)
    {
        if (g->title().isEmpty())
            return;
        const QFontMetrics m(g->font());
        // Only the width is checked, with 8 pixels added around the title: a title 92 pixels long
        // needs a box at least 100 wide. A title that does not fit is listed with the check boxes
        // and radio buttons, under "scelte".
        const int serve = m.horizontalAdvance(g->title()) + 8;
        if (serve > g->width())
            Guasto(Scelte, g, QStringLiteral("title «%1» needs %2 px, has %3").arg(g->title()).arg(serve).arg(g->width()));
    }

    void EsaminaCasella(CasellaRisposta *c)
    {
        // The frame takes room above and below the line, hence the doubling in the next statement:
        // a 20 pixel line in a 2 pixel frame needs 24. What the box contains does not matter, so
        // an empty one is checked as well.
        const int cornice = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c) : 0;
        const int serve = QFontMetrics(c->font()).height() + 2 * cornice;
        if (serve > c->height())
            Guasto(Caselle, c, QStringLiteral("a line in %1 pt needs %2 px, the box is %3 high")
                                   .arg(c->font().pointSizeF()).arg(serve).arg(c->height()));
    }

    Schermata *s_;
    QList<Visibile> visibili_;
};

// The faults of the screen as laid out now, by check; empty when there are none.
QString Rapporto(Schermata *s)
{
    // A new Esame for each report, so nothing found on an earlier screen or layout is carried
    // over.
    Esame esame(s);
    esame.EsaminaTutto();
    QStringList rapporto;
    for (int v = 0; v < Verifiche; ++v) {
        const QStringList &g = esame.guasti[v];
        if (g.isEmpty())
            continue;
        rapporto << QStringLiteral("[%1] %2 fault(s):").arg(QLatin1String(NomeVerifica[v])).arg(g.size());
        // The heading gives the full count but at most 12 faults are written out, to keep a broken
        // layout readable: 15 faults give "15 fault(s)", 12 lines and an ellipsis.
        for (int i = 0; i < qMin<int>(g.size(), 12); ++i)
            rapporto << QStringLiteral("    ") + g[i];
        if (g.size() > 12)
            rapporto << QStringLiteral("    …");
    }
    return rapporto.join(QLatin1Char('\n'));
}

// The displays of touch boards, and the keypad's keys row by row as a finger
// finds them, top to bottom (with reading aloud, the key that reads again above).
const QSize SchermiTattili[] = {{800, 600}, {1280, 1024}, {1920, 1080}, {768, 1024}};
// Object names in the exact form RigheDiTasti returns them, one string for each row and a single
// space between keys, since the two lists are compared as they are.
const QStringList TastiPerRiga{"Tasto1 Tasto2 Tasto3", "Tasto4 Tasto5 Tasto6", "Tasto7 Tasto8 Tasto9",
                               "TastoVirgola Tasto0 TastoCancella", "TastoPunto TastoInvio"};

// Reads the arrangement from where the keys stand and not from the order in which they were made.
// Hidden keys are left out, so the row for reading aloud appears only when its key is in use.
QStringList RigheDiTasti(const Tastierino *t)
{
    // Both maps are sorted by key, so the outer one gives the rows from top to bottom and the
    // inner one the keys from left to right. Keys form one row only if their y is exactly the
    // same; a key one pixel lower would start a row of its own and fail the comparison.
    QMap<int, QMap<int, QString>> righe;
    for (QPushButton *k : t->Tasti())
        if (k->isVisibleTo(t))
            righe[k->y()][k->x()] = k->objectName();
    QStringList r;
    for (const auto &riga : std::as_const(righe))
        r << QStringList(riga.values()).join(QLatin1Char(' '));
    return r;
}

// How far apart two rectangles are, 0 when they touch.
double Distanza(const QRect &a, const QRect &b)
{
    // The gap along each axis, zero when the two rectangles overlap on that axis. Rectangles apart
    // by 30 across and 40 down are 50 from each other.
    const int dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()));
    const int dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()));
    return std::hypot(dx, dy);
}

}  // namespace

// Each pass builds its own Ambiente, sets the shared state, opens a screen and measures what was
// laid out. The state has to be set before the screen is opened, because the checks look at the
// layout as it stands after opening.
class TestDisposizione : public QObject {
    Q_OBJECT

private slots:
    // Defined after the class because their bodies use TestoDisegnato, TestiDisegnati and
    // ApriConTestoGrande, which come below it.
    void testoGrandeMaiPiuPiccolo_data();
    void testoGrandeMaiPiuPiccolo();
    // Qt Test finds the rows of a test by its name followed by "_data", so sharing the same rows
    // takes this forwarding slot.
    void testoGrandeNellaCornice_data() { testoGrandeMaiPiuPiccolo_data(); }
    void testoGrandeNellaCornice();
    void ogniSchermata_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("grande");
        // Each exercise type of a screen gives ten rows: five displays, each without and with
        // large text.
        for (const QString &s : SchermateRegistrate())
            for (int tipo : TipiEsercizio(s))
                for (const QSize &d : Schermi)
                    for (bool grande : {false, true}) {
                        // Type 0 is left out of the name, so a row reads "FormGradi(2) 800x600
                        // testo grande" or, for type 0, begins with the bare screen name.
                        const QString nome = (tipo ? QStringLiteral("%1(%2)").arg(s).arg(tipo) : s) +
                                             QStringLiteral(" %1x%2").arg(d.width()).arg(d.height()) +
                                             (grande ? QStringLiteral(" testo grande") : QString());
                        QTest::newRow(qPrintable(nome)) << s << tipo << d << grande;
                    }
    }

    void ogniSchermata()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QSize, display);
        QFETCH(bool, grande);
        Ambiente amb(true, display);
        // The argument depends on the type alone, so the rows of one exercise differ only in
        // display and text size.
        amb.RndLibero(11 + tipo);
        // The splash screen reads the choice from the settings; the others from the state.
        ScriviTestoGrandeImpostato(grande);
        Stato().TestoGrande = grande;
        Stato().TipoEsercizio = static_cast<qint16>(tipo);
        Schermata *s = amb.Apri(schermata);
        QVERIFY(s);
        QVERIFY(!s->Chiusa());
        // The checks take the design from the resizer's records. If those belonged to another
        // screen, the report would say nothing about this one, so this must hold before Rapporto
        // is called.
        QCOMPARE(Stato().Ridimensionatore->SourceForm(), static_cast<ElencoControlli *>(s));
        const QString rapporto = Rapporto(s);
        if (!rapporto.isEmpty())
            QFAIL(qPrintable(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(":\n") + rapporto));
    }

    // The comparison test once answered through: the thank-you alone, in
    // either language, laid out as any screen.
    void fineDelTest_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("grande");
        for (const char *lingua : {"Italiano", "English"})
            for (const QSize &d : Schermi)
                for (bool grande : {false, true})
                    QTest::addRow("%s %dx%d%s", lingua, d.width(), d.height(), grande ? " testo grande" : "")
                        << QString::fromLatin1(lingua) << d << grande;
    }
    void fineDelTest()
    {
        QFETCH(QString, lingua);
        QFETCH(QSize, display);
        QFETCH(bool, grande);
        Ambiente amb(true, display);
        // The English texts are put in the environment's own folder before the screen opens. The
        // result of the copy is not checked here; a row in English without its texts fails further
        // on, at the "Thank you" comparison.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                    amb.cartella() + QStringLiteral("/English.lng"));
        Stato().LinguaCorrente = lingua;
        amb.RndLibero(11);
        ScriviTestoGrandeImpostato(grande);
        Stato().TestoGrande = grande;
        Schermata *s = amb.Apri(QStringLiteral("FormConfronti"));
        QVERIFY(s);
        auto *grazie = Controllo<QLabel>(s, QStringLiteral("EtichettaGrazie"));
        // Clicks the three signs in turn until the thank-you shows; right or wrong answers make no
        // difference here. The limit of 30 keeps a test that never ends from hanging, and the
        // QVERIFY after the loop then reports it.
        for (int k = 0; k < 30 && !grazie->isVisible(); ++k)
            Controllo<QPushButton>(s, QStringLiteral("comando"), k % 3)->click();
        QVERIFY(grazie->isVisible());
        // Checked both ways: the English rows must begin with "Thank you" and the Italian ones
        // must not, so the layout measured is that of the language asked for.
        QCOMPARE(grazie->text().startsWith(QLatin1String("Thank you")), lingua == QLatin1String("English"));
        const QString rapporto = Rapporto(s);
        if (!rapporto.isEmpty())
            QFAIL(qPrintable(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(":\n") + rapporto));
    }

    // Every screen with the keypad on, at the displays of touch boards: where
    // there are answer boxes, one arrangement of keys and one key size at each
    // display, 12 mm at its density; the keypad on the area over nothing the
    // screen shows; in portrait next to the boxes.
    // The main menu with who plays, "Cambia alunno" and the sign that the
    // school's server cannot be reached: the sign fits in its corner, over
    // nothing, and every other control stands where it stands without it.
    void segnoDelServer_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("grande");
        QTest::addColumn<bool>("tastierino");
        for (const QSize &d : Schermi)
            for (bool grande : {false, true})
                for (bool tastierino : {false, true})
                    QTest::addRow("%dx%d%s%s", d.width(), d.height(), grande ? " testo grande" : "",
                                  tastierino ? " tastierino" : "")
                        << d << grande << tastierino;
    }
    void segnoDelServer()
    {
        QFETCH(QSize, display);
        QFETCH(bool, grande);
        QFETCH(bool, tastierino);
        // Where each control stands without a server, filled by the first pass. The loop must
        // therefore run false before true, as the second pass compares with it.
        QMap<QString, QRect> senza;
        for (bool server : {false, true}) {
            Ambiente amb(true, display);
            // The server's section is appended to the settings already in the file, so the two
            // passes differ only in that section. It has to be written before the register is
            // started.
            if (server)
                amb.ScriviFile(QStringLiteral("LangSetting.ini"), amb.LeggiFile(QStringLiteral("LangSetting.ini")) +
                                                                      "\n[Registro]\nServer=host=/tmp dbname=scuola\n");
            // Must come before AvviaRegistro, so that the register started here is opened through
            // this function.
            ImpostaApriArchivio(&ArchivioMemoria::Apri);
            registro::Archivio *a = AvviaRegistro();
            QVERIFY(a);
            // The class is made first because the pupil is filed under its id. The long name gives
            // the label that shows who plays a demanding text to fit.
            const qint64 classe = a->AggiungiClasse(QStringLiteral("4ª B"), nullptr);
            const QString nome = QStringLiteral("Maria Vittoria Mastrogiacomo D'Alessandro");
            GiocaAlunno({a->AggiungiAlunno(classe, nome, nullptr), classe, nome}, QStringLiteral("4ª B"));
            amb.RndLibero(31);
            ScriviTestoGrandeImpostato(grande);
            Stato().TestoGrande = grande;
            Stato().Tastierino = tastierino;
            Schermata *s = amb.Apri(QStringLiteral("FormMenu"));
            QVERIFY(s);
            auto *segno = Controllo<QLabel>(s, QStringLiteral("SegnoServer"));
            // Without a server the sign must not exist at all; being there but hidden would fail
            // here.
            QCOMPARE(segno != nullptr, server);
            if (server) {
                // The sign may appear only some time after the screen opens, so this keeps
                // processing events until it shows or the wait runs out.
                QTRY_VERIFY(segno->isVisible());
                QCOMPARE(segno->text(), QStringLiteral("registro non in linea"));
            }
            const QString rapporto = Rapporto(s);
            if (!rapporto.isEmpty())
                QFAIL(qPrintable(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(":\n") + rapporto));
            QMap<QString, QRect> qui;
            // Positions are mapped to the window, because controls in different containers have
            // unrelated coordinates of their own. The sign is left out, as it has no counterpart
            // in the first pass.
            for (const struct Controllo &c : s->Controlli())
                if (auto *w = qobject_cast<QWidget *>(c.oggetto); w && w->isVisible() && w != segno)
                    qui.insert(NomeDi(w, s), QRect(w->mapTo(s, QPoint(0, 0)), w->size()));
            // Makes sure the two controls that matter most are in the map; if both passes lacked
            // them, the comparison below would succeed without having looked at them.
            QVERIFY(qui.contains(QStringLiteral("LabelAlunno")) && qui.contains(QStringLiteral("CambiaAlunno")));
            if (!server) {
                senza = qui;
                continue;
            }
            // Equal maps mean the same names with the same rectangles, so this also catches a
            // control that appears or disappears with the sign, not only one that moves.
            QCOMPARE(qui, senza);
            // Taken relative to the area for the containment test. The overlap test below maps the
            // sign to the window again, since the rectangles in qui are in window coordinates.
            const QRect dove(segno->mapTo(s->Area(), QPoint(0, 0)), segno->size());
            QVERIFY2(s->Area()->rect().contains(dove), qPrintable(Rett(dove)));
            for (auto i = qui.cbegin(); i != qui.cend(); ++i)
                QVERIFY2(!i.value().intersects(QRect(segno->mapTo(s, QPoint(0, 0)), segno->size())),
                         qPrintable(i.key() + QStringLiteral(" ") + Rett(i.value()) + QStringLiteral(" under ") +
                                    Rett(dove)));
        }
    }

    void tastierino_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("grande");
        QTest::addColumn<bool>("voce");
        // Large text and reading aloud (a row of keys more) each on their own.
        const struct {
            // Three combinations, not four: the two options are never on together. Each exercise
            // type gets 12 rows, from four displays and three choices.
            bool grande, voce;
            const char *nome;
        } scelte[] = {{false, false, ""}, {true, false, " testo grande"}, {false, true, " reading aloud"}};
        for (const QString &s : SchermateRegistrate())
            for (int tipo : TipiEsercizio(s))
                for (const QSize &d : SchermiTattili)
                    for (const auto &c : scelte)
                        QTest::newRow(qPrintable((tipo ? QStringLiteral("%1(%2)").arg(s).arg(tipo) : s) +
                                                 QStringLiteral(" %1x%2").arg(d.width()).arg(d.height()) +
                                                 QLatin1String(c.nome)))
                            << s << tipo << d << c.grande << c.voce;
    }

    void tastierino()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QSize, display);
        QFETCH(bool, grande);
        QFETCH(bool, voce);
        Ambiente amb(true, display);
        amb.RndLibero(23 + tipo);
        ScriviTestoGrandeImpostato(grande);
        Stato().TestoGrande = grande;
        Stato().LeggiAdAltaVoce = voce;
        Stato().Tastierino = true;
        Stato().TipoEsercizio = static_cast<qint16>(tipo);
        Schermata *s = amb.Apri(schermata);
        QVERIFY(s);
        QWidget *area = s->Area();
        const auto *t = s->findChild<Tastierino *>();
        const auto caselle = area->findChildren<CasellaRisposta *>();
        // A screen with no answer boxes must show no keypad and must reserve no margin for one, or
        // its layout would lose room for nothing. The row ends here, as the rest measures a
        // keypad.
        if (caselle.isEmpty()) {
            QVERIFY(!t || !t->isVisibleTo(s));
            QVERIFY(s->MarginiRiservati().isNull());
            return;
        }
        QVERIFY(t && t->isVisibleTo(s));
        QCOMPARE(RigheDiTasti(t), voce ? QStringList{"TastoLeggi"} + TastiPerRiga : TastiPerRiga);
        // The expected side depends only on the display's density and not on the screen or the
        // row, which is what holds the keys to one size everywhere.
        const int lato = LatoMinimoTasto(Piattaforma::PuntiPerPollice());
        QCOMPARE(t->Lato(), lato);
        for (QPushButton *k : t->Tasti()) {
            // A key that took the focus when pressed would take it away from the answer box being
            // filled in.
            QCOMPARE(k->focusPolicy(), Qt::NoFocus);
            // Only the shorter side must equal lato, so a key may be longer in one direction.
            // Hidden keys are not measured.
            if (k->isVisibleTo(t))
                QVERIFY2(qMin(k->width(), k->height()) == lato,
                         qPrintable(QStringLiteral("%1 %2").arg(k->objectName(), Rett(k->geometry()))));
        }
        const QRect qui = t->geometry();
        QVERIFY2(area->rect().contains(qui), qPrintable(Rett(qui) + QStringLiteral(" beyond ") + Rett(area->rect())));
        QStringList coperti;
        // findChildren goes down through the containers, so nested controls are mapped to the area
        // before comparing. The keypad and its own keys are excluded, otherwise it would be found
        // to cover itself.
        for (QWidget *w : area->findChildren<QWidget *>())
            if (w != t && !t->isAncestorOf(w) && w->isVisibleTo(area) &&
                QRect(w->mapTo(area, QPoint(0, 0)), w->size()).intersects(qui))
                coperti << NomeDi(w, s) + QLatin1Char(' ') + Rett(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
        QVERIFY2(coperti.isEmpty(),
                 qPrintable(Rett(qui) + QStringLiteral(" covers ") + coperti.join(QStringLiteral(", "))));
        // In portrait, beside or below the boxes, not at the far edge: a box is
        // nearer to it than it is tall.
        if (display.height() > display.width()) {
            // A negative value means no visible box has been measured yet. If none is found it
            // stays at -1 and the check after the loop fails, instead of passing for want of a
            // box.
            double vicina = -1;
            for (CasellaRisposta *c : caselle)
                if (c->isVisibleTo(area)) {
                    const double d = Distanza(qui, QRect(c->mapTo(area, QPoint(0, 0)), c->size()));
                    vicina = vicina < 0 ? d : qMin(vicina, d);
                }
            QVERIFY2(vicina >= 0 && vicina <= qui.height(),
                     qPrintable(QStringLiteral("%1 px from the nearest box").arg(vicina)));
        }
    }
};

// The size each text of a laid-out screen is drawn in, by control, with the
// text it shows, so that a text is compared with itself only.
struct TestoDisegnato {
    // Stored by value, so it stays valid after the screen it was read from is gone.
    QString testo;
    qreal punti = 0;
};

// Returns copies keyed by the control's name, which lets a caller compare two openings of a screen
// that never exist together. Labels and buttons of the program's own types report the size they
// are really drawn in; other controls report the size of their font.
static QMap<QString, TestoDisegnato> TestiDisegnati(Schermata *s)
{
    QMap<QString, TestoDisegnato> testi;
    for (const struct Controllo &c : s->Controlli()) {
        auto *w = qobject_cast<QWidget *>(c.oggetto);
        if (!w || !w->isVisible())
            continue;
        TestoDisegnato t;
        // The program's own button type is tried before the general one, which would give the size
        // of its font instead of the size drawn. A line edit gets the fixed text "(box)", so its
        // size is compared whatever has been typed in it.
        if (auto *e = qobject_cast<Etichetta *>(w))
            t = {e->text(), e->CarattereDisegnato().pointSizeF()};
        else if (auto *b = qobject_cast<Bottone *>(w))
            t = {b->text(), b->CarattereDisegnato().pointSizeF()};
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            t = {b->text(), b->font().pointSizeF()};
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            t = {g->title(), g->font().pointSizeF()};
        else if (auto *l = qobject_cast<QLineEdit *>(w))
            t = {QStringLiteral("(box)"), l->font().pointSizeF()};
        // A blank text has no size anyone sees, so it is left out of the comparison.
        if (!t.testo.trimmed().isEmpty())
            testi.insert(NomeDi(w, s), t);
    }
    return testi;
}

// No column for large text: each row opens the screen both ways itself, because the result is a
// comparison between the two.
void TestDisposizione::testoGrandeMaiPiuPiccolo_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QSize>("display");
    for (const QString &s : SchermateRegistrate())
        for (int tipo : TipiEsercizio(s))
            for (const QSize &d : Schermi)
                QTest::addRow("%s %dx%d", qPrintable(tipo ? QStringLiteral("%1(%2)").arg(s).arg(tipo) : s),
                              d.width(), d.height())
                    << s << tipo << d;
}

// The screen opened as a pupil who chose large text (or not) would see it.
static Schermata *ApriConTestoGrande(Ambiente &amb, const QString &schermata, int tipo, bool grande)
{
    // The same argument for both text sizes, so that the two openings of an exercise start alike.
    // The settings and the state are written before the screen is opened, since it is laid out
    // during the opening.
    amb.RndLibero(11 + tipo);
    ScriviTestoGrandeImpostato(grande);
    Stato().TestoGrande = grande;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    return amb.Apri(schermata);
}

// "Testo grande" draws every text of a screen at least as large as it is
// drawn without it: a caption that does not fit at the larger size finds room
// or keeps the size it had, it never ends up smaller.
void TestDisposizione::testoGrandeMaiPiuPiccolo()
{
    QFETCH(QString, schermata);
    QFETCH(int, tipo);
    QFETCH(QSize, display);
    QMap<QString, TestoDisegnato> senza;
    QStringList guasti;
    // The pass without large text must come first, as it supplies the sizes the other is held to.
    // Each pass has its own Ambiente, which ends with it; only the map survives.
    for (bool grande : {false, true}) {
        Ambiente amb(true, display);
        Schermata *s = ApriConTestoGrande(amb, schermata, tipo, grande);
        QVERIFY(s && !s->Chiusa());
        const QMap<QString, TestoDisegnato> testi = TestiDisegnati(s);
        // An empty map would make the comparison succeed without comparing anything.
        QVERIFY(!testi.isEmpty());
        if (!grande) {
            senza = testi;
            continue;
        }
        for (auto i = testi.cbegin(); i != testi.cend(); ++i) {
            const auto prima = senza.constFind(i.key());
            // A control is judged only if it shows the same text in both passes; one present in a
            // single pass, or showing something else, is passed over. The margin absorbs rounding
            // in fractional sizes: from 12 pt, 11.995 passes and 11.5 is a fault.
            if (prima != senza.cend() && prima->testo == i->testo && i->punti < prima->punti - 0.01)
                guasti << QStringLiteral("%1 «%2»: %3 pt, %4 pt without large text")
                              .arg(i.key(), i->testo.left(40)).arg(i->punti).arg(prima->punti);
        }
    }
    QVERIFY2(guasti.isEmpty(), qPrintable(guasti.join(QLatin1Char('\n'))));
}

// Read off the pixels, with large text and without: the letters of a framed
// label stay inside its frame, off it, and a button's caption inside the
// button's face, so that no text is cut whatever its measures say.
void TestDisposizione::testoGrandeNellaCornice()
{
    QFETCH(QString, schermata);
    QFETCH(int, tipo);
    QFETCH(QSize, display);
    QStringList guasti;
    for (bool grande : {false, true}) {
        Ambiente amb(true, display);
        Schermata *s = ApriConTestoGrande(amb, schermata, tipo, grande);
        QVERIFY(s && !s->Chiusa());
        for (const struct Controllo &c : s->Controlli()) {
            auto *w = qobject_cast<QWidget *>(c.oggetto);
            if (!w || !w->isVisible())
                continue;
            auto *e = qobject_cast<Etichetta *>(w);
            auto *b = qobject_cast<Bottone *>(w);
            // Takes framed labels with text, and buttons with a caption and no picture. A
            // picture's pixels could not be told from those of the letters, so buttons with one
            // are skipped.
            if (!(e && e->frameWidth() > 0 && !e->text().trimmed().isEmpty()) &&
                !(b && !b->text().trimmed().isEmpty() && b->icon().isNull()))
                continue;
            const QImage img = w->grab().toImage();
            const int bordo = e ? e->frameWidth() : 1;
            // Leaves the frame out of the search, as its pixels would otherwise be taken for ink
            // touching the edge. A button has no frame width to ask for, so one pixel is taken off
            // on each side.
            const QRect dentro = img.rect().adjusted(bordo, bordo, -bordo, -bordo);
            QRect ink = Inchiostro(img, dentro);
            if (ink == dentro)   // a dark face: its text is the light ink
                ink = Inchiostro(img, dentro, true);
            // If nothing was found, or both searches fill the whole inside, text and background
            // cannot be told apart and no judgement is made.
            if (ink.isEmpty() || ink == dentro)
                continue;
            // Ink on the outermost row or column inside the frame already counts as a fault,
            // because a letter that reaches it may continue beyond. With the inside starting at
            // column 1, ink from column 1 is reported and ink from column 2 passes.
            if (ink.left() <= dentro.left() || ink.right() >= dentro.right() || ink.top() <= dentro.top() ||
                ink.bottom() >= dentro.bottom())
                guasti << QStringLiteral("%1%2 «%3»: ink %4 in %5")
                              .arg(NomeDi(w, s), grande ? QStringLiteral(" (large text)") : QString(),
                                   e ? e->text() : b->text(), Rett(ink), Rett(dentro));
        }
    }
    // Faults from both passes are gathered and reported together, so one failing row shows every
    // control concerned.
    QVERIFY2(guasti.isEmpty(), qPrintable(guasti.join(QLatin1Char('\n'))));
}

// Creates the QApplication that widgets need and then runs the slots. The include that follows is
// required because a class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestDisposizione)
#include "test_disposizione.moc"
