// "Colour units, tenths and hundredths": the draw table, the three colouring
// buttons and their limits, "Conferma", "Ricomincia" and "avanti".
#include <QtTest>

#include "exercises/graphic/quadrati.h"
#include "services/colorisuoni.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// Reads the fill colour of controls 0 to quanti - 1 under the name nome and writes one letter for
// each, so position i in the text is control i. A colour outside the four gives '?', which no
// expected string contains, so the comparison fails and shows where.
QString Lettere(Schermata *s, const QString &nome, int quanti)
{
    QString d;
    for (int i = 0; i < quanti; ++i) {
        const QColor c = Controllo<Forma>(s, nome, i)->Riempimento();
        d += c == Bianco ? u'w' : c == Verde ? u'g' : c == Rosso ? u'r' : c == Blu ? u'b' : u'?';
    }
    return d;
}
// The nine unit squares and the small hundred-square as letters: w white,
// b blue (unit), g green (tenth), r red (hundredth).
QString Grandi(Schermata *s) { return Lettere(s, QStringLiteral("Picture2"), 9); }
QString Piccoli(Schermata *s) { return Lettere(s, QStringLiteral("Picture1"), 100); }

// Serves both for expected pictures and for runs of clicks: Q(3, 'r') + Q(97, 'w') is a small
// square with three red hundredths, Q(9, 'u') is nine clicks on "unità".
QString Q(int n, char c) { return QString(n, QLatin1Char(c)); }

// "u" clicks "unità", "d" "decimi", "c" "centesimi".
void Premi(Schermata *s, const QString &clic)
{
    // The clicks follow the order of the letters, which matters because the limits depend on what
    // is already coloured. A letter other than u or d ends up on Command2.
    for (QChar c : clic)
        Clicca(s, c == u'u' ? QStringLiteral("Command3")
                  : c == u'd' ? QStringLiteral("Command1") : QStringLiteral("Command2"));
}

bool Abilitato(Schermata *s, const char *nome) { return Controllo<QWidget>(s, QString::fromLatin1(nome))->isEnabled(); }

// The draws of an exercise of n hundredths: the ten units, or the kind 1 to 999.
QList<double> Estrazioni(int n)
{
    // Ten units is a kind of its own without a second draw, so the list has one entry. Otherwise
    // the count is queued from zero: n = 305 goes in as 304, and n must lie between 1 and 999.
    if (n == 1000)
        return {Ambiente::V(0, 12)};
    return {Ambiente::V(1, 12), Ambiente::V(n - 1, 999)};
}

Schermata *ApriCon(Ambiente &amb, int n)
{
    // Two backgrounds go first because the screen uses one on load and one for the exercise; the
    // kind and the count follow in the order they are used up. All of it is queued before Apri,
    // since the screen draws while it opens.
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(0, 18)});
    amb.Rnd(Estrazioni(n));
    return amb.Apri(QStringLiteral("Form1000g"));
}

}  // namespace

// QtTest runs the private slots and calls a test once for each row of the slot with the same name
// plus _data. The class has no fields: every test builds its own Ambiente, and the screen lives
// within that test.
class TestForm1000g : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void dieciUnita();
    void limiti_data();
    void limiti();
    void conferma_data();
    void conferma();
    void ricomincia();
    void dopoEsattoSoloAvanti();
    void esci();
};

void TestForm1000g::generazione_data()
{
    QTest::addColumn<QList<double>>("estrazioni");   // after the two backgrounds
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("numero");
    using A = Ambiente;
    QTest::newRow("x0 ten units") << QList<double>{A::V(0, 12)} << 1000 << QStringLiteral("10");
    QTest::newRow("x1 any") << QList<double>{A::V(1, 12), A::V(304, 999)} << 305 << QStringLiteral("3,05");
    // This row and the next hold the two ends of the range: 0 gives 1 hundredth and 998 gives 999,
    // so neither 0 nor 1000 is expected from this draw.
    QTest::newRow("x2 lowest") << QList<double>{A::V(2, 12), A::V(0, 999)} << 1 << QStringLiteral("0,01");
    QTest::newRow("x3 highest") << QList<double>{A::V(3, 12), A::V(998, 999)} << 999 << QStringLiteral("9,99");
    // Whole units: 2 becomes (2 + 1) * 100 = 300, and the label shows "3" without decimals.
    QTest::newRow("x4 three units") << QList<double>{A::V(4, 12), A::V(2, 9)} << 300 << QStringLiteral("3");
    QTest::newRow("x4 nine units") << QList<double>{A::V(4, 12), A::V(8, 9)} << 900 << QStringLiteral("9");
    // Below one unit: 29 becomes 30 hundredths, and the closing zero is dropped, so the label
    // reads "0,3" and not "0,30".
    QTest::newRow("x5 no unit") << QList<double>{A::V(5, 12), A::V(29, 99)} << 30 << QStringLiteral("0,3");
    QTest::newRow("x10 no unit") << QList<double>{A::V(10, 12), A::V(98, 99)} << 99 << QStringLiteral("0,99");
    // Two draws follow the kind, the hundredths before the units. The hundredths are taken as they
    // are and may be 0, the units are raised by one: 5 and 2 give (2 + 1) * 100 + 5 = 305.
    QTest::newRow("x6 units and hundredths")
        << QList<double>{A::V(6, 12), A::V(5, 10), A::V(2, 9)} << 305 << QStringLiteral("3,05");
    QTest::newRow("x6 no hundredth") << QList<double>{A::V(6, 12), A::V(0, 10), A::V(0, 9)} << 100
                                     << QStringLiteral("1");
    // Kinds 7, 8 and 9 give whole tenths, (draw + 1) * 10: 0 gives 10, 49 gives 500 and 98 gives
    // 990.
    QTest::newRow("x7 one tenth") << QList<double>{A::V(7, 12), A::V(0, 99)} << 10 << QStringLiteral("0,1");
    QTest::newRow("x8 whole tenths") << QList<double>{A::V(8, 12), A::V(49, 99)} << 500 << QStringLiteral("5");
    QTest::newRow("x9 highest tenths") << QList<double>{A::V(9, 12), A::V(98, 99)} << 990 << QStringLiteral("9,9");
    QTest::newRow("x11 hundredths") << QList<double>{A::V(11, 12), A::V(8, 9)} << 9 << QStringLiteral("0,09");
    QTest::newRow("x11 lowest") << QList<double>{A::V(11, 12), A::V(0, 9)} << 1 << QStringLiteral("0,01");
}

void TestForm1000g::generazione()
{
    QFETCH(QList<double>, estrazioni);
    QFETCH(int, n);
    QFETCH(QString, numero);
    Ambiente amb;
    // One background on load, one for the exercise.
    amb.Rnd({Ambiente::V(2, 18), Ambiente::V(10, 18)});
    amb.Rnd(estrazioni);
    Schermata *s = amb.Apri(QStringLiteral("Form1000g"));
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), numero);
    // The answer is kept as a count of hundredths, not as the number on the label: "3,05" goes
    // with 305.
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(n));
    // The colour index is the draw plus one, so 10 leads to 11. The load draw, 2, would lead to 3;
    // the check therefore also shows that the exercise's background is the one that stays.
    QCOMPARE(s->Sfondo(), ColoriSfondo[11]);
    QCOMPARE(Grandi(s), Q(9, 'w'));
    QCOMPARE(Piccoli(s), Q(100, 'w'));
    auto *avanti = Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(avanti->isVisible());
    QVERIFY(!avanti->isEnabled());
    QVERIFY(Abilitato(s, "BottoneConferma"));
    QVERIFY(Abilitato(s, "BottoneRicomincia"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("Command3")));
}

void TestForm1000g::dieciUnita()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 1000);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), QStringLiteral("10"));
    // Nine units colour the nine large squares, 900 hundredths, and must leave the small square
    // untouched.
    Premi(s, Q(9, 'u'));
    QCOMPARE(Grandi(s), Q(9, 'b'));
    QCOMPARE(Piccoli(s), Q(100, 'w'));
    // The tenth unit is the whole small square; after it nothing more is added.
    Premi(s, QStringLiteral("u"));
    QCOMPARE(Piccoli(s), Q(100, 'b'));
    // At 900 + 100 = 1000 both parts are full, so a click on any of the three buttons has to
    // change nothing.
    Premi(s, QStringLiteral("udc"));
    QCOMPARE(Grandi(s), Q(9, 'b'));
    QCOMPARE(Piccoli(s), Q(100, 'b'));
    Clicca(s, QStringLiteral("BottoneConferma"));
    // A counter that has moved is shown with a leading blank, " 1", while one still at zero reads
    // "0".
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
}

void TestForm1000g::limiti_data()
{
    QTest::addColumn<QString>("clic");
    QTest::addColumn<QString>("grandi");
    QTest::addColumn<QString>("piccoli");
    QTest::addColumn<int>("n");   // what the squares count: "Conferma" must agree
    // The last "u" finds no free large square, and the small one already holds three hundredths. A
    // tenth unit needs it empty, so the total stays at 900 + 3 = 903.
    QTest::newRow("nine units and hundredths ignore unità")
        << Q(9, 'u') + QStringLiteral("cccu") << Q(9, 'b') << Q(3, 'r') + Q(97, 'w') << 903;
    QTest::newRow("nine units and a tenth ignore unità")
        << QStringLiteral("d") + Q(9, 'u') + QStringLiteral("u") << Q(9, 'b') << Q(10, 'g') + Q(90, 'w') << 910;
    // A tenth is taken only while the small square counts less than 90. The ninth click goes from
    // 80 to 90, the tenth is ignored, and the hundredth makes 91.
    QTest::newRow("no tenth at 90") << Q(10, 'd') + QStringLiteral("c") << Q(9, 'w')
                                    << Q(90, 'g') + Q(1, 'r') + Q(9, 'w') << 91;
    QTest::newRow("85 takes a tenth, 95 not") << Q(8, 'd') + Q(5, 'c') + QStringLiteral("dd") << Q(9, 'w')
                                              << Q(80, 'g') + Q(5, 'r') + Q(10, 'g') + Q(5, 'w') << 95;
    // 89 is the highest count that still takes a tenth: 89 + 10 = 99. One hundredth then makes 100
    // and the last click is lost.
    QTest::newRow("89 takes a tenth, then a hundredth fills")
        << Q(8, 'd') + Q(9, 'c') + QStringLiteral("dcc") << Q(9, 'w')
        << Q(80, 'g') + Q(9, 'r') + Q(10, 'g') + Q(1, 'r') << 100;
    QTest::newRow("100 hundredths, then nothing") << Q(101, 'c') + QStringLiteral("d") << Q(9, 'w') << Q(100, 'r')
                                                  << 100;
    // Units go on filling large squares while the small one is partly coloured: 3 * 100 + 10 + 1 =
    // 311.
    QTest::newRow("units and small squares apart") << QStringLiteral("uudcu") << Q(3, 'b') + Q(6, 'w')
                                                   << Q(10, 'g') + Q(1, 'r') + Q(89, 'w') << 311;
}

void TestForm1000g::limiti()
{
    QFETCH(QString, clic);
    QFETCH(QString, grandi);
    QFETCH(QString, piccoli);
    QFETCH(int, n);
    Ambiente amb;
    // The exercise asks for exactly the count the row expects, so "Conferma" finds it right only
    // if the screen's own total agrees with the picture.
    Schermata *s = ApriCon(amb, n);
    Premi(s, clic);
    QCOMPARE(Grandi(s), grandi);
    QCOMPARE(Piccoli(s), piccoli);
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
}

void TestForm1000g::conferma_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("clic");
    QTest::addColumn<bool>("esatto");
    QTest::newRow("3,05 as units and hundredths") << 305 << QStringLiteral("uuuccccc") << true;
    QTest::newRow("3,10 for 3,05") << 305 << QStringLiteral("uuud") << false;
    QTest::newRow("3,06 for 3,05") << 305 << QStringLiteral("uuucccccc") << false;
    QTest::newRow("0,3 as tenths") << 30 << QStringLiteral("ddd") << true;
    QTest::newRow("3 for 0,3") << 30 << QStringLiteral("uuu") << false;
    // Only the total decides, not the way it was coloured: 900 + 90 + 10 = 1000 is accepted
    // although no tenth unit was clicked.
    QTest::newRow("10 without the tenth unit") << 1000 << Q(9, 'u') + Q(9, 'd') + Q(10, 'c') << true;
    QTest::newRow("9,99 for 10") << 1000 << Q(9, 'u') + Q(99, 'c') << false;
}

void TestForm1000g::conferma()
{
    QFETCH(int, n);
    QFETCH(QString, clic);
    QFETCH(bool, esatto);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, n);
    Premi(s, clic);
    const QString grandi = Grandi(s), piccoli = Piccoli(s);
    // Only a right answer draws its sound, 3 giving si4.wav; a wrong one has the fixed no.wav. The
    // draw is queued just where it will be used.
    if (esatto)
        amb.Rnd({Ambiente::V(3, 4)});
    Clicca(s, QStringLiteral("BottoneConferma"));

    QCOMPARE(Grandi(s), grandi);
    QCOMPARE(Piccoli(s), piccoli);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible(), esatto);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisible(), !esatto);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), esatto ? QStringLiteral(" 1") : QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), esatto ? QStringLiteral("0") : QStringLiteral(" 1"));
    QCOMPARE(amb.suoni, QStringList{esatto ? QStringLiteral("si4.wav") : QStringLiteral("no.wav")});
    // A right answer closes the exercise and leaves "avanti" as the way on; a wrong one keeps
    // "Conferma" and "Ricomincia" open for another try.
    QCOMPARE(Abilitato(s, "BottoneAvanti"), esatto);
    QCOMPARE(Abilitato(s, "BottoneConferma"), !esatto);
    QCOMPARE(Abilitato(s, "BottoneRicomincia"), !esatto);
    for (const char *b : {"Command1", "Command2", "Command3"})
        QVERIFY(Abilitato(s, b));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, esatto ? QStringLiteral("BottoneAvanti")
                                                            : QStringLiteral("BottoneConferma")));
}

void TestForm1000g::ricomincia()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 1000);
    // 900 + 10 + 2 = 912, a wrong answer to 1000 that leaves colour in both parts for "Ricomincia"
    // to remove.
    Premi(s, Q(9, 'u') + QStringLiteral("dcc"));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
    Clicca(s, QStringLiteral("BottoneRicomincia"));
    QCOMPARE(Grandi(s), Q(9, 'w'));
    QCOMPARE(Piccoli(s), Q(100, 'w'));
    // Both counts start again: the first unit and the first small square.
    Premi(s, QStringLiteral("uc"));
    QCOMPARE(Grandi(s), QStringLiteral("b") + Q(8, 'w'));
    QCOMPARE(Piccoli(s), QStringLiteral("r") + Q(99, 'w'));
    // With nothing in the small square the tenth unit fills it.
    Clicca(s, QStringLiteral("BottoneRicomincia"));
    Premi(s, Q(10, 'u'));
    QCOMPARE(Piccoli(s), Q(100, 'b'));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
}

void TestForm1000g::dopoEsattoSoloAvanti()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 305);
    Premi(s, QStringLiteral("uuuccccc"));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));

    // The colouring buttons still work after a right answer, so the picture moves on to 4 units
    // and 15 hundredths.
    Premi(s, QStringLiteral("ud"));
    QCOMPARE(Grandi(s), Q(4, 'b') + Q(5, 'w'));
    QCOMPARE(Piccoli(s), Q(5, 'r') + Q(10, 'g') + Q(85, 'w'));
    // Neither the mouse nor Enter may count the answer again, and "Ricomincia" may not wipe the
    // picture; the counters and the squares below prove it.
    Clicca(s, QStringLiteral("BottoneConferma"));
    PremiInvio(Controllo<QWidget>(s, QStringLiteral("BottoneConferma")));
    Clicca(s, QStringLiteral("BottoneRicomincia"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Grandi(s), Q(4, 'b') + Q(5, 'w'));

    // "avanti" uses a single background, unlike opening the screen. Kind 11 with 3 then gives 4
    // hundredths, "0,04".
    amb.Rnd({Ambiente::V(13, 18), Ambiente::V(11, 12), Ambiente::V(3, 9)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), QStringLiteral("0,04"));
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(4));
    QCOMPARE(s->Sfondo(), ColoriSfondo[14]);
    QCOMPARE(Grandi(s), Q(9, 'w'));
    QCOMPARE(Piccoli(s), Q(100, 'w'));
    QVERIFY(!Abilitato(s, "BottoneAvanti"));
    QVERIFY(Abilitato(s, "BottoneConferma"));
    QVERIFY(Abilitato(s, "BottoneRicomincia"));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("Command3")));
    // Both counts start from zero in the new exercise.
    Premi(s, QStringLiteral("cccc"));
    Clicca(s, QStringLiteral("BottoneConferma"));
    // The counter runs on across exercises: the right answer to 305 was the first, this is the
    // second.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
}

void TestForm1000g::esci()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 305);
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuGrafici"));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that the meta-object code would be missing at link time.
QTEST_MAIN(TestForm1000g)
#include "test_form1000g.moc"
