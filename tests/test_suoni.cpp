// The real sound player: Qt's multimedia library comes in with the first sound
// played, never at start.
#include <QFile>
#include <QtTest>

#include "services/piattaforma.h"

namespace {

QByteArray Mappa()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSuoni : public QObject {
    Q_OBJECT

private slots:
    void ilLettoreArrivaColPrimoSuono()
    {
        QVERIFY(!Mappa().contains("libQt6Multimedia"));
        const QString wav = QCoreApplication::applicationDirPath() + QStringLiteral("/suoni/si1.wav");
        QVERIFY(QFile::exists(wav));
        Piattaforma::RiproduciWav(wav);
        const QByteArray dopo = Mappa();
        QVERIFY(dopo.contains("libvirgolati_suoni.so"));
        QVERIFY(dopo.contains("libQt6Multimedia"));
        // A new sound cuts off the one playing, through the same player.
        Piattaforma::RiproduciWav(QCoreApplication::applicationDirPath() + QStringLiteral("/suoni/no.wav"));
        QTest::qWait(50);
    }
};

QTEST_MAIN(TestSuoni)
#include "test_suoni.moc"
