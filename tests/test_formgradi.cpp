// Graduated lines: the draw of a line and of the asked tick (never tick 10, a tick
// asked before or a whole value), the typed answer, three questions per line, the
// mixed kind drawn anew, and the ticks and labels laid out on the scaled line.
#include <QtTest>

#include "exercises/graphic/lineegraduate.h"
#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

const QColor Rosso(0xFF, 0x00, 0x00);

double V(int k, int n) { return Ambiente::V(k, n); }
// Ticks count from 1 here while the draw counts from 0: Tacca(5) is V(4, 19), and Tacca(1) to
// Tacca(19) cover the inner ticks.
double Tacca(int i) { return V(i - 1, 19); }   // ColoraLinea's draw that asks tick i

// The colour the tick is painted in.
QColor Colore(Schermata *s, int i)
{
    auto *t = Controllo<Linea>(s, QStringLiteral("Line2"), i);
    const QImage img = t->grab().toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Collects the red ticks in ascending order, so callers compare with a sorted list. A tick that is
// neither red nor black puts in a negative number that no expected list holds: tick 7 gives -107,
// so the comparison fails and the output names the tick.
QList<int> Rosse(Schermata *s)
{
    QList<int> r;
    for (int i = 0; i < TaccheLinea; ++i)
        if (Colore(s, i) == Rosso)
            r << i;
        else if (Colore(s, i) != QColor(Qt::black))
            r << -100 - i;   // neither red nor black
    return r;
}

QList<int> EtichetteVisibili(Schermata *s)
{
    QList<int> v;
    for (int i = 0; i < TaccheLinea; ++i)
        if (!Controllo<QWidget>(s, QStringLiteral("Label3"), i)->isHidden())
            v << i;
    return v;
}

QStringList TestiLunghe(Schermata *s)
{
    return {Testo(s, QStringLiteral("Label3"), 0), Testo(s, QStringLiteral("Label3"), 10),
            Testo(s, QStringLiteral("Label3"), 20)};
}

QString Suggerimento(const char *a, const char *b)
{
    return TestoLingua(QString::fromLatin1(a)) + QLatin1Char('\n') + TestoLingua(QString::fromLatin1(b))
        + QLatin1Char('\n');
}

QLineEdit *Text1(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }

// Enter submits the answer. The box is not emptied here: a rejected answer stays in it, so a
// caller that answers the same question again clears Text1 first.
void Rispondi(Schermata *s, const QString &testo)
{
    Scrivi(Text1(s), testo);
    PremiInvio(Text1(s));
}

// Label i sized to its text, hanging from its tick's lower end, centred on it.
void VerificaSottoTacca(Schermata *s, int i)
{
    auto *e = Controllo<QLabel>(s, QStringLiteral("Label3"), i);
    auto *t = Controllo<Linea>(s, QStringLiteral("Line2"), i);
    const QRect r = Twip(e);
    // The rectangle is in whole twips while the ends of the tick are fractional, hence the
    // rounding here and the tolerance of one twip on the centre.
    QCOMPARE(r.top(), qRound(t->Y2()));
    QCOMPARE(r.width(), e->sizeHint().width() * TwipPerPixel);
    QVERIFY2(qAbs(r.left() + r.width() / 2.0 - t->X1()) <= 1,
             qPrintable(QStringLiteral("label %1 at %2 + %3 / 2, tick at %4").arg(i).arg(r.left()).arg(r.width()).arg(t->X1())));
    const QRect g = e->geometry();
    QVERIFY(qAbs(g.x() + g.width() / 2.0 - t->X1() / TwipPerPixel) <= 1);
}

// Tenths from 3,7: tick 5 (4,2) asked after tick 10 and the whole ticks 3 and 13.
Schermata *Apri37(Ambiente &amb)
{
    // Set before the screen opens, since the opening already draws a line of this kind: 1 gives
    // tenths, 2 hundredths, and 3 draws one of the two.
    Stato().TipoEsercizio = 1;
    // Draw 36 of 99 starts the line at 37 tenths. Ticks 3 and 13 are 37 + 3 = 40 and 37 + 13 = 50
    // tenths, the whole numbers 4 and 5, and tick 10 is red already, so all three are refused;
    // tick 5 is 42 tenths. The queue must be ready before Apri, which consumes it.
    amb.Rnd({V(0, 3), V(36, 99), Tacca(10), Tacca(3), Tacca(13), Tacca(5)});
    return amb.Apri(QStringLiteral("FormGradi"));
}

}  // namespace

// The first slot checks the tick rules directly on ValoriLineaGraduata, TaccaChiedibile and
// ContaTaccheChiedibili, without a screen. The others open FormGradi, and where a line is drawn
// the random draws are queued beforehand, so each row fixes the line, the tick and the expected
// numbers.
class TestFormGradi : public QObject {
    Q_OBJECT

private slots:
    void ogniLineaHaTaccheDaChiedere();
    void linea_data();
    void linea();
    void risposta_data();
    void risposta();
    void treDomande_data();
    void treDomande();
    void tipoSconosciuto();
    void numeriDistinti_data();
    void numeriDistinti();
    void tacche_data();
    void tacche();
};

void TestFormGradi::ogniLineaHaTaccheDaChiedere()
{
    // Three questions per line: every line the draws can make must keep at least
    // three ticks to ask, or ColoraLinea would draw for ever.
    TaccheRosse lunghe{};
    lunghe[0] = lunghe[10] = lunghe[20] = true;
    int meno = TaccheLinea;
    for (int divisore : {10, 100})
        for (int s = 1; s <= 99; ++s) {
            // s is the first value counted in steps: 37 with divisor 10 is 3,7 and with divisor
            // 100 is 0,37. The range 1 to 99 holds every start used in the tables below.
            const ValoriTacche v = ValoriLineaGraduata(s, divisore);
            QCOMPARE(v[20] - v[0], NumeroFisso::Frazione(20, divisore));
            const int n = ContaTaccheChiedibili(v, lunghe);
            meno = qMin(meno, n);
            // A copy for each line, so the ticks marked below do not leak into the next one. The
            // first two askable ticks are marked as asked, as after two questions, and at least
            // one must be left for the third.
            TaccheRosse dopo = lunghe;
            int chieste = 0;
            for (int i = 1; i <= 19 && chieste < 2; ++i)
                if (TaccaChiedibile(v, dopo, i)) {
                    dopo[i] = true;
                    ++chieste;
                }
            QVERIFY2(ContaTaccheChiedibili(v, dopo) >= 1, qPrintable(QStringLiteral("s %1 / %2").arg(s).arg(divisore)));
        }
    // Fewest: a line of tenths not starting on a whole number, with two whole inner ticks.
    QCOMPARE(meno, 16);
    // 19 inner ticks less tick 10, less ticks 3 and 13 at the whole values 4 and 5, leaves 16.
    QCOMPARE(ContaTaccheChiedibili(ValoriLineaGraduata(37, 10), lunghe), 16);
    // From 4 the whole values fall on ticks 0, 10 and 20, which are red anyway: 19 - 1 = 18.
    QCOMPARE(ContaTaccheChiedibili(ValoriLineaGraduata(40, 10), lunghe), 18);
    // From 0,95 the one whole value is 1, on tick 5, so 19 - 1 - 1 = 17.
    QCOMPARE(ContaTaccheChiedibili(ValoriLineaGraduata(95, 100), lunghe), 17);
    QVERIFY(!TaccaChiedibile(ValoriLineaGraduata(37, 10), lunghe, 3));   // 4
    QVERIFY(!TaccaChiedibile(ValoriLineaGraduata(37, 10), lunghe, 0));
    QVERIFY(!TaccaChiedibile(ValoriLineaGraduata(37, 10), lunghe, 20));
}

void TestFormGradi::linea_data()
{
    QTest::addColumn<int>("tipo");
    // Queue order as the opening consumes it: how the start is built (one of three ways), the
    // start itself, the kind when the exercise is mixed, then ticks until one is accepted.
    QTest::addColumn<QList<double>>("estrazioni");
    QTest::addColumn<QStringList>("etichette");   // ticks 0, 10, 20
    QTest::addColumn<bool>("decimi");
    QTest::addColumn<int>("tacca");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("scritta");   // written under its tick: not beside an end it would run into

    using D = QList<double>;
    using S = QStringList;
    QTest::newRow("tenths from 3,7: 10, 3 and 13 drawn again")
        << 1 << D{V(0, 3), V(36, 99), Tacca(10), Tacca(3), Tacca(13), Tacca(5)} << S{"3,7", "4,7", "5,7"} << true << 5
        << "4,2" << true;
    // The first draw sets how the start is counted. Here 2 of 3 makes it 1 to 9 whole tens of
    // steps: 4 × 10 tenths is 4. With 0 of 3 it is 1 to 99 steps, with 1 of 3 it is 1 to 9 steps.
    QTest::newRow("tenths from 4: labels without comma")
        << 1 << D{V(2, 3), V(3, 9), Tacca(1)} << S{"4", "5", "6"} << true << 1 << "4,1" << true;
    // 7 + 19 = 26 tenths. Tick 19 is next to the end label of tick 20, so its number is set but
    // not shown.
    QTest::newRow("tenths from 0,7") << 1 << D{V(1, 3), V(6, 9), Tacca(19)} << S{"0,7", "1,7", "2,7"} << true << 19
                                     << "2,6" << false;
    // Tick 1 is 99 + 1 = 100 tenths, the whole number 10, so it is refused and tick 19 is asked:
    // 99 + 19 = 118 tenths.
    QTest::newRow("tenths from 9,9: 10 is whole")
        << 1 << D{V(0, 3), V(98, 99), Tacca(1), Tacca(19)} << S{"9,9", "10,9", "11,9"} << true << 19 << "11,8" << false;
    QTest::newRow("hundredths from 0,05") << 2 << D{V(1, 3), V(4, 9), Tacca(7)} << S{"0,05", "0,15", "0,25"} << false
                                          << 7 << "0,12" << true;
    QTest::newRow("hundredths from 0,95: 1 is whole")
        << 2 << D{V(0, 3), V(94, 99), Tacca(5), Tacca(19)} << S{"0,95", "1,05", "1,15"} << false << 19 << "1,14" << false;
    QTest::newRow("hundredths from 0,9") << 2 << D{V(2, 3), V(8, 9), Tacca(10), Tacca(2)} << S{"0,9", "1", "1,1"}
                                         << false << 2 << "0,92" << true;
    // A mixed exercise takes one more draw between the start and the tick: 0 of 2 gives tenths, 1
    // of 2 hundredths.
    QTest::newRow("mixed: tenths") << 3 << D{V(0, 3), V(36, 99), V(0, 2), Tacca(5)} << S{"3,7", "4,7", "5,7"} << true
                                   << 5 << "4,2" << true;
    QTest::newRow("mixed: hundredths") << 3 << D{V(1, 3), V(4, 9), V(1, 2), Tacca(7)} << S{"0,05", "0,15", "0,25"}
                                       << false << 7 << "0,12" << true;
}

void TestFormGradi::linea()
{
    QFETCH(int, tipo);
    QFETCH(QList<double>, estrazioni);
    QFETCH(QStringList, etichette);
    QFETCH(bool, decimi);
    QFETCH(int, tacca);
    QFETCH(QString, valore);
    QFETCH(bool, scritta);
    Ambiente amb;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    Stato().ContaEsatti = 5;   // the screen starts its own counts
    Stato().ContaErrati = 2;
    amb.Rnd(estrazioni);
    Schermata *s = amb.Apri(QStringLiteral("FormGradi"));
    QVERIFY(s);
    QCOMPARE(Stato().ContaEsatti, qint16(0));
    QCOMPARE(Stato().ContaErrati, qint16(0));
    QCOMPARE(s->Sfondo(), QColor(0xC0, 0x00, 0xC0));   // the first line on the designed background
    QCOMPARE(TestiLunghe(s), etichette);
    QCOMPARE(EtichetteVisibili(s), (QList<int>{0, 10, 20}));
    QList<int> rosse{0, 10, 20, tacca};
    std::sort(rosse.begin(), rosse.end());
    QCOMPARE(Rosse(s), rosse);
    QVERIFY(Text1(s)->isEnabled() && Text1(s)->text().isEmpty());
    // Five characters leave room for "4,20" and for the mistyped "4,2,0" that risposta sends in.
    QCOMPARE(Text1(s)->maxLength(), 5);
    QCOMPARE(s->focusWidget(), Text1(s));
    QVERIFY(!Avanti(s)->isEnabled());
    for (int i : {0, 10, 20})
        VerificaSottoTacca(s, i);

    auto *hint = Controllo<QLabel>(s, QStringLiteral("Label4"));
    QVERIFY(hint->isHidden());
    Clicca(s, QStringLiteral("Command1"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), decimi ? Suggerimento("0038", "0039") : Suggerimento("0040", "0041"));
    QCOMPARE(s->focusWidget(), Text1(s));

    Rispondi(s, valore);
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    // The number is written and placed even where there is no room to show it; the next check
    // tells the two cases apart.
    QCOMPARE(Testo(s, QStringLiteral("Label3"), tacca), valore);
    QCOMPARE(EtichetteVisibili(s).count(tacca), scritta ? 1 : 0);
    VerificaSottoTacca(s, tacca);
    QVERIFY(!Text1(s)->isEnabled() && Avanti(s)->isEnabled());
    QCOMPARE(s->focusWidget(), Avanti(s));
}

void TestFormGradi::risposta_data()
{
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<int>("esatti");
    QTest::addColumn<int>("errati");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("4,2") << "4,2" << 1 << 0 << "";
    QTest::newRow("4,20") << "4,20" << 1 << 0 << "";
    QTest::newRow("the next tick") << "4,3" << 0 << 1 << "";
    QTest::newRow("without comma") << "42" << 0 << 1 << "";
    QTest::newRow("a tenth of it") << "0,42" << 0 << 1 << "";
    // A point in place of the comma or a second comma brings a message and is not counted as an
    // error, while a well-formed wrong number counts and brings no message.
    QTest::newRow("point for comma") << "4.2" << 0 << 0 << "0019";
    QTest::newRow("two commas") << "4,2,0" << 0 << 0 << "0017";
    QTest::newRow("empty") << "" << 0 << 0 << "";
}

void TestFormGradi::risposta()
{
    QFETCH(QString, scritto);
    QFETCH(int, esatti);
    QFETCH(int, errati);
    QFETCH(QString, messaggio);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = Apri37(amb);
    // With sounds on, a right answer draws one of four sounds: 2 of 4 gives si3.wav. Nothing is
    // queued for the other rows, where a wrong answer plays no.wav and an uncounted one is silent.
    if (esatti)
        amb.Rnd({V(2, 4)});
    Rispondi(s, scritto);
    QCOMPARE(Stato().ContaEsatti, qint16(esatti));
    QCOMPARE(Stato().ContaErrati, qint16(errati));
    QCOMPARE(amb.suoni, esatti ? QStringList{"si3.wav"} : errati ? QStringList{"no.wav"} : QStringList{});
    QCOMPARE(amb.messaggi.size(), messaggio.isEmpty() ? 0 : 1);
    if (!messaggio.isEmpty())
        QVERIFY(amb.messaggi[0].testo.startsWith(TestoLingua(messaggio)));
    QCOMPARE(EtichetteVisibili(s).contains(5), esatti == 1);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisible(), errati == 1);
    QCOMPARE(Avanti(s)->isEnabled(), esatti == 1);
    if (!esatti) {
        QCOMPARE(Text1(s)->text(), scritto);
        QVERIFY(Text1(s)->isEnabled());
        QCOMPARE(s->focusWidget(), Text1(s));
        // Corrected, it answers the same tick.
        Text1(s)->clear();
        amb.Rnd({V(0, 4)});
        Rispondi(s, QStringLiteral("4,2"));
        QCOMPARE(Stato().ContaEsatti, qint16(1));
        QCOMPARE(Testo(s, QStringLiteral("Label3"), 5), QStringLiteral("4,2"));
    }
}

void TestFormGradi::treDomande_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QList<double>>("prima");      // the first line: 3,7 in tenths
    QTest::addColumn<QList<double>>("nuova");      // the line after three answers
    QTest::addColumn<QStringList>("etichette");
    QTest::addColumn<bool>("decimi");
    QTest::addColumn<int>("tacca");

    using D = QList<double>;
    QTest::newRow("tenths") << 1 << D{V(0, 3), V(36, 99)} << D{V(2, 3), V(3, 9), Tacca(2)}
                            << QStringList{"4", "5", "6"} << true << 2;
    QTest::newRow("hundredths") << 2 << D{V(0, 3), V(36, 99)} << D{V(1, 3), V(4, 9), Tacca(2)}
                                << QStringList{"0,05", "0,15", "0,25"} << false << 2;
    // The first line draws tenths and the next one hundredths. Were the kind kept, 5 steps would
    // start the new line at 0,5 instead of 0,05.
    QTest::newRow("mixed draws the kind anew") << 3 << D{V(0, 3), V(36, 99), V(0, 2)}
                                               << D{V(1, 3), V(4, 9), V(1, 2), Tacca(2)}
                                               << QStringList{"0,05", "0,15", "0,25"} << false << 2;
}

void TestFormGradi::treDomande()
{
    QFETCH(int, tipo);
    QFETCH(QList<double>, prima);
    QFETCH(QList<double>, nuova);
    QFETCH(QStringList, etichette);
    QFETCH(bool, decimi);
    QFETCH(int, tacca);
    Ambiente amb;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    // The first line: 3,7 to 5,7 in tenths, or 0,37 to 0,57 in hundredths.
    const bool primaDecimi = tipo != 2;
    // The value of tick i on the first line: val(5) is 42 tenths, "4,2", or 42 hundredths, "0,42".
    // The mixed row counts as tenths because its kind draw is 0 of 2.
    const auto val = [&](int i) { return Formatta(NumeroFisso::Frazione(37 + i, primaDecimi ? 10 : 100), "##0.###"); };
    amb.Rnd(prima);
    amb.Rnd({Tacca(5)});
    Schermata *s = amb.Apri(QStringLiteral("FormGradi"));
    Clicca(s, QStringLiteral("Command1"));
    Rispondi(s, val(5));
    QCOMPARE(Stato().ContaEsatti, qint16(1));

    // Second question: a new background, tick 5 (asked) and 10 drawn again.
    amb.Rnd({V(3, 18), Tacca(5), Tacca(10), Tacca(15)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    // A background draw of k out of 18 picks entry k + 1, so 3 gives ColoriSfondo[4].
    QCOMPARE(s->Sfondo(), ColoriSfondo[4]);
    QCOMPARE(Rosse(s), (QList<int>{0, 5, 10, 15, 20}));
    QCOMPARE(EtichetteVisibili(s), (QList<int>{0, 5, 10, 20}));
    QCOMPARE(Testo(s, QStringLiteral("Label3"), 5), val(5));
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("Label4"))->isVisible());   // the hint stays
    QVERIFY(Text1(s)->isEnabled() && Text1(s)->text().isEmpty() && !Avanti(s)->isEnabled());
    QCOMPARE(s->focusWidget(), Text1(s));
    Rispondi(s, val(14));   // wrong: the same question stays
    QCOMPARE(Stato().ContaErrati, qint16(1));
    Text1(s)->clear();
    Rispondi(s, val(15));
    QCOMPARE(Stato().ContaEsatti, qint16(2));

    // Third question.
    amb.Rnd({V(0, 18), Tacca(15), Tacca(1)});
    // Tick 15, asked a moment ago, is refused and tick 1 takes its place.
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(Rosse(s), (QList<int>{0, 1, 5, 10, 15, 20}));
    Rispondi(s, val(1));
    // Tick 1's number would run into the first one's: it is left out.
    QCOMPARE(EtichetteVisibili(s), (QList<int>{0, 5, 10, 15, 20}));
    for (int i : {1, 5, 15})
        VerificaSottoTacca(s, i);

    // After the third: a new line, its short ticks black, three labels, the hint hidden.
    amb.Rnd({V(1, 18)});
    amb.Rnd(nuova);
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(s->Sfondo(), ColoriSfondo[2]);
    QCOMPARE(TestiLunghe(s), etichette);
    QCOMPARE(Rosse(s), (QList<int>{0, tacca, 10, 20}));
    QCOMPARE(EtichetteVisibili(s), (QList<int>{0, 10, 20}));
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("Label4"))->isHidden());
    Clicca(s, QStringLiteral("Command1"));
    QCOMPARE(Testo(s, QStringLiteral("Label4")), decimi ? Suggerimento("0038", "0039") : Suggerimento("0040", "0041"));
    QVERIFY(Text1(s)->isEnabled() && Text1(s)->text().isEmpty());
    QCOMPARE(Stato().ContaEsatti, qint16(3));
}

// Type 0 is none of the three kinds. The screen must still open, without needing a draw, and leave
// all the number labels hidden.
void TestFormGradi::tipoSconosciuto()
{
    Ambiente amb;   // no draw at all
    Stato().TipoEsercizio = 0;
    Schermata *s = amb.Apri(QStringLiteral("FormGradi"));
    QVERIFY(s);
    QCOMPARE(EtichetteVisibili(s), QList<int>{});
}

void TestFormGradi::numeriDistinti_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("tastierino");
    QTest::addColumn<bool>("grande");
    QTest::newRow("1024x768") << QSize(1024, 768) << false << false;
    QTest::newRow("800x600") << QSize(800, 600) << false << false;
    QTest::newRow("640x480") << QSize(640, 480) << false << false;
    QTest::newRow("800x600, keypad") << QSize(800, 600) << true << false;
    QTest::newRow("768x1024, keypad") << QSize(768, 1024) << true << false;
    QTest::newRow("1920x1080, keypad") << QSize(1920, 1080) << true << false;
    QTest::newRow("800x600, keypad, large text") << QSize(800, 600) << true << true;
    QTest::newRow("1920x1080, large text") << QSize(1920, 1080) << false << true;
}

// Three answers on neighbouring ticks of a line of hundredths: the numbers
// shown never run into one another (a number is left out instead), the ends and
// the middle always show, and so does the latest answer away from them.
void TestFormGradi::numeriDistinti()
{
    QFETCH(QSize, display);
    QFETCH(bool, tastierino);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    Stato().Tastierino = tastierino;
    Stato().TestoGrande = grande;
    Stato().TipoEsercizio = 2;
    amb.Rnd({V(0, 3), V(36, 99), Tacca(4)});   // 0,37 to 0,57
    Schermata *s = amb.Apri(QStringLiteral("FormGradi"));
    QVERIFY(s);
    const QStringList risposte{"0,41", "0,42", "0,43"};
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // From the second question on, a background draw comes before the tick: k = 1 asks
            // tick 5 (0,42) and k = 2 tick 6 (0,43). Three questions fit on one line, so the
            // earlier numbers are still there.
            amb.Rnd({V(0, 18), Tacca(4 + k)});
            Clicca(s, QStringLiteral("BottoneAvanti"));
        }
        Rispondi(s, risposte[k]);
        QCOMPARE(Stato().ContaEsatti, qint16(k + 1));
        const QList<int> visibili = EtichetteVisibili(s);
        for (int i : {0, 10, 20, 4 + k})
            QVERIFY2(visibili.contains(i), qPrintable(QString::number(i)));
        QList<QRect> scritte;
        for (int i : visibili) {
            auto *e = Controllo<QLabel>(s, QStringLiteral("Label3"), i);
            // Each label must have its full width, or the gaps checked below could come from
            // cut-off numbers.
            QCOMPARE(e->width(), e->sizeHint().width());
            scritte << e->geometry();
        }
        // Takes each pair once. Widening one rectangle by two pixels on either side demands at
        // least two free pixels between neighbours: a label whose last pixel is 100 needs the next
        // one to start at 103 or later.
        for (int a = 0; a < scritte.size(); ++a)
            for (int b = a + 1; b < scritte.size(); ++b)
                QVERIFY2(!scritte[a].adjusted(-2, 0, 2, 0).intersects(scritte[b]),
                         qPrintable(QStringLiteral("ticks %1 and %2").arg(visibili[a]).arg(visibili[b])));
    }
}

void TestFormGradi::tacche_data()
{
    QTest::addColumn<QSize>("display");
    // An empty size means that the screen keeps the size it opened with.
    QTest::addColumn<QSize>("poi");
    for (QSize d : {QSize(1024, 768), QSize(1280, 800), QSize(800, 600), QSize(1920, 1080)})
        QTest::addRow("%dx%d", d.width(), d.height()) << d << QSize();
    QTest::newRow("resized") << QSize(1024, 768) << QSize(1366, 700);
}

void TestFormGradi::tacche()
{
    QFETCH(QSize, display);
    QFETCH(QSize, poi);
    Ambiente amb(true, display);
    Schermata *s = Apri37(amb);
    Rispondi(s, QStringLiteral("4,2"));
    if (!poi.isEmpty()) {
        s->ImpostaGeometria(QRect(QPoint(0, 0), poi));
        QCoreApplication::processEvents();
        QCOMPARE(s->Interno().width(), poi.width() * TwipPerPixel);
    }
    auto *base = Controllo<Linea>(s, QStringLiteral("Line1"));
    QVERIFY(qAbs(base->X1() - XOra(405)) < 1 && qAbs(base->X2() - XOra(8805)) < 1);
    const int inizio = qRound(base->X1());
    // The designed line from 405 to 8805 is 8400 twips long, 20 steps of 420. The step is cut to
    // whole twips so that twenty of them stay within the line, which the check after the loop
    // confirms; the cut may cost one twip, hence the - 1 below.
    const int passo = Int((base->X2() - base->X1()) / 20);
    QVERIFY(passo >= Int(LunghezzaOra(420)) - 1);
    for (int i = 0; i < TaccheLinea; ++i) {
        auto *t = Controllo<Linea>(s, QStringLiteral("Line2"), i);
        QCOMPARE(t->X1(), double(inizio + i * passo));
        QCOMPARE(t->X2(), double(inizio + i * passo));
        // Long ticks start higher, at 2880, and short ones at 3090; both end at 3405, so they are
        // 525 and 315 twips long before scaling.
        QVERIFY(qAbs(t->Y1() - YOra((i % 10 == 0) ? 2880 : 3090)) < 1);
        QVERIFY(qAbs(t->Y2() - YOra(3405)) < 1);
        VerificaSottoTacca(s, i);
    }
    QVERIFY(Controllo<Linea>(s, QStringLiteral("Line2"), 20)->X1() <= base->X2());
    QCOMPARE(EtichetteVisibili(s), (QList<int>{0, 5, 10, 20}));
}

QTEST_MAIN(TestFormGradi)
#include "test_formgradi.moc"
