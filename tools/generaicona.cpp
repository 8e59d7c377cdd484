// generaicona: draws the program's icon at the desktop's usual sizes.
//
//   generaicona <icon.svg> <folder> <name>
//
// Writes <folder>/<n>x<n>/apps/<name>.png for n = 16 ... 512, the layout of an
// icon theme, from the one SVG the program keeps.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arg = app.arguments();
    if (arg.size() != 4) {
        std::fprintf(stderr, "usage: generaicona <icon.svg> <folder> <name>\n");
        return 2;
    }
    QSvgRenderer svg(arg[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "generaicona: cannot read %s\n", qPrintable(arg[1]));
        return 1;
    }
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString cartella = QStringLiteral("%1/%2x%2/apps").arg(arg[2]).arg(n);
        QImage immagine(n, n, QImage::Format_ARGB32_Premultiplied);
        immagine.fill(Qt::transparent);
        {
            QPainter p(&immagine);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(0, 0, n, n));
        }
        const QString file = cartella + QLatin1Char('/') + arg[3] + QStringLiteral(".png");
        if (!QDir().mkpath(cartella) || !immagine.save(file, "PNG")) {
            std::fprintf(stderr, "generaicona: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
