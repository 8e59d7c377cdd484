// The yardsticks of the start: bare Qt programs, each showing one window as
// large as the program's screens (the whole display).
//   (none)      an empty window;
//   --testo     one button with a caption, as the smallest program that writes
//               a word does: the fonts' start-up is then paid as every program
//               with text pays it;
//   --schermata the program's first screen made of plain Qt widgets: the same
//               captions in the same fonts and sizes, the same picture on its
//               button, at the same places, and nothing of the program's own
//               (no language or settings file, no scaler, no lock);
//   --grande    with --schermata: every font one step larger, as "Testo
//               grande" makes them (a caption too large for its place is not
//               made to fit, as the program does).
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>

#include "memoria.h"

namespace {

// The splash screen's design, in twips (15 to a pixel), scaled by one factor
// and centred as the program lays it out.
void SchermataDiAvvio(QWidget &w, double passo)
{
    const QSize area = w.size();
    const double f = std::min(area.width() / 690.0, area.height() / 508.0);
    const QPoint origine((area.width() - int(690 * f)) / 2, (area.height() - int(508 * f)) / 2);
    const auto posa = [&](QWidget *c, int x, int y, int l, int a) {
        c->setGeometry(QRect(origine + QPoint(int(x / 15.0 * f), int(y / 15.0 * f)),
                             QSize(int(l / 15.0 * f), int(a / 15.0 * f))));
    };
    const auto carattere = [&](double punti) {
        QFont c(QStringLiteral("Comic Neue"));
        c.setPointSizeF(punti * f * passo);
        c.setBold(true);
        return c;
    };
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0x00, 0xC0));
    w.setPalette(p);
    const auto etichetta = [&](const QString &testo, double punti, Qt::Alignment a, int x, int y, int l, int h) {
        auto *e = new QLabel(testo, &w);
        e->setFont(carattere(punti));
        e->setAlignment(a);
        e->setWordWrap(true);
        posa(e, x, y, l, h);
    };
    etichetta(QStringLiteral("Esercitazioni matematiche"), 18, Qt::AlignHCenter | Qt::AlignTop, 3240, 360, 4935, 855);
    etichetta(QStringLiteral("Numeri virgolati"), 72, Qt::AlignCenter, 600, 840, 9255, 4455);
    etichetta(QStringLiteral("Dicembre 2026"), 14.25, Qt::AlignHCenter | Qt::AlignTop, 240, 6000, 2775, 855);
    QPixmap figura(64, 64);
    figura.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(FIGURA_AVVIO));
    QPainter pittore(&figura);
    svg.render(&pittore);
    pittore.end();
    auto *b = new QPushButton(QIcon(figura), QStringLiteral("Avvio"), &w);
    b->setFont(carattere(18));
    b->setIconSize(QSize(int(48 * f), int(48 * f)));
    posa(b, 3360, 5520, 4110, 1515);
    b->setFocus();
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    if (app.arguments().contains(QStringLiteral("--testo")))
        (new QPushButton(QStringLiteral("Avvio"), &w))->setGeometry(40, 40, 200, 60);
    if (app.arguments().contains(QStringLiteral("--schermata")))
        SchermataDiAvvio(w, app.arguments().contains(QStringLiteral("--grande")) ? 1.25 : 1.0);
    w.show();
    StampaSchermo();
    StampaMemoria();
    // --resta: stays on display, to be looked at beside the program.
    return app.arguments().contains(QStringLiteral("--resta")) ? app.exec() : 0;
}
