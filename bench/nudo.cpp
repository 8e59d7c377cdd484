// The yardstick of the start: a bare Qt program, one empty window shown, as
// large as the program's screens (the whole display). With --testo the window
// shows one button with a caption, as the smallest program that writes a word
// does: the fonts' start-up is then paid as every program with text pays it.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "memoria.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    if (app.arguments().contains(QStringLiteral("--testo")))
        (new QPushButton(QStringLiteral("Avvio"), &w))->setGeometry(40, 40, 200, 60);
    w.show();
    StampaSchermo();
    StampaMemoria();
    return 0;
}
