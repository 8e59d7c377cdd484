// From word to symbol and back: the place asked (never the same twice in a row,
// also across visits, never the thousands first), the seven answer buttons and
// their colours, the words from the language file.
#include <QApplication>
#include <QtTest>

#include "exercises/numbers/simboli.h"
#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

using V = QList<double>;

namespace {

const QColor Grigio(0xE0, 0xE0, 0xE0);
const QColor Rosso(0xFF, 0x00, 0x00);

// One try of the generation: its background, then the place.
V Prova(int posto, int sfondo = 0) { return {Ambiente::V(sfondo, 18), Ambiente::V(posto, 7)}; }

Schermata *Apri(Ambiente &amb, const QString &nome, const V &estrazioni)
{
    amb.Rnd(estrazioni);
    return amb.Apri(nome);
}

// From the numbers menu on display, as the pupil comes back.
Schermata *DalMenu(Ambiente &amb, const QString &nome, const V &estrazioni)
{
    // The click opens the screen, which draws at once, so the values must be queued first.
    amb.Rnd(estrazioni);
    Clicca(Ambiente::Corrente(), nome == QLatin1String("FormSimL") ? QStringLiteral("Command8")
                                                                   : QStringLiteral("Command18"));
    Schermata *s = Ambiente::Corrente();
    // If another screen is on display the result is nullptr, and the callers check it before they
    // use s.
    return s && s->Nome() == nome ? s : nullptr;
}

QPushButton *Risposta(Schermata *s, int i) { return Controllo<QPushButton>(s, QStringLiteral("ComandoNumero"), i); }
QPushButton *Avanti(Schermata *s) { return Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti")); }
QString Chiesto(Schermata *s) { return Testo(s, QStringLiteral("EtNumero")); }

void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

QStringList Parole()
{
    QStringList p;
    // Words in place order: key 0031 is place 0 and key 0037 is place 6, read in the language
    // current at the time of the call.
    for (int k = 31; k <= 37; ++k)
        p << TestoLingua(QStringLiteral("00%1").arg(k));
    return p;
}

}  // namespace

// OrdineChiesto() holds one value per screen and outlives a single test. The tests after the first
// therefore set it before opening a screen, or a queued place could be refused as a repeat. QtTest
// runs the slots in order of declaration, so new tests belong below primoEsercizioMaiMigliaia.
class TestFormSimL : public QObject {
    Q_OBJECT

private slots:
    // First: the place asked last is still the one of program start.
    void primoEsercizioMaiMigliaia_data();
    void primoEsercizioMaiMigliaia();
    void setteOrdini_data();
    void setteOrdini();
    void maiDueVolteLoStesso();
    void giustoPoiSbagliato();
    void paroleDallaLingua();
    void clicSuEtichettaESfondo();
    void menuEUscita_data();
    void menuEUscita();
};

// One row per screen, because the check for 0 can hold just once for each: the first row leaves
// FormSimL at 5, while FormSimL1 is still at 0.
void TestFormSimL::primoEsercizioMaiMigliaia_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("chiesto");
    QTest::newRow("FormSimL") << "FormSimL" << 5;
    QTest::newRow("FormSimL1") << "FormSimL1" << 2;
}

void TestFormSimL::primoEsercizioMaiMigliaia()
{
    QFETCH(QString, nome);
    QFETCH(int, chiesto);
    Ambiente amb;
    QCOMPARE(OrdineChiesto(nome), 0);
    // The thousands drawn first are drawn again, with a new background.
    Schermata *s = Apri(amb, nome, Prova(0, 3) + Prova(chiesto, 8));
    // Background draw 8 gives entry 9. Entry 4 would mean that the background of the refused try,
    // draw 3, had been kept.
    QCOMPARE(s->Sfondo(), ColoriSfondo[9]);
    QCOMPARE(Chiesto(s), Stato().EtichetteOrdini[chiesto]);
    QCOMPARE(OrdineChiesto(nome), chiesto);
    Clic(Risposta(s, chiesto));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
}

void TestFormSimL::setteOrdini_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("mostrati");
    QTest::addColumn<QStringList>("bottoni");
    const QStringList sigle = {"uk", "h", "da", "u", "d", "c", "m"};
    const QStringList parole = {"migliaio", "centinaio", "decina", "unità", "decimo", "centesimo", "millesimo"};
    QTest::newRow("word to symbol") << "FormSimL" << parole << sigle;
    QTest::newRow("symbol to word") << "FormSimL1" << sigle << parole;
}

// Every place in turn, thousands to thousandths, answered right.
void TestFormSimL::setteOrdini()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, mostrati);
    QFETCH(QStringList, bottoni);
    Ambiente amb;
    // With 6 as the last place, place 0 is accepted at the first try. From then on each place
    // differs from the one before, so one Prova per round is enough.
    OrdineChiesto(nome) = 6;
    Schermata *s = Apri(amb, nome, Prova(0));
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), i), bottoni[i]);
        QCOMPARE(Stato().EtichetteOrdini[i], mostrati[i]);
    }
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(Chiesto(s), mostrati[i]);
        Clic(Risposta(s, i));
        QCOMPARE(Stato().ContaEsatti, qint16(i + 1));
        if (i < 6) {
            amb.Rnd(Prova(i + 1));
            Clic(Avanti(s));
        }
    }
    QCOMPARE(Stato().ContaErrati, qint16(0));
}

void TestFormSimL::maiDueVolteLoStesso()
{
    Ambiente amb;
    OrdineChiesto(QStringLiteral("FormSimL")) = 2;
    // Place 2 was asked last, so two tries are refused and the third gives place 4. Its background
    // draw 5 selects entry 6, and Parole()[4] is key 0035.
    Schermata *s = Apri(amb, QStringLiteral("FormSimL"), Prova(2) + Prova(2, 1) + Prova(4, 5));
    QCOMPARE(s->Sfondo(), ColoriSfondo[6]);
    QCOMPARE(Chiesto(s), Parole()[4]);
    Clic(Risposta(s, 4));
    // The same rule after "avanti": 4 is a repeat and is refused, then 1 comes with background
    // draw 13, entry 14.
    amb.Rnd(Prova(4) + Prova(1, 13));
    Clic(Avanti(s));
    QCOMPARE(s->Sfondo(), ColoriSfondo[14]);
    QCOMPARE(Chiesto(s), Parole()[1]);

    // Leaving and coming back: the place asked last is remembered.
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
    // Place 1 was asked before leaving, so it is refused and the second try gives 6.
    s = DalMenu(amb, QStringLiteral("FormSimL"), Prova(1) + Prova(6));
    QVERIFY(s);
    QCOMPARE(Chiesto(s), Parole()[6]);
    // The other screen keeps a place of its own.
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
    // FormSimL has just asked 6. FormSimL1 gets a single try, also 6, which passes because its own
    // last place is 3; a shared memory would refuse it.
    OrdineChiesto(QStringLiteral("FormSimL1")) = 3;
    s = DalMenu(amb, QStringLiteral("FormSimL1"), Prova(6));
    QVERIFY(s);
    QCOMPARE(Chiesto(s), QStringLiteral("m"));
}

void TestFormSimL::giustoPoiSbagliato()
{
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Stato().ContaErrati = 3;   // the opening zeroes the counts
    OrdineChiesto(QStringLiteral("FormSimL1")) = 0;
    Schermata *s = Apri(amb, QStringLiteral("FormSimL1"), Prova(3));   // "u"
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Stato().ContaErrati, qint16(0));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(ColoreSfondo(Risposta(s, i)), Grigio);

    // Place 3 is asked, so button 4 is wrong. It stays enabled and grey, and "avanti" stays locked
    // until the right answer.
    Clic(Risposta(s, 4));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral(" 1"));
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisibleTo(s));
    QCOMPARE(amb.suoni, QStringList{QStringLiteral("no.wav")});
    QVERIFY(Risposta(s, 4)->isEnabled());
    QCOMPARE(ColoreSfondo(Risposta(s, 4)), Grigio);
    QVERIFY(!Avanti(s)->isEnabled());

    // The right answer draws its sound: 3 of 4 selects si4.wav, numbered from one.
    amb.Rnd({Ambiente::V(3, 4)});
    Clic(Risposta(s, 3));
    QVERIFY(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisibleTo(s));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
    QCOMPARE(amb.suoni.last(), QStringLiteral("si4.wav"));
    QCOMPARE(ColoreSfondo(Risposta(s, 3)), Rosso);
    QVERIFY(!Risposta(s, 3)->isEnabled());
    QVERIFY(Avanti(s)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Avanti(s));
    for (int i = 0; i < 7; ++i)
        if (i != 3)
            QVERIFY(Risposta(s, i)->isEnabled());

    // The other buttons stay free until "avanti", and each click is wrong.
    Clic(Risposta(s, 0));
    // Button 3 is disabled after the right answer, so this click adds nothing. The click on button
    // 0 joins the earlier error: one right, two wrong.
    Clic(Risposta(s, 3));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(Stato().ContaErrati, qint16(2));

    amb.Rnd(Prova(5));
    Clic(Avanti(s));
    // A new question has to undo the marks of the last answer, or place 3 could not be chosen when
    // it is asked again.
    QVERIFY(Risposta(s, 3)->isEnabled());
    QCOMPARE(ColoreSfondo(Risposta(s, 3)), Grigio);
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(Chiesto(s), QStringLiteral("c"));
}

void TestFormSimL::paroleDallaLingua()
{
    Ambiente amb(false);
    amb.ScriviFile(QStringLiteral("T.lng"),
                   "[Strings]\r\n0031=\"thousands\"\r\n0032=\"hundreds\"\r\n0033=\"tens\"\r\n0034=\"units\"\r\n"
                   "0035=\"tenths\"\r\n0036=\"hundredths\"\r\n0037=\"thousandths\"\r\n"
                   "[FormSimL1]\r\nComandoNumero(5).Caption=\"hundredth\"\r\n");
    // Set before the screen opens, so that its texts come from T.lng.
    Stato().LinguaCorrente = QStringLiteral("T");
    OrdineChiesto(QStringLiteral("FormSimL")) = 0;
    Schermata *s = Apri(amb, QStringLiteral("FormSimL"), Prova(5));
    // The words have two sources: the question comes from [Strings], here key 0036 for place 5,
    // while the button captions of FormSimL1 come from the section with its name.
    QCOMPARE(Chiesto(s), QStringLiteral("hundredths"));
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 5), QStringLiteral("c"));
    QCOMPARE(Stato().EtichetteOrdini[0], QStringLiteral("thousands"));

    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
    OrdineChiesto(QStringLiteral("FormSimL1")) = 0;
    s = DalMenu(amb, QStringLiteral("FormSimL1"), Prova(5));
    QVERIFY(s);
    QCOMPARE(Chiesto(s), QStringLiteral("c"));
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 5), QStringLiteral("hundredth"));
    // The section has an entry for button 5 alone, so button 4 keeps its built-in caption,
    // although [Strings] has a word for that place.
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 4), QStringLiteral("decimo"));
}

void TestFormSimL::clicSuEtichettaESfondo()
{
    Ambiente amb;
    OrdineChiesto(QStringLiteral("FormSimL")) = 0;
    Schermata *s = Apri(amb, QStringLiteral("FormSimL"), Prova(1));
    // Place 1 is asked, so button 1 is right. If either click took the focus away, Enter would not
    // reach this button and the count would stay at 0.
    Risposta(s, 1)->setFocus();
    Clic(Controllo<QWidget>(s, QStringLiteral("EtNumero")));
    QTest::mouseClick(s->Area(), Qt::LeftButton, {}, QPoint(s->Area()->width() - 5, s->Area()->height() - 5));
    QCOMPARE(QApplication::focusWidget(), Risposta(s, 1));
    PremiInvio(QApplication::focusWidget());
    QCOMPARE(Stato().ContaEsatti, qint16(1));
}

// The exit item is spelled mnuEsci on one screen and mnuesci on the other, so each row carries its
// own name.
void TestFormSimL::menuEUscita_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esci");
    QTest::newRow("FormSimL") << "FormSimL" << "mnuEsci";
    QTest::newRow("FormSimL1") << "FormSimL1" << "mnuesci";
}

void TestFormSimL::menuEUscita()
{
    QFETCH(QString, nome);
    QFETCH(QString, esci);
    Ambiente amb;
    OrdineChiesto(nome) = 0;
    Schermata *s = Apri(amb, nome, Prova(2));
    QCOMPARE(Testo(s, QStringLiteral("MenuInformazioni")), QStringLiteral("Informazioni") + QString(10, QLatin1Char(' ')));
    // Place 2 is asked, so button 0 makes the error that MenuAzzera must clear, both on the label
    // and in Stato().
    Clic(Risposta(s, 0));
    QCOMPARE(Stato().ContaErrati, qint16(1));
    ScegliMenu(s, QStringLiteral("MenuAzzera"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), QStringLiteral("0"));
    QCOMPARE(Stato().ContaErrati, qint16(0));

    // The exit asks for confirmation and shows the menu before ScegliMenu returns, so the yes and
    // the draw for the menu's background are queued first.
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});
    ScegliMenu(s, esci);
    QVERIFY(Ambiente::Corrente());
    QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
}

QTEST_MAIN(TestFormSimL)
#include "test_formsiml.moc"
