// "Colour tenths and hundredths": the draw, the colouring buttons and their
// limits, "Conferma", "Ricomincia" and "avanti", driven through the widgets.
#include <QtTest>

#include "exercises/graphic/quadrati.h"
#include "services/colorisuoni.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// The squares as letters: w white, g green (tenth), r red (hundredth).
QString Disegno(Schermata *s)
{
    // Position i of the text is square i, so runs of letters show the order of filling. A colour
    // that is none of the three becomes '?', which matches no expected picture.
    QString d;
    for (int i = 0; i < 100; ++i) {
        const QColor c = Controllo<Forma>(s, QStringLiteral("Picture1"), i)->Riempimento();
        d += c == Bianco ? u'w' : c == Verde ? u'g' : c == Rosso ? u'r' : u'?';
    }
    return d;
}

// Builds pictures as well as click sequences: Q(30, 'g') + Q(70, 'w') is a grid with three tenths,
// Q(35, 'c') is 35 clicks on the hundredth button.
QString Q(int n, char c) { return QString(n, QLatin1Char(c)); }

// "d" clicks "Colora un decimo", "c" clicks "Colora un  centesimo".
void Premi(Schermata *s, const QString &clic)
{
    // An empty string clicks nothing, which the exercise for 0 relies on. Any letter but d goes to
    // Command2.
    for (QChar c : clic)
        Clicca(s, c == u'd' ? QStringLiteral("Command1") : QStringLiteral("Command2"));
}

bool Abilitato(Schermata *s, const char *nome) { return Controllo<QWidget>(s, QString::fromLatin1(nome))->isEnabled(); }

// Opens the screen on an exercise of n hundredths, drawn through the first kind.
Schermata *ApriCon(Ambiente &amb, int n)
{
    // The order is background, kind, count. This kind takes the count as drawn, without adding
    // one, so n may be anything from 0 to 100, both ends included.
    amb.Rnd({Ambiente::V(0, 18), Ambiente::V(0, 10), Ambiente::V(n, 101)});
    return amb.Apri(QStringLiteral("Form100g"));
}

}  // namespace

// Each test opens its own screen inside its own Ambiente and keeps nothing in the class. The slots
// ending in _data fill the rows for the test they are named after.
class TestForm100g : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void decimoDopoCentesimiScorre();
    void limiti_data();
    void limiti();
    void conferma_data();
    void conferma();
    void erratoPoiRicominciaPoiEsatto();
    void dopoEsattoSoloAvanti();
    void esci();
};

void TestForm100g::generazione_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("k");   // the second draw, -1 when there is none
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("numero");
    // Kinds 0 to 4 take the count directly out of 101 values, so the empty grid and the full one
    // are both possible exercises. The label drops closing zeros: 50 reads "0,5" and 100 reads
    // "1".
    QTest::newRow("x0 any count") << 0 << 35 << 35 << QStringLiteral("0,35");
    QTest::newRow("x2 half") << 2 << 50 << 50 << QStringLiteral("0,5");
    QTest::newRow("x4 hundred") << 4 << 100 << 100 << QStringLiteral("1");
    QTest::newRow("x3 zero") << 3 << 0 << 0 << QStringLiteral("0");
    // This kind is fixed at 100 hundredths and makes no second draw, hence the -1.
    QTest::newRow("x5 the unit") << 5 << -1 << 100 << QStringLiteral("1");
    // Kind 6 counts single hundredths, 0 to 9, so 7 stays 7 and reads "0,07".
    QTest::newRow("x6 hundredths") << 6 << 7 << 7 << QStringLiteral("0,07");
    QTest::newRow("x6 nine") << 6 << 9 << 9 << QStringLiteral("0,09");
    // Kinds 7, 8 and 9 count tenths, so the draw is multiplied by ten: 5 gives 50, 9 gives 90, and
    // 0 gives an exercise whose answer is nothing coloured.
    QTest::newRow("x7 tenths") << 7 << 5 << 50 << QStringLiteral("0,5");
    QTest::newRow("x8 ninety") << 8 << 9 << 90 << QStringLiteral("0,9");
    QTest::newRow("x9 zero tenths") << 9 << 0 << 0 << QStringLiteral("0");
}

void TestForm100g::generazione()
{
    QFETCH(int, x);
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(QString, numero);
    Ambiente amb;
    // 777 is an answer no row expects. Without it the rows whose answer is 0 could pass on a value
    // that merely happened to be zero already.
    Stato().RispostaEsatta = NumeroFisso::Intero(777);
    QList<double> r{Ambiente::V(4, 18), Ambiente::V(x, 10)};
    // The second range depends on the kind: 101 values up to kind 4, ten from kind 6 on. For x = 7
    // and k = 5 it is 5 out of 10, which becomes 50 hundredths.
    if (k >= 0)
        r << Ambiente::V(k, x <= 4 ? 101 : 10);
    amb.Rnd(r);
    Schermata *s = amb.Apri(QStringLiteral("Form100g"));
    QVERIFY(s);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), numero);
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(n));
    // The colour index is one more than the draw: 4 leads to 5.
    QCOMPARE(s->Sfondo(), ColoriSfondo[5]);
    QCOMPARE(Disegno(s), Q(100, 'w'));
    auto *avanti = Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(avanti->isVisible());
    // "avanti" can be seen from the start but opens only after a right answer.
    QVERIFY(!avanti->isEnabled());
    QVERIFY(Abilitato(s, "BottoneConferma"));
    QVERIFY(Abilitato(s, "BottoneRicomincia"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("Command1")));
}

void TestForm100g::decimoDopoCentesimiScorre()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 35);
    // Three tenths are squares 0 to 29; the five hundredths that follow take 30 to 34.
    Premi(s, QStringLiteral("ddd"));
    QCOMPARE(Disegno(s), Q(30, 'g') + Q(70, 'w'));
    Premi(s, QStringLiteral("ccccc"));
    QCOMPARE(Disegno(s), Q(30, 'g') + Q(5, 'r') + Q(65, 'w'));
    // The next tenth is the next ten squares, across the column.
    Premi(s, QStringLiteral("d"));
    // The tenth starts at square 35, where the hundredths stopped, and runs to 44. It does not
    // jump to 40, the next multiple of ten, so no white gap is left behind.
    QCOMPARE(Disegno(s), Q(30, 'g') + Q(5, 'r') + Q(10, 'g') + Q(55, 'w'));
}

void TestForm100g::limiti_data()
{
    QTest::addColumn<QString>("clic");
    QTest::addColumn<QString>("disegno");
    // After each limit one more click shows that the count did not move.
    QTest::newRow("90 takes the last tenth, then nothing")
        << Q(10, 'd') + QStringLiteral("dc") << Q(100, 'g');
    // A tenth needs ten free squares. At 91 only nine are left, so "d" is ignored, and the
    // hundredth after it makes 92, not 93 or more.
    QTest::newRow("91 ignores a tenth") << Q(9, 'd') + QStringLiteral("cdc") << Q(90, 'g') + Q(2, 'r') + Q(8, 'w');
    // 90 + 5 = 95 has five free squares: the tenth is refused whole rather than cut short, and the
    // next hundredth makes 96.
    QTest::newRow("95 ignores a tenth") << Q(9, 'd') + Q(5, 'c') + QStringLiteral("dc")
                                        << Q(90, 'g') + Q(6, 'r') + Q(4, 'w');
    QTest::newRow("100 hundredths, then nothing") << Q(101, 'c') + QStringLiteral("d") << Q(100, 'r');
    // Click 100 fills the last square; the tenth after it has no room left.
    QTest::newRow("99 takes the last hundredth") << Q(99, 'c') + QStringLiteral("cd") << Q(100, 'r');
}

void TestForm100g::limiti()
{
    QFETCH(QString, clic);
    QFETCH(QString, disegno);
    Ambiente amb;
    // The exercise is 100 for every row, so only a grid without white squares is a right answer.
    Schermata *s = ApriCon(amb, 100);
    Premi(s, clic);
    QCOMPARE(Disegno(s), disegno);
    // What is on the grid is what "Conferma" counts.
    Clicca(s, QStringLiteral("BottoneConferma"));
    // The rows that stop at 92 and 96 still hold white squares and must leave the right counter at
    // "0"; the full grids must raise it to " 1".
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), disegno.contains(u'w') ? QStringLiteral("0") : QStringLiteral(" 1"));
}

void TestForm100g::conferma_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("clic");
    QTest::addColumn<bool>("esatto");
    QTest::newRow("0,35 as tenths and hundredths") << 35 << QStringLiteral("dddccccc") << true;
    QTest::newRow("0,35 as hundredths") << 35 << Q(35, 'c') << true;
    // The order of the clicks does not matter to the answer: 1 + 30 + 4 = 35.
    QTest::newRow("0,35 hundredth first") << 35 << QStringLiteral("cdddcccc") << true;
    QTest::newRow("36 for 0,35") << 35 << QStringLiteral("dddcccccc") << false;
    QTest::newRow("34 for 0,35") << 35 << QStringLiteral("dddcccc") << false;
    // No click at all is the right answer to 0, so "Conferma" has to accept an untouched grid.
    QTest::newRow("0, with nothing") << 0 << QString() << true;
    QTest::newRow("one hundredth for 0,") << 0 << QStringLiteral("c") << false;
    QTest::newRow("1 as ten tenths") << 100 << Q(10, 'd') << true;
    QTest::newRow("99 for 1") << 100 << Q(99, 'c') << false;
}

void TestForm100g::conferma()
{
    QFETCH(int, n);
    QFETCH(QString, clic);
    QFETCH(bool, esatto);
    Ambiente amb;
    // Sounds are switched on so that the one played by "Conferma" turns up in amb.suoni.
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, n);
    Premi(s, clic);
    const QString prima = Disegno(s);
    // The sound of a right answer is drawn, 1 giving si2.wav, while no.wav needs no draw. Queueing
    // it only for right rows keeps the queue in step with what the screen uses.
    if (esatto)
        amb.Rnd({Ambiente::V(1, 4)});
    Clicca(s, QStringLiteral("BottoneConferma"));

    // Checking the answer must not repaint the grid, whichever way it goes.
    QCOMPARE(Disegno(s), prima);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible(), esatto);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisible(), !esatto);
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), esatto ? QStringLiteral(" 1") : QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), esatto ? QStringLiteral("0") : QStringLiteral(" 1"));
    QCOMPARE(amb.suoni, QStringList{esatto ? QStringLiteral("si2.wav") : QStringLiteral("no.wav")});
    QCOMPARE(Abilitato(s, "BottoneAvanti"), esatto);
    QCOMPARE(Abilitato(s, "BottoneConferma"), !esatto);
    QCOMPARE(Abilitato(s, "BottoneRicomincia"), !esatto);
    QVERIFY(Abilitato(s, "Command1"));
    QVERIFY(Abilitato(s, "Command2"));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, esatto ? QStringLiteral("BottoneAvanti")
                                                            : QStringLiteral("BottoneConferma")));
}

void TestForm100g::erratoPoiRicominciaPoiEsatto()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 35);
    // One hundredth too many, 36 for 35, gives the wrong answer that the rest of the test recovers
    // from.
    Premi(s, Q(36, 'c'));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
    Clicca(s, QStringLiteral("BottoneRicomincia"));
    QCOMPARE(Disegno(s), Q(100, 'w'));
    // Ricomincia counts from zero again: the first tenth is the first column.
    Premi(s, QStringLiteral("dddccccc"));
    QCOMPARE(Disegno(s), Q(30, 'g') + Q(5, 'r') + Q(65, 'w'));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    // Starting again clears the squares but not the score: the earlier mistake stays counted
    // beside the right answer.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
    // The two icons exclude each other, so the one for the wrong answer has to go when the right
    // one appears.
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible());
    QVERIFY(!Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisible());
}

void TestForm100g::dopoEsattoSoloAvanti()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, 35);
    Premi(s, QStringLiteral("dddccccc"));
    Clicca(s, QStringLiteral("BottoneConferma"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));

    // The colouring buttons still paint; neither Conferma nor Ricomincia acts.
    Premi(s, QStringLiteral("cd"));
    // 35 + 1 + 10 = 46 squares are coloured now, which no longer matches the exercise. A second
    // check would therefore show up as a mistake in the counters.
    QCOMPARE(Disegno(s), Q(30, 'g') + Q(6, 'r') + Q(10, 'g') + Q(54, 'w'));
    Clicca(s, QStringLiteral("BottoneConferma"));
    PremiInvio(Controllo<QWidget>(s, QStringLiteral("BottoneConferma")));
    Clicca(s, QStringLiteral("BottoneRicomincia"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Disegno(s), Q(30, 'g') + Q(6, 'r') + Q(10, 'g') + Q(54, 'w'));

    // The next exercise needs its three draws before the click: background 7, which leads to
    // colour 8, then kind 6 with 7 hundredths.
    amb.Rnd({Ambiente::V(7, 18), Ambiente::V(6, 10), Ambiente::V(7, 10)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")), QStringLiteral("0,07"));
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(7));
    QCOMPARE(s->Sfondo(), ColoriSfondo[8]);
    QCOMPARE(Disegno(s), Q(100, 'w'));
    QVERIFY(!Abilitato(s, "BottoneAvanti"));
    QVERIFY(Abilitato(s, "BottoneConferma"));
    QVERIFY(Abilitato(s, "BottoneRicomincia"));
    QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("Command1")));
    // The new exercise starts from an empty grid.
    Premi(s, Q(7, 'c'));
    QCOMPARE(Disegno(s), Q(7, 'r') + Q(93, 'w'));
    Clicca(s, QStringLiteral("BottoneConferma"));
    // The score is carried over from the first exercise, so this right answer is number two.
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
}

void TestForm100g::esci()
{
    Ambiente amb;
    // The exit is taken in the middle of an exercise, with nothing coloured or confirmed, and must
    // lead to FormMenuGrafici.
    Schermata *s = ApriCon(amb, 35);
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuGrafici"));
}

// The macro supplies main(), which creates the application object before any test runs; widgets
// cannot be created without it.
QTEST_MAIN(TestForm100g)
#include "test_form100g.moc"
