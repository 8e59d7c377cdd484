// Reading aloud: numbers and signs said as a teacher says them, the choice that
// lets the voice speak, the menu item that says what to install. The real
// engine has a test of its own, with a speech service of its own.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QtTest>
#include <optional>

#include "app/modulo1.h"
#include "services/lingua.h"
#include "services/motorevoce.h"
#include "services/stato.h"
#include "services/voce.h"
#include "supporto.h"

namespace {

// The value is given in ten-thousandths, which keeps the test tables free of floating point: 3500
// is 0,35, 10000 is 1 and 230000000 is 23.000.
NumeroFisso N(qint64 diecimillesimi) { return NumeroFisso::DaDiecimillesimi(diecimillesimi); }

// Looks for the Qt speech library among the files mapped into this process, which Linux lists in
// /proc/self/maps. It counts as loaded however it got there, linked or opened at run time. A list
// that cannot be opened gives false.
bool ModuloCaricato()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("libQt6TextToSpeech");
}

// Sets the language in the shared state. English also needs its English.lng in the folder of the
// Ambiente, so it is copied there from beside the test program; Italian is chosen by name alone.
// Call it once the Ambiente exists and before opening a screen or asking for words.
void UsaLingua(Ambiente &amb, bool inglese)
{
    if (inglese) {
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                    amb.cartella() + QStringLiteral("/English.lng"));
        Stato().LinguaCorrente = QStringLiteral("English");
    } else {
        Stato().LinguaCorrente = QStringLiteral("Italiano");
    }
}

}  // namespace

// QtTest runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name, which then runs once per row. The slots share one
// process and one Stato(), so those that touch settings or screens first make an Ambiente of their
// own.
class TestVoce : public QObject {
    Q_OBJECT

private slots:
    // A count of -1 says only the decimals the value needs, so 5000 is "zero virgola cinque". A
    // count of 0 or more says that many, as the number was written.
    void paroleItaliane_data()
    {
        QTest::addColumn<NumeroFisso>("n");
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("atteso");
        // The expected words go through fromUtf8 because some have accents, as in "ventitré".
        const auto r = [](const char *nome, qint64 d, int dec, const char *atteso) {
            QTest::newRow(nome) << N(d) << dec << QString::fromUtf8(atteso);
        };
        r("0", 0, -1, "zero");
        r("3", 30000, -1, "tre");
        r("13", 130000, -1, "tredici");
        r("21", 210000, -1, "ventuno");
        // "tre" takes its accent only where a word ends: "ventitré" and "milletré" have it,
        // "ventitremila" does not, since "mila" follows in the same word.
        r("23", 230000, -1, "ventitré");
        // The tens lose their last vowel before "uno" and "otto": venti and otto give "ventotto".
        // "cento" loses its own before "otto" and "ottanta" but keeps it before "uno", as in
        // "centouno".
        r("28", 280000, -1, "ventotto");
        r("38", 380000, -1, "trentotto");
        r("100", 1000000, -1, "cento");
        r("101", 1010000, -1, "centouno");
        r("108", 1080000, -1, "centotto");
        r("180", 1800000, -1, "centottanta");
        r("999", 9990000, -1, "novecentonovantanove");
        // One thousand is "mille", without a count before it; from two thousand on the word is
        // "mila", joined to its count.
        r("1.000", 10000000, -1, "mille");
        r("1.001", 10010000, -1, "milleuno");
        r("1.003", 10030000, -1, "milletré");
        r("1.200", 12000000, -1, "milleduecento");
        r("1.234", 12340000, -1, "milleduecentotrentaquattro");
        r("2.000", 20000000, -1, "duemila");
        r("21.000", 210000000, -1, "ventunmila");
        r("100.000", 1000000000, -1, "centomila");
        // Millions stand as a word apart, with "un" and the singular for one, while the thousands
        // after them are a single word: "un milione duecentomila".
        r("1.000.000", 10000000000, -1, "un milione");
        r("1.200.000", 12000000000, -1, "un milione duecentomila");
        r("3.000.003", 30000030000, -1, "tre milioni tre");
        // A group of zeros is passed over: 3.000.003 has no thousands, so "tre" comes straight
        // after the millions.
        r("21.000.000", 210000000000, -1, "ventun milioni");
        r("23.000", 230000000, -1, "ventitremila");
        r("23.000.000", 230000000000, -1, "ventitré milioni");
        r("103.000.000", 1030000000000, -1, "centotré milioni");
        r("23.000.000.000", 230000000000000, -1, "ventitré miliardi");
        // Both forms of "tre" in one number: accented before the blank and at the end, plain
        // before "mila".
        r("23.023.023", 230230230000, -1, "ventitré milioni ventitremilaventitré");
        r("1.000.000.000", 10000000000000, -1, "un miliardo");
        r("0,35", 3500, -1, "zero virgola trentacinque");
        r("0,5", 5000, -1, "zero virgola cinque");
        // Zeros right after the comma are said one by one and the rest is read as a whole number:
        // 0,05 is "zero" and then "cinque", while 0,108 has no such zero and is "centotto".
        r("0,05", 500, -1, "zero virgola zero cinque");
        r("0,005", 50, -1, "zero virgola zero zero cinque");
        r("0,108", 1080, -1, "zero virgola centotto");
        r("1.234,05", 12340500, -1, "milleduecentotrentaquattro virgola zero cinque");
        // The same value as 0,5, but with two decimals asked for the fraction is 50, hence
        // "cinquanta".
        r("0,50 as written", 5000, 2, "zero virgola cinquanta");
        r("0,050 as written", 500, 3, "zero virgola zero cinquanta");
        r("1,0 as written", 10000, 1, "uno virgola zero");
        // With no decimals asked for, the fraction is dropped and not rounded up: 2,5 gives "due",
        // not "tre".
        r("2,5 said whole", 25000, 0, "due");
        // The whole part of -5000 ten-thousandths is 0 and has no sign of its own, so "meno" has
        // to come from the sign of the full value.
        r("-0,5", -5000, -1, "meno zero virgola cinque");
        r("-21", -210000, -1, "meno ventuno");
    }
    void paroleItaliane()
    {
        QFETCH(NumeroFisso, n);
        QFETCH(int, decimali);
        QFETCH(QString, atteso);
        QCOMPARE(Voce::InParole(n, decimali), atteso);
    }

    // English says the decimals digit by digit, so 0,35 is "three five" where Italian says
    // "trentacinque". There is no column for the decimals, as InParoleInglese is called here with
    // the number alone.
    void paroleInglesi_data()
    {
        QTest::addColumn<NumeroFisso>("n");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("0,35") << N(3500) << "zero point three five";
        QTest::newRow("0,05") << N(500) << "zero point zero five";
        QTest::newRow("21") << N(210000) << "twenty-one";
        QTest::newRow("180") << N(1800000) << "one hundred and eighty";
        QTest::newRow("2.000") << N(20000000) << "two thousand";
        // "and" comes before a last part below one hundred, even with no hundreds: 2.005 is "two
        // thousand and five". In 2.150 it moves behind the hundreds, "one hundred and fifty".
        QTest::newRow("2.005") << N(20050000) << "two thousand and five";
        QTest::newRow("2.050") << N(20500000) << "two thousand and fifty";
        QTest::newRow("2.150") << N(21500000) << "two thousand one hundred and fifty";
        QTest::newRow("1.000.050") << N(10000500000) << "one million and fifty";
        QTest::newRow("1.234,05") << N(12340500) << "one thousand two hundred and thirty-four point zero five";
        QTest::newRow("1.000.000") << N(10000000000) << "one million";
        QTest::newRow("-0,5") << N(-5000) << "minus zero point five";
    }
    void paroleInglesi()
    {
        QFETCH(NumeroFisso, n);
        QFETCH(QString, atteso);
        QCOMPARE(Voce::InParoleInglese(n), atteso);
    }

    // Whole sentences, in which numbers are found and replaced while the words around them stay.
    // The locale chooses only the words: figures are read in the Italian way in English too, with
    // the comma for decimals and the point for thousands.
    void fraseDaDire_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("decimals and thousands")
            << "Scrivi 0,35 e 1.234,05." << "it"
            << "Scrivi zero virgola trentacinque e milleduecentotrentaquattro virgola zero cinque.";
        QTest::newRow("quotation marks left out") << QString::fromUtf8("«2.000» e \"21\"") << "it"
                                                  << QString::fromUtf8("duemila e ventuno");
        // The decimals are counted in the text, not taken from the value: 0,50 and 0,5 are equal
        // yet are said differently, as a pupil who compares them needs to hear.
        QTest::newRow("zeros written are said") << "0,50 = 0,5" << "it"
                                                << "zero virgola cinquanta uguale zero virgola cinque";
        QTest::newRow("a minus sign") << "da -0,5 a 3" << "it" << "da meno zero virgola cinque a tre";
        QTest::newRow("a minus between numbers") << "3-2" << "it" << "tre meno due";
        // Digits that follow a letter directly belong to a name and are left alone.
        QTest::newRow("digits inside a word stay") << "Form10 e x2" << "it" << "Form10 e x2";
        QTest::newRow("a count before a word") << "28 quadretti" << "it" << "ventotto quadretti";
        QTest::newRow("English") << "Write 0,35 or 2.000" << "en" << "Write zero point three five or two thousand";
        // Twenty nines are more than a qint64 can hold (about 9,2 × 10^18), so the figures must
        // come back untouched, not as a wrong number.
        QTest::newRow("beyond the range stays") << "99999999999999999999" << "it" << "99999999999999999999";
        // Unicode counts the Arabic three and the raised two as digits as well; only 0 to 9 are to
        // be turned into words.
        QTest::newRow("other digits stay") << QString::fromUtf8("٣ e x²") << "it" << QString::fromUtf8("٣ e x²");
        // What a pupil typed is said as typed.
        QTest::newRow("leading zeros") << "040 e 00,5" << "it" << "zero quaranta e zero zero virgola cinque";
        // The leading zero is said and then the rest as a number: "zero", then 40. The value alone
        // would lose that zero.
        QTest::newRow("leading zeros, English") << "040" << "en" << "zero forty";
        // Six decimals, where a number in ten-thousandths holds four. The words must therefore
        // come from the text: 123456 is read as one whole number.
        QTest::newRow("more decimals than kept") << "0,123456" << "it"
                                                 << "zero virgola centoventitremilaquattrocentocinquantasei";
        // The same need in English, where the five decimals are said digit by digit.
        QTest::newRow("more decimals than kept, English") << "0,12345" << "en"
                                                          << "zero point one two three four five";
    }
    void fraseDaDire()
    {
        QFETCH(QString, testo);
        QFETCH(QString, locale);
        QFETCH(QString, atteso);
        QCOMPARE(Voce::FraseDaDire(testo, locale), atteso);
    }

    // Every sign is said in words, whatever the speech service does with signs;
    // numbers side by side are said apart.
    void segniEVicini_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("atteso");
        const auto it = [](const char *nome, const char *testo, const char *atteso) {
            QTest::newRow(nome) << QString::fromUtf8(testo) << "it" << QString::fromUtf8(atteso);
        };
        const auto en = [](const char *nome, const char *testo, const char *atteso) {
            QTest::newRow(nome) << QString::fromUtf8(testo) << "en" << QString::fromUtf8(atteso);
        };
        // Signs are replaced also where words and not numbers stand beside them, as in an
        // instruction about which button to click.
        it("comparison signs", "Clicca > se è maggiore, < se è minore, = se sono uguali",
           "Clicca maggiore di se è maggiore, minore di se è minore, uguale se sono uguali");
        // The true minus sign, U+2212; the next row has the keyboard's hyphen and must sound the
        // same.
        it("a subtraction", "94 − 1 =", "novantaquattro meno uno uguale");
        it("a hyphen as minus", "94 - 1 =", "novantaquattro meno uno uguale");
        it("an addition without blanks", "0,011+1=", "zero virgola zero undici più uno uguale");
        // The letter x means times only with a number on both sides, in either case and with or
        // without blanks. In "box 3" and "3 x" it stays a letter.
        it("times as x", "2 x 1000", "due per mille");
        it("times as X, without blanks", "2X1000", "due per mille");
        it("times as a sign", "3×0,1", "tre per zero virgola uno");
        // A colon between two numbers is a division. After a word, or between a number and a word,
        // it becomes a comma, which the voice makes a pause.
        it("divided by as a colon", "0,47 : 10 =", "zero virgola quarantasette diviso dieci uguale");
        it("divided by, without blanks", "6:3", "sei diviso tre");
        it("divided by as a sign", "6 ÷ 3", "sei diviso tre");
        it("less than, without blanks", "0,5<0,7", "zero virgola cinque minore di zero virgola sette");
        // A bracket at either end of the sentence leaves nothing behind, so no comma is put before
        // "meno".
        it("a negative number in brackets", "(−3)", "meno tre");
        // A hyphen with no number after it is no subtraction, with blanks around it or without.
        it("a hyphen in a word stays", "una parola-chiave", "una parola-chiave");
        it("a dash between words stays", "Parti - e completa", "Parti - e completa");
        it("a colon after a word is a pause", "Per esempio 10: un migliaio", "Per esempio dieci, un migliaio");
        // A place symbol is named when a number follows it after a blank: "k 1" is "migliaia uno".
        // The colon later in the sentence still becomes a pause.
        it("a place before a number is named", "Per esempio k 1 = h 10: un migliaio",
           "Per esempio migliaia uno uguale centinaia dieci, un migliaio");
        it("the places of a number", "u 4 d 8 c 7", "unità quattro decimi otto centesimi sette");
        // "da" is both the symbol for tens and a common Italian word. Before a number the word
        // wins, though NomePosto on its own gives "decine" for it.
        it("da before a number is a word", "Parti da 3", "Parti da tre");
        // With no number after it, the letter is not named as a place.
        it("a symbol alone stays", "0,7 = 7 d", "zero virgola sette uguale sette d");
        it("a symbol glued to a number stays", "c9", "c9");
        en("a place before a number is named", "For example k 1 = h 10", "For example thousands one equals hundreds ten");
        it("a button's name in quotes", "Se non c'è, premi «Non ci sono i centesimi».",
           "Se non c'è, premi Non ci sono i centesimi.");
        // Both brackets become commas, and the blank before the opening one goes, so no comma
        // floats between two blanks.
        it("brackets are pauses", "Ora somma i decimi (con il riporto, se c'è) e premi Invio.",
           "Ora somma i decimi, con il riporto, se c'è, e premi Invio.");
        it("a number in brackets", "Aggiungi un decimo (0,1) al numero", "Aggiungi un decimo, zero virgola uno, al numero");
        // Before a full stop the closing bracket adds nothing, or the sentence would end in a
        // comma and a stop.
        it("a symbol in brackets", "Filo delle unità (u).", "Filo delle unità, u.");
        it("a semicolon", "Scrivi: 3; poi 4", "Scrivi, tre, poi quattro");
        it("x in words stays", "xilofono, box 3 e 3 x", "xilofono, box tre e tre x");
        // Without the added comma the two numbers would run together as "due zero virgola
        // trecentotrentotto", and the pupil could not tell where one ends.
        it("two numbers apart", "2 0,338", "due, zero virgola trecentotrentotto");
        it("two decimals apart", "0,5   5,101", "zero virgola cinque, cinque virgola centouno");
        // A line break parts two numbers as a blank does.
        it("a count before the number", "su 100\n8,56", "su cento, otto virgola cinquantasei");
        // A comma followed by a blank belongs to the list, one between digits to the number: "1,
        // 0,1" is two numbers, and no second comma is added.
        it("a list keeps its commas", "1, 0,1 o 0,01", "uno, zero virgola uno o zero virgola zero uno");
        // Letters glued behind a number are set apart from it, so that "tre" and "da" do not
        // merge, while letters glued in front, as in "c9", keep the figures as they are.
        it("a number before a word", "3da = 30u", "tre da uguale trenta u");
        en("comparison signs", "click > if greater, < if smaller, = if equal",
           "click greater than if greater, less than if smaller, equals if equal");
        // In a sentence the hyphen of "ninety-four" becomes a blank, although InParoleInglese
        // writes one, so no hyphen is left that could be taken for a sign.
        en("a subtraction", "94 − 1 =", "ninety four minus one equals");
        en("a hyphen as minus", "1,011 - 1 =", "one point zero one one minus one equals");
        en("an addition", "3 + 2", "three plus two");
        en("times", "0,47 x 10 =", "zero point four seven times ten equals");
        en("divided by", "0,47 : 10 =", "zero point four seven divided by ten equals");
        en("two numbers apart", "0,5 5,101", "zero point five, five point one zero one");
    }
    void segniEVicini()
    {
        QFETCH(QString, testo);
        QFETCH(QString, locale);
        QFETCH(QString, atteso);
        QCOMPARE(Voce::FraseDaDire(testo, locale), atteso);
    }

    // What the screens give the voice: the signs in words, numbers apart.
    void schermate_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("inglese");
        QTest::addColumn<QString>("sentito");
        // "sentito" is only a part of what is said, since a screen may add instructions around its
        // exercise.
        const auto r = [](const char *nome, const char *schermata, int tipo, bool en, const char *sentito) {
            QTest::newRow(nome) << schermata << tipo << en << QString::fromUtf8(sentito);
        };
        r("Formmag", "Formmag", 0, false, "due, zero virgola trecentotrentotto");
        // The type tells the exercises of one screen apart: on Form10, 3 gives the addition here
        // and 7 the subtraction in the next row.
        r("Form10 add", "Form10", 3, false, "zero virgola zero undici più uno uguale");
        r("Form10 take away, English", "Form10", 7, true, "one point zero one one minus one equals");
        r("Formx10, English", "Formx10", 0, true, "zero point four seven times ten equals");
        r("Formd10", "Formd10", 0, false, "zero virgola quarantasette diviso dieci uguale");
        r("FormeqL", "FormeqL", 0, false, "zero virgola undici uguale");
    }
    void schermate()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(bool, inglese);
        QFETCH(QString, sentito);
        Ambiente amb;
        UsaLingua(amb, inglese);
        // The numbers in the expected sentences go with this call; with another argument the table
        // would have to be checked again.
        amb.RndLibero(11);
        Stato().TipoEsercizio = qint16(tipo);
        // Set before the screen opens, because the sentence looked at below is said during the
        // opening.
        Stato().LeggiAdAltaVoce = true;
        QVERIFY(amb.Apri(schermata));
        QVERIFY(!amb.dette.isEmpty());
        const QString detto = amb.dette.last().frase;
        QVERIFY2(detto.contains(sentito), qPrintable(detto));
        // The hyphen comes first in the brackets so that it stands for itself and not for a range.
        // The three codes are the minus, times and division signs; with the digits, none of these
        // may be left in the sentence.
        static const QRegularExpression segnoOCifra(QStringLiteral("[-+\\x{2212}\\x{00D7}\\x{00F7}=<>0-9]"));
        QVERIFY2(!detto.contains(segnoOCifra), qPrintable(detto));
    }

    void nomePosto_data()
    {
        QTest::addColumn<bool>("inglese");
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<QString>("atteso");
        const auto r = [](bool en, const char *simbolo, const char *atteso) {
            // The language is part of the row's name because most symbols appear in both
            // languages.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(en ? "en" : "it", simbolo)))
                << en << QString::fromUtf8(simbolo) << QString::fromUtf8(atteso);
        };
        r(false, "u", "unità");
        r(false, "da", "decine");
        r(false, "h", "centinaia");
        r(false, "k", "migliaia");
        // "uk" and "uK" name the same place as "k". Case matters elsewhere: "d" is the tenths,
        // while "D" is no symbol and gives an empty name.
        r(false, "uk", "migliaia");
        r(false, "uK", "migliaia");
        r(false, "d", "decimi");
        r(false, "c", "centesimi");
        r(false, "m", "millesimi");
        r(false, "e", "");
        r(false, "D", "");
        r(false, "", "");
        r(true, "u", "units");
        r(true, "da", "tens");
        r(true, "h", "hundreds");
        r(true, "uk", "thousands");
        r(true, "d", "tenths");
        r(true, "c", "hundredths");
        r(true, "m", "thousandths");
    }
    // NomePosto takes no locale, unlike FraseDaDire: it follows the language in the shared state,
    // which must be set before the call.
    void nomePosto()
    {
        QFETCH(bool, inglese);
        QFETCH(QString, simbolo);
        QFETCH(QString, atteso);
        Ambiente amb;
        UsaLingua(amb, inglese);
        QCOMPARE(Voce::NomePosto(simbolo), atteso);
    }

    // Nothing of the speech library is in the process at the start, nor once the
    // main menu and its choices are open.
    void nienteVoceAllAvvio()
    {
        Ambiente amb;
        amb.Rnd({Ambiente::V(0, 18), Ambiente::V(0, 18)});
        QVERIFY(Main());
        Clicca(Ambiente::Corrente(), QStringLiteral("BottoneAvvio"));
        Schermata *menu = Ambiente::Corrente();
        QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
        auto *opzioni = qobject_cast<QMenu *>(menu->Trova(QStringLiteral("mnuOpzioni")));
        opzioni->popup(QPoint(0, 0));
        opzioni->hide();
        // This holds for the whole process, so a slot that loads the speech library must not be
        // placed ahead of this one.
        QVERIFY(!ModuloCaricato());
        RilasciaBloccoCopiaUnica();
    }

    void leggiSoloConLaScelta_data()
    {
        QTest::addColumn<bool>("inglese");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Italian") << false << "Colora zero virgola trentacinque" << "it";
        QTest::newRow("English") << true << "Colora zero point three five" << "en";
    }
    void leggiSoloConLaScelta()
    {
        QFETCH(bool, inglese);
        QFETCH(QString, atteso);
        QFETCH(QString, locale);
        Ambiente amb;
        UsaLingua(amb, inglese);
        const QString testo = QStringLiteral("Colora 0,35");
        // A second sentence follows so that the test can tell that only the latest is kept for
        // "Ripeti".
        Voce::Leggi(QStringLiteral("prima"));
        Voce::Leggi(testo);
        Voce::Ripeti();
        QVERIFY(amb.dette.isEmpty());
        // The sentence is kept as it was given, with its figures, even while reading is off. The
        // words are made only when it is said.
        QCOMPARE(Voce::UltimaFrase(), testo);

        // Once the choice is on, "Ripeti" says what was given while it was off.
        Stato().LeggiAdAltaVoce = true;
        Voce::Ripeti();
        // One sentence and not two: turning the choice on does not bring back what was skipped.
        QCOMPARE(amb.dette.size(), 1);
        QCOMPARE(amb.dette[0].frase, atteso);
        QCOMPARE(amb.dette[0].locale, locale);
        Voce::Leggi(QStringLiteral("21"));
        QCOMPARE(amb.dette.size(), 2);
        QCOMPARE(amb.dette[1].frase, inglese ? QStringLiteral("twenty one") : QStringLiteral("ventuno"));
        QCOMPARE(Voce::UltimaFrase(), QStringLiteral("21"));
    }

    // The cause travels as an int, which QtTest can hold in a table as it is, and is turned back
    // into the enum inside the handler.
    void menuDiceCosaInstallare_data()
    {
        using Piattaforma::VoceMancante;
        QTest::addColumn<int>("causa");
        QTest::addColumn<QString>("pacchetti");
        QTest::addColumn<QString>("perche");
        QTest::newRow("a voice can be had") << int(VoceMancante::Nessuna) << "" << "";
        // The packages are one string parted by blanks; the menu's text turns it into a list, with
        // commas and "e" before the last name.
        QTest::newRow("no speech service")
            << int(VoceMancante::Servizio) << "qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng"
            << "Manca il servizio di sintesi vocale: per leggere ad alta voce installa i pacchetti Debian "
               "qt6-speech-speechd-plugin, speech-dispatcher e speech-dispatcher-espeak-ng.";
        QTest::newRow("no Italian voice")
            << int(VoceMancante::Lingua) << "speech-dispatcher-espeak-ng espeak-ng"
            << "Il servizio di sintesi vocale non ha una voce per la lingua scelta: installa i pacchetti Debian "
               "speech-dispatcher-espeak-ng e espeak-ng.";
        // No packages here: nothing is missing to install, so the text speaks of starting the
        // program again.
        QTest::newRow("the service does not answer")
            << int(VoceMancante::NonRisponde) << ""
            << "Il servizio di sintesi vocale (speech-dispatcher) non risponde: la lettura ad alta voce non si può "
               "usare finché non si riavvia il programma.";
    }
    // The check runs when the pupil opens "Opzioni", once; without a voice
    // the item is off and its tool tip says why.
    void menuDiceCosaInstallare()
    {
        QFETCH(int, causa);
        QFETCH(QString, pacchetti);
        QFETCH(QString, perche);
        Ambiente amb;
        int chieste = 0;
        // Takes the place of the real check, so the menu can be tried with each cause whatever is
        // installed on the machine, and counts how often it is asked.
        Piattaforma::ImpostaGestoreVerificaVoce([&](const QString &locale, const Piattaforma::EsitoVoce &esito) {
            ++chieste;
            QCOMPARE(locale, QStringLiteral("it"));
            // The answer comes later, as from the real service.
            const Piattaforma::VoceMancante m(Piattaforma::VoceMancante::Causa(causa), pacchetti);
            // The timer fires from the event loop, after this handler has returned, so the
            // callback and the answer are captured by value.
            QTimer::singleShot(0, [esito, m] { esito(m); });
        });
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        auto *opzioni = qobject_cast<QMenu *>(menu->Trova(QStringLiteral("mnuOpzioni")));
        auto *leggi = qobject_cast<QAction *>(menu->Trova(QStringLiteral("mnuLeggi")));
        QVERIFY(opzioni && leggi);
        // Opening the main menu's screen must not ask yet; only opening "Opzioni" does.
        QCOMPARE(chieste, 0);
        opzioni->popup(QPoint(0, 0));
        // The question goes out inside popup(), which returns without waiting for a choice. No
        // events have run since, so the answer cannot have come and the waiting state can be
        // looked at.
        QCOMPARE(chieste, 1);
        // Until the answer comes, the item cannot be ticked.
        const QString ricerca = QStringLiteral("Ricerca del servizio di sintesi vocale in corso.");
        QVERIFY(!leggi->isEnabled());
        QCOMPARE(leggi->toolTip(), ricerca);
        QVERIFY(opzioni->toolTipsVisible());
        // Runs the event loop until the tool tip changes, which lets the delayed answer in.
        QTRY_VERIFY(leggi->toolTip() != ricerca);
        const bool pronta = perche.isEmpty();
        QCOMPARE(leggi->isEnabled(), pronta);
        // Tool tips are shown only while there is something to explain; with a voice at hand they
        // are turned off again.
        QCOMPARE(opzioni->toolTipsVisible(), !pronta);
        if (!pronta)
            QCOMPARE(leggi->toolTip(), perche);
        // A disabled action ignores trigger(), so without a voice the setting must still be off
        // afterwards.
        leggi->trigger();
        QCOMPARE(Stato().LeggiAdAltaVoce, pronta);
        opzioni->hide();
        // A second opening must use the answer already had, so the count below stays at 1.
        opzioni->popup(QPoint(0, 0));
        opzioni->hide();
        QCOMPARE(chieste, 1);
    }

    // Reading aloud on from the settings, and no voice: the choice can still be taken off.
    void sceltaAccesaSenzaVoce()
    {
        Ambiente amb;
        amb.voceMancante = QStringLiteral("speech-dispatcher speech-dispatcher-espeak-ng");
        Stato().LeggiAdAltaVoce = true;
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        auto *opzioni = qobject_cast<QMenu *>(menu->Trova(QStringLiteral("mnuOpzioni")));
        auto *leggi = qobject_cast<QAction *>(menu->Trova(QStringLiteral("mnuLeggi")));
        opzioni->popup(QPoint(0, 0));
        QVERIFY(leggi->isChecked());
        // A missing voice normally turns the item off, but a ticked item must stay usable or the
        // pupil could not untick it.
        QVERIFY(leggi->isEnabled());
        leggi->trigger();
        QVERIFY(!Stato().LeggiAdAltaVoce);
        // Once unticked the item goes off at once, since there is no voice to tick it for again.
        QVERIFY(!leggi->isEnabled());
        QVERIFY2(leggi->toolTip().startsWith(QStringLiteral("Manca il servizio di sintesi vocale")),
                 qPrintable(leggi->toolTip()));
        opzioni->hide();
    }

    // The real check with an engine of the test's own, and a wait of 50 ms in
    // place of 15 s: a frozen service leaves the choice off and says so; an
    // engine that answered stays there once the wait is over.
    void attesaDellaVerifica_data()
    {
        QTest::addColumn<bool>("risponde");
        QTest::newRow("frozen") << false;
        QTest::newRow("answers") << true;
    }
    void attesaDellaVerifica()
    {
        QFETCH(bool, risponde);
        // An engine that counts the checks it is asked for. With "risponde" false it never calls
        // back, which is how a frozen service looks to the program.
        struct Finto final : MotoreVoce {
            bool risponde = false;
            int verifiche = 0;
            void Di(const QString &, const QString &, std::function<void(bool)>) override {}
            void Verifica(const QString &, std::function<void(const Piattaforma::VoceMancante &)> esito) override
            {
                ++verifiche;
                // The empty braces make a default answer, which the end of this test expects to
                // mean that nothing is missing.
                if (risponde)
                    QTimer::singleShot(0, [esito] { esito({}); });
            }
        } motore;
        motore.risponde = risponde;
        // Undoes the changes from its destructor, because a failed QVERIFY or QCOMPARE returns at
        // once. It is declared after the engine and so is destroyed before it: the program lets go
        // of the pointer while the engine still exists.
        struct Ripristina {
            ~Ripristina()
            {
                ImpostaMotoreVoce(nullptr);
                ImpostaAttesaVerificaVoce(0);
            }
        } ripristina;
        Ambiente amb;
        Piattaforma::ImpostaGestoreVerificaVoce({});   // the real check
        ImpostaMotoreVoce(&motore);
        ImpostaAttesaVerificaVoce(50);
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        auto *opzioni = qobject_cast<QMenu *>(menu->Trova(QStringLiteral("mnuOpzioni")));
        auto *leggi = qobject_cast<QAction *>(menu->Trova(QStringLiteral("mnuLeggi")));
        opzioni->popup(QPoint(0, 0));
        QCOMPARE(motore.verifiche, 1);
        // Four times the wait of 50 ms, so the frozen case has run out. In the other case it shows
        // that the expired wait does not overturn an answer already given.
        QTest::qWait(200);   // beyond the wait
        QCOMPARE(leggi->isEnabled(), risponde);
        leggi->trigger();
        QCOMPARE(Stato().LeggiAdAltaVoce, risponde);
        if (!risponde)
            QVERIFY2(leggi->toolTip().contains(QStringLiteral("non risponde")), qPrintable(leggi->toolTip()));
        // Asked again, the answer is the same, without asking the engine.
        std::optional<Piattaforma::VoceMancante> dopo;
        // The optional tells "no answer yet" from an answer that nothing is missing, and it may be
        // filled at once or later from the event loop.
        Piattaforma::VerificaVoce(QStringLiteral("it"), [&](const Piattaforma::VoceMancante &m) { dopo = m; });
        QTRY_VERIFY(dopo.has_value());
        QCOMPARE(int(dopo->causa),
                 int(risponde ? Piattaforma::VoceMancante::Nessuna : Piattaforma::VoceMancante::NonRisponde));
        // Still one check: the result is kept both when the engine answered and when the wait ran
        // out.
        QCOMPARE(motore.verifiche, 1);
        opzioni->hide();
    }
};

// Makes the application object that the menus and screens need, then runs the slots. The .moc file
// included next is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestVoce)
#include "test_voce.moc"
