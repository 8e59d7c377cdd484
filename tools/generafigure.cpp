// generafigure: draws the program's pictures from their SVG files at the one
// size each is shown at, during the build, so that the program needs no SVG
// renderer (and no SVG library) at run time.
//
//   generafigure <out.cpp> <file.svg>=<side> ...
//
// Writes a C++ source defining FigurePronte (services/figurepronte.h): for each
// picture its name (the file's base name), its side in pixels and its pixels,
// premultiplied ARGB, drawn exactly as QSvgRenderer draws it onto a clear
// pixmap of that size.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arg = app.arguments();
    if (arg.size() < 3) {
        std::fprintf(stderr, "usage: generafigure <out.cpp> <file.svg>=<side> ...\n");
        return 2;
    }
    QString testo;
    QTextStream out(&testo);
    out << "// Drawn by tools/generafigure.cpp from assets/immagini during the build.\n"
           "#include \"services/figurepronte.h\"\n\nnamespace {\n";
    QStringList voci;
    for (int i = 2; i < arg.size(); ++i) {
        const qsizetype uguale = arg[i].lastIndexOf(QLatin1Char('='));
        bool ok = false;
        const int lato = uguale > 0 ? arg[i].mid(uguale + 1).toInt(&ok) : 0;
        const QString file = arg[i].left(uguale);
        QSvgRenderer svg(file);
        if (!ok || lato <= 0 || !svg.isValid()) {
            std::fprintf(stderr, "generafigure: cannot draw %s\n", qPrintable(arg[i]));
            return 1;
        }
        QPixmap p(lato, lato);
        p.fill(Qt::transparent);
        {
            QPainter pittore(&p);
            svg.render(&pittore);
        }
        const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString nome = QFileInfo(file).completeBaseName();
        const QString variabile = QStringLiteral("%1_%2").arg(nome).arg(lato);
        out << "const quint32 " << variabile << "[] = {";
        for (int y = 0; y < lato; ++y) {
            const auto *riga = reinterpret_cast<const quint32 *>(img.constScanLine(y));
            for (int x = 0; x < lato; ++x)
                out << ((x % 8) ? " " : "\n    ") << QStringLiteral("0x%1,").arg(riga[x], 8, 16, QLatin1Char('0'));
        }
        out << "\n};\n";
        voci << QStringLiteral("    {\"%1\", %2, %3},\n").arg(nome).arg(lato).arg(variabile);
    }
    out << "\n}  // namespace\n\nconst FiguraPronta FigurePronte[] = {\n" << voci.join(QString()) << "};\n"
        << "const int NumeroFigurePronte = " << voci.size() << ";\n";
    out.flush();
    QFile f(arg[1]);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo.toUtf8()) < 0) {
        std::fprintf(stderr, "generafigure: cannot write %s\n", qPrintable(arg[1]));
        return 1;
    }
    return 0;
}
