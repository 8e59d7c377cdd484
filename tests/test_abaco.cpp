// The five-wire abacus: the number to build and its exact check, beads added and
// taken on mouse down, the locks after a correct answer; the abacus read back and
// typed; the bead layout on the scaled wires at several display sizes. A finger,
// and with the keypad on a left mouse button (a board), adds a bead with a tap
// and takes one off by holding still on the button.
#include <QtTest>

#include "exercises/graphic/abaco.h"
#include "services/colorisuoni.h"
#include "services/bottone.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// Indexed by wire in the order tens, units, tenths, hundredths, thousandths, the same order as the
// digit lists below.
const char *const Bottoni[PostiAbaco] = {"Bot_da", "Bot_u", "Command1", "Command2", "Command3"};

// The beads shown on a wire, or -1 when they are not the lowest ones.
int Palline(Schermata *s, int posto)
{
    // Scans from the foot upwards: beads 0 and 1 shown, 2 hidden and 3 shown give -1, while a
    // missing bead control gives -2. Neither can match an expected count, so a gap never passes
    // for a number.
    int n = 0;
    bool vuoto = false;
    for (int i = 0; i < 9; ++i) {
        auto *f = Controllo<Forma>(s, QString::fromLatin1(NomePalline[posto]), i);
        if (!f)
            return -2;
        if (f->isHidden()) {
            vuoto = true;
        } else {
            if (vuoto)
                return -1;
            ++n;
        }
    }
    return n;
}

// The list reads like the number itself, tens first: 40,05 is {4, 0, 0, 5, 0}.
QList<int> TuttePalline(Schermata *s)
{
    QList<int> v;
    for (int p = 0; p < PostiAbaco; ++p)
        v << Palline(s, p);
    return v;
}

// Each round is a full press and release, and 0 rounds send nothing, which is how Componi skips
// the zeros of a number.
void Premi(Schermata *s, int posto, Qt::MouseButton tasto, int volte = 1)
{
    auto *b = Controllo<QWidget>(s, QString::fromLatin1(Bottoni[posto]));
    for (int i = 0; i < volte; ++i)
        QTest::mouseClick(b, tasto);
}

// Adds to whatever the wires already hold, so the result equals cifre only on an empty abacus.
// cifre needs one entry per wire.
void Componi(Schermata *s, const QList<int> &cifre)
{
    for (int p = 0; p < PostiAbaco; ++p)
        Premi(s, p, Qt::LeftButton, cifre[p]);
}

// Neither this nor Visibile checks for null: nome has to be a control of the screen.
bool Abilitato(Schermata *s, const char *nome) { return Controllo<QWidget>(s, QString::fromLatin1(nome))->isEnabled(); }
bool Visibile(Schermata *s, const char *nome) { return Controllo<QWidget>(s, QString::fromLatin1(nome))->isVisible(); }

// 40,05: r = 4 gives (Int(Rnd × 9999) + 1) / 100.
Schermata *Apri4005(Ambiente &amb)
{
    // The script follows the screen's draws: background, kind of number, number. V(3, 10) is 0.35,
    // and Int(3.5) + 1 gives kind 4; draw 4004 then becomes 4005 hundredths.
    amb.Rnd({Ambiente::V(2, 18), Ambiente::V(3, 10), Ambiente::V(4004, 9999)});
    return amb.Apri(QStringLiteral("For9999a"));
}

QLineEdit *TestoNumero(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("TestoNumero")); }

// 30,07 on the abacus to read: r = 1 gives Int(Rnd × 99999) + 1 thousandths.
Schermata *Apri3007(Ambiente &amb)
{
    // This screen chooses among 8 kinds, not 10. V(0, 8) picks the first, and draw 30069 becomes
    // 30070 thousandths, that is 30,07.
    amb.Rnd({Ambiente::V(5, 18), Ambiente::V(0, 8), Ambiente::V(30069, 99999)});
    return amb.Apri(QStringLiteral("For9999b"));
}

}  // namespace

// Each test builds its own Ambiente, so counters, script and recorded sounds start afresh for each
// data row and the tests do not depend on their order. A slot ending in _data fills the table for
// the slot of the same name.
class TestAbaco : public QObject {
    Q_OBJECT

private slots:
    void daFormare_data();
    void daFormare();
    void pallineAiLimiti();
    void mouseEDito_data();
    void mouseEDito();
    void confermaErrata();
    void pallineLibereDopoEsatto();
    void ricomincia();
    void daLeggere_data();
    void daLeggere();
    void rispostaLetta_data();
    void rispostaLetta();
    void avantiLettura();
    void disposizione_data();
    void disposizione();
};

// r is the kind of number counted from 1, n the range of its draw and k the integer drawn; the
// number is k + 1 in the smallest unit of that kind. For "4: 12,35", 1234 + 1 = 1235 hundredths,
// or 12350 thousandths.
void TestAbaco::daFormare_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QList<int>>("cifre");
    QTest::addColumn<qint64>("millesimi");

    using L = QList<int>;
    QTest::newRow("1: 99,999") << 1 << 99999 << 99998 << "    99,999" << L{9, 9, 9, 9, 9} << qint64(99999);
    // 40049 + 1 = 40050 thousandths: the last zero is not written, yet the number is still of the
    // kind with three decimals.
    QTest::newRow("1: 40,05") << 1 << 99999 << 40049 << "    40,05" << L{4, 0, 0, 5, 0} << qint64(40050);
    QTest::newRow("2: 0,001") << 2 << 9999 << 0 << "    0,001" << L{0, 0, 0, 0, 1} << qint64(1);
    QTest::newRow("2: 9,999") << 2 << 9999 << 9998 << "    9,999" << L{0, 9, 9, 9, 9} << qint64(9999);
    QTest::newRow("3: 0,5") << 3 << 999 << 499 << "    0,5" << L{0, 0, 5, 0, 0} << qint64(500);
    QTest::newRow("4: 12,35") << 4 << 9999 << 1234 << "    12,35" << L{1, 2, 3, 5, 0} << qint64(12350);
    QTest::newRow("4: 99,99") << 4 << 9999 << 9998 << "    99,99" << L{9, 9, 9, 9, 0} << qint64(99990);
    QTest::newRow("5: 12,5") << 5 << 999 << 124 << "    12,5" << L{1, 2, 5, 0, 0} << qint64(12500);
    // 99 + 1 = 100 tenths make a whole number, which is shown without a comma.
    QTest::newRow("5: 10 whole") << 5 << 999 << 99 << "    10" << L{1, 0, 0, 0, 0} << qint64(10000);
    QTest::newRow("6: 99") << 6 << 99 << 98 << "    99" << L{9, 9, 0, 0, 0} << qint64(99000);
    // From here on a single digit from 1 to 9 is drawn, and the kind alone decides its place:
    // units, tenths, hundredths, thousandths.
    QTest::newRow("7: 7") << 7 << 9 << 6 << "    7" << L{0, 7, 0, 0, 0} << qint64(7000);
    QTest::newRow("8: 0,1") << 8 << 9 << 0 << "    0,1" << L{0, 0, 1, 0, 0} << qint64(100);
    QTest::newRow("9: 0,09") << 9 << 9 << 8 << "    0,09" << L{0, 0, 0, 9, 0} << qint64(90);
    QTest::newRow("10: 0,003") << 10 << 9 << 2 << "    0,003" << L{0, 0, 0, 0, 3} << qint64(3);
}

void TestAbaco::daFormare()
{
    QFETCH(int, r);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, scritto);
    QFETCH(QList<int>, cifre);
    QFETCH(qint64, millesimi);
    Ambiente amb;
    // Set before the screen opens, to tell the running count from the label: the label starts at
    // "0" all the same and shows " 4" after the first right answer.
    Stato().ContaEsatti = 3;   // left as the menu gave them
    // The screen adds 1 to the draw for the kind, hence r - 1.
    amb.Rnd({Ambiente::V(10, 18), Ambiente::V(r - 1, 10), Ambiente::V(k, n)});
    Schermata *s = amb.Apri(QStringLiteral("For9999a"));
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), scritto);
    // The expected value is given in ten-thousandths, so 12350 thousandths are passed as 123500.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::DaDiecimillesimi(millesimi * 10));
    // Draw 10 of 18 lands on colour 11: the background index is the draw plus one.
    QCOMPARE(s->Sfondo(), ColoriSfondo[11]);
    QCOMPARE(TuttePalline(s), (QList<int>{0, 0, 0, 0, 0}));
    QVERIFY(Abilitato(s, "BottoneConferma") && Abilitato(s, "Bot_ricomincia") && !Abilitato(s, "BottoneAvanti"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));

    Componi(s, cifre);
    QCOMPARE(TuttePalline(s), cifre);
    Clicca(s, QStringLiteral("BottoneConferma"));
    QVERIFY(Visibile(s, "ComandoIconaSi") && !Visibile(s, "ComandoIconaNo"));
    QCOMPARE(Stato().ContaEsatti, qint16(4));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 4"));
    // A right answer turns the three buttons round: confirming and restarting are locked, and
    // moving on is the one way forward.
    QVERIFY(!Abilitato(s, "BottoneConferma") && !Abilitato(s, "Bot_ricomincia") && Abilitato(s, "BottoneAvanti"));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")));
}

// The first two are sent as mouse events, the others as touches. DitoScivolaVia ends off the
// button, DitoScivolaSul on it, and DitoTiene stays put but for a slight tremble.
enum class Gesto { MouseSinistro, MouseDestro, DitoTocca, DitoTiene, DitoScivolaVia, DitoScivolaSul };
// Lets the enum travel through the test table, which stores its cells as variants.
Q_DECLARE_METATYPE(Gesto)

void TestAbaco::mouseEDito_data()
{
    // The two bead counts separate effects of the press from effects of lifting. From two beads, 3
    // then 3 means added on the press, 2 then 3 added on lifting, and 1 then 1 taken off during
    // the hold.
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<bool>("attesa");     // held beyond the hold time before lifting
    QTest::addColumn<int>("giu");         // beads on the wire before lifting
    QTest::addColumn<int>("su");          // and after
    QTest::addColumn<int>("clic");        // clicks of the button
    QTest::addColumn<bool>("tastierino");
    // The wire starts with two beads.
    QTest::newRow("mouse left, on press") << Gesto::MouseSinistro << false << 3 << 3 << 1 << false;
    // Without the keypad the time held makes no difference to a mouse: still one bead, added on
    // the press.
    QTest::newRow("mouse left held") << Gesto::MouseSinistro << true << 3 << 3 << 1 << false;
    QTest::newRow("mouse right, on press") << Gesto::MouseDestro << false << 1 << 1 << 0 << false;
    QTest::newRow("finger tap, on lifting") << Gesto::DitoTocca << false << 2 << 3 << 1 << false;
    QTest::newRow("finger held") << Gesto::DitoTiene << true << 1 << 1 << 0 << false;
    // Leaving the button cancels the gesture: no bead added or taken, and no click, even after the
    // hold time.
    QTest::newRow("finger slid away") << Gesto::DitoScivolaVia << true << 2 << 2 << 0 << false;
    // Slid farther than a drag starts, still on the button: not held, a tap.
    QTest::newRow("finger slid on the button") << Gesto::DitoScivolaSul << true << 2 << 3 << 1 << false;
    // A board that acts as a mouse, with the keypad on: its left button is a finger.
    QTest::newRow("keypad, mouse left, on lifting") << Gesto::MouseSinistro << false << 2 << 3 << 1 << true;
    // A hold takes its bead while still pressed, and the later release must not count as a click,
    // hence 0.
    QTest::newRow("keypad, mouse left held") << Gesto::MouseSinistro << true << 1 << 1 << 0 << true;
    QTest::newRow("keypad, mouse right, on press") << Gesto::MouseDestro << false << 1 << 1 << 0 << true;
    QTest::newRow("keypad, finger held") << Gesto::DitoTiene << true << 1 << 1 << 0 << true;
}

void TestAbaco::mouseEDito()
{
    QFETCH(Gesto, gesto);
    QFETCH(bool, attesa);
    QFETCH(int, giu);
    QFETCH(int, su);
    QFETCH(int, clic);
    QFETCH(bool, tastierino);
    // Touches fall on the offscreen platform's own screen only.
    Ambiente amb(true, QSize(800, 600));
    Stato().Tastierino = tastierino;
    Schermata *s = Apri4005(amb);
    // Short clicks add one bead each with the keypad on or off, so both settings start from the
    // same two beads.
    Premi(s, FiloU, Qt::LeftButton, 2);
    auto *b = Controllo<Bottone>(s, QString::fromLatin1(Bottoni[FiloU]));
    // Made after the two preparing clicks, so it counts the clicks of the gesture alone.
    QSignalSpy clic_(b, &QAbstractButton::clicked);
    const QPoint centro = b->rect().center();
    const QPoint fuori = centro - QPoint(0, b->height());   // over the wire, above the button
    // Three pixels beyond the distance at which Qt starts a drag: enough to count as a slide,
    // provided the button is wide enough, which is checked below.
    const QPoint accanto = centro + QPoint(QApplication::startDragDistance() + 3, 0);
    // Checks of the setup: a touch off the screen would find no window, and the failure would look
    // like one of the button.
    QVERIFY(b->screen()->geometry().contains(b->mapToGlobal(centro)));
    QVERIFY(b->screen()->geometry().contains(b->mapToGlobal(fuori)));
    QVERIFY(b->rect().contains(accanto));

    const bool dito = gesto != Gesto::MouseSinistro && gesto != Gesto::MouseDestro;
    const Qt::MouseButton tasto = gesto == Gesto::MouseDestro ? Qt::RightButton : Qt::LeftButton;
    QPoint dove = centro;
    if (dito)
        QTest::touchEvent(b, Dito()).press(0, centro, b);
    else
        QTest::mousePress(b, tasto, {}, centro);
    if (gesto == Gesto::DitoScivolaVia || gesto == Gesto::DitoScivolaSul) {
        dove = gesto == Gesto::DitoScivolaVia ? fuori : accanto;
        // Four steps, each a quarter of the way, end exactly on dove, so the lift comes where the
        // finger is. The slide is over before the wait starts, well inside the hold time.
        for (int passo = 1; passo <= 4; ++passo)
            QTest::touchEvent(b, Dito()).move(0, centro + (dove - centro) * passo / 4, b);
    }
    // Twice the hold time leaves room for a late timer.
    if (attesa)
        QTest::qWait(Bottone::TempoTenuta * 2);
    if (gesto == Gesto::DitoTiene) {
        // A held finger trembles: that must not press the button again.
        dove = centro + QPoint(2, 0);
        QTest::touchEvent(b, Dito()).move(0, dove, b);
    }
    // Read while the button or finger is still down; the second reading follows the lift.
    QCOMPARE(Palline(s, FiloU), giu);
    if (dito)
        QTest::touchEvent(b, Dito()).release(0, dove, b);
    else
        QTest::mouseRelease(b, tasto, {}, dove);
    QCOMPARE(Palline(s, FiloU), su);
    QCOMPARE(clic_.count(), clic);
    // The gesture must leave the other four wires empty.
    QCOMPARE(TuttePalline(s), (QList<int>{0, su, 0, 0, 0}));
}

void TestAbaco::pallineAiLimiti()
{
    Ambiente amb;
    Schermata *s = Apri4005(amb);
    // Taking from an empty wire leaves it at 0, with no wrap below.
    Premi(s, FiloDa, Qt::RightButton);
    QCOMPARE(Palline(s, FiloDa), 0);
    // Twelve presses against nine beads: the last three are ignored.
    Premi(s, FiloDa, Qt::LeftButton, 12);
    QCOMPARE(Palline(s, FiloDa), 9);
    Premi(s, FiloM, Qt::LeftButton, 3);
    Premi(s, FiloM, Qt::RightButton);
    QCOMPARE(Palline(s, FiloM), 2);
    Premi(s, FiloM, Qt::MiddleButton);   // any button but the left one takes away
    QCOMPARE(Palline(s, FiloM), 1);
    // One bead is left here, so three of the four presses find the wire empty. The comparison also
    // shows that the tens wire kept its nine.
    Premi(s, FiloM, Qt::RightButton, 4);
    QCOMPARE(TuttePalline(s), (QList<int>{9, 0, 0, 0, 0}));

    // On mouse down, before any release.
    auto *u = Controllo<QWidget>(s, QStringLiteral("Bot_u"));
    QTest::mousePress(u, Qt::LeftButton);
    QCOMPARE(Palline(s, FiloU), 1);
    QTest::mouseRelease(u, Qt::LeftButton);
    QCOMPARE(Palline(s, FiloU), 1);
    // A double click, as the window system gives it (press, release, press, double
    // click, release), is two presses: two beads.
    QTest::mouseDClick(s->windowHandle(), Qt::LeftButton, {}, u->mapTo(s, u->rect().center()));
    QCOMPARE(Palline(s, FiloU), 3);
    QCOMPARE(amb.messaggi.size(), 0);
}

void TestAbaco::confermaErrata()
{
    Ambiente amb;
    // Turned on before the screen opens, so that amb.suoni can be compared below.
    Stato().SuoniAttivi = true;
    Schermata *s = Apri4005(amb);
    Clicca(s, QStringLiteral("BottoneConferma"));   // empty: never asked
    QVERIFY(!Visibile(s, "ComandoIconaSi") && Visibile(s, "ComandoIconaNo"));
    QCOMPARE(Stato().ContaErrati, qint16(1));
    // The same digits one place off: 5 on the tenths instead of the hundredths, which the exact
    // check must refuse.
    Componi(s, {4, 0, 5, 0, 0});   // 40,5
    Clicca(s, QStringLiteral("BottoneConferma"));
    // Confirming the same wrong number again counts again: one for the empty abacus and two for
    // 40,5 make 3.
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Stato().ContaErrati, qint16(3));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 3"));
    QCOMPARE(amb.suoni, (QStringList{"no.wav", "no.wav", "no.wav"}));
    QCOMPARE(TuttePalline(s), (QList<int>{4, 0, 5, 0, 0}));   // left for correction
    QVERIFY(Abilitato(s, "BottoneConferma") && Abilitato(s, "Bot_ricomincia") && !Abilitato(s, "BottoneAvanti"));

    // Turns 40,5 into 40,05: five beads off the tenths and five onto the hundredths.
    Premi(s, FiloD, Qt::RightButton, 5);
    Premi(s, FiloC, Qt::LeftButton, 5);
    // Draw 1 of 4 picks the second of the sounds for a right answer, si2.wav. The wrong answers
    // draw nothing: the script was empty then, and a draw would have failed the test.
    amb.Rnd({Ambiente::V(1, 4)});
    Clicca(s, QStringLiteral("BottoneConferma"));
    QVERIFY(Visibile(s, "ComandoIconaSi") && !Visibile(s, "ComandoIconaNo"));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Stato().ContaErrati, qint16(3));
    QCOMPARE(amb.suoni.last(), QStringLiteral("si2.wav"));
}

void TestAbaco::pallineLibereDopoEsatto()
{
    Ambiente amb;
    Schermata *s = Apri4005(amb);
    Componi(s, {4, 0, 0, 5, 0});
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Stato().ContaEsatti, qint16(1));

    // The beads stay movable after a right answer: thousandths go from 0 to 2 and tens from 4 to
    // 3, while the two clicks below on locked buttons change nothing.
    Premi(s, FiloM, Qt::LeftButton, 2);
    Premi(s, FiloDa, Qt::RightButton);
    QCOMPARE(TuttePalline(s), (QList<int>{3, 0, 0, 5, 2}));
    Clicca(s, QStringLiteral("BottoneConferma"));   // locked: nothing counted
    Clicca(s, QStringLiteral("Bot_ricomincia"));
    QCOMPARE(TuttePalline(s), (QList<int>{3, 0, 0, 5, 2}));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Stato().ContaErrati, qint16(0));

    // avanti: the locks open, a new number (7: r = 7) on an empty abacus.
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(6, 10), Ambiente::V(6, 9)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(Abilitato(s, "BottoneConferma") && Abilitato(s, "Bot_ricomincia") && !Abilitato(s, "BottoneAvanti"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), QStringLiteral("    7"));
    QCOMPARE(TuttePalline(s), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(s->Sfondo(), ColoriSfondo[1]);
    Componi(s, {0, 7, 0, 0, 0});
    Clicca(s, QStringLiteral("BottoneConferma"));
    // The count runs on from one number to the next, so the second right answer makes 2.
    QCOMPARE(Stato().ContaEsatti, qint16(2));
}

void TestAbaco::ricomincia()
{
    Ambiente amb;
    Schermata *s = Apri4005(amb);
    Componi(s, {9, 1, 2, 3, 4});
    Clicca(s, QStringLiteral("Bot_ricomincia"));
    QCOMPARE(TuttePalline(s), (QList<int>{0, 0, 0, 0, 0}));
    // Three beads stood here before the restart. Had only the pictures been hidden and not the
    // count, this press would bring two of them back.
    Premi(s, FiloC, Qt::RightButton);   // counts really back to 0
    Componi(s, {4, 0, 0, 5, 0});
    QCOMPARE(TuttePalline(s), (QList<int>{4, 0, 0, 5, 0}));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
}

// Same scheme as daFormare_data: k + 1 in the smallest unit of the kind, so 30069 gives 30070
// thousandths.
void TestAbaco::daLeggere_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QList<int>>("cifre");
    QTest::addColumn<QString>("risposta");

    using L = QList<int>;
    QTest::newRow("1: 30,07") << 1 << 99999 << 30069 << L{3, 0, 0, 7, 0} << "30,07";
    QTest::newRow("1: 99,999") << 1 << 99999 << 99998 << L{9, 9, 9, 9, 9} << "99,999";
    QTest::newRow("2: 0,001") << 2 << 9999 << 0 << L{0, 0, 0, 0, 1} << "0,001";
    QTest::newRow("2: 9,999") << 2 << 9999 << 9998 << L{0, 9, 9, 9, 9} << "9,999";
    QTest::newRow("3: 0,999") << 3 << 999 << 998 << L{0, 0, 9, 9, 9} << "0,999";
    // Kinds 3 and 4 draw alike: 4 + 1 = 5 thousandths. Both stay below 1, so tens and units are
    // empty.
    QTest::newRow("4: same draw as 3") << 4 << 999 << 4 << L{0, 0, 0, 0, 5} << "0,005";
    QTest::newRow("5: 0,099") << 5 << 99 << 98 << L{0, 0, 0, 9, 9} << "0,099";
    QTest::newRow("6: 4, units only") << 6 << 9 << 3 << L{0, 4, 0, 0, 0} << "4";
    // Here the unit is the ten: 3 + 1 = 4 tens, read as 40.
    QTest::newRow("7: 40, tens only") << 7 << 9 << 3 << L{4, 0, 0, 0, 0} << "40";
    QTest::newRow("8: 99") << 8 << 99 << 98 << L{9, 9, 0, 0, 0} << "99";
    QTest::newRow("8: 1") << 8 << 99 << 0 << L{0, 1, 0, 0, 0} << "1";
}

void TestAbaco::daLeggere()
{
    QFETCH(int, r);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QList<int>, cifre);
    QFETCH(QString, risposta);
    Ambiente amb;
    // The three draws are background, kind and number; the kind is drawn out of 8 on this screen.
    amb.Rnd({Ambiente::V(7, 18), Ambiente::V(r - 1, 8), Ambiente::V(k, n)});
    Schermata *s = amb.Apri(QStringLiteral("For9999b"));
    QVERIFY(s);
    QCOMPARE(TuttePalline(s), cifre);
    QCOMPARE(s->Sfondo(), ColoriSfondo[8]);
    QVERIFY(TestoNumero(s)->isEnabled() && TestoNumero(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), TestoNumero(s));
    // Six characters are just enough for the longest answer, "99,999".
    QCOMPARE(TestoNumero(s)->maxLength(), 6);
    QVERIFY(!Abilitato(s, "BottoneAvanti"));

    // The answer is typed and confirmed with Enter; there is no button to press on this path.
    Scrivi(TestoNumero(s), risposta);
    PremiInvio(TestoNumero(s));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Stato().ContaErrati, qint16(0));
    QVERIFY(!TestoNumero(s)->isEnabled() && Abilitato(s, "BottoneAvanti"));
}

void TestAbaco::rispostaLetta_data()
{
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<int>("esatti");
    QTest::addColumn<int>("errati");
    QTest::addColumn<QString>("messaggio");   // first line of a syntax message

    QTest::newRow("right") << "30,07" << 1 << 0 << "";
    // The value is compared, not the text: 30,070 equals 30,07.
    QTest::newRow("right, trailing zero") << "30,070" << 1 << 0 << "";
    QTest::newRow("tens missing") << "3,07" << 0 << 1 << "";
    QTest::newRow("hundredths as tenths") << "30,7" << 0 << 1 << "";
    QTest::newRow("whole part only") << "30" << 0 << 1 << "";
    // A point or a second comma is a matter of writing: a message appears and neither count moves.
    // An empty box does not even bring a message.
    QTest::newRow("point for comma") << "30.07" << 0 << 0 << "0019";
    QTest::newRow("two commas") << "30,0,7" << 0 << 0 << "0017";
    QTest::newRow("empty") << "" << 0 << 0 << "";
}

void TestAbaco::rispostaLetta()
{
    QFETCH(QString, scritto);
    QFETCH(int, esatti);
    QFETCH(int, errati);
    QFETCH(QString, messaggio);
    Ambiente amb;
    Schermata *s = Apri3007(amb);
    QCOMPARE(TuttePalline(s), (QList<int>{3, 0, 0, 7, 0}));
    Scrivi(TestoNumero(s), scritto);
    PremiInvio(TestoNumero(s));
    QCOMPARE(Stato().ContaEsatti, qint16(esatti));
    QCOMPARE(Stato().ContaErrati, qint16(errati));
    QCOMPARE(amb.messaggi.size(), messaggio.isEmpty() ? 0 : 1);
    // The start alone is compared, because the table holds just the first line of the message.
    if (!messaggio.isEmpty())
        QVERIFY(amb.messaggi[0].testo.startsWith(TestoLingua(messaggio)));
    QCOMPARE(Abilitato(s, "BottoneAvanti"), esatti == 1);
    QCOMPARE(TestoNumero(s)->isEnabled(), esatti == 0);
    if (esatti == 1)
        QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")));
    // Covers a wrong number, a syntax message and an empty box alike: the text stays and the focus
    // returns to it.
    if (esatti == 0) {
        QCOMPARE(TestoNumero(s)->text(), scritto);   // kept for correction
        QCOMPARE(s->focusWidget(), TestoNumero(s));
    }
    // The face for a wrong answer belongs to a counted error, so it stays hidden after a syntax
    // message.
    QCOMPARE(Visibile(s, "ComandoIconaNo"), errati == 1);
}

void TestAbaco::avantiLettura()
{
    Ambiente amb;
    Stato().ContaErrati = 2;   // not reset by the screen
    Schermata *s = Apri3007(amb);
    // The label starts from 0 even though the counter holds 2 from earlier, and that counter is
    // still 2 after a right answer.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    Scrivi(TestoNumero(s), QStringLiteral("30,07"));
    PremiInvio(TestoNumero(s));
    QCOMPARE(Stato().ContaErrati, qint16(2));
    QCOMPARE(Stato().ContaEsatti, qint16(1));

    // V(4, 8) gives kind 5 and draw 0 of 99 gives 1 thousandth, so a single bead on the last wire.
    amb.Rnd({Ambiente::V(3, 18), Ambiente::V(4, 8), Ambiente::V(0, 99)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(TuttePalline(s), (QList<int>{0, 0, 0, 0, 1}));
    QVERIFY(TestoNumero(s)->isEnabled() && TestoNumero(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), TestoNumero(s));
    QVERIFY(!Abilitato(s, "BottoneAvanti"));
    // Seven characters typed: the box drops the last one.
    Scrivi(TestoNumero(s), QStringLiteral("99,9999"));
    QCOMPARE(TestoNumero(s)->text(), QStringLiteral("99,999"));
}

void TestAbaco::disposizione_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QSize>("poi");   // a later resize of the open screen, or empty

    for (const char *nome : {"For9999a", "For9999b"}) {
        // Displays of different proportions, one of them taller than wide, so that either side can
        // limit the scale.
        for (QSize d : {QSize(1024, 768), QSize(1280, 800), QSize(800, 600), QSize(1920, 1080), QSize(1280, 1024),
                        QSize(768, 1024)})
            QTest::addRow("%s %dx%d", nome, d.width(), d.height()) << QString::fromLatin1(nome) << d << QSize();
        QTest::addRow("%s resized", nome) << QString::fromLatin1(nome) << QSize(1024, 768) << QSize(1366, 700);
    }
}

void TestAbaco::disposizione()
{
    QFETCH(QString, schermata);
    QFETCH(QSize, display);
    QFETCH(QSize, poi);
    Ambiente amb(true, display);
    const bool a = schermata == QLatin1String("For9999a");
    // 99,999 on both: every bead shown.
    if (a)
        amb.Rnd({Ambiente::V(0, 18), Ambiente::V(0, 10), Ambiente::V(99998, 99999)});
    else
        amb.Rnd({Ambiente::V(0, 18), Ambiente::V(0, 8), Ambiente::V(99998, 99999)});
    Schermata *s = amb.Apri(schermata);
    QVERIFY(s);
    // For9999a starts with empty wires and needs the beads put on by hand; For9999b shows them on
    // opening.
    if (a)
        Componi(s, {9, 9, 9, 9, 9});
    if (!poi.isEmpty()) {
        s->ImpostaGeometria(QRect(QPoint(0, 0), poi));
        QCoreApplication::processEvents();
        // The inner area is measured in twips, hence the pixel width times TwipPerPixel.
        QCOMPARE(s->Interno().width(), poi.width() * TwipPerPixel);
    }
    QCOMPARE(TuttePalline(s), (QList<int>{9, 9, 9, 9, 9}));

    // The thousandths wire is control 3 though it is the fifth wire in the digit order, which is
    // why IndiceFilo translates further down.
    auto *m = Controllo<Linea>(s, QStringLiteral("FiloAbaco"), 3);
    QVERIFY(m);
    // Foot and top of the wire in design twips. On For9999a it is 6480 - 1320 = 5160 long, so
    // unscaled a bead measures 5160 / 9 = 573.3; on For9999b 4440 / 9 = 493.3.
    const double bassoDisegno = a ? 6480 : 5130, altoDisegno = a ? 1320 : 690;
    QVERIFY(qAbs(m->Y2() - YOra(bassoDisegno)) < 1);   // the wires as scaled to this display
    // The beads' side and base line come from the screen: the lowest m bead.
    const QRect primaM = Twip(Controllo<Forma>(s, QStringLiteral("pal_m"), 0));
    const int lato = primaM.width();
    const int base = primaM.top() + primaM.height();
    // Nine beads fill the m wire as designed, scaled: a ninth of its length each,
    // the lowest on its foot, the highest no higher than its top.
    QVERIFY(qAbs(lato - LunghezzaOra(bassoDisegno - altoDisegno) / 9) <= 1);
    QVERIFY(qAbs(base - YOra(bassoDisegno)) <= 1);
    const QRect nonaM = Twip(Controllo<Forma>(s, QStringLiteral("pal_m"), 8));
    QVERIFY(nonaM.top() >= YOra(altoDisegno) - 1);
    // A bead has a whole number of twips, so up to one is lost on each of the nine. With 573, nine
    // beads take 5157 of 5160 and stop 3 below the top.
    QVERIFY(nonaM.top() < YOra(altoDisegno) + 9);
    QVERIFY(qAbs(m->Y1() - YOra(altoDisegno)) < 1);

    for (int p = 0; p < PostiAbaco; ++p) {
        auto *filo = Controllo<Linea>(s, QStringLiteral("FiloAbaco"), IndiceFilo[p]);
        const int xPixel = PixelDaTwip(filo->X1());
        for (int i = 0; i < 9; ++i) {
            auto *f = Controllo<Forma>(s, QString::fromLatin1(NomePalline[p]), i);
            const QRect t = Twip(f);
            QCOMPARE(t.size(), QSize(lato, lato));
            // Beads stack from the foot without gaps: with base 6480 and side 573, bead 0 starts
            // at 5907 and bead 1 at 5334.
            QCOMPARE(t.top(), base - lato * (i + 1));
            QCOMPARE(t.left(), qRound(filo->X1()) - lato / 2);
            // On screen: centred on the wire within a pixel, touching the bead below.
            const QRect g = f->geometry();
            QVERIFY2(qAbs(g.width() - g.height()) <= 1, "a bead is not round");
            // Twips are rounded to pixels for the wire and the bead separately, so their centres
            // may differ by up to a pixel.
            QVERIFY2(qAbs(g.x() + g.width() / 2.0 - xPixel) <= 1.0,
                     qPrintable(QStringLiteral("%1 %2: %3 on %4").arg(p).arg(i).arg(g.x()).arg(xPixel)));
            // bottom() is the last row inside the rectangle, so the next row must be the top of
            // the bead below, or the foot of the wire for the lowest bead: no gap and no overlap.
            if (i > 0)
                QCOMPARE(g.bottom() + 1, Controllo<Forma>(s, QString::fromLatin1(NomePalline[p]), i - 1)->geometry().top());
            else
                QCOMPARE(g.bottom() + 1, PixelDaTwip(base));
        }
    }
    auto *rossa = Controllo<Linea>(s, QStringLiteral("Line3"));
    const QRect quinta = Twip(Controllo<Forma>(s, QStringLiteral("pal_u"), 4));
    // The line marks the top of the fifth bead: with base 6480 and side 573 that is 6480 - 5 × 573
    // = 3615. Equal Y values keep it level.
    QCOMPARE(rossa->Y1(), double(quinta.top()));
    QCOMPARE(rossa->Y2(), double(quinta.top()));
    QCOMPARE(rossa->X1(), XOra(a ? 120 : 360));   // its x range as scaled
    QCOMPARE(rossa->X2(), XOra(a ? 7560 : 7800));

    // The decimal comma stands on the line of the letters beside it: on For9999a
    // the u button's "u", on For9999b the wires' foot.
    const QImage img = s->Area()->grab().toImage();
    auto *virgola = Controllo<QLabel>(s, QStringLiteral("Label3"));
    // Clipped to the image, because RigheScure reads each pixel of the rectangle it is given.
    const auto [vAlto, vBasso] = RigheScure(img, virgola->geometry().intersected(img.rect()));
    QVERIFY(vAlto >= 0);
    // linea is the first row below the letters, and sopra the row the comma must start beneath.
    int linea = 0, sopra = 0;
    if (a) {
        auto *u = Controllo<QWidget>(s, QStringLiteral("Bot_u"));
        // Four pixels are cut from each side so that the button's border is not taken for ink.
        const auto [uAlto, uBasso] = RigheScure(img, u->geometry().adjusted(4, 4, -4, -4));
        linea = uBasso + 1;
        sopra = uAlto;
    } else {
        auto *filoU = Controllo<Linea>(s, QStringLiteral("FiloAbaco"), IndiceFilo[FiloU]);
        // A line's ends may be given in either order, and the foot is the larger Y.
        linea = PixelDaTwip(qMax(filoU->Y1(), filoU->Y2()));
        // With no letter to measure here, the height of a small x in the comma's own font stands
        // in for it.
        sopra = linea - virgola->fontMetrics().xHeight();
    }
    // The comma must begin above the line, reach it or hang below it, and begin lower than the
    // letter's top. With a "u" in rows 100 to 109, a comma in rows 107 to 112 passes.
    QVERIFY2(vAlto < linea && vBasso >= linea - 1 && vAlto > sopra,
             qPrintable(QStringLiteral("comma %1..%2, line %3").arg(vAlto).arg(vBasso).arg(linea)));

    // For9999b: each place name centred under its wire.
    if (!a)
        for (int p = 0; p < PostiAbaco; ++p) {
            // The names are numbered in digit order, the wires through IndiceFilo; mixing the two
            // would compare a name with another wire.
            auto *nome = Controllo<QWidget>(s, QStringLiteral("Label4"), p);
            auto *filo = Controllo<Linea>(s, QStringLiteral("FiloAbaco"), IndiceFilo[p]);
            QVERIFY2(qAbs(nome->geometry().x() + nome->width() / 2.0 - filo->X1() / TwipPerPixel) <= 1.0,
                     qPrintable(QString::number(p)));
        }
}

// Provides the QApplication that widgets need. The moc file has to be included here because the
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAbaco)
#include "test_abaco.moc"
