// Greater, less, equal: the two numbers drawn by class and brought within 5 of
// each other exactly, the sign buttons, the locks after the right sign.
#include <QApplication>
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The n of the value draw for classes 1 to 10, for the left and the right number. The two sides
// differ in class 3 alone, up to 99 on the left and 999 on the right, so each side needs its own
// column.
constexpr int LatoN[10][2] = {{9999, 9999}, {999, 999}, {99, 999}, {999, 999}, {99, 99},
                              {99, 99},     {9, 9},     {9, 9},    {9, 9},     {9, 9}};

// The draws of one exercise: background, then class c (1 to 10) and value k + 1
// for each number.
V Esercizio(int c1, int k1, int c2, int k2, int sfondo = 0)
{
    // Five draws in the order in which the screen takes them. Esercizio(5, 82, 5, 32) picks class
    // 5 twice and the values 83 and 33, in tenths 8,3 and 3,3. Each k has to stay below its n in
    // LatoN.
    return {Ambiente::V(sfondo, 18), Ambiente::V(c1 - 1, 10), Ambiente::V(k1, LatoN[c1 - 1][0]),
            Ambiente::V(c2 - 1, 10), Ambiente::V(k2, LatoN[c2 - 1][1])};
}

Schermata *Apri(Ambiente &amb, const V &estrazioni)
{
    amb.Rnd(estrazioni);
    return amb.Apri(QStringLiteral("Formmag"));
}

QPushButton *Segno(Schermata *s, int i) { return Controllo<QPushButton>(s, QStringLiteral("comando"), i); }
QPushButton *Avanti(Schermata *s) { return Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti")); }
QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }
bool IconaSi(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisibleTo(s); }
bool IconaNo(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisibleTo(s); }

void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

}  // namespace

// Each slot queues the draws of one exercise, opens the screen and answers with the signs. A wrong
// sign leaves the exercise open; the right one locks the signs until BottoneAvanti starts another.
class TestFormmag : public QObject {
    Q_OBJECT

private slots:
    void numeriVicini_data();
    void numeriVicini();
    void segnoSbagliatoPoiGiusto();
    void avantiNuovoEsercizio();
    void clicSuEtichetteESfondo();
    void menuEUscita();
};

void TestFormmag::numeriVicini_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("sinistra");
    QTest::addColumn<QString>("destra");
    QTest::addColumn<int>("giusto");   // 0 ">", 1 "<", 2 "="

    // The larger number comes down by 5 until the two are at most 5 apart: 9,999 - 0,001 is 9,998,
    // so one step gives 4,999.
    QTest::newRow("9,999 against 0,001") << Esercizio(1, 9998, 1, 0) << "4,999" << "0,001" << 0;
    QTest::newRow("1 against 99: 19 times 5 off") << Esercizio(6, 0, 6, 98) << "1" << "4" << 1;
    // 8,002 - 3,002 is exactly 5, which is near enough: the limit itself does not bring a number
    // down.
    QTest::newRow("a difference of 5 stays") << Esercizio(1, 8001, 1, 3001) << "8,002" << "3,002" << 0;
    QTest::newRow("also when the right is larger") << Esercizio(1, 3001, 1, 8001) << "3,002" << "8,002" << 1;
    // In binary 8,3 - 3,3 is a little over 5, and 3,3 would face 3,3 with ">".
    QTest::newRow("8,3 against 3,3 exactly") << Esercizio(5, 82, 5, 32) << "8,3" << "3,3" << 0;
    QTest::newRow("7 against 7") << Esercizio(7, 6, 7, 6) << "7" << "7" << 2;
    QTest::newRow("0,5 against 0,500") << Esercizio(8, 4, 2, 499) << "0,5" << "0,5" << 2;
    QTest::newRow("class 3: 0,099 left, 0,999 right") << Esercizio(3, 98, 3, 998) << "0,099" << "0,999" << 1;
    // 999 hundredths against 9 thousandths: 9,99 - 0,009 = 9,981 is over 5, and one step leaves
    // 4,99.
    QTest::newRow("hundredths against thousandths") << Esercizio(4, 998, 10, 8) << "4,99" << "0,009" << 0;
    QTest::newRow("the right one comes down") << Esercizio(9, 0, 5, 98) << "0,01" << "4,9" << 1;
    QTest::newRow("units against hundredths") << Esercizio(7, 0, 9, 8) << "1" << "0,09" << 0;
}

void TestFormmag::numeriVicini()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, sinistra);
    QFETCH(QString, destra);
    QFETCH(int, giusto);
    Ambiente amb;
    Schermata *s = Apri(amb, estrazioni);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), sinistra);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 1), destra);
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QString());
    // The wrong signs come first because the right one disables the buttons. Both count, giving
    // the two errors expected below.
    for (int i = 0; i < 3; ++i)
        if (i != giusto)
            Clic(Segno(s, i));
    QCOMPARE(Stato().ContaErrati, qint16(2));
    QCOMPARE(Stato().ContaEsatti, qint16(0));
    Clic(Segno(s, giusto));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), Testo(s, QStringLiteral("comando"), giusto));
}

void TestFormmag::segnoSbagliatoPoiGiusto()
{
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Stato().ContaEsatti = 4;   // the opening zeroes the counts
    Schermata *s = Apri(amb, Esercizio(1, 9998, 1, 0));   // 4,999 > 0,001
    QCOMPARE(Stato().ContaEsatti, qint16(0));
    QCOMPARE(Esatti(s), QStringLiteral("0"));
    QVERIFY(!Avanti(s)->isEnabled());

    Clic(Segno(s, 1));
    Clic(Segno(s, 2));
    // A count rewritten after an answer starts with a space, unlike the "0" of the opening.
    QCOMPARE(Errati(s), QStringLiteral(" 2"));
    QVERIFY(IconaNo(s) && !IconaSi(s));
    QCOMPARE(amb.suoni, (QStringList{QStringLiteral("no.wav"), QStringLiteral("no.wav")}));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QString());
    for (int i = 0; i < 3; ++i)
        QVERIFY(Segno(s, i)->isEnabled());
    QVERIFY(!Avanti(s)->isEnabled());

    // The right sign draws one of four sounds, 1 of 4 giving si2.wav; nothing was queued for the
    // two wrong ones above.
    amb.Rnd({Ambiente::V(1, 4)});
    Clic(Segno(s, 0));
    QVERIFY(IconaSi(s) && !IconaNo(s));
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(amb.suoni.last(), QStringLiteral("si2.wav"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral(">"));
    QVERIFY(Avanti(s)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Avanti(s));
    // The signs are disabled now, so three more clicks must leave both counts as they were.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!Segno(s, i)->isEnabled());
        Clic(Segno(s, i));
    }
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Stato().ContaErrati, qint16(2));
}

void TestFormmag::avantiNuovoEsercizio()
{
    Ambiente amb;
    Schermata *s = Apri(amb, Esercizio(7, 6, 7, 6));
    Clic(Segno(s, 2));
    // Class 8 gives tenths, and 2 and 6 stand for the values 3 and 7. Background draw 11 picks
    // entry 12 of ColoriSfondo.
    amb.Rnd(Esercizio(8, 2, 8, 6, 11));   // 0,3 < 0,7
    Clic(Avanti(s));
    QCOMPARE(s->Sfondo(), ColoriSfondo[12]);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QStringLiteral("0,3"));
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 1), QStringLiteral("0,7"));
    QCOMPARE(Testo(s, QStringLiteral("Label3")), QString());
    QVERIFY(!Avanti(s)->isEnabled());
    for (int i = 0; i < 3; ++i)
        QVERIFY(Segno(s, i)->isEnabled());
    QVERIFY(IconaSi(s));   // the icons keep the last answer until the next one
    QCOMPARE(QApplication::focusWidget(), Segno(s, 0));
    Clic(Segno(s, 1));
    QCOMPARE(Esatti(s), QStringLiteral(" 2"));
}

void TestFormmag::clicSuEtichetteESfondo()
{
    Ambiente amb;
    Schermata *s = Apri(amb, Esercizio(6, 0, 6, 98));   // 1 < 4
    // The focus is put on "<", the right sign, and must survive clicks on a number, a label and a
    // corner of the area: Enter then still answers 1 < 4.
    Segno(s, 1)->setFocus();
    Clic(Controllo<QWidget>(s, QStringLiteral("EtNumero"), 0));
    Clic(Controllo<QWidget>(s, QStringLiteral("Label3")));
    QTest::mouseClick(s->Area(), Qt::LeftButton, {}, QPoint(5, s->Area()->height() - 5));
    QCOMPARE(QApplication::focusWidget(), Segno(s, 1));
    PremiInvio(QApplication::focusWidget());
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
}

void TestFormmag::menuEUscita()
{
    Ambiente amb;
    Schermata *s = Apri(amb, Esercizio(7, 6, 7, 6));
    // The trailing spaces belong to the captions, 8 in one and 11 in the other, and are compared
    // too.
    QCOMPARE(Testo(s, QStringLiteral("MenuAzzera")), QStringLiteral("Azzera conteggio") + QString(8, QLatin1Char(' ')));
    QCOMPARE(Testo(s, QStringLiteral("MenuInformazioni")), QStringLiteral("Informazioni") + QString(11, QLatin1Char(' ')));
    Clic(Segno(s, 0));
    ScegliMenu(s, QStringLiteral("MenuAzzera"));
    QCOMPARE(Errati(s), QStringLiteral("0"));
    QCOMPARE(Stato().ContaErrati, qint16(0));
    // A fresh error makes the count 1 again, so the zero found after leaving comes from the exit
    // and not from the menu choice above.
    Clic(Segno(s, 1));
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
    QCOMPARE(Stato().ContaErrati, qint16(0));
}

QTEST_MAIN(TestFormmag)
#include "test_formmag.moc"
