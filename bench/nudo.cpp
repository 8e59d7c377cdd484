// The yardstick of the start: a bare Qt program, one empty window shown.
#include <QApplication>
#include <QWidget>

#include "memoria.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1280, 800);
    w.show();
    QCoreApplication::processEvents();
    StampaMemoria();
    return 0;
}
