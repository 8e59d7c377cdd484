#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/modulo1.h"
#include "services/controlli.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VIRGOLATI"));
    // The screens decide when the program ends, not the last closed window.
    app.setQuitOnLastWindowClosed(false);
    // Standard buttons of message boxes speak the desktop's language.
    QTranslator qtBase;
    if (qtBase.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtBase);
    ImpostaCaratteri();
    if (!Main())
        return 0;
    return app.exec();
}
