// The two column screens driven as a pupil would: the operation line, the drops
// that are taken and those ignored, the passages from row to row, the result row
// digit by digit with Enter's release, the layout of the top line.
#include <QClipboard>
#include <QFile>
#include <QtTest>

#include "exercises/numbers/colonna.h"
#include "services/aiuto.h"
#include "services/colorisuoni.h"
#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "services/trascina.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The addition and the subtraction screen. They share the names of their controls, so the helpers
// below serve both.
const QString Cola = QStringLiteral("FormCola");
const QString Colb = QStringLiteral("FormColb");

// In these four lists the index is the column, from 0 for the hundreds to 5 for the thousandths,
// so Riga1[c] is the label whose digit belongs in Caselle1[c]. Risultato runs the other way:
// column c is found there at ColM - c.
const QStringList Riga1{"Lh1", "Lda1", "Lu1", "Ld1", "Lc1", "Lm1"};
const QStringList Riga2{"Lh2", "Lda2", "Lu2", "Ld2", "Lc2", "Lm2"};
const QStringList Caselle1{"Eh1", "Eda1", "Eu1", "Ed1", "Ec1", "Em1"};
const QStringList Caselle2{"Eh2", "Eda2", "Eu2", "Ed2", "Ec2", "Em2"};
// From the thousandths to the hundreds, the order they are written in.
const QStringList Risultato{"Emr", "Ecr", "Edr", "Eur", "Edar", "Ehr"};

// Keys of the messages Label3 shows as the exercise goes on: at the start, once the first row is
// full, once the second is full, then one for each right result digit but the last. After i right
// digits the message is dopo[i - 1].
struct Chiavi {
    QString inizio, primaRiga, secondaRiga;
    QStringList dopo;   // after the thousandths, hundredths, tenths, units, tens
};
Chiavi ChiaviDi(const QString &nome)
{
    // A name other than Cola gets the subtraction's keys.
    if (nome == Cola)
        return {"0049", "0050", "0051", {"0047", "0044", "0046", "0048", "0045"}};
    return {"0028", "0029", "0030", {"0026", "0023", "0025", "0027", "0024"}};
}

// The draws that make one operand.
V Numero(int millesimi)
{
    // The first draw picks the kind of number; the second, where there is one, says how many of
    // its units. The number is given in thousandths and must be positive, since zero would ask for
    // draw -1.
    auto k = [](int kind) { return Ambiente::V(kind - 1, 9); };
    // Ten is a kind of its own without a second draw, so it is tested before the whole numbers,
    // which would also match it.
    if (millesimi == 10000)
        return {k(3)};
    // The largest unit that divides the number wins, so the order of these tests matters: 25000 is
    // 25 wholes, 7500 is 75 tenths, 250 is 25 hundredths and 7 is 7 thousandths.
    if (millesimi % 1000 == 0)
        return {k(1), Ambiente::V(millesimi / 1000 - 1, 399)};
    if (millesimi % 100 == 0)
        return {k(4), Ambiente::V(millesimi / 100 - 1, 999)};
    if (millesimi % 10 == 0)
        return {k(5), Ambiente::V(millesimi / 10 - 1, 999)};
    return {k(6), Ambiente::V(millesimi - 1, 999)};
}

SchermataColonna *ApriCon(Ambiente &amb, const QString &nome, int a, int b, int sfondo = 0)
{
    // The queue follows the order in which the screen draws: the background, then the first
    // number, then the second. Draw sfondo gives the colour at sfondo + 1.
    amb.Rnd(V{Ambiente::V(sfondo, 18)} + Numero(a) + Numero(b));
    // Gives null if the screen is not a column screen, which apertura() checks before using it.
    return qobject_cast<SchermataColonna *>(amb.Apri(nome));
}

QLabel *L(Schermata *s, const QString &nome) { return Controllo<QLabel>(s, nome); }
QLineEdit *R(Schermata *s, const QString &nome) { return Controllo<QLineEdit>(s, nome); }
QString Label3(Schermata *s) { return Testo(s, QStringLiteral("Label3")); }

// "Lu1>Eu1": the label dropped on the box, by the handler a real drop reaches.
void Rilascia(Schermata *s, const QString &mossa)
{
    // The move names the label first, while Trascina::Rilascia takes the box first, so the two
    // parts change places.
    const QStringList p = mossa.split(QLatin1Char('>'));
    Trascina::Rilascia(Controllo<QWidget>(s, p[1]), Controllo<QWidget>(s, p[0]));
}

// Every shown digit of a row onto its own box.
void CompletaRiga(Schermata *s, int riga)
{
    // Row 0 is the first number and any other value means the second. The second row's labels
    // cannot be dragged until the first row is full, so row 0 has to be completed before row 1.
    const QStringList &etichette = riga == 0 ? Riga1 : Riga2;
    const QStringList &caselle = riga == 0 ? Caselle1 : Caselle2;
    // A hidden label stands for a column where the number has no digit, so there is nothing to
    // drop there.
    for (int c = 0; c < Colonne; ++c)
        if (!L(s, etichette[c])->isHidden())
            Rilascia(s, etichette[c] + QLatin1Char('>') + caselle[c]);
}

QStringList Testi(Schermata *s, const QStringList &nomi)
{
    QStringList t;
    for (const QString &n : nomi)
        t << Testo(s, n);
    return t;
}

QList<bool> Trascinabili(Schermata *s, const QStringList &nomi)
{
    QList<bool> t;
    for (const QString &n : nomi)
        t << Trascina::Trascinabile(L(s, n));
    return t;
}

void Cancella(QWidget *w)
{
    // Backspace erases to the left of the cursor, so the cursor goes to the end first. One stroke
    // is enough because a result box holds a single character, and on an empty box it does
    // nothing.
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClick(w, Qt::Key_Backspace);
}

}  // namespace

class TestFormCola : public QObject {
    Q_OBJECT

private slots:
    void apertura_data();
    void apertura();
    void rilascio_data();
    void rilascio();
    void fasi_data();
    void fasi();
    void righeUguali_data();
    void righeUguali();
    void risultato_data();
    void risultato();
    void invio_data();
    void invio();
    void invioTenuto();
    void nuovaCifraSostituisce();
    void clicFuoriDallaCasella();
    void disposizione_data();
    void disposizione();
    void cifreAlDito_data();
    void cifreAlDito();
    void griglia_data();
    void griglia();
    void avanti();
    void dalMenu_data();
    void dalMenu();
    void risolta_data();
    void risolta();
};

void TestFormCola::apertura_data()
{
    // Numbers are in thousandths; prima and seconda are the texts expected in the six columns,
    // hundreds first, with "" where the number has no digit.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<bool>("virgola1");
    QTest::addColumn<QStringList>("seconda");
    QTest::addColumn<bool>("virgola2");
    using S = QStringList;
    // 50 thousandths is 0,05: the units and tenths show their zeros, while the unused thousandths
    // stay empty. 10 has no decimals and so no comma.
    QTest::newRow("+ 0,05 and 10") << Cola << 50 << 10000 << S{"", "", "0", "0", "5", ""} << true
                                   << S{"", "1", "0", "", "", ""} << false;
    QTest::newRow("+ 399 and 399") << Cola << 399000 << 399000 << S{"3", "9", "9", "", "", ""} << false
                                   << S{"3", "9", "9", "", "", ""} << false;
    // An addition keeps the order of the draws even when the first number is the smaller.
    QTest::newRow("+ smaller first stays first") << Cola << 7 << 120000 << S{"", "", "0", "0", "0", "7"}
                                                 << true << S{"1", "2", "0", "", "", ""} << false;
    QTest::newRow("- 5 and 0,25") << Colb << 5000 << 250 << S{"", "", "5", "", "", ""} << false
                                  << S{"", "", "0", "2", "5", ""} << true;
    // A subtraction puts the larger number on top whichever was drawn first, so the result is
    // never below zero.
    QTest::newRow("- larger drawn second goes on top") << Colb << 250 << 5000 << S{"", "", "5", "", "", ""} << false
                                                       << S{"", "", "0", "2", "5", ""} << true;
    QTest::newRow("- equal") << Colb << 7500 << 7500 << S{"", "", "7", "5", "", ""} << true
                             << S{"", "", "7", "5", "", ""} << true;
}

void TestFormCola::apertura()
{
    QFETCH(QString, nome);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QStringList, prima);
    QFETCH(bool, virgola1);
    QFETCH(QStringList, seconda);
    QFETCH(bool, virgola2);
    Ambiente amb;
    // Background draw 4 must give ColoriSfondo[5].
    SchermataColonna *s = ApriCon(amb, nome, a, b, 4);
    QVERIFY(s);
    QCOMPARE(s->Sfondo(), ColoriSfondo[5]);
    QCOMPARE(Testi(s, Riga1), prima);
    QCOMPARE(Testi(s, Riga2), seconda);
    // A label is hidden exactly when its column has no digit, the rule CompletaRiga() relies on to
    // choose its moves.
    for (int c = 0; c < Colonne; ++c) {
        QCOMPARE(L(s, Riga1[c])->isHidden(), prima[c].isEmpty());
        QCOMPARE(L(s, Riga2[c])->isHidden(), seconda[c].isEmpty());
    }
    QCOMPARE(L(s, "Virgola1")->isHidden(), !virgola1);
    QCOMPARE(L(s, "virgola2")->isHidden(), !virgola2);
    // Only the first number's shown digits can be dragged yet.
    QList<bool> mostrate;
    for (const QString &t : prima)
        mostrate << !t.isEmpty();
    QCOMPARE(Trascinabili(s, Riga1), mostrate);
    // The second row is visible from the start but locked.
    QCOMPARE(Trascinabili(s, Riga2), QList<bool>(Colonne, false));
    // The digits still to place are the six columns less the empty ones: 3 for 0,05 and 2 for 10.
    // A null QString equals an empty one, so count() finds the "" entries; the cast gives both
    // sides the one type QCOMPARE wants.
    QCOMPARE(s->CifreMancanti1, qint16(prima.size() - prima.count(QString())));
    QCOMPARE(s->CifreMancanti2, qint16(seconda.size() - seconda.count(QString())));

    QCOMPARE(Testi(s, Caselle1 + Caselle2), QStringList(2 * Colonne, QString()));
    for (const QString &r : Risultato) {
        QVERIFY(R(s, r)->text().isEmpty());
        QVERIFY(!R(s, r)->isEnabled());
        // The digits of a closed box stay as readable as those being written.
        QCOMPARE(R(s, r)->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::white));
    }
    QCOMPARE(L(s, "Eu1")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(Label3(s), TestoLingua(ChiaviDi(nome).inizio));
    // A key without a text would make both sides of the line above empty and equal.
    QVERIFY(!Label3(s).isEmpty());
    QCOMPARE(Testo(s, "Piu"), nome == Cola ? QStringLiteral("+") : QStringLiteral("-"));
    // Before the result is known its label holds blanks: three for the addition, two for the
    // subtraction.
    QCOMPARE(Testo(s, "Lris"), QString(nome == Cola ? 3 : 2, QLatin1Char(' ')));
    QCOMPARE(bool(s->Trova("Line3")), nome == Cola);
    QVERIFY(s->Trova("mnuesci"));
    QVERIFY(!Controllo<QWidget>(s, "BottoneAvanti")->isEnabled());
    QCOMPARE(Testo(s, "EtichettaEsatti"), QStringLiteral("0"));
    QCOMPARE(Testo(s, "EtichettaErrati"), QStringLiteral("0"));
    QVERIFY(amb.suoni.isEmpty());
}

void TestFormCola::rilascio_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("prima");   // drops made first, all taken
    QTest::addColumn<QString>("mossa");
    QTest::addColumn<bool>("presa");
    QTest::addColumn<QString>("perche");      // the key of the reason a drop not taken gives
    QTest::addColumn<QString>("poi");         // a drop taken after that reason
    using S = QStringList;
    const QString altra = QStringLiteral("0090"), piena = QStringLiteral("0091");
    QTest::newRow("own digit") << Cola << 12500 << 3000 << S{} << "Lu1>Eu1" << true << "" << "";
    QTest::newRow("another digit") << Cola << 12500 << 3000 << S{} << "Lda1>Eu1" << false << altra << "Lu1>Eu1";
    QTest::newRow("a column without a digit") << Cola << 12500 << 3000 << S{} << "Lda1>Eh1" << false << altra << "Lu1>Eu1";
    QTest::newRow("a box already full") << Cola << 11000 << 3000 << S{"Lu1>Eu1"} << "Lda1>Eu1" << false << piena << "Lda1>Eda1";
    QTest::newRow("the same digit from another column") << Cola << 11000 << 3000 << S{} << "Lda1>Eu1" << true << "" << "";
    // Not a piece yet: no drop reaches the box at all.
    QTest::newRow("the second number before its turn") << Cola << 12500 << 3000 << S{} << "Lu2>Eu2" << false << "" << "";
    QTest::newRow("a first digit on a second box alike") << Cola << 3000 << 13000 << S{} << "Lu1>Eu2" << true << "" << "";
    QTest::newRow("a first digit on a second box unlike") << Cola << 3000 << 14000 << S{} << "Lu1>Eu2" << false
                                                          << altra << "Lu1>Eu1";
    QTest::newRow("- own digit") << Colb << 5000 << 250 << S{} << "Lu1>Eu1" << true << "" << "";
    QTest::newRow("- a column without a digit") << Colb << 5000 << 250 << S{} << "Lu1>Ed1" << false << altra << "Lu1>Eu1";
    QTest::newRow("- the second number, its turn") << Colb << 5000 << 250 << S{"Lu1>Eu1"} << "Ld2>Ed2" << true << "" << "";
    QTest::newRow("- the second number, wrong column") << Colb << 5000 << 250 << S{"Lu1>Eu1"} << "Ld2>Ec2" << false
                                                       << altra << "Ld2>Ed2";
}

// A drop either fills the box and counts one digit less, or leaves the box as it
// was; one that reaches a box it does not go in shows why and says it, in place
// of the step's message until a digit goes in. No sound, no score either way.
void TestFormCola::rilascio()
{
    QFETCH(QString, nome);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QStringList, prima);
    QFETCH(QString, mossa);
    QFETCH(bool, presa);
    QFETCH(QString, perche);
    QFETCH(QString, poi);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Stato().LeggiAdAltaVoce = true;
    SchermataColonna *s = ApriCon(amb, nome, a, b);
    for (const QString &m : prima) {
        const QString casella = m.section(QLatin1Char('>'), 1);
        Rilascia(s, m);
        QVERIFY2(!Testo(s, casella).isEmpty(), qPrintable(m));
    }
    const QString sorgente = mossa.section(QLatin1Char('>'), 0, 0);
    const QString casella = mossa.section(QLatin1Char('>'), 1);
    const bool seconda = casella.endsWith(QLatin1Char('2'));
    const QString propria = (seconda ? Riga2 : Riga1)[(seconda ? Caselle2 : Caselle1).indexOf(casella)];
    const QString primaDi = Testo(s, casella);
    const qint16 mancanti = seconda ? s->CifreMancanti2 : s->CifreMancanti1;
    const QString messaggio = Label3(s);
    amb.dette.clear();

    Rilascia(s, mossa);
    QCOMPARE(Testo(s, casella), presa ? Testo(s, sorgente) : primaDi);
    QCOMPARE(seconda ? s->CifreMancanti2 : s->CifreMancanti1, qint16(mancanti - (presa ? 1 : 0)));
    if (presa) {
        // The box's own label is done with; the one dragged, if another, is not.
        QVERIFY(!Trascina::Trascinabile(L(s, propria)));
        if (sorgente != propria)
            QVERIFY(Trascina::Trascinabile(L(s, sorgente)));
    }
    if (!perche.isEmpty()) {
        QVERIFY(!TestoLingua(perche).isEmpty());
        QCOMPARE(Label3(s), TestoLingua(perche));
        QCOMPARE(amb.dette.size(), 1);
        QVERIFY(amb.dette[0].frase.startsWith(TestoLingua(perche).section(QLatin1Char(' '), 0, 2)));
        // The next digit that goes in brings a step's message back.
        Rilascia(s, poi);
        QVERIFY(!Testo(s, poi.section(QLatin1Char('>'), 1)).isEmpty());
        const Chiavi c = ChiaviDi(nome);
        QVERIFY2(Label3(s) == TestoLingua(c.inizio) || Label3(s) == TestoLingua(c.primaRiga), qPrintable(Label3(s)));
    } else if (!presa) {
        QVERIFY(amb.dette.isEmpty());
    }
    if (mancanti > 1 && perche.isEmpty())
        QCOMPARE(Label3(s), messaggio);
    QVERIFY(amb.suoni.isEmpty());
    QCOMPARE(Testo(s, "EtichettaErrati"), QStringLiteral("0"));
    QCOMPARE(Testo(s, "EtichettaEsatti"), QStringLiteral("0"));
}

void TestFormCola::fasi_data()
{
    // The numbers differ in length and in the columns they use, so the passages are tried with
    // rows of one, two, three and four digits.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("+ 0,05 and 10") << Cola << 50 << 10000;
    QTest::newRow("+ 399 and 0,001") << Cola << 399000 << 1;
    QTest::newRow("- 100 and 0,001") << Colb << 100000 << 1;
}

// The first row complete opens the second; the second complete opens the
// thousandths of the result, and only those.
void TestFormCola::fasi()
{
    QFETCH(QString, nome);
    QFETCH(int, a);
    QFETCH(int, b);
    Ambiente amb;
    SchermataColonna *s = ApriCon(amb, nome, a, b);
    const Chiavi k = ChiaviDi(nome);
    // Noted now to check later that unlocking the second row does not alter its texts.
    const QStringList seconda = Testi(s, Riga2);

    // One digit short of the first row: still the first phase.
    QStringList mosse;
    // The moves are listed first, so that the loop below can stop one short and the last drop
    // alone is seen to change the phase.
    for (int c = 0; c < Colonne; ++c)
        if (!L(s, Riga1[c])->isHidden())
            mosse << Riga1[c] + QLatin1Char('>') + Caselle1[c];
    for (int i = 0; i + 1 < mosse.size(); ++i)
        Rilascia(s, mosse[i]);
    QCOMPARE(Label3(s), TestoLingua(k.inizio));
    QCOMPARE(Trascinabili(s, Riga2), QList<bool>(Colonne, false));
    Rilascia(s, mosse.last());
    QCOMPARE(Label3(s), TestoLingua(k.primaRiga));
    QCOMPARE(s->CifreMancanti1, qint16(0));
    for (int c = 0; c < Colonne; ++c) {
        // Columns without a digit stay hidden and locked even now that it is the second row's
        // turn.
        QCOMPARE(Trascina::Trascinabile(L(s, Riga2[c])), !seconda[c].isEmpty());
        QCOMPARE(L(s, Riga2[c])->isHidden(), seconda[c].isEmpty());
    }
    QCOMPARE(Testi(s, Riga2), seconda);
    QVERIFY(!R(s, "Emr")->isEnabled());

    CompletaRiga(s, 1);
    QCOMPARE(Label3(s), TestoLingua(k.secondaRiga));
    QVERIFY(R(s, "Emr")->isEnabled());
    // The keyboard goes to the thousandths by itself, so the pupil can type without a click.
    QCOMPARE(s->focusWidget(), R(s, "Emr"));
    for (const QString &r : Risultato.mid(1))
        QVERIFY(!R(s, r)->isEnabled());
    QVERIFY(amb.suoni.isEmpty());
}

void TestFormCola::righeUguali_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("mossa");          // a first-row digit on the second-row box alike
    QTest::addColumn<QStringList>("restanti");   // second-row drops left after the first row
    using S = QStringList;
    // 5 + 5 has one digit in each row, so the early drop completes the second row and leaves no
    // further move. In 25 + 35 the shared 5 fills the units and the 3 of the tens is left.
    QTest::newRow("+ 5 + 5") << Cola << 5000 << 5000 << "Lu1>Eu2" << S{};
    QTest::newRow("+ 25 + 35") << Cola << 25000 << 35000 << "Lu1>Eu2" << S{"Lda2>Eda2"};
    QTest::newRow("- 7,5 - 7,5") << Colb << 7500 << 7500 << "Ld1>Ed2" << S{"Lu2>Eu2"};
}

// A first-row digit may fill the second-row box that wants the same digit
// before the second number's turn; the result still waits for the first row,
// and the second number is asked for only while its row lacks digits.
void TestFormCola::righeUguali()
{
    QFETCH(QString, nome);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, mossa);
    QFETCH(QStringList, restanti);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    SchermataColonna *s = ApriCon(amb, nome, a, b);
    const Chiavi k = ChiaviDi(nome);
    const QString sorgente = mossa.section(QLatin1Char('>'), 0, 0);
    const QString casella = mossa.section(QLatin1Char('>'), 1);
    Rilascia(s, mossa);
    // The second-row box shows the digit of the first-row label.
    QCOMPARE(Testo(s, casella), Testo(s, sorgente));
    QCOMPARE(Label3(s), TestoLingua(k.inizio));
    // With 5 + 5 the second row is already full here, yet the result must stay closed because the
    // first row still lacks its digit.
    for (const QString &r : Risultato)
        QVERIFY2(!R(s, r)->isEnabled(), qPrintable(r));
    // Enter in the closed thousandths box scores nothing.
    PremiInvio(R(s, "Emr"));
    QCOMPARE(Testo(s, "EtichettaEsatti"), QStringLiteral("0"));
    QCOMPARE(Testo(s, "EtichettaErrati"), QStringLiteral("0"));
    // The label has filled a box of the other row, so its own box still needs it.
    QVERIFY(Trascina::Trascinabile(L(s, sorgente)));

    // The first row can still be completed as usual: the early drop took nothing away from it.
    CompletaRiga(s, 0);
    QCOMPARE(s->CifreMancanti1, qint16(0));
    // When the second row is already full its message is skipped, and the screen passes straight
    // to the result.
    if (restanti.isEmpty()) {
        QCOMPARE(Label3(s), TestoLingua(k.secondaRiga));
    } else {
        QCOMPARE(Label3(s), TestoLingua(k.primaRiga));
        QVERIFY(!R(s, "Emr")->isEnabled());
        // The label whose box is already full is not offered again.
        const QString propria = Riga2[Caselle2.indexOf(casella)];
        QVERIFY(!Trascina::Trascinabile(L(s, propria)));
        for (const QString &m : restanti) {
            // The labels of the boxes still empty are unlocked, and dropping them opens the result
            // as in the usual course.
            QVERIFY(Trascina::Trascinabile(L(s, m.section(QLatin1Char('>'), 0, 0))));
            Rilascia(s, m);
        }
        QCOMPARE(Label3(s), TestoLingua(k.secondaRiga));
    }
    // Digits placed early were taken off the second row's count, so it ends at zero here too.
    QCOMPARE(s->CifreMancanti2, qint16(0));
    QVERIFY(R(s, "Emr")->isEnabled());
    QCOMPARE(s->focusWidget(), R(s, "Emr"));
    QVERIFY(amb.suoni.isEmpty());
}

void TestFormCola::risultato_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // Attempts from the thousandths on: "=" right, "!" wrong, "-" ignored, then
    // what is typed (nothing: an empty box).
    QTest::addColumn<QStringList>("prove");
    QTest::addColumn<QString>("lris");
    using S = QStringList;
    // 25 + 37: the three decimals are 0, then 5 + 7 = 12 writes 2 and carries 1, then 2 + 3 + 1 =
    // 6, and the hundreds are 0. An empty box is accepted where the digit is 0.
    QTest::newRow("+ whole: empty boxes for the zeros") << Cola << 25000 << 37000
                                                        << S{"=", "=", "=", "=2", "=6", "="} << "62";
    QTest::newRow("+ whole: zeros typed") << Cola << 25000 << 37000 << S{"=0", "=0", "=0", "=2", "=6", "=0"} << "62";
    // A letter counts as 0, so it is right in the decimals and wrong in the units, where 2 is
    // wanted. An empty box where the digit is not 0 is ignored instead of being marked wrong.
    QTest::newRow("+ a letter or a blank reads as 0")
        << Cola << 25000 << 37000 << S{"=a", "= ", "=0", "!x", "-", "=2", "=6", "=0"} << "62";
    // 99,9 + 0,1 carries through to the hundreds: the first five digits are 0 and the last is 1.
    // The empty tens are accepted although that zero is inside 100.
    QTest::newRow("+ 99,9 + 0,1") << Cola << 99900 << 100 << S{"=", "!1", "=0", "=", "!9", "=0", "=", "-", "=1"}
                                  << "100";
    // 9 + 9 = 18 writes 8, 9 + 9 + 1 = 19 writes 9, and 3 + 3 + 1 = 7, so the 8 tried in the
    // hundreds is wrong.
    QTest::newRow("+ 399 + 399") << Cola << 399000 << 399000 << S{"=", "=", "=", "=8", "=9", "!8", "=7"} << "798";
    QTest::newRow("+ 0,05 + 10") << Cola << 50 << 10000 << S{"=", "=5", "=0", "=0", "=1", "="} << "10,05";
    QTest::newRow("- 5 - 0,25") << Colb << 5000 << 250 << S{"=", "-", "=5", "!3", "=7", "=4", "=", "="} << "4,75";
    // The smaller number is drawn first, but the screen still works out 5 − 0,25, so the digits
    // from the thousandths are 0, 5, 7, 4, 0, 0.
    QTest::newRow("- 0,25 drawn first") << Colb << 250 << 5000 << S{"=0", "=5", "=7", "=4", "=0", "=0"} << "4,75";
    // The borrow runs across four zeros: 100 − 0,001 = 99,999, with nothing in the hundreds.
    QTest::newRow("- 100 - 0,001") << Colb << 100000 << 1 << S{"=9", "=9", "=9", "=9", "!0", "=9", "="} << "99,999";
    // Six zeros still show one "0" as the result, not an empty text.
    QTest::newRow("- equal") << Colb << 7500 << 7500 << S{"=", "=", "=", "=", "=", "="} << "0";
    QTest::newRow("- 399 - 0,001") << Colb << 399000 << 1 << S{"=9", "=9", "=9", "=8", "=9", "=3"} << "398,999";
}

void TestFormCola::risultato()
{
    QFETCH(QString, nome);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QStringList, prove);
    QFETCH(QString, lris);
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Stato().LinguaCorrente = QStringLiteral("Italiano");   // the screen's own texts from the file too
    SchermataColonna *s = ApriCon(amb, nome, a, b);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    const Chiavi k = ChiaviDi(nome);
    QLabel *si = Controllo<QLabel>(s, "ComandoIconaSi");
    QLabel *no = Controllo<QLabel>(s, "ComandoIconaNo");

    int colonna = 0, errati = 0;
    QStringList scritte;   // the right digits so far
    for (const QString &prova : prove) {
        QVERIFY2(colonna < Colonne, qPrintable(prova));
        const QChar esito = prova.at(0);
        const QString testo = prova.mid(1);
        QLineEdit *t = R(s, Risultato[colonna]);
        QVERIFY(t->isEnabled());
        Cancella(t);
        Scrivi(t, testo);
        QCOMPARE(t->text(), testo);
        const QString messaggio = Label3(s);
        const bool iconaSi = si->isVisibleTo(s);
        const int suoni = amb.suoni.size();
        if (esito == QLatin1Char('=') && colonna == Colonne - 1)
            amb.Rnd({Ambiente::V(2, 4)});   // the sound of a solved exercise
        PremiInvio(t);

        if (esito == QLatin1Char('!')) {
            ++errati;
            QVERIFY(t->isEnabled());
            QCOMPARE(s->focusWidget(), t);
            QCOMPARE(t->text(), testo);
            QVERIFY(no->isVisibleTo(s));
            QVERIFY(!si->isVisibleTo(s));
            QCOMPARE(amb.suoni.mid(suoni), QStringList{"no.wav"});
            QCOMPARE(Label3(s), messaggio);
        } else if (esito == QLatin1Char('-')) {
            QVERIFY(t->isEnabled());
            QCOMPARE(amb.suoni.size(), suoni);
            QCOMPARE(Label3(s), messaggio);
            QCOMPARE(si->isVisibleTo(s), iconaSi);
        } else {
            QVERIFY(!t->isEnabled());
            QCOMPARE(t->text(), testo);
            scritte << testo;
            ++colonna;
            if (colonna < Colonne) {
                // A right digit before the last one scores nothing.
                QVERIFY(R(s, Risultato[colonna])->isEnabled());
                QCOMPARE(s->focusWidget(), R(s, Risultato[colonna]));
                QCOMPARE(Label3(s), TestoLingua(k.dopo[colonna - 1]));
                QCOMPARE(amb.suoni.size(), suoni);
                QCOMPARE(si->isVisibleTo(s), iconaSi);
                QCOMPARE(Testo(s, "Lris"), QString(nome == Cola ? 3 : 2, QLatin1Char(' ')));
            }
        }
        QCOMPARE(Testo(s, "EtichettaErrati"), errati ? QStringLiteral(" %1").arg(errati) : QStringLiteral("0"));
        QCOMPARE(int(Stato().ContaErrati), errati);
        // The digits already right stay as they are.
        for (int i = 0; i < scritte.size(); ++i) {
            QCOMPARE(R(s, Risultato[i])->text(), scritte[i]);
            QVERIFY(!R(s, Risultato[i])->isEnabled());
        }
    }
    QCOMPARE(colonna, int(Colonne));
    QCOMPARE(Testo(s, "Lris"), lris);
    // Nothing is left to write: no column is named any more.
    const QString fine = IstruzioneRisolta(nome);
    QVERIFY(!fine.isEmpty());
    QCOMPARE(Label3(s), fine);
    for (const QString &chiave : k.dopo)
        QVERIFY(Label3(s) != TestoLingua(chiave));
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(Testo(s, "EtichettaEsatti"), QStringLiteral(" 1"));
    QVERIFY(si->isVisibleTo(s));
    QVERIFY(!no->isVisibleTo(s));
    QCOMPARE(amb.suoni.last(), QStringLiteral("si3.wav"));
    auto *avanti = Controllo<QWidget>(s, "BottoneAvanti");
    QVERIFY(avanti->isEnabled());
    QCOMPARE(s->focusWidget(), avanti);
}

void TestFormCola::invio_data()
{
    // giu and su say whether Enter is pressed and released in the box. With 25 + 37 the
    // thousandths are 0, so "0" is right and "5" is wrong.
    QTest::addColumn<bool>("giu");
    QTest::addColumn<bool>("su");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("deciso");
    QTest::newRow("press only, wrong digit") << true << false << "5" << false;
    QTest::newRow("press only, right digit") << true << false << "0" << false;
    QTest::newRow("release only, wrong digit") << false << true << "5" << false;
    QTest::newRow("release only, right digit") << false << true << "0" << false;
    QTest::newRow("press and release, wrong digit") << true << true << "5" << true;
    QTest::newRow("press and release, right digit") << true << true << "0" << true;
}

// The release of an Enter pressed in the box decides; its press alone, or a
// release whose press was elsewhere, does nothing.
void TestFormCola::invio()
{
    QFETCH(bool, giu);
    QFETCH(bool, su);
    QFETCH(QString, scritto);
    QFETCH(bool, deciso);
    Ambiente amb;
    SchermataColonna *s = ApriCon(amb, Cola, 25000, 37000);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    QLineEdit *emr = R(s, "Emr");
    Scrivi(emr, scritto);
    if (giu)
        InvioGiu(emr);
    if (su)
        InvioSu(emr);
    const bool giusto = scritto == QLatin1String("0");
    // A right digit is seen by Emr closing and Ecr opening, a wrong one by the error count. When
    // nothing was decided all three stay as they were.
    QCOMPARE(!emr->isEnabled(), deciso && giusto);
    QCOMPARE(R(s, "Ecr")->isEnabled(), deciso && giusto);
    QCOMPARE(int(Stato().ContaErrati), deciso && !giusto ? 1 : 0);
}

// A held Enter repeats its press and release: it decides once, when the key
// comes up, and only for the box it was pressed in.
void TestFormCola::invioTenuto()
{
    Ambiente amb;
    SchermataColonna *s = ApriCon(amb, Cola, 25000, 37000);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    QLineEdit *emr = R(s, "Emr");
    // The events are built by hand to set the auto-repeat flag. They go to the box that has the
    // focus at that moment, so a decision taken too early would send the next ones to the
    // following box.
    auto tasto = [&](QEvent::Type tipo, bool ripetuto) {
        QKeyEvent e(tipo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), ripetuto);
        QApplication::sendEvent(s->focusWidget(), &e);
    };
    tasto(QEvent::KeyPress, false);
    // Three repeats, each a release followed by a press. Were a repeated release taken as a real
    // one, Emr would close inside this loop.
    for (int i = 0; i < 3; ++i) {
        tasto(QEvent::KeyRelease, true);
        tasto(QEvent::KeyPress, true);
    }
    QVERIFY(emr->isEnabled());
    // The first release without the repeat flag settles the thousandths.
    tasto(QEvent::KeyRelease, false);
    QVERIFY(!emr->isEnabled());
    QVERIFY(R(s, "Ecr")->isEnabled());
    QCOMPARE(s->focusWidget(), R(s, "Ecr"));
    // The keyboard is now in Ecr, whose empty box would be accepted as 0. Edr still being closed
    // shows that one Enter did not settle two columns.
    QVERIFY(!R(s, "Edr")->isEnabled());
}

// After a wrong digit the pupil simply types or pastes the next one: it takes
// the place of the wrong one instead of being refused by the full box.
void TestFormCola::nuovaCifraSostituisce()
{
    Ambiente amb;
    // 0,008 + 76,7 has 8 in the thousandths, so 5 and 6 are both wrong and an empty box would not
    // do either.
    SchermataColonna *s = ApriCon(amb, Cola, 8, 76700);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    QLineEdit *emr = R(s, "Emr");
    Scrivi(emr, "5");
    PremiInvio(emr);
    QCOMPARE(int(Stato().ContaErrati), 1);
    QCOMPARE(emr->text(), QStringLiteral("5"));
    QGuiApplication::clipboard()->setText(QStringLiteral("6"));
    // Pasting is tried apart from typing because it puts the text in as a whole, and it too has to
    // replace the digit.
    QTest::keySequence(emr, QKeySequence::Paste);
    QCOMPARE(emr->text(), QStringLiteral("6"));
    Scrivi(emr, "8");
    QCOMPARE(emr->text(), QStringLiteral("8"));
    PremiInvio(emr);
    QVERIFY(!emr->isEnabled());
    // Still one error: the pasted 6 was replaced before Enter and never judged.
    QCOMPARE(int(Stato().ContaErrati), 1);
}

// Clicks on the background, on a label, on a box not yet open leave the keyboard
// in the result box being written.
void TestFormCola::clicFuoriDallaCasella()
{
    Ambiente amb;
    SchermataColonna *s = ApriCon(amb, Cola, 8, 76700);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    QLineEdit *emr = R(s, "Emr");
    QCOMPARE(s->focusWidget(), emr);
    // A point near the right edge, halfway down the area, stands for the background.
    const QPoint vuoto(s->Area()->width() - 5, s->Area()->height() / 2);
    QTest::mouseClick(s->Area(), Qt::LeftButton, {}, vuoto);
    QCOMPARE(s->focusWidget(), emr);
    // The message, a filled box, a digit already used, a result box still closed and the equals
    // sign.
    for (const char *nome : {"Label3", "Eu1", "Lu1", "Ecr", "Uguale"}) {
        QTest::mouseClick(Controllo<QWidget>(s, nome), Qt::LeftButton);
        QCOMPARE(s->focusWidget(), emr);
    }
}

void TestFormCola::disposizione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("grande");
    // The displays and numbers vary how full the line is: 399 + 0,999 shows many labels, 5 - 3
    // very few.
    QTest::newRow("+ 800x600") << Cola << QSize(800, 600) << 8 << 76700 << false;
    QTest::newRow("+ 1920x1080 long") << Cola << QSize(1920, 1080) << 399000 << 999 << false;
    QTest::newRow("+ 1920x1080 large text") << Cola << QSize(1920, 1080) << 399000 << 999 << true;
    QTest::newRow("- 1280x1024") << Colb << QSize(1280, 1024) << 100000 << 1 << false;
    QTest::newRow("- 800x600 short") << Colb << QSize(800, 600) << 5000 << 3000 << false;
}

// The top line reads as one line in one style: every shown label as wide as its
// text, the digits and commas of the numbers all the same gap apart, wider around
// "+" and "=", a hidden label taking no room; the result written in the digits'
// font with its letters that same gap apart. The first label keeps its scaled
// left, after every resize and also when the result is written.
void TestFormCola::disposizione()
{
    QFETCH(QString, nome);
    QFETCH(QSize, display);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, grande);
    Ambiente amb(true, display);
    // Set before the screen opens, so that its fonts are chosen with the large text already on.
    Stato().TestoGrande = grande;
    SchermataColonna *s = ApriCon(amb, nome, a, b);
    // Makes sure the larger text really reached the digits; otherwise this row would repeat the
    // one before.
    if (grande)
        QVERIFY(L(s, "Lu1")->font().pointSizeF() > 36);
    // The labels from left to right, with each comma between its number's units and tenths. The
    // check walks them in this order and measures from one to the next.
    const QStringList ordine{"Lh1", "Lda1", "Lu1", "Virgola1", "Ld1", "Lc1", "Lm1", "Piu", "Lh2",
                             "Lda2", "Lu2", "virgola2", "Ld2", "Lc2", "Lm2", "Uguale", "Lris"};
    // Measures the line as it stands, so it can be called again after each resize and once the
    // result is written.
    auto verifica = [&] {
        QCOMPARE(Twip(L(s, "Lh1")).x(), qRound(XOra(180)));
        QLabel *lris = L(s, "Lris");
        const QFont cifre = L(s, "Lu1")->font();
        QCOMPARE(lris->font().family(), cifre.family());
        QCOMPARE(lris->font().pointSizeF(), cifre.pointSizeF());
        QCOMPARE(lris->font().bold(), cifre.bold());
        QCOMPARE(lris->font().letterSpacingType(), QFont::AbsoluteSpacing);
        // The spacing of the result's letters is the measure for the gaps between the labels. The
        // digits have no letter spacing, as each is a label of its own and the gap comes from its
        // position.
        const int spazio = qRound(lris->font().letterSpacing());
        QVERIFY(spazio > 0);
        QCOMPARE(cifre.letterSpacing(), 0.0);
        QLabel *prima = nullptr;
        // Starts at the first label's left edge, so the hidden labels before the first shown one
        // must stand exactly there.
        int destra = L(s, "Lh1")->x();
        for (const QString &n : ordine) {
            QLabel *e = L(s, n);
            if (e->isHidden()) {
                // A hidden label has no width and sits at the right edge of the last shown one, so
                // it moves nothing after it.
                QCOMPARE(Twip(e).width(), 0);
                QVERIFY2(e->x() == destra, qPrintable(n));
                continue;
            }
            QCOMPARE(e->width(), e->sizeHint().width());
            QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) <= e->width());
            // The first shown label has none before it, so there is no gap to measure.
            if (prima) {
                const int gap = e->x() - destra;
                // A gap counts as wide on both sides of a sign: when the label is the sign and
                // when it follows one.
                const bool segno = n == QLatin1String("Piu") || n == QLatin1String("Uguale") ||
                                   prima == L(s, "Piu") || prima == L(s, "Uguale");
                if (segno)
                    QVERIFY2(gap > spazio, qPrintable(n));
                else
                    QVERIFY2(gap == spazio, qPrintable(n));
            }
            prima = e;
            destra = e->x() + e->width();
        }
        // The result comes last, so the line fits if its right edge is inside the area.
        QVERIFY(lris->geometry().right() < s->Area()->width());
    };
    verifica();
    s->resize(s->width() * 3 / 4, s->height() * 3 / 4);
    // Delivers the events still queued by the resize, so that the labels are measured in their new
    // places.
    QCoreApplication::sendPostedEvents();
    verifica();
    // Going back to the full size shows that shrinking left no lasting change in the line.
    s->resize(display);
    QCoreApplication::sendPostedEvents();
    verifica();

    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    const int leftLris = L(s, "Lris")->x();
    // The expected digits come from the functions of colonna.h. The subtraction rows of the table
    // give the larger number first, so they match the order on the screen.
    const Cifre r = nome == Cola ? SommaConRiporto(ScomponiCifre(a), ScomponiCifre(b))
                                 : DifferenzaConPrestito(ScomponiCifre(a), ScomponiCifre(b));
    // The boxes open one at a time from the thousandths, so the digits go in from ColM down to
    // ColH: ColM is Risultato[0]. Zeros are typed as well.
    for (int c = ColM; c >= ColH; --c) {
        QLineEdit *t = Controllo<QLineEdit>(s, Risultato[ColM - c]);
        Scrivi(t, QString::number(r[c]));
        PremiInvio(t);
    }
    QCOMPARE(Testo(s, "Lris"), TestoRisultato(r));
    // Writing the result may widen its label to the right but must not shift its start.
    QCOMPARE(L(s, "Lris")->x(), leftLris);
    verifica();
}

void TestFormCola::cifreAlDito_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<double>("dpi");   // 0: the platform's own
    for (const QString &n : {Cola, Colb}) {
        for (QSize d : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)})
            QTest::addRow("%s %dx%d", qPrintable(n), d.width(), d.height()) << n << d << 0.0;
        // A laptop's dense display, a board's coarse one.
        QTest::addRow("%s 1920x1080 at 160 dpi", qPrintable(n)) << n << QSize(1920, 1080) << 160.0;
        QTest::addRow("%s 1280x1024 at 30 dpi", qPrintable(n)) << n << QSize(1280, 1024) << 30.0;
    }
}

// With the keypad on, every digit to drag is a piece a finger can hit: its label
// at least 12 mm on each side at the display's density, its digit drawn in the
// middle, the line's labels apart and clear of the keypad; a tap near the edge
// of the piece, away from the digit's ink, picks it up.
void TestFormCola::cifreAlDito()
{
    QFETCH(QString, nome);
    QFETCH(QSize, display);
    QFETCH(double, dpi);
    Ambiente amb(true, display);
    if (dpi > 0)
        Piattaforma::ImpostaPuntiPerPollice(dpi);
    const auto rimetti = qScopeGuard([] { Piattaforma::ImpostaPuntiPerPollice(std::nullopt); });
    Stato().Tastierino = true;
    SchermataColonna *s = ApriCon(amb, nome, 399000, 999);   // 399 and 0,999: twelve digits
    QVERIFY(s);
    const int minimo = LatoMinimoTasto(Piattaforma::PuntiPerPollice());
    QVERIFY(minimo >= (dpi > 0 ? 12 / 25.4 * dpi : 45));
    auto *tastierino = s->findChild<QWidget *>(QStringLiteral("Tastierino"));
    QVERIFY(tastierino && tastierino->isVisible());
    // The digits' drawing alone: the focus ring round the piece that has the
    // focus is no part of it.
    if (QWidget *f = QApplication::focusWidget())
        f->clearFocus();
    const QImage schermo = s->Area()->grab().toImage();
    const QStringList linea{"Lh1", "Lda1", "Lu1", "Virgola1", "Ld1", "Lc1", "Lm1", "Piu", "Lh2",
                            "Lda2", "Lu2", "virgola2", "Ld2", "Lc2", "Lm2", "Uguale", "Lris"};
    QRect prima;
    for (const QString &n : linea) {
        QLabel *e = L(s, n);
        if (e->isHidden())
            continue;
        const QRect g = e->geometry();
        QVERIFY2(!g.intersects(tastierino->geometry()) && s->Area()->rect().contains(g), qPrintable(n));
        QVERIFY2(prima.isNull() || g.left() > prima.right(), qPrintable(n));
        prima = g;
        if (!(Riga1.contains(n) || Riga2.contains(n)))
            continue;
        QVERIFY2(g.width() >= minimo && g.height() >= minimo,
                 qPrintable(QStringLiteral("%1: %2x%3, %4 wanted").arg(n).arg(g.width()).arg(g.height()).arg(minimo)));
        const QRect inchiostro = Inchiostro(schermo, g);
        QVERIFY2(!inchiostro.isEmpty() && qAbs(inchiostro.center().x() - g.center().x()) <= 2, qPrintable(n));
        QVERIFY(inchiostro.width() < g.width() - 4);   // the piece reaches beyond its drawing
    }
    if (display == QSize(800, 600)) {   // touches fall on the offscreen platform's own screen only
        QLabel *u = L(s, "Lu1");
        const QRect inchiostro = Inchiostro(schermo, u->geometry()).translated(-u->pos());
        const QPoint bordo(qMax(1, inchiostro.left() / 2), u->height() / 2);
        QVERIFY(!inchiostro.contains(bordo));
        QTest::touchEvent(u, Dito()).press(0, bordo, u);
        QTest::touchEvent(u, Dito()).release(0, bordo, u);
        QCOMPARE(Trascina::Preso(), static_cast<QWidget *>(u));
        DitoTocca(L(s, "Eu1"));
        QCOMPARE(Testo(s, "Eu1"), QStringLiteral("9"));
    }
    // Once every digit is in, the line closes up: the result written after "="
    // stays clear of the keypad.
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    const Cifre r = nome == Cola ? SommaConRiporto(ScomponiCifre(399000), ScomponiCifre(999))
                                 : DifferenzaConPrestito(ScomponiCifre(399000), ScomponiCifre(999));
    for (int c = ColM; c >= ColH; --c) {
        QLineEdit *t = R(s, Risultato[ColM - c]);
        Scrivi(t, QString::number(r[c]));
        PremiInvio(t);
    }
    QCOMPARE(Testo(s, "Lris"), TestoRisultato(r));
    QVERIFY(!L(s, "Lris")->geometry().intersects(tastierino->geometry()));
    QVERIFY(s->Area()->rect().contains(L(s, "Lris")->geometry()));
}

void TestFormCola::griglia_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // The numbers fill different columns, and some columns have a digit in one row and none in
    // another: 48 + 9,23 has tens in the first number only.
    QTest::newRow("+ 800x600") << Cola << QSize(800, 600) << 48000 << 9230;
    QTest::newRow("+ 1280x1024") << Cola << QSize(1280, 1024) << 48000 << 9230;
    QTest::newRow("+ 1920x1080") << Cola << QSize(1920, 1080) << 399900 << 65;
    QTest::newRow("- 800x600") << Colb << QSize(800, 600) << 305070 << 48500;
    QTest::newRow("- 1920x1080") << Colb << QSize(1920, 1080) << 305070 << 48500;
}

// The grid reads in columns and rows: the boxes of a column one above the other
// under the column's caption, the boxes of a row on one line, every digit
// (dropped or typed) on its column's middle, the comma of each row on its row's
// line between the units and the tenths. The box being written stands in a frame.
void TestFormCola::griglia()
{
    QFETCH(QString, nome);
    QFETCH(QSize, display);
    QFETCH(int, a);
    QFETCH(int, b);
    Ambiente amb(true, display);
    SchermataColonna *s = ApriCon(amb, nome, a, b);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    const Cifre r = nome == Cola ? SommaConRiporto(ScomponiCifre(a), ScomponiCifre(b))
                                 : DifferenzaConPrestito(ScomponiCifre(a), ScomponiCifre(b));
    // There is one frame, which moves to whichever result box is open.
    auto *cornice = s->findChild<QWidget *>(QStringLiteral("CasellaAperta"));
    QVERIFY(cornice);
    const QColor sfondo = s->Sfondo();
    for (int c = ColM; c >= ColH; --c) {
        QLineEdit *t = R(s, Risultato[ColM - c]);
        // A box that is closed at this moment, for comparison: the hundreds while the other
        // columns are written, the thousandths when the hundreds' turn comes.
        QLineEdit *chiusa = R(s, Risultato[c == ColH ? 0 : Colonne - 1]);
        QVERIFY(cornice->isVisible());
        // The frame has to stick out at least 3 pixels on each side to be seen around the box.
        QVERIFY(cornice->geometry().contains(t->geometry().adjusted(-3, -3, 3, 3)));
        // Child widgets are listed from back to front, so a lower index is further behind. In
        // front of the box, the frame would cover the digit.
        const QObjectList fratelli = s->Area()->children();
        QVERIFY(fratelli.indexOf(cornice) < fratelli.indexOf(t));   // behind the box
        // Taken again for each column because the frame has moved.
        const QImage img = s->Area()->grab().toImage();
        // Two pixels above the box falls inside the 3-pixel rim of the frame, so the open box
        // shows another colour there and a closed one the background.
        auto sopra = [&](QWidget *w) { return img.pixelColor(w->geometry().center().x(), w->y() - 2); };
        QVERIFY(sopra(t) != sfondo);
        QCOMPARE(sopra(chiusa), sfondo);
        Scrivi(t, QString::number(r[c]));
        PremiInvio(t);
    }
    // With the last digit right there is no open box left to frame.
    QVERIFY(!cornice->isVisible());
    QVERIFY(Controllo<QWidget>(s, "BottoneAvanti")->isEnabled());

    // A new picture now that the rows are full; the ones above were taken with the result still
    // incomplete.
    const QImage img = s->Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The captions by column, hundreds first. A name like "Eh(2)" means control "Eh" with index 2,
    // taken apart below; the others are plain names.
    const QStringList intestazioni{"Eh(0)", "Label4", "Label5", "Eh(2)", "Eh(3)", "Eh(4)"};
    for (int c = 0; c < Colonne; ++c) {
        const QList<QWidget *> caselle{L(s, Caselle1[c]), L(s, Caselle2[c]), R(s, Risultato[ColM - c])};
        const QWidget *primo = caselle[0];
        const QString h = intestazioni[c];
        QWidget *intestazione = h.startsWith(QLatin1String("Eh("))
                                    ? Controllo<QWidget>(s, QStringLiteral("Eh"), h.mid(3, 1).toInt())
                                    : Controllo<QWidget>(s, h);
        QVERIFY2(qAbs(intestazione->geometry().center().x() - primo->geometry().center().x()) <= 1, qPrintable(h));
        // -1 means that no digit of this column has been measured yet. The first one found sets
        // the middle for the rest.
        int mezzo = -1;
        for (QWidget *w : caselle) {
            QCOMPARE(w->x(), primo->x());
            QCOMPARE(w->width(), primo->width());
            // A column may have no digit in one of the rows, and an empty box has no ink to
            // measure.
            if (Caption(w).isEmpty())
                continue;
            // Read 4 pixels inside the box, so that its border is not taken for ink.
            const QRect ink = Inchiostro(img, w->geometry().adjusted(4, 4, -4, -4), true);
            QVERIFY2(!ink.isEmpty(), qPrintable(w->objectName()));
            // The middle of the digit's advance, read off its ink: a 7 leans right.
            const QFontMetricsF m(w->font());
            const QChar cifra = Caption(w).trimmed().at(0);
            // Taking the digit's left bearing off the ink's left edge gives where the digit
            // starts, and half the advance from there is its middle. Ink at 103 with a bearing of
            // 3 and an advance of 20 starts at 100 and has its middle at 110.
            const int centro = qRound(ink.left() - m.boundingRect(cifra).left() + m.horizontalAdvance(cifra) / 2);
            if (mezzo < 0)
                mezzo = centro;
            // Within the pixel or two that antialiased edges and rounding take.
            QVERIFY2(qAbs(centro - mezzo) <= 2,
                     qPrintable(QStringLiteral("%1 at %2, column at %3").arg(w->objectName()).arg(centro).arg(mezzo)));
        }
    }
    // Each row's boxes on one top; each row's comma on its digits' line.
    const QList<QList<QWidget *>> righe{{L(s, "Eh1"), L(s, "Eda1"), L(s, "Eu1"), L(s, "Ed1"), L(s, "Ec1"), L(s, "Em1")},
                                        {L(s, "Eh2"), L(s, "Eda2"), L(s, "Eu2"), L(s, "Ed2"), L(s, "Ec2"), L(s, "Em2")},
                                        {R(s, "Ehr"), R(s, "Edar"), R(s, "Eur"), R(s, "Edr"), R(s, "Ecr"), R(s, "Emr")}};
    // Distance from the digits' foot to the comma's top in the first row; the other two rows must
    // repeat it within 2 pixels.
    int scarto = 0;
    for (int n = 0; n < 3; ++n) {
        for (QWidget *w : righe[n])
            QVERIFY2(w->y() == righe[n][0]->y(), qPrintable(w->objectName()));
        QWidget *u = righe[n][ColU];
        QWidget *d = righe[n][ColD];
        // The commas of the three rows are "Eh" with index 5, 6 and 7.
        QWidget *virgola = Controllo<QWidget>(s, QStringLiteral("Eh"), 5 + n);
        const QRect vInk = Inchiostro(img, virgola->geometry().intersected(img.rect()));
        const QRect uInk = Inchiostro(img, u->geometry().adjusted(4, 4, -4, -4), true);
        QVERIFY(!vInk.isEmpty() && !uInk.isEmpty());
        // The comma belongs halfway between the right edge of the units and the left edge of the
        // tenths, to within a pixel of rounding.
        QVERIFY(qAbs(vInk.center().x() - (u->geometry().right() + d->x()) / 2) <= 1);
        // The comma hangs from the line the digits stand on.
        QVERIFY(vInk.top() < uInk.bottom() && vInk.bottom() > uInk.bottom());
        if (n == 0)
            scarto = vInk.top() - uInk.bottom();
        QVERIFY2(qAbs(vInk.top() - uInk.bottom() - scarto) <= 2, qPrintable(QString::number(n)));
    }
    // No comma among the captions, between their top and the first row.
    const int titoli = L(s, "Label5")->y();
    // Looks through the area's visible labels for any comma. Those of the top line end above the
    // captions and those of the grid start at the first row or below, so one in between would be a
    // stray.
    for (QLabel *l : s->Area()->findChildren<QLabel *>())
        if (l->isVisible() && l->text() == QLatin1String(","))
            QVERIFY(l->geometry().bottom() < titoli || l->y() >= righe[0][0]->y());
}

// "avanti" makes a new exercise: everything of the old one goes, the score and
// the yes picture stay.
void TestFormCola::avanti()
{
    Ambiente amb;
    SchermataColonna *s = ApriCon(amb, Colb, 3000, 2000);
    CompletaRiga(s, 0);
    CompletaRiga(s, 1);
    // Risultato lists the boxes in the order they open, so each is ready when its turn comes. 3 -
    // 2 = 1 has its one digit other than 0 in the units.
    for (const QString &r : Risultato) {
        Scrivi(R(s, r), r == QLatin1String("Eur") ? "1" : "0");
        PremiInvio(R(s, r));
    }
    QCOMPARE(Testo(s, "Lris"), QStringLiteral("1"));
    auto *avanti = Controllo<QWidget>(s, "BottoneAvanti");
    QCOMPARE(s->focusWidget(), avanti);
    // Draw 7 gives background 8. The smaller number is drawn first, so 10 must end up on top and
    // 0,05 below.
    amb.Rnd(V{Ambiente::V(7, 18)} + Numero(50) + Numero(10000));
    PremiInvio(avanti);
    // The new exercise took just the draws prepared for it: one for the background, two for 0,05
    // and one for 10.
    QCOMPARE(amb.RndRimasti(), 0);
    QCOMPARE(s->Sfondo(), ColoriSfondo[8]);
    QCOMPARE(Testi(s, Riga1), (QStringList{"", "1", "0", "", "", ""}));
    QCOMPARE(Testi(s, Riga2), (QStringList{"", "", "0", "0", "5", ""}));
    QCOMPARE(Testi(s, Caselle1 + Caselle2), QStringList(2 * Colonne, QString()));
    for (const QString &r : Risultato) {
        QVERIFY(R(s, r)->text().isEmpty());
        QVERIFY(!R(s, r)->isEnabled());
    }
    // The second row is locked again, as in an exercise just opened.
    QCOMPARE(Trascinabili(s, Riga2), QList<bool>(Colonne, false));
    QCOMPARE(Testo(s, "Lris"), QStringLiteral("  "));
    QCOMPARE(Label3(s), TestoLingua("0028"));
    QVERIFY(!avanti->isEnabled());
    // The picture belongs to the last answer and stays until the next one is judged, while the
    // button closes at once.
    QVERIFY(Controllo<QLabel>(s, "ComandoIconaSi")->isVisibleTo(s));
    QCOMPARE(Testo(s, "EtichettaEsatti"), QStringLiteral(" 1"));
}

void TestFormCola::dalMenu_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<QString>("nome");
    QTest::newRow("addition") << "Command2" << Cola;
    QTest::newRow("subtraction") << "Command9" << Colb;
}

void TestFormCola::dalMenu()
{
    QFETCH(QString, bottone);
    QFETCH(QString, nome);
    Ambiente amb;
    // The menu takes a single draw, for its background.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(Controllo<QWidget>(menu, bottone)->isEnabled());
    // The click opens the exercise at once, so its draws have to be waiting.
    amb.Rnd(V{Ambiente::V(0, 18)} + Numero(5000) + Numero(250));
    Clicca(menu, bottone);
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), nome);
    // 5 is on top in both screens: drawn first in the addition, the larger in the subtraction.
    QCOMPARE(Testo(s, "Lu1"), QStringLiteral("5"));
    // Leaving asks for confirmation, so the Yes is queued before the menu entry is chosen,
    // together with the background draw of the menu that comes back.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});
    ScegliMenu(s, QStringLiteral("mnuesci"));
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

QTEST_MAIN(TestFormCola)
// Once solved, the instruction says so in words of its own, in the language
// of the screen, with or without a language file.
void TestFormCola::risolta_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QString>("atteso");
    const QString somma = QString::fromUtf8("Ben fatto! La somma è scritta dopo l'uguale. Premi «avanti» per "
                                            "un'altra addizione.");
    const QString differenza = QString::fromUtf8("Ben fatto! La differenza è scritta dopo l'uguale. Premi «avanti» "
                                                 "per un'altra sottrazione.");
    QTest::newRow("+ it") << Cola << "Italiano" << somma;
    QTest::newRow("+ without a file") << Cola << "Nessuna" << somma;
    QTest::newRow("+ en") << Cola << "English"
                          << QString::fromUtf8("Well done! The sum stands after the equals sign. Press «next» for "
                                               "another addition.");
    QTest::newRow("- it") << Colb << "Italiano" << differenza;
    QTest::newRow("- en") << Colb << "English"
                          << QString::fromUtf8("Well done! The difference stands after the equals sign. Press "
                                               "«next» for another subtraction.");
}

void TestFormCola::risolta()
{
    QFETCH(QString, nome);
    QFETCH(QString, lingua);
    QFETCH(QString, atteso);
    Ambiente amb;
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                amb.cartella() + QStringLiteral("/English.lng"));
    Stato().LinguaCorrente = lingua;
    SchermataColonna *s = ApriCon(amb, nome, 12500, 3000);
    const std::array<int, 6> cifre = RigheAlPosto(s);
    for (int i = 0; i < Colonne; ++i) {
        QLineEdit *t = R(s, Risultato[i]);
        QVERIFY(t->isEnabled());
        // The instruction names a column until the last.
        QVERIFY(Label3(s) != atteso);
        Scrivi(t, QString::number(cifre[Colonne - 1 - i]));
        PremiInvio(t);
    }
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(Label3(s), atteso);
    QCOMPARE(IstruzioneRisolta(nome), atteso);
    // The scaler's tag of the label is not where the words come from.
    QVERIFY(Tag(Controllo<QLabel>(s, QStringLiteral("Label3"))) != atteso);
}

#include "test_formcola.moc"
