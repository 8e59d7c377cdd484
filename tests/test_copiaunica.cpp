// A one-copy lock that cannot be made is no running copy: the program starts.
// (A lock held by a live copy is refused: see test_menu and test_eseguibile.)
#include <QFile>
#include <QtTest>

#include "app/modulo1.h"
#include "supporto.h"

class TestCopiaUnica : public QObject {
    Q_OBJECT

    QByteArray runtimeDiPrima = qgetenv("XDG_RUNTIME_DIR");
    QByteArray tmpDiPrima = qgetenv("TMPDIR");

private slots:
    void cleanup()
    {
        RilasciaBloccoCopiaUnica();
        qputenv("XDG_RUNTIME_DIR", runtimeDiPrima);
        qputenv("TMPDIR", tmpDiPrima);
    }

    // The runtime folder is unusable, and so is the temporary folder where Qt
    // and the program fall back (a regular file: a missing one would send Qt to
    // the root folder). Root writes anywhere, so a read-only folder would not do.
    void lockThatCannotBeMadeLetsTheProgramStart_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("under a regular file") << QStringLiteral("file/run");
        QTest::newRow("missing") << QStringLiteral("manca/run");
    }
    void lockThatCannotBeMadeLetsTheProgramStart()
    {
        QFETCH(QString, runtime);
        Ambiente amb;
        amb.Rnd({Ambiente::V(0, 18)});
        amb.ScriviFile(QStringLiteral("file"), "x");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(amb.cartella() + QLatin1Char('/') + runtime));
        qputenv("TMPDIR", QFile::encodeName(amb.cartella() + QStringLiteral("/file")));

        QVERIFY(Main());
        QVERIFY(amb.messaggi.isEmpty());
        QVERIFY(Ambiente::Corrente());
        QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormAvvio"));
        QVERIFY(!QFile::exists(PercorsoBlocco()));
    }
};

QTEST_MAIN(TestCopiaUnica)
#include "test_copiaunica.moc"
