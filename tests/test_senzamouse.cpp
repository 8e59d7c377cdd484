// The drag screens played from start to finish with the keyboard alone and with
// a finger alone: pieces picked up and put down, dragged by touch, wrong places
// scored as wrong drops are; taps on the buttons and digits of other screens.
#include <QtTest>

#include "services/esercizio.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The offscreen platform's own screen: a touch beyond it finds no window.
const QSize Schermo(800, 600);

QWidget *W(Schermata *s, const QString &nome, int i = -1) { return Controllo<QWidget>(s, nome, i); }
QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }

// How a piece goes to its place: from the keyboard (Tab to the piece, Space, the
// arrows to the place, Space or Enter), or by a finger (a tap on each, or a drag).
enum class Modo { Spazio, Invio, Tocchi, Dito };

// The arrows pressed towards dove, as a pupil looking at the screen would: up or
// down while it lies on another line, then left or right. Whether they got there.
bool FrecceVerso(QWidget *finestra, QWidget *dove)
{
    for (int i = 0; i < 40; ++i) {
        QWidget *qui = QApplication::focusWidget();
        if (!qui || qui == dove)
            break;
        const QPoint d = dove->mapToGlobal(dove->rect().center()) - qui->mapToGlobal(qui->rect().center());
        const bool riga = qAbs(d.y()) <= qMax(qui->height(), dove->height()) / 2;
        TastoAlFuoco(finestra, riga ? (d.x() > 0 ? Qt::Key_Right : Qt::Key_Left)
                                    : (d.y() > 0 ? Qt::Key_Down : Qt::Key_Up));
        if (QApplication::focusWidget() == qui)
            return false;   // the arrow found nothing that way
    }
    return QApplication::focusWidget() == dove;
}

void Metti(Modo m, QWidget *pezzo, QWidget *posto)
{
    QWidget *finestra = pezzo->window();
    switch (m) {
    case Modo::Spazio:
    case Modo::Invio:
        QVERIFY(Raggiungi(finestra, pezzo, Qt::Key_Tab));
        TastoAlFuoco(finestra, Qt::Key_Space);
        QCOMPARE(Trascina::Preso(), pezzo);
        QVERIFY(FrecceVerso(finestra, posto));
        TastoAlFuoco(finestra, m == Modo::Spazio ? Qt::Key_Space : Qt::Key_Return);
        break;
    case Modo::Tocchi:
        DitoTocca(pezzo);
        QCOMPARE(Trascina::Preso(), pezzo);
        DitoTocca(posto);
        break;
    case Modo::Dito:
        DitoTrascina(pezzo, posto);
        break;
    }
    QCOMPARE(Trascina::Preso(), nullptr);
}

// "avanti" from the keyboard, where the last right answer has put the focus, or
// tapped.
void Avanti(Modo m, Schermata *s)
{
    QWidget *avanti = W(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(avanti->isEnabled());
    if (m == Modo::Spazio || m == Modo::Invio) {
        QCOMPARE(QApplication::focusWidget(), avanti);
        TastoAlFuoco(s, m == Modo::Spazio ? Qt::Key_Space : Qt::Key_Return);
    } else {
        DitoTocca(avanti);
    }
    QVERIFY(!avanti->isEnabled());
}

void Modi()
{
    QTest::addColumn<Modo>("modo");
}
void Righe(const char *cosa)
{
    QTest::addRow("%s, keyboard, Space", cosa) << Modo::Spazio;
    QTest::addRow("%s, keyboard, Enter", cosa) << Modo::Invio;
    QTest::addRow("%s, taps", cosa) << Modo::Tocchi;
    QTest::addRow("%s, finger drags", cosa) << Modo::Dito;
}

}  // namespace

Q_DECLARE_METATYPE(Modo)

class TestSenzaMouse : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(Trascina::Preso(), nullptr); }
    void ricostruisciAbaco_data();
    void ricostruisciAbaco();
    void inserisci_data();
    void inserisci();
    void colonnaPrimaFase_data();
    void colonnaPrimaFase();
    void toccaCifraEBottone();
    void frecceSuiBottoni_data();
    void frecceSuiBottoni();
    void fuocoDopoAvanti_data();
    void fuocoDopoAvanti();
};

void TestSenzaMouse::ricostruisciAbaco_data()
{
    Modi();
    Righe("FormOrdl");
}

// The seven labels in order on the buttons: one on a wrong box first, then each
// on its own; "avanti" deals again.
void TestSenzaMouse::ricostruisciAbaco()
{
    QFETCH(Modo, modo);
    Ambiente amb(true, Schermo);
    Stato().SuoniAttivi = true;
    auto mano = [] {
        V v{Ambiente::V(0, 18)};
        for (int e = 0; e < 7; ++e)
            v << Ambiente::V(e, 7);
        return v;
    };
    amb.Rnd(mano() << Ambiente::V(0, 4));   // the deal, the sound of the seventh
    Schermata *s = amb.Apri(QStringLiteral("FormOrdl"));
    QVERIFY(s);
    Metti(modo, W(s, QStringLiteral("ComandoNumero"), 1), W(s, QStringLiteral("EtNumero"), 0));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 1), QStringLiteral("h"));
    for (int i = 0; i < 7; ++i) {
        Metti(modo, W(s, QStringLiteral("ComandoNumero"), i), W(s, QStringLiteral("EtNumero"), i));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Testo(s, QStringLiteral("EtNumero"), i), Stato().EtichetteOrdini[i]);
        QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), i), QString());
        QCOMPARE(Esatti(s), i < 6 ? QStringLiteral("0") : QStringLiteral(" 1"));
    }
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    QCOMPARE(amb.suoni, (QStringList{"no.wav", "si1.wav"}));
    amb.Rnd(mano());
    Avanti(modo, s);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QString());
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 0), QStringLiteral("uK"));
    QCOMPARE(amb.RndRimasti(), 0);
}

void TestSenzaMouse::inserisci_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QList<int>>("colonne");   // the column of each digit button
    QTest::addColumn<int>("sbagliata");        // a column that is wrong for the first button
    QTest::addColumn<Modo>("modo");
    const QList<int> cifre{0, 8, 4};   // 1, 9, 5
    auto numero = [&](int ordine, int j, int r) {
        V v{Ambiente::V(0, 18)};
        if (ordine >= 0)
            v << Ambiente::V(ordine, 7);
        for (int c : cifre)
            v << Ambiente::V(c, 9);
        v << Ambiente::V(j, r);
        return v;
    };
    const struct {
        const char *nome;
        int tipo;
        V estrazioni;
        QList<int> colonne;
        int sbagliata;
    } casi[] = {
        {"FormInsL1", 0, numero(-1, 2, 6), {3, 4, 5}, 0},    // 1,95: u d c; "k" is never right
        {"FormInsL", 1, numero(3, 2, 3), {1, 2, 3}, 0},      // 195 units: h da u
        {"FormInsL", 2, numero(4, 3, 6), {3, 4, 5}, 6},      // 19,5 tenths: u d c
    };
    for (const auto &c : casi)
        for (Modo m : {Modo::Spazio, Modo::Invio, Modo::Tocchi, Modo::Dito})
            QTest::addRow("%s %d, %s", c.nome, c.tipo,
                          m == Modo::Spazio   ? "keyboard, Space"
                              : m == Modo::Invio ? "keyboard, Enter"
                              : m == Modo::Tocchi ? "taps"
                                                  : "finger drags")
                << QString::fromLatin1(c.nome) << c.tipo << c.estrazioni << c.colonne << c.sbagliata << m;
}

// Every digit of the number into its column, after one into a wrong column.
void TestSenzaMouse::inserisci()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QList<int>, colonne);
    QFETCH(int, sbagliata);
    QFETCH(Modo, modo);
    Ambiente amb(true, Schermo);
    Stato().TipoEsercizio = qint16(tipo);
    amb.Rnd(estrazioni);
    Schermata *s = amb.Apri(nome);
    QVERIFY(s);
    Metti(modo, W(s, QStringLiteral("ComandoNumero"), 0), W(s, QStringLiteral("EtNumero"), sbagliata));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), sbagliata), QString());
    QVERIFY(W(s, QStringLiteral("ComandoNumero"), 0)->isVisible());
    const QStringList testi{" 1", " 9", " 5"};
    for (int i = 0; i < 3; ++i) {
        Metti(modo, W(s, QStringLiteral("ComandoNumero"), i), W(s, QStringLiteral("EtNumero"), colonne[i]));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Testo(s, QStringLiteral("EtNumero"), colonne[i]), testi[i]);
        QVERIFY(!W(s, QStringLiteral("ComandoNumero"), i)->isVisible());
    }
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    amb.Rnd(estrazioni);
    Avanti(modo, s);
    QVERIFY(W(s, QStringLiteral("ComandoNumero"), 0)->isVisible());
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), colonne[0]), QString());
    QCOMPARE(amb.RndRimasti(), 0);
}

void TestSenzaMouse::colonnaPrimaFase_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("chiave");   // the instruction once the first row is in
    QTest::addColumn<Modo>("modo");
    for (const char *n : {"FormCola", "FormColb"})
        for (Modo m : {Modo::Spazio, Modo::Invio, Modo::Tocchi, Modo::Dito})
            QTest::addRow("%s, %d", n, int(m))
                << QString::fromLatin1(n) << (n[7] == 'a' ? QStringLiteral("0050") : QStringLiteral("0029")) << m;
}

// 25,3 and 1: the three digits of the first number into the first row, after
// one on a box of another digit (not taken, and the reason shown, as for such a
// drop); the second row's digits can move then.
void TestSenzaMouse::colonnaPrimaFase()
{
    QFETCH(QString, nome);
    QFETCH(QString, chiave);
    QFETCH(Modo, modo);
    Ambiente amb(true, Schermo);
    const auto k = [](int kind) { return Ambiente::V(kind - 1, 9); };
    amb.Rnd({Ambiente::V(0, 18), k(4), Ambiente::V(252, 999), k(1), Ambiente::V(0, 399)});
    Schermata *s = amb.Apri(nome);
    QVERIFY(s);
    QCOMPARE(NumeroDellaRiga(s), QStringLiteral("25,3"));
    Metti(modo, W(s, QStringLiteral("Lu1")), W(s, QStringLiteral("Eh1")));
    QCOMPARE(Testo(s, QStringLiteral("Eh1")), QString());
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(QStringLiteral("0090")));
    QCOMPARE(Errati(s), QStringLiteral("0"));
    QVERIFY(!Trascina::Trascinabile(W(s, QStringLiteral("Lu2"))));
    const QStringList etichette{"Lda1", "Lu1", "Ld1"}, caselle{"Eda1", "Eu1", "Ed1"}, cifre{"2", "5", "3"};
    for (int i = 0; i < 3; ++i) {
        Metti(modo, W(s, etichette[i]), W(s, caselle[i]));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Testo(s, caselle[i]), cifre[i]);
    }
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(chiave));
    QVERIFY(Trascina::Trascinabile(W(s, QStringLiteral("Lu2"))));
    QCOMPARE(Errati(s), QStringLiteral("0"));
}

// Taps where no drag is: an answer digit of the digit row, "avanti", "Non ci sono".
void TestSenzaMouse::toccaCifraEBottone()
{
    Ambiente amb(true, Schermo);
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(2, 9)});   // 10
    Schermata *s = amb.Apri(QStringLiteral("Form11"));
    QVERIFY(s);
    DitoTocca(W(s, QStringLiteral("Lda1")));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    DitoTocca(W(s, QStringLiteral("Lu1")));
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(2, 9)});
    DitoTocca(W(s, QStringLiteral("BottoneAvanti")));
    QVERIFY(!W(s, QStringLiteral("BottoneAvanti"))->isEnabled());
    QCOMPARE(amb.RndRimasti(), 0);
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(2, 9)});
    Schermata *t = amb.Apri(QStringLiteral("Form21"));
    DitoTocca(W(t, QStringLiteral("Command1")));
    QCOMPARE(Esatti(t), QStringLiteral(" 1"));
}

void TestSenzaMouse::frecceSuiBottoni_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<QString>("da");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("a");
    // The menu's buttons go down its first column, then the next, by Tab.
    QTest::newRow("menu: right to the next column") << "FormMenuNumeri" << "Command8" << int(Qt::Key_Right) << "Command29";
    QTest::newRow("menu: down the column") << "FormMenuNumeri" << "Command8" << int(Qt::Key_Down) << "Command18";
    QTest::newRow("menu: left of the first column") << "FormMenuNumeri" << "Command8" << int(Qt::Key_Left) << "Command8";
    QTest::newRow("menu: up from the next column") << "FormMenuNumeri" << "Command30" << int(Qt::Key_Up) << "Command29";
    QTest::newRow("menu: left from the last column") << "FormMenuNumeri" << "Command3" << int(Qt::Key_Left) << "Command29";
    QTest::newRow("signs: right") << "Formmag" << "comando/0" << int(Qt::Key_Right) << "comando/1";
    QTest::newRow("signs: nothing above") << "Formmag" << "comando/0" << int(Qt::Key_Up) << "comando/0";
    QTest::newRow("abacus: right past the comma") << "For9999a" << "Bot_u" << int(Qt::Key_Right) << "Command1";
    QTest::newRow("abacus: left") << "For9999a" << "Bot_u" << int(Qt::Key_Left) << "Bot_da";
    // The sound switch is a check box, and goes the same way.
    QTest::newRow("main menu: up from the sound switch") << "FormMenu" << "Check1" << int(Qt::Key_Up) << "Command3";
    QTest::newRow("main menu: down from the sound switch") << "FormMenu" << "Check1" << int(Qt::Key_Down) << "Command1";
    QTest::newRow("menu: left from the sound switch") << "FormMenuNumeri" << "Check1" << int(Qt::Key_Left) << "Command23";
    QTest::newRow("menu: right from the sound switch") << "FormMenuNumeri" << "Check1" << int(Qt::Key_Right) << "Check1";
    QTest::newRow("menu: up from the sound switch") << "FormMenuNumeri" << "Check1" << int(Qt::Key_Up) << "Command1";
}

// One press of an arrow on a button: the nearest button the way it points.
void TestSenzaMouse::frecceSuiBottoni()
{
    QFETCH(QString, schermata);
    QFETCH(QString, da);
    QFETCH(int, tasto);
    QFETCH(QString, a);
    Ambiente amb(true, Schermo);
    amb.RndLibero(3);
    Schermata *s = amb.Apri(schermata);
    QVERIFY(s);
    // "comando/1": the second of the array "comando".
    const auto trova = [&](const QString &n) {
        const QStringList p = n.split(QLatin1Char('/'));
        return W(s, p[0], p.size() > 1 ? p[1].toInt() : -1);
    };
    QWidget *inizio = trova(da);
    QVERIFY(inizio);
    inizio->setFocus(Qt::TabFocusReason);
    TastoAlFuoco(s, tasto);
    QCOMPARE(QApplication::focusWidget(), trova(a));
}

void TestSenzaMouse::fuocoDopoAvanti_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    const struct {
        const char *nome;
        int tipi;
    } schermate[] = {
        {"Form100g", 0},  {"FormCent", 0},  {"Form1000g", 0}, {"Form1000a", 0}, {"For9999a", 0},
        {"For9999b", 0},  {"FormCent1", 0}, {"Form12", 0},    {"Form13", 0},    {"Form14", 0},
        {"Form15", 0},    {"Form18", 0},    {"Form19", 0},    {"FormGradi", 3}, {"FormSimL", 0},
        {"FormSimL1", 0}, {"FormOrdl", 0},  {"FormInsL1", 0}, {"FormInsL", 2},  {"Form10", 10},
        {"Form11", 0},    {"Form21", 0},    {"Form22", 0},    {"Form16", 0},    {"Form2", 0},
        {"Form17", 0},    {"Form20", 0},    {"Formmag", 0},   {"Formord", 0},   {"FormeqL", 0},
        {"Formx10", 0},   {"Formd10", 0},   {"FormCola", 0},  {"FormColb", 0},
    };
    for (const auto &c : schermate)
        for (int t = c.tipi ? 1 : 0; t <= c.tipi; ++t)
            QTest::addRow("%s %d", c.nome, t) << QString::fromLatin1(c.nome) << t;
}

// A right answer, then "avanti" from the keyboard: the focus is on something the
// next key can work, never on nothing or on the disabled "avanti".
void TestSenzaMouse::fuocoDopoAvanti()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    Ambiente amb(true, Schermo);
    amb.RndLibero(21);
    Stato().TipoEsercizio = qint16(tipo);
    auto *s = qobject_cast<SchermataEsercizio *>(amb.Apri(nome));
    QVERIFY(s);
    s->SegnaEsatto();
    QWidget *avanti = W(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(avanti->isEnabled());
    avanti->setFocus(Qt::TabFocusReason);
    TastoAlFuoco(s, Qt::Key_Return);
    QVERIFY(!avanti->isEnabled());
    QWidget *f = QApplication::focusWidget();
    QVERIFY2(f, "the focus is on nothing");
    QVERIFY2(f != avanti && f->window() == s && f->isVisible() && f->isEnabled()
                 && (f->focusPolicy() & Qt::TabFocus) && (!Trascina::ESorgente(f) || Trascina::Trascinabile(f)),
             qPrintable(f->objectName()));
    if (s->Casella() && s->Casella()->isVisible())
        QCOMPARE(f, static_cast<QWidget *>(s->Casella()));
    else if (nome == QLatin1String("FormOrdl") || nome.startsWith(QLatin1String("FormInsL")))
        QCOMPARE(f, W(s, QStringLiteral("ComandoNumero"), 0));
}

QTEST_MAIN(TestSenzaMouse)
#include "test_senzamouse.moc"
