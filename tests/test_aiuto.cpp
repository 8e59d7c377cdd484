// "Aiuto" and F1 on every exercise screen, and what is read aloud of an
// exercise and of an answer.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

#include "services/aiuto.h"
#include "services/esercizio.h"
#include "services/numero.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "services/voce.h"
#include "supporto.h"

namespace {

const QString Inglese = QStringLiteral("English");
const QString Italiano = QStringLiteral("Italiano");

// Puts the English file in the environment's own folder, from the copy beside the test program. It
// has to run before a text is asked for in English.
void ConInglese(Ambiente &amb)
{
    // QFile::copy does not overwrite, so a second call in the same folder leaves the first copy in
    // place.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                amb.cartella() + QStringLiteral("/English.lng"));
}

// The screen, opened in that language for exercise tipo.
Schermata *ApriIn(Ambiente &amb, const QString &nome, int tipo, const QString &lingua, bool voce = false)
{
    // The language file and the state come before Apri: a screen opened earlier would be built
    // with the previous language, exercise and voice setting. The caller deletes the screen
    // returned, while its Ambiente is still alive.
    ConInglese(amb);
    amb.RndLibero(11);
    Stato().LinguaCorrente = lingua;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    Stato().LeggiAdAltaVoce = voce;
    return amb.Apri(nome);
}

// Each registered screen is built just to ask whether it derives from SchermataEsercizio, and
// destroyed at the end of its turn. The list therefore follows the registry: a new exercise screen
// enters the tests that loop over it without being named here.
QStringList SchermateEsercizio()
{
    QStringList nomi;
    for (const QString &n : SchermateRegistrate()) {
        std::unique_ptr<Schermata> s(CreaSchermata(n));
        if (qobject_cast<SchermataEsercizio *>(s.get()))
            nomi << n;
    }
    return nomi;
}

// The last sentence forgotten, whether reading aloud is on or not.
void Dimentica()
{
    // The choice is forced on around the empty phrase so that the clearing does not depend on it,
    // then put back, so a test that has already chosen its setting keeps it.
    const bool era = Stato().LeggiAdAltaVoce;
    Stato().LeggiAdAltaVoce = true;
    Voce::Leggi(QString());
    Stato().LeggiAdAltaVoce = era;
}

// A number said as written or in words: only the words around it are checked.
bool Contiene(const QString &frase, const QString &parte) { return frase.contains(parte); }

}  // namespace

// Slots with a twin ending in _data run once for each row of that twin, the others once. Each test
// makes its own Ambiente, and the screens it opens are deleted before that goes away.
class TestAiuto : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row. Without it a phrase left by an
    // earlier test could satisfy a check, or make spento fail, which wants the last phrase empty.
    void init() { Dimentica(); }

    // Each row fixes a screen, an exercise, a language and one of the two ways to ask for help.
    // The rows mix these instead of crossing them all; aiuto() then runs each row with the voice
    // off and on.
    void aiuto_data()
    {
        // The values of a row are streamed in the order of these columns, and QFETCH finds them by
        // these names, so a change here must be made in the rows and in aiuto() too.
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("tasto");   // F1, or the menu item
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("atteso");
        // The menu item's caption in the two languages, which goes into the column "voce".
        const QString aiuto = QStringLiteral("Aiuto"), help = QStringLiteral("Help");
        QTest::newRow("Formmag it F1") << "Formmag" << 0 << Italiano << true << aiuto
            << QString::fromUtf8("Confronta i due numeri: clicca > se quello a sinistra è maggiore, < se è minore, "
                                 "= se sono uguali.");
        QTest::newRow("Formmag en menu") << "Formmag" << 0 << Inglese << false << help
            << "Compare the two numbers: click > if the left one is greater, < if it is smaller, = if they are equal.";
        QTest::newRow("Form10 3 en F1") << "Form10" << 3 << Inglese << true << help
            << "Add one unit (1) to the number. Write the result and press Enter.";
        QTest::newRow("Form10 8 it menu") << "Form10" << 8 << Italiano << false << aiuto
            << QString::fromUtf8("Togli un decimo (0,1) dal numero. Scrivi il risultato e premi Invio.");
        QTest::newRow("FormGradi 2 it F1") << "FormGradi" << 2 << Italiano << true << aiuto
            << QString::fromUtf8("Ogni tacca della linea vale un centesimo. Quanto vale la tacca rossa? Conta le "
                                 "tacche dal numero scritto più vicino, scrivi il numero e premi Invio.");
        // The English texts keep the decimal comma, as in 34,5, so a translation with points would
        // not match.
        QTest::newRow("FormInsL 2 en menu") << "FormInsL" << 2 << Inglese << false << help
            << "The sign beside the digits tells the place of the digit before the comma: da beside 34,5 means "
               "34,5 tens. Drag each digit into the column of its place. Instead of dragging, you can tap the digit "
               "and then its place. With the keyboard: Tab to the digit, Space to pick it up, Tab or the arrows to "
               "the place, Space or Enter to put it down, Esc to leave it where it was.";
        // The pieces of a long text are joined by the compiler with nothing between them: the
        // blank at the end of each piece is part of the text compared.
        QTest::newRow("FormOrdl it menu") << "FormOrdl" << 0 << Italiano << false << aiuto
            << QString::fromUtf8("Ricostruisci l'abaco: trascina ogni simbolo nella sua casella, dalle migliaia ai "
                                 "millesimi. La casella rossa è quella delle unità. Invece di trascinare puoi "
                                 "toccare il simbolo e poi la sua casella. Con la tastiera: Tab fino al simbolo, "
                                 "Spazio per prenderlo, Tab o le frecce fino alla casella, Spazio o Invio per "
                                 "posarlo, Esc per lasciarlo dov'era.");
        QTest::newRow("For9999b en F1") << "For9999b" << 0 << Inglese << true << help
            << "Look at the abacus and count the beads on each wire. Write the number it shows and press Enter.";
        QTest::newRow("FormCola it F1") << "FormCola" << 0 << Italiano << true << aiuto
            << QString::fromUtf8("Addizione in colonna: trascina le cifre del primo numero nella prima riga e "
                                 "quelle del secondo nella seconda. Poi scrivi la somma una cifra alla volta, dai "
                                 "millesimi, e premi Invio dopo ogni cifra. Invece di trascinare puoi toccare la "
                                 "cifra e poi il suo posto. Con la tastiera: Tab fino alla cifra, Spazio per "
                                 "prenderla, Tab o le frecce fino al posto, Spazio o Invio per posarla, Esc per "
                                 "lasciarla dov'era.");
    }

    // The instruction in a box with the program's title, and read aloud when
    // reading aloud is on.
    void aiuto()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(bool, tasto);
        QFETCH(QString, voce);
        QFETCH(QString, atteso);
        // Both settings of the voice, each with a new environment, so the boxes and phrases of the
        // first turn cannot be counted in the second.
        for (bool leggi : {false, true}) {
            Ambiente amb;
            Schermata *s = ApriIn(amb, schermata, tipo, lingua, leggi);
            QVERIFY(s);
            QCOMPARE(Testo(s, QStringLiteral("mnuAiuto")), voce);
            // With the voice on, opening the screen has already said something. The last phrase,
            // the boxes and the spoken phrases are emptied here so that what is checked below
            // comes from the request for help alone.
            Dimentica();
            amb.messaggi.clear();
            amb.dette.clear();
            // The key goes to the widget that has the focus, as it would from the keyboard, and to
            // the screen when none has it. F1 must therefore work from inside an answer box too.
            if (tasto)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_F1);
            else
                ScegliMenu(s, QStringLiteral("mnuAiuto"));
            QCOMPARE(amb.messaggi.size(), 1);
            QCOMPARE(amb.messaggi[0].testo, atteso);
            // The title is the same in the English rows: it is not translated.
            QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("Uso dei numeri virgolati"));
            QCOMPARE(int(amb.messaggi[0].icona), int(Piattaforma::Icona::Informazione));
            QCOMPARE(int(amb.messaggi[0].bottoni), int(Piattaforma::Bottoni::Ok));
            // Said only with the choice on; given to the voice either way, for "Ripeti".
            QCOMPARE(Voce::UltimaFrase(), atteso);
            // With leggi false the list of spoken phrases must be empty, with leggi true it must
            // not.
            QCOMPARE(amb.dette.isEmpty(), !leggi);
            delete s;
        }
    }

    // Every exercise screen, for each of its exercises, has an instruction in
    // both languages; the English one is English, and without a language file
    // the built-in Italian one stands.
    void ogniSchermata()
    {
        const QStringList nomi = SchermateEsercizio();
        // The exact count also keeps the loops below from passing on an empty list. Registering or
        // removing an exercise screen means changing it.
        QCOMPARE(nomi.size(), 35);
        Ambiente amb;
        ConInglese(amb);
        for (const QString &n : nomi)
            for (int tipo : TipiEsercizio(n)) {
                // Istruzione reads the current language at each call, so changing the state
                // between calls is enough to get the three texts, with no screen opened.
                Stato().LinguaCorrente = Italiano;
                const QString it = Istruzione(n, tipo);
                Stato().LinguaCorrente = Inglese;
                const QString en = Istruzione(n, tipo);
                Stato().LinguaCorrente = QStringLiteral("Nessuna");
                const QString senza = Istruzione(n, tipo);
                const QString dove = QStringLiteral("%1 %2").arg(n).arg(tipo);
                // The name and number of the exercise go into the failure message, since one test
                // covers them all. The length limit, 511 characters, is the same for both
                // languages.
                QVERIFY2(!it.isEmpty() && it.size() <= 511, qPrintable(dove));
                // Being different from the Italian is what shows a missing translation: the
                // built-in text would otherwise stand in for it and not be empty.
                QVERIFY2(!en.isEmpty() && en != it && en.size() <= 511, qPrintable(dove));
                // A list of numbers is not told with commas beside decimal
                // commas: "1, 0,1, 0,01" reads as numbers that are not there.
                static const QRegularExpression virgolaTraNumeri(QStringLiteral("\\d, \\d"));
                // The pattern wants a blank after the comma: "1, 0,1" is caught at "1, 0", while
                // "0,1" alone passes.
                QVERIFY2(!virgolaTraNumeri.match(it).hasMatch(), qPrintable(dove + QLatin1Char(' ') + it));
                QVERIFY2(!virgolaTraNumeri.match(en).hasMatch(), qPrintable(dove + QLatin1Char(' ') + en));
                // Together these two say that Italian, an unknown language and the built-in text
                // all give the same words.
                QCOMPARE(senza, it);
                QCOMPARE(it, IstruzioneIncorporata(n, tipo));
            }
        // Exercises that differ are told apart.
        QVERIFY(IstruzioneIncorporata(QStringLiteral("Form10"), 3) != IstruzioneIncorporata(QStringLiteral("Form10"), 7));
        QVERIFY(IstruzioneIncorporata(QStringLiteral("FormInsL"), 1) != IstruzioneIncorporata(QStringLiteral("FormInsL"), 2));
        // A screen without an exercise gives an empty instruction, not some general text.
        QVERIFY(IstruzioneIncorporata(QStringLiteral("FormMenu"), 0).isEmpty());
    }

    // A language file replaces an instruction by screen, and by exercise.
    void dalFile()
    {
        Ambiente amb;
        // The file's name without its ending is the language's name set below. A key without a
        // number serves the screen, a number in brackets is the exercise.
        amb.ScriviFile(QStringLiteral("Prova.lng"),
                       "[Formmag]\r\nIstruzione.Text=\"uno\"\r\n[Form10]\r\nIstruzione(4).Text=\"due\"\r\n");
        Stato().LinguaCorrente = QStringLiteral("Prova");
        QCOMPARE(Istruzione(QStringLiteral("Formmag"), 0), QStringLiteral("uno"));
        QCOMPARE(Istruzione(QStringLiteral("Form10"), 4), QStringLiteral("due"));
        // Exercise 5 has no key in the file: the text for exercise 4 must not spill over to it,
        // and the built-in one stands.
        QCOMPARE(Istruzione(QStringLiteral("Form10"), 5), IstruzioneIncorporata(QStringLiteral("Form10"), 5));
    }

    // What each instruction must tell, and the wrong words it must not hold
    // any more, in both languages.
    void parole_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        // "ci" holds the phrases that must be in the instruction, "no" those that must not.
        QTest::addColumn<QStringList>("ci");
        QTest::addColumn<QStringList>("no");
        // The typed parameters turn the braced lists into QStringList; a braced list cannot be
        // written directly after <<.
        const auto riga = [](const char *nome, const QString &s, int t, const QString &l, const QStringList &ci,
                             const QStringList &no) { QTest::newRow(nome) << s << t << l << ci << no; };
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        riga("FormCent1 it", "FormCent1", 0, Italiano, {"parte blu", "numero con la virgola"}, {"bianchi"});
        riga("FormCent1 en", "FormCent1", 0, Inglese, {"blue part", "number with a comma"}, {"white"});
        // The point marks the thousands in both languages, as in 1.000, because the comma is taken
        // by the decimals.
        riga("Form10(2) it", "Form10", 2, Italiano, {u("uk migliaia"), "h centinaia", "da 1.000 in su", "punto"}, {});
        riga("Form10(2) en", "Form10", 2, Inglese, {"uk thousands", "h hundreds", "from 1.000 up", "point"}, {});
        // The value stands in brackets after its name: between commas, as in "un'unità, 1,", it
        // would be mixed up with a decimal comma.
        riga("Form10(3) it", "Form10", 3, Italiano, {u("un'unità (1)")}, {u("un'unità, 1,")});
        riga("Form10(4) it", "Form10", 4, Italiano, {"un decimo (0,1)"}, {"un decimo, 0,1,"});
        riga("Form10(5) en", "Form10", 5, Inglese, {"one hundredth (0,01)"}, {"one hundredth, 0,01,"});
        // The steps are joined by "oppure", or by "or" in English, for the same reason as in
        // ogniSchermata: "1, 0,1" could be read as other numbers.
        riga("Form10(6) it", "Form10", 6, Italiano, {"1 oppure 0,1 oppure 0,01 oppure 0,001"}, {"1, 0,1"});
        riga("Form10(6) en", "Form10", 6, Inglese, {"1 or 0,1 or 0,01 or 0,001"}, {"1, 0,1"});
        riga("Form10(8) en", "Form10", 8, Inglese, {"one tenth (0,1)"}, {"one tenth, 0,1,"});
        riga("Form10(10) it", "Form10", 10, Italiano, {"1 oppure 0,1 oppure 0,01 oppure 0,001"}, {"1, 0,1"});
        riga("Form10(10) en", "Form10", 10, Inglese, {"1 or 0,1 or 0,01 or 0,001"}, {"1, 0,1"});
        riga("FormeqL it", "FormeqL", 0, Italiano, {"dopo l'uguale", "lo stesso"}, {"nell'altro ordine"});
        riga("FormeqL en", "FormeqL", 0, Inglese, {"after the equals sign", "the same one"}, {"the other order"});
        riga("Formx10 it", "Formx10", 0, Italiano, {"intero", u("7 × 100 = 700")}, {});
        riga("Formx10 en", "Formx10", 0, Inglese, {"whole", u("7 × 100 = 700")}, {});
        // Two examples, one with a whole result and one that needs decimals: 700 : 100 = 7 and 7 :
        // 100 = 0,07. The colon is the division sign in English too.
        riga("Formd10 it", "Formd10", 0, Italiano, {"intero", "700 : 100 = 7", "7 : 100 = 0,07"}, {});
        riga("Formd10 en", "Formd10", 0, Inglese, {"whole", "700 : 100 = 7", "7 : 100 = 0,07"}, {});
        riga("Form17 it", "Form17", 0, Italiano, {"numero decimale"}, {"con la virgola"});
        riga("Form17 en", "Form17", 0, Inglese, {"decimal number"}, {"with a comma"});
        riga("Form100g it", "Form100g", 0, Italiano, {"dieci quadretti"}, {"colonna"});
        riga("Form100g en", "Form100g", 0, Inglese, {"ten small squares"}, {"column"});
        riga("Form1000g it", "Form1000g", 0, Italiano, {"dieci quadretti"}, {"colonna"});
        riga("Form1000g en", "Form1000g", 0, Inglese, {"ten small squares"}, {"column"});
        riga("Form18 it", "Form18", 0, Italiano, {"Parti dal numero scritto sotto le caselle"}, {u("più grande")});
        riga("Form18 en", "Form18", 0, Inglese, {"Start from the number written under the boxes"}, {"largest"});
        riga("Form19 it", "Form19", 0, Italiano, {"Parti dal numero scritto sotto le caselle"}, {u("più grande")});
        riga("Form19 en", "Form19", 0, Inglese, {"Start from the number written under the boxes"}, {"largest"});
        riga("Form15 it", "Form15", 0, Italiano, {u("ogni quadrato blu è un'unità intera")}, {});
        riga("Form15 en", "Form15", 0, Inglese, {"each blue square is one whole unit"}, {});
        // Backspace, or Delete, on the focused button takes a bead off, as the right button does.
        riga("For9999a it", "For9999a", 0, Italiano, {"Tab fino al bottone", "Backspace per toglierla"}, {});
        riga("For9999a en", "For9999a", 0, Inglese, {"Tab to the button", "Backspace to take one off"}, {});
    }
    void parole()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(QStringList, ci);
        QFETCH(QStringList, no);
        Ambiente amb;
        ConInglese(amb);
        Stato().LinguaCorrente = lingua;
        const QString t = Istruzione(schermata, tipo);
        // The search is for the exact letters, capitals included. Every row asks for at least one
        // phrase, so an empty instruction fails here and cannot pass merely for lacking the
        // unwanted words.
        for (const QString &p : ci)
            QVERIFY2(t.contains(p), qPrintable(QStringLiteral("«%1» not in «%2»").arg(p, t)));
        for (const QString &p : no)
            QVERIFY2(!t.contains(p), qPrintable(QStringLiteral("«%1» in «%2»").arg(p, t)));
    }

    // Every screen with a piece to drag tells, in both languages, that it can be
    // tapped and then tapped into place, or moved with the keys.
    void senzaTrascinare()
    {
        // Screens are chosen by what they contain: one counts as a drag screen if any widget in
        // it, at any depth, is a drag source. They are built but not opened, so the sources must
        // already be marked on construction.
        Ambiente amb;
        ConInglese(amb);
        const QStringList it = {"toccare", "Tab", "Spazio", "frecce", "Invio", "Esc"};
        const QStringList en = {"tap", "Tab", "Space", "arrows", "Enter", "Esc"};
        QStringList trovate;
        for (const QString &n : SchermateEsercizio()) {
            std::unique_ptr<Schermata> s(CreaSchermata(n));
            const QList<QWidget *> figli = s->findChildren<QWidget *>();
            if (std::none_of(figli.cbegin(), figli.cend(), [](QWidget *w) { return Trascina::ESorgente(w); }))
                continue;
            trovate << n;
            // Each exercise is checked against its own language's words. "Tab" and "Esc" are the
            // same in both lists, being names of keys.
            for (int tipo : TipiEsercizio(n))
                for (const auto &[lingua, parole] : {std::pair(Italiano, it), std::pair(Inglese, en)}) {
                    Stato().LinguaCorrente = lingua;
                    const QString t = Istruzione(n, tipo);
                    for (const QString &p : parole)
                        QVERIFY2(t.contains(p), qPrintable(QStringLiteral("%1 %2: «%3» not in «%4»")
                                                               .arg(n).arg(tipo).arg(p, t)));
                }
        }
        trovate.sort();
        // The exact list, sorted first so that the order of registration does not matter, shows
        // that the sources were really found. A new screen with pieces to drag must be added here.
        QCOMPARE(trovate, QStringList({"FormCola", "FormColb", "FormInsL", "FormInsL1", "FormOrdl"}));
    }

    // The screens whose exercise does not say what to do show their
    // instruction, in the language they open in, in about the box's own type
    // at the smallest, the largest and the upright display; read aloud, it is
    // said once.
    void riquadri_data()
    {
        // Twelve exercises, two languages and three displays make 72 rows, with names such as
        // "Form10(2) English 800x600".
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QSize>("display");
        const QList<std::pair<const char *, int>> schermate = {
            {"Form1000a", 0}, {"Form10", 1}, {"Form10", 2}, {"Form10", 6}, {"Form10", 9}, {"Form17", 0},
            {"Form20", 0},    {"FormSimL", 0}, {"FormSimL1", 0}, {"FormOrdl", 0}, {"FormInsL", 1}, {"FormInsL", 2}};
        for (const auto &[nome, tipo] : schermate)
            for (const QString &lingua : {Italiano, Inglese})
                for (const QSize &d : {QSize(800, 600), QSize(1920, 1080), QSize(768, 1024)})
                    QTest::newRow(qPrintable(QStringLiteral("%1(%2) %3 %4x%5")
                                                 .arg(QLatin1String(nome)).arg(tipo).arg(lingua)
                                                 .arg(d.width()).arg(d.height())))
                        << QString::fromLatin1(nome) << tipo << lingua << d;
    }
    void riquadri()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        Schermata *s = ApriIn(amb, schermata, tipo, lingua, true);
        QVERIFY(s);
        auto *box = Controllo<Etichetta>(s, QStringLiteral("EtichettaIstruzione"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        const QString istruzione = Istruzione(schermata, tipo);
        // The box must hold the whole instruction, unshortened. The size check after it compares
        // points: with a 12 pt box font the text may be drawn at 10,8 pt, not smaller.
        QCOMPARE(box->text(), istruzione);
        // The box has room for its text: it is not drawn much smaller to fit.
        QVERIFY2(box->CarattereDisegnato().pointSizeF() >= 0.9 * box->font().pointSizeF(),
                 qPrintable(QStringLiteral("%1 pt drawn in %2 pt").arg(box->font().pointSizeF())
                                .arg(box->CarattereDisegnato().pointSizeF())));
        // Two conditions compared with each other: in English the text must differ from the
        // built-in one, in Italian it must be equal to it.
        QCOMPARE(lingua == Inglese, istruzione != IstruzioneIncorporata(schermata, tipo));
        // Whatever the opening left in the event queue is carried out before the last phrase is
        // read.
        QCoreApplication::processEvents();
        const QString frase = Voce::UltimaFrase();
        // The instruction is also the text of a box on the screen, so reading out both the
        // instruction and the screen's texts would say it twice.
        QVERIFY2(frase.count(istruzione) <= 1, qPrintable(frase));
        delete s;
    }

    // Praise says nothing of who is praised: no "bravo" or "brava" in what the
    // program says or shows, in either language.
    void lodeNeutra()
    {
        // The word boundaries leave longer words such as "bravura" alone. The four endings also
        // cover the plurals, and with them the English word "brave".
        static const QRegularExpression brav(QStringLiteral("\\bbrav[oaie]\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        Ambiente amb;
        ConInglese(amb);
        for (const QString &lingua : {Italiano, Inglese, QStringLiteral("Nessuna")}) {
            // The third language has no file, so the built-in texts are searched as well.
            Stato().LinguaCorrente = lingua;
            // The verdicts and the solved-exercise texts are not instructions of a screen, so they
            // are put in by hand beside those gathered by the loops.
            QStringList testi = {FraseEsito(true), FraseEsito(false), IstruzioneRisolta(QStringLiteral("FormCola")),
                                 IstruzioneRisolta(QStringLiteral("FormColb"))};
            for (const QString &n : SchermateEsercizio())
                for (int tipo : TipiEsercizio(n))
                    testi << Istruzione(n, tipo);
            for (const QString &t : testi)
                QVERIFY2(!brav.match(t).hasMatch(), qPrintable(lingua + QStringLiteral(": ") + t));
        }
        // Every text of both files, whatever its key.
        for (const QString &lingua : {Italiano, Inglese}) {
            // Read from the program's folder, not from the test's copy. Both files must be there,
            // or the test fails on opening them.
            QFile f(QCoreApplication::applicationDirPath() + QLatin1Char('/') + lingua + QStringLiteral(".lng"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Latin-1 gives one character for each byte and cannot fail, and the word looked for
            // has plain letters only.
            const QString tutto = QString::fromLatin1(f.readAll());
            const QRegularExpressionMatch m = brav.match(tutto);
            QVERIFY2(!m.hasMatch(), qPrintable(lingua + QStringLiteral(": ") + m.captured()));
        }
    }

    // Typed numbers: the exercise on opening, the answer with its verdict, a
    // badly written answer alone, the next exercise on "avanti".
    void numeriScritti()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("Form2"), 0, Italiano, true);
        const QString istruzione = Istruzione(QStringLiteral("Form2"), 0);
        QString frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(istruzione + QLatin1Char(' ')), qPrintable(frase));
        // The question is a sum that must make 1, with the second number to be found, which is why
        // the 2 typed below is wrong.
        QVERIFY2(frase.contains(QStringLiteral("+")) && frase.contains(QStringLiteral("=1")), qPrintable(frase));
        QVERIFY(!frase.contains(QStringLiteral("Esatti")));   // not the score panel
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        QVERIFY(box);
        Scrivi(box, QStringLiteral("2"));
        PremiInvio(box);
        // The phrase with the verdict is looked at only after the pending events have run; here
        // and below, the same step follows each Invio.
        QCoreApplication::processEvents();
        frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(QStringLiteral("Hai scritto ")), qPrintable(frase));
        QVERIFY2(frase.endsWith(QString::fromUtf8(" Non è giusto: riprova.")), qPrintable(frase));
        box->clear();
        // The right answer is asked of the screen, since the test does not know which numbers were
        // drawn. The box is cleared first so that the digits of the wrong answer are not left in
        // front of it.
        Scrivi(box, Formatta(qobject_cast<SchermataEsercizio *>(s)->ValoreAtteso(), QStringLiteral("##0.###")));
        PremiInvio(box);
        QCoreApplication::processEvents();
        frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(QStringLiteral("Hai scritto ")) && frase.endsWith(QStringLiteral(" Giusto, ben fatto!")),
                 qPrintable(frase));
        // Emptied so that, if the next exercise were not read, the check would find no phrase. No
        // events are run after the click: the reading must happen within it.
        Dimentica();
        Clicca(s, QStringLiteral("BottoneAvanti"));
        QVERIFY2(Voce::UltimaFrase().startsWith(istruzione), qPrintable(Voce::UltimaFrase()));
        // A number written badly scores nothing: the answer is said alone.
        Scrivi(box, QStringLiteral("1,,2"));
        PremiInvio(box);
        QCoreApplication::processEvents();
        QVERIFY2(Voce::UltimaFrase().startsWith(QStringLiteral("Hai scritto ")), qPrintable(Voce::UltimaFrase()));
        QVERIFY(!Voce::UltimaFrase().contains(QStringLiteral("giusto")));
        // F2 says the last sentence again: the screen has the key.
        bool f2 = false;
        // This only looks for the shortcut among the screen's actions; f2Ripete presses the key.
        for (QAction *a : s->actions())
            f2 = f2 || a->shortcut() == QKeySequence(Qt::Key_F2);
        QVERIFY(f2);
        delete s;
    }

    // The chart of the places above the operation is not read, the operation is.
    void senzaTabellaDeiPosti()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("Formx10"), 0, Italiano, true);
        const QString frase = Voce::UltimaFrase();
        // An operation such as "7 x 10 =" followed by the full stop that closes the sentence.
        QVERIFY2(frase.contains(QRegularExpression(QStringLiteral("\\d x \\d+ =\\."))), qPrintable(frase));
        QVERIFY2(!frase.contains(QStringLiteral("h da u d c m")), qPrintable(frase));
        delete s;
    }

    // In English the words said of an answer are English.
    void verdettoInglese()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("Form20"), 0, Inglese, true);
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        QVERIFY(box);
        // The test stands on 9 being a wrong answer to the exercise that ApriIn opens.
        Scrivi(box, QStringLiteral("9"));
        PremiInvio(box);
        QCoreApplication::processEvents();
        QVERIFY2(Voce::UltimaFrase().startsWith(QStringLiteral("You wrote ")) &&
                     Voce::UltimaFrase().endsWith(QStringLiteral(" That is not right: try again.")),
                 qPrintable(Voce::UltimaFrase()));
        delete s;
    }

    // Reading aloud off: nothing is said, whatever happens.
    void spento()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("Form2"), 0, Italiano, false);
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        Scrivi(box, QStringLiteral("2"));
        PremiInvio(box);
        QCoreApplication::processEvents();
        // With the voice off the answer's phrase is not even remembered. The help text is
        // different: aiuto() finds it kept as the last phrase in both settings.
        QVERIFY(Voce::UltimaFrase().isEmpty());
        delete s;
    }

    // F2 says the last sentence again, in the same words.
    void f2Ripete()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("Form2"), 0, Italiano, true);
        QCoreApplication::processEvents();
        QVERIFY(!amb.dette.isEmpty());
        // What was really spoken is taken, not the last phrase remembered, and the list is emptied
        // so that the one entry counted below is the repetition.
        const QString ultima = amb.dette.last().frase;
        amb.dette.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_F2);
        QCOMPARE(amb.dette.size(), 1);
        QCOMPARE(amb.dette[0].frase, ultima);
        delete s;
    }

    // A picture whose squares are the question: once all are drawn, the screen
    // is read without telling how many are yellow.
    void grafica()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("FormCent"), 0, Italiano, true);
        const QString frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(qobject_cast<SchermataEsercizio *>(s)->IstruzioneBreve()), qPrintable(frase));
        // The sentence may hold no digit and no percent sign at all, since either could give the
        // answer away.
        QVERIFY2(!frase.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(frase));
        QVERIFY(!frase.contains(QLatin1Char('%')));
        delete s;
    }

    // The digit row: the number is read as one number, not digit by digit.
    void rigaDiCifre()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("Form11"), 0, Italiano, true);
        const QString frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(qobject_cast<SchermataEsercizio *>(s)->IstruzioneBreve()), qPrintable(frase));
        // Two readings are accepted: the sentence ends with the whole number of the row, or it has
        // no digit in it. A number told digit by digit would fail both.
        QVERIFY2(frase.endsWith(QLatin1Char(' ') + NumeroDellaRiga(s)) ||
                     !frase.contains(QRegularExpression(QStringLiteral("\\d"))),
                 qPrintable(frase));
        delete s;
    }

    // Drag and drop: the digits to drag are read; a wrong drop is said.
    void trascina()
    {
        Ambiente amb;
        Schermata *s = ApriIn(amb, QStringLiteral("FormInsL1"), 0, Italiano, true);
        const QString frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(qobject_cast<SchermataEsercizio *>(s)->IstruzioneBreve()), qPrintable(frase));
        // The caption is trimmed because a digit can carry a leading blank; the search below then
        // puts back exactly one blank before it.
        const QString cifra = Testo(s, QStringLiteral("ComandoNumero"), 0).trimmed();
        QVERIFY(!cifra.isEmpty());
        QVERIFY2(frase.contains(QLatin1Char(' ') + cifra), qPrintable(frase));
        // No number of units reaches the thousands.
        Trascina::Rilascia(Controllo<QWidget>(s, QStringLiteral("EtNumero"), 0),
                           Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), 0));
        QCOMPARE(int(Stato().ContaErrati), 1);
        // A wrong drop is told by the verdict alone, without the "Hai scritto" that goes before it
        // for a typed answer.
        QCOMPARE(Voce::UltimaFrase(), QString::fromUtf8("Non è giusto: riprova."));
        delete s;
    }
};

// Supplies main() with the application object that widgets need. The .moc include that follows is
// required because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestAiuto)
#include "test_aiuto.moc"
