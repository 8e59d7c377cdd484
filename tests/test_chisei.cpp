// Who plays: the register is opened once the splash screen is on display;
// with classes in it "Chi sei?" asks for a class (when there are several) and
// a pupil, or a guest; the pupil's answers reach the register's file, a
// guest's go nowhere; the main menu shows who plays. A register that cannot be
// opened is said once and left as it was.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>
#include <thread>

#include "app/modulo1.h"
#include "app/registroapp.h"
#include "archiviomemoria.h"
#include "registro/archivio.h"
#include "services/etichetta.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "supporto.h"

namespace {

// One class to put into the register: its name and its pupils in the order they are added. That
// order is often not the one the screens show, so tests can tell sorting from insertion. The list
// may be empty, which gives a class without pupils.
struct ClasseProva {
    QString nome;
    QStringList alunni;
};

// The register's file filled as the teacher would, then closed: the program
// finds it so when it starts.
void Prepara(const QList<ClasseProva> &classi)
{
    QString errore;
    std::unique_ptr<registro::Archivio> a(ApriRegistro(&errore));
    // Inside a helper a failed check marks the running test as failed but returns from this
    // function alone; the calling test goes on to its next statement.
    QVERIFY2(a, qPrintable(errore));
    for (const ClasseProva &c : classi) {
        // The new class's id ties each pupil below to it. An id of zero or less counts as failure,
        // with the reason in errore.
        const qint64 id = a->AggiungiClasse(c.nome, &errore);
        QVERIFY2(id > 0, qPrintable(errore));
        for (const QString &n : c.alunni)
            QVERIFY2(a->AggiungiAlunno(id, n, &errore) > 0, qPrintable(errore));
    }
    // Svuota has to report success before the handle is destroyed at the end of the function, else
    // the start that follows could find a file without all its classes and pupils.
    QVERIFY(a->Svuota(5000));
}

// The answers in the register's file, read as the teacher's tools would:
// pupil, screen, answer given, verdict.
QStringList RigheDelFile(const QString &percorso)
{
    // A file that does not open leaves this list empty, the same result as a register without
    // answers.
    QStringList righe;
    {
        // The connection has a name of its own, so it does not replace the default one. The inner
        // block makes db and the query go out of scope before removeDatabase, which Qt requires: a
        // connection still in use when removed leaves its queries invalid.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lettura_chisei"));
        db.setDatabaseName(percorso);
        // Read-only, so that looking cannot change the file, and a missing file fails to open
        // instead of being created empty.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // The inner join leaves out an answer whose pupil is no longer in alunni. The order by
            // id gives the rows a fixed sequence, so that a test can compare whole lists.
            q.exec(QStringLiteral("SELECT a.nome, r.schermata, r.data, r.esito FROM risposte r "
                                  "JOIN alunni a ON a.id = r.alunno ORDER BY r.id"));
            while (q.next())
                righe << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString()}.join(QLatin1Char('|'));
        }
    }
    // Taking the name away lets the helper be called again, by this test or a later one, without a
    // warning about a duplicate connection.
    QSqlDatabase::removeDatabase(QStringLiteral("lettura_chisei"));
    return righe;
}

// Read from the environment at each call and not kept, because a test may change the variable
// while it runs.
QString FileRegistro() { return qEnvironmentVariable("VIRGOLATI_REGISTRO"); }

// The buttons of "Chi sei?" named nome, in their order.
QList<QPushButton *> Bottoni(Schermata *s, const QString &nome)
{
    QList<QPushButton *> b;
    // The index grows from 0 until Controllo finds nothing, so the list ends at the first missing
    // index.
    for (int i = 0; auto *p = Controllo<QPushButton>(s, nome, i); ++i)
        b << p;
    return b;
}

QStringList NomiAccessibili(const QList<QPushButton *> &bottoni)
{
    // The accessible name is compared, not the button's text: the text doubles an ampersand to
    // have it drawn, while the accessible name gives "Anna & Marco" as it was typed.
    QStringList n;
    for (QPushButton *b : bottoni)
        n << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
    return n;
}

// The screen on display once the window system has given it the focus.
Schermata *ConFuoco()
{
    // The current screen is taken once, before the wait: if another replaces it meanwhile, this
    // function does not follow. With no screen at all the loop is skipped and null is returned.
    Schermata *s = Ambiente::Corrente();
    QElapsedTimer t;
    t.start();
    // QTest::qWait runs the event loop, without which the window system's focus event would not be
    // delivered. After five seconds the screen is returned even without focus, and it is the
    // caller's next check that fails.
    while (s && (!QApplication::focusWidget() || QApplication::focusWidget()->window() != s) && t.elapsed() < 5000)
        QTest::qWait(1);
    return s;
}

QString Chi(Schermata *menu)
{
    // A menu without the label gives "(none)", so a comparison fails with a readable text instead
    // of a null pointer being followed.
    auto *l = Controllo<QLabel>(menu, QStringLiteral("LabelAlunno"));
    return l ? l->text() : QStringLiteral("(none)");
}

// Whether the splash screen had been painted when the register was opened.
struct Guardia : QObject {
    // Goes from false to true at the first paint seen and is not set back here, so each test that
    // needs it makes a new object.
    bool dipinto = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Installed on the application, the filter sees the events of every object in the main
        // thread, hence the widget test before the static_cast. Painting any child of the splash
        // counts too, as window() climbs to the screen that holds it.
        if (e->type() == QEvent::Paint && o->isWidgetType())
            if (auto *s = qobject_cast<Schermata *>(static_cast<QWidget *>(o)->window());
                s && s->Nome() == QLatin1String("FormAvvio"))
                dipinto = true;
        // False lets the event go on to its receiver; true would swallow the paint and the splash
        // would not be drawn.
        return false;
    }
};
// The opener below is passed as a plain function and can carry no object with it, so it reaches
// the test's filter and its results through these three globals. The test sets them before the
// start and clears the pointer before its filter goes.
Guardia *guardia = nullptr;
int aperture = 0;
bool dipintoAllApertura = false;
// Stands in for the real opener: it counts the call and copies the painted flag before passing the
// work on, so that the flag tells what was on display when the opening began, not when it ended.
registro::Archivio *ApriGuardato(const QString &percorso, int permessi, QString *errore)
{
    ++aperture;
    dipintoAllApertura = guardia && guardia->dipinto;
    return virgolati_apri_archivio(percorso, permessi, errore);
}

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row. The cleanup slot runs after a test function has
// returned, so after its local Ambiente has been destroyed.
class TestChiSei : public QObject {
    Q_OBJECT

private slots:
    // Each test's start takes the lock in its own runtime folder.
    void cleanup() { RilasciaBloccoCopiaUnica(); }
    void senzaClassiSiGiocaComeOspite();
    void ilRegistroSiApreDopoLoSplash();
    void unaClasseMostraSubitoGliAlunni();
    void dueClassiPoiAlunniInOrdine();
    void ospiteNonLasciaRisposte();
    void lAlunnoLasciaLeSueRisposte();
    void cambiaAlunnoTornaAChiSei();
    void lInsegnanteCambiaIlRegistro();
    void leggeINomi();
    void soloTastiera();
    void soloDito();
    void tantiAlunniStanno_data();
    void tantiAlunniStanno();
    void ilMenuHaPosto_data();
    void ilMenuHaPosto();
    void dovEIlRegistro_data();
    void dovEIlRegistro();
    void registroGuastoDettoUnaVolta();
    void erroreDiScritturaDettoUnaVolta();
    void registroDellInsegnante();
    void testiDelRegistro();
};

// Prepara is not called, so the register opens without classes. The start button must then lead
// straight to FormMenu, with no question in between and no destination for the answers.
void TestChiSei::senzaClassiSiGiocaComeOspite()
{
    Ambiente amb;
    amb.RndLibero(1);
    Schermata *avvio = AvviaFinoAlloSplash();
    QVERIFY(avvio);
    QVERIFY(RegistroAperto());
    Clicca(avvio, QStringLiteral("BottoneAvvio"));
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
    // As today: nobody to name, nobody to change.
    QVERIFY(!Controllo<QWidget>(menu, QStringLiteral("LabelAlunno")));
    QVERIFY(!Controllo<QWidget>(menu, QStringLiteral("CambiaAlunno")));
    QVERIFY(!registro::DestinazioneAttuale());
    QVERIFY(amb.messaggi.isEmpty());
}

void TestChiSei::ilRegistroSiApreDopoLoSplash()
{
    Ambiente amb;
    amb.RndLibero(2);
    Guardia g;
    guardia = &g;
    // The filter and the counting opener must be in place before Main, or the first paint or the
    // opening itself could pass unseen.
    qApp->installEventFilter(&g);
    aperture = 0;
    dipintoAllApertura = false;
    ImpostaApriArchivio(&ApriGuardato);
    QVERIFY(Main());
    // Main has shown the splash screen and nothing more.
    Schermata *avvio = Ambiente::Corrente();
    QVERIFY(avvio && avvio->isVisible());
    // Checked before anything here runs the event loop: the register must not have been opened
    // inside Main, but by an event handled after it.
    QCOMPARE(aperture, 0);
    QVERIFY(!RegistroAperto());
    // The macro keeps running events until the register is open or five seconds have passed; this
    // is what gives the program the chance to paint and then open it.
    QTRY_VERIFY_WITH_TIMEOUT(RegistroAperto(), 5000);
    QCOMPARE(aperture, 1);
    QVERIFY(dipintoAllApertura);
    // Once: the splash painted again does not open it again.
    avvio->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(aperture, 1);
    // The filter is a local object, so both the application and the global pointer must let go of
    // it before the function returns.
    qApp->removeEventFilter(&g);
    guardia = nullptr;
}

void TestChiSei::unaClasseMostraSubitoGliAlunni()
{
    Ambiente amb;
    amb.RndLibero(3);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Marco"), QStringLiteral("anna"), QStringLiteral("Luca")}}});
    Schermata *avvio = AvviaFinoAlloSplash();
    Clicca(avvio, QStringLiteral("BottoneAvvio"));
    Schermata *s = Ambiente::Corrente();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    QCOMPARE(Testo(s, QStringLiteral("Label1")), QStringLiteral("Chi sei?"));
    QVERIFY(Bottoni(s, QStringLiteral("Classe")).isEmpty());
    // Added as Marco, anna, Luca and shown as anna, Luca, Marco: the order ignores case. By plain
    // character codes the lowercase "anna" would come last.
    QCOMPARE(NomiAccessibili(Bottoni(s, QStringLiteral("Alunno"))),
             (QStringList{QStringLiteral("anna"), QStringLiteral("Luca"), QStringLiteral("Marco")}));
    QCOMPARE(Testo(s, QStringLiteral("Ospite")), QStringLiteral("Ospite"));
    // One class: no way back to the classes.
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("Indietro")));
}

void TestChiSei::dueClassiPoiAlunniInOrdine()
{
    Ambiente amb;
    amb.RndLibero(4);
    // Names that strain sorting and drawing together: lowercase, accents, quotes, an ampersand
    // that Qt would read as a shortcut mark, an emoji outside the basic plane, and one that looks
    // like markup.
    const QStringList nomi = {QStringLiteral("zoe"),          QStringLiteral("Émile"),
                              QStringLiteral("Anna & Marco"), QStringLiteral("Bruno"),
                              QStringLiteral("Ángela"),       QStringLiteral("Luca \"il Rosso\" D'Amico"),
                              QStringLiteral("Lía 🦊"),       QStringLiteral("<b>Pia</b>")};
    // "5ª A" is added first but must be shown second, so index 0 below means "4ª B" and index 1
    // "5ª A".
    Prepara({{QStringLiteral("5ª A"), {QStringLiteral("Carla")}}, {QStringLiteral("4ª B"), nomi}});
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Schermata *s = Ambiente::Corrente();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    QCOMPARE(NomiAccessibili(Bottoni(s, QStringLiteral("Classe"))),
             (QStringList{QStringLiteral("4ª B"), QStringLiteral("5ª A")}));
    QVERIFY(Bottoni(s, QStringLiteral("Alunno")).isEmpty());
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("Ospite")));
    Clicca(s, QStringLiteral("Classe"), 0);
    s = Ambiente::Corrente();
    const QList<QPushButton *> alunni = Bottoni(s, QStringLiteral("Alunno"));
    // Accents and case do not move a name away from its letter: "Ángela" comes before "Anna"
    // because g precedes n, and "Émile" stands between "Bruno" and "Lía". By character codes both
    // accented names would follow "zoe". The name starting with a sign goes before the letters.
    const QStringList attesi = {QStringLiteral("<b>Pia</b>"),
                                QStringLiteral("Ángela"),
                                QStringLiteral("Anna & Marco"),
                                QStringLiteral("Bruno"),
                                QStringLiteral("Émile"),
                                QStringLiteral("Lía 🦊"),
                                QStringLiteral("Luca \"il Rosso\" D'Amico"),
                                QStringLiteral("zoe")};
    QCOMPARE(NomiAccessibili(alunni), attesi);
    for (QPushButton *b : alunni) {
        // Shown as written: no letter taken for a shortcut, the '&' itself drawn.
        QVERIFY2(QKeySequence::mnemonic(b->text()).isEmpty(), qPrintable(b->text()));
        // A copy is taken because replace changes the string in place. Undoing the doubling turns
        // "Anna && Marco" back into "Anna & Marco", which must be one of the names expected.
        QString mostrato = b->text();
        QVERIFY(attesi.contains(mostrato.replace(QStringLiteral("&&"), QStringLiteral("&"))));
    }
    // Back to the classes, and the other class.
    Clicca(s, QStringLiteral("Indietro"));
    s = Ambiente::Corrente();
    QCOMPARE(Bottoni(s, QStringLiteral("Classe")).size(), 2);
    Clicca(s, QStringLiteral("Classe"), 1);
    s = Ambiente::Corrente();
    QCOMPARE(NomiAccessibili(Bottoni(s, QStringLiteral("Alunno"))), QStringList{QStringLiteral("Carla")});
    Clicca(s, QStringLiteral("Alunno"), 0);
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Alunno: Carla (5ª A)"));
    QVERIFY(amb.messaggi.isEmpty());
}

void TestChiSei::ospiteNonLasciaRisposte()
{
    Ambiente amb;
    amb.RndLibero(5);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Rossi")}}});
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Ospite"));
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
    QCOMPARE(Chi(menu), QStringLiteral("Ospite"));
    QVERIFY(!registro::DestinazioneAttuale());
    // Zero is the id that stands for nobody; a pupil in the register has a positive one, as
    // Prepara checks.
    QCOMPARE(Stato().IdAlunno, 0);
    Schermata *es = amb.Apri(QStringLiteral("Formmag"));
    Clicca(es, QStringLiteral("comando"), 0);
    // Either counter may have grown, since the question is random. The sum of 1 proves that the
    // click was taken as an answer, so the empty file below is due to the guest and not to a click
    // that missed.
    QCOMPARE(Stato().ContaEsatti + Stato().ContaErrati, 1);
    // Any answer wrongly queued has to reach the file before it is read; without this wait it
    // could go unnoticed.
    QVERIFY(RegistroAperto()->Svuota(5000));
    QCOMPARE(RigheDelFile(FileRegistro()), QStringList());
}

void TestChiSei::lAlunnoLasciaLeSueRisposte()
{
    Ambiente amb;
    amb.RndLibero(6);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Rossi"), QStringLiteral("Luca Bianchi")}}});
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Schermata *s = Ambiente::Corrente();
    // Index 1 is Maria Rossi although she was added first, because "Luca Bianchi" sorts before
    // her.
    QCOMPARE(Testo(s, QStringLiteral("Alunno"), 1), QStringLiteral("Maria Rossi"));
    Clicca(s, QStringLiteral("Alunno"), 1);
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria Rossi (4ª B)"));
    QCOMPARE(Stato().Alunno, QStringLiteral("Maria Rossi"));
    QCOMPARE(Stato().Classe, QStringLiteral("4ª B"));
    // The answers must go to the very register that is open, so the pointers are compared and not
    // just tested for null.
    QVERIFY(registro::DestinazioneAttuale() == RegistroAperto());
    Schermata *es = amb.Apri(QStringLiteral("Formmag"));
    // Read before the click, since answering may change what the button shows.
    const QString dato = Testo(es, QStringLiteral("comando"), 0);
    Clicca(es, QStringLiteral("comando"), 0);
    // The test does not know whether the first button is the right one, so it takes the verdict
    // from the counter: after a single answer, one correct means "1" and none means "0".
    const QString esito = Stato().ContaEsatti == 1 ? QStringLiteral("1") : QStringLiteral("0");
    // The exit writes out what is queued and closes the register.
    amb.risposte << Piattaforma::Risposta::Si;
    // The exit asks for confirmation and takes the reply queued just above, so the reply has to be
    // there before this call.
    ConfermaUscita();
    QVERIFY(amb.terminato);
    QVERIFY(!RegistroAperto());
    QVERIFY(!registro::DestinazioneAttuale());
    // Built in the column order of RigheDelFile: name, screen, answer, verdict. The button's text
    // is trimmed because the answer is stored without spaces around it.
    const QString attesa = QStringList{QStringLiteral("Maria Rossi"), QStringLiteral("Formmag"), dato.trimmed(), esito}
                               .join(QLatin1Char('|'));
    QCOMPARE(RigheDelFile(FileRegistro()), QStringList{attesa});
}

void TestChiSei::cambiaAlunnoTornaAChiSei()
{
    Ambiente amb;
    amb.RndLibero(7);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Rossi"), QStringLiteral("Luca Bianchi")}}});
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Alunno"), 0);
    Schermata *menu = Ambiente::Corrente();
    // Index 0 is Luca Bianchi, the first by name and not the first added.
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Luca Bianchi (4ª B)"));
    // Back from an exercise menu the main menu still knows who plays.
    Clicca(menu, QStringLiteral("Command3"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Command1"));
    menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Luca Bianchi (4ª B)"));
    Clicca(menu, QStringLiteral("CambiaAlunno"));
    Schermata *s = Ambiente::Corrente();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    Clicca(s, QStringLiteral("Alunno"), 1);
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Alunno: Maria Rossi (4ª B)"));
    Clicca(Ambiente::Corrente(), QStringLiteral("CambiaAlunno"));
    // Going from a pupil to a guest must also detach the destination, or the guest's answers would
    // be written under the pupil who played before.
    Clicca(Ambiente::Corrente(), QStringLiteral("Ospite"));
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Ospite"));
    QVERIFY(!registro::DestinazioneAttuale());
}

// The teacher renames or removes the pupil who plays (from the teacher's
// view) while the program runs: the next main menu shows the new name, or a
// guest, whose answers go nowhere.
void TestChiSei::lInsegnanteCambiaIlRegistro()
{
    Ambiente amb;
    amb.RndLibero(13);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Rossi"), QStringLiteral("Luca Bianchi")}}});
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Alunno"), 1);
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Alunno: Maria Rossi (4ª B)"));
    QString errore;
    registro::Archivio *a = RegistroAperto();
    // The pupil is found by id, not by name, so the id held in the state stays good after the
    // renaming and serves again for the removal below.
    QVERIFY2(a->RinominaAlunno(Stato().IdAlunno, QStringLiteral("Maria Rossi Verdi"), &errore), qPrintable(errore));
    // Command2 opens an exercise menu and Command1 there returns. The trip is needed because the
    // new name is expected on the next main menu, not on the one already displayed.
    Clicca(Ambiente::Corrente(), QStringLiteral("Command2"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Command1"));
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Alunno: Maria Rossi Verdi (4ª B)"));
    QVERIFY2(a->RimuoviAlunno(Stato().IdAlunno, &errore), qPrintable(errore));
    Clicca(Ambiente::Corrente(), QStringLiteral("Command2"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Command1"));
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Ospite"));
    QVERIFY(!registro::DestinazioneAttuale());
    // The removed pupil's id must not stay in the state: it goes back to 0 as for a guest chosen
    // by hand.
    QCOMPARE(Stato().IdAlunno, 0);
}

// With reading aloud on, a name is said as the focus comes onto it.
void TestChiSei::leggeINomi()
{
    Ambiente amb;
    amb.RndLibero(14);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Anna & Marco"), QStringLiteral("Bruno")}}});
    // Set before the screen is opened, so that the very first name to get the focus is said too.
    Stato().LeggiAdAltaVoce = true;
    QVERIFY(AvviaRegistro());
    Schermata *s = amb.Apri(QStringLiteral("FormChiSei"));
    s = ConFuoco();
    QVERIFY(s);
    // The focus starts on the first name and moves down to the second, so one move must cause both
    // names to be said.
    QVERIFY(Raggiungi(s, Controllo<QWidget>(s, QStringLiteral("Alunno"), 1), Qt::Key_Down));
    QStringList frasi;
    for (const auto &d : std::as_const(amb.dette))
        frasi << d.frase;
    // Looked for among all the phrases, as others may be said as well. The ampersand must come
    // through single, not doubled as on the button.
    QVERIFY2(frasi.contains(QStringLiteral("Anna & Marco")), qPrintable(frasi.join(QLatin1Char('|'))));
    QVERIFY2(frasi.contains(QStringLiteral("Bruno")), qPrintable(frasi.join(QLatin1Char('|'))));
}

void TestChiSei::soloTastiera()
{
    Ambiente amb;
    amb.RndLibero(8);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla"),
                                      QStringLiteral("Dario")}},
             {QStringLiteral("5ª A"), {QStringLiteral("Elena")}}});
    Schermata *avvio = AvviaFinoAlloSplash();
    // Each key that changes the screen is followed by a new call to ConFuoco: the old pointer no
    // longer means the screen on display, and a key sent before the focus arrives would find
    // nobody to take it.
    TastoAlFuoco(avvio, Qt::Key_Return);
    Schermata *s = ConFuoco();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    // The focus starts on the first class; the arrows reach the second.
    QCOMPARE(QApplication::focusWidget(), Controllo<QWidget>(s, QStringLiteral("Classe"), 0));
    QVERIFY(Raggiungi(s, Controllo<QWidget>(s, QStringLiteral("Classe"), 1), Qt::Key_Down));
    TastoAlFuoco(s, Qt::Key_Space);
    s = ConFuoco();
    QCOMPARE(NomiAccessibili(Bottoni(s, QStringLiteral("Alunno"))), QStringList{QStringLiteral("Elena")});
    QWidget *indietro = Controllo<QWidget>(s, QStringLiteral("Indietro"));
    // Where the button stands depends on the layout, so either direction will do. The second is
    // tried only when the first fails, starting from wherever the first left the focus.
    QVERIFY(Raggiungi(s, indietro, Qt::Key_Down) || Raggiungi(s, indietro, Qt::Key_Left));
    TastoAlFuoco(s, Qt::Key_Return);
    s = ConFuoco();
    // Back on the classes the focus is again on the first, so Return alone picks "4ª B"; the
    // fourth pupil, Dario, is found there next.
    TastoAlFuoco(s, Qt::Key_Return);
    s = ConFuoco();
    QWidget *dario = Controllo<QWidget>(s, QStringLiteral("Alunno"), 3);
    QVERIFY(Raggiungi(s, dario, Qt::Key_Down) || Raggiungi(s, dario, Qt::Key_Right));
    TastoAlFuoco(s, Qt::Key_Return);
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Alunno: Dario (4ª B)"));
    // From the menu, by keys, back to "Chi sei?".
    Schermata *menu = ConFuoco();
    QWidget *cambia = Controllo<QWidget>(menu, QStringLiteral("CambiaAlunno"));
    QVERIFY(Raggiungi(menu, cambia, Qt::Key_Right) || Raggiungi(menu, cambia, Qt::Key_Down));
    TastoAlFuoco(menu, Qt::Key_Return);
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormChiSei"));
}

void TestChiSei::soloDito()
{
    // An upright display, taller than it is wide, with every step made by touch and none by mouse
    // or keys.
    Ambiente amb(true, QSize(768, 1024));
    amb.RndLibero(9);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Anna"), QStringLiteral("Bruno")}},
             {QStringLiteral("5ª A"), {QStringLiteral("Elena")}}});
    Schermata *avvio = AvviaFinoAlloSplash();
    DitoTocca(Controllo<QWidget>(avvio, QStringLiteral("BottoneAvvio")));
    Schermata *s = Ambiente::Corrente();
    QCOMPARE(s->Nome(), QStringLiteral("FormChiSei"));
    DitoTocca(Controllo<QWidget>(s, QStringLiteral("Classe"), 0));
    // Each tap may bring a different screen, so the current one is asked for again before its
    // controls are looked up.
    s = Ambiente::Corrente();
    DitoTocca(Controllo<QWidget>(s, QStringLiteral("Alunno"), 1));
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Bruno (4ª B)"));
    DitoTocca(Controllo<QWidget>(menu, QStringLiteral("CambiaAlunno")));
    s = Ambiente::Corrente();
    DitoTocca(Controllo<QWidget>(s, QStringLiteral("Ospite")));
    QCOMPARE(Chi(Ambiente::Corrente()), QStringLiteral("Ospite"));
}

void TestChiSei::tantiAlunniStanno_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<int>("quanti");
    QTest::addColumn<bool>("grande");
    // Four displays, two class sizes and two text sizes give 16 rows, named like "800x600 28 large
    // text".
    for (const QSize d : {QSize(800, 600), QSize(768, 1024), QSize(1280, 1024), QSize(1920, 1080)})
        for (int n : {28, 40})
            for (bool grande : {false, true})
                QTest::addRow("%dx%d %d%s", d.width(), d.height(), n, grande ? " large text" : "")
                    << d << n << grande;
}

// Every pupil of a large class on one screen, each button a finger's size,
// none over another or off the screen, every name whole.
void TestChiSei::tantiAlunniStanno()
{
    QFETCH(QSize, display);
    QFETCH(int, quanti);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    amb.RndLibero(10);
    QStringList nomi;
    const QStringList cognomi = {QStringLiteral("Bianchi"), QStringLiteral("Esposito"),
                                 QStringLiteral("Mastrogiacomo"), QStringLiteral("Rossi")};
    // The counter at the end keeps names distinct while the lengths vary: i = 0 gives "Luca
    // Bianchi 1", i = 1 "Maria Vittoria Esposito 2", i = 2 "Maria Vittoria Mastrogiacomo 3".
    for (int i = 0; i < quanti; ++i)
        nomi << QStringLiteral("%1 %2 %3").arg(i % 3 ? QStringLiteral("Maria Vittoria") : QStringLiteral("Luca"),
                                               cognomi[i % 4]).arg(i + 1);
    // A name with '&' is fitted as the others, not left to run off the button.
    nomi[3] = QStringLiteral("Anna & Marco D'Amico Mastrogiacomo");
    // The second class is there so that the pupils' page also has the way back, which takes room
    // and is measured with the rest.
    Prepara({{QStringLiteral("4ª B"), nomi}, {QStringLiteral("5ª A"), {QStringLiteral("Elena")}}});
    // Set before the screen is built, because the layout is worked out for the text size in force.
    Stato().TestoGrande = grande;
    QVERIFY(AvviaRegistro());
    Schermata *classi = amb.Apri(QStringLiteral("FormChiSei"));
    Clicca(classi, QStringLiteral("Classe"), 0);
    Schermata *s = Ambiente::Corrente();
    QList<QPushButton *> tutti = Bottoni(s, QStringLiteral("Alunno"));
    QCOMPARE(tutti.size(), quanti);
    // Either may be null if the screen lacks it; the first check in the loop catches that before
    // the pointer is used.
    tutti << Controllo<QPushButton>(s, QStringLiteral("Ospite")) << Controllo<QPushButton>(s, QStringLiteral("Indietro"));
    // The smallest side for a finger is worked out from the display's dots per inch, so the limit
    // in pixels follows the density and is not a fixed number.
    const int lato = LatoMinimoTasto(Piattaforma::PuntiPerPollice());
    const QRect area = s->Area()->rect();
    QList<QRect> posti;
    QSet<double> punti;
    for (QPushButton *b : tutti) {
        QVERIFY(b && b->isVisible());
        const QRect r = b->geometry();
        QVERIFY2(area.contains(r), qPrintable(b->text()));
        QVERIFY2(r.width() >= lato && r.height() >= lato,
                 qPrintable(QStringLiteral("%1: %2x%3, a finger needs %4").arg(b->text()).arg(r.width()).arg(r.height()).arg(lato)));
        // Each button is compared with those before it, which covers every pair once: 28 pupils
        // and two more buttons make 435 pairs. Buttons that touch without sharing a pixel do not
        // intersect.
        for (const QRect &altro : std::as_const(posti))
            QVERIFY2(!altro.intersects(r), qPrintable(b->text()));
        posti << r;
        // The name is drawn whole, in a type a pupil reads.
        auto *bottone = qobject_cast<Bottone *>(b);
        QVERIFY(bottone);
        const QFont f = bottone->CarattereDisegnato();
        const QFontMetrics m(f);
        // A name with an ampersand is measured as it is seen, from the accessible name, because
        // the doubled sign in the text would make it wider. Without an accessible name the text
        // itself is what is drawn.
        const QString mostrato = b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
        // boundingRect wraps the text within the space given but returns a larger rectangle when
        // it does not fit, so a cut name shows up as one not contained in the space.
        const QRect testo = m.boundingRect(bottone->SpazioTesto(), Qt::AlignCenter | Qt::TextWordWrap, mostrato);
        QVERIFY2(bottone->SpazioTesto().contains(testo), qPrintable(b->text()));
        // Collected over all the buttons, the guest's and the way back included; a second size
        // among them would make the set larger than one.
        punti.insert(f.pointSizeF());
        QVERIFY2(QFontInfo(f).pixelSize() >= 11, qPrintable(QStringLiteral("%1 drawn at %2 px").arg(b->text()).arg(QFontInfo(f).pixelSize())));
    }
    // Every name in one size of type.
    QCOMPARE(punti.size(), 1);
}

void TestChiSei::ilMenuHaPosto_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("grande");
    for (const QSize d : {QSize(800, 600), QSize(768, 1024), QSize(1280, 1024), QSize(1920, 1080)})
        for (bool grande : {false, true})
            QTest::addRow("%dx%d%s", d.width(), d.height(), grande ? " large text" : "") << d << grande;
}

// Who plays and "Cambia alunno" stand where the main menu has room, at every
// display shape: over nothing, on the screen, their texts whole.
void TestChiSei::ilMenuHaPosto()
{
    QFETCH(QSize, display);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    amb.RndLibero(16);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Vittoria Mastrogiacomo D'Alessandro")}}});
    Stato().TestoGrande = grande;
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Alunno"), 0);
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria Vittoria Mastrogiacomo D'Alessandro (4ª B)"));
    const QRect area = menu->Area()->rect();
    // The order counts: the checks at the end take the label from index 4 and the button from
    // index 5.
    QList<QWidget *> controlli;
    for (const char *nome : {"Command2", "Command3", "Check1", "Command1", "LabelAlunno", "CambiaAlunno"})
        controlli << Controllo<QWidget>(menu, QString::fromLatin1(nome));
    for (int i = 0; i < controlli.size(); ++i) {
        QWidget *w = controlli[i];
        QVERIFY(w && w->isVisible());
        QVERIFY2(area.contains(w->geometry()), qPrintable(w->objectName()));
        // Stopping at i compares each of the 15 pairs among the six controls once, and with
        // controls already known not to be null.
        for (int j = 0; j < i; ++j)
            QVERIFY2(!controlli[j]->geometry().intersects(w->geometry()),
                     qPrintable(w->objectName() + QStringLiteral(" over ") + controlli[j]->objectName()));
    }
    auto *etichetta = qobject_cast<Etichetta *>(controlli[4]);
    // Measured with the font the label reports it draws with, which need not be the one set on the
    // widget.
    const QFontMetrics m(etichetta->CarattereDisegnato());
    QVERIFY(etichetta->SpazioTesto().contains(
        m.boundingRect(etichetta->SpazioTesto(), Qt::AlignCenter | Qt::TextWordWrap, etichetta->text())));
    auto *cambia = qobject_cast<Bottone *>(controlli[5]);
    const QFontMetrics mb(cambia->CarattereDisegnato());
    QVERIFY(cambia->SpazioTesto().contains(
        mb.boundingRect(cambia->SpazioTesto(), Qt::AlignCenter | Qt::TextWordWrap, cambia->text())));
}

void TestChiSei::dovEIlRegistro_data()
{
    QTest::addColumn<QString>("ambiente");   // VIRGOLATI_REGISTRO, relative to the test's folder; "-": unset
    QTest::addColumn<QByteArray>("impostazioni");   // the [Registro] section of the program folder's settings
    QTest::addColumn<QString>("atteso");     // relative to the test's folder; "*": the user's data folder
    QTest::addColumn<int>("permessi");
    // Both sources name a file, so the row proves that the variable wins over the setting.
    QTest::newRow("environment first") << "env.sqlite" << QByteArray("File=impostato.sqlite\r\n") << "env.sqlite" << 0600;
    // A relative path in the settings starts from the program's folder, not from the working
    // directory. The space in the name must survive the reading.
    QTest::newRow("setting, relative") << "-" << QByteArray("File=lab/registro classe.sqlite\r\n")
                                       << "lab/registro classe.sqlite" << 0600;
    // The digits are read as octal: 660 becomes 0660, reading and writing for owner and group,
    // which is 432 in decimal.
    QTest::newRow("setting, shared") << "-" << QByteArray("File=condiviso.sqlite\r\nPermessi=660\r\n")
                                     << "condiviso.sqlite" << 0660;
    QTest::newRow("data folder") << "-" << QByteArray() << "*" << 0600;
    // "9z" is not an octal number, so the bits fall back to 0600; with no File the place falls
    // back to the data folder.
    QTest::newRow("bad permission bits") << "-" << QByteArray("Permessi=9z\r\n") << "*" << 0600;
}

void TestChiSei::dovEIlRegistro()
{
    QFETCH(QString, ambiente);
    QFETCH(QByteArray, impostazioni);
    QFETCH(QString, atteso);
    QFETCH(int, permessi);
    Ambiente amb;
    const QString qui = amb.cartella() + QLatin1Char('/');
    QDir(amb.cartella()).mkpath(QStringLiteral("lab"));
    // The section is appended to the settings already there, so the others keep their values. The
    // leading line break makes its heading start on a new line whatever the file ends with.
    amb.ScriviFile(QStringLiteral("LangSetting.ini"), amb.LeggiFile(QStringLiteral("LangSetting.ini")) +
                                                          "\r\n[Registro]\r\n" + impostazioni);
    if (ambiente == QLatin1String("-"))
        qunsetenv("VIRGOLATI_REGISTRO");
    else
        qputenv("VIRGOLATI_REGISTRO", (qui + ambiente).toLocal8Bit());
    const QString dati = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Stops the test before anything is created if the data folder is not under the test's own, so
    // that a real user's register is not touched.
    QVERIFY(dati.startsWith(qui));   // the test's own data folder
    const QString file = atteso == QLatin1String("*") ? dati + QStringLiteral("/registro.sqlite") : qui + atteso;
    // Place and bits are checked as computed, before the opening; the checks after it make sure
    // that the file really created agrees with them.
    QCOMPARE(PercorsoRegistro(), file);
    QCOMPARE(PermessiRegistro(), permessi);
    QVERIFY(AvviaRegistro());
    QCOMPARE(RegistroAperto()->Percorso(), file);
    QVERIFY(QFile::exists(file));
    // Turns Qt's flags into the usual octal bits: ReadOwner and WriteOwner give 0400 | 0200 =
    // 0600. Qt's separate flags for the current user are left out, as they would count the same
    // rights twice.
    const auto bit = [](QFileDevice::Permissions p) {
        int b = 0;
        for (auto [f, v] : {std::pair{QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
                            {QFileDevice::ExeOwner, 0100}, {QFileDevice::ReadGroup, 040}, {QFileDevice::WriteGroup, 020},
                            {QFileDevice::ExeGroup, 010}, {QFileDevice::ReadOther, 04}, {QFileDevice::WriteOther, 02},
                            {QFileDevice::ExeOther, 01}})
            if (p & f)
                b |= v;
        return b;
    };
    QCOMPARE(bit(QFile::permissions(file)), permessi);
    // In the data folder the folder itself must be closed to others too: 0700 leaves it to its
    // owner alone.
    if (atteso == QLatin1String("*"))
        QCOMPARE(bit(QFile::permissions(dati)), 0700);
    QVERIFY(amb.messaggi.isEmpty());
}

void TestChiSei::registroGuastoDettoUnaVolta()
{
    Ambiente amb;
    amb.RndLibero(11);
    // The well-known SQLite heading is 16 bytes with its final zero. The zero is added apart
    // because the constructor stops at the end of the C string. With a right heading and wrong
    // contents, the file cannot be refused by its first bytes alone.
    QByteArray guasto("SQLite format 3");
    guasto += '\0';
    // Filler that is the same at every run, with values from 0 to 250: it starts 11, 48, 85.
    for (int i = 0; i < 4096; ++i)
        guasto += char((i * 37 + 11) % 251);
    QFile f(FileRegistro());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(guasto);
    f.close();
    Schermata *avvio = AvviaFinoAlloSplash();
    QVERIFY(!RegistroAperto());
    QCOMPARE(amb.messaggi.size(), 1);
    const QString testo = amb.messaggi[0].testo;
    QVERIFY2(testo.startsWith(QStringLiteral("Il registro delle risposte non si può aprire. ")), qPrintable(testo));
    // The two fixed parts are 46 and 22 characters, 68 together, so the size check below demands
    // at least 13 characters of reason between them.
    QVERIFY2(testo.endsWith(QStringLiteral(" Si gioca come ospite.")), qPrintable(testo));
    // The reason is said, in words, not as markup.
    QVERIFY(testo.size() > 80);
    QVERIFY(!Qt::mightBeRichText(testo));
    // A guest plays on; nothing asks again.
    Clicca(avvio, QStringLiteral("BottoneAvvio"));
    Schermata *menu = Ambiente::Corrente();
    QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
    QVERIFY(!registro::DestinazioneAttuale());
    Schermata *es = amb.Apri(QStringLiteral("Formmag"));
    Clicca(es, QStringLiteral("comando"), 0);
    QCOMPARE(amb.messaggi.size(), 1);
    // Compared byte for byte with what was written: a failed opening, and a guest's answer after
    // it, must not repair, empty or replace the file.
    QFile letto(FileRegistro());
    QVERIFY(letto.open(QIODevice::ReadOnly));
    QCOMPARE(letto.readAll(), guasto);
}

void TestChiSei::erroreDiScritturaDettoUnaVolta()
{
    Ambiente amb;
    ImpostaApriArchivio(&ArchivioMemoria::Apri);
    // The cast is valid because the opener set just above makes an ArchivioMemoria; with another
    // opener it would not be.
    auto *a = static_cast<ArchivioMemoria *>(AvviaRegistro());
    QVERIFY(a);
    // From the writer's thread, twice: said once, on the screens' thread.
    std::thread([a] {
        a->SegnalaErrore(QStringLiteral("il disco è pieno."));
        a->SegnalaErrore(QStringLiteral("il disco è pieno."));
    }).join();
    // The thread has ended and no event has been run yet, so a message here would have been shown
    // from the writer's thread.
    QVERIFY(amb.messaggi.isEmpty());
    QTRY_COMPARE(amb.messaggi.size(), 1);
    // One more round of events gives the second report the time to appear, if it were going to be
    // shown.
    QCoreApplication::processEvents();
    QCOMPARE(amb.messaggi.size(), 1);
    QVERIFY2(amb.messaggi[0].testo.contains(QStringLiteral("il disco è pieno.")), qPrintable(amb.messaggi[0].testo));
    // An error in writing is told but does not close the register: the same object stays open.
    QVERIFY(RegistroAperto() == a);
}

void TestChiSei::registroDellInsegnante()
{
    Ambiente amb;
    amb.RndLibero(12);
    Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Rossi")}}});
    Clicca(AvviaFinoAlloSplash(), QStringLiteral("BottoneAvvio"));
    Clicca(Ambiente::Corrente(), QStringLiteral("Ospite"));
    Schermata *menu = Ambiente::Corrente();
    auto *voce = qobject_cast<QAction *>(menu->Trova(QStringLiteral("mnuRegistro")));
    QVERIFY(voce);
    QCOMPARE(voce->text(), QStringLiteral("Registro dell'insegnante…"));
    QVERIFY(voce->isEnabled() && voce->isVisible());
    // Without the register open, the entry says why.
    ImpostaRegistroAperto(nullptr);
    ScegliMenu(menu, QStringLiteral("mnuRegistro"));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo, TestoRegistro(QStringLiteral("RegistroChiuso")));
    // Refusing to open the view must leave the same menu on display, not a new one.
    QCOMPARE(Ambiente::Corrente(), menu);
    QVERIFY(AvviaRegistro());
    // The view lives in a library loaded from beside the program. Where it was not built the test
    // checks the refusal and ends; where it is there, the test goes on to open and close the view.
    if (!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/libvirgolati_insegnante.so"))) {
        // Without the teacher's library the view is not there to open.
        ScegliMenu(menu, QStringLiteral("mnuRegistro"));
        // The second message comes after the one about the closed register.
        QCOMPARE(amb.messaggi.size(), 2);
        QVERIFY2(amb.messaggi[1].testo.startsWith(
                     QStringLiteral("Il registro dell'insegnante non è disponibile: manca una parte del programma (")),
                 qPrintable(amb.messaggi[1].testo));
        QCOMPARE(Ambiente::Corrente(), menu);
        return;
    }
    // The menu goes, the view comes over the display; when it closes a new
    // main menu comes back, still knowing who plays.
    QPointer<Schermata> vecchio = menu;
    ScegliMenu(menu, QStringLiteral("mnuRegistro"));
    // Objects released with deleteLater wait for the event loop, and processEvents called from a
    // test does not surely delete them; sending the deferred deletions makes it happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!vecchio);
    QCOMPARE(amb.messaggi.size(), 1);
    QWidget *vista = nullptr;
    // The test does not know the view's class, so it finds it by exclusion: a visible top-level
    // window that is neither a Schermata nor a menu.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<Schermata *>(w) && w->isWindow() && !w->inherits("QMenu"))
            vista = w;
    QVERIFY(vista);
    QVERIFY(!Ambiente::Corrente());
    // Closing the view is what brings the main menu back; the events are run afterwards so that
    // the new menu is there to be looked at.
    vista->close();
    QCoreApplication::processEvents();
    Schermata *ritorno = Ambiente::Corrente();
    QVERIFY(ritorno);
    QCOMPARE(ritorno->Nome(), QStringLiteral("FormMenu"));
    QCOMPARE(Chi(ritorno), QStringLiteral("Ospite"));
    QVERIFY(ritorno->isVisible());
}

// The texts a pupil sees come from the language file; the Italian built in,
// for a file without them, says the same as the Italian file.
void TestChiSei::testiDelRegistro()
{
    const QStringList chiavi = {QStringLiteral("RegistroNonAperto"), QStringLiteral("RegistroNonScrive"),
                                QStringLiteral("RegistroSenzaLibreria"), QStringLiteral("RegistroSenzaVista"),
                                QStringLiteral("RegistroChiuso"), QStringLiteral("RegistroAlunno"),
                                QStringLiteral("RegistroOspite"), QStringLiteral("RegistroSenzaServer"),
                                QStringLiteral("RegistroNonInLinea")};
    // The three lists follow the order of chiavi, so the same index means the same key in each.
    // Each block's Ambiente is destroyed before the next one is made.
    QStringList italiano, incorporato, inglese;
    {
        Ambiente amb;
        for (const QString &k : chiavi) {
            // The file itself must hold each key; otherwise TestoRegistro could answer with the
            // built-in text and the comparison below would prove nothing.
            QVERIFY2(!TestoLingua(k).isEmpty(), qPrintable(k));
            italiano << TestoRegistro(k);
        }
    }
    {
        Ambiente amb(false);
        for (const QString &k : chiavi)
            incorporato << TestoRegistro(k);
    }
    QCOMPARE(incorporato, italiano);
    {
        Ambiente amb;
        amb.RndLibero(15);
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                    amb.cartella() + QStringLiteral("/English.lng"));
        // The choice is written in the settings and also set in the running state, so that both
        // agree before any text is asked for.
        ScriviLinguaImpostata(QStringLiteral("English"));
        Stato().LinguaCorrente = QStringLiteral("English");
        for (const QString &k : chiavi)
            inglese << TestoRegistro(k);
        QCOMPARE(TestoRegistro(QStringLiteral("RegistroOspite")), QStringLiteral("Guest"));
        // The second class has no pupils but is still a class to choose from, which is what makes
        // the way back appear.
        Prepara({{QStringLiteral("4ª B"), {QStringLiteral("Maria Rossi")}}, {QStringLiteral("5ª A"), {}}});
        QVERIFY(AvviaRegistro());
        Schermata *s = amb.Apri(QStringLiteral("FormChiSei"));
        QCOMPARE(Testo(s, QStringLiteral("Label1")), QStringLiteral("Who are you?"));
        QCOMPARE(Testo(s, QStringLiteral("Ospite")), QStringLiteral("Guest"));
        Clicca(s, QStringLiteral("Classe"), 0);
        s = Ambiente::Corrente();
        QCOMPARE(Testo(s, QStringLiteral("Indietro")), QStringLiteral("Back to the classes"));
        Clicca(s, QStringLiteral("Alunno"), 0);
        Schermata *menu = Ambiente::Corrente();
        QCOMPARE(Chi(menu), QStringLiteral("Pupil: Maria Rossi (4ª B)"));
        QCOMPARE(Testo(menu, QStringLiteral("CambiaAlunno")), QStringLiteral("Change pupil"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuRegistro")), QStringLiteral("Teacher's register…"));
        // Back to Italian from the language menu: who plays is said in Italian at once.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Italiano.lng"),
                    amb.cartella() + QStringLiteral("/Italiano.lng"));
        auto *fm = menu;
        // Menu entries for languages are found by their text, since that is what tells them apart
        // here. The menu pointer is used again afterwards: the language changes on the screen
        // already open.
        QMetaObject::invokeMethod(fm, [fm] {
            for (QAction *a : fm->findChildren<QAction *>())
                if (a->text() == QLatin1String("Italiano"))
                    a->trigger();
        });
        QCoreApplication::processEvents();
        QCOMPARE(Testo(menu, QStringLiteral("CambiaAlunno")), QStringLiteral("Cambia alunno"));
        QCOMPARE(Chi(menu), QStringLiteral("Alunno: Maria Rossi (4ª B)"));
    }
    // A key missing from the English file would come back empty or in Italian; either fails here,
    // with the key's name in the message.
    for (int i = 0; i < chiavi.size(); ++i)
        QVERIFY2(!inglese[i].isEmpty() && inglese[i] != italiano[i], qPrintable(chiavi[i]));
}

// Makes the main function that creates the application and runs the slots. The include after it
// brings in the meta-object code that Q_OBJECT needs for a class declared in a source file.
QTEST_MAIN(TestChiSei)
#include "test_chisei.moc"
