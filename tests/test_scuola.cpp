// The school's server: its tables and roles, made on a real PostgreSQL the
// test starts.
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "postgresprova.h"
#include "registro/scuola.h"

class TestScuola : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(server_.Pronto(), qPrintable(server_.Errore()));
    }

    void preparaCreaLoSchemaEIRuoli()
    {
        {
            QSqlDatabase db = server_.Connetti(QStringLiteral("prepara"), ServerProva::Amministratore());
            QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
            QString errore;
            QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
            QCOMPARE(registro::VersioneSuServer(db), registro::VersioneServer());
            // A second run finds it done and changes nothing.
            QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("prepara"));
        QVERIFY(server_.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni PASSWORD 'alunni1'")));
        QVERIFY(server_.Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"),
                               {QStringLiteral("c1"), QStringLiteral("4ª B")}));
        {
            QSqlDatabase db = server_.Connetti(QStringLiteral("alunni"), registro::RuoloAlunni(), QStringLiteral("alunni1"));
            QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT nome FROM classi WHERE uuid = ?"));
            q.addBindValue(QStringLiteral("c1"));
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            QCOMPARE(q.value(0).toString(), QStringLiteral("4ª B"));
            QVERIFY(!q.exec(QStringLiteral("SELECT count(*) FROM risposte")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("alunni"));
    }

private:
    ServerProva server_;
};

QTEST_GUILESS_MAIN(TestScuola)
#include "test_scuola.moc"
