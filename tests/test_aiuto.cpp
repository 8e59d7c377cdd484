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

void ConInglese(Ambiente &amb)
{
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/English.lng"),
                amb.cartella() + QStringLiteral("/English.lng"));
}

// The screen, opened in that language for exercise tipo.
Schermata *ApriIn(Ambiente &amb, const QString &nome, int tipo, const QString &lingua, bool voce = false)
{
    ConInglese(amb);
    amb.RndLibero(11);
    Stato().LinguaCorrente = lingua;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    Stato().LeggiAdAltaVoce = voce;
    return amb.Apri(nome);
}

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
    const bool era = Stato().LeggiAdAltaVoce;
    Stato().LeggiAdAltaVoce = true;
    Voce::Leggi(QString());
    Stato().LeggiAdAltaVoce = era;
}

// A number said as written or in words: only the words around it are checked.
bool Contiene(const QString &frase, const QString &parte) { return frase.contains(parte); }

}  // namespace

class TestAiuto : public QObject {
    Q_OBJECT

private slots:
    void init() { Dimentica(); }

    void aiuto_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("tasto");   // F1, or the menu item
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("atteso");
        const QString aiuto = QStringLiteral("Aiuto"), help = QStringLiteral("Help");
        QTest::newRow("Formmag it F1") << "Formmag" << 0 << Italiano << true << aiuto
            << QString::fromUtf8("Confronta i due numeri: clicca > se quello a sinistra è maggiore, < se è minore, "
                                 "= se sono uguali.");
        QTest::newRow("Formmag en menu") << "Formmag" << 0 << Inglese << false << help
            << "Compare the two numbers: click > if the left one is greater, < if it is smaller, = if they are equal.";
        QTest::newRow("Form10 3 en F1") << "Form10" << 3 << Inglese << true << help
            << "Add one unit, 1, to the number. Write the result and press Enter.";
        QTest::newRow("Form10 8 it menu") << "Form10" << 8 << Italiano << false << aiuto
            << QString::fromUtf8("Togli un decimo, 0,1, dal numero. Scrivi il risultato e premi Invio.");
        QTest::newRow("FormGradi 2 it F1") << "FormGradi" << 2 << Italiano << true << aiuto
            << QString::fromUtf8("Ogni tacca della linea vale un centesimo. Quanto vale la tacca rossa? Conta le "
                                 "tacche dal numero scritto più vicino, scrivi il numero e premi Invio.");
        QTest::newRow("FormInsL 2 en menu") << "FormInsL" << 2 << Inglese << false << help
            << "The sign beside the digits tells the place of the digit before the comma: da beside 34,5 means "
               "34,5 tens. Drag each digit into the column of its place.";
        QTest::newRow("FormOrdl it menu") << "FormOrdl" << 0 << Italiano << false << aiuto
            << QString::fromUtf8("Ricostruisci l'abaco: trascina ogni simbolo nella sua casella, dalle migliaia ai "
                                 "millesimi. La casella rossa è quella delle unità.");
        QTest::newRow("For9999b en F1") << "For9999b" << 0 << Inglese << true << help
            << "Look at the abacus and count the beads on each wire. Write the number it shows and press Enter.";
        QTest::newRow("FormCola it F1") << "FormCola" << 0 << Italiano << true << aiuto
            << QString::fromUtf8("Addizione in colonna: trascina le cifre del primo numero nella prima riga e "
                                 "quelle del secondo nella seconda riga. Poi scrivi la somma una cifra alla volta, "
                                 "partendo dai millesimi, e premi Invio dopo ogni cifra.");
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
        for (bool leggi : {false, true}) {
            Ambiente amb;
            Schermata *s = ApriIn(amb, schermata, tipo, lingua, leggi);
            QVERIFY(s);
            QCOMPARE(Testo(s, QStringLiteral("mnuAiuto")), voce);
            Dimentica();
            amb.messaggi.clear();
            amb.dette.clear();
            if (tasto)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_F1);
            else
                ScegliMenu(s, QStringLiteral("mnuAiuto"));
            QCOMPARE(amb.messaggi.size(), 1);
            QCOMPARE(amb.messaggi[0].testo, atteso);
            QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("Uso dei numeri virgolati"));
            QCOMPARE(int(amb.messaggi[0].icona), int(Piattaforma::Icona::Informazione));
            QCOMPARE(int(amb.messaggi[0].bottoni), int(Piattaforma::Bottoni::Ok));
            // Said only with the choice on; given to the voice either way, for "Ripeti".
            QCOMPARE(Voce::UltimaFrase(), atteso);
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
        QCOMPARE(nomi.size(), 34);
        Ambiente amb;
        ConInglese(amb);
        for (const QString &n : nomi)
            for (int tipo : TipiEsercizio(n)) {
                Stato().LinguaCorrente = Italiano;
                const QString it = Istruzione(n, tipo);
                Stato().LinguaCorrente = Inglese;
                const QString en = Istruzione(n, tipo);
                Stato().LinguaCorrente = QStringLiteral("Nessuna");
                const QString senza = Istruzione(n, tipo);
                const QString dove = QStringLiteral("%1 %2").arg(n).arg(tipo);
                QVERIFY2(!it.isEmpty() && it.size() <= 511, qPrintable(dove));
                QVERIFY2(!en.isEmpty() && en != it, qPrintable(dove));
                QCOMPARE(senza, it);
                QCOMPARE(it, IstruzioneIncorporata(n, tipo));
            }
        // Exercises that differ are told apart.
        QVERIFY(IstruzioneIncorporata(QStringLiteral("Form10"), 3) != IstruzioneIncorporata(QStringLiteral("Form10"), 7));
        QVERIFY(IstruzioneIncorporata(QStringLiteral("FormInsL"), 1) != IstruzioneIncorporata(QStringLiteral("FormInsL"), 2));
        QVERIFY(IstruzioneIncorporata(QStringLiteral("FormMenu"), 0).isEmpty());
    }

    // A language file replaces an instruction by screen, and by exercise.
    void dalFile()
    {
        Ambiente amb;
        amb.ScriviFile(QStringLiteral("Prova.lng"),
                       "[Formmag]\r\nIstruzione.Text=\"uno\"\r\n[Form10]\r\nIstruzione(4).Text=\"due\"\r\n");
        Stato().LinguaCorrente = QStringLiteral("Prova");
        QCOMPARE(Istruzione(QStringLiteral("Formmag"), 0), QStringLiteral("uno"));
        QCOMPARE(Istruzione(QStringLiteral("Form10"), 4), QStringLiteral("due"));
        QCOMPARE(Istruzione(QStringLiteral("Form10"), 5), IstruzioneIncorporata(QStringLiteral("Form10"), 5));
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
        QVERIFY2(frase.contains(QStringLiteral("+")) && frase.contains(QStringLiteral("=1")), qPrintable(frase));
        QVERIFY(!frase.contains(QStringLiteral("Esatti")));   // not the score panel
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        QVERIFY(box);
        Scrivi(box, QStringLiteral("2"));
        PremiInvio(box);
        QCoreApplication::processEvents();
        frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(QStringLiteral("Hai scritto ")), qPrintable(frase));
        QVERIFY2(frase.endsWith(QString::fromUtf8(" Non è giusto: riprova.")), qPrintable(frase));
        box->clear();
        Scrivi(box, Formatta(qobject_cast<SchermataEsercizio *>(s)->ValoreAtteso(), QStringLiteral("##0.###")));
        PremiInvio(box);
        QCoreApplication::processEvents();
        frase = Voce::UltimaFrase();
        QVERIFY2(frase.startsWith(QStringLiteral("Hai scritto ")) && frase.endsWith(QStringLiteral(" Giusto, bravo!")),
                 qPrintable(frase));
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
        const QString cifra = Testo(s, QStringLiteral("ComandoNumero"), 0).trimmed();
        QVERIFY(!cifra.isEmpty());
        QVERIFY2(frase.contains(QLatin1Char(' ') + cifra), qPrintable(frase));
        // No number of units reaches the thousands.
        Trascina::Rilascia(Controllo<QWidget>(s, QStringLiteral("EtNumero"), 0),
                           Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), 0));
        QCOMPARE(int(Stato().ContaErrati), 1);
        QCOMPARE(Voce::UltimaFrase(), QString::fromUtf8("Non è giusto: riprova."));
        delete s;
    }
};

QTEST_MAIN(TestAiuto)
#include "test_aiuto.moc"
