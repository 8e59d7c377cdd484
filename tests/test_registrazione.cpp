// What the exercise frame keeps of the answers: one row per counted answer and
// one per answer refused by the syntax check, with the screen, its exercise,
// the answer expected and the answer given as the pupil gave it, the verdict
// and the seconds from the exercise shown; nothing for a guest, nothing for a
// step that counts nothing.
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

#include "exercises/numbers/colonna.h"
#include "exercises/numbers/simboli.h"
#include "registro/risposta.h"
#include "services/controlli.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "supporto.h"

using V = QList<double>;
using registro::Esito;

namespace {


// A row as the test expects it.
struct Riga {
    Esito esito;
    QString domanda;
    QString attesa;
    QString data;
    QString messaggio;
    double secondi;
};

qint64 adesso = 0;   // the scripted clock, ms

double Vr(int k, int n) { return Ambiente::V(k, n); }

// One control by "Nome" or "Nome:indice".
QWidget *Di(Schermata *s, const QString &chi)
{
    const QStringList p = chi.split(QLatin1Char(':'));
    QWidget *w = Controllo<QWidget>(s, p[0], p.size() > 1 ? p[1].toInt() : -1);
    if (!w)
        qWarning("no control %s", qPrintable(chi));
    return w;
}

// The steps of a case, one a line, fields split by '|':
//   ora|ms                 the clock reads ms from now on
//   scrivi|Controllo|testo typed key by key, then Enter
//   svuota|Controllo       the box emptied
//   clicca|Controllo
//   lascia|Pezzo|Bersaglio a drop, through the handler a real drop reaches
//   righe                  both rows of a column operation filled in
bool Esegui(Schermata *s, const QStringList &passi)
{
    for (const QString &passo : passi) {
        const QStringList f = passo.split(QLatin1Char('|'));
        const QString &cosa = f[0];
        if (cosa == QLatin1String("ora")) {
            adesso = f[1].toLongLong();
        } else if (cosa == QLatin1String("scrivi")) {
            QWidget *w = Di(s, f[1]);
            if (!w)
                return false;
            Scrivi(w, f[2]);
            PremiInvio(w);
        } else if (cosa == QLatin1String("svuota")) {
            auto *e = qobject_cast<QLineEdit *>(Di(s, f[1]));
            if (!e)
                return false;
            e->clear();
        } else if (cosa == QLatin1String("clicca")) {
            QWidget *w = Di(s, f[1]);
            if (!w)
                return false;
            QTest::mouseClick(w, Qt::LeftButton);
        } else if (cosa == QLatin1String("lascia")) {
            QWidget *pezzo = Di(s, f[1]), *dove = Di(s, f[2]);
            if (!pezzo || !dove)
                return false;
            Trascina::Rilascia(dove, pezzo);
        } else if (cosa == QLatin1String("righe")) {
            auto *c = qobject_cast<SchermataColonna *>(s);
            if (!c)
                return false;
            RigheAlPosto(c);
        } else {
            qWarning("unknown step %s", qPrintable(passo));
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

void Confronta(const QList<registro::Risposta> &avute, const QList<Riga> &attese, const QString &schermata,
               int tipo, qint64 apertura = 1000)
{
    QCOMPARE(avute.size(), attese.size());
    for (int i = 0; i < attese.size(); ++i) {
        const registro::Risposta &r = avute[i];
        const Riga &a = attese[i];
        const QByteArray riga = QByteArray::number(i);
        QVERIFY2(r.schermata == schermata, riga + " schermata " + r.schermata.toUtf8());
        QVERIFY2(r.tipo == tipo, riga + " tipo " + QByteArray::number(r.tipo));
        QVERIFY2(r.esito == a.esito, riga + " esito " + QByteArray::number(int(r.esito)));
        QVERIFY2(r.domanda == a.domanda, riga + " domanda «" + r.domanda.toUtf8() + "»");
        QVERIFY2(r.attesa == a.attesa, riga + " attesa «" + r.attesa.toUtf8() + "»");
        QVERIFY2(r.data == a.data, riga + " data «" + r.data.toUtf8() + "»");
        QVERIFY2(r.messaggio == a.messaggio, riga + " messaggio «" + r.messaggio.toUtf8() + "»");
        QVERIFY2(qFuzzyCompare(1 + r.secondi, 1 + a.secondi), riga + " secondi " + QByteArray::number(r.secondi));
        // The scripted clock stands for the date too.
        QVERIFY2(r.quando == apertura + qint64(a.secondi * 1000), riga + " quando " + QByteArray::number(r.quando));
    }
}

// The menus' exercises: every screen, and each exercise of the screens that
// serve several.
struct Voce {
    const char *schermata;
    int tipo;
};
constexpr Voce VociMenu[] = {
    {"Form100g", 0}, {"FormCent", 0},  {"Form1000g", 0}, {"Form1000a", 0}, {"For9999a", 0},  {"For9999b", 0},
    {"FormCent1", 0}, {"Form12", 0},   {"Form13", 0},    {"Form14", 0},    {"Form15", 0},    {"Form18", 0},
    {"Form19", 0},   {"FormGradi", 1}, {"FormGradi", 2}, {"FormGradi", 3}, {"FormSimL", 0},  {"FormSimL1", 0},
    {"FormOrdl", 0}, {"FormInsL1", 0}, {"FormInsL", 1},  {"FormInsL", 2},  {"Form10", 1},    {"Form11", 0},
    {"Form21", 0},   {"Form22", 0},    {"Form16", 0},    {"Form2", 0},     {"Form17", 0},    {"Form20", 0},
    {"Formmag", 0},  {"Formord", 0},   {"Form10", 2},    {"Form10", 3},    {"Form10", 4},    {"Form10", 5},
    {"Form10", 6},   {"Form10", 7},    {"Form10", 8},    {"Form10", 9},    {"Form10", 10},   {"FormeqL", 0},
    {"Formx10", 0},  {"Formd10", 0},   {"FormCola", 0},  {"FormColb", 0},  {"FormConfronti", 0},
};

// One answer by the quickest means the screen offers.
void RispondiComeCapita(Schermata *s)
{
    const QString nome = s->Nome();
    auto *e = static_cast<SchermataEsercizio *>(s);
    if (auto *c = qobject_cast<SchermataColonna *>(s)) {
        const auto risultato = RigheAlPosto(c);
        Scrivi(c->CasellaRisultato[ColM], QString::number((risultato[ColM] + 1) % 10));
        PremiInvio(c->CasellaRisultato[ColM]);
    } else if (e->Casella()) {
        Scrivi(e->Casella(), QStringLiteral("0"));
        PremiInvio(e->Casella());
    } else if (QRegularExpression(QStringLiteral("^Form1[2345]$|^Form1[89]$")).match(nome).hasMatch()) {
        Scrivi(Di(s, QStringLiteral("Text1:0")), QStringLiteral("0"));
        PremiInvio(Di(s, QStringLiteral("Text1:0")));
    } else if (Controllo<QWidget>(s, QStringLiteral("BottoneConferma")) && nome != QLatin1String("Formord")) {
        Clicca(s, QStringLiteral("BottoneConferma"));
    } else if (nome == QLatin1String("Formmag") || nome == QLatin1String("FormConfronti")) {
        Clicca(s, QStringLiteral("comando"), 0);
    } else if (nome == QLatin1String("FormSimL") || nome == QLatin1String("FormSimL1")) {
        Clicca(s, QStringLiteral("ComandoNumero"), 0);
    } else if (nome == QLatin1String("Form11")) {
        Clicca(s, QStringLiteral("Lu1"));
    } else if (nome == QLatin1String("Form21") || nome == QLatin1String("Form22")) {
        Clicca(s, QStringLiteral("Command1"));
    } else if (nome == QLatin1String("Formord")) {
        for (int i = 0; i < 8; ++i)
            if (Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), i)->isVisibleTo(s))
                Clicca(s, QStringLiteral("ComandoNumero"), i);
        Clicca(s, QStringLiteral("BottoneConferma"));
    } else if (nome == QLatin1String("FormOrdl")) {
        // A label dropped on a box that is not its own.
        QWidget *pezzo = Di(s, QStringLiteral("ComandoNumero:0"));
        const QString etichetta = Testo(s, QStringLiteral("ComandoNumero"), 0);
        const int box = Stato().EtichetteOrdini[0] == etichetta ? 1 : 0;
        Trascina::Rilascia(Di(s, QStringLiteral("EtNumero:%1").arg(box)), pezzo);
    } else if (nome.startsWith(QLatin1String("FormInsL"))) {
        // The first digit dropped on a column that is not its place.
        QWidget *pezzo = Di(s, QStringLiteral("ComandoNumero:0"));
        const int colonna = Tag(pezzo) == Stato().EtichetteOrdini[0] ? 1 : 0;
        Trascina::Rilascia(Di(s, QStringLiteral("EtNumero:%1").arg(colonna)), pezzo);
    } else {
        QFAIL(qPrintable(QStringLiteral("no way to answer on %1").arg(nome)));
    }
    QCoreApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Riga)

class TestRegistrazione : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void famiglie_data();
    void famiglie();
    void secondiDalloEsercizioMostrato();
    void ospite();
    void ogniSchermata_data();
    void ogniSchermata();

private:
    void Registra();
    Registratore registro_;
};

void TestRegistrazione::init() { registro_.righe.clear(); }

// After the environment, which starts every test as a guest.
void TestRegistrazione::Registra()
{
    registro::ImpostaDestinazione(&registro_);
    adesso = 1000;
    Piattaforma::ImpostaOrologio([] { return adesso; });
}

void TestRegistrazione::cleanup()
{
    registro::ImpostaDestinazione(nullptr);
    Piattaforma::ImpostaOrologio({});
}

void TestRegistrazione::famiglie_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<V>("estrazioni");
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<Riga>>("righe");
    const auto G = Esito::Giusta, S = Esito::Sbagliata, R = Esito::Rifiutata;

    // Hundred-squares: the number the coloured squares make.
    QTest::newRow("quadretti: coloured") << "Form100g" << 0 << V{Vr(0, 18), Vr(0, 10), Vr(56, 101)}
        << QStringList{"clicca|Command1", "clicca|Command1", "clicca|Command1", "clicca|Command1", "clicca|Command1",
                       "ora|3000", "clicca|BottoneConferma", "clicca|Command2", "clicca|Command2", "clicca|Command2",
                       "clicca|Command2", "clicca|Command2", "clicca|Command2", "ora|5000", "clicca|BottoneConferma"}
        << QList<Riga>{{S, "Colora 0,56", "0,56", "0,5", "", 2}, {G, "Colora 0,56", "0,56", "0,56", "", 4}};
    // Abacus: the number the beads make.
    QTest::newRow("abaco: beads") << "For9999a" << 0 << V{Vr(2, 18), Vr(3, 10), Vr(4004, 9999)}
        << QStringList{"ora|1500", "clicca|BottoneConferma", "clicca|Bot_da", "clicca|Bot_da", "clicca|Bot_da",
                       "clicca|Bot_da", "clicca|Command2", "clicca|Command2", "clicca|Command2", "clicca|Command2",
                       "clicca|Command2", "ora|9000", "clicca|BottoneConferma"}
        << QList<Riga>{{S, "Forma sull'abaco 40,05", "40,05", "0", "", 0.5},
                       {G, "Forma sull'abaco 40,05", "40,05", "40,05", "", 8}};
    // Counting: every box an answer; a refused one kept as typed.
    QTest::newRow("numerazioni: typed, refused") << "Form12" << 0 << V{Vr(0, 18), Vr(2, 9)}
        << QStringList{"ora|2000", "scrivi|Text1:0|0", "ora|2500", "scrivi|Text1:1|0,,3", "svuota|Text1:1",
                       "ora|3000", "scrivi|Text1:1|0,4", "svuota|Text1:1", "ora|3500", "scrivi|Text1:1|0,3"}
        << QList<Riga>{{G, "Numerazione + 0,3: casella 1", "0", "0", "", 1},
                       {R, "Numerazione + 0,3: casella 2, dopo 0", "0,3", "0,,3", "0017", 1.5},
                       {S, "Numerazione + 0,3: casella 2, dopo 0", "0,3", "0,4", "", 2},
                       {G, "Numerazione + 0,3: casella 2, dopo 0", "0,3", "0,3", "", 2.5}};
    // Number lines: the red tick of a line of tenths from 3,7.
    QTest::newRow("linee: typed") << "FormGradi" << 1
        << V{Vr(0, 3), Vr(36, 99), Vr(9, 19), Vr(2, 19), Vr(12, 19), Vr(4, 19)}
        << QStringList{"ora|3000", "scrivi|Text1|4,2"}
        << QList<Riga>{{G, "Linea graduata da 3,7 a 5,7: tacca rossa 5 di 20", "4,2", "4,2", "", 2}};
    // Place values: a number badly written, then a wrong one.
    QTest::newRow("valore posizionale: refused, wrong") << "Form10" << 2
        << V{Vr(0, 18), Vr(1, 18), Vr(20, 30), Vr(2, 9), Vr(6, 9), Vr(1, 9)}
        << QStringList{"ora|1250", "scrivi|Text1|3.07", "svuota|Text1", "ora|2000", "scrivi|Text1|307"}
        << QList<Riga>{{R, "h 3 u 7 d 2", "307,2", "3.07", "0019", 0.25}, {S, "h 3 u 7 d 2", "307,2", "307", "", 1}};
    // Useless zeros: the screen's own check of the writing refuses as the frame's does.
    QTest::newRow("zeri inutili: refused, wrong, right") << "Form20" << 0
        << V{Vr(0, 18), Vr(1, 2), Vr(1, 2), Vr(1, 2), Vr(1, 2), Vr(0, 2), Vr(3, 9), Vr(1, 2), Vr(0, 2), Vr(4, 9),
             Vr(1, 2), Vr(1, 2)}
        << QStringList{"ora|1500", "scrivi|Text1|3,,04", "svuota|Text1", "ora|2000", "scrivi|Text1|3,040",
                       "svuota|Text1", "ora|2500", "scrivi|Text1|3,04"}
        << QList<Riga>{{R, "Scrivi senza zeri inutili: 003,040", "3,04", "3,,04", "0017", 0.5},
                       {S, "Scrivi senza zeri inutili: 003,040", "3,04", "3,040", "", 1},
                       {G, "Scrivi senza zeri inutili: 003,040", "3,04", "3,04", "", 1.5}};
    // Add and take away: complete the unit.
    QTest::newRow("aggiungi e togli: typed right") << "Form2" << 0 << V{Vr(0, 18), Vr(34, 99)}
        << QStringList{"ora|4500", "scrivi|Text1|0,65"}
        << QList<Riga>{{G, "0,35 + ? =1", "0,65", "0,65", "", 3.5}};
    // Fractions.
    QTest::newRow("frazioni: typed wrong") << "Form17" << 0 << V{Vr(0, 18), Vr(2, 5), Vr(34, 99), Vr(1, 3)}
        << QStringList{"ora|2000", "scrivi|Text1|3,5"} << QList<Riga>{{S, "35/100", "0,35", "3,5", "", 1}};
    // Compare: the button chosen.
    QTest::newRow("confronta: chosen") << "Formmag" << 0 << V{Vr(0, 18), Vr(2, 10), Vr(98, 99), Vr(2, 10), Vr(998, 999)}
        << QStringList{"ora|2000", "clicca|comando:0", "ora|3000", "clicca|comando:1"}
        << QList<Riga>{{S, "0,099 ? 0,999", "<", ">", "", 1}, {G, "0,099 ? 0,999", "<", "<", "", 2}};
    // Order: the order built.
    QTest::newRow("ordina: order built") << "Formord" << 0
        << V{Vr(0, 18), Vr(3, 10), Vr(2, 9), Vr(3, 10), Vr(0, 9), Vr(3, 10), Vr(4, 9), Vr(3, 10), Vr(1, 9), Vr(3, 10),
             Vr(3, 9)}
        << QStringList{"clicca|ComandoNumero:0", "clicca|ComandoNumero:1", "clicca|ComandoNumero:2",
                       "clicca|ComandoNumero:3", "clicca|ComandoNumero:4", "ora|6000", "clicca|BottoneConferma",
                       "clicca|BottoneRicomincia", "clicca|ComandoNumero:1", "clicca|ComandoNumero:3",
                       "clicca|ComandoNumero:0", "clicca|ComandoNumero:4", "clicca|ComandoNumero:2", "ora|8000",
                       "clicca|BottoneConferma"}
        << QList<Riga>{{S, "Ordina dal minore al maggiore: 3 1 5 2 4", "1 2 3 4 5", "3 1 5 2 4", "", 5},
                       {G, "Ordina dal minore al maggiore: 3 1 5 2 4", "1 2 3 4 5", "1 2 3 4 5", "", 7}};
    // Recognise a place: the digit clicked, with its place.
    QTest::newRow("riconosci: clicked") << "Form11" << 0 << V{Vr(0, 18), Vr(3, 9), Vr(344, 999)}
        << QStringList{"ora|1100", "clicca|Lda1", "ora|1200", "clicca|Lu1", "clicca|Lu1"}
        << QList<Riga>{{S, "Le unità di 34,5", "4 (u)", "3 (da)", "", 0.1},
                       {G, "Le unità di 34,5", "4 (u)", "4 (u)", "", 0.2}};
    // Words and symbols: the button chosen.
    QTest::newRow("parole e simboli: chosen") << "FormSimL1" << 0 << V{Vr(0, 18), Vr(3, 7)}
        << QStringList{"ora|2000", "clicca|ComandoNumero:4", "ora|2500", "clicca|ComandoNumero:3"}
        << QList<Riga>{{S, "Nome di u", "unità", "decimo", "", 1}, {G, "Nome di u", "unità", "unità", "", 1.5}};
    // Drag and drop: the piece and where; a right drop that does not end the
    // number counts nothing, the last one scores the abacus as filled.
    QTest::newRow("trascina: dropped") << "FormInsL1" << 0 << V{Vr(0, 18), Vr(0, 9), Vr(8, 9), Vr(4, 9), Vr(1, 6)}
        << QStringList{"ora|2000", "lascia|ComandoNumero:0|EtNumero:4", "lascia|ComandoNumero:0|EtNumero:3",
                       "ora|4000", "lascia|ComandoNumero:1|EtNumero:4"}
        << QList<Riga>{{S, "Inserisci nell'abaco: 1,9", "1 in u, 9 in d", "1 in d", "", 1},
                       {G, "Inserisci nell'abaco: 1,9", "1 in u, 9 in d", "1 in u, 9 in d", "", 3}};
    // Columns: 1,25 + 2,5 = 3,75; a right digit on the way counts nothing; a
    // blank stands for the 0 of the hundreds, and is kept as typed.
    QTest::newRow("colonne: digits") << "FormCola" << 0 << V{Vr(0, 18), Vr(4, 9), Vr(124, 999), Vr(3, 9), Vr(24, 999)}
        << QStringList{"righe", "scrivi|Emr|0", "ora|3000", "scrivi|Ecr|4", "svuota|Ecr", "scrivi|Ecr|5",
                       "scrivi|Edr|7", "scrivi|Eur|3", "scrivi|Edar|0", "ora|6000", "scrivi|Ehr| "}
        << QList<Riga>{{S, "1,25 + 2,5: cifra dei centesimi", "5", "4", "", 2},
                       {G, "1,25 + 2,5: cifra delle centinaia", "0", " ", "", 5}};
}

void TestRegistrazione::famiglie()
{
    QFETCH(QString, schermata);
    QFETCH(int, tipo);
    QFETCH(V, estrazioni);
    QFETCH(QStringList, passi);
    QFETCH(QList<Riga>, righe);
    Ambiente amb(true, QSize(1280, 1024));
    Registra();
    Stato().TipoEsercizio = qint16(tipo);
    OrdineChiesto(QStringLiteral("FormSimL1")) = 0;
    amb.Rnd(estrazioni);
    Schermata *s = amb.Apri(schermata);
    QVERIFY(s);
    QVERIFY(registro_.righe.isEmpty());
    QVERIFY(Esegui(s, passi));
    // Every row is a counted answer, or a refused one.
    int rifiutate = 0;
    for (const Riga &r : righe)
        rifiutate += r.esito == Esito::Rifiutata ? 1 : 0;
    QCOMPARE(int(Stato().ContaEsatti + Stato().ContaErrati), int(righe.size()) - rifiutate);
    Confronta(registro_.righe, righe, schermata, tipo);
}

// From the exercise shown, never from the answer before; a new exercise starts again.
void TestRegistrazione::secondiDalloEsercizioMostrato()
{
    Ambiente amb;
    Registra();
    amb.Rnd({Vr(0, 18), Vr(34, 99)});
    Schermata *s = amb.Apri(QStringLiteral("Form2"));
    QLineEdit *casella = static_cast<SchermataEsercizio *>(s)->Casella();
    Esegui(s, {"ora|3000", "scrivi|Text1|0,6", "svuota|Text1", "ora|4000", "scrivi|Text1|0,7", "svuota|Text1",
               "ora|5000", "scrivi|Text1|0,65"});
    adesso = 6000;
    amb.Rnd({Vr(0, 18), Vr(9, 99)});
    Clicca(s, QStringLiteral("BottoneAvanti"));
    Esegui(s, {"ora|6250", "scrivi|Text1|0,9"});
    QCOMPARE(casella->isEnabled(), false);
    const auto S = Esito::Sbagliata, G = Esito::Giusta;
    Confronta(registro_.righe.mid(0, 3),
              {{S, "0,35 + ? =1", "0,65", "0,6", "", 2}, {S, "0,35 + ? =1", "0,65", "0,7", "", 3},
               {G, "0,35 + ? =1", "0,65", "0,65", "", 4}},
              QStringLiteral("Form2"), 0);
    Confronta(registro_.righe.mid(3), {{G, "0,1 + ? =1", "0,9", "0,9", "", 0.25}}, QStringLiteral("Form2"), 0, 6000);
}

// A guest plays as anyone, and nothing is kept.
void TestRegistrazione::ospite()
{
    Ambiente amb;
    Registra();
    amb.Rnd({Vr(0, 18), Vr(34, 99)});
    Schermata *s = amb.Apri(QStringLiteral("Form2"));
    Esegui(s, {"scrivi|Text1|0,6"});
    QCOMPARE(registro_.righe.size(), 1);
    registro::ImpostaDestinazione(nullptr);
    Esegui(s, {"svuota|Text1", "scrivi|Text1|0,,6", "svuota|Text1", "scrivi|Text1|0,7", "svuota|Text1",
               "scrivi|Text1|0,65"});
    QCOMPARE(Stato().ContaErrati, qint16(2));
    QCOMPARE(Stato().ContaEsatti, qint16(1));
    QCOMPARE(amb.messaggi.size(), 1);
    QCOMPARE(registro_.righe.size(), 1);
}

void TestRegistrazione::ogniSchermata_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<int>("tipo");
    for (const Voce &v : VociMenu)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(v.schermata)).arg(v.tipo)))
            << QString::fromLatin1(v.schermata) << v.tipo;
}

void TestRegistrazione::ogniSchermata()
{
    QFETCH(QString, schermata);
    QFETCH(int, tipo);
    Ambiente amb(true, QSize(1280, 1024));
    Registra();
    amb.RndLibero(quint32(qHash(schermata) + tipo));
    // The menus leave the exercise chosen before for a screen of one exercise.
    Stato().TipoEsercizio = qint16(tipo > 0 ? tipo : 4);
    Schermata *s = amb.Apri(schermata);
    QVERIFY(s);
    RispondiComeCapita(s);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(registro_.righe.size(), 1);
    const registro::Risposta &r = registro_.righe.first();
    QCOMPARE(r.schermata, schermata);
    QCOMPARE(r.tipo, tipo);
    QVERIFY2(!r.domanda.trimmed().isEmpty(), "no domanda");
    QVERIFY2(!r.attesa.trimmed().isEmpty(), qPrintable(r.domanda));
    QVERIFY2(r.esito != Esito::Rifiutata, qPrintable(r.domanda));
    // The comparison test counts nothing: it marks itself in the register only.
    QCOMPARE(int(Stato().ContaEsatti + Stato().ContaErrati), schermata == QLatin1String("FormConfronti") ? 0 : 1);
}

QTEST_MAIN(TestRegistrazione)
#include "test_registrazione.moc"
