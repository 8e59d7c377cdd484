// Ordering numbers: the draw of the numbers, picking and starting again, the
// check of the order by value with its message for the first wrong pair, the
// order and count menus and the count panel.
#include <QApplication>
#include <QMenuBar>
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;
using L = QList<int>;
using Piattaforma::Icona;

namespace {

// r = 1 draws Int(Rnd × 9999 + 1) thousandths: any number up to 9,999.
V Numero(int millesimi) { return {Ambiente::V(0, 10), Ambiente::V(millesimi - 1, 9999)}; }

// Flattens one exercise into its draws: the background first, then two for each number, its class
// and its value. Esercizio({1500, 250}) holds 1 + 2 × 2 = 5 draws. Each number has to lie between
// 1 and 9999 thousandths, the range of the class used by Numero.
V Esercizio(const L &millesimi, int sfondo = 0)
{
    V v{Ambiente::V(sfondo, 18)};
    for (int m : millesimi)
        v += Numero(m);
    return v;
}

// The screen opens with five numbers, so millesimi needs five entries; the queue must be filled
// before amb.Apri consumes it.
Schermata *Apri(Ambiente &amb, const L &millesimi)
{
    amb.Rnd(Esercizio(millesimi));
    return amb.Apri(QStringLiteral("Formord"));
}

QPushButton *Numero(Schermata *s, int i) { return Controllo<QPushButton>(s, QStringLiteral("ComandoNumero"), i); }
// The picks fill these slots in picking order, so slot i is the i-th choice counted from 0,
// whichever button it came from.
QWidget *Scelto(Schermata *s, int i) { return Controllo<QWidget>(s, QStringLiteral("EtNumero"), i); }
QPushButton *Tasto(Schermata *s, const char *nome) { return Controllo<QPushButton>(s, QLatin1String(nome)); }
bool IconaSi(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisibleTo(s); }
bool IconaNo(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisibleTo(s); }
QWidget *Pannello(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("EtNumeri")); }
QAction *Voce(Schermata *s, const char *nome) { return qobject_cast<QAction *>(s->Trova(QLatin1String(nome))); }

void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// ordine holds button indexes, not values: with 1500, 250, 3000, 75, 9999 the ascending order is
// {3, 1, 0, 2, 4}. A picked button is disabled, so an index cannot be used twice in one answer.
void Scegli(Schermata *s, const L &ordine)
{
    for (int i : ordine)
        Clic(Numero(s, i));
}

void Conferma(Schermata *s) { Clic(Tasto(s, "BottoneConferma")); }

// Goes over all eight places, the largest count on offer, whatever the current one is. The control
// getter is a parameter so that the number buttons and the picked slots share the loop.
int Visibili(Schermata *s, QWidget *(*controllo)(Schermata *, int))
{
    int n = 0;
    for (int i = 0; i < 8; ++i)
        n += controllo(s, i)->isVisibleTo(s) ? 1 : 0;
    return n;
}
// An adapter for Visibili: Numero is overloaded and returns a QPushButton pointer, and a pointer
// to such a function does not convert to one returning QWidget.
QWidget *NumeroW(Schermata *s, int i) { return Numero(s, i); }

// The wrong pair as the box writes it.
QString Coppia(const QString &prima, const QString &dopo, bool crescente)
{
    // prima and dopo are the two neighbours that break the order. The text between them and the
    // closing one depend on the order asked for: ascending takes 0002 and 0003, descending 0004
    // and 0005.
    return prima + TestoLingua(crescente ? QStringLiteral("0002") : QStringLiteral("0004")) + dopo +
           QStringLiteral(".\r\n") + TestoLingua(crescente ? QStringLiteral("0003") : QStringLiteral("0005"));
}

}  // namespace

// The answering slots share one course: queue the draws, open the screen, pick buttons by index,
// confirm. A right order locks BottoneConferma and BottoneRicomincia until a new exercise starts;
// a wrong one leaves the picks in place for another try.
class TestFormord : public QObject {
    Q_OBJECT

private slots:
    void estrazioni_data();
    void estrazioni();
    void apertura();
    void scelteERicomincia();
    void scelteDallaTastiera();
    void confermaPrimaDiFinire();
    void ordineSbagliato_data();
    void ordineSbagliato();
    void ordineGiusto_data();
    void ordineGiusto();
    void ordineCambiatoDopoLeScelte();
    void pannelloConteggio_data();
    void pannelloConteggio();
    void conteggioDopoUnaRispostaGiusta();
    void pannelloDallaTastiera();
    void conteggioDallaLingua_data();
    void conteggioDallaLingua();
    void clicSuEtichetteESfondo();
    void barraMenuEUscita();
};

void TestFormord::estrazioni_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("n");   // the numbers drawn: Int(Rnd × n + 1)
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("scritto");
    // Classes 1 to 4 draw thousandths, hundredths, tenths and units up to 9,999, 9,99, 9,9 and 9;
    // 5 to 7 thousandths up to 0,999, 0,099 and 0,009; 8 and 9 hundredths up to 0,99 and 0,09; 10
    // tenths up to 0,9. The value is k + 1, so k = 499 in class 5 is 500 thousandths, written 0,5.
    QTest::newRow("1: 9,999") << 1 << 9999 << 9998 << "9,999";
    QTest::newRow("1: 0,001") << 1 << 9999 << 0 << "0,001";
    QTest::newRow("2: 9,99") << 2 << 999 << 998 << "9,99";
    QTest::newRow("2: 1 whole") << 2 << 999 << 99 << "1";
    QTest::newRow("3: 9,9") << 3 << 99 << 98 << "9,9";
    QTest::newRow("4: 9") << 4 << 9 << 8 << "9";
    QTest::newRow("5: 0,5") << 5 << 999 << 499 << "0,5";
    QTest::newRow("6: 0,099") << 6 << 99 << 98 << "0,099";
    QTest::newRow("7: 0,009") << 7 << 9 << 8 << "0,009";
    QTest::newRow("8: 0,01") << 8 << 99 << 0 << "0,01";
    QTest::newRow("9: 0,09") << 9 << 9 << 8 << "0,09";
    QTest::newRow("10: 0,1") << 10 << 9 << 0 << "0,1";
}

void TestFormord::estrazioni()
{
    QFETCH(int, r);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, scritto);
    Ambiente amb;
    // Just the first number uses the class under test. The other four are 1, 2, 3 and 4 from class
    // 1, and the last one reading 4 shows that the class took exactly two draws; one more or fewer
    // would shift the numbers after it.
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(r - 1, 10), Ambiente::V(k, n)});
    for (int i = 1; i < 5; ++i)
        amb.Rnd(Numero(i * 1000));
    Schermata *s = amb.Apri(QStringLiteral("Formord"));
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 0), scritto);
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 4), QStringLiteral("4"));
}

void TestFormord::apertura()
{
    Ambiente amb;
    Stato().ContaErrati = 7;
    Schermata *s = Apri(amb, {1500, 250, 3000, 75, 9999});
    QCOMPARE(Stato().ContaErrati, qint16(0));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Visibili(s, NumeroW), 5);
    QCOMPARE(Visibili(s, Scelto), 0);
    const QStringList attesi = {"1,5", "0,25", "3", "0,075", "9,999"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), i), attesi[i]);
        QVERIFY(Numero(s, i)->isEnabled());
    }
    QVERIFY(!Pannello(s)->isVisibleTo(s));
    // Option i stands for 3 + i numbers, so option 2 is the five of the opening.
    QVERIFY(Controllo<QAbstractButton>(s, QStringLiteral("Option3D1"), 2)->isChecked());
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(QStringLiteral("0006")));
    // Without this the comparison above would also pass if both texts were empty.
    QVERIFY(!TestoLingua(QStringLiteral("0006")).isEmpty());
    QVERIFY(Voce(s, "MenuSu")->isChecked());
    QVERIFY(!Voce(s, "MenuGiu")->isChecked());
    QVERIFY(!Tasto(s, "BottoneAvanti")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Numero(s, 0));
}

void TestFormord::scelteERicomincia()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {1500, 250, 3000, 75, 9999});
    Scegli(s, {3, 1});
    QCOMPARE(Visibili(s, Scelto), 2);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QStringLiteral("0,075"));
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 1), QStringLiteral("0,25"));
    // A picked button keeps its place but loses its caption and is disabled; starting again has to
    // give both back.
    for (int i : {1, 3}) {
        QVERIFY(Numero(s, i)->isVisibleTo(s));
        QVERIFY(!Numero(s, i)->isEnabled());
        QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), i), QString());
    }
    QVERIFY(Numero(s, 0)->isEnabled());

    Clic(Tasto(s, "BottoneRicomincia"));
    QCOMPARE(Visibili(s, Scelto), 0);
    const QStringList attesi = {"1,5", "0,25", "3", "0,075", "9,999"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), i), attesi[i]);
        QVERIFY(Numero(s, i)->isEnabled());
    }
    // Picked again from the start, in the right order.
    Scegli(s, {3, 1, 0, 2, 4});
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QStringLiteral("0,075"));
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 0);
    QCOMPARE(Stato().ContaEsatti, qint16(1));
}

// Every number picked with Space where the focus is: the focus then waits on
// "Conferma", so that one Space too many confirms instead of wiping the picks.
void TestFormord::scelteDallaTastiera()
{
    Ambiente amb;
    // Already ascending, so picking the buttons by rising index gives the right order.
    Schermata *s = Apri(amb, {75, 250, 1500, 3000, 9999});
    for (int i = 0; i < 5; ++i) {
        // Each pick disables the focused button, and the focus is expected on the next one;
        // otherwise the following Space would go astray.
        QCOMPARE(QApplication::focusWidget(), Numero(s, i));
        TastoAlFuoco(s, Qt::Key_Space);
    }
    QCOMPARE(Visibili(s, Scelto), 5);
    QCOMPARE(QApplication::focusWidget(), Tasto(s, "BottoneConferma"));
    TastoAlFuoco(s, Qt::Key_Space);
    QCOMPARE(Visibili(s, Scelto), 5);
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(amb.messaggi.size(), 0);
    QCOMPARE(QApplication::focusWidget(), Tasto(s, "BottoneAvanti"));
}

void TestFormord::confermaPrimaDiFinire()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    ScegliMenu(s, "MenuQuantiNumeri");
    // Option 0 asks for three numbers. They are queued in descending order, so the picks 2, 1 and
    // then 0 are 0,125, 0,25 and 0,5.
    amb.Rnd(Esercizio({500, 250, 125}));
    Clic(Controllo<QWidget>(s, QStringLiteral("Option3D1"), 0));
    Scegli(s, {2, 1});
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo, TestoLingua(QStringLiteral("0001")));
    QVERIFY(!amb.messaggi[0].testo.isEmpty());
    QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("Uso dei numeri virgolati"));
    QCOMPARE(amb.messaggi[0].icona, Icona::Errore);
    QCOMPARE(amb.messaggi[0].bottoni, Piattaforma::Bottoni::Ok);
    // Confirming with a number still unpicked is not an answer: a message appears, neither count
    // moves, and the missing pick can still be added afterwards.
    QCOMPARE(Stato().ContaErrati, qint16(0));
    QCOMPARE(Stato().ContaEsatti, qint16(0));
    QVERIFY(IconaSi(s) && !IconaNo(s));
    Scegli(s, {0});
    Conferma(s);
    QCOMPARE(Stato().ContaEsatti, qint16(1));
}

void TestFormord::ordineSbagliato_data()
{
    QTest::addColumn<bool>("crescente");
    QTest::addColumn<L>("numeri");   // in thousandths, picked in this order
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("0,5 before 0,25") << true << L{500, 250, 1000, 2000, 3000} << Coppia("0,5", "0,25", true);
    // 3 before 2 and 5 before 4 are both wrong; the message stops at the first.
    QTest::newRow("two wrong pairs, the first named")
        << true << L{1000, 3000, 2000, 5000, 4000} << Coppia("3", "2", true);
    QTest::newRow("a whole number and 1,25") << true << L{7000, 1250, 8000, 9000, 9999} << Coppia("7", "1,25", true);
    // 100 thousandths is written with one decimal and 99 with three, yet 0,1 is the larger: the
    // order goes by value, not by the length of the text.
    QTest::newRow("0,1 is more than 0,099") << true << L{1, 100, 99, 500, 900} << Coppia("0,1", "0,099", true);
    QTest::newRow("descending: 0,25 before 0,5") << false << L{250, 500, 9, 7, 1} << Coppia("0,25", "0,5", false);
    // Equal neighbours, 5 and 5, pass, so the first wrong pair is 10 and 20 thousandths at the
    // very end.
    QTest::newRow("descending: the last pair") << false << L{9000, 5000, 5000, 10, 20}
                                               << Coppia("0,01", "0,02", false);
}

void TestFormord::ordineSbagliato()
{
    QFETCH(bool, crescente);
    QFETCH(L, numeri);
    QFETCH(QString, messaggio);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = Apri(amb, numeri);
    if (!crescente)
        ScegliMenu(s, "MenuGiu");
    Scegli(s, {0, 1, 2, 3, 4});
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo, messaggio);
    QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("Uso dei numeri virgolati"));
    QCOMPARE(amb.messaggi[0].icona, Icona::Errore);
    QCOMPARE(amb.messaggi[0].bottoni, Piattaforma::Bottoni::Ok);
    QVERIFY(IconaNo(s) && !IconaSi(s));
    QCOMPARE(amb.suoni, QStringList{QStringLiteral("no.wav")});
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
    QCOMPARE(Stato().ContaEsatti, qint16(0));
    // The picks stay; each confirmation of a wrong order counts.
    QCOMPARE(Visibili(s, Scelto), 5);
    QVERIFY(Tasto(s, "BottoneConferma")->isEnabled());
    QVERIFY(!Tasto(s, "BottoneAvanti")->isEnabled());
    // Nothing changed since the last try, yet the box appears again and the errors go to 2.
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 2);
    QCOMPARE(Stato().ContaErrati, qint16(2));
}

void TestFormord::ordineGiusto_data()
{
    QTest::addColumn<bool>("crescente");
    QTest::addColumn<L>("numeri");
    QTest::addColumn<L>("ordine");
    QTest::newRow("ascending") << true << L{1500, 250, 3000, 75, 9999} << L{3, 1, 0, 2, 4};
    QTest::newRow("0,099 before 0,1") << true << L{100, 99, 1000, 1, 10} << L{3, 4, 1, 0, 2};
    // Equal numbers may be picked in either order: button 1 before 0 and 4 before 3 are as right
    // as the reverse.
    QTest::newRow("equal neighbours, ascending") << true << L{500, 500, 2000, 2000, 2000} << L{1, 0, 2, 4, 3};
    QTest::newRow("descending") << false << L{1500, 250, 3000, 75, 9999} << L{4, 2, 0, 1, 3};
    QTest::newRow("equal neighbours, descending") << false << L{100, 100, 9, 9, 9} << L{0, 1, 2, 3, 4};
}

void TestFormord::ordineGiusto()
{
    QFETCH(bool, crescente);
    QFETCH(L, numeri);
    QFETCH(L, ordine);
    Ambiente amb;
    Schermata *s = Apri(amb, numeri);
    if (!crescente)
        ScegliMenu(s, "MenuGiu");
    Scegli(s, ordine);
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 0);
    QVERIFY(IconaSi(s) && !IconaNo(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QVERIFY(!Tasto(s, "BottoneConferma")->isEnabled());
    QVERIFY(!Tasto(s, "BottoneRicomincia")->isEnabled());
    QVERIFY(Tasto(s, "BottoneAvanti")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Tasto(s, "BottoneAvanti"));

    // The next exercise is drawn on the click, so its queue is laid ready first. Background draw
    // 11 picks entry 12, and the fifth number, 5 thousandths, reads 0,005.
    amb.Rnd(Esercizio({1, 2, 3, 4, 5}, 11));
    Clic(Tasto(s, "BottoneAvanti"));
    QCOMPARE(s->Sfondo(), ColoriSfondo[12]);
    QVERIFY(Tasto(s, "BottoneConferma")->isEnabled());
    QVERIFY(Tasto(s, "BottoneRicomincia")->isEnabled());
    QVERIFY(!Tasto(s, "BottoneAvanti")->isEnabled());
    QCOMPARE(Visibili(s, Scelto), 0);
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 4), QStringLiteral("0,005"));
    QVERIFY(Numero(s, 4)->isEnabled());
    QVERIFY(IconaSi(s));
}

void TestFormord::ordineCambiatoDopoLeScelte()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {100, 200, 300, 400, 500});
    Scegli(s, {0, 1});
    // Changing the order keeps the picks already made but changes what counts as right: 0,1 and
    // then 0,2 is wrong from now on.
    ScegliMenu(s, "MenuGiu");
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(QStringLiteral("0007")));
    QVERIFY(Voce(s, "MenuGiu")->isChecked());
    QVERIFY(!Voce(s, "MenuSu")->isChecked());
    QCOMPARE(Visibili(s, Scelto), 2);
    Scegli(s, {2, 3, 4});
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(amb.messaggi[0].testo, Coppia("0,1", "0,2", false));

    // Choosing the order already checked keeps it checked.
    ScegliMenu(s, "MenuGiu");
    QVERIFY(Voce(s, "MenuGiu")->isChecked());
    ScegliMenu(s, "MenuSu");
    QCOMPARE(Testo(s, QStringLiteral("Label3")), TestoLingua(QStringLiteral("0008")));
    QVERIFY(Voce(s, "MenuSu")->isChecked());
    QVERIFY(!Voce(s, "MenuGiu")->isChecked());
    // The five picks are still in place and are right for the ascending order, so confirming again
    // needs no new picks and adds no message.
    Conferma(s);
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(Stato().ContaEsatti, qint16(1));
}

void TestFormord::pannelloConteggio_data()
{
    QTest::addColumn<int>("opzione");
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QString::number(3 + i))) << i;
}

// Any of the six counts closes the panel, the one already chosen (5) included.
void TestFormord::pannelloConteggio()
{
    QFETCH(int, opzione);
    Ambiente amb;
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    Scegli(s, {0});
    ScegliMenu(s, "MenuQuantiNumeri");
    QVERIFY(Pannello(s)->isVisibleTo(s));
    // The panel covers the whole area, so no number under it can be clicked while it is open.
    QCOMPARE(Pannello(s)->geometry(), s->Area()->rect());
    QCOMPARE(Testo(s, QStringLiteral("EtNumeri")), QStringLiteral("Scegli quanti numeri vuoi ordinare"));

    const int quanti = 3 + opzione;
    L numeri;
    // Descending thousands: with three numbers 9000, 8000 and 7000, so the last button reads 7,
    // that is 10 - 3.
    for (int i = 0; i < quanti; ++i)
        numeri << 9000 - 1000 * i;
    amb.Rnd(Esercizio(numeri, 13));
    Clic(Controllo<QWidget>(s, QStringLiteral("Option3D1"), opzione));
    QVERIFY(!Pannello(s)->isVisibleTo(s));
    QCOMPARE(s->Sfondo(), ColoriSfondo[14]);
    QCOMPARE(Visibili(s, NumeroW), quanti);
    QCOMPARE(Visibili(s, Scelto), 0);
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), quanti - 1), QString::number(10 - quanti));

    // The count holds for the next exercises too.
    L ordine;
    // The numbers fall from the first button to the last, so the ascending order runs through the
    // indexes backwards.
    for (int i = quanti - 1; i >= 0; --i)
        ordine << i;
    Scegli(s, ordine);
    Conferma(s);
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    amb.Rnd(Esercizio(numeri));
    Clic(Tasto(s, "BottoneAvanti"));
    QCOMPARE(Visibili(s, NumeroW), quanti);
}

void TestFormord::conteggioDopoUnaRispostaGiusta()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    Scegli(s, {0, 1, 2, 3, 4});
    Conferma(s);
    QVERIFY(!Tasto(s, "BottoneConferma")->isEnabled());
    ScegliMenu(s, "MenuQuantiNumeri");
    amb.Rnd(Esercizio({4, 3, 2, 1}));
    // Option 1 asks for four numbers. The new exercise starts from the panel, which must release
    // the buttons locked by the right answer.
    Clic(Controllo<QWidget>(s, QStringLiteral("Option3D1"), 1));
    // The new exercise can be answered although "avanti" was not used.
    QVERIFY(!Tasto(s, "BottoneAvanti")->isEnabled());
    QVERIFY(Tasto(s, "BottoneConferma")->isEnabled());
    QVERIFY(Tasto(s, "BottoneRicomincia")->isEnabled());
    Scegli(s, {3, 2, 1, 0});
    Conferma(s);
    QCOMPARE(Stato().ContaEsatti, qint16(2));
}

void TestFormord::pannelloDallaTastiera()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    ScegliMenu(s, "MenuQuantiNumeri");
    auto *cinque = Controllo<QWidget>(s, QStringLiteral("Option3D1"), 2);
    QCOMPARE(QApplication::focusWidget(), cinque);
    QTest::keyClick(cinque, Qt::Key_Down);
    // The arrows only move among the counts.
    QVERIFY(Pannello(s)->isVisibleTo(s));
    auto *sei = Controllo<QWidget>(s, QStringLiteral("Option3D1"), 3);
    QCOMPARE(QApplication::focusWidget(), sei);
    // Tab stays on the panel, round its options, and never reaches the
    // numbers under it.
    QTest::keyClick(sei, Qt::Key_Tab);
    // Three Tabs in all from option 3 pass 4 and 5 and come round to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Controllo<QWidget>(s, QStringLiteral("Option3D1"), 0));
    // The arrows go the way they point: nothing lies above the first, or beside it.
    for (Qt::Key tasto : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(QApplication::focusWidget(), tasto);
    QCOMPARE(QApplication::focusWidget(), Controllo<QWidget>(s, QStringLiteral("Option3D1"), 0));
    // Going back from the first option wraps to the last, option 5, which stands for eight
    // numbers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    auto *otto = Controllo<QWidget>(s, QStringLiteral("Option3D1"), 5);
    QCOMPARE(QApplication::focusWidget(), otto);
    QVERIFY(Pannello(s)->isVisibleTo(s));
    amb.Rnd(Esercizio({1, 2, 3, 4, 5, 6, 7, 8}));
    PremiInvio(otto);
    QVERIFY(!Pannello(s)->isVisibleTo(s));
    QCOMPARE(Visibili(s, NumeroW), 8);
    QCOMPARE(QApplication::focusWidget(), Numero(s, 0));
}

void TestFormord::conteggioDallaLingua_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("quanti");
    // A number that fits the eight buttons is taken; a word, 0 or 20 falls back on the option's
    // own 3.
    QTest::newRow("another count") << QByteArray("6") << 6;
    QTest::newRow("a word keeps the option's own") << QByteArray("tre") << 3;
    // More numbers than there are buttons would run off the end.
    QTest::newRow("too many keeps the option's own") << QByteArray("20") << 3;
    QTest::newRow("too few keeps the option's own") << QByteArray("0") << 3;
}

// The count is read from the option's caption, which a language file may change.
void TestFormord::conteggioDallaLingua()
{
    QFETCH(QByteArray, caption);
    QFETCH(int, quanti);
    Ambiente amb(false);
    // The file replaces the caption of option 0, whose own count is 3. Both it and LinguaCorrente
    // are in place before the screen opens.
    amb.ScriviFile(QStringLiteral("T.lng"), "[Formord]\r\nOption3D1(0).Caption=\"" + caption + "\"\r\n");
    Stato().LinguaCorrente = QStringLiteral("T");
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    ScegliMenu(s, "MenuQuantiNumeri");
    L numeri;
    for (int i = 0; i < quanti; ++i)
        numeri << i + 1;
    amb.Rnd(Esercizio(numeri));
    Clic(Controllo<QWidget>(s, QStringLiteral("Option3D1"), 0));
    QCOMPARE(Visibili(s, NumeroW), quanti);
}

void TestFormord::clicSuEtichetteESfondo()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    Scegli(s, {0});
    // Number 1 has the focus and must keep it through clicks on a picked slot, a label and the top
    // edge. Enter then picks it, giving two picks with the one made before.
    Numero(s, 1)->setFocus();
    Clic(Scelto(s, 0));
    Clic(Controllo<QWidget>(s, QStringLiteral("Label3")));
    QTest::mouseClick(s->Area(), Qt::LeftButton, {}, QPoint(s->Area()->width() / 2, 5));
    QCOMPARE(QApplication::focusWidget(), Numero(s, 1));
    PremiInvio(QApplication::focusWidget());
    QCOMPARE(Visibili(s, Scelto), 2);
}

void TestFormord::barraMenuEUscita()
{
    Ambiente amb;
    Schermata *s = Apri(amb, {1, 2, 3, 4, 5});
    QStringList voci;
    for (QAction *a : s->BarraMenu()->actions())
        voci << a->text();
    // These are the entries of the bar itself, compared with their trailing spaces; the two orders
    // are not among them and are looked up by name.
    QCOMPARE(voci, (QStringList{"Azzera conteggio        ", "Scegli quanti numeri da ordinare        ",
                                "Tipo di ordinamento        ", "Informazioni          ", "Aiuto",
                                "Esci"}));
    QCOMPARE(Testo(s, QStringLiteral("MenuSu")), QStringLiteral("Dal minore al maggiore"));
    QCOMPARE(Testo(s, QStringLiteral("MenuGiu")), QStringLiteral("Dal maggiore al minore"));
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
}

// The .moc file is included because TestFormord, a Q_OBJECT class, is declared in this .cpp;
// without it the program would not link.
QTEST_MAIN(TestFormord)
#include "test_formord.moc"
