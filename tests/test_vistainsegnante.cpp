// The teacher's view on a real register file: the password, the classes and
// pupils, the class table, a pupil's chart and mistakes, a screen's exercises,
// the exports, and names shown as the plain text they are; how each pupil
// thinks, its evidence, and the screens that help, opened for the pupil.
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <array>
#include <map>
#include <memory>

#include "app/insegnante/ingresso.h"
#include "app/menuesercizi.h"
#include "app/registroapp.h"
#include "exercises/numbers/coppieconfronti.h"
#include "registro/diagnosi.h"
#include "services/stato.h"
#include "app/insegnante/scheda.h"
#include "app/insegnante/vista.h"
#include "registro/archivio.h"
#include "registro/consultazioni.h"
#include "registro/famiglie.h"
#include "registro/parola.h"
#include "supporto.h"

using insegnante::Vista;

namespace {

// Longer than the six-character minimum the view asks for, so it is accepted on first entry as
// well. ConParola stores its hash and Entra types it unless told otherwise, so both sides of a
// login agree without a test repeating it.
const QString Parola = QStringLiteral("segreto1");

// A register file of its own, opened as the program opens it.
struct Registro {
    // Declared before archivio on purpose: members are destroyed in reverse order, so the archive
    // goes first and the folder holding its file is removed after it. Swapped, the folder would be
    // deleted under an open database.
    QTemporaryDir dir;
    std::unique_ptr<registro::Archivio> archivio;
    // Opens registro.sqlite inside the temporary folder, with mode 0600 (the owner reads and
    // writes). A null archive ends the whole run through qFatal: a QVERIFY in a helper would
    // merely return from the helper, and the test would go on with a null pointer.
    Registro()
    {
        QString errore;
        archivio.reset(virgolati_apri_archivio(dir.filePath(QStringLiteral("registro.sqlite")), 0600, &errore));
        if (!archivio)
            qFatal("register not opened: %s", qPrintable(errore));
        // Errors the archive reports later come out as warnings in the test log and fail nothing
        // by themselves. When an expected row is missing, look for a "register:" line just before
        // the failure.
        archivio->QuandoErrore([](const QString &e) { qWarning("register: %s", qPrintable(e)); });
    }
    // Lets a test write reg->Classi() for the archive's own methods and reg.Classe(...) for the
    // helpers of this struct. The two forms stand side by side in the tests, and the dot or the
    // arrow tells which one is meant.
    registro::Archivio *operator->() const { return archivio.get(); }
    // Adds a class and gives its id. An id of 0 is the archive's sign of failure, and it ends the
    // run here, so callers can use the result without checking it.
    qint64 Classe(const QString &nome)
    {
        QString errore;
        const qint64 id = archivio->AggiungiClasse(nome, &errore);
        if (!id)
            qFatal("class not added: %s", qPrintable(errore));
        return id;
    }
    // Works as Classe does: 0 means the pupil was refused and stops the run, with the archive's
    // reason in the message. The id returned is what Risposte, MostraAlunno and the queries take.
    qint64 Alunno(qint64 classe, const QString &nome)
    {
        QString errore;
        const qint64 id = archivio->AggiungiAlunno(classe, nome, &errore);
        if (!id)
            qFatal("pupil not added: %s", qPrintable(errore));
        return id;
    }
    // Answers of one pupil, as the frame records them; kept before returning.
    void Risposte(qint64 alunno, const QList<registro::Risposta> &risposte)
    {
        // The archive files an answer under the pupil chosen at that moment, so the choice must
        // come before the first Registra. The pupil is set back to 0 afterwards, leaving nobody
        // chosen when the view opens or when the next pupil's answers are written.
        archivio->ScegliAlunno(alunno);
        for (const registro::Risposta &r : risposte)
            archivio->Registra(r);
        archivio->ScegliAlunno(0);
        // Registra may leave answers waiting, so they are flushed here with a limit of 10000.
        // Without this step a view opened right after could read the register before the answers
        // are in it.
        if (!archivio->Svuota(10000))
            qFatal("answers not written");
    }
    // Puts the register in the state of a later visit: with a hash stored, the view asks for one
    // password and hides the confirmation box. Tests that call Entra need this first.
    void ConParola() { archivio->SalvaHashParola(registro::HashParola(Parola), nullptr); }
    // The password set, and class 4A with these pupils: their ids, in this order.
    template <class... Nomi>
    std::array<qint64, sizeof...(Nomi)> Quarta(const Nomi &...nomi)
    {
        // The password is set here too, so a test that calls Quarta must not call ConParola again.
        // The array has one place per name, which lets callers unpack it, as in auto [anna, bruno]
        // = reg.Quarta(...).
        ConParola();
        const qint64 classe = Classe(QStringLiteral("4A"));
        // A braced list is evaluated from left to right, so pupils are added in the order of the
        // arguments and each id lands at its name's place. The same calls as arguments of an
        // ordinary function would have no such guarantee.
        return {Alunno(classe, nomi)...};
    }
    // Class 5B: a pupil for each way of comparing decimals (Modi) and Zeno;
    // their ids by name. Elena, the expert, thought otherwise 40 days ago.
    QMap<QString, qint64> QuintaDeiModi();
};

// Milliseconds of a local date and time, ten in the morning unless told otherwise. Local time
// matters, because the view shows and groups answers by local day: Il(2026, 11, 4) must appear as
// "4/11/2026 10:00" whatever the machine's time zone.
qint64 Il(int anno, int mese, int giorno, int ora = 10, int minuto = 0)
{
    return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuto)).toMSecsSinceEpoch();
}

// Builds an answer and judges it by comparing the two texts: equal is Giusta, anything else
// Sbagliata. "3,60" for an expected "36" is therefore wrong. A refused answer cannot come out of
// this helper: the caller has to change esito afterwards, as graficoErroriETempo does.
registro::Risposta Risp(qint64 quando, const QString &schermata, int tipo, const QString &domanda,
                        const QString &attesa, const QString &data, double secondi = 10)
{
    registro::Risposta r = RigaRegistrata(schermata, tipo, domanda, attesa, data,
                                              data == attesa ? registro::Esito::Giusta : registro::Esito::Sbagliata,
                                              quando);
    r.secondi = secondi;
    return r;
}

// giuste right answers then sbagliate wrong ones, one a minute from quando.
QList<registro::Risposta> Serie(qint64 quando, const QString &schermata, int tipo, int giuste, int sbagliate)
{
    // Serie(t, s, 1, 8, 2) gives ten answers with the questions "0 ? 0,5" to "9 ? 0,5": numbers 0
    // to 7 answer ">" as expected, 8 and 9 answer "<". The questions differ, so the totals do not
    // come from one exercise repeated.
    QList<registro::Risposta> r;
    for (int i = 0; i < giuste + sbagliate; ++i)
        r << Risp(quando + i * 60000, schermata, tipo, QStringLiteral("%1 ? 0,5").arg(i), QStringLiteral(">"),
                  i < giuste ? QStringLiteral(">") : QStringLiteral("<"));
    return r;
}

// Finds the family of a screen and type, then its place in TutteLeFamiglie. That place serves both
// as the column of the class table and as the index for the family's name, so tests need no fixed
// column numbers. It is -1 when the screen belongs to no family.
int Colonna(const QString &schermata, int tipo)
{
    registro::Famiglia f;
    if (!registro::FamigliaDi(schermata, tipo, &f))
        return -1;
    for (int i = 0; i < registro::NumeroFamiglie; ++i)
        if (registro::TutteLeFamiglie[i] == f)
            return i;
    return -1;
}

// The view of a test, gone with it.
struct Aperta {
    // A QPointer, because the view can be destroyed by its own code before the test ends. It turns
    // null then, and the destructor below deletes nothing instead of deleting twice.
    QPointer<Vista> vista;
    int chiusa = 0;
    explicit Aperta(registro::Archivio *a)
    {
        // The callback keeps the address of this object, so an Aperta has to stay where it was
        // built. The tests make it as a local and neither copy nor move it.
        vista = new Vista(a, [this] { ++chiusa; });
        vista->show();
        // Handles the events that showing the view has posted, so that layout and visibility are
        // settled before the first check or key.
        QCoreApplication::processEvents();
    }
    ~Aperta() { delete vista.data(); }
    template <class T>
    T *Trova(const QString &nome) const
    {
        // Looks a widget up by its object name and type, so these names are part of what the tests
        // hold the view to. A missing one is named in a warning before the null pointer comes
        // back, which explains the crash that would follow from using it.
        T *w = vista->findChild<T *>(nome);
        if (!w)
            qWarning("no %s in the view", qPrintable(nome));
        return w;
    }
    // Types into the named box after giving it the focus, and does not press Enter. The keys are
    // added to what the box already holds, so a second attempt depends on the view having emptied
    // the box after the first.
    void ScriviParola(const QString &parola, const QString &casella = QStringLiteral("parola")) const
    {
        QLineEdit *e = Trova<QLineEdit>(casella);
        e->setFocus();
        QTest::keyClicks(e, parola);
    }
    // One box and Enter, which is the login of a register that already has a password. On a
    // register without one, Enter in this box moves on to the confirmation instead, so the view
    // would stay closed.
    void Entra(const QString &parola = Parola) const
    {
        ScriviParola(parola);
        QTest::keyClick(Trova<QLineEdit>(QStringLiteral("parola")), Qt::Key_Return);
    }
    void Periodo(insegnante::Intervallo i) const
    {
        // The period is found by the value stored with the entry and not by its position, so the
        // list can be reordered freely. Choosing the period already shown changes nothing and
        // makes the view read nothing again.
        auto *p = Trova<QComboBox>(QStringLiteral("periodo"));
        p->setCurrentIndex(p->findData(int(i)));
    }
    // In with the password, every answer of the register in the period.
    void EntraSuTutto() const
    {
        // The answers in these tests carry fixed dates while the clock is often the real one.
        // Widening the period to everything keeps the results the same on whatever day the tests
        // run.
        Entra();
        Periodo(insegnante::Intervallo::Tutto);
    }
    void Scheda(const QString &pagina) const
    {
        // Turns to a page by its widget's name, so tests stay valid if the tabs change order.
        Trova<QTabWidget>(QStringLiteral("schede"))->setCurrentWidget(Trova<QWidget>(pagina));
    }
};

// What a tool tip shows: Qt reads it as markup when it looks like some.
QString TestoSuggerimento(const QString &suggerimento)
{
    if (!Qt::mightBeRichText(suggerimento))
        return suggerimento;
    // Rendering the markup and taking its plain text undoes the escaping: a tip holding
    // "&lt;b&gt;" comes back as "<b>". Tests can then compare it with the name as it was typed,
    // whether or not the view used markup.
    QTextDocument d;
    d.setHtml(suggerimento);
    return d.toPlainText();
}

// In a scrolled area: it may stand beyond the display, scrolled to.
bool DentroScorrevole(QWidget *w)
{
    // Starts from the parent, so a scroll area is not counted as being inside itself. Any scroll
    // area further up is enough, however deeply the widget is nested in it.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QScrollArea *>(p))
            return true;
    return false;
}

// --- pupils who compare decimals each their own way ------------------------------

using registro::Ragionamento;

// "a ? b" answered with detto, as Formmag and the comparison test record it.
registro::Risposta Confronto(qint64 quando, const QString &schermata, const QString &a, const QString &b,
                             registro::Segno detto)
{
    // The expected sign is worked out from the pair itself, and Risp then marks the answer by
    // comparing it with the sign given. For "4,8" and "4,63" the right sign is ">", so a pupil who
    // says "<" is recorded as wrong. Type 0 and five seconds are the same for each comparison.
    return Risp(quando, schermata, 0, a + QStringLiteral(" ? ") + b,
                registro::TestoSegno(registro::SegnoGiusto(a, b)), registro::TestoSegno(detto), 5);
}

// Gives a sign different from the one passed: Maggiore becomes Minore and whatever else becomes
// Maggiore. TestDi applies it to the right sign, so the result is a wrong answer even when the
// right sign is equality.
registro::Segno Altro(registro::Segno s)
{
    return s == registro::Segno::Maggiore ? registro::Segno::Minore : registro::Segno::Maggiore;
}

// The comparison test answered from quando, a pair every 20 s: the way r thinks;
// NonClassificato, every other pair of each kind right; PocheRisposte, only
// the first six pairs.
QList<registro::Risposta> TestDi(Ragionamento r, qint64 quando)
{
    // Each answer is what SegnoDi says a pupil of this kind would choose for the pair, so the data
    // and the diagnosis share one definition of each way of thinking. The times follow from the
    // size of the list: the first answer at quando, the second 20 seconds later, and so on.
    QList<registro::Risposta> righe;
    std::map<registro::TipoCoppia, int> visti;
    for (const CoppiaConfronto &c : CoppieConfronti) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        registro::Segno detto = registro::SegnoDi(r, a, b);
        // The counter is kept for each kind of pair and read before it is raised. The first pair
        // of a kind sees 0 and keeps its sign, the second sees 1 and gets a wrong one, the third
        // is kept again. Counting over the whole test instead could make one kind entirely right
        // and another entirely wrong, which would look like a pattern.
        if (r == Ragionamento::NonClassificato && visti[registro::TipoDi(a, b)]++ % 2)
            detto = Altro(registro::SegnoGiusto(a, b));
        righe << Confronto(quando + righe.size() * 20000, QStringLiteral("FormConfronti"), a, b, detto);
        if (r == Ragionamento::PocheRisposte && righe.size() == 6)
            break;
    }
    return righe;
}

// "2,5 x 10 =" answered by adding zeros at the end, as Formx10 records it.
QList<registro::Risposta> ZeriInFondo(qint64 quando)
{
    // In each case the number is copied with the multiplier's zeros added at its end: for "1,3 x
    // 100 =" the right answer is "130" and the pupil writes "1,300". All four are wrong, 30
    // seconds apart, so "3,6 x 10 =" is the newest; schemaDellAlunno counts on both facts.
    QList<registro::Risposta> righe;
    const QList<std::array<const char *, 3>> casi = {
        {"2,5 x 10 =", "25", "2,50"}, {"1,3 x 100 =", "130", "1,300"}, {"0,7 x 10 =", "7", "0,70"}, {"3,6 x 10 =", "36", "3,60"}};
    for (const auto &c : casi)
        righe << Risp(quando + righe.size() * 30000, QStringLiteral("Formx10"), 0, QString::fromUtf8(c[0]),
                      QString::fromUtf8(c[1]), QString::fromUtf8(c[2]));
    return righe;
}

// When the diagnosis is asked, and when its pupils answered: ten days before,
// outside the last week.
const qint64 Adesso = QDateTime(QDate(2027, 1, 15), QTime(12, 0)).toMSecsSinceEpoch();
// Ten days before 15 January 2027 is 5 January, the "5/01/2027" the evidence tables must show. It
// lies outside a week's period but inside the thirty days of the diagnosis, so a test can tell the
// two windows apart.
const qint64 DieciGiorniPrima = Adesso - 10LL * 24 * 3600 * 1000;

// Ties a pupil's name to the way of thinking their answers are made from. The name is also the key
// of the map of ids and of the table rows looked up in the tests, so no two entries may share one.
struct Modo {
    QString nome;
    Ragionamento ragionamento;
};
// Eight pupils, nine with Zeno. The filter test depends on these numbers: it expects "su 9", eight
// entries in the filter, and two pupils under "Più corto = più grande" (Carlo and Cora). Adding a
// pupil here means changing those as well.
const QList<Modo> Modi = {
    {QStringLiteral("Elena"), Ragionamento::Esperto},
    {QStringLiteral("Franco"), Ragionamento::EspertoApparente},
    {QStringLiteral("Lia"), Ragionamento::PiuLungo},
    {QStringLiteral("Luca"), Ragionamento::PiuLungoIntero},
    {QStringLiteral("Carlo"), Ragionamento::PiuCorto},
    {QStringLiteral("Cora"), Ragionamento::PiuCortoSottoZero},
    {QStringLiteral("Mara"), Ragionamento::NonClassificato},
    {QStringLiteral("Paolo"), Ragionamento::PocheRisposte},
};
// Only typed answers, adding zeros: too few comparisons, one pattern.
const QString Zeno = QStringLiteral("Zeno");

// Makes the class that the diagnosis tests share. Each pupil's answers are generated from their
// way of thinking and dated ten days before Adesso, so the test must set the program's clock to
// Adesso, or the answers may fall outside the thirty days looked at.
QMap<QString, qint64> Registro::QuintaDeiModi()
{
    ConParola();
    const qint64 classe = Classe(QStringLiteral("5B"));
    QMap<QString, qint64> id;
    for (const Modo &m : Modi) {
        id[m.nome] = Alunno(classe, m.nome);
        Risposte(id[m.nome], TestDi(m.ragionamento, DieciGiorniPrima));
    }
    // Older answers that would make Elena a PiuCorto if they counted. At forty days they are
    // outside the window, so "Esperto" in her row proves that the limit is applied. The LL is
    // needed: thirty days are 2,592,000,000 milliseconds, more than a 32-bit int can hold.
    Risposte(id[QStringLiteral("Elena")], TestDi(Ragionamento::PiuCorto, DieciGiorniPrima - 30LL * 24 * 3600 * 1000));
    // Zeno has no comparisons at all, so he falls in the group with too few answers while still
    // showing a pattern of typed mistakes. He is the pupil the filter must list twice, once for
    // each.
    id[Zeno] = Alunno(classe, Zeno);
    Risposte(id[Zeno], ZeriInFondo(DieciGiorniPrima));
    return id;
}

int PagineDelPdf(const QByteArray &pdf)
{
    // Counts the page objects in the raw bytes. The lookahead rejects a letter after "/Page", so
    // the "/Type /Pages" node that holds the page tree is not taken for a page. This works as long
    // as the page dictionaries are written uncompressed.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

}  // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. Tests of the view build their locals in the order Ambiente, register, view; they
// are destroyed in reverse, so the view goes while the archive it points to is still there.
class TestVistaInsegnante : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each data row, also when a check has failed and left early. The
    // clock and the file chooser are global and often hold lambdas that refer to a test's own
    // variables; left in place, the next test would call them after those variables are gone.
    void cleanup()
    {
        Piattaforma::ImpostaOrologio({});
        insegnante::ImpostaSceltaFile({});
    }

    void primaVoltaChiedeDueVolte()
    {
        Ambiente amb;
        Registro reg;
        Aperta v(reg.archivio.get());
        auto *parola = v.Trova<QLineEdit>(QStringLiteral("parola"));
        auto *conferma = v.Trova<QLineEdit>(QStringLiteral("conferma"));
        auto *avviso = v.Trova<QLabel>(QStringLiteral("avviso"));
        // The second box is visible because this register has no hash yet. soloLaParolaGiustaApre
        // checks the opposite case, with a password already stored.
        QVERIFY(conferma->isVisible());
        QCOMPARE(parola->echoMode(), QLineEdit::Password);
        QCOMPARE(conferma->echoMode(), QLineEdit::Password);

        // Too short, then two that differ: nothing is stored.
        v.ScriviParola(QStringLiteral("abc12"));
        // Five characters, typed the same in both boxes, so length is the one rule broken. The
        // next attempt is the reverse: both passwords are long enough and differ in their last
        // character. Each refusal is thus tied to its own message.
        v.ScriviParola(QStringLiteral("abc12"), QStringLiteral("conferma"));
        QTest::keyClick(conferma, Qt::Key_Return);
        QVERIFY(avviso->text().contains(QStringLiteral("almeno 6 caratteri")));
        QVERIFY(reg->HashParola().isEmpty());
        // Both boxes must be empty after a refusal. It also matters for the test itself, since the
        // next ScriviParola adds to whatever is left in them.
        QVERIFY(parola->text().isEmpty() && conferma->text().isEmpty());
        v.ScriviParola(Parola);
        v.ScriviParola(QStringLiteral("segreto2"), QStringLiteral("conferma"));
        QTest::keyClick(conferma, Qt::Key_Return);
        QVERIFY(avviso->text().contains(QStringLiteral("non sono uguali")));
        QVERIFY(reg->HashParola().isEmpty());
        QVERIFY(!v.vista->Entrato());

        // Enter in the first box goes on to the second; the second confirms.
        v.ScriviParola(Parola);
        QTest::keyClick(parola, Qt::Key_Return);
        // Enter in the first box must not submit a password that has not been confirmed. The focus
        // is checked because it is what sends the teacher's next keys to the second box.
        QCOMPARE(QApplication::focusWidget(), conferma);
        v.ScriviParola(Parola, QStringLiteral("conferma"));
        QTest::keyClick(conferma, Qt::Key_Return);
        QVERIFY(v.vista->Entrato());
        const QByteArray hash = reg->HashParola();
        // The stored text names its own algorithm at the start, so the prefix shows that Argon2id
        // was used. The next checks need both halves: the hash does not contain the password, and
        // ParolaGiusta still accepts the password against it.
        QVERIFY2(hash.startsWith("$argon2id$"), hash.constData());
        QVERIFY(!hash.contains(Parola.toUtf8()));
        QVERIFY(registro::ParolaGiusta(hash, Parola));
        QVERIFY(parola->text().isEmpty() && conferma->text().isEmpty());
        // Nothing in the clear in the file either.
        QFile f(reg->Percorso());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(Parola.toUtf8()));
    }

    void soloLaParolaGiustaApre()
    {
        Ambiente amb;
        Registro reg;
        reg.ConParola();
        Aperta v(reg.archivio.get());
        QVERIFY(!v.Trova<QLineEdit>(QStringLiteral("conferma"))->isVisible());
        v.Entra(QStringLiteral("sbagliata"));
        QVERIFY(!v.vista->Entrato());
        // The failed attempt is counted in the register and not just in the view. The right
        // password then sets the count back to 0, so mistakes from separate visits do not add up
        // to a wait.
        QCOMPARE(reg->TentativiParola().errati, 1);
        QVERIFY(v.Trova<QLabel>(QStringLiteral("avviso"))->text().contains(QStringLiteral("non è giusta")));
        QVERIFY(v.Trova<QLineEdit>(QStringLiteral("parola"))->text().isEmpty());
        v.Entra();
        QVERIFY(v.vista->Entrato());
        QCOMPARE(reg->TentativiParola().errati, 0);
    }

    void dopoCinqueErratiAspetta()
    {
        Ambiente amb;
        Registro reg;
        reg.ConParola();
        qint64 ora = 5'000'000;
        // The clock reads ora by reference, so adding to the variable is enough to move time for
        // the view. No real half minute has to pass.
        Piattaforma::ImpostaOrologio([&ora] { return ora; });
        {
            // The inner block destroys the first view before the second one is made. What the
            // second view knows of the failures can then come only from the register.
            Aperta v(reg.archivio.get());
            auto *parola = v.Trova<QLineEdit>(QStringLiteral("parola"));
            for (int i = 0; i < registro::TentativiPrimaDellAttesa; ++i) {
                QVERIFY(parola->isEnabled());
                // Each wrong password is given one second after the one before, and ora moves on
                // once more after the last. Call the time of the last failure T: the loop ends
                // with the clock at T + 1 s, and the thirty seconds of waiting are counted from T.
                v.Entra(QStringLiteral("sbagliata"));
                ora += 1000;
            }
            QCOMPARE(reg->TentativiParola().errati, registro::TentativiPrimaDellAttesa);
            // The sixth is refused: the box is off and says how long to wait.
            QVERIFY(!parola->isEnabled());
            QVERIFY(!v.Trova<QPushButton>(QStringLiteral("entra"))->isEnabled());
            QVERIFY(v.Trova<QLabel>(QStringLiteral("avviso"))->text().contains(QStringLiteral("aspetta 30 secondi")));
            // Clicking a disabled button does nothing in Qt, so this checks that the wait cannot
            // be skipped through the button either.
            v.Trova<QPushButton>(QStringLiteral("entra"))->click();
            QVERIFY(!v.vista->Entrato());
        }
        // Closing the view does not end the wait: it is kept in the register.
        ora += 20'000;
        Aperta v(reg.archivio.get());
        auto *parola = v.Trova<QLineEdit>(QStringLiteral("parola"));
        auto *avviso = v.Trova<QLabel>(QStringLiteral("avviso"));
        QVERIFY(!parola->isEnabled());
        // The clock is now at T + 21 s, one second from the loop and twenty added here, so nine of
        // the thirty remain. A wait started afresh by opening the view would say 30.
        QVERIFY2(avviso->text().contains(QStringLiteral("aspetta 9 secondi")), qPrintable(avviso->text()));
        // The count goes down with the clock, and the box comes back at 30 s.
        ora += 8'000;
        // At T + 29 s one second is left, and the text must use the singular. The check is
        // repeated with the event loop running, because the label changes when the view next
        // refreshes itself and not at the moment ora is changed.
        QTRY_VERIFY(avviso->text().contains(QStringLiteral("aspetta 1 secondo ")));
        QVERIFY(!parola->isEnabled());
        ora += 1'000;
        // T + 30 s, the first moment at which the wait is over. The box must come back by itself,
        // without the view being closed or anything being pressed.
        QTRY_VERIFY(parola->isEnabled());
        v.Entra();
        QVERIFY(v.vista->Entrato());
    }

    void classiEAlunni()
    {
        Ambiente amb;
        Registro reg;
        reg.ConParola();
        Aperta v(reg.archivio.get());
        v.Entra();
        // No class yet: the view opens on the classes and pupils.
        QCOMPARE(v.Trova<QTabWidget>(QStringLiteral("schede"))->currentWidget(),
                 v.Trova<QWidget>(QStringLiteral("paginaGestione")));
        auto *nomeClasse = v.Trova<QLineEdit>(QStringLiteral("nomeClasse"));
        auto *nomeAlunno = v.Trova<QLineEdit>(QStringLiteral("nomeAlunno"));
        auto *alunni = v.Trova<QListWidget>(QStringLiteral("alunni"));
        nomeClasse->setText(QStringLiteral("4A"));
        v.Trova<QPushButton>(QStringLiteral("aggiungiClasse"))->click();
        QCOMPARE(reg->Classi().size(), 1);
        const qint64 classe = reg->Classi().first().id;
        for (const char *n : {"Maria Rossi", "Luca Bianchi"}) {
            nomeAlunno->setText(QString::fromUtf8(n));
            QTest::keyClick(nomeAlunno, Qt::Key_Return);
        }
        QCOMPARE(alunni->count(), 2);
        // Luca was added second and stands first: the list is in alphabetical order. The row
        // numbers used below depend on this.
        QCOMPARE(alunni->item(0)->text(), QStringLiteral("Luca Bianchi"));

        // Renamed where it is chosen.
        alunni->setCurrentRow(0);
        nomeAlunno->setText(QStringLiteral("Luca Verdi"));
        // Renaming takes the new text from the same box that adds pupils and applies it to the
        // selected row. The selection has to come first, since choosing a row puts that pupil's
        // name in the box and would replace the text typed.
        v.Trova<QPushButton>(QStringLiteral("rinominaAlunno"))->click();
        QCOMPARE(reg->Alunni(classe).first().nome, QStringLiteral("Luca Verdi"));

        // The class renamed where it is chosen.
        nomeClasse->setText(QStringLiteral("4B"));
        v.Trova<QPushButton>(QStringLiteral("rinominaClasse"))->click();
        QCOMPARE(reg->Classi().first().nome, QStringLiteral("4B"));
        QCOMPARE(v.Trova<QComboBox>(QStringLiteral("classe"))->currentText(), QStringLiteral("4B"));

        // A class with pupils stays.
        v.Trova<QPushButton>(QStringLiteral("rimuoviClasse"))->click();
        // The refusal is a message and not a question, so no answer is queued for it. From here on
        // the message count is no longer checked, just the last message.
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi.last().testo,
                 QStringLiteral("La classe 4B ha ancora 2 alunni: rimuovili prima di rimuovere la classe."));
        QCOMPARE(reg->Classi().size(), 1);

        // Removing a pupil says how many answers go with them; No keeps all.
        const qint64 maria = reg->Alunni(classe).last().id;
        // Two right and one wrong make the three answers the question must mention. They are
        // written behind the open view, so the number has to be read from the register when the
        // button is pressed.
        reg.Risposte(maria, Serie(Il(2026, 11, 2), QStringLiteral("Formmag"), 1, 2, 1));
        alunni->setCurrentRow(1);
        // The reply is queued before the click because the question is asked and answered within
        // the click itself. The same order holds for each confirmation in these tests.
        amb.risposte << Piattaforma::Risposta::No;
        v.Trova<QPushButton>(QStringLiteral("rimuoviAlunno"))->click();
        QCOMPARE(amb.messaggi.last().testo, QStringLiteral("Rimuovere Maria Rossi e le sue 3 risposte?"));
        QCOMPARE(amb.messaggi.last().bottoni, Piattaforma::Bottoni::SiNo);
        QCOMPARE(reg->RisposteDi(maria), 3);
        // The row is chosen again before the second attempt, so the test does not depend on the
        // selection surviving a refusal. Row 1 is still Maria, after Luca Verdi.
        alunni->setCurrentRow(1);
        amb.risposte << Piattaforma::Risposta::Si;
        v.Trova<QPushButton>(QStringLiteral("rimuoviAlunno"))->click();
        QCOMPARE(reg->Alunni(classe).size(), 1);
        QCOMPARE(reg->RisposteDi(maria), 0);
        QSqlDatabase db = QSqlDatabase::database(reg->ConnessioneLettura());
        // Asks the database directly through the reading connection: the one wrong answer Maria
        // gave must have gone with her, and not merely be missing from the count.
        QCOMPARE(registro::UltimiErrori(db, maria, 10).size(), 0);
        QCOMPARE(alunni->count(), 1);

        // Empty, the class goes (after its own confirmation).
        alunni->setCurrentRow(0);
        amb.risposte << Piattaforma::Risposta::Si;
        v.Trova<QPushButton>(QStringLiteral("rimuoviAlunno"))->click();
        // Two confirmations are needed, one for the last pupil and one for the class. The class
        // can go now because it is empty, which is the condition that stopped it earlier.
        amb.risposte << Piattaforma::Risposta::Si;
        v.Trova<QPushButton>(QStringLiteral("rimuoviClasse"))->click();
        QVERIFY(reg->Classi().isEmpty());
        QCOMPARE(v.Trova<QComboBox>(QStringLiteral("classe"))->count(), 0);
    }

    void tabellaDellaClasse()
    {
        Ambiente amb;
        Registro reg;
        const auto [anna, bruno, carla] = reg.Quarta(QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla"));
        const QString confronta = QStringLiteral("Formmag");
        // The three pupils cover the three ways a cell can look: 8 of 10 is 80 %, 1 of 6 is 16.7
        // and rounds to 17 %, and 3 answers are too few for a percentage, so that cell shows a
        // dash with the number of answers.
        reg.Risposte(anna, Serie(Il(2026, 11, 2), confronta, 1, 8, 2));
        reg.Risposte(bruno, Serie(Il(2026, 11, 3), confronta, 1, 1, 5));
        reg.Risposte(carla, Serie(Il(2026, 11, 4), confronta, 1, 3, 0));
        Aperta v(reg.archivio.get());
        v.EntraSuTutto();
        auto *t = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        QCOMPARE(t->rowCount(), 3);
        // The families, and how the pupil thinks.
        QCOMPARE(t->columnCount(), registro::NumeroFamiglie + 1);
        const int c = Colonna(confronta, 1);
        QVERIFY(c >= 0);
        // The header breaks long family names over lines, so the line breaks are turned back into
        // spaces before comparing with the real name.
        QCOMPARE(t->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 registro::NomeFamiglia(registro::TutteLeFamiglie[c]));
        QCOMPARE(t->verticalHeaderItem(0)->text(), QStringLiteral("Anna"));
        QCOMPARE(t->item(0, c)->text(), QStringLiteral("80 %\n(10)"));
        QCOMPARE(t->item(1, c)->text(), QStringLiteral("17 %\n(6)"));
        QCOMPARE(t->item(2, c)->text(), QStringLiteral("–\n(3)"));
        // A family without any answers shows a bare dash, with no count under it. Any column other
        // than c will do, hence 1 when c is 0 and otherwise 0.
        QCOMPARE(t->item(0, c == 0 ? 1 : 0)->text(), QStringLiteral("–"));
        // Red below green, grey for too few.
        const QColor buono = t->item(0, c)->background().color();
        const QColor scarso = t->item(1, c)->background().color();
        // In HSV, red has a lower hue than green, so a worse result must have the smaller hue. The
        // saturation is checked too, because grey has no hue and would pass a comparison of hues
        // by accident.
        QVERIFY(scarso.hsvHueF() < buono.hsvHueF());
        QVERIFY(scarso.hsvSaturationF() > 0.3 && buono.hsvSaturationF() > 0.3);
        QCOMPARE(t->item(2, c)->background().color(), insegnante::ColoreScarso());
        QCOMPARE(insegnante::ColoreScarso().hsvSaturation(), 0);
        // Tests the colour scale by itself at its two ends and its middle, so a scale that is not
        // in order is noticed even if the two cells above happen to compare well.
        QVERIFY(insegnante::ColoreQuota(0).hsvHueF() < insegnante::ColoreQuota(0.5).hsvHueF());
        QVERIFY(insegnante::ColoreQuota(0.5).hsvHueF() < insegnante::ColoreQuota(1).hsvHueF());
        QVERIFY(TestoSuggerimento(t->item(0, c)->toolTip()).contains(QStringLiteral("8 giuste su 10")));

        // The period chosen, by the program's clock: the last week holds none
        // of these answers in January, all of Anna's the week they were given.
        Piattaforma::ImpostaOrologio([] { return Il(2027, 1, 3); });
        v.Periodo(insegnante::Intervallo::Settimana);
        QCOMPARE(t->item(0, c)->text(), QStringLiteral("–"));
        Piattaforma::ImpostaOrologio([] { return Il(2026, 11, 8); });
        // Going through the whole period first is necessary. The list already stands on the week,
        // and choosing it again would send no signal, so the table would keep the figures read
        // with the January clock.
        v.Periodo(insegnante::Intervallo::Tutto);
        v.Periodo(insegnante::Intervallo::Settimana);
        QCOMPARE(t->item(0, c)->text(), QStringLiteral("80 %\n(10)"));
        v.Periodo(insegnante::Intervallo::Tutto);

        // A row chosen opens its pupil: by its name, by a cell, by Enter.
        auto *schede = v.Trova<QTabWidget>(QStringLiteral("schede"));
        QHeaderView *nomi = t->verticalHeader();
        // The click goes to the header's viewport, where the names are drawn, at the middle of the
        // second section. Its position is asked of the header and not computed, so it stays right
        // when rows change height or the table is scrolled.
        QTest::mouseClick(nomi->viewport(), Qt::LeftButton, {},
                          QPoint(nomi->width() / 2, nomi->sectionViewportPosition(1) + nomi->sectionSize(1) / 2));
        QCOMPARE(schede->currentWidget(), v.Trova<QWidget>(QStringLiteral("paginaAlunno")));
        QCOMPARE(v.vista->AlunnoScelto(), bruno);
        v.Scheda(QStringLiteral("paginaClasse"));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(2, c)).center());
        QCOMPARE(schede->currentWidget(), v.Trova<QWidget>(QStringLiteral("paginaAlunno")));
        QCOMPARE(v.vista->AlunnoScelto(), carla);
        v.Scheda(QStringLiteral("paginaClasse"));
        t->setFocus();
        // Enter acts on the row of the current cell, whichever column that is. Row 0 is used so
        // that the result, Anna, differs from the pupil opened just before.
        t->setCurrentCell(0, 3);
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(schede->currentWidget(), v.Trova<QWidget>(QStringLiteral("paginaAlunno")));
        QCOMPARE(v.vista->AlunnoScelto(), anna);
        // And by a finger on a touch board, on a pupil's cell.
        v.Scheda(QStringLiteral("paginaClasse"));
        t->scrollToTop();
        // Each statement sends its own touch event when its temporary sequence ends, so press and
        // release arrive separately, as from a real finger. The page is then waited for, since the
        // tap may be handled a little after the release.
        QTest::touchEvent(t->viewport(), Dito()).press(0, t->visualItemRect(t->item(1, c)).center(), t->viewport());
        QTest::touchEvent(t->viewport(), Dito()).release(0, t->visualItemRect(t->item(1, c)).center(), t->viewport());
        QTRY_COMPARE(schede->currentWidget(), v.Trova<QWidget>(QStringLiteral("paginaAlunno")));
        QCOMPARE(v.vista->AlunnoScelto(), bruno);
    }

    void graficoErroriETempo()
    {
        Ambiente amb;
        Registro reg;
        const auto [anna] = reg.Quarta(QStringLiteral("Anna"));
        // The answers are chosen so that one set of data gives round figures for the chart, the
        // table of mistakes and the time spent. Changing a date or a duration here changes the
        // numbers expected in more than one place below.
        QList<registro::Risposta> r;
        // Week of Monday 2 November: compare 1 of 2 right; place values 3 of 3.
        r << Risp(Il(2026, 11, 2), QStringLiteral("Formmag"), 1, QStringLiteral("4,8 ? 4,63"), QStringLiteral(">"),
                  QStringLiteral(">"), 1800);
        r << Risp(Il(2026, 11, 4), QStringLiteral("Formmag"), 1, QStringLiteral("0,5 ? 0,50"), QStringLiteral("="),
                  QStringLiteral("<"), 1800);
        for (int i = 0; i < 3; ++i)
            r << Risp(Il(2026, 11, 5, 9, i), QStringLiteral("Form10"), 1, QStringLiteral("0,3 = ? decimi"),
                      QStringLiteral("3"), QStringLiteral("3"), 40);
        // Week of Monday 9 November: compare 1 of 1, a refused one aside.
        r << Risp(Il(2026, 11, 10), QStringLiteral("Formmag"), 1, QStringLiteral("2,1 ? 2,01"), QStringLiteral(">"),
                  QStringLiteral(">"), 60);
        // Risp marks this answer as wrong, since "x" is not ">", so the outcome has to be
        // replaced. It must stay out of the chart, where the second week remains 1 of 1, and out
        // of the mistakes, yet still count as an answer and as a day.
        registro::Risposta rifiutata = Risp(Il(2026, 11, 11), QStringLiteral("Formmag"), 1,
                                            QStringLiteral("7,2 ? 7,02"), QStringLiteral(">"), QStringLiteral("x"));
        rifiutata.esito = registro::Esito::Rifiutata;
        rifiutata.messaggio = QStringLiteral("Msg1");
        rifiutata.secondi = 0;
        r << rifiutata;
        reg.Risposte(anna, r);

        Aperta v(reg.archivio.get());
        v.EntraSuTutto();
        v.vista->MostraAlunno(anna);
        auto *grafico = v.Trova<QChartView>(QStringLiteral("grafico"));
        const QList<QAbstractSeries *> serie = grafico->chart()->series();
        // Just the two families with answers get a line; the others would fill the legend with
        // empty entries.
        QCOMPARE(serie.size(), 2);
        const int confronta = Colonna(QStringLiteral("Formmag"), 1);
        const int valore = Colonna(QStringLiteral("Form10"), 1);
        QMap<QString, QList<QPointF>> punti;
        // The cast is unchecked and relies on the chart holding line series alone. Points are
        // collected by family name, so the order of the lines does not matter.
        for (QAbstractSeries *s : serie)
            punti[s->name()] = static_cast<QLineSeries *>(s)->points();
        // A week is drawn at the local midnight of its Monday, so answers from the 2nd, 4th and
        // 5th share one point. Comparing is 1 of 2 there, 50, and 1 of 1 the week after, 100;
        // place values are 3 of 3, with no point for a week without answers.
        const double lunedi2 = double(QDateTime(QDate(2026, 11, 2), QTime(0, 0)).toMSecsSinceEpoch());
        const double lunedi9 = double(QDateTime(QDate(2026, 11, 9), QTime(0, 0)).toMSecsSinceEpoch());
        QCOMPARE(punti.value(registro::NomeFamiglia(registro::TutteLeFamiglie[confronta])),
                 (QList<QPointF>{{lunedi2, 50}, {lunedi9, 100}}));
        QCOMPARE(punti.value(registro::NomeFamiglia(registro::TutteLeFamiglie[valore])),
                 (QList<QPointF>{{lunedi2, 100}}));

        // A family touched in the legend hides its line, touched again shows it.
        QLegendMarker *marcatore = grafico->chart()->legend()->markers(serie.first()).value(0);
        QVERIFY(marcatore);
        // Sends the marker's own signal in place of a mouse click, which avoids having to find its
        // position in the drawn legend.
        emit marcatore->clicked();
        QVERIFY(!serie.first()->isVisible());
        // Qt Charts hides the marker together with its series unless told otherwise. It has to
        // stay visible, or there would be nothing left to touch to bring the line back.
        QVERIFY(marcatore->isVisible());
        emit marcatore->clicked();
        QVERIFY(serie.first()->isVisible());

        // The last wrong answers, newest first, as given.
        auto *errori = v.Trova<QTableWidget>(QStringLiteral("errori"));
        // One row: of the seven answers one is wrong, and the refused one is not a mistake. Its
        // columns are the time, the screen, the question, the expected answer and the given one.
        QCOMPARE(errori->rowCount(), 1);
        QCOMPARE(errori->item(0, 1)->text(), QStringLiteral("Formmag"));
        QCOMPARE(errori->item(0, 2)->text(), QStringLiteral("0,5 ? 0,50"));
        QCOMPARE(errori->item(0, 3)->text(), QStringLiteral("="));
        QCOMPARE(errori->item(0, 4)->text(), QStringLiteral("<"));
        QCOMPARE(errori->item(0, 0)->text(), QStringLiteral("4/11/2026 10:00"));

        // 63 minutes of answers over 5 days, the refused one counted.
        QCOMPARE(v.Trova<QLabel>(QStringLiteral("tempo"))->text(),
                 QStringLiteral("Tempo dedicato: 1 h 3 min in 5 giorni, 7 risposte"));
    }

    void esercizidiUnaSchermata()
    {
        Ambiente amb;
        Registro reg;
        const auto [anna, bruno] = reg.Quarta(QStringLiteral("Anna"), QStringLiteral("Bruno"));
        const QString s = QStringLiteral("Formmag");
        const qint64 t = Il(2026, 11, 2);
        // Over both pupils "4,8 ? 4,63" is wrong three times out of three and "0,5 ? 0,50" once
        // out of three. Neither pupil alone gives these figures, so the test also shows that the
        // answers of the class are put together.
        reg.Risposte(anna, {Risp(t, s, 0, QStringLiteral("0,5 ? 0,50"), QStringLiteral("="), QStringLiteral("<")),
                            Risp(t + 1000, s, 0, QStringLiteral("4,8 ? 4,63"), QStringLiteral(">"), QStringLiteral("<")),
                            Risp(t + 2000, s, 0, QStringLiteral("1,1 ? 1,01"), QStringLiteral(">"), QStringLiteral(">"))});
        reg.Risposte(bruno, {Risp(t, s, 0, QStringLiteral("4,8 ? 4,63"), QStringLiteral(">"), QStringLiteral("=")),
                             Risp(t + 1000, s, 0, QStringLiteral("4,8 ? 4,63"), QStringLiteral(">"), QStringLiteral("<")),
                             Risp(t + 2000, s, 0, QStringLiteral("0,5 ? 0,50"), QStringLiteral("="), QStringLiteral("=")),
                             Risp(t + 3000, s, 0, QStringLiteral("0,5 ? 0,50"), QStringLiteral("="), QStringLiteral("="))});
        Aperta v(reg.archivio.get());
        v.EntraSuTutto();
        v.Scheda(QStringLiteral("paginaSchermata"));
        auto *scelta = v.Trova<QComboBox>(QStringLiteral("schermata"));
        // The list offers the screens that have answers, here Formmag alone.
        QCOMPARE(scelta->count(), 1);
        // As the pupil's menu names it.
        QCOMPARE(scelta->itemText(0), QStringLiteral("> < = (Formmag, Confronta e ordina)"));
        auto *t2 = v.Trova<QTableWidget>(QStringLiteral("sbagliati"));
        // At least two rows: the third exercise was answered right, and the test leaves open
        // whether it is listed. The order matters, with the exercise most often wrong on top.
        QVERIFY(t2->rowCount() >= 2);
        QCOMPARE(t2->item(0, 0)->text(), QStringLiteral("4,8 ? 4,63"));
        QCOMPARE(t2->item(0, 1)->text(), QStringLiteral(">"));
        QCOMPARE(t2->item(0, 2)->text(), QStringLiteral("3 su 3"));
        QCOMPARE(t2->item(1, 0)->text(), QStringLiteral("0,5 ? 0,50"));
        QCOMPARE(t2->item(1, 2)->text(), QStringLiteral("1 su 3"));
    }

    void esportaCsv()
    {
        Ambiente amb;
        Registro reg;
        const auto [anna, bruno] = reg.Quarta(QStringLiteral("Anna"), QStringLiteral("Bruno"));
        reg.Risposte(anna, {Risp(Il(2026, 11, 2), QStringLiteral("Formmag"), 1, QStringLiteral("4,8 ? 4,63"),
                                 QStringLiteral(">"), QStringLiteral("<"))});
        reg.Risposte(bruno, {Risp(Il(2026, 11, 3), QStringLiteral("Formmag"), 1, QStringLiteral("0,5 ? 0,50"),
                                  QStringLiteral("="), QStringLiteral("="))});
        QTemporaryDir cartella;
        QStringList titoli;
        QString file = cartella.filePath(QStringLiteral("classe"));
        // Stands in for the file dialog. It refers to file, so assigning that variable later
        // decides what the next export receives, and it records each title to count how often a
        // choice was asked. A filter that is not for CSV gets an empty name.
        insegnante::ImpostaSceltaFile([&](const QString &titolo, const QString &filtro) {
            titoli << titolo;
            return filtro.contains(QStringLiteral("*.csv")) ? file : QString();
        });
        Aperta v(reg.archivio.get());
        v.EntraSuTutto();
        v.Trova<QPushButton>(QStringLiteral("esporta"))->click();
        QCOMPARE(titoli.size(), 1);
        // The suffix is added when the teacher gave none.
        QFile classeCsv(file + QStringLiteral(".csv"));
        QVERIFY(classeCsv.open(QIODevice::ReadOnly));
        const QByteArray tutta = classeCsv.readAll();
        // The file starts with the UTF-8 byte order mark, by which spreadsheets recognise the
        // encoding. The literal is split in two because a hexadecimal escape takes in as many
        // digits as follow, and the "Da" of "Data" would become part of it.
        QVERIFY(tutta.startsWith("\xEF\xBB\xBF" "Data;Ora;Classe;Alunno;"));
        QVERIFY(tutta.contains(";Anna;") && tutta.contains(";Bruno;"));
        QVERIFY(amb.messaggi.isEmpty());

        // On a pupil's page, that pupil's answers only.
        v.vista->MostraAlunno(bruno);
        file = cartella.filePath(QStringLiteral("bruno.csv"));
        v.Trova<QPushButton>(QStringLiteral("esporta"))->click();
        QFile alunnoCsv(file);
        QVERIFY(alunnoCsv.open(QIODevice::ReadOnly));
        const QByteArray suo = alunnoCsv.readAll();
        // The same button exports the class or the pupil depending on the page in front. Anna's
        // absence is what shows that the pupil's page narrows the export.
        QVERIFY(suo.contains(";Bruno;") && !suo.contains(";Anna;"));

        // Nothing chosen, nothing written.
        file.clear();
        // An empty name means the teacher cancelled. The chooser was asked, which makes the third
        // title, but a cancelled choice must not produce an error message.
        v.Trova<QPushButton>(QStringLiteral("esporta"))->click();
        QCOMPARE(titoli.size(), 3);
        QVERIFY(amb.messaggi.isEmpty());
    }

    void schedaPdf()
    {
        const int errori = 20;
        Ambiente amb;
        Registro reg;
        // The name mixes markup, an entity and a character outside the basic plane, so the report
        // is written with text that could upset its layout. The test then looks at the structure
        // of the PDF and not at the name drawn in it.
        const auto [anna] = reg.Quarta(QStringLiteral("Anna <b>&amp;</b> 😀"));
        QList<registro::Risposta> r = Serie(Il(2026, 11, 2), QStringLiteral("Formmag"), 1, 12, errori);
        r += Serie(Il(2026, 11, 12), QStringLiteral("Form10"), 1, 7, 2);
        reg.Risposte(anna, r);
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("scheda.pdf"));
        insegnante::ImpostaSceltaFile([&](const QString &, const QString &filtro) {
            return filtro.contains(QStringLiteral("*.pdf")) ? file : QString();
        });
        Aperta v(reg.archivio.get());
        v.EntraSuTutto();
        // Only for a pupil.
        QVERIFY(!v.Trova<QPushButton>(QStringLiteral("schedaPdf"))->isEnabled());
        v.vista->MostraAlunno(anna);
        auto *bottone = v.Trova<QPushButton>(QStringLiteral("schedaPdf"));
        QVERIFY(bottone->isEnabled());
        // The report is complete when click returns, which is why the file can be opened straight
        // after.
        bottone->click();
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray dati = pdf.readAll();
        QVERIFY(dati.startsWith("%PDF-"));
        // Trimmed, because a line break may follow the end marker. Finding the marker at the very
        // end shows that the file was finished and not cut short.
        QVERIFY(dati.trimmed().endsWith("%%EOF"));
        if (const QString guarda = qEnvironmentVariable("VIRGOLATI_GUARDA"); !guarda.isEmpty())
            QFile::copy(file, guarda + QStringLiteral("/scheda.pdf"));
        const int pagine = PagineDelPdf(dati);
        QVERIFY2(pagine == 1 || pagine == 2, qPrintable(QString::number(pagine)));
        QVERIFY(amb.messaggi.isEmpty());
    }

    // However much there is to say, the report stays within two pages.
    void schedaAlPiuDuePagine()
    {
        // The report is filled by hand and written without a view or a register. That allows
        // amounts that would be slow to build through answers: 300 mistakes and 40 long sentences.
        insegnante::DatiScheda d;
        d.alunno = QStringLiteral("Anna");
        d.classe = QStringLiteral("4A");
        d.periodo = QStringLiteral("tutte le risposte");
        for (int i = 0; i < 300; ++i) {
            registro::RispostaRegistrata e;
            e.quando = Il(2026, 11, 2) + i * 60000;
            e.risposta = Risp(e.quando, QStringLiteral("Formmag"), 1, QStringLiteral("%1,8 ? 4,63").arg(i),
                              QStringLiteral(">"), QStringLiteral("<"));
            d.errori << e;
        }
        for (int i = 0; i < 40; ++i)
            d.comeRagiona << QStringLiteral("Pensa che più cifre dopo la virgola facciano un numero più grande: ha scelto "
                                            "4,63 > 4,8, 0,36 > 0,5 e 2,41 > 2,7.");
        QBuffer uscita;
        uscita.open(QIODevice::WriteOnly);
        QString errore;
        QVERIFY(insegnante::ScriviScheda(uscita, d, &errore));
        // Exactly two and not at most two: with this much text a single page would mean that the
        // content was lost.
        QCOMPARE(PagineDelPdf(uscita.data()), 2);
    }

    void nomiComeTesto_data()
    {
        // Each row is a way for a name to be changed on its way to the screen: read as markup,
        // decoded as an entity or taken for a shortcut mark, split inside a character, reordered
        // from right to left, or broken by its quotes.
        QTest::addColumn<QString>("nome");
        QTest::newRow("markup") << QStringLiteral("<b>Maria</b> <i>Rossi</i>");
        QTest::newRow("e commerciale") << QStringLiteral("Tom & Jerry &amp;");
        QTest::newRow("emoji") << QStringLiteral("Luca 😀🚀");
        QTest::newRow("da destra") << QStringLiteral("مريم علي");
        QTest::newRow("apostrofo") << QStringLiteral("D'Annunzio \"Gabriele\"");
    }
    void nomiComeTesto()
    {
        QFETCH(QString, nome);
        Ambiente amb;
        Registro reg;
        reg.ConParola();
        const qint64 classe = reg.Classe(nome + QStringLiteral(" classe"));
        const qint64 alunno = reg.Alunno(classe, nome);
        reg.Risposte(alunno, Serie(Il(2026, 11, 2), QStringLiteral("Formmag"), 1, 3, 3));
        Aperta v(reg.archivio.get());
        v.EntraSuTutto();
        auto *t = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        // The name as it is, or its beginning when too long for the column.
        const QString mostrato = t->verticalHeaderItem(0)->text();
        // A shortened name ends with the single character U+2026. With that one removed, the rest
        // must be the start of the real name, so "Tom & J…" passes for "Tom & Jerry &amp;" while
        // an escaped form such as "Tom &amp; J…" does not.
        QVERIFY2(mostrato == nome || (mostrato.endsWith(QChar(0x2026)) && nome.startsWith(mostrato.chopped(1))),
                 qPrintable(mostrato));
        // The tip must hold the complete name even when the header had to shorten it. Otherwise
        // two pupils with the same beginning could not be told apart.
        QCOMPARE(TestoSuggerimento(t->verticalHeaderItem(0)->toolTip()), nome);
        QVERIFY(TestoSuggerimento(t->item(0, Colonna(QStringLiteral("Formmag"), 1))->toolTip()).startsWith(nome));
        QCOMPARE(v.Trova<QComboBox>(QStringLiteral("classe"))->currentText(), nome + QStringLiteral(" classe"));
        v.vista->MostraAlunno(alunno);
        QCOMPARE(v.Trova<QComboBox>(QStringLiteral("alunno"))->currentText(), nome);
        QVERIFY(TestoSuggerimento(v.Trova<QPushButton>(QStringLiteral("esporta"))->toolTip()).contains(nome));
        v.Scheda(QStringLiteral("paginaGestione"));
        QCOMPARE(v.Trova<QListWidget>(QStringLiteral("alunni"))->item(0)->text(), nome);
        QCOMPARE(v.Trova<QLineEdit>(QStringLiteral("nomeAlunno"))->text(), nome);
        v.Trova<QPushButton>(QStringLiteral("rimuoviAlunno"))->click();
        // Three right and three wrong give the six answers. The name goes into the question
        // exactly as typed, without being escaped on the way.
        QCOMPARE(amb.messaggi.last().testo, QStringLiteral("Rimuovere %1 e le sue 6 risposte?").arg(nome));
        // Every label of the view shows its text as it is.
        for (QLabel *l : v.vista->findChildren<QLabel *>())
            QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->text()));
    }

    void entrataEChiusa()
    {
        Ambiente amb(true, QSize(1280, 1024));
        Registro reg;
        reg.ConParola();
        // The callback captures nothing, so the counter has to be static to be within its reach.
        // It is set to zero explicitly because a static keeps its value from one run of the
        // function to the next.
        static int chiuse = 0;
        chiuse = 0;
        virgolati_vista_insegnante(reg.archivio.get(), [] { ++chiuse; }, nullptr);
        // The function gives back no pointer here, so the open view is fetched through
        // Vista::Aperta. Holding it in a QPointer is what lets the last check see that it has been
        // destroyed.
        QPointer<Vista> v = Vista::Aperta();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->geometry(), QRect(0, 0, 1280, 1024));
        QVERIFY(v->windowFlags() & Qt::FramelessWindowHint);
        v->findChild<QPushButton *>(QStringLiteral("chiudiAccesso"))->click();
        // Objects released with deleteLater are destroyed by the event loop, which does not run
        // inside a test function. Sending the deferred deletions by hand makes the result visible
        // to the next two checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(chiuse, 1);
        QVERIFY(!v);
    }

    // The way each pupil compares decimals, over the last 30 days whatever the
    // period: the group's name, the sub-group in the tool tip, a dash for too
    // few answers.
    void comeRagiona()
    {
        Ambiente amb;
        Registro reg;
        // Set before the view is opened, because the thirty days are counted back from the
        // program's clock. With the real clock the answers of January 2027 could lie outside them.
        Piattaforma::ImpostaOrologio([] { return Adesso; });
        const QMap<QString, qint64> id = reg.QuintaDeiModi();
        Aperta v(reg.archivio.get());
        v.Entra();
        // The week holds none of these answers, which are ten days old, so the family columns are
        // empty. The way of thinking must be filled in all the same, which shows that it does not
        // follow the chosen period.
        v.Periodo(insegnante::Intervallo::Settimana);
        auto *t = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        // The column is the last one by number and the first one on the screen. Items are reached
        // with the number after the families, and visualIndex tells where the header has moved it.
        const int colonna = registro::NumeroFamiglie;
        QCOMPARE(t->columnCount(), colonna + 1);
        QCOMPARE(t->horizontalHeaderItem(colonna)->text(), QStringLiteral("Come ragiona"));
        // Beside the names, before the families.
        QCOMPARE(t->horizontalHeader()->visualIndex(colonna), 0);
        QVERIFY(TestoSuggerimento(t->horizontalHeaderItem(colonna)->toolTip())
                    .contains(QStringLiteral("ultimi 30 giorni, qualunque sia il periodo scelto")));
        QCOMPARE(t->rowCount(), int(Modi.size()) + 1);
        // Rows are looked up by name, since the table has its own order and not that of Modi.
        QMap<QString, int> riga;
        for (int r = 0; r < t->rowCount(); ++r)
            riga[t->verticalHeaderItem(r)->text()] = r;
        for (const Modo &m : Modi) {
            QTableWidgetItem *v = t->item(riga.value(m.nome), colonna);
            QVERIFY2(v, qPrintable(m.nome));
            // The cell shows the short form of the way of thinking, while the tip starts with the
            // pupil and the full name of it. For a sub-group the two differ, as the checks on Luca
            // below spell out.
            QCOMPARE(v->text(), insegnante::TestoRagionamento(m.ragionamento));
            const QString suggerimento = TestoSuggerimento(v->toolTip());
            QVERIFY2(suggerimento.startsWith(m.nome + QStringLiteral(" — ") + registro::NomeRagionamento(m.ragionamento)),
                     qPrintable(suggerimento));
            QVERIFY(suggerimento.contains(QStringLiteral("ultimi 30 giorni")));
        }
        // A sub-group is named in its group's column, told in the tool tip.
        const QString luca = t->item(riga.value(QStringLiteral("Luca")), colonna)->text();
        QCOMPARE(luca, QStringLiteral("Più lungo = più grande"));
        QVERIFY(TestoSuggerimento(t->item(riga.value(QStringLiteral("Luca")), colonna)->toolTip())
                    .contains(QStringLiteral("(legge i decimali come un numero intero)")));
        QCOMPARE(t->item(riga.value(QStringLiteral("Paolo")), colonna)->text(), QStringLiteral("—"));
        // Had the answers of forty days ago been counted, Elena would be a mixture of two opposite
        // ways and not an expert.
        QCOMPARE(t->item(riga.value(QStringLiteral("Elena")), colonna)->text(), QStringLiteral("Esperto"));
        // Zeno's typed answers are in his tool tip.
        QVERIFY(TestoSuggerimento(t->item(riga.value(Zeno), colonna)->toolTip())
                    .contains(registro::NomeSchema(registro::Schema::ZeriInFondo)));
        // The cell opens the pupil as the others do.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualItemRect(t->item(riga.value(QStringLiteral("Lia")), colonna)).center());
        QCOMPARE(v.vista->AlunnoScelto(), id.value(QStringLiteral("Lia")));
    }

    // The filter leaves the pupils of one way of thinking, or of one pattern.
    void filtroPerRagionamento()
    {
        Ambiente amb;
        Registro reg;
        Piattaforma::ImpostaOrologio([] { return Adesso; });
        reg.QuintaDeiModi();
        Aperta v(reg.archivio.get());
        v.Entra();
        auto *t = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        auto *filtro = v.Trova<QComboBox>(QStringLiteral("filtro"));
        // Builds the expected result from the same names the filter shows. Sub-groups are folded
        // into their group with Gruppo, so Lia and Luca end up together, and Zeno is entered both
        // under his group and under his pattern.
        QMap<QString, QStringList> attesi;
        QStringList tutti{Zeno};
        for (const Modo &m : Modi) {
            attesi[registro::NomeRagionamento(registro::Gruppo(m.ragionamento))] << m.nome;
            tutti << m.nome;
        }
        attesi[registro::NomeRagionamento(Ragionamento::PocheRisposte)] << Zeno;
        attesi[registro::NomeSchema(registro::Schema::ZeriInFondo)] << Zeno;
        attesi[QStringLiteral("Tutti")] = tutti;
        // "Tutti", then each group of the class once, and the pattern.
        QCOMPARE(filtro->itemText(0), QStringLiteral("Tutti"));
        QCOMPARE(filtro->count(), int(attesi.size()));
        // The check before follows the map built above; this one is a fixed number. The eight are
        // "Tutti", six groups and one pattern, and it fails if two names ever become equal and
        // merge in both places.
        QCOMPARE(filtro->count(), 8);
        for (int i = 0; i < filtro->count(); ++i) {
            filtro->setCurrentIndex(i);
            QStringList visti;
            for (int r = 0; r < t->rowCount(); ++r)
                if (!t->isRowHidden(r))
                    visti << t->verticalHeaderItem(r)->text();
            // An entry the test does not know gives an empty list, which the next check reports by
            // name. Both lists are sorted afterwards because the filter is about who is shown and
            // not about the order.
            QStringList attesa = attesi.value(filtro->itemText(i));
            QVERIFY2(!attesa.isEmpty(), qPrintable(filtro->itemText(i)));
            std::sort(visti.begin(), visti.end());
            std::sort(attesa.begin(), attesa.end());
            QCOMPARE(visti, attesa);
            // The label is empty when nobody is filtered out, and has a singular for one pupil, as
            // for Elena alone. Nine is the whole class, Zeno included.
            QCOMPARE(v.Trova<QLabel>(QStringLiteral("filtrati"))->text(),
                     i == 0 ? QString()
                     : attesa.size() == 1 ? QStringLiteral("1 alunno su 9")
                                          : QStringLiteral("%1 alunni su 9").arg(attesa.size()));
        }
        // Kept when the table is read again, for another period.
        filtro->setCurrentIndex(filtro->findText(QStringLiteral("Più corto = più grande")));
        // A new period fills the table again, which could easily show the hidden rows once more.
        // The two left visible are Carlo and Cora.
        v.Periodo(insegnante::Intervallo::Tutto);
        QCOMPARE(filtro->currentText(), QStringLiteral("Più corto = più grande"));
        int visibili = 0;
        for (int r = 0; r < t->rowCount(); ++r)
            visibili += !t->isRowHidden(r);
        QCOMPARE(visibili, 2);
    }

    // A pupil's page: how they compare, in a sentence, on how many answers,
    // which ones, and the screens that help.
    void paginaDellAlunno_data()
    {
        QTest::addColumn<QString>("nome");
        for (const Modo &m : Modi)
            QTest::newRow(qPrintable(registro::NomeRagionamento(m.ragionamento))) << m.nome;
    }
    void paginaDellAlunno()
    {
        QFETCH(QString, nome);
        Ambiente amb;
        Registro reg;
        Piattaforma::ImpostaOrologio([] { return Adesso; });
        const QMap<QString, qint64> id = reg.QuintaDeiModi();
        // The way of thinking is found again from the name, since the data rows carry the name
        // alone. The starting value is replaced for each of the rows, as their names come from
        // Modi.
        Ragionamento modo = Ragionamento::PocheRisposte;
        for (const Modo &m : Modi)
            if (m.nome == nome)
                modo = m.ragionamento;
        Aperta v(reg.archivio.get());
        v.Entra();
        v.vista->MostraAlunno(id.value(nome));
        QCoreApplication::processEvents();
        auto *sezione = v.Trova<QWidget>(QStringLiteral("sezioneConfronti"));
        QVERIFY(sezione && sezione->isVisible());
        // Reads a label inside this section, as other sections use the same names for theirs. A
        // missing label gives "(none)", so the comparison fails with a readable text and not with
        // a crash.
        auto testo = [sezione](const char *n) {
            auto *l = sezione->findChild<QLabel *>(QLatin1String(n));
            return l ? l->text() : QStringLiteral("(none)");
        };
        QCOMPARE(testo("titolo"), QStringLiteral("Come confronta i numeri decimali: ") + registro::NomeRagionamento(modo));
        QSqlDatabase db = QSqlDatabase::database(reg->ConnessioneLettura());
        // The same diagnosis the page should be built on, asked directly with the same moment as
        // the program's clock. The page is then compared with it, so wording and counts can change
        // without editing this test.
        const registro::Diagnosi d = registro::DiagnosiDi(db, id.value(nome), Adesso).confronti;
        QCOMPARE(d.ragionamento, modo);
        QVERIFY(!testo("frase").isEmpty());
        QCOMPARE(testo("frase"), registro::Spiegazione(d));
        // The answers it rests on, each as the pupil gave it, on its day.
        QMap<QString, registro::Risposta> date;
        // The answers are generated again and kept by question, to look up what the pupil gave for
        // each pair. Elena's older set is left out on purpose: a row resting on it would show a
        // different sign or day.
        for (const registro::Risposta &r : TestDi(modo, DieciGiorniPrima))
            date[r.domanda] = r;
        const int n = d.Risposte();
        QVERIFY(n > 1 && n <= int(date.size()));
        QCOMPARE(testo("base"), modo == Ragionamento::PocheRisposte ? QStringLiteral("Si basa finora su %1 risposte.").arg(n)
                                                                    : QStringLiteral("Si basa su %1 risposte.").arg(n));
        auto *prove = sezione->findChild<QTableWidget *>(QStringLiteral("prove"));
        QVERIFY(prove);
        QCOMPARE(prove->rowCount(), n);
        for (int r = 0; r < prove->rowCount(); ++r) {
            // The evidence names a pair as "4,8 e 4,63", while the register holds "4,8 ? 4,63".
            // The row is taken apart and put back in the register's form to find the answer it
            // stands for.
            const QStringList coppia = prove->item(r, 0)->text().split(QStringLiteral(" e "));
            QCOMPARE(coppia.size(), 2);
            const registro::Risposta data = date.value(coppia[0] + QStringLiteral(" ? ") + coppia[1]);
            QVERIFY2(!data.domanda.isEmpty(), qPrintable(prove->item(r, 0)->text()));
            QCOMPARE(prove->item(r, 1)->text(), QStringLiteral("%1 %2 %3").arg(coppia[0], data.data, coppia[1]));
            QCOMPARE(prove->item(r, 2)->text(),
                     data.esito == registro::Esito::Giusta ? QStringLiteral("giusta") : QStringLiteral("sbagliata"));
            QCOMPARE(prove->item(r, 3)->text(), QStringLiteral("5/01/2027"));
        }
        // A button per screen that helps, named as the pupil's menu names it.
        const QList<registro::Aiuto> aiuti = registro::SchermateCheAiutano(modo);
        const QList<QPushButton *> bottoni = sezione->findChildren<QPushButton *>();
        // Counting every button in the section makes sure that none is left over beyond the
        // suggestions. A way of thinking without suggestions must show none.
        QCOMPARE(bottoni.size(), aiuti.size());
        for (int k = 0; k < aiuti.size(); ++k) {
            const QString titolo = TitoloEsercizio(aiuti[k].schermata, aiuti[k].tipo);
            QVERIFY2(!titolo.isEmpty(), qPrintable(aiuti[k].schermata));
            auto *b = sezione->findChild<QPushButton *>(QStringLiteral("aiuto%1").arg(k));
            QVERIFY(b);
            QCOMPARE(b->text(), titolo);
        }
        // Another pupil's page has sections of its own only.
        v.vista->MostraAlunno(id.value(Zeno));
        // The sections of the previous pupil must be out of the view as soon as another is chosen.
        // findChildren would still find one that is merely waiting for its deferred deletion, and
        // the tests would then read the wrong pupil's labels.
        QCOMPARE(v.vista->findChildren<QWidget *>(QStringLiteral("sezioneConfronti")).size(), 1);
    }

    // A pattern of typed answers: its name and screen, the sentence, the wrong
    // answers it explains.
    void schemaDellAlunno()
    {
        Ambiente amb;
        Registro reg;
        Piattaforma::ImpostaOrologio([] { return Adesso; });
        const QMap<QString, qint64> id = reg.QuintaDeiModi();
        Aperta v(reg.archivio.get());
        v.Entra();
        v.vista->MostraAlunno(id.value(Zeno));
        auto *sezione = v.Trova<QWidget>(QStringLiteral("sezioneSchema0"));
        QVERIFY(sezione);
        // Sections of patterns are numbered from 0, so the absence of number 1 means that one
        // pattern was found and shown.
        QVERIFY(!v.vista->findChild<QWidget *>(QStringLiteral("sezioneSchema1")));
        QSqlDatabase db = QSqlDatabase::database(reg->ConnessioneLettura());
        const registro::DiagnosiAlunno d = registro::DiagnosiDi(db, id.value(Zeno), Adesso);
        QCOMPARE(d.schemi.size(), 1);
        auto testo = [sezione](const char *n) { return sezione->findChild<QLabel *>(QLatin1String(n))->text(); };
        QVERIFY2(testo("titolo").startsWith(registro::NomeSchema(registro::Schema::ZeriInFondo) + QStringLiteral(" — ")),
                 qPrintable(testo("titolo")));
        QVERIFY(testo("titolo").contains(QStringLiteral("Formx10")));
        QCOMPARE(testo("frase"), registro::Spiegazione(d.schemi.first()));
        // The first number is how many answers support the pattern, the last how many were wrong
        // in that exercise. They are equal here because Zeno made no other kind of mistake.
        QCOMPARE(testo("base"), QStringLiteral("Si basa su 4 risposte: 4 delle 4 risposte sbagliate in questo esercizio."));
        auto *prove = sezione->findChild<QTableWidget *>(QStringLiteral("prove"));
        QCOMPARE(prove->rowCount(), 4);
        QStringList righe;
        for (int r = 0; r < prove->rowCount(); ++r)
            righe << QStringLiteral("%1|%2|%3|%4").arg(prove->item(r, 0)->text(), prove->item(r, 1)->text(),
                                                      prove->item(r, 2)->text(), prove->item(r, 3)->text());
        // Newest first.
        QCOMPARE(righe, (QStringList{QStringLiteral("3,6 x 10 =|3,60|36|5/01/2027"),
                                     QStringLiteral("0,7 x 10 =|0,70|7|5/01/2027"),
                                     QStringLiteral("1,3 x 100 =|1,300|130|5/01/2027"),
                                     QStringLiteral("2,5 x 10 =|2,50|25|5/01/2027")}));
        QCOMPARE(sezione->findChildren<QPushButton *>().size(),
                 registro::SchermateCheAiutano(registro::Schema::ZeriInFondo).size());
    }

    // A suggestion touched: the view closes and the program opens that screen
    // for that pupil, as its menu would; what the pupil answers there is theirs,
    // and Esci goes back to that screen's menu.
    void suggerimentoApreLaSchermata_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("sezione");
        QTest::addColumn<QString>("schermata");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("menu");
        // The two rows take different roads: a pattern of typed answers leading to a screen with
        // type 0, and a comparison habit leading to a screen with type 2. They also end in two
        // different menus.
        QTest::newRow("per 10 a Zeno") << Zeno << QStringLiteral("sezioneSchema0") << QStringLiteral("Formx10") << 0
                                       << QStringLiteral("FormMenuNumeri");
        QTest::newRow("linee graduate a Lia") << QStringLiteral("Lia") << QStringLiteral("sezioneConfronti")
                                              << QStringLiteral("FormGradi") << 2 << QStringLiteral("FormMenuGrafici");
    }
    void suggerimentoApreLaSchermata()
    {
        QFETCH(QString, nome);
        QFETCH(QString, sezione);
        QFETCH(QString, schermata);
        QFETCH(int, tipo);
        QFETCH(QString, menu);
        Ambiente amb(true, QSize(1280, 1024));
        amb.RndLibero(7);
        Piattaforma::ImpostaOrologio([] { return Adesso; });
        // The program's own register, as it opens it.
        registro::Archivio *a = AvviaRegistro();
        QVERIFY(a);
        a->SalvaHashParola(registro::HashParola(Parola), nullptr);
        QString errore;
        const qint64 classe = a->AggiungiClasse(QStringLiteral("5B"), &errore);
        const qint64 altro = a->AggiungiAlunno(classe, QStringLiteral("Aldo"), &errore);
        const qint64 alunno = a->AggiungiAlunno(classe, nome, &errore);
        QVERIFY(alunno && altro);
        a->ScegliAlunno(alunno);
        for (const registro::Risposta &r : nome == Zeno ? ZeriInFondo(DieciGiorniPrima)
                                                        : TestDi(Ragionamento::PiuLungo, DieciGiorniPrima))
            a->Registra(r);
        a->ScegliAlunno(0);
        QVERIFY(a->Svuota(10000));
        // Aldo played last.
        GiocaAlunno(a->Alunni(classe).first(), QStringLiteral("5B"));
        // Aldo is the first pupil in alphabetical order and the one the program now believes is
        // playing. This starting point gives meaning to the later checks: the suggestion has to
        // replace him, and nothing may be recorded under his name.
        QCOMPARE(Stato().IdAlunno, altro);
        static int chiuse = 0;
        chiuse = 0;
        // With ApriPerAlunno passed as the third argument the view can open a screen. The test of
        // closing passes a null pointer there.
        virgolati_vista_insegnante(a, [] { ++chiuse; }, &ApriPerAlunno);
        QPointer<Vista> v = Vista::Aperta();
        QVERIFY(v);
        auto *parola = v->findChild<QLineEdit *>(QStringLiteral("parola"));
        QTest::keyClicks(parola, Parola);
        QTest::keyClick(parola, Qt::Key_Return);
        v->MostraAlunno(alunno);
        auto *s = v->findChild<QWidget *>(sezione);
        QVERIFY(s);
        QPushButton *bottone = nullptr;
        // The button is recognised by its title, the one the pupil's menu uses, so the position of
        // the suggestion in the list does not matter.
        for (QPushButton *b : s->findChildren<QPushButton *>())
            if (b->text() == TitoloEsercizio(schermata, tipo))
                bottone = b;
        QVERIFY(bottone);
        QVERIFY(bottone->isEnabled());
        QVERIFY(TestoSuggerimento(bottone->toolTip()).contains(nome));
        QTest::mouseClick(bottone, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!v);
        // The closing callback stays silent when the view makes way for an exercise. It is meant
        // for a teacher who leaves the view, and calling it here would start whatever follows that
        // as well.
        QCOMPARE(chiuse, 0);
        Schermata *aperta = Ambiente::Corrente();
        QVERIFY(aperta);
        QCOMPARE(aperta->Nome(), schermata);
        QCOMPARE(Stato().IdAlunno, alunno);
        QCOMPARE(Stato().Alunno, nome);
        QCOMPARE(Stato().Classe, QStringLiteral("5B"));
        // The type is compared when the row has one. For type 0 nothing is required of the state,
        // as the screen is already identified by its name.
        if (tipo)
            QCOMPARE(int(Stato().TipoEsercizio), tipo);
        QCOMPARE(registro::DestinazioneAttuale(), a);
        // An answer there is the pupil's.
        if (auto *casella = Controllo<QLineEdit>(aperta, QStringLiteral("Text1"))) {
            // The count is taken before answering, because the pupil already has the answers
            // written above. Exactly one more must appear, and Aldo must still have none.
            const int prima = a->RisposteDi(alunno);
            Scrivi(casella, QStringLiteral("0"));
            PremiInvio(casella);
            QVERIFY(a->Svuota(10000));
            QCOMPARE(a->RisposteDi(alunno), prima + 1);
            QCOMPARE(a->RisposteDi(altro), 0);
            QSqlDatabase db = QSqlDatabase::database(a->ConnessioneLettura());
            const QList<registro::RispostaRegistrata> errori = registro::UltimiErrori(db, alunno, 1);
            // "0" is wrong for the exercise shown, so the newest mistake must be this answer on
            // this screen. It proves that the answer itself was recorded, and not merely that a
            // number grew.
            QCOMPARE(errori.size(), 1);
            QCOMPARE(errori.first().risposta.schermata, schermata);
            QCOMPARE(errori.first().risposta.data, QStringLiteral("0"));
        }
        // Esci goes back to the menu that holds the screen.
        amb.risposte << Piattaforma::Risposta::Si;
        // The screens do not agree on the capitals of this menu entry's name, so the one that
        // exists is used. The reply queued just above answers the question asked on leaving.
        ScegliMenu(aperta, aperta->Trova(QStringLiteral("mnuEsci")) ? QStringLiteral("mnuEsci") : QStringLiteral("mnuesci"));
        QVERIFY(Ambiente::Corrente());
        QCOMPARE(Ambiente::Corrente()->Nome(), menu);
    }

    // Every control of the register's page within the display, at the sizes a
    // school has, the table and the chart given room.
    void entraNelDisplay_data()
    {
        // The rows include the smallest display and an upright one, where width runs out first.
        // diagnosiNelDisplay uses the same rows, so a size added here is tested in both places.
        QTest::addColumn<QSize>("display");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("768x1024") << QSize(768, 1024);
    }
    void entraNelDisplay()
    {
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        Registro reg;
        reg.ConParola();
        const qint64 classe = reg.Classe(QStringLiteral("4A"));
        // Twenty-five long names put pressure on the height and the width of the table together.
        // The first three pupils get 10, 11 and 12 answers, with 0, 1 and 2 mistakes, so the pages
        // are not empty.
        for (int i = 0; i < 25; ++i) {
            const qint64 a = reg.Alunno(classe, QStringLiteral("Alunno con un nome lungo %1").arg(i));
            if (i < 3)
                reg.Risposte(a, Serie(Il(2026, 11, 2 + i), QStringLiteral("Formmag"), 1, 10, i));
        }
        Aperta v(reg.archivio.get());
        // The size is forced on the view, so the layout is tested at these dimensions even where
        // the display itself is simulated or larger.
        v.vista->setGeometry(QRect(QPoint(0, 0), display));
        const QString guarda = qEnvironmentVariable("VIRGOLATI_GUARDA");
        if (!guarda.isEmpty())
            v.vista->grab().save(QStringLiteral("%1/accesso-%2x%3.png").arg(guarda).arg(display.width()).arg(display.height()));
        v.Entra();
        const QRect tutto(QPoint(0, 0), display);
        for (const QString &pagina : {QStringLiteral("paginaClasse"), QStringLiteral("paginaAlunno"),
                                      QStringLiteral("paginaSchermata"), QStringLiteral("paginaGestione")}) {
            v.Scheda(pagina);
            QCoreApplication::processEvents();
            // Under a real window system, time to take a picture of the display
            // from outside (VIRGOLATI_GUARDA_MS=ms on each page).
            if (const int ms = qEnvironmentVariableIntValue("VIRGOLATI_GUARDA_MS"))
                QTest::qWait(ms);
            // VIRGOLATI_GUARDA=folder keeps a picture of each page, to look at.
            if (!guarda.isEmpty())
                v.vista->grab().save(QStringLiteral("%1/%2-%3x%4.png")
                                         .arg(guarda, pagina)
                                         .arg(display.width())
                                         .arg(display.height()));
            // Only what can be pressed, chosen or typed into is checked, and only on the page in
            // front, since the widgets of the other pages are not visible. Inside a scroll area a
            // control may lie beyond the edge and still be reached.
            for (QWidget *w : v.vista->findChildren<QWidget *>()) {
                if (!w->isVisible() || !(qobject_cast<QPushButton *>(w) || qobject_cast<QComboBox *>(w)
                                         || qobject_cast<QLineEdit *>(w)))
                    continue;
                if (DentroScorrevole(w))
                    continue;
                // The position is brought into the view's coordinates before comparing. A widget's
                // own geometry is relative to its parent and would look fine even with the parent
                // off the display.
                const QRect r(w->mapTo(v.vista, QPoint(0, 0)), w->size());
                QVERIFY2(tutto.contains(r), qPrintable(pagina + QLatin1Char(' ') + w->objectName()));
                // Being inside the display is not enough: a layout short of space can squeeze a
                // control until its text is cut. Its minimum size hint is the least that still
                // shows it properly.
                QVERIFY2(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                         qPrintable(pagina + QLatin1Char(' ') + w->objectName()));
            }
        }
        v.Scheda(QStringLiteral("paginaClasse"));
        // On the 800x600 display this asks for 200 pixels of rows, headers not counted. The
        // controls above could otherwise fit by leaving the table almost no height.
        QVERIFY(v.Trova<QTableWidget>(QStringLiteral("tabella"))->viewport()->height() >= display.height() / 3);
        v.Scheda(QStringLiteral("paginaAlunno"));
        QVERIFY(v.Trova<QChartView>(QStringLiteral("grafico"))->height() >= 240);
    }

    // The way of thinking, its filter and a pupil's sections, at the same
    // sizes: the column in sight beside the names, every control within the
    // display, and the page's sections no wider than the page.
    void diagnosiNelDisplay_data() { entraNelDisplay_data(); }
    void diagnosiNelDisplay()
    {
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        Registro reg;
        Piattaforma::ImpostaOrologio([] { return Adesso; });
        const QMap<QString, qint64> id = reg.QuintaDeiModi();
        Aperta v(reg.archivio.get());
        v.vista->setGeometry(QRect(QPoint(0, 0), display));
        v.Entra();
        QCoreApplication::processEvents();
        const QRect tutto(QPoint(0, 0), display);
        // A failed check inside a lambda returns from the lambda and not from the test. The
        // failure is recorded all the same, but the lines after the call still run.
        auto dentro = [&](QWidget *w, const QString &dove) {
            const QRect r(w->mapTo(v.vista, QPoint(0, 0)), w->size());
            QVERIFY2(tutto.contains(r), qPrintable(dove + QLatin1Char(' ') + w->objectName()));
            QVERIFY2(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                     qPrintable(dove + QLatin1Char(' ') + w->objectName()));
        };
        dentro(v.Trova<QComboBox>(QStringLiteral("filtro")), QStringLiteral("classe"));
        auto *t = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        // The whole cell of the first row must be in sight without scrolling sideways. This
        // depends on the column having been moved beside the names, since by its number it comes
        // last.
        const QRect cella = t->visualItemRect(t->item(0, registro::NumeroFamiglie));
        QVERIFY(t->viewport()->rect().contains(cella));
        // Each name within its cell, on two lines at most.
        for (int r = 0; r < t->rowCount(); ++r) {
            QTableWidgetItem *c = t->item(r, registro::NumeroFamiglie);
            // The space the text really has: the column's width less half a line's height for the
            // margins. The height of 10000 is simply large enough for the width to be the one
            // limit on wrapping.
            const QRect spazio(0, 0, t->columnWidth(registro::NumeroFamiglie) - t->fontMetrics().height() / 2, 10000);
            const QRect serve = t->fontMetrics().boundingRect(spazio, Qt::TextWordWrap, c->text());
            // Less than three line spacings means two lines at most, and the row must also be tall
            // enough for them. The width is checked afterwards because a single word longer than
            // the column cannot be wrapped and would stick out.
            QVERIFY2(serve.height() < 3 * t->fontMetrics().lineSpacing() && serve.height() <= t->rowHeight(r),
                     qPrintable(c->text()));
            QVERIFY2(serve.width() <= spazio.width(), qPrintable(c->text()));
        }
        const QString guarda = qEnvironmentVariable("VIRGOLATI_GUARDA");
        if (!guarda.isEmpty())
            v.vista->grab().save(QStringLiteral("%1/come-ragiona-%2x%3.png").arg(guarda).arg(display.width()).arg(display.height()));
        // Luca has a section on comparisons with a long name, Zeno one on a pattern as well, so
        // between them both kinds of section are measured.
        for (const QString &nome : {QStringLiteral("Luca"), Zeno}) {
            v.vista->MostraAlunno(id.value(nome));
            QCoreApplication::processEvents();
            auto *diagnosi = v.Trova<QWidget>(QStringLiteral("diagnosi"));
            // The page as shown, and its sections whole.
            if (!guarda.isEmpty()) {
                QTest::qWait(200);
                const QString file = QStringLiteral("%1/diagnosi-%2-%3x%4").arg(guarda, nome).arg(display.width()).arg(display.height());
                v.vista->grab().save(file + QStringLiteral(".png"));
                diagnosi->grab().save(file + QStringLiteral("-sezioni.png"));
            }
            // Climbs from the sections to the scroll area that holds them, starting with the
            // widget itself. The checks below need its viewport, which is the width a teacher can
            // see at once.
            QScrollArea *scorre = nullptr;
            for (QWidget *p = diagnosi; p && !scorre; p = p->parentWidget())
                scorre = qobject_cast<QScrollArea *>(p);
            QVERIFY(scorre);
            // Read down, never across.
            QVERIFY2(scorre->widget()->width() <= scorre->viewport()->width(), qPrintable(nome));
            QVERIFY(!diagnosi->findChildren<QPushButton *>().isEmpty());
            for (QWidget *w : diagnosi->findChildren<QWidget *>()) {
                if (!qobject_cast<QPushButton *>(w) && !qobject_cast<QTableWidget *>(w) && !qobject_cast<QLabel *>(w))
                    continue;
                // Measured within the scrolled content, so the result does not depend on how far
                // the page is scrolled. right() is the last pixel inside the rectangle, not the
                // one after it, hence the strict comparison with the width.
                const QRect r(w->mapTo(scorre->widget(), QPoint(0, 0)), w->size());
                QVERIFY2(r.left() >= 0 && r.right() < scorre->viewport()->width(), qPrintable(nome + QLatin1Char(' ') + w->objectName()));
                if (auto *b = qobject_cast<QPushButton *>(w))
                    QVERIFY2(b->width() >= b->minimumSizeHint().width() && b->height() >= b->minimumSizeHint().height(),
                             qPrintable(b->text()));
            }
        }
    }
};

// Supplies main with a QApplication, which widgets need, and runs the slots of the class. The
// generated file included after it is required because a class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_MAIN(TestVistaInsegnante)
#include "test_vistainsegnante.moc"
