// Put the numbers in the abacus, on its two screens: the layouts of the number
// for units, whole orders and orders with decimals; right and wrong drops of
// the digits; the grey digit left behind; drops that reach no column.
#include <QMimeData>
#include <QStyle>
#include <QtTest>
#include <memory>

#include "services/colorisuoni.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "supporto.h"

using V = QList<double>;
using Colonne = QList<int>;

namespace {

// The two screens share most control names but not their draws: FormInsL also draws an order to
// write the number in, FormInsL1 works in units.
const QString L1 = QStringLiteral("FormInsL1");
const QString L = QStringLiteral("FormInsL");

// The columns of the abacus from left to right, 0 to 6. The values serve as the index of EtNumero,
// as the position in Ordini and as the scripted draw of the order, so their sequence must not
// change.
enum { Uk, H, Da, U, D, C, M };

// The draws of one exercise: background, the order (FormInsL only), the three
// digits, and the layout j out of r (no draw when there is one layout).
V Numero(int ordine, int j, int r, const QList<int> &cifre = {1, 9, 5}, int sfondo = 0)
{
    // The queue must follow the order in which the screen draws, since each value simply goes to
    // the next draw. Background V(0, 18) selects ColoriSfondo[1].
    V v{Ambiente::V(sfondo, 18)};
    // A negative order stands for FormInsL1, which makes no such draw.
    if (ordine >= 0)
        v << Ambiente::V(ordine, 7);
    // Digits run from 1 to 9, so digit c is draw c - 1 of 9. All three are drawn even if the
    // layout then shows fewer.
    for (int c : cifre)
        v << Ambiente::V(c - 1, 9);
    if (r > 1)
        v << Ambiente::V(j, r);
    return v;
}

// The screen reads the kind and takes its draws while opening, so both are set before Apri.
Schermata *ApriCon(Ambiente &amb, const QString &nome, int tipo, const V &estrazioni)
{
    Stato().TipoEsercizio = qint16(tipo);
    amb.Rnd(estrazioni);
    return amb.Apri(nome);
}

QWidget *Colonna(Schermata *s, int i) { return Controllo<QWidget>(s, QStringLiteral("EtNumero"), i); }
QWidget *Cifra(Schermata *s, int i) { return Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), i); }
// The grey tiles behind the digits are Label3 on the first screen and Label6 on the second, where
// Label3 is the label of the order.
QString NomeTessere(Schermata *s) { return s->Nome() == L1 ? QStringLiteral("Label3") : QStringLiteral("Label6"); }
QLabel *Tessera(Schermata *s, int i) { return Controllo<QLabel>(s, NomeTessere(s), i); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }
// Visibility is asked relative to the screen, so the answer doesn't depend on its window being
// shown.
bool Visibile(Schermata *s, const QString &nome, int i = -1) { return Controllo<QWidget>(s, nome, i)->isVisibleTo(s); }
QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }

// The texts of the seven columns, indexed by the enum; a column without a digit gives an empty
// string.
QStringList Abaco(Schermata *s)
{
    QStringList t;
    for (int i = 0; i < 7; ++i)
        t << Testo(s, QStringLiteral("EtNumero"), i);
    return t;
}

// The comma shown: 0 after the first digit, 1 after the second, -1 none.
int Virgola(Schermata *s)
{
    const bool v0 = Visibile(s, QStringLiteral("virgola"), 0), v1 = Visibile(s, QStringLiteral("virgola"), 1);
    // Both commas at once give 2, a value no test expects, so that fault can't pass for one of the
    // proper layouts.
    return v0 && v1 ? 2 : v0 ? 0 : v1 ? 1 : -1;
}

// Only the visible buttons count, in their order, so the size of the list is also the number of
// digits in play.
QStringList CifreMostrate(Schermata *s)
{
    QStringList t;
    for (int i = 0; i < 3; ++i)
        if (Visibile(s, QStringLiteral("ComandoNumero"), i))
            t << Testo(s, QStringLiteral("ComandoNumero"), i);
    return t;
}

// Digit button b dropped on column i, through the handler a real drop reaches.
void Lascia(Schermata *s, int b, int i) { Trascina::Rilascia(Colonna(s, i), Cifra(s, b)); }

// Indexed by the enum above: the text expected beside the number for each drawn order.
const QStringList Ordini{"uk", "h", "da", "u", "d", "c", "m"};

}  // namespace

// The tests drop digits in two ways: most call the drop handler through Lascia, while
// fuoriDalleColonne sends the events of a drop, because there it matters which widget accepts
// them.
class TestFormInsL : public QObject {
    Q_OBJECT

private slots:
    void disposizione_data();
    void disposizione();
    void rilascio_data();
    void rilascio();
    void unaCifra();
    void treCifreConErrori();
    void fuoriDalleColonne_data();
    void fuoriDalleColonne();
    void tesseraAlPassaggio_data();
    void tesseraAlPassaggio();
    void avantiNuovoNumero();
    void clicFuoriDaAvanti_data();
    void clicFuoriDaAvanti();
    void tipoSconosciuto();
    void ordineAdattato();
    void virgolaSullaRiga_data();
    void virgolaSullaRiga();
    void dalMenu_data();
    void dalMenu();
};

// In "colonne" entry b is the column where digit button b belongs, and "virgola" is the value
// returned by the function of that name.
void TestFormInsL::disposizione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("ordine");
    QTest::addColumn<Colonne>("colonne");
    QTest::addColumn<int>("virgola");
    // The first screen has six layouts, all in units. The kind plays no part in them: other tests
    // open this screen with 2 or 5 and expect the same layouts.
    auto l1 = [](int j, const Colonne &c, int v) {
        QTest::addRow("units j %d", j) << L1 << 0 << Numero(-1, j, 6) << QString() << c << v;
    };
    l1(0, {U}, -1);
    l1(1, {U, D}, 0);
    l1(2, {U, D, C}, 0);
    // With digits 1, 9, 5 this is 19,5: two digits before the comma, hence 1, and the last one on
    // the tenths.
    l1(3, {Da, U, D}, 1);
    l1(4, {Da, U}, -1);
    l1(5, {H, Da, U}, -1);

    // In whole numbers the last digit stands on the drawn order, and j is the number of columns
    // filled to its left. For u, j = 2 gives h, da, u: 195 units.
    auto intero = [](int o, int j, const Colonne &c) {
        QTest::addRow("whole %s j %d", qPrintable(Ordini[o]), j)
            << L << 1 << Numero(o, j, o == Uk ? 1 : o == H ? 2 : 3) << Ordini[o] << c << -1;
    };
    // Nothing lies to the left of the first column, so there is a single layout and Numero queues
    // no draw for it.
    intero(Uk, 0, {Uk});
    intero(H, 0, {H});
    intero(H, 1, {Uk, H});
    intero(Da, 0, {Da});
    intero(Da, 1, {H, Da});
    intero(Da, 2, {Uk, H, Da});
    intero(U, 0, {U});
    intero(U, 1, {Da, U});
    intero(U, 2, {H, Da, U});
    intero(D, 0, {D});
    intero(D, 1, {U, D});
    intero(D, 2, {Da, U, D});
    intero(C, 0, {C});
    intero(C, 1, {D, C});
    intero(C, 2, {U, D, C});
    intero(M, 0, {M});
    intero(M, 1, {C, M});
    intero(M, 2, {D, C, M});

    // With decimals the digit before the comma stands on the drawn order. Six layouts are the full
    // set: alone, one decimal, two decimals, one digit before and one decimal, one digit before,
    // two digits before.
    auto virgola = [](int o, int j, const Colonne &c, int v) {
        static const int r[7] = {3, 5, 6, 6, 6, 5, 3};
        QTest::addRow("comma %s j %d", qPrintable(Ordini[o]), j)
            << L << 2 << Numero(o, j, r[o]) << Ordini[o] << c << v;
    };
    virgola(Uk, 0, {Uk}, -1);
    virgola(Uk, 1, {Uk, H}, 0);
    virgola(Uk, 2, {Uk, H, Da}, 0);
    // Only one column lies to the left of h, so the layout with two digits before it drops out and
    // five remain.
    virgola(H, 0, {H}, -1);
    virgola(H, 1, {H, Da}, 0);
    virgola(H, 2, {H, Da, U}, 0);
    virgola(H, 3, {Uk, H, Da}, 1);
    virgola(H, 4, {Uk, H}, -1);
    virgola(Da, 0, {Da}, -1);
    virgola(Da, 1, {Da, U}, 0);
    virgola(Da, 2, {Da, U, D}, 0);
    // The digits 1, 9, 5 on h, da, u read 19,5 da: the 9 stands on the tens and the comma follows
    // it.
    virgola(Da, 3, {H, Da, U}, 1);
    virgola(Da, 4, {H, Da}, -1);
    virgola(Da, 5, {Uk, H, Da}, -1);
    virgola(U, 0, {U}, -1);
    virgola(U, 1, {U, D}, 0);
    virgola(U, 2, {U, D, C}, 0);
    virgola(U, 3, {Da, U, D}, 1);
    virgola(U, 4, {Da, U}, -1);
    virgola(U, 5, {H, Da, U}, -1);
    virgola(D, 0, {D}, -1);
    virgola(D, 1, {D, C}, 0);
    virgola(D, 2, {D, C, M}, 0);
    virgola(D, 3, {U, D, C}, 1);
    virgola(D, 4, {U, D}, -1);
    virgola(D, 5, {Da, U, D}, -1);
    // Only one column lies to the right of c, so the layout with two decimals is missing and the
    // later ones move up by one.
    virgola(C, 0, {C}, -1);
    virgola(C, 1, {C, M}, 0);
    virgola(C, 2, {D, C, M}, 1);
    virgola(C, 3, {D, C}, -1);
    virgola(C, 4, {U, D, C}, -1);
    // The last column has nothing to its right, which leaves the three whole layouts without a
    // comma.
    virgola(M, 0, {M}, -1);
    virgola(M, 1, {C, M}, -1);
    virgola(M, 2, {D, C, M}, -1);
}

// The digits 1, 9, 5 drawn: the shown buttons, the comma, the order beside them;
// each digit dropped on its column is right, and the last one completes.
void TestFormInsL::disposizione()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QString, ordine);
    QFETCH(Colonne, colonne);
    QFETCH(int, virgola);
    Ambiente amb;
    Schermata *s = ApriCon(amb, nome, tipo, estrazioni);
    QVERIFY(s);
    // A shorter layout uses the digits drawn first: two columns show 1 and 9, and the 5 stays
    // hidden. Button texts carry a leading blank.
    const QStringList cifre = QStringList{" 1", " 9", " 5"}.mid(0, colonne.size());
    QCOMPARE(CifreMostrate(s), cifre);
    QCOMPARE(Virgola(s), virgola);
    if (nome == L)
        QCOMPARE(Testo(s, QStringLiteral("Label3")), ordine);
    QCOMPARE(Abaco(s), QStringList(7, QString()));
    QCOMPARE(s->Sfondo(), ColoriSfondo[1]);
    // The two screens share this list of captions and each sets it for itself: the first column is
    // k on one and uk on the other.
    QCOMPARE(Stato().EtichetteOrdini[0], nome == L1 ? QStringLiteral("k") : QStringLiteral("uk"));
    QStringList atteso(7, QString());
    for (int b = 0; b < colonne.size(); ++b) {
        // Checked before each drop, so the count may rise only with the last digit, not with every
        // right one.
        QCOMPARE(Esatti(s), QStringLiteral("0"));
        Lascia(s, b, colonne[b]);
        atteso[colonne[b]] = cifre[b];
    }
    QCOMPARE(Abaco(s), atteso);
    QCOMPARE(Errati(s), QStringLiteral("0"));
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
}

void TestFormInsL::rilascio_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<int>("bottone");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<bool>("giusto");
    // 4 7,2 u on the second screen: da, u, d.
    const V ab_c = Numero(U, 3, 6, {4, 7, 2});
    // Digit button 0 holds the 4, the tens of 47,2, and is right on da alone.
    QTest::newRow("tens on tens") << L << 2 << ab_c << 0 << int(Da) << true;
    QTest::newRow("tens on units") << L << 2 << ab_c << 0 << int(U) << false;
    QTest::newRow("tens on thousands") << L << 2 << ab_c << 0 << int(Uk) << false;
    QTest::newRow("tenths on tenths") << L << 2 << ab_c << 2 << int(D) << true;
    QTest::newRow("tenths on thousandths") << L << 2 << ab_c << 2 << int(M) << false;
    // uk alone on the second screen belongs on the thousands column.
    const V uk = Numero(Uk, 0, 1, {4, 7, 2});
    QTest::newRow("uk on thousands") << L << 1 << uk << 0 << int(Uk) << true;
    QTest::newRow("uk on hundreds") << L << 1 << uk << 0 << int(H) << false;
    // On the first screen the thousands column is named k: nothing belongs there.
    const V hdau = Numero(-1, 5, 6, {4, 7, 2});
    for (int b = 0; b < 3; ++b)
        QTest::addRow("first screen, digit %d on k", b) << L1 << 0 << hdau << b << int(Uk) << false;
    // The control for the three rows above: the same number takes its first digit on the hundreds,
    // so the refusals there come from the column.
    QTest::newRow("first screen, hundreds") << L1 << 0 << hdau << 0 << int(H) << true;
}

void TestFormInsL::rilascio()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(int, bottone);
    QFETCH(int, colonna);
    QFETCH(bool, giusto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, nome, tipo, estrazioni);
    // Read before the drop, because a right drop hides the button.
    const QString cifra = Testo(s, QStringLiteral("ComandoNumero"), bottone);
    // With one digit in play, a right drop finishes the exercise, which adds the count and the
    // sound of success.
    const bool sola = CifreMostrate(s).size() == 1;
    // Only the finishing drop draws a sound, so the draw is queued just for that case; V(1, 4)
    // gives si2.wav.
    if (giusto && sola)
        amb.Rnd({Ambiente::V(1, 4)});
    Lascia(s, bottone, colonna);
    QStringList atteso(7, QString());
    if (giusto)
        atteso[colonna] = cifra;
    QCOMPARE(Abaco(s), atteso);
    // A right drop swaps the button for the grey tile with the same digit, while a wrong one
    // leaves the button to be tried again.
    QCOMPARE(Visibile(s, QStringLiteral("ComandoNumero"), bottone), !giusto);
    QCOMPARE(Visibile(s, NomeTessere(s), bottone), giusto);
    if (giusto)
        QCOMPARE(Tessera(s, bottone)->text(), cifra);
    QCOMPARE(Visibile(s, QStringLiteral("ComandoIconaSi")), giusto);
    QCOMPARE(Visibile(s, QStringLiteral("ComandoIconaNo")), !giusto);
    QCOMPARE(Errati(s), giusto ? QStringLiteral("0") : QStringLiteral(" 1"));
    QCOMPARE(int(Stato().ContaErrati), giusto ? 0 : 1);
    // A right drop that doesn't finish the number is silent, so three outcomes are told apart
    // here: no.wav, si2.wav or nothing.
    QStringList suoni;
    if (!giusto)
        suoni << QStringLiteral("no.wav");
    else if (sola)
        suoni << QStringLiteral("si2.wav");
    QCOMPARE(amb.suoni, suoni);
    QCOMPARE(Esatti(s), giusto && sola ? QStringLiteral(" 1") : QStringLiteral("0"));
}

// da beside 7: one right drop is the whole exercise.
void TestFormInsL::unaCifra()
{
    Ambiente amb;
    Stato().SuoniAttivi = true;
    // Layout 0 uses the first digit only; the two 3s are drawn all the same and must be in the
    // queue, or the layout would take the wrong value.
    Schermata *s = ApriCon(amb, L, 1, Numero(Da, 0, 3, {7, 3, 3}));
    QCOMPARE(CifreMostrate(s), QStringList{" 7"});
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("da"));
    amb.Rnd({Ambiente::V(3, 4)});
    Lascia(s, 0, Da);
    QCOMPARE(Abaco(s)[Da], QStringLiteral(" 7"));
    QCOMPARE(amb.suoni, QStringList{QStringLiteral("si4.wav")});
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QVERIFY(Avanti(s)->isEnabled());
    QCOMPARE(s->focusWidget(), Avanti(s));
    // All three buttons are disabled at the end, including the two this number never showed.
    for (int b = 0; b < 3; ++b)
        QVERIFY(!Cifra(s, b)->isEnabled());
}

// 1 9,5 da on the second screen, with wrong drops between the right ones.
void TestFormInsL::treCifreConErrori()
{
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, L, 2, Numero(Da, 3, 6));   // h, da, u: 19,5 da
    QCOMPARE(CifreMostrate(s), (QStringList{" 1", " 9", " 5"}));
    QCOMPARE(Virgola(s), 1);
    // The 9 belongs on da, the order's own column, so on u it is an error; the next drop puts it
    // right.
    Lascia(s, 1, U);
    Lascia(s, 1, Da);
    Lascia(s, 0, Da);   // the column is taken, the place is not its own
    Lascia(s, 0, H);
    // Two digits of three are in place: neither the count nor the button to go on may react yet.
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(Esatti(s), QStringLiteral("0"));
    Lascia(s, 2, D);
    // Queued just before the drop that completes the number, the only one here that draws a sound.
    amb.Rnd({Ambiente::V(0, 4)});
    Lascia(s, 2, U);
    QCOMPARE(Abaco(s), (QStringList{"", " 1", " 9", " 5", "", "", ""}));
    QCOMPARE(amb.suoni, (QStringList{"no.wav", "no.wav", "no.wav", "si1.wav"}));
    QCOMPARE(Errati(s), QStringLiteral(" 3"));
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QVERIFY(Avanti(s)->isEnabled());
    for (int b = 0; b < 3; ++b) {
        QVERIFY(!Cifra(s, b)->isEnabled());
        // The three digits lie on h, da and u, which follow one another, so digit b is in column H
        // + b.
        QCOMPARE(Tessera(s, b)->text(), Abaco(s)[H + b]);
        QVERIFY(Tessera(s, b)->isVisibleTo(s));
    }
}

// Index -1 marks a control that isn't part of an array, and an empty name means the screen's own
// area. "conta" tells whether the drop is taken.
void TestFormInsL::fuoriDalleColonne_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("dove");
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("conta");
    for (const QString &n : {L1, L}) {
        QTest::addRow("%s background", qPrintable(n)) << n << "" << -1 << false;
        QTest::addRow("%s column caption", qPrintable(n)) << n << "Label5" << 3 << false;
        QTest::addRow("%s another digit", qPrintable(n)) << n << "ComandoNumero" << 1 << false;
        QTest::addRow("%s the comma", qPrintable(n)) << n << "virgola" << 0 << false;
        QTest::addRow("%s score panel", qPrintable(n)) << n << "PicturesattiErrati" << -1 << false;
        QTest::addRow("%s the units column", qPrintable(n)) << n << "EtNumero" << int(U) << true;
    }
    // Only the second screen has this label; on the first the same name belongs to the grey tiles.
    QTest::newRow("FormInsL the order") << L << "Label3" << -1 << false;
}

// The events of a real drop of the units digit: only a column takes it.
void TestFormInsL::fuoriDalleColonne()
{
    QFETCH(QString, nome);
    QFETCH(QString, dove);
    QFETCH(int, indice);
    QFETCH(bool, conta);
    Ambiente amb;
    // Layout 1 puts digits on u and d with a comma between them, so the second digit and the comma
    // used as targets are really on show.
    Schermata *s = ApriCon(amb, nome, 2, nome == L1 ? Numero(-1, 1, 6) : Numero(U, 1, 6));   // 1,9 u
    QCOMPARE(Virgola(s), 0);
    QWidget *w = dove.isEmpty() ? s->Area() : Controllo<QWidget>(s, dove, indice);
    QVERIFY(w);
    // Unlike Lascia, this goes by way of the widget's events, so a widget that doesn't accept
    // drops can refuse it.
    LasciaSu(w, Cifra(s, 0));
    QCOMPARE(Abaco(s)[U], conta ? QStringLiteral(" 1") : QString());
    QCOMPARE(Cifra(s, 0)->isVisibleTo(s), !conta);
    // A drop that misses the columns is not a mistake: the digit stays on its button and no error
    // is counted.
    QCOMPARE(int(Stato().ContaErrati), 0);
    QCOMPARE(Errati(s), QStringLiteral("0"));
}

// The two screens react to opposite events, so each is tried with both: plain pointer movement and
// something dragged over the button.
void TestFormInsL::tesseraAlPassaggio_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<bool>("mostrata");
    QTest::newRow("first screen, pointer over") << L1 << true << true;
    QTest::newRow("first screen, drag over") << L1 << false << false;
    QTest::newRow("second screen, pointer over") << L << true << false;
    QTest::newRow("second screen, drag over") << L << false << true;
}

// Behind its button, the grey tile takes the digit when the pointer moves over
// the button (first screen) or something is dragged over it (second screen).
void TestFormInsL::tesseraAlPassaggio()
{
    QFETCH(QString, nome);
    QFETCH(bool, mouse);
    QFETCH(bool, mostrata);
    Ambiente amb;
    // Layout 5 shows all three digits, so the middle button has neighbours whose tiles must stay
    // hidden.
    Schermata *s = ApriCon(amb, nome, 2, nome == L1 ? Numero(-1, 5, 6) : Numero(U, 5, 6));   // 195 u
    QWidget *b = Cifra(s, 1);
    if (mouse)
        QTest::mouseMove(b, b->rect().center());
    else
        Trascina::Sorvola(b, Cifra(s, 0));
    // Only the tile behind the button passed over appears, while the button itself stays, since
    // nothing has been dropped.
    QCOMPARE(Tessera(s, 1)->isVisibleTo(s), mostrata);
    QCOMPARE(Tessera(s, 1)->text(), mostrata ? QStringLiteral(" 9") : QString());
    QVERIFY(!Tessera(s, 0)->isVisibleTo(s) && !Tessera(s, 2)->isVisibleTo(s));
    QVERIFY(b->isVisibleTo(s));
    QCOMPARE(Abaco(s), QStringList(7, QString()));
}

// A new number: buttons back and enabled, tiles hidden, columns empty; the
// icons keep the last drop.
void TestFormInsL::avantiNuovoNumero()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, L1, 0, Numero(-1, 2, 6, {3, 8, 6}));   // 3,86
    QCOMPARE(Virgola(s), 0);
    Lascia(s, 0, U);
    Lascia(s, 1, D);
    // The 6 stands for hundredths, so this drop counts one error before the next one completes
    // 3,86.
    Lascia(s, 2, M);
    Lascia(s, 2, C);
    // Queued only now, for the number that the click on "avanti" is about to draw. Background 5
    // becomes ColoriSfondo[6].
    amb.Rnd(Numero(-1, 3, 6, {2, 2, 9}, 5));   // 22,9
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(CifreMostrate(s), (QStringList{" 2", " 2", " 9"}));
    QCOMPARE(Virgola(s), 1);
    QCOMPARE(Abaco(s), QStringList(7, QString()));
    QCOMPARE(s->Sfondo(), ColoriSfondo[6]);
    QVERIFY(!Avanti(s)->isEnabled());
    for (int b = 0; b < 3; ++b) {
        QVERIFY(Cifra(s, b)->isEnabled());
        QVERIFY(!Tessera(s, b)->isVisibleTo(s));
    }
    QVERIFY(Visibile(s, QStringLiteral("ComandoIconaSi")));
    // The counts belong to the whole session on the screen and carry over from one number to the
    // next.
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    // The digits may be placed in any sequence; here the tenths go first.
    Lascia(s, 2, D);
    Lascia(s, 0, Da);
    Lascia(s, 1, U);
    QCOMPARE(Esatti(s), QStringLiteral(" 2"));
}

void TestFormInsL::clicFuoriDaAvanti_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("dove");
    QTest::addColumn<int>("indice");
    for (const QString &n : {L1, L}) {
        QTest::addRow("%s background", qPrintable(n)) << n << "" << -1;
        QTest::addRow("%s a column", qPrintable(n)) << n << "EtNumero" << int(U);
        QTest::addRow("%s the grey digit", qPrintable(n)) << n << (n == L1 ? "Label3" : "Label6") << 0;
    }
}

// Once the number is in place, a click beside "avanti" leaves Enter on it.
void TestFormInsL::clicFuoriDaAvanti()
{
    QFETCH(QString, nome);
    QFETCH(QString, dove);
    QFETCH(int, indice);
    Ambiente amb;
    // Layout 0 has a single digit, so one drop completes the number and enables "avanti".
    Schermata *s = ApriCon(amb, nome, 2, nome == L1 ? Numero(-1, 0, 6) : Numero(U, 0, 6));   // 1 u
    Lascia(s, 0, U);
    QWidget *w = dove.isEmpty() ? s->Area() : Controllo<QWidget>(s, dove, indice);
    // For the background the click lands near the lower left corner of the area; for a control,
    // just inside its upper left corner.
    QTest::mouseClick(w, Qt::LeftButton, {}, dove.isEmpty() ? QPoint(5, s->Area()->height() - 5) : QPoint(3, 3));
    QCOMPARE(s->focusWidget(), Avanti(s));
    // Enter on "avanti" draws a new number at once, so its draws have to be waiting before the key
    // is pressed.
    amb.Rnd(nome == L1 ? Numero(-1, 0, 6) : Numero(U, 0, 6));
    PremiInvio(s->focusWidget());
    QCOMPARE(Abaco(s), QStringList(7, QString()));
    QVERIFY(Cifra(s, 0)->isVisibleTo(s));
}

// No exercise of the second screen but the two: nothing is drawn or shown.
void TestFormInsL::tipoSconosciuto()
{
    Ambiente amb;
    // The second screen knows kinds 1 and 2. The queue is left empty, because kind 3 is expected
    // to draw nothing.
    Schermata *s = ApriCon(amb, L, 3, {});
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    // The captions of the columns are set even so, as they don't depend on the kind.
    QCOMPARE(Stato().EtichetteOrdini[0], QStringLiteral("uk"));
}

// The order's label fits its text at every size of the screen.
void TestFormInsL::ordineAdattato()
{
    Ambiente amb(true, QSize(1280, 1024));
    Schermata *s = ApriCon(amb, L, 2, Numero(Da, 0, 6));
    auto *l = Controllo<QLabel>(s, QStringLiteral("Label3"));
    QCOMPARE(l->size(), l->sizeHint());
    // Kept from before the resize, so the check further down can tell that the label was really
    // moved and the size was fitted again.
    const int sinistra = l->x();
    s->resize(s->width() * 2 / 3, s->height() * 2 / 3);
    // Delivers the waiting events, so that any layout work put off by the resize is done before
    // the label is measured.
    QCoreApplication::sendPostedEvents();
    QVERIFY(l->x() < sinistra);   // the scaler did run
    QCOMPARE(l->size(), l->sizeHint());
}

void TestFormInsL::virgolaSullaRiga_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<int>("virgola");
    for (const QString &n : {L1, L})
        for (QSize d : {QSize(800, 600), QSize(1920, 1080)})
            for (int v : {0, 1})
                QTest::addRow("%s %dx%d comma %d", qPrintable(n), d.width(), d.height(), v) << n << d << v;
}

// The comma stands on the line of the digits beside it: its foot at their
// foot, its top below theirs; after a resize too.
void TestFormInsL::virgolaSullaRiga()
{
    QFETCH(QString, nome);
    QFETCH(QSize, display);
    QFETCH(int, virgola);
    Ambiente amb(true, display);
    // 1 9,5 (comma after the first digit) or 19,5 (after the second).
    const V e = nome == L1 ? Numero(-1, virgola == 0 ? 2 : 3, 6) : Numero(U, virgola == 0 ? 2 : 3, 6);
    Schermata *s = ApriCon(amb, nome, 2, e);
    QCOMPARE(Virgola(s), virgola);
    // The first round measures the screen as opened, the second after the resize at the end of the
    // loop body.
    for (int giro = 0; giro < 2; ++giro) {
        // Comma and digit are measured on one picture of the whole area, so their rows can be
        // compared directly.
        const QImage img = s->Area()->grab().toImage();
        auto *v = Controllo<QLabel>(s, QStringLiteral("virgola"), virgola);
        // The comma's label may reach past the edge of the picture, so its rectangle is cut to
        // what can be read.
        const auto [vAlto, vBasso] = RigheScure(img, v->geometry().intersected(img.rect()));
        // Comma i follows digit button i, so the same index finds its neighbour. Four pixels are
        // taken off each side to keep the button's edge out of the search for dark rows.
        const auto [cAlto, cBasso] = RigheScure(img, Cifra(s, virgola)->geometry().adjusted(4, 4, -4, -4));
        QVERIFY(vAlto >= 0 && cAlto >= 0);
        // The row just below the lowest dark row of the digit. With a digit on rows 10 to 40 this
        // is 41: a comma on rows 36 to 44 passes, while one on 30 to 39 ends too high.
        const int linea = cBasso + 1;
        QVERIFY2(vAlto < linea && vBasso >= linea - 1 && vAlto > cAlto,
                 qPrintable(QStringLiteral("comma %1..%2, digits %3..%4").arg(vAlto).arg(vBasso).arg(cAlto).arg(cBasso)));
        // Width and height shrink by different factors, so a position that held only for even
        // scaling would show up in the next round.
        s->resize(s->width() * 3 / 4, s->height() * 2 / 3);
        QCoreApplication::sendPostedEvents();
    }
}

void TestFormInsL::dalMenu_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<int>("virgola");
    // The first button leaves the kind as it was, so the 5 set by the test is still there; the
    // other two set 1 and 2.
    QTest::newRow("(1)") << "Command19" << L1 << 5 << Numero(-1, 1, 6) << 0;
    QTest::newRow("(2)") << "Command7" << L << 1 << Numero(U, 1, 3) << -1;
    QTest::newRow("(3)") << "Command31" << L << 2 << Numero(U, 1, 6) << 0;
}

void TestFormInsL::dalMenu()
{
    QFETCH(QString, bottone);
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(int, virgola);
    Ambiente amb;
    // Neither exercise of the second screen uses 5, so finding 1 or 2 later proves that the menu
    // button set it.
    Stato().TipoEsercizio = 5;
    // The menu draws a background of its own. The draws of the exercise are queued only after it
    // has opened, or the menu would use up the first.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(Controllo<QWidget>(menu, bottone)->isEnabled());
    // A leftover count, to show that opening an exercise from the menu starts again from zero.
    Stato().ContaErrati = 2;
    amb.Rnd(estrazioni);
    Clicca(menu, bottone);
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), nome);
    QCOMPARE(int(Stato().TipoEsercizio), tipo);
    QCOMPARE(Virgola(s), virgola);
    QCOMPARE(int(Stato().ContaErrati), 0);
    // Leaving the exercise and confirming must lead back to the menu it was opened from.
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
}

// As the class is declared in this source file, its moc output has to be included after it for the
// slots to be found and run.
QTEST_MAIN(TestFormInsL)
#include "test_forminsl.moc"
