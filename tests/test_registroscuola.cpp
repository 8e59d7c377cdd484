// The program and the school's server: the administrator's settings name it,
// the register is connected to it after the first screen, a server that
// cannot be used is said once and the computer's register goes on alone; the
// main menu shows the teacher "registro non in linea" while the answers wait
// here; "Chi sei?" shows the lists as the server has them.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtTest>
#include <thread>

#include "app/modulo1.h"
#include "app/registroapp.h"
#include "archiviomemoria.h"
#include "postgresprova.h"
#include "registro/archivio.h"
#include "registro/mittente.h"
#include "registro/scuola.h"
#include "services/etichetta.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

using registro::StatoServer;

namespace {

const QString Scuola = QStringLiteral("host=/run/postgresql dbname=scuola user=virgolati_alunni");

// The program folder's settings with a [Registro] section of these lines.
void ImpostaRegistro(Ambiente &amb, const QByteArray &righe)
{
    amb.ScriviFile(QStringLiteral("LangSetting.ini"),
                   amb.LeggiFile(QStringLiteral("LangSetting.ini")) + "\n[Registro]\n" + righe);
}

// The fake register the program opened.
ArchivioMemoria *Finto() { return dynamic_cast<ArchivioMemoria *>(RegistroAperto()); }

// The sign as the main menu shows it: its text when it is on display, empty when not.
QString Segno(Schermata *menu)
{
    auto *l = Controllo<QLabel>(menu, QStringLiteral("SegnoServer"));
    return l && l->isVisible() ? l->text() : QString();
}

QString Chi(Schermata *menu)
{
    auto *l = Controllo<QLabel>(menu, QStringLiteral("LabelAlunno"));
    return l ? l->text() : QStringLiteral("(none)");
}

QStringList Nomi(Schermata *s, const QString &nome)
{
    QStringList n;
    for (int i = 0; auto *b = Controllo<QPushButton>(s, nome, i); ++i)
        n << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
    return n;
}

// A password file as libpq wants it, with these permission bits.
QString FileParole(Ambiente &amb, const QString &utente, const QString &parola, QFileDevice::Permissions permessi)
{
    const QString percorso = amb.cartella() + QStringLiteral("/pgpass");
    amb.ScriviFile(QStringLiteral("pgpass"), ("*:*:*:" + utente + ":" + parola + "\n").toUtf8());
    QFile::setPermissions(percorso, permessi);
    return percorso;
}

}  // namespace

class TestRegistroScuola : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { RilasciaBloccoCopiaUnica(); }

    void leImpostazioniDelloAmministratore_data();
    void leImpostazioniDelloAmministratore();
    void siCollegaDopoLaPrimaSchermata();
    void ilSegnoSegueLoStato();
    void senzaServerNessunSegno();
    void unRichiamoTardivoNonFaDanni();
    void chiSeiConGliElenchiDelServer();
    void unServerRifiutatoNonMostraSegreti_data();
    void unServerRifiutatoNonMostraSegreti();
    void unAlunnoDellaScuolaRispondeENullaSiPerde();
    void lAvvioNonCaricaIlServer();
};

void TestRegistroScuola::leImpostazioniDelloAmministratore_data()
{
    QTest::addColumn<QByteArray>("programma");   // the program folder's [Registro] lines
    QTest::addColumn<QByteArray>("utente");      // the user's own file's
    QTest::addColumn<QString>("rifiuto");        // the register's refusal
    QTest::addColumn<bool>("collegato");         // Collega called
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("sslmode");
    const QByteArray riga = "Server=" + Scuola.toUtf8() + "\n";
    QTest::newRow("none") << QByteArray() << QByteArray() << QString() << false << QString() << QString();
    QTest::newRow("blank") << QByteArray("Server=   \nSslMode=require\n") << QByteArray() << QString() << false
                           << QString() << QString();
    QTest::newRow("server") << riga << QByteArray() << QString() << true << Scuola << QString();
    QTest::newRow("server and TLS") << riga + "SslMode= verify-ca \n" << QByteArray() << QString() << true << Scuola
                                    << QStringLiteral("verify-ca");
    QTest::newRow("the user's own file names none") << QByteArray() << riga << QString() << false << QString()
                                                    << QString();
    QTest::newRow("the user's own file does not change it")
        << riga << QByteArray("Server=host=altrove dbname=x\nSslMode=disable\n") << QString() << true << Scuola
        << QString();
    QTest::newRow("refused") << riga << QByteArray()
                             << QStringLiteral("Il file delle password /casa/.pgpass può essere letto da altri.")
                             << true << Scuola << QString();
}

// Only the program folder's file names the server; what the register refuses
// is said once, and the answers are kept on this computer all the same.
void TestRegistroScuola::leImpostazioniDelloAmministratore()
{
    QFETCH(QByteArray, programma);
    QFETCH(QByteArray, utente);
    QFETCH(QString, rifiuto);
    QFETCH(bool, collegato);
    QFETCH(QString, server);
    QFETCH(QString, sslmode);
    Ambiente amb;
    if (!programma.isEmpty())
        ImpostaRegistro(amb, programma);
    if (!utente.isEmpty()) {
        QVERIFY(QDir(amb.cartella()).mkpath(QStringLiteral("config/virgolati")));
        amb.ScriviFile(QStringLiteral("config/virgolati/LangSetting.ini"), "[Registro]\n" + utente);
        QCOMPARE(PercorsoImpostazioniUtente(), amb.cartella() + QStringLiteral("/config/virgolati/LangSetting.ini"));
    }
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    ArchivioMemoria::RifiutoCollega() = rifiuto;
    QVERIFY(AvviaRegistro());
    QCOMPARE(ArchivioMemoria::Collegamenti().size(), collegato ? 1 : 0);
    if (collegato) {
        QCOMPARE(ArchivioMemoria::Collegamenti()[0].server, server);
        QCOMPARE(ArchivioMemoria::Collegamenti()[0].sslmode, sslmode);
    }
    QCOMPARE(ServerImpostato().server, server);
    const bool rifiutato = !rifiuto.isEmpty();
    QCOMPARE(amb.messaggi.size(), rifiutato ? 1 : 0);
    if (rifiutato) {
        QCOMPARE(amb.messaggi[0].testo, QStringLiteral("Il registro della scuola non si può usare: ") + rifiuto +
                                            QStringLiteral(" Le risposte restano su questo computer."));
        QCOMPARE(amb.messaggi[0].icona, Piattaforma::Icona::Errore);
        QVERIFY(!Qt::mightBeRichText(amb.messaggi[0].testo));
    }
    QCOMPARE(Finto()->Stato(), collegato && !rifiutato ? StatoServer::NonInLinea : StatoServer::Nessuno);
    // Once per run; the pupil plays on, the answers kept here.
    QVERIFY(AvviaRegistro());
    QCOMPARE(ArchivioMemoria::Collegamenti().size(), collegato ? 1 : 0);
    QCOMPARE(amb.messaggi.size(), rifiutato ? 1 : 0);
    const qint64 classe = RegistroAperto()->AggiungiClasse(QStringLiteral("4ª B"), nullptr);
    GiocaAlunno({RegistroAperto()->AggiungiAlunno(classe, QStringLiteral("Maria"), nullptr), classe,
                 QStringLiteral("Maria")},
                QStringLiteral("4ª B"));
    amb.RndLibero(3);
    Clicca(amb.Apri(QStringLiteral("Formmag")), QStringLiteral("comando"), 0);
    QCOMPARE(ArchivioMemoria::Risposte(RegistroAperto()->Percorso()).size(), 1);
}

// The register and its server come after the splash screen is on display:
// the start waits for neither.
void TestRegistroScuola::siCollegaDopoLaPrimaSchermata()
{
    Ambiente amb;
    amb.RndLibero(1);
    ImpostaRegistro(amb, "Server=" + Scuola.toUtf8() + "\n");
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    QVERIFY(Main());
    Schermata *avvio = Ambiente::Corrente();
    QVERIFY(avvio && avvio->isVisible());
    QVERIFY(ArchivioMemoria::Collegamenti().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ArchivioMemoria::Collegamenti().size(), 1, 5000);
    QCOMPARE(Finto()->Collegato().server, Scuola);
}

// Shown while the server cannot be reached, from whatever thread the sender
// tells it; hidden when it is back and once there is no server; in the
// language of the moment; not read aloud, as the menu's other labels are not.
void TestRegistroScuola::ilSegnoSegueLoStato()
{
    Ambiente amb;
    amb.RndLibero(2);
    ImpostaRegistro(amb, "Server=" + Scuola.toUtf8() + "\n");
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    Stato().LeggiAdAltaVoce = true;
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                        amb.cartella() + QStringLiteral("/English.lng")));
    QVERIFY(AvviaRegistro());
    ArchivioMemoria *a = Finto();
    QVERIFY(a);
    Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
    QTRY_COMPARE(Segno(menu), QStringLiteral("registro non in linea"));
    const struct {
        StatoServer stato;
        const char *segno;
    } passi[] = {{StatoServer::InLinea, ""},
                 {StatoServer::NonInLinea, "registro non in linea"},
                 {StatoServer::InLinea, ""},
                 {StatoServer::NonInLinea, "registro non in linea"},
                 {StatoServer::Nessuno, ""}};
    for (const auto &p : passi) {
        std::thread([a, s = p.stato] { a->ImpostaStato(s); }).join();
        QTRY_COMPARE(Segno(menu), QString::fromUtf8(p.segno));
    }
    for (const Ambiente::Detta &d : std::as_const(amb.dette))
        QVERIFY2(!d.frase.contains(QLatin1String("linea")), qPrintable(d.frase));

    // Another language: the sign in it, at once.
    std::thread([a] { a->ImpostaStato(StatoServer::NonInLinea); }).join();
    QTRY_VERIFY(!Segno(menu).isEmpty());
    QMetaObject::invokeMethod(menu, [menu] {
        for (QAction *v : menu->findChildren<QAction *>())
            if (v->text() == QLatin1String("English"))
                v->trigger();
    });
    QCoreApplication::processEvents();
    QCOMPARE(Stato().LinguaCorrente, QStringLiteral("English"));
    QCOMPARE(Segno(menu), QStringLiteral("register offline"));
    // A menu opened later shows it from the start.
    amb.RndLibero(3);
    menu = amb.Apri(QStringLiteral("FormMenu"));
    QCOMPARE(Segno(menu), QStringLiteral("register offline"));
    QVERIFY(amb.messaggi.isEmpty());
}

// Without a server the menu is as ever; nor does a state without one show it.
void TestRegistroScuola::senzaServerNessunSegno()
{
    Ambiente amb;
    amb.RndLibero(4);
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    QVERIFY(AvviaRegistro());
    Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
    QVERIFY(!Controllo<QWidget>(menu, QStringLiteral("SegnoServer")));
    // Reported anyway (a register that reports without a server): nothing.
    std::thread([a = Finto()] { a->ImpostaStato(StatoServer::NonInLinea); }).join();
    QCoreApplication::processEvents();
    QVERIFY(!Controllo<QWidget>(menu, QStringLiteral("SegnoServer")));
}

// The sender's thread may tell a change after the menu has gone, and after
// the register itself has been closed: nothing happens, and the next menu
// shows the state of the register open then.
void TestRegistroScuola::unRichiamoTardivoNonFaDanni()
{
    Ambiente amb;
    amb.RndLibero(5);
    ImpostaRegistro(amb, "Server=" + Scuola.toUtf8() + "\n");
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    QVERIFY(AvviaRegistro());
    ArchivioMemoria *a = Finto();
    QPointer<Schermata> menu = amb.Apri(QStringLiteral("FormMenu"));
    QTRY_VERIFY(!Segno(menu).isEmpty());
    // The menu goes; its sign with it.
    menu->VaiA(QStringLiteral("FormMenuGrafici"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!menu);
    std::thread([a] {
        a->ImpostaStato(StatoServer::InLinea);
        a->ImpostaStato(StatoServer::NonInLinea);
    }).join();
    QCoreApplication::processEvents();
    QCOMPARE(StatoServerAperto(), StatoServer::NonInLinea);

    // The register closed: what its sender still says is heard by nobody.
    const auto tardivo = a->Richiamo();
    QVERIFY(tardivo);
    ChiudiRegistro();
    QCOMPARE(StatoServerAperto(), StatoServer::Nessuno);
    std::thread([tardivo] { tardivo(StatoServer::NonInLinea); }).join();
    QCoreApplication::processEvents();
    QCOMPARE(StatoServerAperto(), StatoServer::Nessuno);

    // A register opened again, its server reached: an old report does not
    // make the new menu say it is not.
    QVERIFY(AvviaRegistro());
    ArchivioMemoria *nuovo = Finto();
    QVERIFY(nuovo);
    nuovo->ImpostaStato(StatoServer::InLinea);
    amb.RndLibero(6);
    Schermata *altro = amb.Apri(QStringLiteral("FormMenu"));
    QCoreApplication::processEvents();
    QVERIFY(Controllo<QWidget>(altro, QStringLiteral("SegnoServer")));
    QCOMPARE(Segno(altro), QString());
    std::thread([tardivo] { tardivo(StatoServer::NonInLinea); }).join();
    QCoreApplication::processEvents();
    QCOMPARE(Segno(altro), QString());
    QCOMPARE(StatoServerAperto(), StatoServer::InLinea);
    QVERIFY(amb.messaggi.isEmpty());
}

// The lists are the server's copy, which changes under the program: "Chi
// sei?" shows them as they are when it opens, a renamed pupil plays on under
// the new name, one removed from the server plays on as a guest.
void TestRegistroScuola::chiSeiConGliElenchiDelServer()
{
    Ambiente amb;
    amb.RndLibero(7);
    ImpostaRegistro(amb, "Server=" + Scuola.toUtf8() + "\n");
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    QVERIFY(AvviaRegistro());
    const QString percorso = RegistroAperto()->Percorso();
    ArchivioMemoria::ImpostaElenchi(percorso, {{1, QStringLiteral("4ª B")}},
                                    {{2, 1, QStringLiteral("Maria")}, {3, 1, QStringLiteral("Luca")}});
    Schermata *s = amb.Apri(QStringLiteral("FormChiSei"));
    QCOMPARE(Nomi(s, QStringLiteral("Alunno")), (QStringList{QStringLiteral("Luca"), QStringLiteral("Maria")}));
    Clicca(s, QStringLiteral("Alunno"), 1);
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria (4ª B)"));

    // Meanwhile on the server: Maria renamed, a class and a pupil more.
    ArchivioMemoria::ImpostaElenchi(percorso, {{1, QStringLiteral("4ª B")}, {7, QStringLiteral("5ª A")}},
                                    {{2, 1, QStringLiteral("Maria Rossi")},
                                     {3, 1, QStringLiteral("Luca")},
                                     {8, 7, QStringLiteral("Carla")}});
    menu->VaiA(QStringLiteral("Formmag"));
    Schermata *es = Ambiente::Corrente();
    Clicca(es, QStringLiteral("comando"), 0);
    es->VaiA(QStringLiteral("FormMenu"));
    menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria Rossi (4ª B)"));
    Clicca(menu, QStringLiteral("CambiaAlunno"));
    s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    QCOMPARE(Nomi(s, QStringLiteral("Classe")), (QStringList{QStringLiteral("4ª B"), QStringLiteral("5ª A")}));
    Clicca(s, QStringLiteral("Classe"), 1);
    s = Ambiente::Corrente();
    QCOMPARE(Nomi(s, QStringLiteral("Alunno")), QStringList{QStringLiteral("Carla")});
    Clicca(s, QStringLiteral("Alunno"), 0);
    menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Carla (5ª A)"));
    menu->VaiA(QStringLiteral("Formmag"));
    es = Ambiente::Corrente();
    Clicca(es, QStringLiteral("comando"), 0);
    const auto risposte = ArchivioMemoria::Risposte(percorso);
    QCOMPARE(risposte.size(), 2);
    QCOMPARE(risposte[0].first, qint64(2));
    QCOMPARE(risposte[1].first, qint64(8));

    // Carla removed on the server: the next menu says a guest plays.
    ArchivioMemoria::ImpostaElenchi(percorso, {{1, QStringLiteral("4ª B")}}, {{3, 1, QStringLiteral("Luca")}});
    es->VaiA(QStringLiteral("FormMenu"));
    menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Ospite"));
    QVERIFY(!registro::DestinazioneAttuale());
    QVERIFY(amb.messaggi.isEmpty());
}

void TestRegistroScuola::unServerRifiutatoNonMostraSegreti_data()
{
    QTest::addColumn<bool>("parolaNelServer");   // else a password file others may read
    QTest::newRow("a password in Server=") << true;
    QTest::newRow("a password file others may read") << false;
}

// Through the real register: what cannot be used is said once, in plain
// words, never with the password; this computer's register goes on alone.
void TestRegistroScuola::unServerRifiutatoNonMostraSegreti()
{
    QFETCH(bool, parolaNelServer);
    Ambiente amb;
    amb.RndLibero(8);
    const QString segreto = QStringLiteral("Segreto-Di-Prova-42");
    const QString parole = FileParole(amb, QStringLiteral("virgolati_alunni"), segreto,
                                      parolaNelServer ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadOther | QFileDevice::ReadGroup);
    const QString stringa = QStringLiteral("host=%1 dbname=scuola user=virgolati_alunni ").arg(amb.cartella()) +
                            (parolaNelServer ? QStringLiteral("password=") + segreto
                                             : QStringLiteral("passfile=") + parole);
    ImpostaRegistro(amb, "Server=" + stringa.toUtf8() + "\n");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("school's server cannot be used")));
    Schermata *avvio = AvviaFinoAlloSplash();
    QVERIFY(avvio && RegistroAperto());
    QCOMPARE(amb.messaggi.size(), 1);
    const QString testo = amb.messaggi[0].testo;
    QVERIFY2(testo.startsWith(QStringLiteral("Il registro della scuola non si può usare: ")), qPrintable(testo));
    QVERIFY2(testo.endsWith(QStringLiteral(" Le risposte restano su questo computer.")), qPrintable(testo));
    QVERIFY2(testo.contains(parolaNelServer ? QStringLiteral("password") : parole), qPrintable(testo));
    QVERIFY2(!testo.contains(segreto), qPrintable(testo));
    QVERIFY(!Qt::mightBeRichText(testo));
    QCOMPARE(RegistroAperto()->Stato(), StatoServer::Nessuno);
    QVERIFY(RegistroAperto()->Collegato().Vuoto());
    // This computer's register, its "Chi sei?", as without a server.
    QString errore;
    const qint64 classe = RegistroAperto()->AggiungiClasse(QStringLiteral("4ª B"), &errore);
    QVERIFY2(classe > 0, qPrintable(errore));
    QVERIFY(RegistroAperto()->AggiungiAlunno(classe, QStringLiteral("Maria"), &errore) > 0);
    Clicca(avvio, QStringLiteral("BottoneAvvio"));
    Schermata *s = Ambiente::Corrente();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    Clicca(s, QStringLiteral("Alunno"), 0);
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria (4ª B)"));
    QVERIFY(!Controllo<QWidget>(menu, QStringLiteral("SegnoServer")));
    QCOMPARE(amb.messaggi.size(), 1);
}

// The real program with a real server: a pupil of the school's lists answers
// through the screens and the answers reach the server; the server stopped,
// the menu says the register is not on line and the pupil plays on; the
// server back, every answer arrives once and the sign goes.
void TestRegistroScuola::unAlunnoDellaScuolaRispondeENullaSiPerde()
{
    ServerProva server;
    QVERIFY2(server.Pronto(), qPrintable(server.Errore()));
    {
        QSqlDatabase db = server.Connetti(QStringLiteral("prepara"), ServerProva::Amministratore());
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QString errore;
        QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prepara"));
    QVERIFY(server.Esegui(QStringLiteral("ALTER ROLE virgolati_alunni PASSWORD 'parola-degli-alunni'")));
    QVERIFY(server.Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"),
                          {QStringLiteral("classe-4b"), QStringLiteral("4ª B")}));
    for (const char *nome : {"Maria Rossi", "Luca \"il Rosso\" D'Amico"})
        QVERIFY(server.Esegui(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) SELECT ?, id, ? FROM classi"),
                              {QUuid::createUuid().toString(QUuid::WithoutBraces), QString::fromUtf8(nome)}));
    const auto righe = [&server] {
        return server.Valore(QStringLiteral("SELECT count(*) FROM risposte r JOIN alunni a ON a.id = r.alunno "
                                            "WHERE a.nome = 'Maria Rossi'")).toInt();
    };
    const auto diverse = [&server] {
        return server.Valore(QStringLiteral("SELECT count(DISTINCT uuid) FROM risposte")).toInt();
    };

    // A short wait between tries at the stopped server, and between two
    // readings of the lists: the test waits for the sender's next try, not
    // for a minute.
    const int attesa = registro::AttesaMassimaMs(), periodo = registro::PeriodoListeMs();
    registro::AttesaMassimaMs() = 300;
    registro::PeriodoListeMs() = 300;
    const auto ripristina = qScopeGuard([attesa, periodo] {
        registro::AttesaMassimaMs() = attesa;
        registro::PeriodoListeMs() = periodo;
    });
    Ambiente amb;
    amb.RndLibero(9);
    const QString parole = FileParole(amb, registro::RuoloAlunni(), QStringLiteral("parola-degli-alunni"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ImpostaRegistro(amb, "Server=" + (server.Stringa(registro::RuoloAlunni()) + QStringLiteral(" passfile=") + parole)
                                         .toUtf8() + "\n");
    Schermata *avvio = AvviaFinoAlloSplash();
    QVERIFY(avvio && RegistroAperto());
    QVERIFY2(amb.messaggi.isEmpty(), qPrintable(amb.messaggi.value(0).testo));
    QVERIFY(!RegistroAperto()->Collegato().Vuoto());
    // The lists come from the server, kept here for "Chi sei?".
    QTRY_VERIFY_WITH_TIMEOUT(!RegistroAperto()->Classi().isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(RegistroAperto()->Stato(), StatoServer::InLinea, 20000);
    Clicca(avvio, QStringLiteral("BottoneAvvio"));
    Schermata *s = Ambiente::Corrente();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    QCOMPARE(Nomi(s, QStringLiteral("Alunno")),
             (QStringList{QStringLiteral("Luca \"il Rosso\" D'Amico"), QStringLiteral("Maria Rossi")}));
    Clicca(s, QStringLiteral("Alunno"), 1);
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria Rossi (4ª B)"));
    QTRY_COMPARE(Segno(menu), QString());

    // Answers, as the pupil gives them on a screen of the menu.
    const auto rispondi = [](Schermata *menu, int quante) {
        menu->VaiA(QStringLiteral("Formmag"));
        Schermata *es = Ambiente::Corrente();
        // Each answer counted, right or wrong; "avanti" after a right one.
        const int prima = Stato().ContaEsatti + Stato().ContaErrati;
        for (int k = 0; k < 10 * quante && Stato().ContaEsatti + Stato().ContaErrati < prima + quante; ++k) {
            auto *avanti = Controllo<QPushButton>(es, QStringLiteral("BottoneAvanti"));
            if (avanti && avanti->isEnabled())
                Clicca(es, QStringLiteral("BottoneAvanti"));
            else
                Clicca(es, QStringLiteral("comando"), k % 3);
        }
        es->VaiA(QStringLiteral("FormMenu"));
        return Ambiente::Corrente();
    };
    menu = rispondi(menu, 3);
    QTRY_COMPARE_WITH_TIMEOUT(righe(), 3, 20000);
    QCOMPARE(Segno(menu), QString());

    QVERIFY2(server.Ferma(), qPrintable(server.Registro()));
    menu = rispondi(menu, 20);
    QTRY_COMPARE_WITH_TIMEOUT(Segno(menu), QStringLiteral("registro non in linea"), 20000);
    QVERIFY(RegistroAperto()->DaInviare() > 0);
    // The pupil is told nothing.
    QVERIFY2(amb.messaggi.isEmpty(), qPrintable(amb.messaggi.value(0).testo));

    QVERIFY2(server.Avvia(), qPrintable(server.Registro()));
    QTRY_COMPARE_WITH_TIMEOUT(Segno(menu), QString(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(righe(), 23, 20000);
    QCOMPARE(diverse(), 23);
    QCOMPARE(RegistroAperto()->DaInviare(), qint64(0));
    // And no more come.
    QTest::qWait(500);
    QCOMPARE(righe(), 23);

    // A pupil renamed on the server: "Chi sei?" shows the new name once the
    // lists are read again, and the pupil who plays keeps their answers.
    QVERIFY(server.Esegui(QStringLiteral("UPDATE alunni SET nome = ? WHERE nome = ?"),
                          {QStringLiteral("Maria Rossi Bianchi"), QStringLiteral("Maria Rossi")}));
    QTRY_COMPARE_WITH_TIMEOUT(RegistroAperto()->Alunni(Stato().IdClasse).value(1).nome,
                              QStringLiteral("Maria Rossi Bianchi"), 20000);
    Clicca(menu, QStringLiteral("CambiaAlunno"));
    s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(Nomi(s, QStringLiteral("Alunno")),
             (QStringList{QStringLiteral("Luca \"il Rosso\" D'Amico"), QStringLiteral("Maria Rossi Bianchi")}));
    Clicca(s, QStringLiteral("Alunno"), 1);
    menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria Rossi Bianchi (4ª B)"));
    menu = rispondi(menu, 1);
    QTRY_COMPARE_WITH_TIMEOUT(server.Valore(QStringLiteral("SELECT count(*) FROM risposte r JOIN alunni a ON "
                                                           "a.id = r.alunno WHERE a.nome = 'Maria Rossi Bianchi'"))
                                  .toInt(),
                              24, 20000);
    QCOMPARE(Segno(menu), QString());
    QVERIFY2(amb.messaggi.isEmpty(), qPrintable(amb.messaggi.value(0).testo));
}

// What the program maps before its first screen links neither Qt's SQL
// library nor libpq: they come with the register's library, loaded after the
// splash screen is on display (siCollegaDopoLaPrimaSchermata).
void TestRegistroScuola::lAvvioNonCaricaIlServer()
{
    const QDir cartella(qEnvironmentVariable("VIRGOLATI_CARTELLA"));
    const auto dipendenze = [&cartella](const char *file) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("ldd"), {cartella.filePath(QString::fromLatin1(file))});
        return p.waitForFinished(60000) && p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAll()) : QString();
    };
    for (const char *file : {"virgolati", "libvirgolati_lib.so"}) {
        const QString d = dipendenze(file);
        QVERIFY2(d.contains(QLatin1String("libQt6Core")), qPrintable(QString::fromLatin1(file) + QLatin1Char(' ') + d));
        QVERIFY2(!d.contains(QLatin1String("libQt6Sql")) && !d.contains(QLatin1String("libpq")),
                 qPrintable(QString::fromLatin1(file) + QLatin1Char('\n') + d));
    }
    // Where they are.
    const QString registro = dipendenze("libvirgolati_registro.so");
    QVERIFY2(registro.contains(QLatin1String("libQt6Sql")) && registro.contains(QLatin1String("libpq")),
             qPrintable(registro));
}

QTEST_MAIN(TestRegistroScuola)
#include "test_registroscuola.moc"
