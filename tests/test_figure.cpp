// The pictures the build draws from their SVG files: the very pixels the SVG
// renderer gives at run time, one for every picture, at the size it is shown.
#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include "services/figurepronte.h"
#include "services/immagini.h"

namespace {

QImage DaSvg(const QString &nome, int lato)
{
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QSvgRenderer r(QStringLiteral(CARTELLA_IMMAGINI "/%1.svg").arg(nome));
    QPainter pittore(&p);
    r.render(&pittore);
    pittore.end();
    return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool Vuota(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                return false;
    return true;
}

}  // namespace

class TestFigure : public QObject {
    Q_OBJECT
private slots:
    void everyPictureAtItsSize_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("lato");
        for (const char *b : {"avvio", "avanti", "esci", "ricomincia", "conferma"})
            QTest::newRow(b) << QString::fromLatin1(b) << 64;
        QTest::newRow("si") << "si" << 128;
        QTest::newRow("no") << "no" << 128;
        QTest::newRow("puntatore") << "puntatore" << 32;
    }

    // Buttons show their pictures at 64, the faces at 128, the pointer at 32.
    void everyPictureAtItsSize()
    {
        QFETCH(QString, nome);
        QFETCH(int, lato);
        const QImage svg = DaSvg(nome, lato);
        QVERIFY(!Vuota(svg));
        const QImage pronta = Immagine(nome, QSize(lato, lato)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(pronta.size(), QSize(lato, lato));
        QCOMPARE(pronta, svg);
    }

    // No picture of the folder is left out of the build's drawing.
    void noPictureLeftOut()
    {
        QStringList disegnate;
        for (int i = 0; i < NumeroFigurePronte; ++i)
            disegnate << QString::fromLatin1(FigurePronte[i].nome);
        const QStringList svg = QDir(QStringLiteral(CARTELLA_IMMAGINI)).entryList({QStringLiteral("*.svg")});
        QVERIFY(!svg.isEmpty());
        for (const QString &f : svg)
            QVERIFY2(disegnate.contains(QFileInfo(f).completeBaseName()), qPrintable(f));
    }

    // Another size is the drawn picture scaled; an unknown name is a clear
    // picture of the size asked, never a crash.
    void otherSizesAndNames()
    {
        const QPixmap grande = Immagine(QStringLiteral("avanti"), QSize(96, 96));
        QCOMPARE(grande.size(), QSize(96, 96));
        QVERIFY(!Vuota(grande.toImage()));
        const QPixmap ignota = Immagine(QStringLiteral("nessuna"), QSize(20, 10));
        QCOMPARE(ignota.size(), QSize(20, 10));
        QVERIFY(Vuota(ignota.toImage()));
        QCOMPARE(PuntatorePersonalizzato().pixmap().size(), QSize(32, 32));
    }
};

QTEST_MAIN(TestFigure)
#include "test_figure.moc"
