#include <QApplication>

#include "app/modulo1.h"
#include "services/controlli.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VIRGOLATI"));
    // The screens decide when the program ends, not the last closed window.
    app.setQuitOnLastWindowClosed(false);
    ImpostaCaratteri();
    if (!Main())
        return 0;
    return app.exec();
}
