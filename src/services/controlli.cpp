/*
 * Gives widgets a position in twips, captions, tool tips, tags, colours and accessible texts, and
 * defines the labels, buttons, shapes, lines and answer boxes drawn with them. Free functions take
 * plain Qt objects and keep their extra data in one table keyed by pointer, whose entry goes when
 * the object is destroyed. Positions are recorded in twips and then turned into pixels; the
 * baseline helpers read the pixels back and go through the same path to move a label. Accessible
 * texts of self-drawn widgets stay in the table until an interface made by the factory asks for
 * them. Keyboard and mouse handlers turn raw events into signals.
 */
#include "services/controlli.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QValidator>
#include <cmath>
#include <optional>

namespace {
// What the program keeps about a control beside Qt's own properties: its
// designed (or scaled) twips and its tag. Looked up by pointer: a dynamic
// property costs a search by name through the class's properties at every
// read and write, and the scaler reads and writes these for every control.
struct DatiControllo {
    // Empty until a position is recorded; Twip then works from the pixel geometry instead.
    std::optional<QRect> twip;
    QString tag;
    std::optional<QString> nomeAccessibile;
    std::optional<QString> modelloDescrizione;
    QStringList valoriDescrizione;
};

// Built at the first call, so it is ready whatever the order in which other static objects are
// initialised.
QHash<const QObject *, DatiControllo> &datiControlli()
{
    static QHash<const QObject *, DatiControllo> d;
    return d;
}

// Creates the entry when there is none, for callers about to write. The reference points into the
// hash: do not keep it across a call that may insert another object.
DatiControllo &DatiDi(QObject *o)
{
    auto &d = datiControlli();
    auto i = d.find(o);
    if (i == d.end()) {
        i = d.insert(o, DatiControllo{});
        // Without this a new object allocated at the same address would inherit the old one's
        // twips and texts. The lambda uses the pointer as a key only, since by then the derived
        // parts of the object are gone.
        QObject::connect(o, &QObject::destroyed, qApp, [o] { datiControlli().remove(o); });
    }
    return *i;
}

// The reading counterpart of DatiDi: it returns null rather than adding an entry, so asking about
// a control leaves the table unchanged.
const DatiControllo *DatiSeCi(const QObject *o)
{
    const auto &d = datiControlli();
    const auto i = d.constFind(o);
    return i == d.constEnd() ? nullptr : &*i;
}
}  // namespace

// Records the position without moving the widget; ImpostaTwip does both.
void RicordaTwip(QWidget *w, const QRect &twip) { DatiDi(w).twip = twip; }

void ImpostaTwip(QWidget *w, const QRect &twip)
{
    RicordaTwip(w, twip);
    const int x = PixelDaTwip(twip.x()), y = PixelDaTwip(twip.y());
    // Width and height come from the converted far edges, not from converting the sizes. Two
    // controls that meet at the same twip thus meet at the same pixel, with no gap or overlap from
    // rounding.
    w->setGeometry(x, y, PixelDaTwip(twip.x() + twip.width()) - x, PixelDaTwip(twip.y() + twip.height()) - y);
}

QRect Twip(const QWidget *w)
{
    // The recorded value is preferred because a trip through whole pixels loses the fraction, and
    // repeated moves would add up the error.
    if (const DatiControllo *d = DatiSeCi(w); d && d->twip)
        return *d->twip;
    const QRect g = w->geometry();
    return QRect(g.x() * TwipPerPixel, g.y() * TwipPerPixel, g.width() * TwipPerPixel,
                 g.height() * TwipPerPixel);
}

QFont Carattere(const QString &famiglia, double punti, bool grassetto)
{
    QFont f(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

void ImpostaCaratteri()
{
    // The designed families are Windows fonts; Debian's metric-compatible and
    // look-alike fonts stand in for them so that captions fit their boxes.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans")};
    // Qt tries the substitutes in the order listed, and only when the named family is missing, so
    // a machine that has the real font keeps it.
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief"),
                                QStringLiteral("Liberation Sans")});
}

QPixmap Immagine(const QString &nome, QSize dimensione)
{
    // Every screen shows the same few pictures: each is drawn from its SVG once.
    static QHash<QString, QPixmap> disegnate;
    // The size is part of the key because the picture is rendered for it: "puntatore" at 32 by 32
    // is kept as "puntatore-32x32", apart from the same picture at other sizes.
    const QString chiave = QStringLiteral("%1-%2x%3").arg(nome).arg(dimensione.width()).arg(dimensione.height());
    if (const auto i = disegnate.constFind(chiave); i != disegnate.constEnd())
        return *i;
    QPixmap p(dimensione);
    // A new pixmap has undefined contents; without the fill the parts the SVG leaves uncovered
    // would show them.
    p.fill(Qt::transparent);
    QSvgRenderer r(QStringLiteral(":/immagini/%1.svg").arg(nome));
    QPainter pittore(&p);
    r.render(&pittore);
    // The painter must let go of the pixmap before it is stored and returned.
    pittore.end();
    disegnate.insert(chiave, p);
    return p;
}

QCursor PuntatorePersonalizzato()
{
    // The hot spot 0, 0 is the top left corner of the picture. Being static, the cursor is made at
    // the first call, which must come after the application object exists.
    static const QCursor c(Immagine(QStringLiteral("puntatore"), QSize(32, 32)), 0, 0);
    return c;
}

// Sends the text to whichever setter the object's class has. An object of a class not tried here
// is left as it is, and Caption gives an empty string for it.
void ImpostaCaption(QObject *o, const QString &testo)
{
    if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(testo);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(testo);
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        g->setTitle(testo);
    else if (auto *t = qobject_cast<QLineEdit *>(o))
        t->setText(testo);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setText(testo);
    else if (auto *m = qobject_cast<QMenu *>(o))
        m->setTitle(testo);
}

QString Caption(const QObject *o)
{
    if (auto *l = qobject_cast<const QLabel *>(o))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(o))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(o))
        return g->title();
    if (auto *t = qobject_cast<const QLineEdit *>(o))
        return t->text();
    if (auto *a = qobject_cast<const QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<const QMenu *>(o))
        return m->title();
    return QString();
}

void ImpostaToolTip(QObject *o, const QString &testo)
{
    // The text is kept as given, since the one handed to Qt may be escaped and wrapped in a
    // paragraph; ToolTip reads this copy back.
    o->setProperty("ToolTipText", testo);
    // Qt would take a text that looks like markup as rich text: escape it so that
    // the pupil sees exactly what the file says.
    const QString mostrato = Qt::mightBeRichText(testo)
        ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(testo.toHtmlEscaped())
        : testo;
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setToolTip(mostrato);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setToolTip(mostrato);
}

QString ToolTip(const QObject *o) { return o->property("ToolTipText").toString(); }

void ImpostaTag(QObject *o, const QString &tag) { DatiDi(o).tag = tag; }

QString Tag(const QObject *o)
{
    const DatiControllo *d = DatiSeCi(o);
    return d ? d->tag : QString();
}

// Replaces %1 to %9 with the values in one pass: "Riga %1 di %2" with "3" and "8" becomes "Riga 3
// di 8". A marker without a value stays as written, so %0, or %5 with two values, is left in. Only
// one digit is read: %12 is the first value followed by "2". Inserted values are not scanned
// again, so a value containing "%2" comes out literally.
QString RiempiModello(const QString &modello, const QStringList &valori)
{
    if (valori.isEmpty() || !modello.contains(QLatin1Char('%')))
        return modello;   // shared, not copied: a hundred squares say the same
    QString testo;
    testo.reserve(modello.size() + 16);
    for (qsizetype i = 0; i < modello.size(); ++i) {
        const QChar c = modello.at(i);
        if (c == QLatin1Char('%') && i + 1 < modello.size()) {
            // digitValue gives -1 for a character that is not a digit, which the range test below
            // turns away together with 0.
            const int n = modello.at(i + 1).digitValue();
            if (n >= 1 && n <= valori.size()) {
                testo += valori.at(n - 1);
                ++i;
                continue;
            }
        }
        testo += c;
    }
    return testo;
}

namespace {

// A picture the program draws itself, for which Qt has no interface of its own:
// not a button, a label, a box or a menu, which speak for themselves.
bool Disegno(const QObject *o)
{
    // The widget test comes first and lets FabbricaDisegni cast the object to QWidget without a
    // further check.
    return o->isWidgetType() && !qobject_cast<const QAbstractButton *>(o) && !qobject_cast<const QLabel *>(o) &&
           !qobject_cast<const QLineEdit *>(o) && !qobject_cast<const QMenu *>(o) &&
           !qobject_cast<const QGroupBox *>(o);
}

QString DescrizioneDi(const DatiControllo &d)
{
    return RiempiModello(d.modelloDescrizione.value_or(QString()), d.valoriDescrizione);
}

// A picture's interface, made only when a screen reader (or a test) asks for it,
// with the texts kept beside the control. Qt's own setters would make one for
// every square as soon as its name is set.
class InterfacciaDisegno : public QAccessibleWidget {
public:
    // The role is settled when the interface is made: a picture that has child widgets at that
    // moment is a group, otherwise a graphic.
    explicit InterfacciaDisegno(QWidget *w)
        : QAccessibleWidget(w, w->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) ? QAccessible::Grouping
                                                                                               : QAccessible::Graphic)
    {
    }
    // The description is put together at each request, so it reflects the values stored last.
    // Texts that were not set here come from Qt's own implementation.
    QString text(QAccessible::Text t) const override
    {
        if (const DatiControllo *d = DatiSeCi(widget())) {
            if (t == QAccessible::Name && d->nomeAccessibile)
                return *d->nomeAccessibile;
            if (t == QAccessible::Description && d->modelloDescrizione)
                return DescrizioneDi(*d);
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *FabbricaDisegni(const QString &, QObject *o)
{
    const DatiControllo *d = o && Disegno(o) ? DatiSeCi(o) : nullptr;
    // Null means that this factory does not handle the object, and Qt goes on to its other ways of
    // making an interface.
    if (!d || (!d->nomeAccessibile && !d->modelloDescrizione))
        return nullptr;
    return new InterfacciaDisegno(static_cast<QWidget *>(o));
}

void Notifica(QWidget *w, QAccessible::Event tipo)
{
    // With no assistive technology listening, the event is not even built; the stored texts are
    // still there when one asks later.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent e(w, tipo);
    QAccessible::updateAccessibility(&e);
}

void InstallaFabbrica()
{
    // The static's initialiser runs once, so callers can ask for the factory each time without
    // registering it again.
    static const bool installata = [] {
        QAccessible::installFactory(FabbricaDisegni);
        return true;
    }();
    Q_UNUSED(installata);
}

// For a picture it is enough to announce the change, as its text is composed on request. Other
// widgets get the finished text through Qt's property, written only when it differs.
void RiempiDescrizione(QWidget *w, const DatiControllo &d)
{
    if (Disegno(w)) {
        Notifica(w, QAccessible::DescriptionChanged);
        return;
    }
    const QString testo = DescrizioneDi(d);
    if (w->accessibleDescription() != testo)
        w->setAccessibleDescription(testo);
}

}  // namespace

void ImpostaNomeAccessibile(QWidget *w, const QString &nome)
{
    if (!Disegno(w)) {
        w->setAccessibleName(nome);
        return;
    }
    InstallaFabbrica();
    DatiControllo &d = DatiDi(w);
    // An unset optional differs from an empty string too, so a first call with an empty name is
    // still stored and hides the name Qt would give.
    if (d.nomeAccessibile == nome)
        return;
    d.nomeAccessibile = nome;
    Notifica(w, QAccessible::NameChanged);
}

QString NomeAccessibile(const QWidget *w)
{
    if (!Disegno(w))
        return w->accessibleName();
    const DatiControllo *d = DatiSeCi(w);
    return d && d->nomeAccessibile ? *d->nomeAccessibile : w->accessibleName();
}

// Values stored by an earlier DescriviAccessibile are kept and fill the new template at once. With
// no values yet, the template is shown with its markers.
void ImpostaDescrizioneAccessibile(QWidget *w, const QString &modello)
{
    InstallaFabbrica();
    DatiControllo &d = DatiDi(w);
    d.modelloDescrizione = modello;
    RiempiDescrizione(w, d);
}

void ImpostaAccessibile(QWidget *w, const QString &nome, const QString &modello)
{
    ImpostaNomeAccessibile(w, nome);
    ImpostaDescrizioneAccessibile(w, modello);
}

// Returns the text with its markers. The widget's own description may already be filled in, so it
// serves only when no template was stored.
QString ModelloDescrizioneAccessibile(const QWidget *w)
{
    const DatiControllo *d = DatiSeCi(w);
    return d && d->modelloDescrizione ? *d->modelloDescrizione : w->accessibleDescription();
}

void DescriviAccessibile(QWidget *w, const QStringList &valori)
{
    DatiControllo &d = DatiDi(w);
    // The first description found becomes the template. It must be saved before filling, because
    // RiempiDescrizione overwrites the widget's property and the markers would be lost for the
    // next values.
    if (!d.modelloDescrizione)
        d.modelloDescrizione = w->accessibleDescription();
    // Same values, same text: nothing is rewritten and no screen reader is told of a change.
    if (d.valoriDescrizione == valori)
        return;
    d.valoriDescrizione = valori;
    RiempiDescrizione(w, d);
}

QColor ColoreTestoPerSfondo(const QColor &sfondo)
{
    // WCAG relative luminance: black or white, whichever stands out more.
    const auto lineare = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * lineare(sfondo.redF()) + 0.7152 * lineare(sfondo.greenF()) +
                     0.0722 * lineare(sfondo.blueF());
    // The two contrast ratios, with black and with white. Pure blue has l = 0.0722, giving about
    // 2.4 against black and 8.6 against white, so white is chosen. Pure red has l = 0.2126, giving
    // about 5.3 and 4.0, so black. A tie goes to black.
    const double controNero = (l + 0.05) / 0.05;
    const double controBianco = 1.05 / (l + 0.05);
    return controNero >= controBianco ? QColor(Qt::black) : QColor(Qt::white);
}

void ImpostaColoreSfondo(QWidget *w, const QColor &c)
{
    // Only the control's own role changes, so that the buttons on a coloured
    // screen keep their own face.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    auto *bottone = qobject_cast<QAbstractButton *>(w);
    auto *casella = qobject_cast<QLineEdit *>(w);
    if (bottone)
        p.setColor(QPalette::Button, c);   // a button fills its background with this role
    if (casella)
        p.setColor(QPalette::Base, c);
    // Text stands out from its own background unless its colour was chosen.
    const bool fisso = w->property("coloreTestoFisso").toBool();
    // The flag read above is set by ImpostaColoreTesto. When it is set the palette's text roles
    // are left alone, and a push button's style sheet takes its text colour from the palette as it
    // is now.
    const QColor testo = ColoreTestoPerSfondo(c);
    if (!fisso) {
        p.setColor(QPalette::WindowText, testo);
        if (bottone)
            p.setColor(QPalette::ButtonText, testo);
        if (casella)
            p.setColor(QPalette::Text, testo);
    }
    w->setPalette(p);
    if (qobject_cast<QPushButton *>(w)) {
        // The style would shade the face with a gradient: a coloured button shows
        // its colour as it is.
        w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %3; border: 1px solid #404040; }"
                                        "QPushButton:focus { border: 2px solid #000000; }"
                                        "QPushButton:pressed { background-color: %2; }")
                             .arg(c.name(), c.darker(115).name(),
                                  fisso ? p.color(QPalette::ButtonText).name() : testo.name()));
    }
    // Without this a plain widget would not paint its Window colour and the parent would show
    // through.
    w->setAutoFillBackground(true);
    // ColoreSfondo returns this exact colour; until one has been set here it falls back to the
    // palette.
    w->setProperty("sfondo", c);
}

QColor ColoreSfondo(const QWidget *w)
{
    const QVariant v = w->property("sfondo");
    return v.isValid() ? v.value<QColor>() : w->palette().color(QPalette::Window);
}

void ImpostaColoreTesto(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    // Labels, buttons and text boxes each draw with a different role, so all three are set without
    // asking what the widget is.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
    w->setProperty("coloreTestoFisso", true);
}

// The y of the text's baseline in the parent's pixels, taking the text as one line. For a label at
// y 10 with 30 pixels inside and vertically centred text, a font 20 high with ascent 16 starts 5
// down, so the baseline is 10 + 5 + 16 = 31.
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
    // A Bottone may draw its caption in a smaller font than its own, and the baseline has to
    // follow the one really drawn.
    const QFontMetrics m(b ? b->CarattereDisegnato() : bottone->font());
    QStyleOptionButton o;
    o.initFrom(bottone);
    o.text = bottone->text();
    const QRect dentro = bottone->style()->subElementRect(QStyle::SE_PushButtonContents, &o, bottone);
    // The caption is taken as one line centred in the contents: at y 10, with contents starting at
    // 4 and 30 high and the same font 20 high with ascent 16, the result is 10 + 4 + 5 + 16 = 35.
    return bottone->y() + dentro.top() + (dentro.height() - m.height()) / 2 + m.ascent();
}

// Moves the label vertically so that its baseline falls on y, given in pixels of the parent. The
// shift is measured in pixels and applied to the twips, so x and size keep their recorded values.
void PosaSullaLinea(QLabel *etichetta, int y)
{
    const QRect t = Twip(etichetta);
    const int spostamento = y - LineaDiBase(etichetta);
    ImpostaTwip(etichetta, t.translated(0, spostamento * TwipPerPixel));
}

void PosaDopo(QLabel *etichetta, QWidget *w)
{
    // The label must shrink to its text first: its right edge is where w goes, and a wider box
    // would leave a gap. w takes the label's top and keeps its own size.
    AdattaAlTesto(etichetta);
    const QRect l = Twip(etichetta);
    const QRect t = Twip(w);
    ImpostaTwip(w, QRect(l.x() + l.width(), l.y(), t.width(), t.height()));
}

void AdattaAlTesto(QLabel *etichetta)
{
    const QRect t = Twip(etichetta);
    // The size hint is in pixels and depends on the current text and font, so both must be set
    // before the call. The top left corner stays where it was.
    const QSize s = etichetta->sizeHint();
    ImpostaTwip(etichetta, QRect(t.x(), t.y(), s.width() * TwipPerPixel, s.height() * TwipPerPixel));
}

Etichetta::Etichetta(QWidget *genitore) : QLabel(genitore)
{
    // Plain text keeps a caption that looks like markup from being interpreted as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void Etichetta::ConBordo(const QColor &sfondo)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    ImpostaColoreSfondo(this, sfondo);
}

void Etichetta::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    // Only the first button down is remembered. Another one pressed meanwhile does not replace it,
    // and its release is ignored below.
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

Bottone::Bottone(QWidget *genitore) : QPushButton(genitore)
{
    // In a dialog an auto-default button can be triggered by an Enter given to another control;
    // here Enter acts on the button that has the focus.
    setAutoDefault(false);
}

void Bottone::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A held Enter must not run through several exercises at once.
        if (!e->isAutoRepeat() && isEnabled())
            click();
        // Enter stops here even when it did nothing, so a repeat does not travel on to the parent.
        return;
    }
    QPushButton::keyPressEvent(e);
}

void Bottone::mousePressEvent(QMouseEvent *e)
{
    // Sent for whichever mouse button went down, and before Qt's handling, so receivers run while
    // the button is not yet shown as pressed. A right press is reported here although it gives no
    // click.
    emit premuto(e->button());
    QPushButton::mousePressEvent(e);
}

QRect Bottone::SpazioTesto() const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    // Two pixels are taken off each side to keep the caption clear of the frame. Impagina measures
    // against this same rectangle that paintEvent draws in.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).adjusted(2, 0, -2, 0);
}

bool RigaDiSimboli(const QString &testo)
{
    int lettere = 0;
    for (QChar c : testo) {
        // Counts letters in a row and starts again at anything else: "k  h  da  u" never gets past
        // 2 and is a row, while "metro" stops at its third letter. An empty text counts as a row.
        lettere = c.isLetter() ? lettere + 1 : 0;
        if (lettere >= 3)
            return false;
    }
    return true;
}

// Works out the font and line breaking once and keeps them while text, space and font stay equal,
// since painting and the baseline ask repeatedly. The result refers to the button's own cache and
// changes with the next recalculation.
const Bottone::Impaginazione &Bottone::Impagina() const
{
    const QString t = text();
    const QRect spazio = SpazioTesto();
    Impaginazione &i = impaginazione_;
    if (i.testo == t && i.spazio == spazio.size() && i.base == font())
        return i;
    i.testo = t;
    i.spazio = spazio.size();
    i.base = font();
    i.carattere = font();
    i.aCapo = false;
    // Buttons with a picture or a shortcut keep the style's own label.
    if (!icon().isNull() || t.isEmpty() || t.contains(QLatin1Char('&')))
        return i;
    const bool riga = RigaDiSimboli(t);
    const auto entra = [&](const QFont &f, bool aCapo) {
        const QFontMetrics m(f);
        if (!aCapo)
            return m.horizontalAdvance(t) <= spazio.width() && m.height() <= spazio.height();
        const QRect r = m.boundingRect(QRect(QPoint(0, 0), spazio.size()), Qt::AlignCenter | Qt::TextWordWrap, t);
        return r.width() <= spazio.width() && r.height() <= spazio.height();
    };
    QFont f = font();
    // At each size one line is tried first, then, for a sentence, wrapping; only when both fail
    // does the font lose half a point. A 12 point caption is therefore wrapped at 12 rather than
    // put on one line at 11.5. At 4 points or less the search ends whether it fits or not, and a
    // font sized in pixels, which reports -1 points, stops at once.
    for (;;) {
        if (entra(f, false))
            break;
        if (!riga && entra(f, true)) {
            // One line can fail on height alone, so the flag asks whether the text is really wider
            // than the space.
            i.aCapo = QFontMetrics(f).horizontalAdvance(t) > spazio.width();
            break;
        }
        if (f.pointSizeF() <= 4)
            break;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    i.carattere = f;
    return i;
}

bool Bottone::VaACapo() const { return Impagina().aCapo; }

QFont Bottone::CarattereDisegnato() const { return Impagina().carattere; }

void Bottone::paintEvent(QPaintEvent *e)
{
    const Impaginazione &i = Impagina();
    // True when the style's own label would not match the layout worked out above, and the caption
    // has to be drawn by hand.
    const bool adattato = i.aCapo || i.carattere != font();
    if (!styleSheet().isEmpty() && !adattato) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // The face is the same for every button of one size and state: the style
    // draws it once and the copy is reused (a menu has thirty of them).
    if (styleSheet().isEmpty()) {
        const qreal dpr = devicePixelRatio();
        // Everything that changes the face must be in the key, or a button would be given
        // another's picture: size, state such as pressed or focused, features, colour and screen
        // scale. Buttons with a style sheet are kept out because its contents are not in the key.
        const QString chiave = QStringLiteral("virgolati-bottone-%1x%2-%3-%4-%5-%6")
                                   .arg(width()).arg(height()).arg(int(o.state)).arg(int(o.features))
                                   .arg(palette().color(QPalette::Button).rgba()).arg(dpr);
        QPixmap faccia;
        if (!QPixmapCache::find(chiave, &faccia)) {
            // The pixmap is made in device pixels and then told its ratio, so the face stays sharp
            // on a scaled screen while the drawing still uses the widget's coordinates.
            faccia = QPixmap(size() * dpr);
            faccia.setDevicePixelRatio(dpr);
            faccia.fill(Qt::transparent);
            QPainter pf(&faccia);
            style()->drawControl(QStyle::CE_PushButtonBevel, &o, &pf, this);
            pf.end();
            QPixmapCache::insert(chiave, faccia);
        }
        p.drawPixmap(0, 0, faccia);
    } else {
        style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, this);
    }
    QStyleOptionButton etichetta = o;
    etichetta.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
    if (adattato) {
        p.setFont(i.carattere);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(SpazioTesto(), Qt::AlignCenter | (i.aCapo ? Qt::TextWordWrap : 0), text());
    } else {
        style()->drawControl(QStyle::CE_PushButtonLabel, &etichetta, &p, this);
    }
    // The bevel and label are drawn separately here, so the focus frame must be added too, last,
    // to lie above both.
    if (o.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect f;
        f.QStyleOption::operator=(o);
        f.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &o, this);
        f.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
    }
}

Forma::Forma(QWidget *genitore, Tipo tipo, const QColor &riempimento, const QColor &bordo)
    : QWidget(genitore), tipo_(tipo), riempimento_(riempimento), bordo_(bordo)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void Forma::ImpostaRiempimento(const QColor &c)
{
    // An equal colour asks for no repaint.
    if (c == riempimento_)
        return;
    riempimento_ = c;
    update();
}

void Forma::ImpostaBordo(const QColor &c, int spessore)
{
    bordo_ = c;
    spessoreBordo_ = spessore;
    update();
}

void Forma::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (tipo_ == Tipo::Cerchio)
        p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(riempimento_);
    if (spessoreBordo_ > 0 && bordo_.isValid())
        p.setPen(QPen(bordo_, spessoreBordo_));
    else
        p.setPen(Qt::NoPen);
    // A pen is centred on the outline, so half of it falls outside. Moving the outline in by half
    // the thickness, 1.5 pixels for a border of 3, keeps the whole border within the widget.
    const double m = spessoreBordo_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    if (tipo_ == Tipo::Cerchio)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

Linea::Linea(QWidget *genitore, const QColor &colore, int spessorePixel)
    : QWidget(genitore), colore_(colore), spessore_(qMax(1, spessorePixel))
{
    // The widget's rectangle covers more than the line itself, so clicks are let through to what
    // lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Linea::ImpostaEstremi(double x1, double y1, double x2, double y2)
{
    x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2;
    // The rectangle grows by the thickness on every side, so that the stroke is not cut and a
    // straight line still has an area. With thickness 2 and both ends at pixel 10, the left is 8,
    // the right 12 and the width 5.
    const int m = spessore_;
    const int l = PixelDaTwip(qMin(x1, x2)) - m, t = PixelDaTwip(qMin(y1, y2)) - m;
    const int r = PixelDaTwip(qMax(x1, x2)) + m, b = PixelDaTwip(qMax(y1, y2)) + m;
    setGeometry(l, t, r - l + 1, b - t + 1);
    update();
}

void Linea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(colore_, spessore_, Qt::SolidLine, Qt::FlatCap));
    const QPoint o = geometry().topLeft();
    // The ends are kept in the parent's twips, so the widget's corner is subtracted after the
    // conversion. Working in floating point keeps the slope free of rounding to whole pixels.
    p.drawLine(QPointF(x1_ / TwipPerPixel - o.x(), y1_ / TwipPerPixel - o.y()),
               QPointF(x2_ / TwipPerPixel - o.x(), y2_ / TwipPerPixel - o.y()));
}

bool FiltraTasto(int codice)
{
    return (codice >= '0' && codice <= '9') || codice == '.' || codice == ',' || codice == 13 || codice == 8;
}

namespace {
// Judges every character that reaches a filtered box, however it arrives (typed
// with any modifier, pasted, dropped, composed): the rest is left out.
class ValidatoreCifre : public QValidator {
public:
    using QValidator::QValidator;
    // Repairs the text instead of refusing it, hence Acceptable in every case: a paste with some
    // wrong characters keeps its good ones. The cursor steps back once for each character dropped
    // before it: "12a3" with the cursor at 3 becomes "123" with the cursor at 2. Enter and
    // Backspace pass FiltraTasto but are not printable, so they stay out of the text.
    State validate(QString &testo, int &pos) const override
    {
        QString tenuto;
        int cursore = pos;
        for (int i = 0; i < testo.size(); ++i) {
            const QChar c = testo.at(i);
            if (c.isPrint() && FiltraTasto(c.unicode()))
                tenuto += c;
            else if (i < pos)
                --cursore;
        }
        if (tenuto != testo) {
            testo = tenuto;
            pos = cursore;
        }
        return Acceptable;
    }
};
}  // namespace

CasellaRisposta::CasellaRisposta(QWidget *genitore, Invio quando) : QLineEdit(genitore), quando_(quando)
{
    setAlignment(Qt::AlignCenter);
    // Nothing to choose from a menu in a box that takes a number.
    setContextMenuPolicy(Qt::NoContextMenu);
    ImpostaFiltro(true);
    // A box disabled after a right answer keeps its text readable.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
}

// The flag governs typed keys in keyPressEvent and the validator the other ways in, so the two are
// switched together. The validator is a child of the box, which owns it.
void CasellaRisposta::ImpostaFiltro(bool si)
{
    filtro_ = si;
    setValidator(si ? new ValidatoreCifre(this) : nullptr);
}

static bool eInvio(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void CasellaRisposta::keyPressEvent(QKeyEvent *e)
{
    if (eInvio(e)) {
        if (e->isAutoRepeat())
            return;
        if (quando_ == Invio::Pressione)
            emit invio();
        else
            invioPremutoQui_ = true;
        // Enter does not reach QLineEdit, so the box confirms through invio alone. With
        // confirmation on release, the press only notes that it happened here.
        return;
    }
    const QString t = e->text();
    // Keys that write no character (cursor keys, Home, End, Delete, Tab) and
    // shortcuts keep working as in any text box; written characters are filtered.
    const bool scrive = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
    // Refused characters leave before the selection below; otherwise a wrong key in a box of one
    // character would select the digit already there.
    if (filtro_ && scrive && !FiltraTasto(t.at(0).unicode()))
        return;
    // A box of one character: a new one, typed or pasted, takes the place of the
    // one there, so that nothing the pupil writes is silently refused.
    if (maxLength() == 1 && (scrive || e->matches(QKeySequence::Paste)) && !text().isEmpty())
        selectAll();
    QLineEdit::keyPressEvent(e);
}

void CasellaRisposta::keyReleaseEvent(QKeyEvent *e)
{
    if (eInvio(e) && quando_ == Invio::Rilascio) {
        if (e->isAutoRepeat())
            return;
        // Only an Enter pressed in this same box counts: the Enter that closed
        // a message box must not answer again.
        const bool mio = invioPremutoQui_;
        // Cleared before the signal, so that whatever the receiver does, one press confirms at
        // most once.
        invioPremutoQui_ = false;
        if (mio)
            emit invio();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void CasellaRisposta::focusOutEvent(QFocusEvent *e)
{
    // An Enter pressed here and released elsewhere is forgotten, so a later release in this box is
    // not paired with it.
    invioPremutoQui_ = false;
    QLineEdit::focusOutEvent(e);
}
