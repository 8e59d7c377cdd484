// The exercise frame through its first two screens: the coloured part of a
// hundred-square, and units with a hundred-square.
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "exercises/graphic/quadrati.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

using Piattaforma::Risposta;

static double V(int k, int n) { return Ambiente::V(k, n); }
// The first of the eighteen backgrounds, for the places where a draw must be supplied but the
// colour does not matter.
static const double C0 = V(0, 18);

// The helpers serve both screens, because FormCent and Form1000a name their answer box, counts and
// icons alike. Each test opens its screen with fixed draws, answers through Rispondi or single
// keys, and compares the controls with the counts in Stato().
class TestFormCent : public QObject {
    Q_OBJECT

    // Opens FormCent with the draws of its first exercise.
    static Schermata *ApriFormCent(Ambiente &amb, const QList<double> &estrazione)
    {
        // The background draw comes before those of the exercise; the second call adds to the
        // queue and does not replace it.
        amb.Rnd({C0});
        amb.Rnd(estrazione);
        return amb.Apri(QStringLiteral("FormCent"));
    }
    // Counts the coloured squares by their visibility: the hundred controls exist throughout, with
    // indexes 0 to 99, and the exercise shows as many as it asks for.
    static int Gialli(Schermata *s)
    {
        int n = 0;
        // isVisibleTo(s) asks whether the square would show if the screen did, so the count does
        // not depend on the screen itself being on display.
        for (int i = 0; i < 100; ++i)
            n += Controllo<QWidget>(s, QStringLiteral("Centesimo"), i)->isVisibleTo(s) ? 1 : 0;
        return n;
    }
    static QWidget *Box(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("Text1")); }
    static QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
    static QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }
    static bool IconaSi(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisibleTo(s); }
    static bool IconaNo(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisibleTo(s); }
    static void Rispondi(QWidget *box, const QString &testo)
    {
        // The old text is cleared first, as a wrong answer stays in the box and the new characters
        // would be added to it.
        qobject_cast<QLineEdit *>(box)->clear();
        Scrivi(box, testo);
        PremiInvio(box);
    }

private slots:
    // x is the first draw, out of ten, and decides how the number of squares is made. For 0 and 4
    // it is 1 to 100, for 6 it is 1 to 9, and for 7 and 9 it is a multiple of ten: draw 2 gives
    // 30. For 5 it is the whole square, with no second draw.
    void drawRows_data()
    {
        QTest::addColumn<QList<double>>("estrazione");
        QTest::addColumn<int>("gialli");
        QTest::addColumn<QString>("risposta");
        QTest::newRow("x 0: 1 to 100") << QList<double>{V(0, 10), V(34, 100)} << 35 << QStringLiteral("0,35");
        QTest::newRow("x 4: up to 100") << QList<double>{V(4, 10), V(99, 100)} << 100 << QStringLiteral("1");
        QTest::newRow("x 0: at least 1") << QList<double>{V(0, 10), V(0, 100)} << 1 << QStringLiteral("0,01");
        QTest::newRow("x 5: the unit") << QList<double>{V(5, 10)} << 100 << QStringLiteral("1,00");
        QTest::newRow("x 6: hundredths") << QList<double>{V(6, 10), V(6, 9)} << 7 << QStringLiteral("0,07");
        QTest::newRow("x 7: tenths") << QList<double>{V(7, 10), V(2, 9)} << 30 << QStringLiteral("0,30");
        QTest::newRow("x 9: 90") << QList<double>{V(9, 10), V(8, 9)} << 90 << QStringLiteral("0,9");
    }
    void drawRows()
    {
        QFETCH(QList<double>, estrazione);
        QFETCH(int, gialli);
        QFETCH(QString, risposta);
        Ambiente amb;
        // A count from earlier is put in place, to show that opening FormCent sets it to zero.
        Stato().ContaEsatti = 5;
        Schermata *s = ApriFormCent(amb, estrazione);
        QCOMPARE(Gialli(s), gialli);
        // The exact answer is the squares out of a hundred: 35 squares make 0,35.
        QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Frazione(gialli, 100));
        // The count is 16 bits wide, and QCOMPARE wants the same type on both sides.
        QCOMPARE(Stato().ContaEsatti, qint16(0));
        QCOMPARE(Esatti(s), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), Box(s));
        Rispondi(Box(s), risposta);
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        QVERIFY(IconaSi(s));
    }

    void correctAnswerLocksTheBoxAndAvantiMakesTheNext()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(7, 10), V(2, 9)});   // 30 squares
        auto *avanti = Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti"));
        QVERIFY(!avanti->isEnabled());
        Rispondi(Box(s), QStringLiteral("0,3"));
        QVERIFY(avanti->isEnabled());
        QVERIFY(!Box(s)->isEnabled());
        QVERIFY(QApplication::focusWidget() != avanti);   // this screen leaves the focus alone
        QCOMPARE(amb.suoni, QStringList());                // sounds are off

        // The draws for x and the squares follow the background: 6 selects single hundredths and 2
        // gives three of them.
        amb.Rnd({V(11, 18), V(6, 10), V(2, 9)});          // background, 3 squares
        QTest::mouseClick(avanti, Qt::LeftButton);
        QCOMPARE(s->Sfondo(), QColor(0x00, 0xFF, 0xFF));
        QCOMPARE(Gialli(s), 3);
        QVERIFY(!avanti->isEnabled());
        QVERIFY(Box(s)->isEnabled());
        QCOMPARE(qobject_cast<QLineEdit *>(Box(s))->text(), QString());
        QCOMPARE(QApplication::focusWidget(), Box(s));
        QVERIFY(IconaSi(s));   // the icons keep the last answer's state
    }

    void wrongThenRightWithSounds()
    {
        Ambiente amb;
        Stato().SuoniAttivi = true;
        Schermata *s = ApriFormCent(amb, {V(6, 10), V(6, 9)});   // 7 squares
        // The learner takes 7 squares for tenths: 0,7 is well written but is not 0,07.
        Rispondi(Box(s), QStringLiteral("0,7"));
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        QVERIFY(IconaNo(s) && !IconaSi(s));
        // A wrong answer plays a fixed sound and takes no draw, so none was queued for it.
        QCOMPARE(amb.suoni, QStringList{QStringLiteral("no.wav")});
        QCOMPARE(qobject_cast<QLineEdit *>(Box(s))->text(), QStringLiteral("0,7"));
        QVERIFY(Box(s)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Box(s));

        // The sound of a right answer is drawn out of four, and 2 gives si3.wav. It must be queued
        // before the answer is typed.
        amb.Rnd({V(2, 4)});
        Rispondi(Box(s), QStringLiteral("0,07"));
        QVERIFY(IconaSi(s) && !IconaNo(s));
        QCOMPARE(amb.suoni, (QStringList{QStringLiteral("no.wav"), QStringLiteral("si3.wav")}));
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
    }

    // Each row breaks another rule of writing and names the first of its two message keys; the
    // second is the next number, so 0019 goes with 0020.
    void badlyWrittenAnswersCountNothing_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("chiave");
        QTest::newRow("point as comma") << QStringLiteral("0.3") << QStringLiteral("0019");
        QTest::newRow("two commas") << QStringLiteral("0,3,") << QStringLiteral("0017");
        QTest::newRow("point after comma") << QStringLiteral("0,3.") << QStringLiteral("0015");
    }
    void badlyWrittenAnswersCountNothing()
    {
        QFETCH(QString, testo);
        QFETCH(QString, chiave);
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(7, 10), V(2, 9)});
        Rispondi(Box(s), testo);
        QCOMPARE(amb.messaggi.size(), 1);
        const QString atteso = TestoLingua(chiave) + QStringLiteral("\r\n")
            + TestoLingua(QStringLiteral("%1").arg(chiave.toInt() + 1, 4, 10, QLatin1Char('0')));
        QCOMPARE(amb.messaggi[0].testo, atteso);
        QVERIFY(!TestoLingua(chiave).isEmpty());
        QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("VIRGOLATI"));
        QCOMPARE(Esatti(s), QStringLiteral("0"));
        QCOMPARE(Errati(s), QStringLiteral("0"));
        QCOMPARE(Stato().ContaErrati, qint16(0));
        // The text remains for the learner to correct, and the exercise stays as it was.
        QCOMPARE(qobject_cast<QLineEdit *>(Box(s))->text(), testo);
    }

    void keyFilterAndEmptyEnter()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(5, 10)});
        auto *box = qobject_cast<QLineEdit *>(Box(s));
        // Digits, comma and point get through; the letters, the blank and the minus sign do not.
        Scrivi(box, QStringLiteral("a 1-x,5b."));
        QCOMPARE(box->text(), QStringLiteral("1,5."));
        // The editing keys must pass the filter as well. Backspace removes the point, then Home
        // and Delete remove the 1, which leaves ,5.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QStringLiteral(",5"));
        // The cursor goes between the comma and the 5, so the 0 is inserted there and not added at
        // the end.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, '0');
        QCOMPARE(box->text(), QStringLiteral(",05"));
        QCOMPARE(box->maxLength(), 5);

        box->clear();
        // Enter in an empty box gives neither a message nor a count.
        PremiInvio(box);
        QCOMPARE(amb.messaggi.size(), 0);
        QCOMPARE(Stato().ContaErrati, qint16(0));
        QCOMPARE(Stato().ContaEsatti, qint16(0));
    }

    void pastedTextIsFilteredAsTyped()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(5, 10)});
        auto *box = qobject_cast<QLineEdit *>(Box(s));
        // Pasted text does not arrive as single key presses, so it needs a check of its own. The
        // letter must be dropped, which leaves a well-written 2 where the answer is 1.
        QApplication::clipboard()->setText(QStringLiteral("2a"));
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("2"));
        PremiInvio(box);
        QCOMPARE(amb.messaggi.size(), 0);
        QCOMPARE(Stato().ContaErrati, qint16(1));
        // A lone comma passes the syntax check but writes no number: wrong.
        box->clear();
        QApplication::clipboard()->setText(QStringLiteral(","));
        box->paste();
        PremiInvio(box);
        // The second error is counted without a message, so the comma was judged as an answer and
        // not as bad writing.
        QCOMPARE(Stato().ContaErrati, qint16(2));
        QCOMPARE(amb.messaggi.size(), 0);
    }

    void azzeraAndTheCountLimit()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(5, 10)});
        Rispondi(Box(s), QStringLiteral("2"));
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        // The reset has to clear both the labels and the counts in Stato().
        ScegliMenu(s, QStringLiteral("MenuAzzera"));
        QCOMPARE(Esatti(s), QStringLiteral("0"));
        QCOMPARE(Errati(s), QStringLiteral("0"));
        QCOMPARE(Stato().ContaErrati, qint16(0));
        // 32767 is the largest value of a 16-bit count. One more right answer must leave it there
        // instead of turning it negative.
        Stato().ContaEsatti = 32767;
        Rispondi(Box(s), QStringLiteral("1"));
        QCOMPARE(Stato().ContaEsatti, qint16(32767));
        QCOMPARE(Esatti(s), QStringLiteral(" 32767"));
    }

    void menusCarryTheirDesignedNames()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(5, 10)});
        // The blanks at the end belong to the text and are compared too.
        QCOMPARE(Testo(s, QStringLiteral("MenuAzzera")), QStringLiteral("Azzera conteggio        "));
        QCOMPARE(Testo(s, QStringLiteral("MenuInformazioni")), QStringLiteral("Informazioni          "));
        QCOMPARE(Testo(s, QStringLiteral("mnuesci")), QStringLiteral("Esci"));
        // The lookup tells capitals apart: this screen has mnuesci and must not answer to mnuEsci.
        QVERIFY(!s->Trova(QStringLiteral("mnuEsci")));
        ScegliMenu(s, QStringLiteral("MenuInformazioni"));
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("Uso dei numeri virgolati"));
    }

    void esciNoStaysYesGoesBack()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(7, 10), V(2, 9)});
        Rispondi(Box(s), QStringLiteral("0,4"));
        // With No the same screen stays, and its error count and its 30 squares are untouched.
        amb.risposte = {Risposta::No};
        ScegliMenu(s, QStringLiteral("mnuesci"));
        QCOMPARE(amb.messaggi.last().testo, Stato().MessaggioUscita);
        QCOMPARE(Ambiente::Corrente(), s);
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        QCOMPARE(Gialli(s), 30);

        amb.risposte = {Risposta::Si};
        // The return to the menu draws a background, so its value must be queued before Esci is
        // chosen.
        amb.Rnd({C0});
        ScegliMenu(s, QStringLiteral("mnuesci"));
        Schermata *menu = Ambiente::Corrente();
        QVERIFY(menu);
        QCOMPARE(menu->Nome(), QStringLiteral("FormMenuGrafici"));
        // Leaving clears the error counted above.
        QCOMPARE(Stato().ContaErrati, qint16(0));
    }

    void leavingDuringTheRevealStopsIt()
    {
        Ambiente amb;
        Schermata *s = ApriFormCent(amb, {V(5, 10)});
        Rispondi(Box(s), QStringLiteral("1"));
        // Kept for the comparison at the end. It is still the 1 of the exercise just solved.
        const NumeroFisso prima = Stato().RispostaEsatta;
        // "Esci" answered Yes arrives once the first square of the next exercise
        // has appeared, while the others are still to come.
        amb.risposte = {Risposta::Si};
        // An event filter that waits for a square to appear and then chooses Esci, as a user might
        // in the middle of the reveal.
        struct AllaComparsa : QObject {
            Schermata *s;
            explicit AllaComparsa(Schermata *schermata) : s(schermata) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Show)
                    QMetaObject::invokeMethod(s, [t = s] {
                        if (auto *a = qobject_cast<QAction *>(t->Trova(QStringLiteral("mnuesci"))))
                            a->trigger();
                    }, Qt::QueuedConnection);
                // The event is only observed and goes on to the square as usual.
                return false;
            }
        } spia(s);
        // The first square is the one to watch, because the others have yet to appear when it
        // shows.
        Controllo<QWidget>(s, QStringLiteral("Centesimo"), 0)->installEventFilter(&spia);
        // The new exercise would ask 0,35 (the last one asked 1), then the menu's background.
        amb.Rnd({C0, V(0, 10), V(34, 100), C0});
        Clicca(s, QStringLiteral("BottoneAvanti"));
        Schermata *menu = Ambiente::Corrente();
        QVERIFY(menu);
        QCOMPARE(menu->Nome(), QStringLiteral("FormMenuGrafici"));
        QCOMPARE(amb.messaggi.size(), 1);
        // The reveal was cut short, so the new 0,35 must not have been stored: the old answer is
        // still there.
        QCOMPARE(Stato().RispostaEsatta, prima);
        QCOMPARE(Stato().ContaEsatti, qint16(0));
    }

    // The squares are laid out to fill their frame whatever the scaler did; a
    // tag from the language file still limits the scaling of the other controls.
    void languageTagFixesTheAnswerBox()
    {
        Ambiente amb(false, QSize(1428, 1064));   // twice the designed inner size, and the menu bar
        // Both files and the language choice have to be in place before the screen opens, since
        // its texts and tags are applied then.
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=T\r\n");
        amb.ScriviFile(QStringLiteral("T.lng"), "[FormCent]\r\nText1.Tag=\"@W,H\"\r\n");
        Stato().LinguaCorrente = QStringLiteral("T");
        Schermata *s = ApriFormCent(amb, {V(5, 10)});
        // With the tag @W,H the position is not scaled: only the origin moves, and the offsets
        // 7920 and 4320 are added as designed. The width checked next does follow the scale.
        QCOMPARE(Twip(Controllo<QWidget>(s, QStringLiteral("Text1"))).topLeft(),
                 QPoint(qRound(XOra(0)) + 7920, qRound(YOra(0)) + 4320));
        QCOMPARE(Twip(Controllo<QWidget>(s, QStringLiteral("Text1"))).width(), qRound(LunghezzaOra(2205)));
        // Label3 has no tag, so its position is scaled in the usual way.
        QCOMPARE(Twip(Controllo<QWidget>(s, QStringLiteral("Label3"))).x(), qRound(XOra(480)));
    }

    // --- Form1000a ----------------------------------------------------------------

    static Schermata *ApriForm1000a(Ambiente &amb, const QList<double> &estrazione)
    {
        // Form1000a takes two draws out of eighteen when it opens, one more than FormCent. A later
        // exercise started with avanti takes only one.
        amb.Rnd({C0, C0});
        amb.Rnd(estrazione);
        return amb.Apri(QStringLiteral("Form1000a"));
    }
    // Counts the shapes called nome, with indexes from 0 to quanti - 1, that are filled with
    // colour c. All of them must exist, as the result of the cast is used directly.
    static int ColorI(Schermata *s, const QString &nome, int quanti, const QColor &c)
    {
        int n = 0;
        for (int i = 0; i < quanti; ++i)
            n += qobject_cast<Forma *>(s->Trova(nome, i))->Riempimento() == c ? 1 : 0;
        return n;
    }

    // Blue shapes are units and red ones hundredths. A draw of 304 out of 999 means 305
    // hundredths, so 3 blue and 5 red. For x 6 the hundredths are drawn first and the units
    // second, and for x 8 the draw 98 means 99 tenths, so 9 blue and 90 red.
    void form1000aRows_data()
    {
        QTest::addColumn<QList<double>>("estrazione");
        QTest::addColumn<int>("blu");
        QTest::addColumn<int>("rossi");
        QTest::addColumn<QString>("risposta");
        QTest::newRow("x 0") << QList<double>{V(0, 12), V(304, 999)} << 3 << 5 << QStringLiteral("3,05");
        QTest::newRow("x 3 top") << QList<double>{V(3, 12), V(998, 999)} << 9 << 99 << QStringLiteral("9,99");
        QTest::newRow("x 4 units") << QList<double>{V(4, 12), V(8, 9)} << 9 << 0 << QStringLiteral("9");
        QTest::newRow("x 5") << QList<double>{V(5, 12), V(9, 99)} << 0 << 10 << QStringLiteral("0,1");
        QTest::newRow("x 10") << QList<double>{V(10, 12), V(98, 99)} << 0 << 99 << QStringLiteral("0,99");
        QTest::newRow("x 6") << QList<double>{V(6, 12), V(5, 10), V(2, 9)} << 3 << 5 << QStringLiteral("3,05");
        QTest::newRow("x 8") << QList<double>{V(8, 12), V(98, 99)} << 9 << 90 << QStringLiteral("9,9");
        QTest::newRow("x 11") << QList<double>{V(11, 12), V(0, 9)} << 0 << 1 << QStringLiteral("0,01");
    }
    void form1000aRows()
    {
        QFETCH(QList<double>, estrazione);
        QFETCH(int, blu);
        QFETCH(int, rossi);
        QFETCH(QString, risposta);
        Ambiente amb;
        Schermata *s = ApriForm1000a(amb, estrazione);
        QCOMPARE(ColorI(s, QStringLiteral("Picture2"), 9, Blu), blu);
        // The white shapes are counted as well, so that the two numbers together cover the whole
        // row and no shape is left in another colour.
        QCOMPARE(ColorI(s, QStringLiteral("Picture2"), 9, Bianco), 9 - blu);
        QCOMPARE(ColorI(s, QStringLiteral("Picture1"), 100, Rosso), rossi);
        QCOMPARE(ColorI(s, QStringLiteral("Picture1"), 100, Bianco), 100 - rossi);
        auto *avanti = Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti"));
        QVERIFY(avanti->isVisibleTo(s));
        QCOMPARE(QApplication::focusWidget(), Box(s));
        Rispondi(Box(s), risposta);
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        // Unlike FormCent, this screen moves the focus to avanti after a right answer.
        QCOMPARE(QApplication::focusWidget(), avanti);
        QVERIFY(!Box(s)->isEnabled());
    }

    void form1000aChecksOnTheReleaseOfItsOwnEnter()
    {
        Ambiente amb;
        Schermata *s = ApriForm1000a(amb, {V(5, 12), V(9, 99)});   // 0,1
        QWidget *box = Box(s);
        // A badly written answer suits this test: each check that runs adds one message, so the
        // size of the list tells how many have run.
        Scrivi(box, QStringLiteral("0.1"));
        // A release whose press went elsewhere (the Enter that closed a box) is ignored.
        QTest::keyRelease(box, Qt::Key_Return);
        QCOMPARE(amb.messaggi.size(), 0);
        QTest::keyPress(box, Qt::Key_Return);
        QCOMPARE(amb.messaggi.size(), 0);   // nothing on the press
        QTest::keyRelease(box, Qt::Key_Return);
        QCOMPARE(amb.messaggi.size(), 1);
        // The earlier press has been used up by its own release, so a second release must not
        // check again.
        QTest::keyRelease(box, Qt::Key_Return);
        QCOMPARE(amb.messaggi.size(), 1);

        Rispondi(box, QStringLiteral("0,10"));
        auto *avanti = Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti"));
        QCOMPARE(QApplication::focusWidget(), avanti);
        // A second Enter, on avanti, starts the next exercise.
        amb.Rnd({C0, V(11, 12), V(3, 9)});
        PremiInvio(avanti);
        QCOMPARE(Stato().RispostaEsatta, NumeroFisso::Frazione(4, 100));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(amb.messaggi.size(), 1);
        // The badly written 0.1 and the Enter that pressed avanti have left no error behind.
        QCOMPARE(Stato().ContaErrati, qint16(0));
    }

    // The labels start from 0, but the count in Stato() is left as it was when the screen is
    // opened directly, whereas FormCent clears it.
    void form1000aKeepsTheMenuCounts()
    {
        Ambiente amb;
        Stato().ContaErrati = 2;
        Schermata *s = ApriForm1000a(amb, {V(11, 12), V(0, 9)});
        QCOMPARE(Errati(s), QStringLiteral("0"));
        QCOMPARE(Stato().ContaErrati, qint16(2));
        QCOMPARE(Testo(s, QStringLiteral("mnuEsci")), QStringLiteral("Esci"));
        // Eight characters are allowed here, against five in FormCent.
        QCOMPARE(qobject_cast<QLineEdit *>(Box(s))->maxLength(), 8);
    }
};

// The moc output is included last, because it needs the complete class declared in this source
// file.
QTEST_MAIN(TestFormCent)
#include "test_formcent.moc"
