// The school's server: what the settings may say of it, its tables and roles
// made and migrated on a real PostgreSQL the test starts, what each role is
// allowed by the server itself, and names of every kind through it.
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

#include "postgresprova.h"
#include "registro/scuola.h"

namespace {

const QString ParolaAlunni = QStringLiteral("Alunni-2027!");
const QString Maestra = QStringLiteral("maestra_rossi");
const QString ParolaMaestra = QStringLiteral("Maestra-2027!");
const QString Estraneo = QStringLiteral("estraneo");
const QString ParolaEstraneo = QStringLiteral("Estraneo-2027!");

// The sender's statement: an answer by its pupil's uuid, once. With no
// conflict target: naming (uuid) would make the server check SELECT on it,
// which the pupils' role does not have. The uuid is the only unique key a sent
// row can meet, the ids being always the server's.
const QString InvioRisposta = QStringLiteral(
    "INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa, data, esito, messaggio, secondi)"
    " SELECT ?, a.id, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM alunni a WHERE a.uuid = ? ON CONFLICT DO NOTHING");
const QString InvioConBersaglio = QString(InvioRisposta).replace(QStringLiteral("ON CONFLICT DO"),
                                                                 QStringLiteral("ON CONFLICT (uuid) DO"));
const QString InvioConVincolo = QString(InvioRisposta).replace(
    QStringLiteral("ON CONFLICT DO"), QStringLiteral("ON CONFLICT ON CONSTRAINT risposte_uuid_key DO"));

QVariantList Risposta(const QString &uuid, const QString &alunno, const QString &messaggio = QString())
{
    return {uuid, qint64(1798800000000), QStringLiteral("Formmag"), 1, QStringLiteral("4,8 ? 4,63"),
            QStringLiteral(">"), QStringLiteral(">"), 1, messaggio.isNull() ? QStringLiteral("") : messaggio, 2.5, alunno};
}

void ScriviFile(const QString &percorso, const QByteArray &contenuto, QFile::Permissions permessi)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenuto), contenuto.size());
    f.close();
    QVERIFY(f.setPermissions(permessi));
}

const QFile::Permissions Solo600 = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions Con640 = Solo600 | QFile::ReadGroup;
const QFile::Permissions Con644 = Con640 | QFile::ReadOther;

}  // namespace

class TestScuola : public QObject {
    Q_OBJECT

    QTemporaryDir casa_;
    int database_ = 0;

    // A connection to the school's database as utente through the program's own
    // way in; its name, or empty with the reason in *errore.
    QString Apri(const QString &utente, const QString &parola, QString *errore)
    {
        registro::Server s;
        if (!registro::LeggiServer(server_.Stringa(utente), QString(), &s, errore))
            return QString();
        const QString nome = QStringLiteral("ruolo-") + utente;
        if (QSqlDatabase::contains(nome))
            return nome;
        return registro::ApriServer(s, nome, QString(), parola, errore) ? nome : QString();
    }

    // A new empty database on the test's server, connected as its administrator.
    QSqlDatabase NuovoDatabase()
    {
        const QString nome = QStringLiteral("vuoto%1").arg(++database_);
        if (!server_.Esegui(QStringLiteral("CREATE DATABASE ") + nome))
            return QSqlDatabase();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(server_.Cartella());
        db.setDatabaseName(nome);
        db.setUserName(ServerProva::Amministratore());
        db.open();
        return db;
    }

    static QString Valore(QSqlDatabase db, const QString &sql, const QVariantList &valori = {})
    {
        QSqlQuery q(db);
        if (!Prepara(q, sql, valori) || !q.next())
            return QStringLiteral("<%1>").arg(q.lastError().text());
        return q.value(0).toString();
    }

    // Everything PreparaServer makes, written out: tables and columns, indexes,
    // grants, the versions recorded, the roles.
    static QString Fotografia(QSqlDatabase db)
    {
        QStringList parti;
        for (const char *sql :
             {"SELECT string_agg(table_name || '.' || column_name || ':' || data_type || ':' || is_nullable || ':' ||"
              " coalesce(column_default, '') || ':' || is_identity, ' ' ORDER BY table_name, ordinal_position)"
              " FROM information_schema.columns WHERE table_schema = 'public'",
              "SELECT string_agg(indexname || ':' || indexdef, ' ' ORDER BY indexname) FROM pg_indexes"
              " WHERE schemaname = 'public'",
              "SELECT string_agg(grantee || ':' || table_name || ':' || privilege_type, ' '"
              " ORDER BY grantee, table_name, privilege_type) FROM information_schema.role_table_grants"
              " WHERE table_schema = 'public'",
              "SELECT string_agg(grantee || ':' || table_name || '.' || column_name || ':' || privilege_type, ' '"
              " ORDER BY grantee, table_name, column_name, privilege_type) FROM information_schema.column_privileges"
              " WHERE table_schema = 'public' AND grantee LIKE 'virgolati\\_%'",
              "SELECT string_agg(versione::text, ' ' ORDER BY versione) FROM virgolati_schema",
              "SELECT string_agg(rolname || ':' || rolcanlogin || rolsuper || rolcreaterole || rolcreatedb, ' '"
              " ORDER BY rolname) FROM pg_roles WHERE rolname LIKE 'virgolati\\_%'"})
            parti << Valore(db, QString::fromLatin1(sql));
        return parti.join(QLatin1Char('\n'));
    }

    static void Chiudi(const QString &nome)
    {
        if (QSqlDatabase::contains(nome)) {
            QSqlDatabase::database(nome, false).close();
            QSqlDatabase::removeDatabase(nome);
        }
    }

private slots:
    void initTestCase()
    {
        // No password file of the machine's account in the way: this test's own home.
        QVERIFY(casa_.isValid());
        qputenv("HOME", QFile::encodeName(casa_.path()));
        qunsetenv("PGPASSFILE");
        for (const char *v : {"PGHOST", "PGHOSTADDR", "PGSSLMODE", "PGSERVICE"})
            qunsetenv(v);
        QVERIFY2(server_.Pronto(), qPrintable(server_.Errore()));
        {
            QSqlDatabase db = server_.Connetti(QStringLiteral("prepara"), ServerProva::Amministratore());
            QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
            QString errore;
            QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
            QCOMPARE(registro::VersioneSuServer(db), registro::VersioneServer());
        }
        Chiudi(QStringLiteral("prepara"));
        QVERIFY(server_.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni PASSWORD '%1'").arg(ParolaAlunni)));
        QVERIFY(server_.CreaUtente(Maestra, ParolaMaestra, registro::RuoloInsegnanti()));
        QVERIFY(server_.CreaUtente(Estraneo, ParolaEstraneo));
        QVERIFY(server_.Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('c1', '4ª B')")));
        QVERIFY(server_.Esegui(QStringLiteral("INSERT INTO alunni (uuid, classe, nome)"
                                              " SELECT 'a1', id, 'Rossi Anna' FROM classi WHERE uuid = 'c1'")));
        QVERIFY(server_.Esegui(InvioRisposta, Risposta(QStringLiteral("r1"), QStringLiteral("a1"))));
    }

    void cleanupTestCase()
    {
        for (const QString &n : QSqlDatabase::connectionNames())
            Chiudi(n);
    }

    // --- The settings ---

    void leggiServer_data()
    {
        QTest::addColumn<QString>("stringa");
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<bool>("accettata");
        QTest::addColumn<QString>("sslAtteso");
        // A word the message must never hold (a password given).
        QTest::addColumn<QString>("segreto");
        const QString db = QStringLiteral(" dbname=scuola user=virgolati_alunni");
        auto riga = [&](const char *nome, const QString &stringa, const QString &ssl, bool ok, const QString &atteso,
                        const QString &segreto = QString()) {
            QTest::newRow(nome) << stringa << ssl << ok << atteso << segreto;
        };
        // Local: no TLS forced.
        riga("socket folder", QStringLiteral("host=/var/run/postgresql") + db, {}, true, {});
        riga("no host", db.trimmed(), {}, true, {});
        riga("localhost", QStringLiteral("host=localhost port=5432") + db, {}, true, {});
        riga("127.0.0.1", QStringLiteral("host=127.0.0.1") + db, {}, true, {});
        riga("hostaddr 127.0.0.1", QStringLiteral("hostaddr=127.0.0.1") + db, {}, true, {});
        riga("::1", QStringLiteral("host=::1") + db, {}, true, {});
        riga("URI, socket folder", QStringLiteral("postgresql:///scuola?host=/tmp&user=virgolati_alunni"), {}, true, {});
        riga("URI, [::1]", QStringLiteral("postgresql://virgolati_alunni@[::1]/scuola"), {}, true, {});
        riga("local, SslMode=disable", QStringLiteral("host=localhost") + db, QStringLiteral("disable"), true,
             QStringLiteral("disable"));
        // Elsewhere: verify-full unless said otherwise, never below require.
        riga("a host elsewhere", QStringLiteral("host=db.scuola.it port=5432") + db, {}, true,
             QStringLiteral("verify-full"));
        riga("a name beginning with 127.", QStringLiteral("host=127.scuola.it") + db, {}, true,
             QStringLiteral("verify-full"));
        riga("hostaddr elsewhere", QStringLiteral("host=localhost hostaddr=10.0.0.5") + db, {}, true,
             QStringLiteral("verify-full"));
        riga("one of two hosts elsewhere", QStringLiteral("host=localhost,db.scuola.it") + db, {}, true,
             QStringLiteral("verify-full"));
        riga("URI elsewhere", QStringLiteral("postgresql://virgolati_alunni@db.scuola.it:5432/scuola"), {}, true,
             QStringLiteral("verify-full"));
        riga("Server= sslmode=require", QStringLiteral("host=db.scuola.it sslmode=require") + db, {}, true,
             QStringLiteral("require"));
        riga("SslMode= overrides Server=", QStringLiteral("host=db.scuola.it sslmode=require") + db,
             QStringLiteral(" verify-ca "), true, QStringLiteral("verify-ca"));
        riga("SslMode= overrides a refused one", QStringLiteral("host=db.scuola.it sslmode=disable") + db,
             QStringLiteral("verify-full"), true, QStringLiteral("verify-full"));
        riga("elsewhere, SslMode=disable", QStringLiteral("host=db.scuola.it") + db, QStringLiteral("disable"), false, {});
        riga("elsewhere, SslMode=allow", QStringLiteral("host=db.scuola.it") + db, QStringLiteral("allow"), false, {});
        riga("elsewhere, SslMode=prefer", QStringLiteral("host=db.scuola.it") + db, QStringLiteral("prefer"), false, {});
        riga("elsewhere, Server= sslmode=disable", QStringLiteral("host=10.1.2.3 sslmode=disable") + db, {}, false, {});
        riga("unknown SslMode", QStringLiteral("host=localhost") + db, QStringLiteral("verify_full"), false, {});
        riga("unknown sslmode in Server=", QStringLiteral("host=localhost sslmode=sicuro") + db, {}, false, {});
        // Passwords: never in the settings, never said back.
        riga("a password", QStringLiteral("host=localhost password=Segreto77") + db, {}, false, {},
             QStringLiteral("Segreto77"));
        riga("a key's password", QStringLiteral("host=localhost sslkey=/k sslpassword=Segreto77") + db, {}, false, {},
             QStringLiteral("Segreto77"));
        riga("a password in the URI", QStringLiteral("postgresql://virgolati_alunni:Segreto77@db.scuola.it/scuola"), {},
             false, {}, QStringLiteral("Segreto77"));
        riga("a password as a URI parameter", QStringLiteral("postgresql://db.scuola.it/scuola?password=Segreto77"), {},
             false, {}, QStringLiteral("Segreto77"));
        riga("a password with a blank, unquoted", QStringLiteral("host=localhost password=Segr eto77") + db, {}, false,
             {}, QStringLiteral("eto77"));
        riga("a password badly percent-encoded", QStringLiteral("postgresql://u:Segr%zzeto77@db.scuola.it/scuola"), {},
             false, {}, QStringLiteral("Segr"));
        riga("a password in an unterminated quote", QStringLiteral("host=localhost password='Segreto77"), {}, false, {},
             QStringLiteral("Segreto77"));
        // Not libpq's format, or not for us.
        riga("a word without =", QStringLiteral("host=localhost scuola"), {}, false, {});
        riga("an unknown keyword", QStringLiteral("host=localhost colore=rosso"), {}, false, {});
        riga("an unknown URI parameter", QStringLiteral("postgresql://localhost/scuola?colore=rosso"), {}, false, {});
        riga("a service", QStringLiteral("service=scuola"), {}, false, {});
        riga("port 0", QStringLiteral("host=localhost port=0") + db, {}, false, {});
        riga("port 65536", QStringLiteral("host=localhost port=65536") + db, {}, false, {});
        riga("port in the URI out of range", QStringLiteral("postgresql://localhost:99999/scuola"), {}, false, {});
        riga("port not a number", QStringLiteral("host=localhost port=cinque") + db, {}, false, {});
        riga("a semicolon in an option", QStringLiteral("host=localhost sslrootcert=/a;b") + db, {}, false, {});
    }
    void leggiServer()
    {
        QFETCH(QString, stringa);
        QFETCH(QString, sslmode);
        QFETCH(bool, accettata);
        QFETCH(QString, sslAtteso);
        QFETCH(QString, segreto);
        registro::Server s;
        s.host = QStringLiteral("rimasto");
        QString errore;
        QCOMPARE(registro::LeggiServer(stringa, sslmode, &s, &errore), accettata);
        if (!accettata) {
            QVERIFY(!errore.trimmed().isEmpty());
            if (!segreto.isEmpty())
                QVERIFY2(!errore.contains(segreto), qPrintable(errore));
            // Nothing half-read is left for the caller.
            QVERIFY(s.Vuoto());
            return;
        }
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QCOMPARE(s.sslmode, sslAtteso);
        QCOMPARE(s.Locale(), sslAtteso.isEmpty() || sslAtteso == QLatin1String("disable"));
    }

    void leggiServerLeggeOgniParte()
    {
        registro::Server s;
        QString errore;
        QVERIFY2(registro::LeggiServer(QStringLiteral("postgresql://virgolati_alunni@db.scuola.it:6543/registro"
                                                      "?sslrootcert=/etc/virgolati/server.crt&connect_timeout=3"),
                                       QString(), &s, &errore),
                 qPrintable(errore));
        QCOMPARE(s.host, QStringLiteral("db.scuola.it"));
        QCOMPARE(s.porta, 6543);
        QCOMPARE(s.database, QStringLiteral("registro"));
        QCOMPARE(s.utente, QStringLiteral("virgolati_alunni"));
        QCOMPARE(s.opzioni, (QStringList{QStringLiteral("connect_timeout=3"),
                                         QStringLiteral("sslrootcert=/etc/virgolati/server.crt")}));
        QCOMPARE(s.Descrizione(), QStringLiteral("host=db.scuola.it port=6543 dbname=registro user=virgolati_alunni "
                                                 "sslmode=verify-full"));
        QVERIFY(registro::LeggiServer(QStringLiteral("host=/tmp dbname=scuola user=virgolati_alunni"), QString(), &s,
                                      &errore));
        QCOMPARE(s.Descrizione(), QStringLiteral("host=/tmp dbname=scuola user=virgolati_alunni"));
    }

    // A host left out is the one libpq's environment names, or its service's.
    void unHostDallAmbienteContaAncheLui()
    {
        registro::Server s;
        QString errore;
        qputenv("PGHOST", "db.scuola.it");
        const bool letto = registro::LeggiServer(QStringLiteral("dbname=scuola"), QStringLiteral("disable"), &s, &errore);
        qunsetenv("PGHOST");
        QVERIFY(!letto);
        qputenv("PGSERVICE", "scuola");
        const bool conServizio = registro::LeggiServer(QStringLiteral("dbname=scuola"), QString(), &s, &errore);
        qunsetenv("PGSERVICE");
        QVERIFY(conServizio);
        QCOMPARE(s.sslmode, QStringLiteral("verify-full"));
        QVERIFY(registro::LeggiServer(QStringLiteral("dbname=scuola"), QStringLiteral("disable"), &s, &errore));
    }

    void fileDellePassword_data()
    {
        QTest::addColumn<QString>("come");
        QTest::addColumn<int>("permessi");
        QTest::addColumn<bool>("accettato");
        for (const QString &come : {QStringLiteral("passfile="), QStringLiteral("PGPASSFILE"), QStringLiteral("~/.pgpass")}) {
            const QByteArray c = come.toUtf8();
            QTest::newRow(c + " 0600") << come << int(Solo600) << true;
            QTest::newRow(c + " 0640") << come << int(Con640) << false;
            QTest::newRow(c + " 0644") << come << int(Con644) << false;
        }
    }
    void fileDellePassword()
    {
        QFETCH(QString, come);
        QFETCH(int, permessi);
        QFETCH(bool, accettato);
        QTemporaryDir dir;
        const QString file = come == QLatin1String("~/.pgpass") ? casa_.filePath(QStringLiteral(".pgpass"))
                                                                 : dir.filePath(QStringLiteral("parole"));
        ScriviFile(file, "*:*:scuola:virgolati_alunni:x\n", QFile::Permissions(permessi));
        QString stringa = QStringLiteral("host=db.scuola.it dbname=scuola user=virgolati_alunni");
        if (come == QLatin1String("passfile="))
            stringa += QStringLiteral(" passfile=") + file;
        if (come == QLatin1String("PGPASSFILE"))
            qputenv("PGPASSFILE", QFile::encodeName(file));
        registro::Server s;
        QString errore;
        const bool letto = registro::LeggiServer(stringa, QString(), &s, &errore);
        const QString trovato = registro::FileParole(s);
        qunsetenv("PGPASSFILE");
        QFile::remove(casa_.filePath(QStringLiteral(".pgpass")));
        QCOMPARE(letto, accettato);
        if (!accettato)
            QVERIFY2(errore.contains(file) && errore.contains(QStringLiteral("chmod 600")), qPrintable(errore));
        else
            QCOMPARE(trovato, file);
    }

    // --- Connecting ---

    void gliAlunniEntranoColFileDellePassword()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parole"));
        ScriviFile(file, QStringLiteral("*:*:scuola:virgolati_alunni:%1\n").arg(ParolaAlunni).toUtf8(), Solo600);
        registro::Server s;
        QString errore;
        QVERIFY2(registro::LeggiServer(server_.Stringa(registro::RuoloAlunni()) + QStringLiteral(" passfile=") + file,
                                       QString(), &s, &errore),
                 qPrintable(errore));
        QVERIFY2(registro::ApriServer(s, QStringLiteral("file"), QString(), QString(), &errore), qPrintable(errore));
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("file"), false);
            QCOMPARE(Valore(db, QStringLiteral("SELECT current_user")), registro::RuoloAlunni());
            QCOMPARE(Valore(db, QStringLiteral("SELECT nome FROM classi WHERE uuid = ?"), {QStringLiteral("c1")}),
                     QStringLiteral("4ª B"));
            // Days are counted in this computer's time zone.
            const QString zona = QString::fromUtf8(QTimeZone::systemTimeZoneId());
            if (Valore(db, QStringLiteral("SELECT count(*) FROM pg_timezone_names WHERE name = ?"), {zona}) == "1")
                QCOMPARE(Valore(db, QStringLiteral("SHOW TimeZone")), zona);
        }
        Chiudi(QStringLiteral("file"));
        // The same file readable by others: refused before any connection.
        QVERIFY(QFile::setPermissions(file, Con644));
        QVERIFY(!registro::LeggiServer(server_.Stringa(registro::RuoloAlunni()) + QStringLiteral(" passfile=") + file,
                                       QString(), &s, &errore));
        QVERIFY2(errore.contains(file), qPrintable(errore));
    }

    void unaPasswordSbagliataNonVieneRipetuta_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("parola");
        QTest::newRow("the pupils' role") << registro::RuoloAlunni() << QStringLiteral("Sbagliata-99");
        QTest::newRow("a teacher") << Maestra << QStringLiteral("quasi ") + ParolaMaestra;
        QTest::newRow("no such role") << QStringLiteral("nessuno") << QStringLiteral("Sbagliata-99");
    }
    void unaPasswordSbagliataNonVieneRipetuta()
    {
        QFETCH(QString, utente);
        QFETCH(QString, parola);
        registro::Server s;
        QString errore;
        QVERIFY(registro::LeggiServer(server_.Stringa(registro::RuoloAlunni()), QString(), &s, &errore));
        QVERIFY(!registro::ApriServer(s, QStringLiteral("sbagliata"), utente, parola, &errore));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("sbagliata")));
        QVERIFY2(errore.startsWith(QStringLiteral("Il server del registro (")), qPrintable(errore));
        QVERIFY2(errore.contains(QStringLiteral("password")), qPrintable(errore));
        QVERIFY2(!errore.contains(parola), qPrintable(errore));
        // The right one, for the same role, gets in.
        if (utente == Maestra) {
            QVERIFY2(registro::ApriServer(s, QStringLiteral("giusta"), utente, ParolaMaestra, &errore),
                     qPrintable(errore));
            Chiudi(QStringLiteral("giusta"));
        }
    }

    // --- The schema ---

    void schemaNuovoEDueVolte()
    {
        QSqlDatabase db = NuovoDatabase();
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QCOMPARE(registro::VersioneSuServer(db), 0);
        QString errore;
        QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
        QCOMPARE(registro::VersioneSuServer(db), registro::VersioneServer());
        const QString prima = Fotografia(db);
        QVERIFY2(prima.contains(QStringLiteral("risposte.ricevuta:bigint:NO")), qPrintable(prima));
        QVERIFY2(prima.contains(QStringLiteral("virgolati_insegnanti:risposte:DELETE")), qPrintable(prima));
        QVERIFY2(prima.contains(QStringLiteral("virgolati_alunni:risposte.uuid:INSERT")), qPrintable(prima));
        QVERIFY2(!prima.contains(QLatin1Char('<')), qPrintable(prima));
        QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
        QCOMPARE(Fotografia(db), prima);
    }

    void migrazioneDallaVersioneUno()
    {
        QSqlDatabase db = NuovoDatabase();
        QVERIFY(db.isOpen());
        QString errore;
        QVERIFY2(registro::PreparaServer(db, &errore, 1), qPrintable(errore));
        QCOMPARE(registro::VersioneSuServer(db), 1);
        QCOMPARE(Valore(db, QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'risposte_alunno_schermata'")),
                 QStringLiteral("0"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('c1', '4ª B')")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) SELECT 'a1', id, 'Rossi Anna' FROM classi")));
        QVERIFY(Prepara(q, InvioRisposta, Risposta(QStringLiteral("r1"), QStringLiteral("a1"))));
        QVERIFY(Prepara(q, InvioRisposta, Risposta(QStringLiteral("r2"), QStringLiteral("a1"))));
        const QString righe = QStringLiteral(
            "SELECT string_agg(c.nome || '/' || a.nome || '/' || r.uuid || '/' || r.quando || '/' || r.ricevuta, ' '"
            " ORDER BY r.uuid) FROM risposte r JOIN alunni a ON a.id = r.alunno JOIN classi c ON c.id = a.classe");
        const QString prima = Valore(db, righe);
        QVERIFY2(prima.count(QStringLiteral("4ª B/Rossi Anna/")) == 2, qPrintable(prima));
        QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
        QCOMPARE(registro::VersioneSuServer(db), registro::VersioneServer());
        QCOMPARE(Valore(db, righe), prima);
        QCOMPARE(Valore(db, QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'risposte_alunno_schermata'")),
                 QStringLiteral("1"));
        QCOMPARE(Valore(db, QStringLiteral("SELECT string_agg(versione::text, ' ' ORDER BY versione) FROM virgolati_schema")),
                 QStringLiteral("1 2"));
        // Made at once, as a new one is.
        QSqlDatabase nuovo = NuovoDatabase();
        QVERIFY(registro::PreparaServer(nuovo, &errore));
        QCOMPARE(Fotografia(db), Fotografia(nuovo));
    }

    void unDatabaseCheNonELoroVieneLasciatoStare_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("parole");
        QTest::newRow("other tables") << QStringLiteral("CREATE TABLE fatture (id int)")
                                      << QStringLiteral("altre tabelle");
        QTest::newRow("a newer version")
            << QStringLiteral("CREATE TABLE virgolati_schema (versione integer NOT NULL);"
                              " INSERT INTO virgolati_schema VALUES (1), (2), (%1)").arg(registro::VersioneServer() + 1)
            << QStringLiteral("più recente");
        QTest::newRow("another schema first") << QStringLiteral("CREATE SCHEMA altro; SET search_path = altro, public")
                                              << QStringLiteral("«altro»");
    }
    void unDatabaseCheNonELoroVieneLasciatoStare()
    {
        QFETCH(QString, sql);
        QFETCH(QString, parole);
        QSqlDatabase db = NuovoDatabase();
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        for (const QString &s : sql.split(QLatin1Char(';')))
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        const QString prima = Fotografia(db);
        QString errore;
        QVERIFY(!registro::PreparaServer(db, &errore));
        QVERIFY2(errore.contains(parole), qPrintable(errore));
        QCOMPARE(Fotografia(db), prima);
        QCOMPARE(Valore(db, QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename IN ('classi', 'alunni', 'risposte')")),
                 QStringLiteral("0"));
    }

    // --- The grants, as the server enforces them ---

    void permessi_data()
    {
        QTest::addColumn<QString>("ruolo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valori");
        QTest::addColumn<bool>("permesso");
        const QString alunni = registro::RuoloAlunni();
        const QVariantList invio = Risposta(QStringLiteral("nuova"), QStringLiteral("a1"));
        const QVariantList reinvio = Risposta(QStringLiteral("r1"), QStringLiteral("a1"));
        struct Caso {
            const char *nome;
            QString sql;
            QVariantList valori;
        };
        const QList<Caso> casi = {
            {"SELECT classi", QStringLiteral("SELECT id, uuid, nome FROM classi"), {}},
            {"SELECT alunni", QStringLiteral("SELECT id, uuid, classe, nome FROM alunni"), {}},
            {"SELECT versione", QStringLiteral("SELECT max(versione) FROM virgolati_schema"), {}},
            {"send an answer", InvioRisposta, invio},
            {"send an answer again", InvioRisposta, reinvio},
            {"send an answer, conflict on (uuid)", InvioConBersaglio, reinvio},
            {"send an answer, conflict on its constraint", InvioConVincolo, reinvio},
            {"INSERT risposte", QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, domanda, attesa,"
                                               " data, esito) SELECT 'x', id, 1, 'F', 'd', 'a', 'a', 1 FROM alunni"), {}},
            {"INSERT risposte RETURNING", QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, domanda,"
                                                         " attesa, data, esito) SELECT 'y', id, 1, 'F', 'd', 'a', 'a', 1"
                                                         " FROM alunni RETURNING id"), {}},
            {"INSERT risposte ricevuta", QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, domanda,"
                                                        " attesa, data, esito, ricevuta) SELECT 'z', id, 1, 'F', 'd',"
                                                        " 'a', 'a', 1, 0 FROM alunni"), {}},
            {"SELECT risposte", QStringLiteral("SELECT * FROM risposte"), {}},
            {"SELECT count risposte", QStringLiteral("SELECT count(*) FROM risposte"), {}},
            {"UPDATE risposte", QStringLiteral("UPDATE risposte SET esito = 0"), {}},
            {"DELETE risposte", QStringLiteral("DELETE FROM risposte"), {}},
            {"INSERT classi", QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('c9', '5ª A')"), {}},
            {"UPDATE classi", QStringLiteral("UPDATE classi SET nome = 'altra' WHERE uuid = 'c1'"), {}},
            {"DELETE classi", QStringLiteral("DELETE FROM classi WHERE uuid = 'c0'"), {}},
            {"INSERT alunni", QStringLiteral("INSERT INTO alunni (uuid, classe, nome) SELECT 'a9', id, 'Verdi Ugo'"
                                             " FROM classi"), {}},
            {"UPDATE alunni", QStringLiteral("UPDATE alunni SET nome = 'Bianchi Luca' WHERE uuid = 'a1'"), {}},
            {"DELETE alunni", QStringLiteral("DELETE FROM alunni"), {}},
            {"TRUNCATE risposte", QStringLiteral("TRUNCATE risposte"), {}},
            {"DROP TABLE risposte", QStringLiteral("DROP TABLE risposte"), {}},
            {"INSERT virgolati_schema", QStringLiteral("INSERT INTO virgolati_schema VALUES (99)"), {}},
            {"CREATE TABLE", QStringLiteral("CREATE TABLE copia (x int)"), {}},
        };
        const QSet<QString> alunniPossono = {"SELECT classi", "SELECT alunni", "SELECT versione", "send an answer",
                                             "send an answer again", "INSERT risposte"};
        const QSet<QString> insegnantiNonPossono = {"UPDATE risposte", "TRUNCATE risposte", "DROP TABLE risposte",
                                                    "INSERT virgolati_schema", "CREATE TABLE"};
        for (const Caso &c : casi) {
            const QString nome = QString::fromLatin1(c.nome);
            QTest::newRow(qPrintable(QStringLiteral("pupils: ") + nome)) << alunni << c.sql << c.valori
                                                                         << alunniPossono.contains(nome);
            QTest::newRow(qPrintable(QStringLiteral("teacher: ") + nome)) << Maestra << c.sql << c.valori
                                                                          << !insegnantiNonPossono.contains(nome);
            QTest::newRow(qPrintable(QStringLiteral("neither: ") + nome)) << Estraneo << c.sql << c.valori << false;
        }
    }
    void permessi()
    {
        QFETCH(QString, ruolo);
        QFETCH(QString, sql);
        QFETCH(QVariantList, valori);
        QFETCH(bool, permesso);
        const QHash<QString, QString> parole = {
            {registro::RuoloAlunni(), ParolaAlunni}, {Maestra, ParolaMaestra}, {Estraneo, ParolaEstraneo}};
        QString errore;
        const QString nome = Apri(ruolo, parole.value(ruolo), &errore);
        QVERIFY2(!nome.isEmpty(), qPrintable(errore));
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        const bool riuscito = Prepara(q, sql, valori);
        const QSqlError e = q.lastError();
        QVERIFY(db.rollback());
        if (permesso) {
            QVERIFY2(riuscito, qPrintable(e.text()));
        } else {
            QVERIFY(!riuscito);
            // Refused for want of a grant, not for a mistake in the statement.
            QVERIFY2(e.nativeErrorCode() == QLatin1String("42501"), qPrintable(e.nativeErrorCode() + u' ' + e.text()));
        }
    }

    // The ids are the table's own identity: no sequence is granted to anyone,
    // and the sender's insert still makes its row once.
    void nessunaSequenzaDaPermettere()
    {
        for (const QString &ruolo : {registro::RuoloAlunni(), registro::RuoloInsegnanti()})
            for (const QString &tabella : {QStringLiteral("classi"), QStringLiteral("alunni"), QStringLiteral("risposte")})
                QCOMPARE(server_.Valore(QStringLiteral("SELECT has_sequence_privilege(?::text, pg_get_serial_sequence(?::text, 'id'),"
                                                       " 'USAGE')"),
                                        {ruolo, tabella})
                             .toBool(),
                         false);
        QString errore;
        const QString nome = Apri(registro::RuoloAlunni(), ParolaAlunni, &errore);
        QVERIFY2(!nome.isEmpty(), qPrintable(errore));
        QSqlQuery q(QSqlDatabase::database(nome, false));
        const QVariantList r = Risposta(QStringLiteral("una volta"), QStringLiteral("a1"));
        QVERIFY2(Prepara(q, InvioRisposta, r), qPrintable(q.lastError().text()));
        QVERIFY2(Prepara(q, InvioRisposta, r), qPrintable(q.lastError().text()));
        QCOMPARE(server_.Valore(QStringLiteral("SELECT count(*) FROM risposte WHERE uuid = 'una volta'")).toInt(), 1);
        // A pupil gone from the server: the answer is dropped, not refused.
        QVERIFY2(Prepara(q, InvioRisposta, Risposta(QStringLiteral("orfana"), QStringLiteral("nessuno"))),
                 qPrintable(q.lastError().text()));
        QCOMPARE(server_.Valore(QStringLiteral("SELECT count(*) FROM risposte WHERE uuid = 'orfana'")).toInt(), 0);
    }

    // --- Names ---

    void nomiDiOgniSorta_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("apostrophe") << QStringLiteral("D'Amico Nicolò");
        QTest::newRow("double quotes") << QStringLiteral("Zoë \"la rossa\"");
        QTest::newRow("backslash") << QStringLiteral("C:\\alunni\\ \\' \\\\");
        QTest::newRow("injection") << QStringLiteral("'); DROP TABLE risposte; --");
        QTest::newRow("dollar quotes") << QStringLiteral("$$ $x$ ?");
        QTest::newRow("emoji") << QStringLiteral("Luca 🦊👍🏽👩‍👩‍👧");
        QTest::newRow("accents") << QStringLiteral("Ana María Ñúñez Çelik");
        QTest::newRow("right to left") << QStringLiteral("مريم נועה");
        QTest::newRow("markup") << QStringLiteral("<b>Rossi</b> & Figli &amp;");
        QTest::newRow("decomposed accents") << QStringLiteral("Nicolo\u0300");
        QTest::newRow("blanks around") << QStringLiteral("  Rossi\tAnna ");
    }
    void nomiDiOgniSorta()
    {
        QFETCH(QString, nome);
        static int n = 0;
        const QString uuid = QStringLiteral("nome-%1").arg(++n);
        QString errore;
        const QString maestra = Apri(Maestra, ParolaMaestra, &errore);
        QVERIFY2(!maestra.isEmpty(), qPrintable(errore));
        const QString alunni = Apri(registro::RuoloAlunni(), ParolaAlunni, &errore);
        QVERIFY2(!alunni.isEmpty(), qPrintable(errore));
        QSqlQuery m(QSqlDatabase::database(maestra, false));
        QVERIFY2(Prepara(m, QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?) RETURNING id"), {uuid, nome})
                     && m.next(),
                 qPrintable(m.lastError().text()));
        const qint64 classe = m.value(0).toLongLong();
        QVERIFY2(Prepara(m, QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"), {uuid, classe, nome}),
                 qPrintable(m.lastError().text()));
        // As a computer reads the lists.
        QSqlDatabase a = QSqlDatabase::database(alunni, false);
        QCOMPARE(Valore(a, QStringLiteral("SELECT nome FROM classi WHERE uuid = ?"), {uuid}), nome);
        QCOMPARE(Valore(a, QStringLiteral("SELECT a.nome FROM alunni a JOIN classi c ON c.id = a.classe WHERE c.nome = ?"),
                        {nome}),
                 nome);
        // Sent in an answer, read back by the teacher.
        QSqlQuery q(a);
        QVERIFY2(Prepara(q, InvioRisposta, Risposta(uuid, uuid, nome)), qPrintable(q.lastError().text()));
        QCOMPARE(Valore(QSqlDatabase::database(maestra, false),
                        QStringLiteral("SELECT r.messaggio || '|' || a.nome FROM risposte r JOIN alunni a ON a.id = r.alunno"
                                       " WHERE r.uuid = ?"),
                        {uuid}),
                 nome + u'|' + nome);
        QCOMPARE(server_.Valore(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 'risposte'")).toInt(), 1);
    }

private:
    ServerProva server_;
};

QTEST_GUILESS_MAIN(TestScuola)
#include "test_scuola.moc"
