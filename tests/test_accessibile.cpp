// What a screen reader hears: accessible names and descriptions from the language
// file, and the descriptions that follow the exercise.
#include <QAccessible>
#include <QAction>
#include <QtTest>

#include "exercises/graphic/abaco.h"
#include "services/applicalingua.h"
#include "services/controlli.h"
#include "services/stato.h"
#include "supporto.h"

static QString Detto(QObject *o, QAccessible::Text t)
{
    QAccessibleInterface *i = o ? QAccessible::queryAccessibleInterface(o) : nullptr;
    return i ? i->text(t) : QStringLiteral("<none>");
}
static QString Nome(QObject *o) { return Detto(o, QAccessible::Name); }
static QString Descrizione(QObject *o) { return Detto(o, QAccessible::Description); }
// Shorthand for the draws queued with amb.Rnd. Read against the expected results, the value in
// play is often k plus one: V(34, 100) goes with the answer 0,35 and V(26, 99) with the numerator
// 27.
static double V(int k, int n) { return Ambiente::V(k, n); }

// The screens below open in the language of the row: the shipped file of that name.
static void InLingua(Ambiente &amb, const QString &lingua)
{
    // The shipped file is taken from beside the test program and put in the folder of this
    // Ambiente, so amb must exist already. The tests call this before amb.Apri, because the screen
    // has to find both the file and the current language when it opens.
    const QString file = lingua + QStringLiteral(".lng");
    QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + file,
                amb.cartella() + QLatin1Char('/') + file);
    Stato().LinguaCorrente = lingua;
}
// The text goes in first and Enter follows, since it is Enter that hands the answer in.
static void Rispondi(QWidget *box, const QString &testo)
{
    Scrivi(box, testo);
    PremiInvio(box);
}

// The slots ending in _data supply the rows for the slot of the same name, which runs once for
// each row and fetches its columns by name and type. The tests that need a screen create their own
// Ambiente, prepare language and draws there, and only then build or open the screen. Where a list
// called "detto" is used, the body picks its texts by position, so the Italian and English rows
// must keep the same order.
class TestAccessibile : public QObject {
    Q_OBJECT

    // A screen built but not opened, with the language file given.
    static Schermata *ConLingua(Ambiente &amb, const QByteArray &sezione)
    {
        // The caller gives only the key lines; the header is added here so that they belong to the
        // screen FormCent. The file has to be written and made current before ApplicaLingua runs.
        // The screen returned is a raw pointer that the caller must delete.
        amb.ScriviFile(QStringLiteral("L.lng"), "[FormCent]\r\n" + sezione);
        Stato().LinguaCorrente = QStringLiteral("L");
        Schermata *s = CreaSchermata(QStringLiteral("FormCent"));
        ApplicaLingua(s);
        return s;
    }

private slots:
    void modelliRiempiti_data()
    {
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QStringList>("valori");
        QTest::addColumn<QString>("testo");
        QTest::newRow("in order") << "%1 di %2" << QStringList{"3", "5"} << "3 di 5";
        QTest::newRow("any order") << "%2, poi %1" << QStringList{"3", "5"} << "5, poi 3";
        // One value may fill several places: both %1 take the 7.
        QTest::newRow("twice") << "%1 e %1" << QStringList{"7"} << "7 e 7";
        // With a single value there is nothing for %3, and the placeholder must survive unchanged
        // instead of becoming empty.
        QTest::newRow("no value: as written") << "%3 resta" << QStringList{"1"} << "%3 resta";
        // Guards against filling the placeholders one after another. Replacing %1 first would give
        // "%2 %2", and the next step would turn that into "x x"; the right result keeps the
        // inserted "%2" and fills only the second place.
        QTest::newRow("a value is not read again") << "%1 %2" << QStringList{"%2", "x"} << "%2 x";
        // A percent sign with no digit after it is ordinary text, and an empty list of values is
        // accepted.
        QTest::newRow("a lone percent") << "100%" << QStringList{} << "100%";
    }
    void modelliRiempiti()
    {
        QFETCH(QString, modello);
        QFETCH(QStringList, valori);
        QFETCH(QString, testo);
        QCOMPARE(RiempiModello(modello, valori), testo);
    }

    // C(i) for one member, C for every member without its own, Area for the screen.
    void chiaviAccessibili_data()
    {
        QTest::addColumn<QByteArray>("sezione");
        QTest::addColumn<QString>("controllo");
        // The index is -1 for a control that is not a member of an array. The row for the area
        // carries it too, but the body does not use it there.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("descrizione");
        // Two blocks of keys, one for member 5 alone and one for the whole array. The rows use
        // them singly and joined to show which key wins.
        const QByteArray uno = "Centesimo(5).AccessibleName=\"five\"\r\nCentesimo(5).AccessibleDescription=\"d5\"\r\n";
        const QByteArray tutti = "Centesimo.AccessibleName=\"any\"\r\nCentesimo.AccessibleDescription=\"d\"\r\n";
        // The explicit QByteArray matters: a bare literal would be stored as a QString and would
        // not match the type of the column.
        QTest::newRow("a control")
            << QByteArray("Frame1.AccessibleName=\"grid\"\r\nFrame1.AccessibleDescription=\"g\"\r\n")
                                   << "Frame1" << -1 << "grid" << "g";
        QTest::newRow("one member") << uno << "Centesimo" << 5 << "five" << "d5";
        // The key for member 5 must not reach member 6, which keeps the Italian text it was
        // designed with.
        QTest::newRow("not its neighbour")
            << uno << "Centesimo" << 6 << "Quadretto giallo" << "Un centesimo dell'unità";
        QTest::newRow("all members") << tutti << "Centesimo" << 6 << "any" << "d";
        // Both keys fit member 5 here, and the one with the index takes precedence over the
        // general one.
        QTest::newRow("its own first") << uno + tutti << "Centesimo" << 5 << "five" << "d5";
        // Same file as the row before, but member 99 has no key of its own and so falls back to
        // the general one.
        QTest::newRow("the others from all") << uno + tutti << "Centesimo" << 99 << "any" << "d";
        // Name and description are looked up separately: replacing the name leaves the designed
        // description in place.
        QTest::newRow("a name alone") << QByteArray("ComandoIconaSi.AccessibleName=\"Right\"\r\n") << "ComandoIconaSi"
                                      << -1 << "Right" << "Faccina sorridente: la risposta è giusta.";
        QTest::newRow("the area") << QByteArray("Area.AccessibleName=\"a\"\r\nArea.AccessibleDescription=\"b\"\r\n")
                                  << "Area" << -1 << "a" << "b";
    }
    void chiaviAccessibili()
    {
        QFETCH(QByteArray, sezione);
        QFETCH(QString, controllo);
        QFETCH(int, indice);
        QFETCH(QString, nome);
        QFETCH(QString, descrizione);
        Ambiente amb(false);
        // Declared after amb, so the screen is destroyed first, while its Ambiente still exists.
        std::unique_ptr<Schermata> s(ConLingua(amb, sezione));
        // The area is not looked up by control name; the word "Area" in a row selects the screen's
        // own accessor.
        QObject *o = controllo == QLatin1String("Area") ? s->Area() : s->Trova(controllo, indice);
        QCOMPARE(Nome(o), nome);
        QCOMPARE(Descrizione(o), descrizione);
    }

    // A small file is read by sections, its names in any case; a file larger than
    // 64000 bytes is scanned for the key exactly as written, whatever the section.
    void chiaviNeiDueModiDiLettura_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<bool>("grande");
        QTest::addColumn<bool>("letta");
        // As above, the key lines need an explicit QByteArray to match their column.
        QTest::newRow("small, as written") << QByteArray("Frame1.AccessibleName=\"x\"") << false << true;
        QTest::newRow("small, another case") << QByteArray("FRAME1.accessiblename=\"x\"") << false << true;
        QTest::newRow("large, as written") << QByteArray("Frame1.AccessibleName=\"x\"") << true << true;
        // The only row that expects the key to be missed: the scan of a large file compares letter
        // case, so the designed name remains.
        QTest::newRow("large, another case") << QByteArray("frame1.accessiblename=\"x\"") << true << false;
    }
    void chiaviNeiDueModiDiLettura()
    {
        QFETCH(QByteArray, riga);
        QFETCH(bool, grande);
        QFETCH(bool, letta);
        Ambiente amb(false);
        // The Label3 line is the control sample. It is written in its exact case and must be read
        // in all four rows, which shows that a missed Frame1 key comes from its spelling and not
        // from a file that was not read at all.
        QByteArray file = "[FormCent]\r\n" + riga + "\r\nLabel3.Caption=\"y\"\r\n";
        // The filler alone is 64000 bytes, so together with the headers and keys the file is
        // certain to pass the limit. It sits in a section of its own after the keys, leaving the
        // FormCent lines as they are in the small file.
        if (grande)
            file += "[Riempitivo]\r\n" + QByteArray(64000, 'x') + "\r\n";
        amb.ScriviFile(QStringLiteral("L.lng"), file);
        Stato().LinguaCorrente = QStringLiteral("L");
        std::unique_ptr<Schermata> s(CreaSchermata(QStringLiteral("FormCent")));
        ApplicaLingua(s.get());
        // A missed key must leave the designed Italian name, not an empty one.
        QCOMPARE(Nome(s->Trova(QStringLiteral("Frame1"))),
                 letta ? QStringLiteral("x") : QStringLiteral("Quadrato dei centesimi"));
        QCOMPARE(Caption(s->Trova(QStringLiteral("Label3"))), QStringLiteral("y"));
    }

    // A language's template takes the numbers the picture gave the designed one.
    void ilModelloDellaLinguaTieneIValori()
    {
        Ambiente amb(false);
        std::unique_ptr<Schermata> s(CreaSchermata(QStringLiteral("FormCent")));
        auto *frame = Controllo<QWidget>(s.get(), QStringLiteral("Frame1"));
        // The template and its values are set by separate calls. The frame must remember both,
        // because either can change without the other in the steps below.
        ImpostaDescrizioneAccessibile(frame, QStringLiteral("%1 gialli"));
        DescriviAccessibile(frame, {QStringLiteral("35")});
        QCOMPARE(Descrizione(frame), QStringLiteral("35 gialli"));
        amb.ScriviFile(QStringLiteral("L.lng"), "[FormCent]\r\nFrame1.AccessibleDescription=\"%1 yellow\"\r\n");
        Stato().LinguaCorrente = QStringLiteral("L");
        // Only the template changes here. No new values are passed, yet the next comparison
        // expects "35 yellow", so the 35 given earlier has to be kept and put into the new text.
        ApplicaLingua(s.get());
        QCOMPARE(Descrizione(frame), QStringLiteral("35 yellow"));
        // The opposite case: new values alone must go into the language's template, not back into
        // the designed "%1 gialli".
        DescriviAccessibile(frame, {QStringLiteral("7")});
        QCOMPARE(Descrizione(frame), QStringLiteral("7 yellow"));
    }

    // A language that lacks a key gives the designed text back, also after another
    // language has replaced it: choosing Italian again in the menu.
    void unaLinguaSenzaLaChiaveRidaIlDisegnato()
    {
        Ambiente amb(false);
        // L replaces four properties of the same button, while M below has no line for it at all.
        // Going from L to M therefore has to restore all four.
        amb.ScriviFile(QStringLiteral("L.lng"),
                       "[FormMenu]\r\nCommand2.Caption=\"Pictures\"\r\nCommand2.ToolTipText=\"t\"\r\n"
                       "Command2.AccessibleName=\"n\"\r\nCommand2.Tag=\"@L\"\r\n");
        amb.ScriviFile(QStringLiteral("M.lng"), "[Strings]\r\n0011=\"?\"\r\n");
        // Here the language comes from the settings file and not from Stato(), so the menu already
        // opens in L.
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=L\r\n");
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        // The pointer is used again after the language changes, so the test relies on the menu
        // being relabelled in place and not rebuilt.
        QObject *b = menu->Trova(QStringLiteral("Command2"));
        QCOMPARE(Caption(b), QStringLiteral("Pictures"));
        QCOMPARE(Nome(b), QStringLiteral("n"));
        // Picks the language as a user would, by triggering the menu entry whose text is the
        // language name. The entries share the control name mnuLanguage, so only their text tells
        // them apart.
        const auto scegli = [menu](const QString &lingua) {
            for (const auto &c : menu->Controlli())
                if (c.nome == QLatin1String("mnuLanguage") && qobject_cast<QAction *>(c.oggetto)->text() == lingua)
                    qobject_cast<QAction *>(c.oggetto)->trigger();
            QCOMPARE(Stato().LinguaCorrente, lingua);
        };
        scegli(QStringLiteral("L"));   // chosen again: the designed text is still the designed one
        scegli(QStringLiteral("M"));
        // If the designed text were recorded again at each change of language, the second choice
        // of L would have stored "Pictures" as the designed caption, and that would appear here.
        QCOMPARE(Caption(b), QStringLiteral("Esercizi con supporto grafico"));
        // Tooltip and tag were empty by design, so restoring them means emptying them, not leaving
        // the "t" and "@L" of the other language.
        QCOMPARE(ToolTip(b), QString());
        QCOMPARE(Tag(b), QString());
        QCOMPARE(Nome(b), QStringLiteral("Esercizi con supporto grafico"));   // a button says its caption
    }

    // The hundred-square: its frame says what it is, never how many squares are
    // yellow, which is the answer.
    void quadratoDeiCentesimi_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("detto");
        QTest::newRow("Italiano") << "Italiano"
                                  << QStringList{"Quadrato dei centesimi",
                                                 QString::fromUtf8("Un quadrato di cento quadretti: una parte è gialla."),
                                                 "", "Quadretto giallo",
                                                 "Un centesimo dell'unità", "Risposta esatta"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Hundred square",
                                                "A square of a hundred small squares: part of it is yellow.", "",
                                                "Yellow square",
                                                "One hundredth of the unit", "Right answer"};
    }
    void quadratoDeiCentesimi()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, detto);
        Ambiente amb;
        InLingua(amb, lingua);
        // The draws must be queued before the screen opens, because the first question is made on
        // opening. The 34 out of 100 gives 35 yellow squares, hence the answer 0,35 below.
        amb.Rnd({V(0, 18), V(0, 10), V(34, 100)});
        Schermata *s = amb.Apri(QStringLiteral("FormCent"));
        QObject *frame = s->Trova(QStringLiteral("Frame1"));
        QCOMPARE(Nome(frame), detto[0]);
        // The whole text is compared, so a count slipping into the description would make the test
        // fail.
        QCOMPARE(Descrizione(frame), detto[1]);
        QCOMPARE(Nome(s->Trova(QStringLiteral("Centesimo"), 34)), detto[3]);
        QCOMPARE(Descrizione(s->Trova(QStringLiteral("Centesimo"), 34)), detto[4]);
        Rispondi(Controllo<QWidget>(s, QStringLiteral("Text1")), QStringLiteral("0,35"));
        // The face is checked after a right answer, when it is the reaction the pupil gets.
        QCOMPARE(Nome(s->Trova(QStringLiteral("ComandoIconaSi"))), detto[5]);
        // The draws for the second question have to be in place before the button asks for it. The
        // description must then be the same as before, as it may not follow the new number.
        amb.Rnd({V(1, 18), V(6, 10), V(6, 9)});
        Clicca(s, QStringLiteral("BottoneAvanti"));
        QCOMPARE(Descrizione(frame), detto[1]);
    }

    // Squares that lie on the screen itself: its area counts what the pupil colours.
    void quadratiDaColorare_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("modello");
        QTest::newRow("Italiano") << "Italiano" << "%1 quadretti colorati su 100";
        QTest::newRow("English") << "English" << "%1 coloured squares out of 100";
    }
    void quadratiDaColorare()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, modello);
        Ambiente amb;
        InLingua(amb, lingua);
        amb.Rnd({V(0, 18), V(0, 10), V(35, 101)});
        Schermata *s = amb.Apri(QStringLiteral("Form100g"));
        // The count is already spoken before the first click, as zero, and not left as a bare
        // "%1".
        QCOMPARE(Descrizione(s->Area()), modello.arg(0));
        Clicca(s, QStringLiteral("Command1"));
        // The count follows the clicks: Command1 brings it from 0 to 10, Command2 adds one more
        // for 11, and starting again takes it back to 0.
        QCOMPARE(Descrizione(s->Area()), modello.arg(10));
        Clicca(s, QStringLiteral("Command2"));
        QCOMPARE(Descrizione(s->Area()), modello.arg(11));
        Clicca(s, QStringLiteral("BottoneRicomincia"));
        QCOMPARE(Descrizione(s->Area()), modello.arg(0));
    }

    // The abacus: each wire counts the beads the pupil adds and takes; the beads
    // drawn for the pupil to read are the question, and are not counted.
    void abaco_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("detto");
        QTest::newRow("Italiano") << "Italiano"
                                  << QStringList{"Filo delle decine (da)", "Filo dei centesimi (c)", "Palline: %1",
                                                 "Pallina delle decine", "Vale 10", "Palline da contare"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Tens wire (da)", "Hundredths wire (c)", "Beads: %1", "Tens bead",
                                                "Worth 10", "Beads to count"};
    }
    void abaco()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, detto);
        Ambiente amb;
        InLingua(amb, lingua);
        // The wires are numbered by IndiceFilo and not by place, so FiloDa and the others must
        // pass through that table. The screen is a parameter because two different ones are
        // examined in turn.
        const auto filo = [](Schermata *s, int posto) {
            return s->Trova(QStringLiteral("FiloAbaco"), IndiceFilo[posto]);
        };
        // 30,07 shown for the pupil to read.
        amb.Rnd({V(5, 18), V(0, 8), V(30069, 99999)});
        // The draw 30069 becomes 30070, read as thousandths: 30,070, that is 30,07.
        Schermata *b = amb.Apri(QStringLiteral("For9999b"));
        QCOMPARE(Nome(filo(b, FiloDa)), detto[0]);
        QCOMPARE(Nome(filo(b, FiloC)), detto[1]);
        // All the wires must say the same sentence, the empty ones included; a different text on a
        // wire with beads would give part of the answer away.
        for (int p = 0; p < PostiAbaco; ++p)
            QCOMPARE(Descrizione(filo(b, p)), detto[5]);
        // The first screen is closed before the second is prepared. Nothing found through b may be
        // used after this.
        delete b;

        // 40,05 to build: the wires start empty and follow the clicks.
        amb.Rnd({V(2, 18), V(3, 10), V(4004, 9999)});
        // The scale differs from the screen before: 4004 becomes 4005, read as hundredths, which
        // is 40,05.
        Schermata *a = amb.Apri(QStringLiteral("For9999a"));
        for (int p = 0; p < PostiAbaco; ++p)
            QCOMPARE(Descrizione(filo(a, p)), detto[2].arg(0));
        auto *da = Controllo<QWidget>(a, QStringLiteral("Bot_da"));
        // A left click adds a bead and a right click takes one away, so four and then one leave 4
        // - 1 = 3 on the tens wire.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(da, Qt::LeftButton);
        QTest::mouseClick(da, Qt::RightButton);
        QCOMPARE(Descrizione(filo(a, FiloDa)), detto[2].arg(3));
        // The units wire must still be at zero: clicks on the tens button change no count but
        // their own.
        QCOMPARE(Descrizione(filo(a, FiloU)), detto[2].arg(0));
        // Single beads have a name and a worth too, apart from the count spoken by their wire.
        QCOMPARE(Nome(a->Trova(QStringLiteral("pal_da"), 2)), detto[3]);
        QCOMPARE(Descrizione(a->Trova(QStringLiteral("pal_da"), 2)), detto[4]);
        Clicca(a, QStringLiteral("Bot_ricomincia"));
        QCOMPARE(Descrizione(filo(a, FiloDa)), detto[2].arg(0));
    }

    // Counting: each unit counts its strips or cells, growing with every right box;
    // the cells copied on activation speak the language of the model cell.
    void numerazione_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("detto");
        QTest::newRow("Italiano") << "Italiano"
                                  << QStringList{"Unità divisa in decimi", "%1 strisce gialle su 10", "Striscia gialla",
                                                 "%1 quadretti gialli su 100", "Quadretto giallo", "Un centesimo"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Unit in tenths", "%1 yellow strips out of 10", "Yellow strip",
                                                "%1 yellow squares out of 100", "Yellow square", "One hundredth"};
    }
    void numerazione()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, detto);
        Ambiente amb;
        InLingua(amb, lingua);
        // Steps of 0,3.
        amb.Rnd({V(0, 18), V(2, 9)});
        Schermata *s = amb.Apri(QStringLiteral("Form12"));
        // Both lambdas hold s by reference on purpose. The variable is given a second screen
        // further down, and a copy of the pointer would still refer to the deleted one.
        const auto unita = [&s](int u) { return s->Trova(QStringLiteral("Picture1"), u); };
        const auto box = [&s](int i) { return Controllo<QWidget>(s, QStringLiteral("Text1"), i); };
        QCOMPARE(Nome(unita(0)), detto[0]);
        QCOMPARE(Descrizione(unita(0)), detto[1].arg(0));
        Rispondi(box(0), QStringLiteral("0"));
        // The drawing runs one step ahead of the answers: once 0 is accepted, the three strips of
        // the next number, 0,3, are shown.
        QCOMPARE(Descrizione(unita(0)), detto[1].arg(3));
        Rispondi(box(1), QStringLiteral("0,3"));
        Rispondi(box(2), QStringLiteral("0,6"));
        Rispondi(box(3), QStringLiteral("0,9"));
        // After 0,9 the next number is 1,2, that is twelve strips. The first unit is full with 10,
        // the second takes the remaining 2 and the third stays at 0.
        QCOMPARE(Descrizione(unita(0)), detto[1].arg(10));
        QCOMPARE(Descrizione(unita(1)), detto[1].arg(2));
        QCOMPARE(Descrizione(unita(2)), detto[1].arg(0));
        QCOMPARE(Nome(s->Trova(QStringLiteral("Shape1"), 11)), detto[2]);
        // Deleted before s is assigned again; unita and box then work on the new screen.
        delete s;

        // Steps of 0,05 on three units of cells.
        amb.Rnd({V(0, 18), V(0, 3), V(4, 9)});
        s = amb.Apri(QStringLiteral("Form14"));
        // The step is 0,05, so the first right answer lights five hundredths in the first unit and
        // none in the second.
        Rispondi(box(0), QStringLiteral("0"));
        QCOMPARE(Descrizione(unita(0)), detto[3].arg(5));
        QCOMPARE(Descrizione(unita(1)), detto[3].arg(0));
        // Index 150 is beyond the hundred cells of a single unit, so the check reaches past the
        // first unit to cells that must have received both the translated name and the translated
        // description.
        QCOMPARE(Nome(s->Trova(QStringLiteral("Shape1"), 150)), detto[4]);
        QCOMPARE(Descrizione(s->Trova(QStringLiteral("Shape1"), 150)), detto[5]);
    }

    // The graduated line says where it runs, for every new question, but not
    // which tick is asked; the ticks say where they stand; the hint button what
    // it does.
    void lineaGraduata_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("detto");
        // The three placeholders are start, end and middle. The number of spaces is fixed text, as
        // it does not change with the question.
        QTest::newRow("Italiano")
            << "Italiano"
            << QStringList{"Linea graduata", "Da %1 a %2, con %3 a metà: 20 spazi uguali. Una tacca è rossa.",
                           "Tacca", "Tacca 5 di 20", "Aiuto", "Mostra come leggere la linea graduata"};
        QTest::newRow("English")
            << "English"
            << QStringList{"Number line", "From %1 to %2, with %3 in the middle: 20 equal steps. One tick is red.",
                           "Tick", "Tick 5 of 20", "Hint", "Shows how to read the number line"};
    }
    void lineaGraduata()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, detto);
        Ambiente amb;
        InLingua(amb, lingua);
        // Tenths from 3,7; tick 5 asked after tick 10 and the whole ticks 3 and 13.
        Stato().TipoEsercizio = 1;
        // The 36 gives 37 tenths, the start 3,7. The following draws give ticks 10, 3, 13 and 5.
        // Tick 10 is the labelled middle, 4,7; ticks 3 and 13 fall on the whole numbers 4 and 5.
        // These three are passed over, so tick 5 is the one asked. A change in the order or number
        // of draws would shift all of this.
        amb.Rnd({V(0, 3), V(36, 99), V(9, 19), V(2, 19), V(12, 19), V(4, 19)});
        Schermata *s = amb.Apri(QStringLiteral("FormGradi"));
        QObject *linea = s->Trova(QStringLiteral("Line1"));
        QCOMPARE(Nome(linea), detto[0]);
        // Which tick is red is what the pupil counts: the line does not tell it.
        QCOMPARE(Descrizione(linea), detto[1].arg("3,7", "5,7", "4,7"));
        QCOMPARE(Nome(s->Trova(QStringLiteral("Line2"), 5)), detto[2]);
        // A tick tells its position and not its value, since the value is what the pupil has to
        // work out.
        QCOMPARE(Descrizione(s->Trova(QStringLiteral("Line2"), 5)), detto[3]);
        QCOMPARE(Nome(s->Trova(QStringLiteral("Command1"))), detto[4]);
        QCOMPARE(Descrizione(s->Trova(QStringLiteral("Command1"))), detto[5]);
        // Tick 5 stands at 3,7 + 5 × 0,1 = 4,2.
        Rispondi(Controllo<QWidget>(s, QStringLiteral("Text1")), QStringLiteral("4,2"));
        // The next question asks another tick on the same stretch, so the description must come
        // out exactly as before: still filled in, and still silent about the red tick.
        amb.Rnd({V(3, 18), V(14, 19)});
        Clicca(s, QStringLiteral("BottoneAvanti"));
        QCOMPARE(Descrizione(linea), detto[1].arg("3,7", "5,7", "4,7"));
    }

    // What only colour or drawing tells: the red digit of the value of the digits,
    // the bar of the fraction.
    void cifraRossaEFrazione_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("detto");
        // The position counts digits only and skips the comma: in 30,07 the digits are 3, 0, 0, 7,
        // so the 7 is number 4.
        QTest::newRow("Italiano") << "Italiano"
                                  << QStringList{"Il numero è 30,07; la cifra rossa è la numero 4 da sinistra.",
                                                 "Frazione", "27 fratto 100"};
        QTest::newRow("English") << "English"
                                 << QStringList{"The number is 30,07; the red digit is number 4 from the left.",
                                                "Fraction", "27 over 100"};
    }
    void cifraRossaEFrazione()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, detto);
        Ambiente amb;
        InLingua(amb, lingua);
        // 30,07 with its 7 (the hundredths) in red.
        amb.Rnd({V(0, 18), V(2, 10), V(30069, 99999), V(4, 6)});
        Schermata *s = amb.Apri(QStringLiteral("Form16"));
        // The number and the place of the red digit are spoken because they are the question
        // itself; the value of that digit is the answer and does not appear.
        QCOMPARE(Descrizione(s->Trova(QStringLiteral("Picture1"))), detto[0]);
        delete s;
        // The draw 26 gives the numerator 27, which is read over 100.
        amb.Rnd({V(0, 18), V(2, 5), V(26, 99), V(1, 3)});
        s = amb.Apri(QStringLiteral("Form17"));
        QCOMPARE(Nome(s->Trova(QStringLiteral("Picture1"))), detto[1]);
        QCOMPARE(Descrizione(s->Trova(QStringLiteral("Picture1"))), detto[2]);
    }
};

// Expands to the main function, which creates the application object the widgets need and runs the
// private slots in the order they are declared. The .moc file is included after it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAccessibile)
#include "test_accessibile.moc"
