// Every family of exercise screens played from start to finish with the
// keyboard alone (keys to the focused control only) and with a finger alone
// (taps on the controls and on the keypad's keys): a wrong answer, the right
// one scored, "avanti" and the next exercise. The drag screens' walks are in
// test_senzamouse.
#include <QApplication>
#include <QtTest>

#include "exercises/graphic/numerazione.h"
#include "exercises/numbers/colonna.h"
#include "services/casella.h"
#include "services/esercizio.h"
#include "services/etichetta.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "services/trascina.h"
#include "supporto.h"

using V = QList<double>;

namespace {

// The offscreen platform's own screen: a touch beyond it finds no window.
const QSize Schermo(800, 600);

enum class Modo { Tastiera, Dito };

QWidget *W(Schermata *s, const QString &nome, int i = -1) { return Controllo<QWidget>(s, nome, i); }
QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }
QWidget *Fuoco() { return QApplication::focusWidget(); }

Ambiente *Apri(Modo m, Schermata *&s, const QString &nome, int tipo = 1)
{
    auto *amb = new Ambiente(true, Schermo);
    Stato().Tastierino = m == Modo::Dito;
    Stato().TipoEsercizio = qint16(tipo);
    amb->RndLibero(5);
    s = amb->Apri(nome);
    return amb;
}

// Does what a click on w does: Tab until w has the focus and Space, or a tap.
void Premi(Modo m, QWidget *w, int volte = 1)
{
    QVERIFY(w && w->isVisible() && w->isEnabled());
    for (int i = 0; i < volte; ++i) {
        if (m == Modo::Tastiera) {
            QVERIFY2(Raggiungi(w->window(), w, Qt::Key_Tab), qPrintable(w->objectName()));
            TastoAlFuoco(w->window(), Qt::Key_Space);
        } else {
            DitoTocca(w);
        }
    }
}

// Writes testo into the box that has the focus and confirms it: typed, or
// tapped on the keypad; the focus stays where it is either way.
void Rispondi(Modo m, Schermata *s, const QString &testo)
{
    auto *box = qobject_cast<CasellaRisposta *>(Fuoco());
    QVERIFY2(box, Fuoco() ? qPrintable(Fuoco()->objectName()) : "nothing has the focus");
    if (m == Modo::Tastiera) {
        Scrivi(box, testo);
        PremiInvio(box);
        return;
    }
    Tastierino *t = s->findChild<Tastierino *>();
    QVERIFY(t && t->isVisible());
    for (QChar c : testo + QLatin1Char('\n')) {
        const QString nome = c == QLatin1Char(',')    ? QStringLiteral("TastoVirgola")
                             : c == QLatin1Char('\n') ? QStringLiteral("TastoInvio")
                             : c == QLatin1Char('.')  ? QStringLiteral("TastoPunto")
                                                      : QStringLiteral("Tasto") + c;
        QPushButton *tasto = t->Tasto(nome);
        QVERIFY2(tasto, qPrintable(nome));
        DitoTocca(tasto);
        if (QTest::currentTestFailed())
            return;
    }
}

// Empties the box that has the focus: Backspace, or the keypad's.
void Cancella(Modo m, Schermata *s)
{
    auto *box = qobject_cast<QLineEdit *>(Fuoco());
    QVERIFY(box);
    for (int i = 0; i < 12 && !box->text().isEmpty(); ++i) {
        if (m == Modo::Tastiera)
            TastoAlFuoco(s, Qt::Key_Backspace);
        else
            DitoTocca(s->findChild<Tastierino *>()->Tasto(QStringLiteral("TastoCancella")));
    }
    QVERIFY(box->text().isEmpty());
}

// "avanti", where a right answer leaves the focus or tapped: the next exercise.
void Avanti(Modo m, Schermata *s)
{
    QWidget *avanti = W(s, QStringLiteral("BottoneAvanti"));
    QVERIFY(avanti->isEnabled());
    Premi(m, avanti);
    QVERIFY(!avanti->isEnabled());
}

const char *NomeModo(Modo m) { return m == Modo::Tastiera ? "keyboard" : "finger"; }

void Modi(const QString &cosa)
{
    for (Modo m : {Modo::Tastiera, Modo::Dito})
        QTest::newRow(qPrintable(cosa + QStringLiteral(", ") + QLatin1String(NomeModo(m)))) << m;
}

// Rows of a screen's name and a way to play it, every screen both ways.
void SchermateEModi(std::initializer_list<const char *> nomi)
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<Modo>("modo");
    for (const char *n : nomi)
        for (Modo m : {Modo::Tastiera, Modo::Dito})
            QTest::addRow("%s, %s", n, NomeModo(m)) << QString::fromLatin1(n) << m;
}

QString Scritto(NumeroFisso n)
{
    return Formatta(n, n.Intero() ? QStringLiteral("##,##0") : QStringLiteral("##,##0.###"));
}

}  // namespace

Q_DECLARE_METATYPE(Modo)

class TestPercorsi : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(Trascina::Preso(), nullptr); }

    // The screens whose answers are typed, the counting ones with nineteen boxes
    // and the graduated lines among them: whatever box has the focus takes the
    // value it asks for, after one wrong answer, until "avanti" comes on.
    void scritte_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<Modo>("modo");
        const struct {
            const char *nome;
            int tipo;
        } schermate[] = {{"FormCent", 1},  {"FormCent1", 1}, {"Form1000a", 1}, {"For9999b", 1}, {"Form12", 1},
                         {"Form13", 1},    {"Form14", 1},    {"Form15", 1},    {"Form18", 1},   {"Form19", 1},
                         {"FormGradi", 1}, {"FormGradi", 3}, {"Form10", 1},    {"Form10", 4},   {"Form16", 1},
                         {"Form17", 1},    {"Form20", 1},    {"Form2", 1},     {"Formx10", 1},  {"Formd10", 1},
                         {"FormeqL", 1}};
        for (const auto &d : schermate)
            for (Modo m : {Modo::Tastiera, Modo::Dito})
                if (m == Modo::Tastiera || QLatin1String(d.nome) != QLatin1String("Form20"))   // form20Dito
                    QTest::addRow("%s %d, %s", d.nome, d.tipo, NomeModo(m))
                    << QString::fromLatin1(d.nome) << d.tipo << m;
    }
    void scritte()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(Modo, modo);
        Schermata *s = nullptr;
        std::unique_ptr<Ambiente> amb(Apri(modo, s, nome, tipo));
        auto *e = qobject_cast<SchermataEsercizio *>(s);
        QVERIFY(e);
        auto *numerazione = qobject_cast<SchermataNumerazione *>(s);
        const auto atteso = [&] {
            if (numerazione)
                for (int i = 0; i < SequenzaNumerazione::Caselle; ++i)
                    if (numerazione->Text1[i] == Fuoco())
                        return numerazione->Sequenza().Atteso(i);
            return e->ValoreAtteso();
        };
        for (int giro = 0; giro < 2; ++giro) {
            const QString esatti = Esatti(s);
            Rispondi(modo, s, Scritto(atteso() + NumeroFisso::Intero(1)));
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(Errati(s), QStringLiteral(" %1").arg(giro + 1));
            // Wrong: the box keeps the focus.
            Cancella(modo, s);
            int risposte = 0;
            while (!W(s, QStringLiteral("BottoneAvanti"))->isEnabled() && risposte++ < 25) {
                Rispondi(modo, s, Scritto(atteso()));
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(W(s, QStringLiteral("BottoneAvanti"))->isEnabled());
            QVERIFY(Esatti(s) != esatti);
            QCOMPARE(Errati(s), QStringLiteral(" %1").arg(giro + 1));
            Avanti(modo, s);
            if (QTest::currentTestFailed())
                return;
            auto *nuova = qobject_cast<CasellaRisposta *>(Fuoco());
            QVERIFY(nuova && nuova->isEnabled() && nuova->text().isEmpty());
        }
    }

    // Form20 by finger: a number below a thousand, and one above, written with
    // the point between the thousands.
    void form20Dito()
    {
        Ambiente amb(true, Schermo);
        Stato().Tastierino = true;
        // Each place a digit (c, up to 8) or 0, then three places or five.
        const auto numero = [](const QList<int> &cifre, bool cinque) {
            V v{Ambiente::V(0, 18)};
            for (int c : cifre) {
                if (c)
                    v << Ambiente::V(0, 2) << Ambiente::V(c, 9);
                else
                    v << Ambiente::V(1, 2);
            }
            v << (cinque ? Ambiente::V(0, 2) : Ambiente::V(1, 2));
            return v;
        };
        amb.Rnd(numero({0, 0, 0, 1, 2, 5, 0, 0}, false));   // 12,5
        Schermata *s = amb.Apri(QStringLiteral("Form20"));
        QVERIFY(s);
        QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("012,500"));
        Rispondi(Modo::Dito, s, QStringLiteral("12,5"));
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        amb.Rnd(numero({1, 2, 0, 0, 0, 0, 0, 0}, true));   // 12.000
        Avanti(Modo::Dito, s);
        QCOMPARE(amb.RndRimasti(), 0);
        QCOMPARE(Testo(s, QStringLiteral("Label3")), QStringLiteral("12.000,000"));
        Rispondi(Modo::Dito, s, QStringLiteral("12.000"));
        QCOMPARE(Esatti(s), QStringLiteral(" 2"));
    }

    // The digit row: a wrong digit first, then the digit of the place asked.
    // 1,23 (class 5 of the row's number, 123 × 10 thousandths).
    void rigaCifre_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("sbagliata");
        QTest::addColumn<QString>("giusta");
        QTest::addColumn<Modo>("modo");
        const char *casi[][3] = {{"Form11", "Ld1", "Lu1"}, {"Form21", "Lu1", "Ld1"}, {"Form22", "Ld1", "Lc1"}};
        for (const auto &c : casi)
            for (Modo m : {Modo::Tastiera, Modo::Dito})
                QTest::addRow("%s, %s", c[0], NomeModo(m))
                    << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]) << QString::fromLatin1(c[2]) << m;
    }
    void rigaCifre()
    {
        QFETCH(QString, nome);
        QFETCH(QString, sbagliata);
        QFETCH(QString, giusta);
        QFETCH(Modo, modo);
        Ambiente amb(true, Schermo);
        const V numero{Ambiente::V(0, 18), Ambiente::V(4, 9), Ambiente::V(122, 999)};
        amb.Rnd(numero);
        Schermata *s = amb.Apri(nome);
        QVERIFY(s);
        QCOMPARE(NumeroDellaRiga(s), QStringLiteral("1,23"));
        Premi(modo, W(s, sbagliata));
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        QVERIFY(!W(s, sbagliata)->isEnabled());
        QCOMPARE(Esatti(s), QStringLiteral("0"));
        Premi(modo, W(s, giusta));
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        amb.Rnd(numero);
        Avanti(modo, s);
        QVERIFY(W(s, sbagliata)->isEnabled());
        QCOMPARE(amb.RndRimasti(), 0);
    }

    // The arrows go along the shown digits that can still be clicked; a click
    // with the mouse takes no focus.
    void frecceSullaRiga()
    {
        Ambiente amb(true, Schermo);
        amb.Rnd({Ambiente::V(0, 18), Ambiente::V(4, 9), Ambiente::V(122, 999)});   // 1,23
        Schermata *s = amb.Apri(QStringLiteral("Form22"));
        QVERIFY(Raggiungi(s, W(s, QStringLiteral("Lu1")), Qt::Key_Tab));
        TastoAlFuoco(s, Qt::Key_Left);
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Lu1")));
        TastoAlFuoco(s, Qt::Key_Right);
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Ld1")));
        TastoAlFuoco(s, Qt::Key_Return);
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        QVERIFY(!W(s, QStringLiteral("Ld1"))->isEnabled());
        QVERIFY(Raggiungi(s, W(s, QStringLiteral("Lu1")), Qt::Key_Tab));
        TastoAlFuoco(s, Qt::Key_Right);   // over the digit already wrong
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Lc1")));
        TastoAlFuoco(s, Qt::Key_Right);   // the last stays
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Lc1")));
        TastoAlFuoco(s, Qt::Key_Up);      // nothing above the row
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Lc1")));
        TastoAlFuoco(s, Qt::Key_Left);    // back over the digit already wrong
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Lu1")));
        // The mouse press gives no focus; the click, on release, answers.
        QTest::mousePress(W(s, QStringLiteral("Lc1")), Qt::LeftButton);
        QCOMPARE(Fuoco(), W(s, QStringLiteral("Lu1")));
        QTest::mouseRelease(W(s, QStringLiteral("Lc1")), Qt::LeftButton);
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    }

    // The colouring grids: "Conferma" with too little coloured, then the tenths
    // and hundredths (and units) with their buttons, "Conferma" again.
    void colora_data()
    {
        SchermateEModi({"Form100g", "Form1000g"});
    }
    void colora()
    {
        QFETCH(QString, nome);
        QFETCH(Modo, modo);
        Schermata *s = nullptr;
        std::unique_ptr<Ambiente> amb(Apri(modo, s, nome));
        QVERIFY(s);
        const bool unita = nome == QLatin1String("Form1000g");
        for (int giro = 1; giro <= 2; ++giro) {
            const qint64 n = Stato().RispostaEsatta.diecimillesimi / 10000;
            QVERIFY(n > 0);
            Premi(modo, W(s, QStringLiteral("BottoneConferma")));
            QCOMPARE(Errati(s), QStringLiteral(" %1").arg(giro));
            if (unita)
                Premi(modo, W(s, QStringLiteral("Command3")), int(n / 100));
            Premi(modo, W(s, QStringLiteral("Command1")), int(n % 100 / 10));
            Premi(modo, W(s, QStringLiteral("Command2")), int(n % 10));
            Premi(modo, W(s, QStringLiteral("BottoneConferma")));
            QCOMPARE(Esatti(s), QStringLiteral(" %1").arg(giro));
            Avanti(modo, s);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(W(s, QStringLiteral("BottoneConferma"))->isEnabled());
        }
    }

    // The abacus: "Conferma" on an empty one, then the beads of every place, one
    // too many on the units taken off again (Backspace, or "Ricomincia" by finger).
    void abaco_data()
    {
        QTest::addColumn<Modo>("modo");
        Modi(QStringLiteral("For9999a"));
    }
    void abaco()
    {
        QFETCH(Modo, modo);
        Ambiente amb(true, Schermo);
        Stato().Tastierino = modo == Modo::Dito;
        const V numero{Ambiente::V(2, 18), Ambiente::V(3, 10), Ambiente::V(4004, 9999)};   // 40,05
        amb.Rnd(numero);
        Schermata *s = amb.Apri(QStringLiteral("For9999a"));
        QVERIFY(s);
        QCOMPARE(Testo(s, QStringLiteral("EtichettaNumero")).trimmed(), QStringLiteral("40,05"));
        Premi(modo, W(s, QStringLiteral("BottoneConferma")));
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        QWidget *da = W(s, QStringLiteral("Bot_da"));
        Premi(modo, da, 5);
        if (modo == Modo::Tastiera) {
            TastoAlFuoco(s, Qt::Key_Backspace);
        } else {
            Premi(modo, W(s, QStringLiteral("Bot_ricomincia")));
            Premi(modo, da, 4);
        }
        Premi(modo, W(s, QStringLiteral("Command2")), 5);
        Premi(modo, W(s, QStringLiteral("BottoneConferma")));
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        QCOMPARE(Errati(s), QStringLiteral(" 1"));
        amb.Rnd(numero);
        Avanti(modo, s);
        QVERIFY(W(s, QStringLiteral("BottoneConferma"))->isEnabled());
        QCOMPARE(amb.RndRimasti(), 0);
    }

    // The choices: every answer button in turn until the right one, on the
    // sign screen and the two word-and-symbol screens.
    void scelte_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("bottone");
        QTest::addColumn<int>("bottoni");
        QTest::addColumn<Modo>("modo");
        const struct {
            const char *nome, *bottone;
            int bottoni;
        } casi[] = {{"Formmag", "comando", 3}, {"FormSimL", "ComandoNumero", 7}, {"FormSimL1", "ComandoNumero", 7}};
        for (const auto &c : casi)
            for (Modo m : {Modo::Tastiera, Modo::Dito})
                QTest::addRow("%s, %s", c.nome, NomeModo(m))
                    << QString::fromLatin1(c.nome) << QString::fromLatin1(c.bottone) << c.bottoni << m;
    }
    void scelte()
    {
        QFETCH(QString, nome);
        QFETCH(QString, bottone);
        QFETCH(int, bottoni);
        QFETCH(Modo, modo);
        Schermata *s = nullptr;
        std::unique_ptr<Ambiente> amb(Apri(modo, s, nome));
        QVERIFY(s);
        for (int giro = 1; giro <= 2; ++giro) {
            const qint16 errati = Stato().ContaErrati;
            int i = 0;
            for (; i < bottoni && !W(s, QStringLiteral("BottoneAvanti"))->isEnabled(); ++i) {
                Premi(modo, W(s, bottone, i));
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(W(s, QStringLiteral("BottoneAvanti"))->isEnabled());
            QCOMPARE(Esatti(s), QStringLiteral(" %1").arg(giro));
            QCOMPARE(Stato().ContaErrati, qint16(errati + i - 1));
            Avanti(modo, s);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Ordering: the numbers picked in a wrong order and confirmed, "Ricomincia",
    // then picked from the least and confirmed.
    void ordina_data()
    {
        QTest::addColumn<Modo>("modo");
        Modi(QStringLiteral("Formord"));
    }
    void ordina()
    {
        QFETCH(Modo, modo);
        Ambiente amb(true, Schermo);
        const auto esercizio = [] {
            V v{Ambiente::V(0, 18)};
            for (int m : {5000, 4000, 3000, 2000, 1000})
                v << Ambiente::V(0, 10) << Ambiente::V(m - 1, 9999);
            return v;
        };
        amb.Rnd(esercizio());
        Schermata *s = amb.Apri(QStringLiteral("Formord"));
        QVERIFY(s);
        for (int i : {0, 1, 2, 3, 4})
            Premi(modo, W(s, QStringLiteral("ComandoNumero"), i));
        Premi(modo, W(s, QStringLiteral("BottoneConferma")));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        Premi(modo, W(s, QStringLiteral("BottoneRicomincia")));
        for (int i : {4, 3, 2, 1, 0})
            Premi(modo, W(s, QStringLiteral("ComandoNumero"), i));
        Premi(modo, W(s, QStringLiteral("BottoneConferma")));
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        amb.Rnd(esercizio());
        Avanti(modo, s);
        QVERIFY(W(s, QStringLiteral("ComandoNumero"), 0)->isVisible());
        QCOMPARE(amb.RndRimasti(), 0);
    }

    // The column screens' result row, after the first phase (walked in
    // test_senzamouse): each digit from the thousandths left, one wrong.
    void rigaRisultato_data()
    {
        SchermateEModi({"FormCola", "FormColb"});
    }
    void rigaRisultato()
    {
        QFETCH(QString, nome);
        QFETCH(Modo, modo);
        Schermata *schermata = nullptr;
        std::unique_ptr<Ambiente> amb(Apri(modo, schermata, nome));
        auto *s = qobject_cast<SchermataColonna *>(schermata);
        QVERIFY(s);
        const Cifre risultato = RigheAlPosto(s);
        for (int c = Colonne - 1; c >= 0; --c) {
            QCOMPARE(Fuoco(), s->CasellaRisultato[c]);
            if (c == Colonne - 1) {
                Rispondi(modo, s, QString::number((risultato[c] + 1) % 10));
                QCOMPARE(Stato().ContaErrati, qint16(1));
                QCOMPARE(Fuoco(), s->CasellaRisultato[c]);
                Cancella(modo, s);
            }
            Rispondi(modo, s, QString::number(risultato[c]));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!s->CasellaRisultato[c]->isEnabled());
        }
        QCOMPARE(Esatti(s), QStringLiteral(" 1"));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        Avanti(modo, s);
        if (QTest::currentTestFailed())
            return;
        // A new sum: the grid is empty again.
        for (int c = 0; c < Colonne; ++c)
            QCOMPARE(s->CasellaRiga[0][c]->text(), QString());
    }
};

QTEST_MAIN(TestPercorsi)
#include "test_percorsi.moc"
