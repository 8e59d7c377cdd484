// The yardstick of the start: a bare Qt program, one empty window shown, as
// large as the program's screens (the whole display).
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "memoria.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.show();
    QCoreApplication::processEvents();
    StampaMemoria();
    return 0;
}
