#include "services/bottone.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>

#include "services/caratteri.h"
#include "services/frecce.h"
#include "services/stato.h"
#include "services/stile.h"

Bottone::Bottone(QWidget *genitore) : QPushButton(genitore)
{
    // Otherwise Qt would let Enter pressed elsewhere in a dialog set off this button.
    setAutoDefault(false);
    tenuta_.setSingleShot(true);
    tenuta_.setInterval(TempoTenuta);
    // A finger that has slid off the button has already let it up, so isDown() is false and the
    // hold does not count.
    connect(&tenuta_, &QTimer::timeout, this, [this] {
        if (!isDown())
            return;
        // Set before the signal goes out, so that moves arriving from now on are swallowed.
        tenuto_ = true;
        // The button pops up, and the pupil sees the hold has counted.
        setDown(false);
        emit premuto(Qt::RightButton);
    });
}

void Bottone::keyPressEvent(QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!e->isAutoRepeat() && isEnabled()) {
        if (invio || e->key() == Qt::Key_Space)
            emit premuto(Qt::LeftButton);
        else if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
            emit premuto(Qt::RightButton);
    }
    if (invio) {
        // A held Enter must not run through several exercises at once.
        if (!e->isAutoRepeat() && isEnabled())
            click();
        return;
    }
    // To the nearest button the way the arrow points, not the next by Tab.
    if (Frecce::TraBottoni(this, e->key()))
        return;
    QPushButton::keyPressEvent(e);
}

// A touch may arrive as a mouse event made by Qt or straight from a touch screen device; either is
// enough.
static bool DaDito(const QMouseEvent *e)
{
    return e->source() == Qt::MouseEventSynthesizedByQt
        || (e->pointingDevice() && e->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen);
}

void Bottone::mousePressEvent(QMouseEvent *e)
{
    // A board that acts as a mouse has no right button: with the keypad on, a
    // left press where presses are told apart is taken as a finger's.
    static const QMetaMethod segnale = QMetaMethod::fromSignal(&Bottone::premuto);
    dito_ = e->button() == Qt::LeftButton && (DaDito(e) || (Stato().Tastierino && isSignalConnected(segnale)));
    tenuto_ = false;
    if (dito_) {
        inizioDito_ = e->position().toPoint();
        tenuta_.start();
    } else {
        emit premuto(e->button());
    }
    QPushButton::mousePressEvent(e);
}

void Bottone::mouseMoveEvent(QMouseEvent *e)
{
    if (dito_ && tenuto_) {
        // Held already: sliding back over the button must not press it again.
        e->accept();
        return;
    }
    // Across and down are added up: with a limit of 10, a move of 6 and 5 cancels the hold. The
    // tap still counts if the finger lifts on the button.
    if (dito_ && (e->position().toPoint() - inizioDito_).manhattanLength() > QApplication::startDragDistance())
        tenuta_.stop();
    QPushButton::mouseMoveEvent(e);
}

void Bottone::mouseReleaseEvent(QMouseEvent *e)
{
    if (dito_ && e->button() == Qt::LeftButton) {
        dito_ = false;
        tenuta_.stop();
        // Once held the button is up: it neither clicks nor is pressed again.
        if (isDown() && hitButton(e->position().toPoint()))
            emit premuto(Qt::LeftButton);
    }
    QPushButton::mouseReleaseEvent(e);
}

QRect Bottone::SpazioTesto() const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    // Room on both sides that grows with the button: on a large display a
    // caption fitted to the style's few pixels touched the button's edges.
    const int m = qMax(2, height() / 10), v = qMax(1, height() / 24);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).adjusted(m, v, -m, -v);
}

// True when no three letters stand in a row: "da 34,5" is a row of symbols, "con 7" is not. An
// empty text is one too.
bool RigaDiSimboli(const QString &testo)
{
    int lettere = 0;
    for (QChar c : testo) {
        lettere = c.isLetter() ? lettere + 1 : 0;
        if (lettere >= 3)
            return false;
    }
    return true;
}

// A caption whose every '&' is doubled ("Anna && Marco", a pupil's name) marks
// no shortcut: it is laid out as the plain text it shows. Null when it marks one.
static QString TestoSenzaScorciatoia(const QString &testo)
{
    if (!testo.contains(QLatin1Char('&')))
        return testo;
    QString chiaro;
    for (qsizetype k = 0; k < testo.size(); ++k) {
        if (testo[k] == QLatin1Char('&')) {
            if (k + 1 >= testo.size() || testo[k + 1] != QLatin1Char('&'))
                return QString();
            ++k;
        }
        chiaro += testo[k];
    }
    return chiaro;
}

const Bottone::Impaginazione &Bottone::Impagina() const
{
    const QString chiaro = TestoSenzaScorciatoia(text());
    const QString t = chiaro.isNull() ? text() : chiaro;
    const QRect spazio = SpazioTesto();
    Impaginazione &i = impaginazione_;
    if (i.testo == t && i.spazio == spazio.size() && i.base == font() && i.passo == PassoTesto() &&
        i.icona == iconSize())
        return i;
    i.icona = iconSize();
    i.testo = t;
    i.spazio = spazio.size();
    i.base = font();
    i.passo = PassoTesto();
    i.carattere = font();
    i.aCapo = false;
    // Buttons with a shortcut keep the style's own label.
    if (t.isEmpty() || chiaro.isNull())
        return i;
    // A picture stands beside the caption, on one line, as the style lays them.
    const bool immagine = !icon().isNull();
    const QSize icona = immagine ? iconSize() : QSize();
    const bool riga = immagine || RigaDiSimboli(t);
    const auto entra = [&](const QFont &f, bool aCapo) {
        const QFontMetrics m(f);
        if (immagine) {
            QStyleOptionButton o;
            initStyleOption(&o);
            const QRect c = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
            return icona.width() + 4 + m.horizontalAdvance(t) <= c.width() && qMax(icona.height(), m.height()) <= c.height();
        }
        if (!aCapo) {
            // The ink may stand out of the advance by a pixel: both stay inside.
            const int largo = qMax(m.horizontalAdvance(t), m.boundingRect(QRect(QPoint(0, 0), spazio.size()),
                                                                          Qt::AlignCenter, t).width());
            return largo <= spazio.width() && m.height() <= spazio.height();
        }
        const QRect r = m.boundingRect(QRect(QPoint(0, 0), spazio.size()), Qt::AlignCenter | Qt::TextWordWrap, t);
        return r.width() <= spazio.width() && r.height() <= spazio.height();
    };
    // On one line if it can, else broken between words, at the largest size either fits.
    const QFont f = CarattereCheEntra(font(), [&](const QFont &c) { return entra(c, false) || (!riga && entra(c, true)); });
    if (!entra(f, false) && !riga && entra(f, true))
        i.aCapo = QFontMetrics(f).horizontalAdvance(t) > spazio.width();
    i.carattere = f;
    return i;
}

int Bottone::LarghezzaCheServe() const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    const QRect c = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
    const int icona = icon().isNull() ? 0 : iconSize().width() + 4;
    return width() - c.width() + icona + fontMetrics().horizontalAdvance(text()) + 1;
}

bool Bottone::VaACapo() const { return Impagina().aCapo; }

QFont Bottone::CarattereDisegnato() const { return Impagina().carattere; }

void Bottone::paintEvent(QPaintEvent *e)
{
    const Impaginazione &i = Impagina();
    const bool adattato = i.aCapo || i.carattere != font();
    if (!styleSheet().isEmpty() && !adattato) {
        QPushButton::paintEvent(e);
        if (hasFocus()) {
            QPainter p(this);
            DisegnaAnelloFuoco(p, rect());
        }
        return;
    }
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // The face is the same for every button of one size and state: the style
    // draws it once and the copy is reused (a menu has thirty of them).
    if (styleSheet().isEmpty()) {
        const qreal dpr = devicePixelRatio();
        const QString chiave = QStringLiteral("virgolati-bottone-%1x%2-%3-%4-%5-%6")
                                   .arg(width()).arg(height()).arg(int(o.state)).arg(int(o.features))
                                   .arg(palette().color(QPalette::Button).rgba()).arg(dpr);
        QPixmap faccia;
        if (!QPixmapCache::find(chiave, &faccia)) {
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
    // The caption is centred: blanks before or after it (« 8») would move its
    // ink off the middle. It is measured with them, so it fits without.
    const QString chiaro = TestoSenzaScorciatoia(text());
    const QString disegnato = chiaro.isNull() ? text() : text().trimmed();
    etichetta.text = disegnato;
    if (adattato && !icon().isNull()) {
        p.setFont(i.carattere);
        etichetta.fontMetrics = QFontMetrics(i.carattere);
        style()->drawControl(QStyle::CE_PushButtonLabel, &etichetta, &p, this);
    } else if (adattato) {
        p.setFont(i.carattere);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(SpazioTesto(), Qt::AlignCenter | (i.aCapo ? Qt::TextWordWrap : 0), chiaro.trimmed());
    } else {
        style()->drawControl(QStyle::CE_PushButtonLabel, &etichetta, &p, this);
    }
    // Round the whole button, from the first screen on, not only once a key
    // has been pressed.
    if (o.state & QStyle::State_HasFocus)
        DisegnaAnelloFuoco(p, rect());
}
