// Equivalences: the kinds of amount of each order, the target rows with the
// scaling some of them apply first, the exact answer on Enter's release, the
// answer box standing right after the exercise text.
#include <QtTest>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The values index the count tables in Equivalenza and are the order draw itself, so they must
// stay contiguous from 0: C is 5, and the order draw for it is Ambiente::V(5, 7).
enum { K, H, Da, U, D, C, M };

// The draws of one exercise: background, order, kind (1 to the order's count),
// the amount's own draw Int(Rnd × n) + 1 = valore, target row (from 1).
V Equivalenza(int ordine, int specie, int n, int valore, int riga, int sfondo = 0)
{
    // Number of kinds per order, indexed by the enum. The kind draw has to be made over the right
    // count: kind 2 of c is V(1, 4), while kind 2 of k is V(1, 9).
    static constexpr int specieOrdine[7] = {9, 9, 10, 10, 10, 4, 3};
    // Number of target rows per order. Row numbers mean different targets in different orders: row
    // 1 is k for k, h for da, da for u, and u for d, c and m.
    static constexpr int righeOrdine[7] = {4, 4, 3, 5, 4, 4, 4};
    // The five draws stand in the order the screen consumes them. Equivalenza(C, 2, 99, 12, 2)
    // gives background 0 of 18, order 5 of 7, kind 1 of 4, amount 11 of 99 and row 1 of 4. The
    // caller supplies n, which must be the range of that kind (9, 99 or 999); nothing here checks
    // it.
    return {Ambiente::V(sfondo, 18), Ambiente::V(ordine, 7), Ambiente::V(specie - 1, specieOrdine[ordine]),
            Ambiente::V(valore - 1, n), Ambiente::V(riga - 1, righeOrdine[ordine])};
}

const QString Nome = QStringLiteral("FormeqL");

Schermata *ApriCon(Ambiente &amb, const V &estrazioni)
{
    // The draws are queued before the screen opens because opening it already makes the first
    // exercise.
    amb.Rnd(estrazioni);
    return amb.Apri(Nome);
}

QLineEdit *Casella(Schermata *s) { return Controllo<QLineEdit>(s, QStringLiteral("Text1")); }
QLabel *Esercizio(Schermata *s) { return Controllo<QLabel>(s, QStringLiteral("Label3")); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }
QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }

// Turns an expected value from the table into what a pupil has to type. The table writes thousands
// ungrouped, but the box refuses them that way, so 4560 becomes 4.560 and 99900 becomes 99.900,
// while 0,001 keeps its decimals. The value must be readable as a number, since the result is
// unwrapped without a check.
QString Scritto(const QString &valore)
{
    QString t = valore;
    const NumeroFisso n = LeggiNumero(t).value();
    return Formatta(n, n.Intero() ? QStringLiteral("###,##0") : QStringLiteral("###,##0.###"));
}

void Rispondi(QLineEdit *box, const QString &testo)
{
    // A wrong answer stays in the box, so without clearing it a second answer would be appended to
    // the first.
    box->clear();
    Scrivi(box, testo);
    PremiInvio(box);
}

// c 12 = c; u 4,56 = m; h 0,01 = k; da 99,9 = da, the longest text.
const V C12 = Equivalenza(C, 2, 99, 12, 2);
// Kind 3 draws the whole number 456; row 5 divides it by 100 before showing it, and the answer is
// 4,56 × 1000 = 4560.
const V U456 = Equivalenza(U, 3, 999, 456, 5);
// Kind 9 draws one digit of hundredths, so 1 is shown as 0,01. Row 4 goes up to k, which makes the
// answer 0,001.
const V H001 = Equivalenza(H, 9, 9, 1, 4);
const V Da999 = Equivalenza(Da, 7, 999, 999, 2);

}  // namespace

// Qt Test runs the private slots in declaration order and calls each test once per row of the slot
// with the same name plus _data. Every test builds its own Ambiente.
class TestFormeqL : public QObject {
    Q_OBJECT

private slots:
    void generazione_data();
    void generazione();
    void risposta_data();
    void risposta();
    void invioAlRilascio();
    void scrittaMale();
    void casellaVuotaEFiltro();
    void avantiConInvio();
    void casellaDopoEtichetta_data();
    void casellaDopoEtichetta();
    void clicFuoriDallaCasella_data();
    void clicFuoriDallaCasella();
    void dalMenu();
};

void TestFormeqL::generazione_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    // Adds one row: the draws, the label text with its closing space, and the answer in ungrouped
    // form.
    auto riga = [](const char *caso, const V &e, const char *t, const char *a) {
        QTest::newRow(caso) << e << QString::fromUtf8(t) << QString::fromLatin1(a);
    };
    // k: every kind, every row.
    riga("k kind 1, row 1", Equivalenza(K, 1, 9, 7, 1), "k 7 = k ", "7");
    riga("k kind 2, row 2", Equivalenza(K, 2, 99, 25, 2), "k 25 = h ", "250");
    // The draw 30 counts tenths, so the amount is exactly 3 and must be shown without a decimal
    // part; the answer is 3 × 10 = 30.
    riga("k kind 3 drawn whole", Equivalenza(K, 3, 99, 30, 2), "k 3 = h ", "30");
    riga("k kind 4, row 3", Equivalenza(K, 4, 99, 5, 3), "k 0,05 = da ", "5");
    riga("k kind 5, row 4", Equivalenza(K, 5, 99, 99, 4), "k 0,99 = u ", "990");
    // 999 tenths are 99,9, and k to u multiplies by 1000: 99900, typed as 99.900, still fits the
    // seven characters of the box.
    riga("k kind 6, the largest answer", Equivalenza(K, 6, 999, 999, 4), "k 99,9 = u ", "99900");
    riga("k kind 7, row 3", Equivalenza(K, 7, 999, 999, 3), "k 9,99 = da ", "999");
    riga("k kind 8, row 1", Equivalenza(K, 8, 9, 1, 1), "k 0,1 = k ", "0,1");
    riga("k kind 9, row 2", Equivalenza(K, 9, 9, 9, 2), "k 0,09 = h ", "0,9");
    // h.
    riga("h kind 9, the smallest answer", H001, "h 0,01 = k ", "0,001");
    // For h the rows run h, da, u and then k, so row 4 is the one that divides.
    riga("h kind 1, row 3", Equivalenza(H, 1, 9, 3, 3), "h 3 = u ", "300");
    riga("h kind 2, row 2", Equivalenza(H, 2, 99, 50, 2), "h 50 = da ", "500");
    riga("h kind 6, row 1", Equivalenza(H, 6, 999, 125, 1), "h 12,5 = h ", "12,5");
    riga("h kind 3, row 4", Equivalenza(H, 3, 99, 5, 4), "h 0,5 = k ", "0,05");
    // da: hundredths scaled up before row 1, whole to 999 scaled down before row 3.
    riga("da kind 5, row 1 scales", Equivalenza(Da, 5, 99, 5, 1), "da 0,5 = h ", "0,05");
    // 12 hundredths are 0,12; row 1 multiplies by 10 to show 1,2, and the answer in h is back to
    // 0,12. Without the scaling the answer would need three decimals.
    riga("da kind 6, row 1 scales", Equivalenza(Da, 6, 99, 12, 1), "da 1,2 = h ", "0,12");
    riga("da kind 8, row 1 scales", Equivalenza(Da, 8, 999, 345, 1), "da 34,5 = h ", "3,45");
    riga("da kind 10, row 1 scales", Equivalenza(Da, 10, 9, 7, 1), "da 0,7 = h ", "0,07");
    // Kinds drawn in tenths are left alone by row 1: 45 gives 4,5, and the answer 0,45 has two
    // decimals.
    riga("da kind 4, row 1 as drawn", Equivalenza(Da, 4, 99, 45, 1), "da 4,5 = h ", "0,45");
    riga("da kind 7, row 1 as drawn", Equivalenza(Da, 7, 999, 1, 1), "da 0,1 = h ", "0,01");
    riga("da kind 9, row 1 as drawn", Equivalenza(Da, 9, 9, 3, 1), "da 0,3 = h ", "0,03");
    riga("da kind 3, row 1 as drawn", Equivalenza(Da, 3, 999, 456, 1), "da 456 = h ", "45,6");
    // The same draw as the row above, but row 3 first divides 456 by 10, so 45,6 is shown and 456
    // is the answer.
    riga("da kind 3, row 3 scales", Equivalenza(Da, 3, 999, 456, 3), "da 45,6 = u ", "456");
    riga("da kind 5, row 3 as drawn", Equivalenza(Da, 5, 99, 5, 3), "da 0,05 = u ", "0,5");
    riga("da kind 1, row 2", Equivalenza(Da, 1, 9, 9, 2), "da 9 = da ", "9");
    riga("da kind 2, row 3", Equivalenza(Da, 2, 99, 99, 3), "da 99 = u ", "990");
    riga("da kind 7, the longest text", Da999, "da 99,9 = da ", "99,9");
    // u.
    riga("u kind 3, row 5 scales", U456, "u 4,56 = m ", "4560");
    riga("u kind 7, row 5 as drawn", Equivalenza(U, 7, 999, 999, 5), "u 99,9 = m ", "99900");
    // Row 4 divides by 10 where row 5 divides by 100: 456 is shown as 45,6, and × 100 gives 4560.
    riga("u kind 3, row 4 scales", Equivalenza(U, 3, 999, 456, 4), "u 45,6 = c ", "4560");
    riga("u kind 3, row 1 as drawn", Equivalenza(U, 3, 999, 999, 1), "u 999 = da ", "99,9");
    riga("u kind 6, row 1 scales", Equivalenza(U, 6, 99, 5, 1), "u 0,5 = da ", "0,05");
    // 999 hundredths are 9,99, shown as 99,9 after the scaling by 10, which leaves 9,99 as the
    // answer in da.
    riga("u kind 8, row 1 scales", Equivalenza(U, 8, 999, 999, 1), "u 99,9 = da ", "9,99");
    riga("u kind 2, row 2", Equivalenza(U, 2, 99, 12, 2), "u 12 = u ", "12");
    riga("u kind 4, row 3", Equivalenza(U, 4, 99, 5, 3), "u 0,5 = d ", "5");
    riga("u kind 10, row 4 as drawn", Equivalenza(U, 10, 9, 9, 4), "u 0,09 = c ", "9");
    riga("u kind 9, row 5 as drawn", Equivalenza(U, 9, 9, 9, 5), "u 0,9 = m ", "900");
    // d.
    riga("d kind 5, row 1 scales", Equivalenza(D, 5, 99, 99, 1), "d 9,9 = u ", "0,99");
    riga("d kind 3, row 1 as drawn", Equivalenza(D, 3, 999, 250, 1), "d 250 = u ", "25");
    riga("d kind 1, row 2", Equivalenza(D, 1, 9, 4, 2), "d 4 = d ", "4");
    riga("d kind 3, row 3 scales", Equivalenza(D, 3, 999, 250, 3), "d 25 = c ", "250");
    // For d, rows 3 and 4 both divide a whole draw to 999 by 10, unlike the last row of u. 250 is
    // shown as 25, and × 100 gives 2500.
    riga("d kind 3, row 4 scales", Equivalenza(D, 3, 999, 250, 4), "d 25 = m ", "2500");
    riga("d kind 8, row 4 as drawn", Equivalenza(D, 8, 999, 5, 4), "d 0,05 = m ", "5");
    // c: four kinds, at most one decimal.
    riga("c kind 4, row 1 scales", Equivalenza(C, 4, 99, 25, 1), "c 25 = u ", "0,25");
    riga("c kind 3, row 1 as drawn", Equivalenza(C, 3, 999, 999, 1), "c 999 = u ", "9,99");
    riga("c kind 2, the same order", C12, "c 12 = c ", "12");
    riga("c kind 3, row 3 scales", Equivalenza(C, 3, 999, 999, 3), "c 99,9 = m ", "999");
    riga("c kind 1, row 3 as drawn", Equivalenza(C, 1, 9, 5, 3), "c 5 = m ", "50");
    // Draw 25 of kind 4 is 2,5. Row 4 shows it as drawn and divides by 10, while row 1 above first
    // scales it to 25.
    riga("c kind 4, row 4", Equivalenza(C, 4, 99, 25, 4), "c 2,5 = d ", "0,25");
    // m: three kinds, whole.
    riga("m kind 1, row 1", Equivalenza(M, 1, 9, 1, 1), "m 1 = u ", "0,001");
    riga("m kind 3, row 2", Equivalenza(M, 3, 999, 999, 2), "m 999 = c ", "99,9");
    riga("m kind 2, row 3", Equivalenza(M, 2, 99, 50, 3), "m 50 = m ", "50");
    riga("m kind 3, row 4", Equivalenza(M, 3, 999, 250, 4), "m 250 = d ", "2,5");
}

// The exercise text, and its answer typed the Italian way is the one accepted.
void TestFormeqL::generazione()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    Ambiente amb;
    // A marker in the shared state: finding 77 again after opening proves that the exercise did
    // not store its answer there.
    Stato().RispostaEsatta = NumeroFisso::Intero(77);
    Schermata *s = ApriCon(amb, estrazioni);
    QVERIFY(s);
    QCOMPARE(Esercizio(s)->text(), testo);
    // The colour table is used from 1, so background draw 0 selects entry 1.
    QCOMPARE(s->Sfondo(), ColoriSfondo[1]);
    QVERIFY(Casella(s)->isEnabled() && Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Intero(77));   // the screen keeps its own
    // The box is filled by typing, so the answer also has to pass its key filter and length limit.
    Rispondi(Casella(s), Scritto(atteso));
    QVERIFY(amb.messaggi.isEmpty());
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(Errati(s), QStringLiteral("0"));
}

void TestFormeqL::risposta_data()
{
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("esatto");
    QTest::newRow("c 12 = c: 12") << C12 << "12" << true;
    // Answers are compared by value, not by text, so a superfluous decimal zero is accepted.
    QTest::newRow("c 12 = c: 12,0") << C12 << "12,0" << true;
    QTest::newRow("c 12 = c: 120") << C12 << "120" << false;
    QTest::newRow("c 12 = c: 1,2") << C12 << "1,2" << false;
    QTest::newRow("u 4,56 = m: 4.560") << U456 << "4.560" << true;
    // The right digits at the wrong magnitude are well written but wrong, so they count as an
    // error instead of raising the message.
    QTest::newRow("u 4,56 = m: 456") << U456 << "456" << false;
    QTest::newRow("u 4,56 = m: 45.600") << U456 << "45.600" << false;
    QTest::newRow("h 0,01 = k: 0,001") << H001 << "0,001" << true;
    // The zero before the decimal comma may be left out.
    QTest::newRow("h 0,01 = k: ,001") << H001 << ",001" << true;
    QTest::newRow("h 0,01 = k: 0,01") << H001 << "0,01" << false;
}

void TestFormeqL::risposta()
{
    QFETCH(V, estrazioni);
    QFETCH(QString, scritto);
    QFETCH(bool, esatto);
    Ambiente amb;
    // Sounds are switched on so that amb.suoni records which one was played.
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, estrazioni);
    const QString esercizio = Esercizio(s)->text();
    // Only a right answer draws a number, to choose among four sounds: V(3, 4) selects the fourth,
    // si4.wav. A wrong answer has the single sound no.wav and needs no draw.
    if (esatto)
        amb.Rnd({Ambiente::V(3, 4)});
    Rispondi(Casella(s), scritto);
    QVERIFY(amb.messaggi.isEmpty());
    QCOMPARE(Esatti(s), esatto ? QStringLiteral(" 1") : QStringLiteral("0"));
    QCOMPARE(Errati(s), esatto ? QStringLiteral("0") : QStringLiteral(" 1"));
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible(), esatto);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisible(), !esatto);
    QCOMPARE(amb.suoni, QStringList{esatto ? QStringLiteral("si4.wav") : QStringLiteral("no.wav")});
    QCOMPARE(Casella(s)->text(), scritto);
    // A right answer locks the box and passes the focus to avanti; a wrong one leaves the box open
    // for another try on the same exercise.
    QCOMPARE(Casella(s)->isEnabled(), !esatto);
    QCOMPARE(Avanti(s)->isEnabled(), esatto);
    QCOMPARE(s->focusWidget(), esatto ? Avanti(s) : static_cast<QWidget *>(Casella(s)));
    QCOMPARE(Esercizio(s)->text(), esercizio);
    if (!esatto) {
        PremiInvio(Casella(s));   // every wrong Enter counts again
        QCOMPARE(Errati(s), QStringLiteral(" 2"));
    }
}

// The answer is checked on Enter's release, and only after its press in the box.
void TestFormeqL::invioAlRilascio()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, C12);
    Scrivi(Casella(s), QStringLiteral("13"));
    // A release with no press before it in the box, as when Enter went down on another control,
    // must not check the 13 already typed.
    InvioSu(Casella(s));
    QCOMPARE(Errati(s), QStringLiteral("0"));
    InvioGiu(Casella(s));
    QCOMPARE(Errati(s), QStringLiteral("0"));
    InvioSu(Casella(s));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    Casella(s)->clear();
    Scrivi(Casella(s), QStringLiteral("12"));
    InvioGiu(Casella(s));
    QCOMPARE(Esatti(s), QStringLiteral("0"));
    InvioSu(Casella(s));
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
}

// 4560 without its grouping point is badly written: a message, nothing counted.
void TestFormeqL::scrittaMale()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, U456);
    Scrivi(Casella(s), QStringLiteral("4560"));
    PremiInvio(Casella(s));
    QCOMPARE(amb.messaggi.size(), 1);
    // The message joins two language entries with a line break. The text and focus checked below
    // show that the pupil can correct the entry in place.
    QCOMPARE(amb.messaggi[0].testo,
             TestoLingua(QStringLiteral("0021")) + QStringLiteral("\r\n") + TestoLingua(QStringLiteral("0022")));
    QCOMPARE(Esatti(s), QStringLiteral("0"));
    QCOMPARE(Errati(s), QStringLiteral("0"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("4560"));
    QCOMPARE(s->focusWidget(), Casella(s));
}

// Enter in the empty box does nothing; letters are kept out; an eighth
// character cannot be typed.
void TestFormeqL::casellaVuotaEFiltro()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, U456);
    PremiInvio(Casella(s));
    QVERIFY(amb.messaggi.isEmpty());
    QCOMPARE(Errati(s), QStringLiteral("0"));
    // The letter, the spaces and the minus sign are dropped, while digits, points and commas pass.
    // What remains, 4.56,78, is exactly seven characters and is not yet checked as a number.
    Scrivi(Casella(s), QStringLiteral("4a -.5 6,78"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("4.56,78"));
    Casella(s)->clear();
    // Of these nine characters the first seven are kept, so the text stops at the comma.
    Scrivi(Casella(s), QStringLiteral("12.345,67"));
    QCOMPARE(Casella(s)->text(), QStringLiteral("12.345,"));
}

// After a right answer Enter on avanti makes the next exercise, with the box
// empty, enabled and again right after the new text.
void TestFormeqL::avantiConInvio()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, H001);
    // One wrong and one right answer leave both counters at 1, so the checks below can show that
    // the next exercise keeps them.
    Rispondi(Casella(s), QStringLiteral("0,01"));
    Rispondi(Casella(s), QStringLiteral("0,001"));
    QCOMPARE(s->focusWidget(), Avanti(s));
    // Queued before Enter because avanti makes the new exercise at once. Background draw 4 differs
    // from the first, so entry 5 proves that the colour changed too.
    amb.Rnd(Equivalenza(Da, 7, 999, 999, 2, 4));
    PremiInvio(Avanti(s));
    QCOMPARE(Esercizio(s)->text(), QStringLiteral("da 99,9 = da "));
    QCOMPARE(s->Sfondo(), ColoriSfondo[5]);
    QVERIFY(Casella(s)->isEnabled() && Casella(s)->text().isEmpty());
    QCOMPARE(s->focusWidget(), Casella(s));
    QVERIFY(!Avanti(s)->isEnabled());
    // QRect::right() is the last column inside the label, so adding 1 gives the column where the
    // box must begin.
    QCOMPARE(Casella(s)->x(), Esercizio(s)->geometry().right() + 1);
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible());
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    Rispondi(Casella(s), QStringLiteral("99,9"));
    QCOMPARE(Esatti(s), QStringLiteral(" 2"));
}

void TestFormeqL::casellaDopoEtichetta_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<V>("estrazioni");
    // The longest text pushes the box furthest right, which makes it the hardest case for fitting
    // inside the area.
    QTest::newRow("800x600 longest") << QSize(800, 600) << Da999;
    QTest::newRow("1280x1024 short") << QSize(1280, 1024) << C12;
    QTest::newRow("1920x1080 longest") << QSize(1920, 1080) << Da999;
}

// The label fits the exercise and the box stands right after it, its width
// scaled as designed, at least as tall as designed (its line: test_allineamento);
// after a resize too.
void TestFormeqL::casellaDopoEtichetta()
{
    QFETCH(QSize, display);
    QFETCH(V, estrazioni);
    Ambiente amb(true, display);
    Schermata *s = ApriCon(amb, estrazioni);
    QLabel *l = Esercizio(s);
    QLineEdit *t = Casella(s);
    int larghezzaPrima = 0;
    // The first pass checks the layout as opened, the second after the window has shrunk to four
    // fifths.
    for (int giro = 0; giro < 2; ++giro) {
        if (giro == 1)
            QVERIFY(s->Area()->width() < larghezzaPrima);   // the scaler did run
        larghezzaPrima = s->Area()->width();
        QCOMPARE(l->size(), l->sizeHint());
        QCOMPARE(t->x(), l->geometry().right() + 1);
        // Design lengths are divided by 15 to get pixels; unscaled, 1095 would be 73 and 3450
        // would be 230. LunghezzaOra applies the current scale, and one pixel is allowed for
        // rounding.
        QVERIFY(t->height() >= LunghezzaOra(1095) / 15 - 1);
        QVERIFY(qAbs(t->width() - LunghezzaOra(3450) / 15) <= 1);
        if (giro == 0)
            QVERIFY(t->geometry().right() < s->Area()->width());
        s->resize(s->width() * 4 / 5, s->height() * 4 / 5);
        // Delivers the events posted by the resize, so that the next pass does not measure an old
        // layout.
        QCoreApplication::sendPostedEvents();
    }
}

void TestFormeqL::clicFuoriDallaCasella_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<int>("indice");
    // An index of -1 marks a control that stands alone; EtNumero is a group, and 3 picks one of
    // its members.
    QTest::newRow("the exercise text") << "Label3" << -1;
    QTest::newRow("the red u") << "EtNumero" << 3;
    QTest::newRow("the score panel") << "PicturesattiErrati" << -1;
    QTest::newRow("the background") << "" << -1;
}

// A click beside the box leaves the keyboard in it.
void TestFormeqL::clicFuoriDallaCasella()
{
    QFETCH(QString, dove);
    QFETCH(int, indice);
    Ambiente amb;
    Schermata *s = ApriCon(amb, C12);
    QWidget *w = dove.isEmpty() ? s->Area() : Controllo<QWidget>(s, dove, indice);
    // The bare area is clicked near its bottom left corner; the named controls are clicked just
    // inside their top left corner.
    QTest::mouseClick(w, Qt::LeftButton, {}, dove.isEmpty() ? QPoint(5, s->Area()->height() - 5) : QPoint(3, 3));
    QCOMPARE(s->focusWidget(), Casella(s));
    // The keys go to whichever widget holds the focus, not to the box by name, so the right answer
    // is counted only if typing still works after the click.
    QTest::keyClick(s->focusWidget(), '1');
    QTest::keyClick(s->focusWidget(), '2');
    PremiInvio(s->focusWidget());
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
}

void TestFormeqL::dalMenu()
{
    Ambiente amb;
    // The menu takes one draw of its own, out of 18, when it opens.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(Controllo<QWidget>(menu, QStringLiteral("Command15"))->isEnabled());
    // A leftover count from elsewhere; it must be 0 once the exercise screen has opened.
    Stato().ContaEsatti = 6;
    amb.Rnd(C12);
    Clicca(menu, QStringLiteral("Command15"));
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), Nome);
    QCOMPARE(Esercizio(s)->text(), QStringLiteral("c 12 = c "));
    QCOMPARE(int(Stato().ContaEsatti), 0);
    // Leaving asks for confirmation, so the yes is queued before the menu entry is chosen. The
    // draw after it serves the menu, which opens again.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});
    ScegliMenu(s, QStringLiteral("mnuesci"));
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestFormeqL)
#include "test_formeql.moc"
