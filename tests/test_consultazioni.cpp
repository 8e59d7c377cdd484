// What the teacher's view reads of the register: the families of the screens,
// the class table, a pupil's weeks, last wrong answers and time, the exercises
// a class gets wrong most, the screens it used.
#include <QtTest>

#include <QDateTime>

#include "registro/consultazioni.h"
#include "registro/famiglie.h"
#include "registroprova.h"
#include "services/aiuto.h"
#include "services/schermata.h"

using namespace registro;
// Checks what the register's query functions return against small registers with known contents.
// Each test that needs a register builds its own RegistroProva, adds classes, pupils and answers
// through it, then passes r.db() to one query and compares the result with counts worked out by
// hand, so no data passes from one test to another. The first three tests need no register: they
// check how a screen name and exercise number map to a Famiglia. Times are built in local time,
// because weeks, days and period bounds are expected to follow it. main runs the tests through Qt
// Test.
Q_DECLARE_METATYPE(registro::Famiglia)

namespace {

// Local wall-clock time to milliseconds since the epoch. The hour defaults to 10, so a date given
// alone falls mid-morning and not at midnight; period bounds that must fall on midnight pass 0
// explicitly.
qint64 Ms(int anno, int mese, int giorno, int ora = 10, int minuti = 0)
{
    return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuti)).toMSecsSinceEpoch();
}

// Returns a reference into the array it is given. When that array belongs to a temporary table,
// the result has to be copied into a Conteggio within the same statement, as is done for the
// whole-time check in TabellaDellaClasse.
const Conteggio &Di(const std::array<Conteggio, NumeroFamiglie> &f, Famiglia famiglia)
{
    return f[size_t(famiglia)];
}

// Puts the three counts into one string, so a single comparison covers them all and a failure
// shows them together. "4/6 r2" means 4 right out of 6 scored, with 2 refused kept outside the 6.
QString Testo(const Conteggio &c)
{
    return QStringLiteral("%1/%2 r%3").arg(c.giuste).arg(c.risposte).arg(c.rifiutate);
}

}  // namespace

class TestConsultazioni : public QObject {
    Q_OBJECT
private slots:
    // Feeds Famiglie, which Qt Test runs once for each row added here.
    void Famiglie_data()
    {
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<Famiglia>("famiglia");
        using F = Famiglia;
        // The exercise numbers are a list because the family depends on the pair, not on the
        // screen alone: Form10 appears twice, with 1 and 2 under ValorePosizionale and 3 to 10
        // under AggiungiTogli. Screens with a single exercise use 0.
        const QList<std::tuple<const char *, QList<int>, F>> casi = {
            {"Form100g", {0}, F::Quadretti}, {"FormCent", {0}, F::Quadretti}, {"Form1000g", {0}, F::Quadretti},
            {"Form1000a", {0}, F::Quadretti}, {"FormCent1", {0}, F::Quadretti},
            {"For9999a", {0}, F::Abaco}, {"For9999b", {0}, F::Abaco},
            {"Form12", {0}, F::Numerazioni}, {"Form13", {0}, F::Numerazioni}, {"Form14", {0}, F::Numerazioni},
            {"Form15", {0}, F::Numerazioni}, {"Form18", {0}, F::Numerazioni}, {"Form19", {0}, F::Numerazioni},
            {"FormGradi", {1, 2, 3}, F::Linee},
            {"Form10", {1, 2}, F::ValorePosizionale}, {"Form11", {0}, F::ValorePosizionale},
            {"Form21", {0}, F::ValorePosizionale}, {"Form22", {0}, F::ValorePosizionale},
            {"Form16", {0}, F::ValorePosizionale}, {"Form20", {0}, F::ValorePosizionale},
            {"FormeqL", {0}, F::ValorePosizionale}, {"Formx10", {0}, F::ValorePosizionale},
            {"Formd10", {0}, F::ValorePosizionale},
            {"Form10", {3, 4, 5, 6, 7, 8, 9, 10}, F::AggiungiTogli}, {"Form2", {0}, F::AggiungiTogli},
            {"Form17", {0}, F::Frazioni},
            {"Formmag", {0}, F::ConfrontaOrdina}, {"Formord", {0}, F::ConfrontaOrdina},
            {"FormSimL", {0}, F::ParoleSimboli}, {"FormSimL1", {0}, F::ParoleSimboli},
            {"FormOrdl", {0}, F::Trascina}, {"FormInsL1", {0}, F::Trascina}, {"FormInsL", {1, 2}, F::Trascina},
            {"FormCola", {0}, F::Colonne}, {"FormColb", {0}, F::Colonne},
        };
        // One row for each pair, named for example "Form10 4", so a failure points at the exact
        // screen and exercise.
        for (const auto &[schermata, tipi, famiglia] : casi)
            for (const int tipo : tipi)
                QTest::addRow("%s %d", schermata, tipo) << QString::fromLatin1(schermata) << tipo << famiglia;
    }
    void Famiglie()
    {
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(Famiglia, famiglia);
        // The result is compared only after QVERIFY has confirmed that a family was found, so this
        // starting value never stands in for an answer when the lookup fails.
        Famiglia trovata = Famiglia::Colonne;
        QVERIFY(FamigliaDi(schermata, tipo, &trovata));
        // Compared as integers so that a mismatch prints two numbers.
        QCOMPARE(int(trovata), int(famiglia));
    }

    // Every exercise the program has, in every TipoEsercizio it serves, has its
    // family; menus and names of no screen have none.
    void OgniEsercizioHaUnaFamiglia()
    {
        // The total guards against a check that passes by doing nothing: if the lists of screens
        // or exercises came back empty, the loops would verify nothing, but the count would be 0
        // and not 47.
        int esercizi = 0;
        for (const QString &schermata : SchermateRegistrate()) {
            for (const int tipo : TipiEsercizio(schermata)) {
                // A built-in instruction is what marks a pair as an exercise here; a pair with an
                // empty one is treated as a menu or the like.
                const bool esercizio = !IstruzioneIncorporata(schermata, tipo).isEmpty();
                // The equality works both ways: it fails for an exercise with no family and also
                // for a non-exercise that has one. The null pointer asks only whether a family
                // exists.
                QVERIFY2(FamigliaDi(schermata, tipo, nullptr) == esercizio, qPrintable(schermata));
                esercizi += esercizio;
            }
        }
        // 32 screens of one exercise, Form10 of ten, FormGradi of three, FormInsL of two.
        QCOMPARE(esercizi, 32 + 10 + 3 + 2);
        QVERIFY(!FamigliaDi(QStringLiteral("FormMenu"), 0, nullptr));
        // The lookup is case-sensitive: "Formmag" has a family, its lower-case spelling has none.
        QVERIFY(!FamigliaDi(QStringLiteral("formmag"), 0, nullptr));
        // Form10 numbers its exercises from 1 to 10, so 0 and 11 are the nearest values outside.
        // In particular 0 does not mean "any exercise" on a screen that has several.
        QVERIFY(!FamigliaDi(QStringLiteral("Form10"), 0, nullptr));
        QVERIFY(!FamigliaDi(QStringLiteral("Form10"), 11, nullptr));
    }

    // Comparing whole lists fixes the wording, the number of families and their order in
    // TutteLeFamiglie, so adding or moving a family means updating this list too.
    void NomiDelleFamiglie()
    {
        QStringList nomi;
        for (const Famiglia f : TutteLeFamiglie)
            nomi << NomeFamiglia(f);
        QCOMPARE(nomi, QStringList({QStringLiteral("Quadretti"), QStringLiteral("Abaco"),
                                    QStringLiteral("Numerazioni"), QStringLiteral("Linee graduate"),
                                    QStringLiteral("Valore posizionale"), QStringLiteral("Aggiungi e togli"),
                                    QStringLiteral("Frazioni"), QStringLiteral("Confronta e ordina"),
                                    QStringLiteral("Parole e simboli"), QStringLiteral("Trascina"),
                                    QStringLiteral("In colonna")}));
    }

    // Pupils in alphabetical order, each family's counts within [da, a), the
    // refused apart, Form10 split by its exercise, another class's answers out.
    void TabellaDellaClasse()
    {
        RegistroProva r;
        // Stops the test here if the register could not be prepared, before the rows below are
        // indexed.
        QVERIFY(r.Pronto());
        // ClasseCon gives back the class id first, then the pupil ids in the order of the names.
        // The names go in out of order and with a lower-case "anna", so that neither insertion
        // order nor plain character order, which puts capitals first, gives the expected list.
        const auto [classe, zeno, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Zeno"), QStringLiteral("anna"), QStringLiteral("Bruno"));
        const auto [altra, carla] = r.ClasseCon(QStringLiteral("4ª B"), QStringLiteral("Carla"));
        // Monday 2 March at midnight up to, but not including, Monday 9 March at midnight.
        const Periodo p{Ms(2026, 3, 2, 0), Ms(2026, 3, 9, 0)};
        using E = Esito;
        // Bruno: compare and order, 3 right and 1 wrong of 4 scored, 2 refused,
        // and one on each side of the period.
        for (const E e : {E::Giusta, E::Giusta, E::Giusta, E::Sbagliata, E::Rifiutata, E::Rifiutata})
            r.Risposta(bruno, Ms(2026, 3, 4), QStringLiteral("Formmag"), 0, e);
        // These four sit on the edges of the period. The answers at p.da and at p.a - 1 count,
        // those at p.da - 1 and at p.a do not. The two left out are wrong answers, so letting one
        // in would turn 4/6 into 4/7.
        r.Risposta(bruno, p.da, QStringLiteral("Formord"), 0, E::Sbagliata);
        r.Risposta(bruno, p.a - 1, QStringLiteral("Formord"), 0, E::Giusta);
        r.Risposta(bruno, p.da - 1, QStringLiteral("Formmag"), 0, E::Sbagliata);
        r.Risposta(bruno, p.a, QStringLiteral("Formmag"), 0, E::Sbagliata);
        // Anna: Form10's first two exercises are place values, the rest add and
        // take away; a screen no family knows (FormNuova) counts nowhere.
        const std::tuple<const char *, int, E> diAnna[] = {
            {"Form10", 1, E::Giusta}, {"Form10", 2, E::Sbagliata}, {"Form11", 0, E::Giusta},
            {"Form10", 3, E::Giusta}, {"Form10", 10, E::Giusta},   {"Form2", 0, E::Sbagliata},
            {"FormCola", 0, E::Giusta}, {"FormNuova", 0, E::Giusta},
        };
        for (const auto &[schermata, tipo, esito] : diAnna)
            r.Risposta(anna, Ms(2026, 3, 5), QString::fromLatin1(schermata), tipo, esito);
        r.Risposta(carla, Ms(2026, 3, 5), QStringLiteral("Formmag"), 0, E::Giusta);

        const QList<RigaClasse> righe = TabellaClasse(r.db(), classe, p);
        QStringList nomi;
        for (const RigaClasse &riga : righe)
            nomi << riga.alunno.nome;
        // Also proves that there are exactly three rows, which the indexing below relies on.
        QCOMPARE(nomi, QStringList({QStringLiteral("anna"), QStringLiteral("Bruno"), QStringLiteral("Zeno")}));
        QCOMPARE(righe[0].alunno.id, anna);
        QCOMPARE(righe[0].alunno.classe, classe);
        QCOMPARE(righe[1].alunno.id, bruno);
        QCOMPARE(righe[2].alunno.id, zeno);

        const auto &b = righe[1].famiglie;
        // Formmag gives 3 right of 4 and Formord 1 right of 2, both in the same family: 4 of 6.
        // The 2 refused stay out of the denominator, so the share is 4/6 and not 4/8.
        QCOMPARE(Testo(Di(b, Famiglia::ConfrontaOrdina)), QStringLiteral("4/6 r2"));
        QCOMPARE(Di(b, Famiglia::ConfrontaOrdina).Quota(), 4.0 / 6);
        const auto &a = righe[0].famiglie;
        QCOMPARE(Testo(Di(a, Famiglia::ValorePosizionale)), QStringLiteral("2/3 r0"));
        QCOMPARE(Testo(Di(a, Famiglia::AggiungiTogli)), QStringLiteral("2/3 r0"));
        QCOMPARE(Testo(Di(a, Famiglia::Colonne)), QStringLiteral("1/1 r0"));
        int totaleAnna = 0;
        for (const Conteggio &c : a)
            totaleAnna += c.risposte + c.rifiutate;
        // Anna gave 8 answers; the one on FormNuova is dropped and the other 7 are each counted in
        // one family.
        QCOMPARE(totaleAnna, 7);
        // Zeno never answered, yet he keeps his row, with every family at zero.
        for (const Conteggio &c : righe[2].famiglie)
            QCOMPARE(Testo(c), QStringLiteral("0/0 r0"));

        // Refused answers never lift a cell above the grey threshold: 4 scored
        // and 2 refused tell too little.
        RegistroProva s;
        const qint64 c2 = s.Classe(QStringLiteral("5ª"));
        const qint64 dario = s.Alunno(c2, QStringLiteral("Dario"));
        // One short of the threshold, all of them right. The two refusals that follow would take
        // the total past MinimoRisposte if they were counted as answers.
        for (int i = 0; i < MinimoRisposte - 1; ++i)
            s.Risposta(dario, Ms(2026, 3, 4), QStringLiteral("Form17"), 0, E::Giusta);
        s.Risposta(dario, Ms(2026, 3, 4), QStringLiteral("Form17"), 0, E::Rifiutata);
        s.Risposta(dario, Ms(2026, 3, 4), QStringLiteral("Form17"), 0, E::Rifiutata);
        // An empty period sets no bounds, so every answer of the class is read.
        QVERIFY(TabellaClasse(s.db(), c2, {})[0].famiglie[size_t(Famiglia::Frazioni)].risposte < MinimoRisposte);
        s.Risposta(dario, Ms(2026, 3, 4), QStringLiteral("Form17"), 0, E::Sbagliata);
        const Conteggio f = TabellaClasse(s.db(), c2, {})[0].famiglie[size_t(Famiglia::Frazioni)];
        // The wrong answer is the fifth scored one and brings the cell up to the threshold. The 4
        // right come from MinimoRisposte - 1, so this text holds only while the threshold is 5 and
        // must change along with it.
        QCOMPARE(Testo(f), QStringLiteral("4/5 r2"));

        // The whole register's time: the answers outside the period come in.
        const Conteggio tutto = Di(TabellaClasse(r.db(), classe, {}).at(1).famiglie, Famiglia::ConfrontaOrdina);
        QCOMPARE(Testo(tutto), QStringLiteral("4/8 r2"));
    }

    // Weeks begin on Monday in local time, across the new year; the hour
    // before midnight and the one after fall in their own local days.
    void SettimaneDellAlunno()
    {
        RegistroProva r;
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"), QStringLiteral("Bruno"));
        using E = Esito;
        // Ten minutes past midnight on the first day of the week: grouped by UTC, where it is
        // still Sunday, this answer would slip into the week before.
        r.Risposta(anna, Ms(2025, 12, 29, 0, 10), QStringLiteral("Formmag"), 0, E::Giusta);   // Monday
        r.Risposta(anna, Ms(2025, 12, 31, 12), QStringLiteral("Formmag"), 0, E::Sbagliata);   // Wednesday
        r.Risposta(anna, Ms(2026, 1, 2, 9), QStringLiteral("Form17"), 0, E::Giusta);          // Friday
        r.Risposta(anna, Ms(2026, 1, 4, 23, 50), QStringLiteral("Formmag"), 0, E::Giusta);    // Sunday night
        r.Risposta(anna, Ms(2026, 1, 5, 0, 30), QStringLiteral("Formmag"), 0, E::Sbagliata);  // Monday, 23:30 UTC
        r.Risposta(anna, Ms(2026, 1, 5, 8), QStringLiteral("Formmag"), 0, E::Rifiutata);
        r.Risposta(anna, Ms(2026, 1, 21, 8), QStringLiteral("FormCola"), 0, E::Giusta);       // two weeks on
        // Bruno answers in the week of 12 January, when Anna does nothing. If his answers leaked
        // into hers, a fourth week would appear.
        r.Risposta(bruno, Ms(2026, 1, 14, 8), QStringLiteral("FormCola"), 0, E::Giusta);

        QList<Settimana> s = AndamentoAlunno(r.db(), anna, {});
        // Weeks without answers are left out, not returned empty: the list goes from 5 January
        // straight to 19 January.
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].lunedi, QDate(2025, 12, 29));
        QCOMPARE(Testo(Di(s[0].famiglie, Famiglia::ConfrontaOrdina)), QStringLiteral("2/3 r0"));
        QCOMPARE(Testo(Di(s[0].famiglie, Famiglia::Frazioni)), QStringLiteral("1/1 r0"));
        QCOMPARE(s[1].lunedi, QDate(2026, 1, 5));
        // The answer at 00:30 on Monday opens the new week as a wrong one, and the refusal adds to
        // r only.
        QCOMPARE(Testo(Di(s[1].famiglie, Famiglia::ConfrontaOrdina)), QStringLiteral("0/1 r1"));
        QCOMPARE(s[2].lunedi, QDate(2026, 1, 19));
        QCOMPARE(Testo(Di(s[2].famiglie, Famiglia::Colonne)), QStringLiteral("1/1 r0"));

        // The period cuts at its bounds, not at whole weeks.
        s = AndamentoAlunno(r.db(), anna, {Ms(2025, 12, 31, 12), Ms(2026, 1, 5, 0, 30)});
        QCOMPARE(s.size(), 1);
        QCOMPARE(Testo(Di(s[0].famiglie, Famiglia::ConfrontaOrdina)), QStringLiteral("1/2 r0"));
        QCOMPARE(Testo(Di(s[0].famiglie, Famiglia::Frazioni)), QStringLiteral("1/1 r0"));
    }

    // Newest first, wrong ones only (not the refused), as many as asked, each
    // with what the pupil saw, expected and gave.
    void UltimiSbagli()
    {
        RegistroProva r;
        // The quotation marks and the apostrophe check that names holding characters special to
        // SQL are stored and read back unchanged.
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª \"A\""), QStringLiteral("Anna D'Amico"), QStringLiteral("Bruno"));
        Risposta e;
        e.schermata = QStringLiteral("Form10");
        e.tipo = 4;
        e.attesa = QStringLiteral("1,35");
        e.esito = Esito::Sbagliata;
        // Each turn changes the day, question, answer given and seconds together, so a result can
        // be traced to its turn. The last, i = 4, is 6 February, "0,35 + 4", "6,35" and 6.5
        // seconds, the values expected of errori[0] below.
        for (int i = 0; i < 5; ++i) {
            e.quando = Ms(2026, 2, 2 + i);
            e.domanda = QStringLiteral("0,35 + %1").arg(i);
            e.data = QStringLiteral("%1,35").arg(i + 2);
            e.secondi = 2.5 + i;
            r.Risposta(anna, e);
        }
        r.Risposta(anna, Ms(2026, 2, 10), QStringLiteral("Formmag"), 0, Esito::Giusta);
        // Copied from the last wrong answer and dated later. Together with the right answer of 10
        // February it is newer than every wrong one, so either would come first in the list if it
        // were not filtered out.
        Risposta rifiutata = e;
        rifiutata.quando = Ms(2026, 2, 11);
        rifiutata.esito = Esito::Rifiutata;
        rifiutata.messaggio = QStringLiteral("MsgVirgola");
        r.Risposta(anna, rifiutata);
        r.Risposta(bruno, Ms(2026, 2, 12), QStringLiteral("Formmag"), 0, Esito::Sbagliata);

        const QList<RispostaRegistrata> errori = UltimiErrori(r.db(), anna, 3);
        // Five wrong answers exist, so the limit of 3 is what cuts the list; the items indexed
        // below are known to exist from here on.
        QCOMPARE(errori.size(), 3);
        QStringList domande;
        for (const RispostaRegistrata &x : errori)
            domande << x.risposta.domanda;
        QCOMPARE(domande, QStringList({QStringLiteral("0,35 + 4"), QStringLiteral("0,35 + 3"),
                                       QStringLiteral("0,35 + 2")}));
        const RispostaRegistrata &x = errori[0];
        QCOMPARE(x.quando, Ms(2026, 2, 6));
        QCOMPARE(x.risposta.quando, Ms(2026, 2, 6));
        QCOMPARE(x.classe, QStringLiteral("4ª \"A\""));
        QCOMPARE(x.alunno, QStringLiteral("Anna D'Amico"));
        QCOMPARE(x.risposta.schermata, QStringLiteral("Form10"));
        QCOMPARE(x.risposta.tipo, 4);
        QCOMPARE(x.risposta.attesa, QStringLiteral("1,35"));
        QCOMPARE(x.risposta.data, QStringLiteral("6,35"));
        QCOMPARE(int(x.risposta.esito), int(Esito::Sbagliata));
        QCOMPARE(x.risposta.secondi, 6.5);
        // A limit above what is there returns just what is there: the 5 wrong answers, without the
        // right one, the refused one or Bruno's.
        QCOMPARE(UltimiErrori(r.db(), anna, 50).size(), 5);
        QCOMPARE(UltimiErrori(r.db(), bruno, 50).size(), 1);
    }

    // Seconds summed over every answer of the period, refused ones too; days
    // counted in local time.
    void Tempo()
    {
        RegistroProva r;
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"), QStringLiteral("Bruno"));
        using E = Esito;
        const QString d = QStringLiteral("1 ? 2");
        // An hour separates this answer from the next, but midnight falls between them, so they
        // count as two days.
        r.Risposta(anna, Ms(2026, 3, 3, 23, 30), QStringLiteral("Formmag"), 0, E::Giusta, d, 1.5);
        r.Risposta(anna, Ms(2026, 3, 4, 0, 30), QStringLiteral("Formmag"), 0, E::Rifiutata, d, 2.25);
        r.Risposta(anna, Ms(2026, 3, 4, 9), QStringLiteral("Formmag"), 0, E::Sbagliata, d, 4);
        r.Risposta(anna, Ms(2026, 3, 9, 9), QStringLiteral("Formmag"), 0, E::Sbagliata, d, 100);
        r.Risposta(bruno, Ms(2026, 3, 4, 9), QStringLiteral("Formmag"), 0, E::Sbagliata, d, 50);
        // The end falls exactly on the answer of 9 March at 9:00, which is therefore left out with
        // its 100 seconds. What remains is 1.5 + 2.25 + 4 = 7.75 seconds over 3 and 4 March.
        TempoSpeso t = TempoAlunno(r.db(), anna, {Ms(2026, 3, 1), Ms(2026, 3, 9, 9)});
        QCOMPARE(t.secondi, 7.75);
        QCOMPARE(t.giorni, 2);
        // Here the refused answer is included in risposte, unlike in Conteggio, where it is kept
        // apart.
        QCOMPARE(t.risposte, 3);
        t = TempoAlunno(r.db(), anna, {});
        QCOMPARE(t.secondi, 107.75);
        QCOMPARE(t.giorni, 3);
        QCOMPARE(t.risposte, 4);
        // A pupil added just now, with no answers: the totals must come back as zeros.
        t = TempoAlunno(r.db(), r.Alunno(classe, QStringLiteral("Carla")), {});
        QCOMPARE(t.secondi, 0.0);
        QCOMPARE(t.giorni, 0);
        QCOMPARE(t.risposte, 0);
    }

    // Most wrong first; between equals, wrong more often of its answers; never
    // wrong ones left out; refused not wrong; the class's pupils, the screen,
    // its exercise and the period only.
    void PiuSbagliati()
    {
        RegistroProva r;
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"), QStringLiteral("Bruno"));
        const auto [altra, carla] = r.ClasseCon(QStringLiteral("4ª B"), QStringLiteral("Carla"));
        const qint64 t = Ms(2026, 4, 8);
        using E = Esito;
        const QString m = QStringLiteral("Formmag");
        // Records one answer for each outcome, all with the same time, so the counts must keep
        // answers that differ in nothing but their outcome, or not even in that.
        const auto risposte = [&](qint64 alunno, const QString &domanda, QList<E> esiti, qint64 quando,
                                  const QString &schermata, int tipo) {
            for (const E e : esiti)
                r.Risposta(alunno, quando, schermata, tipo, e, domanda);
        };
        // Anna's two errors in three answers and Bruno's one error add up across the class to 3
        // errors in 4; his refusal enters neither number.
        risposte(anna, QStringLiteral("4,8 ? 4,63"), {E::Sbagliata, E::Sbagliata, E::Giusta}, t, m, 0);
        risposte(bruno, QStringLiteral("4,8 ? 4,63"), {E::Sbagliata, E::Rifiutata}, t, m, 0);
        risposte(bruno, QStringLiteral("7,5 ? 7,50"), {E::Sbagliata, E::Sbagliata, E::Sbagliata}, t, m, 0);
        risposte(anna, QStringLiteral("1 ? 2"), {E::Sbagliata, E::Giusta}, t, m, 0);
        risposte(anna, QStringLiteral("3 ? 3"), {E::Giusta, E::Giusta, E::Rifiutata}, t, m, 0);
        // Four errors, more than any other question on this screen, but in January: it must be
        // missing from April's list and come first when the period is open.
        risposte(anna, QStringLiteral("9 ? 1"), {E::Sbagliata, E::Sbagliata, E::Sbagliata, E::Sbagliata},
                 Ms(2026, 1, 8), m, 0);
        // Decoys for "1 ? 2": four errors in another class, then four on another screen. Either
        // set would lift the question from 1 error to 5 and put it at the top.
        risposte(carla, QStringLiteral("1 ? 2"), {E::Sbagliata, E::Sbagliata, E::Sbagliata, E::Sbagliata}, t, m, 0);
        risposte(anna, QStringLiteral("1 ? 2"), {E::Sbagliata, E::Sbagliata, E::Sbagliata, E::Sbagliata}, t,
                 QStringLiteral("Formord"), 0);
        const QString f = QStringLiteral("Form10");
        risposte(anna, QStringLiteral("0,35 + 1"), {E::Sbagliata}, t, f, 4);
        risposte(anna, QStringLiteral("il 3 di 0,35"), {E::Sbagliata, E::Sbagliata}, t, f, 1);

        const Periodo p{Ms(2026, 4, 1), Ms(2026, 5, 1)};
        QList<EsercizioSbagliato> e = EserciziPiuSbagliati(r.db(), classe, m, -1, p, 10);
        QStringList righe;
        for (const EsercizioSbagliato &x : e)
            righe << QStringLiteral("%1 %2 %3/%4").arg(x.domanda, x.attesa).arg(x.errori).arg(x.risposte);
        // The first two tie at 3 errors, and 3 of 3 goes ahead of 3 of 4. "3 ? 3" was never
        // answered wrong and is absent.
        QCOMPARE(righe, QStringList({QStringLiteral("7,5 ? 7,50 < 3/3"), QStringLiteral("4,8 ? 4,63 < 3/4"),
                                     QStringLiteral("1 ? 2 < 1/2")}));
        QCOMPARE(EserciziPiuSbagliati(r.db(), classe, m, -1, p, 2).size(), 2);
        QCOMPARE(EserciziPiuSbagliati(r.db(), classe, m, -1, {}, 10).first().domanda, QStringLiteral("9 ? 1"));
        // Form10 has errors in exercises 4 and 1. Asking for 4 gives one question, while -1 below
        // takes the whole screen and gives both, with the one that has 2 errors first.
        e = EserciziPiuSbagliati(r.db(), classe, f, 4, p, 10);
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0].domanda, QStringLiteral("0,35 + 1"));
        QCOMPARE(EserciziPiuSbagliati(r.db(), classe, f, -1, p, 10).size(), 2);
        QCOMPARE(EserciziPiuSbagliati(r.db(), classe, f, -1, p, 10).first().domanda, QStringLiteral("il 3 di 0,35"));
    }

    // Each screen and exercise pair is listed once however many pupils used it, sorted by screen
    // name and then by exercise number, and limited to the class and the period.
    void SchermateDellaClasse()
    {
        RegistroProva r;
        const auto [classe, anna, bruno] =
            r.ClasseCon(QStringLiteral("4ª A"), QStringLiteral("Anna"), QStringLiteral("Bruno"));
        const auto [altra, carla] = r.ClasseCon(QStringLiteral("4ª B"), QStringLiteral("Carla"));
        using E = Esito;
        r.Risposta(anna, Ms(2026, 4, 8), QStringLiteral("Formmag"), 0, E::Giusta);
        r.Risposta(bruno, Ms(2026, 4, 9), QStringLiteral("Formmag"), 0, E::Sbagliata);
        // A refusal is enough for an exercise to count as used. This one is recorded before
        // exercise 3 and must still come after it in the result.
        r.Risposta(bruno, Ms(2026, 4, 9), QStringLiteral("Form10"), 7, E::Rifiutata);
        r.Risposta(anna, Ms(2026, 4, 9), QStringLiteral("Form10"), 3, E::Giusta);
        r.Risposta(anna, Ms(2026, 3, 9), QStringLiteral("Form17"), 0, E::Giusta);
        r.Risposta(carla, Ms(2026, 4, 9), QStringLiteral("FormCola"), 0, E::Giusta);
        using S = QPair<QString, int>;
        QCOMPARE(SchermateUsate(r.db(), classe, {Ms(2026, 4, 1), Ms(2026, 5, 1)}),
                 QList<S>({S(QStringLiteral("Form10"), 3), S(QStringLiteral("Form10"), 7),
                           S(QStringLiteral("Formmag"), 0)}));
        // With no bounds the March answer on Form17 joins the three pairs of April. Carla's
        // FormCola stays with her own class.
        QCOMPARE(SchermateUsate(r.db(), classe, {}).size(), 4);
        QCOMPARE(SchermateUsate(r.db(), altra, {}), QList<S>({S(QStringLiteral("FormCola"), 0)}));
    }
};

int main(int argc, char *argv[])
{
    // Comes before any test builds a time: the expected weeks and days depend on the local zone,
    // for example on 00:30 of 5 January being 23:30 UTC of the day before.
    OraItaliana();
    QCoreApplication app(argc, argv);
    TestConsultazioni t;
    // Returns the number of failed tests as the exit code, so 0 means that all passed.
    return QTest::qExec(&t, argc, argv);
}
#include "test_consultazioni.moc"
