#include "services/colori.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <cmath>

QColor ColoreTestoPerSfondo(const QColor &sfondo)
{
    // WCAG relative luminance: black or white, whichever stands out more.
    const auto lineare = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * lineare(sfondo.redF()) + 0.7152 * lineare(sfondo.greenF()) +
                     0.0722 * lineare(sfondo.blueF());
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
    w->setAutoFillBackground(true);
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
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
    w->setProperty("coloreTestoFisso", true);
}
