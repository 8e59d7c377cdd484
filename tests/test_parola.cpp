// The teacher's password: its Argon2id hash, its check, its length as a person
// counts it, and the wait after too many wrong tries.
#include <QtTest>

#include "registro/parola.h"

using namespace registro;

class TestParola : public QObject {
    Q_OBJECT
private slots:
    void Hash()
    {
        const QString parola = QStringLiteral("Maestra è qui 🍎");
        const QByteArray hash = HashParola(parola);
        QVERIFY2(hash.startsWith("$argon2id$"), hash.constData());
        QVERIFY(!hash.contains(parola.toUtf8()));
        QVERIFY(ParolaGiusta(hash, parola));
        QVERIFY(!ParolaGiusta(hash, QStringLiteral("Maestra è qui 🍏")));
        QVERIFY(!ParolaGiusta(hash, QStringLiteral("maestra è qui 🍎")));
        QVERIFY(!ParolaGiusta(hash, QString()));
        // Made anew each time: the same password does not give the same text.
        QVERIFY(HashParola(parola) != hash);
        QVERIFY(!ParolaGiusta(QByteArray(), parola));
        QVERIFY(!ParolaGiusta("non è un hash", parola));
    }

    void Lunghezza_data()
    {
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("accettabile");
        QTest::newRow("cinque") << QStringLiteral("abcde") << false;
        QTest::newRow("sei") << QStringLiteral("abcdef") << true;
        QTest::newRow("vuota") << QString() << false;
        // Five emoji are ten UTF-16 units and five characters.
        QTest::newRow("cinque emoji") << QStringLiteral("🍎🍐🍊🍋🍌") << false;
        QTest::newRow("sei emoji") << QStringLiteral("🍎🍐🍊🍋🍌🍉") << true;
        // e followed by a combining accent: one letter as written.
        QTest::newRow("accenti separati") << QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301") << false;
        QTest::newRow("accenti uniti") << QStringLiteral("ééééé") << false;
        QTest::newRow("sei accentate") << QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301") << true;
    }
    void Lunghezza()
    {
        QFETCH(QString, parola);
        QFETCH(bool, accettabile);
        QCOMPARE(ParolaAccettabile(parola), accettabile);
    }

    void Attesa_data()
    {
        QTest::addColumn<int>("errati");
        QTest::addColumn<qint64>("dopoMs");
        QTest::addColumn<int>("secondi");
        QTest::newRow("nessun errore") << 0 << qint64(0) << 0;
        QTest::newRow("quattro errori, subito") << 4 << qint64(0) << 0;
        QTest::newRow("cinque errori, subito") << 5 << qint64(0) << 30;
        QTest::newRow("cinque errori, dopo 0,4 s") << 5 << qint64(400) << 30;
        QTest::newRow("cinque errori, dopo 10 s") << 5 << qint64(10000) << 20;
        QTest::newRow("cinque errori, dopo 29,5 s") << 5 << qint64(29500) << 1;
        QTest::newRow("cinque errori, dopo 30 s") << 5 << qint64(30000) << 0;
        QTest::newRow("sette errori, dopo 5 s") << 7 << qint64(5000) << 25;
        QTest::newRow("orologio tornato indietro") << 5 << qint64(-3600000) << 30;
    }
    void Attesa()
    {
        QFETCH(int, errati);
        QFETCH(qint64, dopoMs);
        QFETCH(int, secondi);
        const qint64 ultimo = 1790000000000;
        QCOMPARE(SecondiPrimaDelProssimo(Tentativi{errati, ultimo}, ultimo + dopoMs), secondi);
    }

    // A right try resets the record (Archivio keeps it): from then on four
    // wrong ones again ask for no wait.
    void GiustaAzzera()
    {
        const qint64 t0 = 1790000000000;
        Tentativi t{5, t0};
        QCOMPARE(SecondiPrimaDelProssimo(t, t0 + 1000), 29);
        t = Tentativi{};
        for (int i = 1; i <= 4; ++i)
            t = Tentativi{t.errati + 1, t0 + 40000 + i};
        QCOMPARE(SecondiPrimaDelProssimo(t, t0 + 40005), 0);
        t = Tentativi{t.errati + 1, t0 + 40010};
        QCOMPARE(SecondiPrimaDelProssimo(t, t0 + 40010), 30);
    }
};

QTEST_GUILESS_MAIN(TestParola)
#include "test_parola.moc"
