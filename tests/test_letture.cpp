// What the pupil hears, screen by screen, through the recorder of the voice: a
// new exercise starts with a brief instruction and comes within seconds, the
// instruction is said once, the answer is never told, English is English, the
// places are named; every message is said as it appears, a typed answer is
// echoed as typed, leaving a screen stops the voice, the menus say their buttons.
#include <QAbstractButton>
#include <QAction>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "exercises/numbers/colonna.h"
#include "services/aiuto.h"
#include "services/esercizio.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "services/voce.h"
#include "supporto.h"

namespace {

const QString Italiano = QStringLiteral("Italiano");
const QString Inglese = QStringLiteral("English");

// The voice's normal rate, kept low: a brief instruction said at it ends
// within 8 seconds.
constexpr double ParoleAlSecondo = 2.5;

// The screen opened in that language for exercise tipo, reading aloud on.
Schermata *Apri(Ambiente &amb, const QString &nome, int tipo, const QString &lingua)
{
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                amb.cartella() + QStringLiteral("/English.lng"));
    Stato().LinguaCorrente = lingua;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    Stato().LeggiAdAltaVoce = true;
    Schermata *s = amb.Apri(nome);
    QCoreApplication::processEvents();
    return s;
}

int Parole(const QString &frase) { return int(frase.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()); }

QString Dette(const Ambiente &amb)
{
    QStringList t;
    for (const Ambiente::Detta &d : amb.dette)
        t << d.frase;
    return t.join(QStringLiteral(" | "));
}

}  // namespace

class TestLetture : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Stato().LeggiAdAltaVoce = true;
        Voce::Leggi(QString());
    }

    // One row per family (and the screens where something went wrong): what the
    // reading of a new exercise, the first and the one after "avanti", must and
    // must not have, in words as the voice is given them.
    void nuovoEsercizio_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<quint32>("seme");
        QTest::addColumn<QString>("deve");      // a pattern the reading after "avanti" has, or empty
        QTest::addColumn<QString>("nonDeve");   // a pattern no reading has, or empty
        const QString posti = QStringLiteral("\\b(unità|decine|centinaia|migliaia|decimi|centesimi|millesimi)\\b");
        const QString places = QStringLiteral("\\b(units|tens|hundreds|thousands|tenths|hundredths|thousandths)\\b");
        const QString simboloSolo = QStringLiteral("(^|[ ,:])(u|da|h|k|uk|uK|d|c|m)( |$)");
        const QString italiane = QStringLiteral("\\b(Parti|togliendo|virgola|unità|decimi|centesimi|millesimi|"
                                                "quadretti|palline|numero|cifra)\\b");
        const QString numeri = QStringLiteral("\\b(uno|due|tre|quattro|cinque|sei|sette|otto|nove|dieci|\\w*venti"
                                              "\\w*|\\w*trenta\\w*|\\w*quaranta\\w*|\\w*cinquanta\\w*|\\w*sessanta"
                                              "\\w*|\\w*settanta\\w*|\\w*ottanta\\w*|\\w*novanta\\w*|cento)\\b");
        const auto r = [](const char *nome, const char *s, int tipo, const QString &lingua, quint32 seme,
                          const QString &deve, const QString &nonDeve) {
            QTest::newRow(nome) << QString::fromLatin1(s) << tipo << lingua << seme << deve << nonDeve;
        };
        // Abacus: the beads to build are counted as the pupil adds them; the
        // beads to read are the question.
        r("For9999a built", "For9999a", 0, Italiano, 3, QStringLiteral("Palline[:,] zero"), QString());
        r("For9999b read", "For9999b", 0, Italiano, 3, QString(), QStringLiteral("Palline[:,]"));
        r("For9999b read en", "For9999b", 0, Inglese, 3, QString(), QStringLiteral("Beads[:,]"));
        // Squares: a count of coloured squares is the answer.
        r("Form1000a", "Form1000a", 0, Italiano, 5, QString(), QStringLiteral("rossi su|blu e ") + QLatin1Char('|') + numeri);
        r("FormCent", "FormCent", 0, Italiano, 5, QString(), QStringLiteral("gialli su|%|") + numeri);
        r("FormCent en", "FormCent", 0, Inglese, 5, QString(), QStringLiteral("out of|%"));
        r("FormCent1", "FormCent1", 0, Italiano, 7, QString(), QStringLiteral("gialli su|bianchi su"));
        // Squares the pupil colours: the count is the pupil's own work.
        r("Form100g", "Form100g", 0, Italiano, 5, QStringLiteral("colorati su cento"),
          QStringLiteral("Colora il numero.*Colora il numero"));
        r("Form1000g", "Form1000g", 0, Inglese, 5, QString(), italiane);
        // Counting: the screen's own instruction, once; English all English.
        r("Form12 once", "Form12", 0, Italiano, 2, QStringLiteral("\\+|più"), QStringLiteral("Parti da.*Parti da"));
        r("Form15 once", "Form15", 0, Italiano, 2, QString(), QStringLiteral("Parti da.*Parti da"));
        r("Form18 English", "Form18", 0, Inglese, 2, QStringLiteral("Start from \\w"), italiane);
        r("Form19 Italian", "Form19", 0, Italiano, 2, QStringLiteral("Parti da \\w.* e completa"), QString());
        // The digit row: the instruction once, then the number.
        r("Form11 once", "Form11", 0, Italiano, 4, QStringLiteral("virgola|\\w$"), QStringLiteral("Clicca.*Clicca"));
        r("Form21 once en", "Form21", 0, Inglese, 4, QString(), QStringLiteral("Click.*Click"));
        r("Form22 once", "Form22", 0, Italiano, 4, QString(), QStringLiteral("Clicca.*Clicca"));
        r("Form16 once", "Form16", 0, Italiano, 4, QStringLiteral("cifra rossa"), QStringLiteral("Quanto vale"));
        // Places by name, in both languages.
        r("Form10 2 places", "Form10", 2, Italiano, 8, posti, simboloSolo);
        r("Form10 2 places en", "Form10", 2, Inglese, 8, places, simboloSolo);
        r("Form10 1 English", "Form10", 1, Inglese, 8, places, italiane);
        r("FormeqL", "FormeqL", 0, Italiano, 9, posti, simboloSolo);
        r("FormeqL en", "FormeqL", 0, Inglese, 9, places, simboloSolo);
        r("FormInsL 1", "FormInsL", 1, Italiano, 6, posti, simboloSolo);
        r("FormInsL 2 en", "FormInsL", 2, Inglese, 6, places, simboloSolo);
        // The chart of the places above an operation is not read.
        r("Formx10", "Formx10", 0, Italiano, 10, QStringLiteral("\\b(dieci|cento|mille)\\b"),
          QStringLiteral("h da u d c m|centinaia decine"));
        r("Formd10 en", "Formd10", 0, Inglese, 10, QStringLiteral("\\b(ten|hundred|thousand)\\b"), italiane);
        // The graduated line: where it runs, not which tick is asked.
        r("FormGradi 1", "FormGradi", 1, Italiano, 12, QStringLiteral("Linea graduata"),
          QStringLiteral("tacca numero|da leggere"));
        r("FormGradi 3 en", "FormGradi", 3, Inglese, 12, QStringLiteral("Number line"),
          QStringLiteral("tick number|to read:"));
        r("Formmag", "Formmag", 0, Italiano, 13, QString(), QString());
        r("Formord", "Formord", 0, Italiano, 13, QStringLiteral("\\w[;,] \\w"), QStringLiteral("Clicca.*Clicca"));
        r("FormSimL", "FormSimL", 0, Inglese, 14, QString(), italiane);
        r("FormOrdl", "FormOrdl", 0, Italiano, 14, QString(), QString());
        r("FormInsL1", "FormInsL1", 0, Italiano, 14, QString(), QString());
        r("Form17", "Form17", 0, Italiano, 15, QStringLiteral("fratto"), QString());
        r("Form2", "Form2", 0, Italiano, 15, QStringLiteral("\\+|più"), QString());
        r("Form20 en", "Form20", 0, Inglese, 15, QString(), italiane);
        r("FormCola", "FormCola", 0, Italiano, 16, QStringLiteral("Trascina ogni cifra"), QString());
        r("FormColb en", "FormColb", 0, Inglese, 16, QStringLiteral("Drag each digit"), italiane);
    }
    void nuovoEsercizio()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(quint32, seme);
        QFETCH(QString, deve);
        QFETCH(QString, nonDeve);
        Ambiente amb;
        amb.RndLibero(seme);
        auto *s = qobject_cast<SchermataEsercizio *>(Apri(amb, schermata, tipo, lingua));
        QVERIFY(s);
        const QString locale = lingua == Inglese ? QStringLiteral("en") : QStringLiteral("it");
        QVERIFY2(amb.dette.size() == 1, qPrintable(Dette(amb)));
        const QString prima = amb.dette[0].frase;
        QCOMPARE(amb.dette[0].locale, locale);

        // The brief instruction first, and the exercise within 8 seconds.
        QString resto;
        const QString breve = Voce::FraseDaDire(s->IstruzioneBreve(&resto), locale);
        QVERIFY2(!breve.isEmpty() && prima.startsWith(breve), qPrintable(prima));
        QVERIFY2(Parole(breve) / ParoleAlSecondo <= 8, qPrintable(breve));
        QVERIFY2(prima.indexOf(breve, 1) < 0, qPrintable(prima));   // said once

        // The next exercise: the brief instruction and the exercise, without the rest.
        amb.dette.clear();
        s->BottoneAvanti->setEnabled(true);
        s->BottoneAvanti->click();
        QCoreApplication::processEvents();
        QVERIFY2(!amb.dette.isEmpty(), "nothing said of the next exercise");
        const QString dopo = amb.dette.last().frase;
        QVERIFY2(dopo.startsWith(Voce::FraseDaDire(s->IstruzioneBreve(), locale)), qPrintable(dopo));
        if (!resto.isEmpty())
            QVERIFY2(!dopo.contains(Voce::FraseDaDire(resto, locale)), qPrintable(dopo));

        if (!deve.isEmpty())
            QVERIFY2(dopo.contains(QRegularExpression(deve, QRegularExpression::UseUnicodePropertiesOption)),
                     qPrintable(dopo));
        if (!nonDeve.isEmpty()) {
            const QRegularExpression no(nonDeve, QRegularExpression::UseUnicodePropertiesOption);
            QVERIFY2(!dopo.contains(no), qPrintable(dopo));
            // The first reading too, but for the rest of the instruction, which
            // may name the symbols it explains.
            QString esercizio = prima;
            esercizio.remove(Voce::FraseDaDire(resto, locale));
            QVERIFY2(!esercizio.contains(no), qPrintable(prima));
        }
        QVERIFY2(!prima.contains(QLatin1Char('%')) && !dopo.contains(QLatin1Char('%')), qPrintable(prima));
        delete s;
    }

    // Every exercise of every screen, in both languages: the exercise comes
    // within 8 seconds, after the instruction said once.
    void ogniSchermata()
    {
        int schermate = 0;
        for (const QString &lingua : {Italiano, Inglese})
            for (const QString &nome : SchermateRegistrate())
                for (int tipo : TipiEsercizio(nome)) {
                    Ambiente amb;
                    amb.RndLibero(51);
                    auto *s = qobject_cast<SchermataEsercizio *>(Apri(amb, nome, tipo, lingua));
                    if (!s) {
                        delete Ambiente::Corrente();
                        continue;
                    }
                    ++schermate;
                    const QString dove = QStringLiteral("%1 %2 %3").arg(nome).arg(tipo).arg(lingua);
                    const QString locale = lingua == Inglese ? QStringLiteral("en") : QStringLiteral("it");
                    const QString breve = Voce::FraseDaDire(s->IstruzioneBreve(), locale);
                    QVERIFY2(amb.dette.size() == 1, qPrintable(dove + QStringLiteral(": ") + Dette(amb)));
                    const QString frase = amb.dette[0].frase;
                    QVERIFY2(frase.startsWith(breve) && frase.indexOf(breve, 1) < 0, qPrintable(dove + QStringLiteral(": ") + frase));
                    QVERIFY2(Parole(breve) / ParoleAlSecondo <= 8, qPrintable(dove + QStringLiteral(": ") + breve));
                    QVERIFY2(!frase.contains(QLatin1Char('%')), qPrintable(dove + QStringLiteral(": ") + frase));
                    delete s;
                }
        QCOMPARE(schermate, 2 * 47);
    }

    // A screen reader hears the places by name too: the cards of the chart and
    // the row to complete.
    void postiPerIlLettoreDiSchermo_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("carta");   // the name of the units card, or empty for a screen without cards
        QTest::newRow("FormeqL") << "FormeqL" << 0 << Italiano << QString::fromUtf8("unità");
        QTest::newRow("Formx10 en") << "Formx10" << 0 << Inglese << "units";
        QTest::newRow("Form10 2") << "Form10" << 2 << Italiano << QString();
    }
    void postiPerIlLettoreDiSchermo()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(QString, carta);
        Ambiente amb;
        amb.RndLibero(41);
        Schermata *s = Apri(amb, schermata, tipo, lingua);
        if (!carta.isEmpty())
            QCOMPARE(Controllo<QWidget>(s, QStringLiteral("EtNumero"), 3)->accessibleName(), carta);
        auto *riga = Controllo<QLabel>(s, QStringLiteral("Label3"));
        QVERIFY(riga);
        const QString nome = riga->accessibleName();
        if (schermata != QLatin1String("Formx10")) {
            QVERIFY2(!nome.isEmpty(), qPrintable(riga->text()));
            QVERIFY2(!nome.contains(QRegularExpression(QStringLiteral("(^| )(u|da|h|k|d|c|m)( |$)"))), qPrintable(nome));
        }
        delete s;
    }

    // A right drop scores nothing yet, but the pupil who listens hears it was right.
    void rilascioGiusto()
    {
        Ambiente amb;
        amb.RndLibero(42);
        Schermata *s = Apri(amb, QStringLiteral("FormInsL1"), 0, Italiano);
        QWidget *cifra = nullptr, *colonna = nullptr;
        for (int i = 0; i < 7 && !cifra; ++i) {
            auto *b = Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), i);
            if (!b || !b->isVisible() || Tag(b).isEmpty())
                continue;
            for (int c = 0; c < 7; ++c)
                if (Stato().EtichetteOrdini[c] == Tag(b)) {
                    cifra = b;
                    colonna = Controllo<QWidget>(s, QStringLiteral("EtNumero"), c);
                }
        }
        QVERIFY(cifra && colonna);
        amb.dette.clear();
        Trascina::Rilascia(colonna, cifra);
        QCOMPARE(int(Stato().ContaErrati), 0);
        QVERIFY2(!amb.dette.isEmpty(), "a right drop is not said");
        QCOMPARE(amb.dette.first().frase, FraseEsito(true));
        delete s;
    }

    // The symbol to name is said as it is shown, last: its name is the answer.
    void simboloDaNominare()
    {
        Ambiente amb;
        amb.RndLibero(21);
        auto *s = qobject_cast<SchermataEsercizio *>(Apri(amb, QStringLiteral("FormSimL1"), 0, Italiano));
        for (int volta = 0; volta < 3; ++volta) {
            const QString simbolo = Testo(s, QStringLiteral("EtNumero")).trimmed();
            QVERIFY(!simbolo.isEmpty() && !amb.dette.isEmpty());
            const QString frase = amb.dette.last().frase;
            QVERIFY2(frase.endsWith(QLatin1Char(' ') + simbolo), qPrintable(frase));
            QVERIFY2(NomePosto(simbolo).isEmpty() || !frase.contains(NomePosto(simbolo)), qPrintable(frase));
            s->BottoneAvanti->setEnabled(true);
            s->BottoneAvanti->click();
            QCoreApplication::processEvents();
        }
        delete s;
    }

    // A description whose template the picture does not fill in full says no
    // "%", to the voice or to a screen reader.
    void segnapostoNonRiempito()
    {
        Ambiente amb;
        amb.ScriviFile(QStringLiteral("Prova.lng"),
                       QByteArray("[Form100g]\r\nArea.AccessibleDescription=\"%1 quadretti colorati, %2 bianchi\"\r\n"));
        amb.Rnd({Ambiente::V(0, 18), Ambiente::V(0, 10), Ambiente::V(35, 101)});
        Schermata *s = Apri(amb, QStringLiteral("Form100g"), 0, QStringLiteral("Prova"));
        QVERIFY(!amb.dette.isEmpty());
        QVERIFY2(!amb.dette.last().frase.contains(QLatin1Char('%')), qPrintable(amb.dette.last().frase));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(s->Area());
        QVERIFY(i);
        QVERIFY2(!i->text(QAccessible::Description).contains(QLatin1Char('%')),
                 qPrintable(i->text(QAccessible::Description)));
        delete s;
    }

    // The echo says what was typed: a number the voice would read back as
    // written is said as a number, anything else sign by sign. The words are
    // compared without the pauses the voice may put between numbers.
    void eco_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("frase");   // given to the voice
        QTest::addColumn<QString>("detto");   // heard
        QTest::newRow("a plain number") << Italiano << "0,35" << "Hai scritto 0,35."
                                        << "Hai scritto zero virgola trentacinque.";
        QTest::newRow("thousands") << Italiano << "1.234" << "Hai scritto 1.234."
                                   << "Hai scritto milleduecentotrentaquattro.";
        QTest::newRow("leading zero") << Italiano << "040" << "Hai scritto 0 4 0." << "Hai scritto zero quattro zero.";
        QTest::newRow("a blank") << Italiano << "1 234,5" << "Hai scritto 1 spazio 2 3 4 virgola 5."
                                 << "Hai scritto uno spazio due tre quattro virgola cinque.";
        QTest::newRow("five decimals") << Italiano << "0,12345" << "Hai scritto 0 virgola 1 2 3 4 5."
                                       << "Hai scritto zero virgola uno due tre quattro cinque.";
        QTest::newRow("a comma first") << Italiano << ",5" << "Hai scritto virgola 5." << "Hai scritto virgola cinque.";
        QTest::newRow("a point misplaced") << Italiano << "12.34" << "Hai scritto 1 2 punto 3 4."
                                           << "Hai scritto uno due punto tre quattro.";
        QTest::newRow("English leading zero") << Inglese << "007" << "You wrote 0 0 7." << "You wrote zero zero seven.";
        QTest::newRow("English blank") << Inglese << "1 5" << "You wrote 1 space 5." << "You wrote one space five.";
    }
    void eco()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, scritto);
        QFETCH(QString, frase);
        QFETCH(QString, detto);
        Ambiente amb;
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                    amb.cartella() + QStringLiteral("/English.lng"));
        Stato().LinguaCorrente = lingua;
        QCOMPARE(FraseRisposta(scritto), frase);
        QCOMPARE(Voce::FraseDaDire(frase, Voce::LocaleVoce()).remove(QLatin1Char(',')), detto);
    }

    // Typed in a box: the leading zero, and more decimals than a number keeps.
    void ecoDallaCasella_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("detto");
        QTest::newRow("040") << "040" << "Hai scritto 0 4 0.";
        QTest::newRow("0,12345") << "0,12345" << "Hai scritto 0 virgola 1 2 3 4 5.";
    }
    void ecoDallaCasella()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, detto);
        Ambiente amb;
        amb.RndLibero(31);
        Schermata *s = Apri(amb, QStringLiteral("Form20"), 0, Italiano);
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        QVERIFY(box);
        Scrivi(box, scritto);
        QCOMPARE(box->text(), scritto);
        amb.dette.clear();
        PremiInvio(box);
        QCoreApplication::processEvents();
        QVERIFY(!amb.dette.isEmpty());
        QVERIFY2(Voce::UltimaFrase().startsWith(detto), qPrintable(Voce::UltimaFrase()));
        QVERIFY2(amb.dette.last().frase.startsWith(Voce::FraseDaDire(detto, QStringLiteral("it"))), qPrintable(Dette(amb)));
        delete s;
    }

    // The syntax box is said as it appears, and again after the answer it is about.
    void messaggioDiSintassi()
    {
        Ambiente amb;
        amb.RndLibero(32);
        Schermata *s = Apri(amb, QStringLiteral("Form2"), 0, Italiano);
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        Scrivi(box, QStringLiteral("1,,2"));
        amb.dette.clear();
        PremiInvio(box);
        QCoreApplication::processEvents();
        QCOMPARE(amb.messaggi.size(), 1);
        const QString messaggio =
            Voce::FraseDaDire(amb.messaggi[0].testo.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified(),
                              QStringLiteral("it"));
        QVERIFY(!messaggio.isEmpty());
        QVERIFY2(amb.dette.size() == 2, qPrintable(Dette(amb)));
        QCOMPARE(amb.dette[0].frase, messaggio);
        QVERIFY2(amb.dette[1].frase.startsWith(Voce::FraseDaDire(QStringLiteral("Hai scritto 1 virgola virgola 2."),
                                                                 QStringLiteral("it"))) &&
                     amb.dette[1].frase.endsWith(messaggio),
                 qPrintable(Dette(amb)));
        delete s;
    }

    // Formord's explanation and the help box are said once, as they appear.
    void messaggi_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("comando");   // a button, or a menu entry
        QTest::newRow("Formord confirmed early") << "Formord" << Italiano << "BottoneConferma";
        QTest::newRow("Formord en") << "Formord" << Inglese << "BottoneConferma";
        QTest::newRow("help") << "Formmag" << Italiano << "mnuAiuto";
        QTest::newRow("help en") << "Form10(2)" << Inglese << "mnuAiuto";
    }
    void messaggi()
    {
        QFETCH(QString, schermata);
        QFETCH(QString, lingua);
        QFETCH(QString, comando);
        Ambiente amb;
        amb.RndLibero(43);
        int tipo = 0;
        if (schermata.endsWith(QLatin1Char(')'))) {
            tipo = schermata.section(QLatin1Char('('), 1).chopped(1).toInt();
            schermata = schermata.section(QLatin1Char('('), 0, 0);
        }
        Schermata *s = Apri(amb, schermata, tipo, lingua);
        amb.dette.clear();
        if (qobject_cast<QAction *>(s->Trova(comando)))
            ScegliMenu(s, comando);
        else
            Controllo<QAbstractButton>(s, comando)->click();
        QCoreApplication::processEvents();
        QCOMPARE(amb.messaggi.size(), 1);
        QVERIFY2(amb.dette.size() == 1, qPrintable(Dette(amb)));
        const QString locale = lingua == Inglese ? QStringLiteral("en") : QStringLiteral("it");
        QCOMPARE(amb.dette[0].frase,
                 Voce::FraseDaDire(amb.messaggi[0].testo.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified(),
                                   locale));
        QCOMPARE(amb.dette[0].locale, locale);
        delete s;
    }

    // The exit question is said; Yes stops the voice before the menu speaks.
    void uscita()
    {
        Ambiente amb;
        amb.RndLibero(33);
        Schermata *s = Apri(amb, QStringLiteral("Form2"), 0, Italiano);
        amb.dette.clear();
        amb.risposte << Piattaforma::Risposta::Si;
        ScegliMenu(s, QStringLiteral("mnuEsci"));
        QVERIFY(Ambiente::Corrente() && Ambiente::Corrente()->Nome() == QLatin1String("FormMenuNumeri"));
        QVERIFY2(amb.dette.size() >= 2, qPrintable(Dette(amb)));
        QCOMPARE(amb.dette[0].frase, Voce::FraseDaDire(Stato().MessaggioUscita, QStringLiteral("it")));
        QCOMPARE(amb.dette[1].frase, QString());   // cut off
        // Whatever the menu says comes after.
        for (qsizetype i = 2; i < amb.dette.size(); ++i)
            QVERIFY(!amb.dette[i].frase.isEmpty());
    }

    // The exercise menus say the button pointed at or focused.
    void menu()
    {
        Ambiente amb;
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *m = Apri(amb, QStringLiteral("FormMenuNumeri"), 0, Italiano);
        QList<QAbstractButton *> bottoni;
        for (const auto &c : m->Controlli())
            if (auto *b = qobject_cast<QAbstractButton *>(c.oggetto.data()); b && b->isEnabled())
                bottoni << b;
        QVERIFY(bottoni.size() >= 3);
        // The focus is on the first on opening: it is said.
        QVERIFY(!amb.dette.isEmpty());
        QCOMPARE(amb.dette.last().frase, Voce::FraseDaDire(bottoni[0]->text().simplified(), QStringLiteral("it")));
        QEvent entra(QEvent::Enter);
        QCoreApplication::sendEvent(bottoni[2], &entra);
        QCOMPARE(amb.dette.last().frase, Voce::FraseDaDire(bottoni[2]->text().simplified(), QStringLiteral("it")));
        bottoni[1]->setFocus();
        QCOMPARE(amb.dette.last().frase, Voce::FraseDaDire(bottoni[1]->text().simplified(), QStringLiteral("it")));
        // Off, nothing.
        Stato().LeggiAdAltaVoce = false;
        const qsizetype prima = amb.dette.size();
        QCoreApplication::sendEvent(bottoni[0], &entra);
        QCOMPARE(amb.dette.size(), prima);
        delete m;
    }

    // The column screens: each step is said as it appears, a right digit with
    // the step that follows, the last with the verdict.
    void colonna()
    {
        Ambiente amb;
        amb.RndLibero(34);
        auto *s = qobject_cast<SchermataColonna *>(Apri(amb, QStringLiteral("FormCola"), 0, Italiano));
        QVERIFY(s);
        amb.dette.clear();
        const std::array<int, 6> risultato = RigheAlPosto(s);
        QVERIFY(!amb.dette.isEmpty());
        QCOMPARE(amb.dette.last().frase, Voce::FraseDaDire(s->Label3->text().simplified(), QStringLiteral("it")));
        for (int c = ColM; c >= ColH; --c) {
            CasellaRisposta *t = s->CasellaRisultato[c];
            if (!t->isEnabled())
                break;
            Scrivi(t, QString::number(risultato[c]));
            PremiInvio(t);
            QCoreApplication::processEvents();
            const QString frase = amb.dette.last().frase;
            QVERIFY2(frase.startsWith(QStringLiteral("Hai scritto ")) && frase.contains(QStringLiteral("Giusto")),
                     qPrintable(frase));
            if (c > ColH)
                QVERIFY2(frase.endsWith(Voce::FraseDaDire(s->Label3->text().simplified(), QStringLiteral("it"))),
                         qPrintable(frase));
        }
        delete s;
    }
};

QTEST_MAIN(TestLetture)
#include "test_letture.moc"
