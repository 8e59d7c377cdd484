// How a pupil compares decimals: the kind of every pair, the answer each way
// of thinking gives on each kind, the pairs read from the rows the comparing
// and ordering screens really record (first answers only), and the way of
// thinking a scripted pupil's answers point to.
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <functional>

#include "exercises/numbers/coppieconfronti.h"
#include "registro/confronti.h"
#include "registro/risposta.h"
#include "supporto.h"

using namespace registro;
using T = TipoCoppia;
using R = Ragionamento;

Q_DECLARE_METATYPE(registro::TipoCoppia)
Q_DECLARE_METATYPE(registro::Ragionamento)
Q_DECLARE_METATYPE(registro::Segno)

namespace {


// The ways of thinking a scripted pupil can have, as the kinds table's columns.
constexpr R Modi[] = {R::PiuLungo, R::PiuLungoIntero, R::PiuCorto, R::PiuCortoSottoZero, R::EspertoApparente,
                      R::Esperto};
const char *NomeModo(R r)
{
    switch (r) {
    case R::PiuLungo: return "lungo";
    case R::PiuLungoIntero: return "lungo-intero";
    case R::PiuCorto: return "corto";
    case R::PiuCortoSottoZero: return "corto-zero";
    case R::EspertoApparente: return "apparente";
    case R::Esperto: return "esperto";
    default: return "?";
    }
}

// The kinds table: G right, S wrong, ? either (the apparent expert errs on
// some of them only). Rows by kind, columns as Modi.
constexpr const char *Tabella[NumeroTipiCoppia] = {
    "GGSSGG",   // 1 the longer is larger
    "SSGGGG",   // 2 the shorter is larger
    "GSGG?G",   // 3 a zero after the longer's comma
    "SSSS?G",   // 4 equal, more or fewer zeros
    "GGGS?G",   // 5 a whole number against its decimal
    "GGGGGG",   // 6 control
    "GGGSGG",   // 7 as many decimals
};

// The kinds of the test's pairs, in their order, as their comments say.
constexpr int TipiDelTest[24] = {2, 1, 4, 3, 5, 7, 1, 2, 3, 4, 5, 7, 1, 2, 3, 4, 5, 7, 1, 2, 3, 4, 5, 7};

// What a scripted pupil says of a against b.
using Regola = std::function<Segno(const QString &, const QString &)>;

Regola DiModo(R r)
{
    return [r](const QString &a, const QString &b) { return SegnoDi(r, a, b); };
}

void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The real comparison test answered by the rule: one row per pair.
QList<Risposta> RigheDelTest(const Regola &regola)
{
    Ambiente amb;
    Registratore registro;
    ImpostaDestinazione(&registro);
    amb.RndLibero(3);
    Schermata *s = amb.Apri(QStringLiteral("FormConfronti"));
    for (int n = 0; s && n < int(CoppieConfronti.size()); ++n) {
        const QString detto =
            TestoSegno(regola(Testo(s, QStringLiteral("EtNumero"), 0), Testo(s, QStringLiteral("EtNumero"), 1)));
        for (int i = 0; i < 3; ++i)
            if (Testo(s, QStringLiteral("comando"), i) == detto) {
                Clic(Controllo<QWidget>(s, QStringLiteral("comando"), i));
                break;
            }
    }
    ImpostaDestinazione(nullptr);
    return registro.righe;
}

// Exercises of the real comparing screen answered by the rule; a wrong sign is
// followed by the others, in their order, until the right one, as a pupil
// does. The rows are the ones the screen recorded.
QList<Risposta> RigheDiFormmag(const Regola &regola, int quanti, quint32 seme)
{
    Ambiente amb;
    Registratore registro;
    ImpostaDestinazione(&registro);
    amb.RndLibero(seme);
    Schermata *s = amb.Apri(QStringLiteral("Formmag"));
    auto bottone = [&](Segno g) {
        for (int i = 0; i < 3; ++i)
            if (Testo(s, QStringLiteral("comando"), i) == TestoSegno(g))
                return Controllo<QPushButton>(s, QStringLiteral("comando"), i);
        return static_cast<QPushButton *>(nullptr);
    };
    auto *avanti = Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti"));
    for (int n = 0; n < quanti && s && avanti; ++n) {
        const Segno detto =
            regola(Testo(s, QStringLiteral("EtNumero"), 0), Testo(s, QStringLiteral("EtNumero"), 1));
        QList<Segno> prove{detto};
        for (Segno g : {Segno::Maggiore, Segno::Minore, Segno::Uguale})
            if (g != detto)
                prove << g;
        for (Segno g : prove) {
            if (avanti->isEnabled())
                break;
            if (QPushButton *b = bottone(g))
                Clic(b);
        }
        if (!avanti->isEnabled())
            break;
        Clic(avanti);
    }
    ImpostaDestinazione(nullptr);
    return registro.righe;
}

int Risposte(const Diagnosi &d, std::initializer_list<T> tipi)
{
    int n = 0;
    for (T t : tipi)
        n += d.tipi[Indice(t)].risposte;
    return n;
}

}  // namespace

class TestConfronti : public QObject {
    Q_OBJECT

private slots:
    void tipi_data();
    void tipi();
    void tabella_data();
    void tabella();
    void segniDetti_data();
    void segniDetti();
    void segniScritti();
    void nomi();
    void alunnoScritto_data();
    void alunnoScritto();
    void alunnoMisto_data();
    void alunnoMisto();
    void soglie_data();
    void soglie();
    void pocheRisposte();
    void soloFormmag();
    void ordiniDiFormord();
    void righeDaSaltare();
};

void TestConfronti::tipi_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<T>("tipo");

    QTest::newRow("0,457 0,4") << "0,457" << "0,4" << T::PiuLungoMaggiore;
    QTest::newRow("5,736 5,62") << "5,736" << "5,62" << T::PiuLungoMaggiore;
    QTest::newRow("0,3 0,35") << "0,3" << "0,35" << T::PiuLungoMaggiore;
    QTest::newRow("4,8 4,63") << "4,8" << "4,63" << T::PiuCortoMaggiore;
    QTest::newRow("both with a zero after the comma") << "4,07" << "4,008" << T::PiuCortoMaggiore;
    QTest::newRow("4,7 4,08") << "4,7" << "4,08" << T::ZeroDopoVirgola;
    QTest::newRow("0,06 0,6") << "0,06" << "0,6" << T::ZeroDopoVirgola;
    QTest::newRow("0,045 0,2") << "0,045" << "0,2" << T::ZeroDopoVirgola;
    QTest::newRow("0,8 0,80") << "0,8" << "0,80" << T::UgualiConZeri;
    QTest::newRow("3,0 3,00") << "3,0" << "3,00" << T::UgualiConZeri;
    QTest::newRow("0 0,6") << "0" << "0,6" << T::InteroEDecimale;
    QTest::newRow("3 3,0") << "3" << "3,0" << T::InteroEDecimale;
    QTest::newRow("3 3,4") << "3" << "3,4" << T::InteroEDecimale;
    QTest::newRow("3,2 4,15") << "3,2" << "4,15" << T::Controllo;
    QTest::newRow("3 4") << "3" << "4" << T::Controllo;
    QTest::newRow("whole parts differ only in leading zeros") << "03,5" << "3,25" << T::PiuCortoMaggiore;
    // 9 > 8 even read as whole numbers: no way of thinking errs on it.
    QTest::newRow("0,9 0,08") << "0,9" << "0,08" << T::Controllo;
    QTest::newRow("0,1 0,9") << "0,1" << "0,9" << T::StessaLunghezza;
    QTest::newRow("7 7") << "7" << "7" << T::StessaLunghezza;
    QTest::newRow("0,5 0,5") << "0,5" << "0,5" << T::StessaLunghezza;
    QTest::newRow("blanks round") << " 4,8 " << "4,63" << T::PiuCortoMaggiore;
    QTest::newRow("long digits") << "123456789012345678901,5" << "123456789012345678901,45"
                                 << T::PiuCortoMaggiore;
    QTest::newRow("not a number") << "abc" << "4,63" << T::Controllo;
    QTest::newRow("empty") << "" << "0,5" << T::Controllo;
    QTest::newRow("a comma and nothing") << "4," << "4,5" << T::Controllo;
    QTest::newRow("two commas") << "4,5,1" << "4,5" << T::Controllo;
    QTest::newRow("a point") << "4.5" << "4,5" << T::Controllo;
    QTest::newRow("a sign") << "-4,5" << "-4,55" << T::Controllo;
}

void TestConfronti::tipi()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(T, tipo);
    QCOMPARE(TipoDi(a, b), tipo);
    QCOMPARE(TipoDi(b, a), tipo);
}

// Each way of thinking against each kind, on the header's examples and on the
// test's pairs: right or wrong as the table says.
void TestConfronti::tabella_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<R>("modo");

    QList<std::tuple<QString, QString, int>> coppie = {
        {"0,457", "0,4", 1}, {"4,8", "4,63", 2}, {"4,7", "4,08", 3}, {"0,8", "0,80", 4},
        {"0", "0,6", 5},     {"3", "3,0", 5},    {"3,2", "4,15", 6}, {"0,1", "0,9", 7},
        {"0,9", "0,08", 6},  {"4,07", "4,008", 2},
    };
    for (int i = 0; i < int(CoppieConfronti.size()); ++i)
        coppie << std::tuple{QString::fromUtf8(CoppieConfronti[i].a), QString::fromUtf8(CoppieConfronti[i].b),
                             TipiDelTest[i]};
    for (const auto &[a, b, tipo] : std::as_const(coppie))
        for (R modo : Modi)
            QTest::addRow("%s ? %s %s", qPrintable(a), qPrintable(b), NomeModo(modo)) << a << b << tipo << modo;
}

void TestConfronti::tabella()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, tipo);
    QFETCH(R, modo);
    QCOMPARE(int(TipoDi(a, b)), tipo);
    const int colonna = int(std::find(std::begin(Modi), std::end(Modi), modo) - std::begin(Modi));
    const char atteso = Tabella[tipo - 1][colonna];
    const bool giusto = SegnoDi(modo, a, b) == SegnoGiusto(a, b);
    if (atteso != '?')
        QCOMPARE(giusto ? 'G' : 'S', atteso);
    // Both ways round alike.
    const Segno rovescio = SegnoDi(modo, b, a);
    const Segno dritto = SegnoDi(modo, a, b);
    QCOMPARE(int(rovescio), int(dritto == Segno::Uguale ? Segno::Uguale
                                : dritto == Segno::Minore ? Segno::Maggiore
                                                          : Segno::Minore));
}

// The wrong answers themselves, where the table only says "wrong".
void TestConfronti::segniDetti_data()
{
    QTest::addColumn<R>("modo");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("detto");

    QTest::newRow("63 > 8") << R::PiuLungo << "4,63" << "4,8" << ">";
    QTest::newRow("the zero makes it small") << R::PiuLungo << "4,08" << "4,7" << "<";
    QTest::newRow("6 = 6, the longer wins") << R::PiuLungoIntero << "0,06" << "0,6" << ">";
    QTest::newRow("80 > 8") << R::PiuLungoIntero << "0,80" << "0,8" << ">";
    QTest::newRow("3 and 0 is 3") << R::PiuLungoIntero << "3" << "3,0" << "=";
    QTest::newRow("tenths beat hundredths") << R::PiuCorto << "0,3" << "0,35" << ">";
    QTest::newRow("also when equal") << R::PiuCorto << "0,8" << "0,80" << ">";
    QTest::newRow("a whole number by value") << R::PiuCorto << "3" << "3,4" << "<";
    QTest::newRow("below zero") << R::PiuCortoSottoZero << "0" << "0,6" << ">";
    QTest::newRow("below its whole number") << R::PiuCortoSottoZero << "3,4" << "3" << "<";
    QTest::newRow("reversed fractions") << R::PiuCortoSottoZero << "0,1" << "0,9" << ">";
    QTest::newRow("a zero more, larger") << R::EspertoApparente << "0,80" << "0,8" << ">";
    QTest::newRow("the expert") << R::Esperto << "0,80" << "0,8" << "=";
    QTest::newRow("the whole parts decide") << R::PiuCortoSottoZero << "12,5" << "9,75" << ">";
    QTest::newRow("not a number") << R::PiuLungo << "x" << "0,8" << "=";
}

void TestConfronti::segniDetti()
{
    QFETCH(R, modo);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, detto);
    QCOMPARE(TestoSegno(SegnoDi(modo, a, b)), detto);
}

void TestConfronti::segniScritti()
{
    for (Segno s : {Segno::Minore, Segno::Maggiore, Segno::Uguale}) {
        Segno letto = s == Segno::Uguale ? Segno::Minore : Segno::Uguale;
        QVERIFY(SegnoDaTesto(TestoSegno(s), &letto));
        QCOMPARE(int(letto), int(s));
    }
    QCOMPARE(TestoSegno(Segno::Maggiore), QStringLiteral(">"));
    QCOMPARE(TestoSegno(Segno::Minore), QStringLiteral("<"));
    QCOMPARE(TestoSegno(Segno::Uguale), QStringLiteral("="));
    Segno s = Segno::Minore;
    for (const char *t : {"", ">=", "maggiore", "<<", "≥"})
        QVERIFY2(!SegnoDaTesto(QString::fromUtf8(t), &s), t);
    QCOMPARE(int(s), int(Segno::Minore));
    QCOMPARE(SegnoGiusto(QStringLiteral("0,099"), QStringLiteral("0,1")), Segno::Minore);
    QCOMPARE(SegnoGiusto(QStringLiteral("2,50"), QStringLiteral("2,5")), Segno::Uguale);
    QCOMPARE(SegnoGiusto(QStringLiteral("10"), QStringLiteral("9,99")), Segno::Maggiore);
}

void TestConfronti::nomi()
{
    const QList<std::tuple<R, R, QString>> attesi = {
        {R::PocheRisposte, R::PocheRisposte, QStringLiteral("non ancora abbastanza risposte")},
        {R::NonClassificato, R::NonClassificato, QStringLiteral("Non classificato")},
        {R::PiuLungo, R::PiuLungo, QStringLiteral("Più lungo = più grande")},
        {R::PiuLungoIntero, R::PiuLungo,
         QStringLiteral("Più lungo = più grande (legge i decimali come un numero intero)")},
        {R::PiuCorto, R::PiuCorto, QStringLiteral("Più corto = più grande")},
        {R::PiuCortoSottoZero, R::PiuCorto,
         QStringLiteral("Più corto = più grande (decimali sotto lo zero o frazioni rovesciate)")},
        {R::EspertoApparente, R::EspertoApparente, QStringLiteral("Esperto apparente")},
        {R::Esperto, R::Esperto, QStringLiteral("Esperto")},
    };
    for (const auto &[r, gruppo, nome] : attesi) {
        QCOMPARE(NomeRagionamento(r), nome);
        QCOMPARE(Gruppo(r), gruppo);
    }
}

// A pupil who thinks one way answers the test and a hundred pairs of the
// comparing screen: the diagnosis is that way, from first answers only.
void TestConfronti::alunnoScritto_data()
{
    QTest::addColumn<R>("modo");
    QTest::addColumn<QList<int>>("decisivi");   // the kinds the evidence is of
    QTest::addColumn<int>("formmag");           // pairs of the comparing screen after the test
    const QList<std::pair<R, QList<int>>> modi = {
        {R::PiuLungo, {1, 2, 3}},        {R::PiuLungoIntero, {1, 2, 3}},   {R::PiuCorto, {1, 2}},
        {R::PiuCortoSottoZero, {1, 2, 5, 7}}, {R::EspertoApparente, {1, 2, 4}}, {R::Esperto, {1, 2, 3, 4, 5}},
    };
    // The test alone tells every way apart, the reversed fractions of the
    // sub-group below zero included.
    for (int formmag : {100, 0})
        for (auto [modo, decisivi] : modi) {
            QTest::addRow("%s, %d of Formmag", NomeModo(modo), formmag) << modo << decisivi << formmag;
        }
}

void TestConfronti::alunnoScritto()
{
    QFETCH(R, modo);
    QFETCH(QList<int>, decisivi);
    QFETCH(int, formmag);
    const QList<Risposta> delTest = RigheDelTest(DiModo(modo));
    const QList<Risposta> diFormmag = formmag ? RigheDiFormmag(DiModo(modo), formmag, 23) : QList<Risposta>();
    QCOMPARE(delTest.size(), 24);
    QList<Risposta> righe = delTest + diFormmag;

    const QList<Confronto> confronti = ConfrontiDi(righe);
    // One pair per exercise: the clicks after a wrong sign are passed over.
    QCOMPARE(confronti.size(), 24 + formmag);
    // The comparing screen writes no trailing zero: the apparent expert errs only on the test.
    if (formmag && modo != R::Esperto && modo != R::EspertoApparente)
        QVERIFY(diFormmag.size() > formmag);
    for (const Confronto &c : confronti) {
        QCOMPARE(int(c.detto), int(SegnoDi(modo, c.a, c.b)));
        QCOMPARE(c.giusto, c.detto == SegnoGiusto(c.a, c.b));
        QCOMPARE(int(c.tipo), int(TipoDi(c.a, c.b)));
        QCOMPARE(c.domanda, c.a + QStringLiteral(" ? ") + c.b);
    }

    const Diagnosi d = Classifica(confronti);
    QCOMPARE(NomeRagionamento(d.ragionamento), NomeRagionamento(modo));
    int tutte = 0;
    for (const ConteggioTipo &t : d.tipi)
        tutte += t.risposte;
    QCOMPARE(tutte, 24 + formmag);
    QCOMPARE(d.mancano, 0);
    // The evidence: the answers of the deciding kinds, newest first.
    QList<Confronto> diQuei;
    for (auto c = confronti.crbegin(); c != confronti.crend(); ++c)
        if (decisivi.contains(int(c->tipo)))
            diQuei << *c;
    QCOMPARE(d.prove.size(), diQuei.size());
    for (qsizetype i = 0; i < diQuei.size(); ++i)
        QCOMPARE(d.prove[i].domanda + QString::number(d.prove[i].quando),
                 diQuei[i].domanda + QString::number(diQuei[i].quando));
}

// No stable way: each pair answered by another rule, or signs at random.
void TestConfronti::alunnoMisto_data()
{
    QTest::addColumn<int>("quale");
    QTest::newRow("longer and shorter by turns") << 0;
    QTest::newRow("any way of thinking, at random") << 1;
    QTest::newRow("signs at random") << 2;
}

void TestConfronti::alunnoMisto()
{
    QFETCH(int, quale);
    int volta = 0;
    QRandomGenerator caso(7);
    const Regola regola = [&](const QString &a, const QString &b) {
        switch (quale) {
        case 0: return SegnoDi(volta++ % 2 ? R::PiuCorto : R::PiuLungo, a, b);
        case 1: return SegnoDi(Modi[caso.bounded(6)], a, b);
        default: return Segno(caso.bounded(3));
        }
    };
    const QList<Confronto> confronti = ConfrontiDi(RigheDelTest(regola) + RigheDiFormmag(regola, 100, 5));
    QCOMPARE(confronti.size(), 124);
    const Diagnosi d = Classifica(confronti);
    QCOMPARE(NomeRagionamento(d.ragionamento), NomeRagionamento(R::NonClassificato));
    QVERIFY(d.Risposte() > 0);
}

// The rule at its edges, from answers counted by kind: "kind:answers/right".
void TestConfronti::soglie_data()
{
    QTest::addColumn<QString>("conteggi");
    QTest::addColumn<R>("ragionamento");
    QTest::addColumn<int>("mancano");

    QTest::newRow("3 in 4 right, 1 in 4 wrong") << "1:4/3 2:4/1" << R::PiuLungo << 0;
    QTest::newRow("just under 3 in 4") << "1:7/5 2:4/0" << R::NonClassificato << 0;
    QTest::newRow("just over 1 in 4") << "1:4/4 2:7/2" << R::NonClassificato << 0;
    QTest::newRow("wrong on both") << "1:4/0 2:4/0" << R::NonClassificato << 0;
    QTest::newRow("half and half") << "1:8/4 2:8/4" << R::NonClassificato << 0;
    QTest::newRow("controls wrong") << "1:4/4 2:4/0 6:4/2" << R::NonClassificato << 0;
    QTest::newRow("too few controls to tell") << "1:4/4 2:4/0 6:3/0" << R::PiuLungo << 0;
    QTest::newRow("the zero misread") << "1:4/4 2:4/0 3:4/1" << R::PiuLungoIntero << 0;
    QTest::newRow("the zero known") << "1:4/4 2:4/0 3:4/4" << R::PiuLungo << 0;
    QTest::newRow("too few zeros to tell") << "1:4/4 2:4/0 3:3/0" << R::PiuLungo << 0;
    QTest::newRow("below zero, half") << "1:4/0 2:4/4 5:4/2" << R::PiuCortoSottoZero << 0;
    QTest::newRow("reversed fractions") << "1:4/1 2:4/3 7:6/1" << R::PiuCortoSottoZero << 0;
    QTest::newRow("whole numbers right") << "1:4/0 2:4/4 5:4/3 7:4/4" << R::PiuCorto << 0;
    QTest::newRow("too few to tell below zero") << "1:4/0 2:4/4 5:3/0" << R::PiuCorto << 0;
    QTest::newRow("equal ones wrong") << "1:4/4 2:4/4 3:4/4 4:4/2" << R::EspertoApparente << 0;
    QTest::newRow("zeros wrong") << "1:4/4 2:4/4 3:4/2 4:4/4" << R::EspertoApparente << 0;
    QTest::newRow("whole numbers wrong") << "1:4/4 2:4/4 5:4/2" << R::EspertoApparente << 0;
    QTest::newRow("right on every kind") << "1:4/4 2:4/4 3:4/3 4:4/4 5:4/4" << R::Esperto << 0;
    QTest::newRow("no equal ones yet") << "1:4/4 2:4/4 3:2/2" << R::PocheRisposte << 2 + 4;
    QTest::newRow("kinds 1 and 2 first") << "1:3/3 3:9/0 6:9/9" << R::PocheRisposte << 1 + 4;
}

void TestConfronti::soglie()
{
    QFETCH(QString, conteggi);
    QFETCH(R, ragionamento);
    QFETCH(int, mancano);
    static const char *const esempi[NumeroTipiCoppia][2] = {
        {"0,457", "0,4"}, {"4,8", "4,63"}, {"4,7", "4,08"}, {"0,8", "0,80"},
        {"0", "0,6"},     {"3,2", "4,15"}, {"0,1", "0,9"},
    };
    QList<Confronto> cc;
    for (const QString &voce : conteggi.split(QLatin1Char(' '))) {
        const QStringList p = voce.split(QRegularExpression(QStringLiteral("[:/]")));
        const int tipo = p[0].toInt(), n = p[1].toInt(), giuste = p[2].toInt();
        for (int i = 0; i < n; ++i) {
            Confronto c;
            c.a = QString::fromUtf8(esempi[tipo - 1][0]);
            c.b = QString::fromUtf8(esempi[tipo - 1][1]);
            c.tipo = TipoDi(c.a, c.b);
            QCOMPARE(int(c.tipo), tipo);
            c.giusto = i < giuste;
            c.quando = cc.size();
            cc << c;
        }
    }
    const Diagnosi d = Classifica(cc);
    QCOMPARE(NomeRagionamento(d.ragionamento), NomeRagionamento(ragionamento));
    QCOMPARE(d.mancano, mancano);
}

// Too few answers of a kind that decides: how many more, of which kinds.
void TestConfronti::pocheRisposte()
{
    auto confronto = [](const char *a, const char *b, bool giusto) {
        Confronto c;
        c.a = QString::fromUtf8(a);
        c.b = QString::fromUtf8(b);
        c.tipo = TipoDi(c.a, c.b);
        c.giusto = giusto;
        return c;
    };
    QList<Confronto> cc;
    for (int i = 0; i < 3; ++i)
        cc << confronto("0,457", "0,4", true);
    cc << confronto("4,8", "4,63", false);
    for (int i = 0; i < 10; ++i)
        cc << confronto("3,2", "4,15", true);
    Diagnosi d = Classifica(cc);
    QCOMPARE(d.ragionamento, R::PocheRisposte);
    QCOMPARE(NomeRagionamento(d.ragionamento), QStringLiteral("non ancora abbastanza risposte"));
    QCOMPARE(d.mancano, 1 + 3);
    QCOMPARE(d.tipiMancanti, (QList<T>{T::PiuLungoMaggiore, T::PiuCortoMaggiore}));
    QCOMPARE(d.Risposte(), 4);
    QCOMPARE(d.tipi[Indice(T::Controllo)].risposte, 10);

    // One more of each: the longer-is-larger pupil is told.
    cc << confronto("5,736", "5,62", true);
    for (int i = 0; i < 3; ++i)
        cc << confronto("0,36", "0,5", false);
    d = Classifica(cc);
    QCOMPARE(d.ragionamento, R::PiuLungo);
    QCOMPARE(d.mancano, 0);
    QVERIFY(d.tipiMancanti.isEmpty());
    QCOMPARE(d.Risposte(), 8);

    d = Classifica({});
    QCOMPARE(d.ragionamento, R::PocheRisposte);
    QCOMPARE(d.mancano, 2 * MinimoPerTipo);
    QCOMPARE(d.Risposte(), 0);
}

// Right on everything the comparing screen shows: it never writes a trailing
// zero, so only the test's equal pairs can tell an expert from an apparent one.
void TestConfronti::soloFormmag()
{
    const Diagnosi d = Classifica(ConfrontiDi(RigheDiFormmag(DiModo(R::Esperto), 100, 23)));
    QCOMPARE(d.ragionamento, R::PocheRisposte);
    QCOMPARE(d.tipi[Indice(T::UgualiConZeri)].risposte, 0);
    const int zeri = d.tipi[Indice(T::ZeroDopoVirgola)].risposte;
    QList<T> mancanti{T::UgualiConZeri};
    if (zeri < MinimoPerTipo)
        mancanti.prepend(T::ZeroDopoVirgola);
    QCOMPARE(d.tipiMancanti, mancanti);
    QCOMPARE(d.mancano, std::max(0, MinimoPerTipo - zeri) + MinimoPerTipo);
    QCOMPARE(d.Risposte(), Risposte(d, {T::PiuLungoMaggiore, T::PiuCortoMaggiore, T::ZeroDopoVirgola}));
}

// The ordering screen, its numbers ordered by a longer-is-larger pupil, up and
// down: each neighbours of the pupil's first order is one pair, what the
// order says of it, right when the two stand in order.
void TestConfronti::ordiniDiFormord()
{
    Ambiente amb;
    Registratore registro;
    ImpostaDestinazione(&registro);
    amb.RndLibero(11);
    Schermata *s = amb.Apri(QStringLiteral("Formord"));
    QVERIFY(s);

    struct Atteso {
        QString a, b;
        Segno detto;
        bool giusto;
    };
    QList<Atteso> attesi;
    auto *avanti = Controllo<QPushButton>(s, QStringLiteral("BottoneAvanti"));
    for (int n = 0; n < 12; ++n) {
        const bool crescente = n < 6;
        if (n == 6)
            ScegliMenu(s, QStringLiteral("MenuGiu"));
        QStringList numeri;
        for (int i = 0; i < 8; ++i)
            if (auto *b = Controllo<QPushButton>(s, QStringLiteral("ComandoNumero"), i); b && b->isVisibleTo(s))
                numeri << b->text();
        QCOMPARE(numeri.size(), 5);
        // The pupil's order: each number in after those it thinks come first.
        auto ordina = [&](R modo) {
            QStringList ordine;
            for (const QString &x : std::as_const(numeri)) {
                qsizetype i = 0;
                const Segno prima = crescente ? Segno::Minore : Segno::Maggiore;
                while (i < ordine.size() && SegnoDi(modo, x, ordine[i]) != prima)
                    ++i;
                ordine.insert(i, x);
            }
            return ordine;
        };
        auto scegli = [&](const QStringList &ordine) {
            for (const QString &x : ordine)
                for (int i = 0; i < 8; ++i)
                    if (auto *b = Controllo<QPushButton>(s, QStringLiteral("ComandoNumero"), i);
                        b->isEnabled() && b->isVisibleTo(s) && b->text() == x) {
                        Clic(b);
                        break;
                    }
            Clic(Controllo<QPushButton>(s, QStringLiteral("BottoneConferma")));
        };
        const QStringList ordine = ordina(R::PiuLungo);
        for (qsizetype i = 1; i < ordine.size(); ++i) {
            const Segno giusto = SegnoGiusto(ordine[i - 1], ordine[i]);
            attesi << Atteso{ordine[i - 1], ordine[i], crescente ? Segno::Minore : Segno::Maggiore,
                             crescente ? giusto != Segno::Maggiore : giusto != Segno::Minore};
        }
        scegli(ordine);
        if (!avanti->isEnabled()) {
            Clic(Controllo<QPushButton>(s, QStringLiteral("BottoneRicomincia")));
            scegli(ordina(R::Esperto));
        }
        QVERIFY(avanti->isEnabled());
        Clic(avanti);
    }
    ImpostaDestinazione(nullptr);

    const QList<Risposta> righe = registro.righe;
    QVERIFY(righe.size() > 12);   // some orders were wrong, and confirmed again
    QVERIFY(righe.last().domanda.startsWith(QStringLiteral("Ordina dal maggiore al minore: ")));
    const QList<Confronto> confronti = ConfrontiDi(righe);
    QCOMPARE(confronti.size(), attesi.size());
    int sbagliati = 0;
    for (qsizetype i = 0; i < confronti.size(); ++i) {
        const Confronto &c = confronti[i];
        QCOMPARE(c.a, attesi[i].a);
        QCOMPARE(c.b, attesi[i].b);
        QCOMPARE(int(c.detto), int(attesi[i].detto));
        QCOMPARE(c.giusto, attesi[i].giusto);
        QCOMPARE(int(c.tipo), int(TipoDi(c.a, c.b)));
        QCOMPARE(c.schermata, QStringLiteral("Formord"));
        sbagliati += c.giusto ? 0 : 1;
    }
    QVERIFY(sbagliati > 0);
}

// What is no pair, or no first answer, is passed over, and never breaks the reading.
void TestConfronti::righeDaSaltare()
{
    auto riga = [](const char *schermata, const char *domanda, const char *data, Esito esito) {
        Risposta r;
        r.schermata = QString::fromUtf8(schermata);
        r.domanda = QString::fromUtf8(domanda);
        r.data = QString::fromUtf8(data);
        r.esito = esito;
        return r;
    };
    const QList<Risposta> righe = {
        riga("Formmag", "4,8 ? 4,63", "<", Esito::Sbagliata),        // 1 counted
        riga("Formmag", "4,8 ? 4,63", "=", Esito::Sbagliata),        //   retry
        riga("Formmag", "4,8 ? 4,63", ">", Esito::Giusta),           //   retry
        riga("Formmag", "4,8 ? 4,63", ">", Esito::Giusta),           // 2 the same pair again, a new exercise
        riga("FormOrdl", "Ordina dal minore al maggiore: h da u", "u da h", Esito::Sbagliata),
        riga("Formx10", "3,5 x 100 =", "35", Esito::Sbagliata),
        riga("FormConfronti", "0,8 ? 0,80", "<", Esito::Sbagliata),  // 3
        riga("Formmag", "0,3 ? 0,35", "<", Esito::Rifiutata),       //   refused
        riga("Formmag", "0,3 ? 0,35", ">", Esito::Sbagliata),       // 4 the first answer after a refused one
        riga("Formmag", "0,3 ? 0,35", "<", Esito::Giusta),          //   retry
        riga("Formmag", "0,3 ? ", "<", Esito::Sbagliata),
        riga("Formmag", "0,3 0,35", "<", Esito::Sbagliata),
        riga("Formmag", "x ? 0,35", "<", Esito::Sbagliata),
        riga("Formmag", "0,3 ? 0,35", "più piccolo", Esito::Sbagliata),
        riga("Formmag", "", "", Esito::Sbagliata),
        riga("Formord", "Ordina dal minore al maggiore: 3 1,5", "1,5 3 3", Esito::Sbagliata),
        riga("Formord", "Ordina dal minore al maggiore: 3 x", "x 3", Esito::Sbagliata),
        riga("Formord", "Ordina come vuoi: 3 1,5", "1,5 3", Esito::Sbagliata),
        riga("Formord", "Ordina dal minore al maggiore: 3", "3", Esito::Giusta),
        riga("Formord", "Ordina dal maggiore al minore: 3 1,5 1,5", "1,5 3 1,5", Esito::Sbagliata),   // 5, 6
        riga("Formord", "Ordina dal maggiore al minore: 3 1,5 1,5", "3 1,5 1,5", Esito::Giusta),      //   retry
    };
    const QList<Confronto> cc = ConfrontiDi(righe);
    QCOMPARE(cc.size(), 6);
    QCOMPARE(cc[0].a + cc[0].b + TestoSegno(cc[0].detto), QStringLiteral("4,84,63<"));
    QVERIFY(!cc[0].giusto);
    QVERIFY(cc[1].giusto);
    QCOMPARE(cc[2].schermata, QStringLiteral("FormConfronti"));
    QCOMPARE(cc[2].tipo, T::UgualiConZeri);
    QCOMPARE(cc[3].a + cc[3].b + TestoSegno(cc[3].detto), QStringLiteral("0,30,35>"));
    QCOMPARE(cc[4].a + cc[4].b + TestoSegno(cc[4].detto), QStringLiteral("1,53>"));
    QVERIFY(!cc[4].giusto);
    QCOMPARE(cc[5].a + cc[5].b + TestoSegno(cc[5].detto), QStringLiteral("31,5>"));
    QVERIFY(cc[5].giusto);
}

QTEST_MAIN(TestConfronti)
#include "test_confronti.moc"
