#include "services/schermata.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QFrame>
#include <QMap>
#include <QMenu>
#include <QIcon>
#include <QPainter>
#include <QCloseEvent>
#include <QResizeEvent>

#include "services/applicalingua.h"
#include "services/controlli.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "services/voce.h"

Schermata::Schermata(const QString &nome, QSize disegno, bool conMenu, bool bordoSottile)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), disegno_(disegno)
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("VIRGOLATI"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A thin fixed frame runs round the whole window, menu bar included.
    bordo_ = bordoSottile ? 1 : 0;
    auto *area = new QFrame(this);
    area_ = area;
    area_->setAutoFillBackground(true);
    if (conMenu) {
        barra_ = new QMenuBar(this);
        // The bar must stay inside the window, because its height is counted in the layout.
        barra_->setNativeMenuBar(false);
    }
    const int mh = barra_ ? barra_->sizeHint().height() : 0;
    resize(PixelDaTwip(disegno.width()) + 2 * bordo_, PixelDaTwip(disegno.height()) + mh + 2 * bordo_);
    // A hidden window gets its resize event only when shown, so the area is laid out here and
    // interno_ is right before Apri.
    DisponiArea(size());
}

Schermata::~Schermata()
{
    // The resizer keeps a plain pointer to its source. After VaiA it usually serves the next
    // screen already, and is then left alone.
    auto &r = Stato().Ridimensionatore;
    if (r && r->SourceForm() == this)
        r->SetSourceForm(nullptr);
}

// The order of registration is the order of scaling. A container must come before what it holds,
// because ResizeControls looks up the parent among the controls already placed.
void Schermata::Registra(QObject *o, const QString &nome, int indice)
{
    o->setObjectName(nome);
    controlli_.append(Controllo{o, nome, indice});
}

// Name and index must both match, capitals included; with duplicates the first registered wins.
QObject *Schermata::Trova(const QString &nome, int indice) const
{
    for (const Controllo &c : controlli_)
        if (c.nome == nome && c.indice == indice)
            return c.oggetto;
    return nullptr;
}

QSize Schermata::Interno() const { return interno_; }

void Schermata::RiservaMargini(const QMargins &pixel)
{
    // Unchanged margins cause no new layout, so a listener of ControlliRidisposti that sets the
    // same margins again does not start an endless round.
    if (riservati_ == pixel)
        return;
    riservati_ = pixel;
    RidisponiControlli();
}

QRect Schermata::SpazioDisegno() const
{
    const QRect tutto(QPoint(0, 0), interno_);
    if (riservati_.isNull())
        return tutto;
    // The margins are in pixels and interno_ in twips, hence the conversion.
    return tutto.marginsRemoved(riservati_ * TwipPerPixel);
}

double Schermata::Scala() const
{
    const auto &r = Stato().Ridimensionatore;
    return r && r->SourceForm() == this ? r->Fattore() : 1.0;
}

// Places a rectangle of the design as ResizeControls places a control. With factor 1.5 and origin
// 300, x 100 and width 200 give edges at 450 and 750 twips; the edges are rounded, not the width,
// so the result lines up with the controls.
QRect Schermata::DaDisegno(const QRect &twip) const
{
    const auto &r = Stato().Ridimensionatore;
    const bool mio = r && r->SourceForm() == this;
    const double f = mio ? r->Fattore() : 1.0;
    const QPointF o = mio ? r->Origine() : QPointF();
    const double x = o.x() + twip.x() * f, y = o.y() + twip.y() * f;
    const int px = PixelDaTwip(x), py = PixelDaTwip(y);
    return QRect(px, py, PixelDaTwip(x + twip.width() * f) - px, PixelDaTwip(y + twip.height() * f) - py);
}

void Schermata::ImpostaSfondo(const QColor &c)
{
    ImpostaColoreSfondo(area_, c);
}

QColor Schermata::Sfondo() const { return ColoreSfondo(area_); }

// Takes the outer size in pixels. With a frame of 1 and a bar 24 high, 800 by 600 leaves an area
// of 798 by 574 at (1, 25).
void Schermata::DisponiArea(QSize esterno)
{
    const int b = bordo_;
    int mh = 0;
    if (barra_) {
        mh = barra_->sizeHint().height();
        barra_->setGeometry(b, b, qMax(0, esterno.width() - 2 * b), mh);
        AdattaBarra();
    }
    const QSize area(qMax(0, esterno.width() - 2 * b), qMax(0, esterno.height() - mh - 2 * b));
    area_->setGeometry(QRect(QPoint(b, b + mh), area));
    // At the designed size the twips are the designed ones, not a rounded pixel count.
    const QSize progetto(PixelDaTwip(disegno_.width()), PixelDaTwip(disegno_.height()));
    interno_ = area == progetto ? disegno_ : area * TwipPerPixel;
}

void Schermata::AdattaBarra()
{
    // The menus keep the desktop's type; only where they would not all stand
    // on the bar (one would hide behind its overflow arrow) is it made smaller.
    const auto entra = [this](const QFont &f) {
        // The font is really set for each trial, because actionGeometry answers for the font the
        // bar has now.
        if (barra_->font() != f)
            barra_->setFont(f);
        for (QAction *a : barra_->actions())
            if (a->isVisible() && !barra_->rect().contains(barra_->actionGeometry(a)))
                return false;
        return true;
    };
    // A bar with a font of its own skips this and starts again from the desktop's type, so a bar
    // that has grown wider can get its full size back.
    if (!barra_->testAttribute(Qt::WA_SetFont) && entra(barra_->font()))
        return;
    const QFont desktop = QApplication::font(barra_);
    // The search need not end on the font it chose, so one more trial leaves that font set.
    if (!entra(desktop))
        entra(CarattereCheEntra(desktop, entra));
}

void Schermata::RimisuraBarra()
{
    if (!barra_)
        return;
    QEvent cambio(QEvent::StyleChange);
    QApplication::sendEvent(barra_, &cambio);
    for (QMenu *m : barra_->findChildren<QMenu *>())
        QApplication::sendEvent(m, &cambio);
    DisponiArea(size());
    RidisponiControlli();
}

void Schermata::ImpostaGeometria(const QRect &pixel)
{
    setGeometry(pixel);
    // While the window is hidden no resize event arrives yet, but SizeFormToScreen reads the inner
    // space straight after this call.
    DisponiArea(pixel.size());
}

void Schermata::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Must come first: RidisponiControlli scales into the interno_ set here.
    DisponiArea(e->size());
    RidisponiControlli();
}

void Schermata::paintEvent(QPaintEvent *)
{
    if (!bordo_)
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), bordo_));
    p.setBrush(Qt::NoBrush);
    // The half pixel keeps a line one pixel wide wholly inside the window.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// A close called by the program is not spontaneous and goes through, as does one that comes after
// VaiA has set chiusa_.
void Schermata::closeEvent(QCloseEvent *e)
{
    // The window manager may ask a screen to close (a key of the desktop): the
    // program is left only through its own exit, so the screen stays. The end
    // of the desktop session still closes it.
    if (!chiusa_ && e->spontaneous())
        e->ignore();
}

void Schermata::RidisponiControlli()
{
    auto &r = Stato().Ridimensionatore;
    if (!r || r->SourceForm() != this)
        return;
    r->PassoCaratteri = Stato().TestoGrande ? PassoTestoGrande : 1.0;
    r->ResizeControls();
    if (attivata_)
        DopoRidimensionamento();
    RiprendiSpazioTesti();
    emit ControlliRidisposti();
}

void Schermata::RiprendiSpazioTesti()
{
    // A label grown with large text gives back what the screen's own layout took.
    for (Etichetta *e : area_->findChildren<Etichetta *>())
        e->RiprendiSpazio();
}

void Schermata::Apri()
{
    PrimaDellaLingua();
    ApplicaLingua(this);
    auto r = std::make_unique<clsResize>();
    r->SetSourceForm(this);
    r->PassoCaratteri = Stato().TestoGrande ? PassoTestoGrande : 1.0;
    Stato().Ridimensionatore = std::move(r);
    Stato().Ridimensionatore->SizeFormToScreen(75);
    Carica();
    if (chiusa_)
        return;
    show();
    // Activate: the whole display, set by the program itself (a window manager
    // may not be there to honour a full-screen request).
    ImpostaGeometria(QRect(QPoint(0, 0), Piattaforma::Display()));
    RidisponiControlli();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();   // the offscreen platform has no stacking to change
    activateWindow();
    Attiva();
    attivata_ = true;
    RiprendiSpazioTesti();
    // The first exercise may have laid out something of its own (a box grown
    // to its question's type).
    emit ControlliRidisposti();
}

void Schermata::VaiA(Schermata *prossima)
{
    if (chiusa_)
        return;
    // What this screen was saying stops with it, before the next one speaks.
    if (Stato().LeggiAdAltaVoce)
        Piattaforma::Pronuncia(QString(), Voce::LocaleVoce());
    if (prossima)
        prossima->Apri();
    chiusa_ = true;
    hide();
    // Its window goes now, with the picture of the whole display it was drawn
    // into: the next screen, painted before this one is deleted, needs its own.
    destroy();
    deleteLater();
}

void Schermata::VaiA(const QString &nomeSchermata)
{
    VaiA(CreaSchermata(nomeSchermata));
}

Etichetta *Schermata::NuovaEtichetta(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                                              const QString &caption, const QFont &font, Qt::Alignment allineamento)
{
    auto *e = new Etichetta(genitore ? genitore : Area());
    e->setText(caption);
    // A font set on the control is what makes clsResize record its size and scale it.
    e->setFont(font);
    e->setAlignment(allineamento);
    ImpostaTwip(e, twip);
    Registra(e, nome, indice);
    return e;
}

Bottone *Schermata::NuovoBottone(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                                          const QString &caption, const QFont &font, const QString &immagine)
{
    auto *b = new Bottone(genitore ? genitore : Area());
    b->setText(caption);
    b->setFont(font);
    b->setCursor(PuntatorePersonalizzato());
    if (!immagine.isEmpty()) {
        // Asked for at 64 pixels but shown at 32, which leaves detail for when the resizer
        // enlarges it.
        b->setIcon(QIcon(Immagine(immagine, QSize(64, 64))));
        b->setIconSize(QSize(32, 32));
    }
    ImpostaTwip(b, twip);
    Registra(b, nome, indice);
    return b;
}

CasellaRisposta *Schermata::NuovaCasella(QWidget *genitore, const QString &nome, int indice,
                                                  const QRect &twip, int lunghezzaMassima, const QFont &font,
                                                  CasellaRisposta::Invio quando, bool principale)
{
    auto *c = new CasellaRisposta(genitore ? genitore : Area(), quando);
    c->setFont(font);
    // Zero or less keeps the box's own limit.
    if (lunghezzaMassima > 0)
        c->setMaxLength(lunghezzaMassima);
    c->setCursor(PuntatorePersonalizzato());
    ImpostaTwip(c, twip);
    Registra(c, nome, indice);
    // Called last, so that CasellaCreata gets a box already placed and registered.
    if (principale)
        CasellaCreata(c);
    return c;
}

Forma *Schermata::NuovaForma(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                                      Forma::Tipo tipo, const QColor &riempimento)
{
    auto *f = new Forma(genitore ? genitore : Area(), tipo, riempimento);
    ImpostaTwip(f, twip);
    Registra(f, nome, indice);
    return f;
}

QFrame *Schermata::NuovoRiquadro(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                                          const QColor &sfondo)
{
    auto *f = new QFrame(genitore ? genitore : Area());
    ImpostaColoreSfondo(f, sfondo);
    ImpostaTwip(f, twip);
    Registra(f, nome, indice);
    return f;
}

namespace {
QMap<QString, FabbricaSchermata> &registro()
{
    // Built at first use, so a registration made while static objects are being initialised finds
    // it ready.
    static QMap<QString, FabbricaSchermata> r;
    return r;
}
}  // namespace

// The constant true lets a call initialise a static variable. A second registration under a name
// replaces the first.
bool RegistraSchermata(const char *nome, FabbricaSchermata f)
{
    registro().insert(QString::fromLatin1(nome), f);
    return true;
}

Schermata *CreaSchermata(const QString &nome)
{
    // value() adds no entry for an unknown name, so EsisteSchermata stays right; the caller gets
    // null.
    const auto f = registro().value(nome);
    return f ? f() : nullptr;
}

bool EsisteSchermata(const QString &nome) { return registro().contains(nome); }

// QMap keeps its keys sorted, so the names come in order of name, not of registration.
QStringList SchermateRegistrate() { return registro().keys(); }
