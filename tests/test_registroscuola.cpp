// The program and the school's server: the administrator's settings name it,
// the register is connected to it after the first screen, a server that
// cannot be used is said once and the computer's register goes on alone; the
// main menu shows the teacher "registro non in linea" while the answers wait
// here; "Chi sei?" shows the lists as the server has them.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>
#include <thread>

#include "app/modulo1.h"
#include "app/registroapp.h"
#include "archiviomemoria.h"
#include "registro/archivio.h"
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

QTEST_MAIN(TestRegistroScuola)
#include "test_registroscuola.moc"
