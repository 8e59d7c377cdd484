// The teacher's view on a school's server: what the teacher reads is the same
// from the server as from a computer's register, and the view, entered with a
// teacher's name and password on the server, shows and changes the school's
// classes and pupils there, and only there.
#include <QApplication>
#include <QBuffer>
#include <QPointer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>
#include <QTextDocument>
#include <QUuid>
#include <memory>
#include <utility>

#include "app/insegnante/vista.h"
#include "archiviomemoria.h"
#include "exercises/numbers/coppieconfronti.h"
#include "postgresprova.h"
#include "registro/archivioscuola.h"
#include "registro/confronti.h"
#include "registro/consultazioni.h"
#include "registro/diagnosi.h"
#include "registro/esportazione.h"
#include "registro/famiglie.h"
#include "registro/schemi.h"
#include "registro/scuola.h"
#include "registroprova.h"
#include "supporto.h"

using insegnante::Vista;

namespace {

// initTestCase makes this login with the teachers' role. The tests that must get in use it, typed
// into the view or handed straight to ArchivioScuola::Apri.
const QString Maestra = QStringLiteral("maestra_rita");
// The spaces are part of the password, so they must come through the typing and the connection
// unchanged.
const QString ParolaMaestra = QStringLiteral("gesso e lavagna 7");
// A login of the school's server that is no teacher.
const QString Custode = QStringLiteral("custode");
// The right password for custode. In accessoRifiutato the refusal therefore rests on the missing
// role, and the expected message speaks of that and not of a wrong password.
const QString ParolaCustode = QStringLiteral("chiavi-della-palestra");

// A wall-clock time on the computer as milliseconds since the epoch, 10:00 when no hour is given.
// The result depends on the zone in force at the call, so OraItaliana in initTestCase must have
// run first.
qint64 Il(int anno, int mese, int giorno, int ora = 10, int minuto = 0)
{
    // A QDateTime built without a zone is local time. Il(2026, 3, 9, 0, 30) is 23:30 UTC on Sunday
    // the 8th, and this is what lets a test tell local days from UTC days.
    return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuto)).toMSecsSinceEpoch();
}

// The common builder behind Giusta and Sbagliata, also called directly for the refused answer and
// the comparison test. RigaRegistrata takes no seconds, so they are set afterwards.
registro::Risposta Risp(qint64 quando, const QString &schermata, int tipo, const QString &domanda,
                        const QString &attesa, const QString &data, registro::Esito esito, double secondi)
{
    registro::Risposta r = RigaRegistrata(schermata, tipo, domanda, attesa, data, esito, quando);
    r.secondi = secondi;
    return r;
}

// A right answer is one where what was given equals what was expected, so attesa is passed for
// both.
registro::Risposta Giusta(qint64 quando, const QString &schermata, int tipo, const QString &domanda,
                          const QString &attesa, double secondi)
{
    return Risp(quando, schermata, tipo, domanda, attesa, attesa, registro::Esito::Giusta, secondi);
}

// The caller must pass a data that differs from attesa: nothing here checks it, and the outcome is
// stored as told.
registro::Risposta Sbagliata(qint64 quando, const QString &schermata, int tipo, const QString &domanda,
                             const QString &attesa, const QString &data, double secondi)
{
    return Risp(quando, schermata, tipo, domanda, attesa, data, registro::Esito::Sbagliata, secondi);
}

// A row's ids in a computer's register and on the school's server: they differ.
struct Id {
    qint64 locale = 0;
    qint64 scuola = 0;
    // Queries on one side must get that side's id. Leggi goes through here so that the same code
    // can ask both registers.
    qint64 Di(bool sulServer) const { return sulServer ? scuola : locale; }
};

// The same rows, with the same uuids, in a computer's register and on the
// school's server (put there as its administrator).
class Gemelli {
public:
    // Holds references, so the register and the server must both outlive this object.
    Gemelli(RegistroProva &registro, ServerProva &server) : registro_(registro), server_(server) {}

    // One uuid goes into both registers while each database picks its own id. The local Esegui
    // returns the new id itself; the PostgreSQL insert has to ask for it with RETURNING.
    Id Classe(const QString &nome)
    {
        const QString uuid = Uuid();
        return {registro_.Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"), {uuid, nome}),
                server_.Valore(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?) RETURNING id"), {uuid, nome})
                    .toLongLong()};
    }
    // The pupil's class is the parent's id on each side: classe.locale in one insert,
    // classe.scuola in the other. Swapping them would hang the pupil on another class, or on none.
    Id Alunno(const Id &classe, const QString &nome)
    {
        const QString uuid = Uuid();
        const QString sql = QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)");
        return {registro_.Esegui(sql, {uuid, classe.locale, nome}),
                server_.Valore(sql + QStringLiteral(" RETURNING id"), {uuid, classe.scuola, nome}).toLongLong()};
    }
    // Stores the answers in list order on both sides, with one uuid for each answer and the
    // pupil's own id for each register.
    void Risposte(const Id &alunno, const QList<registro::Risposta> &risposte)
    {
        const QString sql = QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa,"
                                           " data, esito, messaggio, secondi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const registro::Risposta &r : risposte) {
            const QString uuid = Uuid();
            // False is the computer's register and true the school's server, the same meaning as
            // the argument of Id::Di.
            for (const bool scuola : {false, true}) {
                // The values follow the order of the columns in the insert above. The outcome is
                // stored as its number, and the message passes through Testo so that a row without
                // one holds an empty text.
                const QVariantList valori{uuid, alunno.Di(scuola), r.quando, r.schermata, r.tipo, r.domanda, r.attesa,
                                          r.data, int(r.esito), Testo(r.messaggio), r.secondi};
                if (scuola)
                    server_.Esegui(sql, valori);
                else
                    registro_.Esegui(sql, valori);
            }
        }
    }

private:
    static QString Uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
    // A null string would be bound as NULL.
    static QString Testo(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
    // Not owned. In stesseRisposte the register is new for each data row, while the server is
    // shared by the whole class.
    RegistroProva &registro_;
    ServerProva &server_;
};

// The school of the comparisons, in Italy's time. Its class 4ª A: anna, who
// answers across midnights and across the change to summer time; Bruno, who
// adds zeros when he multiplies; Zoë, who thinks longer decimals larger. Class
// 5B: Carla, whose answers are no 4ª A's.
struct Scuola {
    // Both ids of each class and pupil made by Riempi. Names are left out because the expected
    // texts spell them.
    Id quarta, quinta, anna, bruno, zoe, carla;
};

// The week of 2 March 2026, local days (once the test's zone is set).
registro::Periodo Settimana() { return {Il(2026, 3, 2, 0), Il(2026, 3, 9, 0)}; }
// When the diagnosis is asked: its 30 days start on 3 March at 11:00.
qint64 Adesso() { return Il(2026, 4, 2, 12); }

// Writes the whole school into both registers and returns its ids. The expected texts in
// stesseRisposte_data are worked out from these rows by hand, so a change to a time, an outcome or
// a number of seconds here changes several of them.
Scuola Riempi(Gemelli &g)
{
    Scuola s;
    // The semicolon and the quotes test the CSV export: the field must come out wrapped in quotes
    // with the inner ones doubled, as \"4ª A; \"\"blu\"\"\" in the expected rows.
    s.quarta = g.Classe(QStringLiteral("4ª A; \"blu\""));
    s.quinta = g.Classe(QStringLiteral("5B"));
    // Lower case on purpose for the order: byte order would put Bruno before anna, while the
    // expected table and diagnosis list anna first.
    s.anna = g.Alunno(s.quarta, QStringLiteral("anna"));
    s.bruno = g.Alunno(s.quarta, QStringLiteral("Bruno"));
    // The emoji lies outside the basic plane: two QChars in Qt and four bytes in UTF-8, so the
    // name also tests the text's way to the server and back.
    s.zoe = g.Alunno(s.quarta, QStringLiteral("Zoë 🦊"));
    // A name starting with an equals sign would be read as a formula by a spreadsheet. The whole
    // export is expected to hold it as \"'=Carla\", with an apostrophe in front.
    s.carla = g.Alunno(s.quinta, QStringLiteral("=Carla"));
    const QString mag = QStringLiteral("Formmag");
    registro::Risposta rifiutata = Risp(Il(2026, 3, 3, 10, 4), mag, 0, QStringLiteral("0,45 ? 0,5"), QStringLiteral("<"),
                                        QStringLiteral("0,45"), registro::Esito::Rifiutata, 1.5);
    // The remaining rows of this function leave the message as RigaRegistrata made it; this one
    // gives the column some text to store.
    rifiutata.messaggio = QStringLiteral("Msg3");
    // Ten rows on five local days. Their seconds add up to 2+2+2+3+1.5+4+5+6+7+8 = 40.5, the total
    // the time query is expected to give, so the refused answer's 1.5 seconds count too.
    g.Risposte(s.anna, {
        Giusta(Il(2026, 3, 3, 10, 0), mag, 0, QStringLiteral("1 ? 2"), QStringLiteral("<"), 2),
        Giusta(Il(2026, 3, 3, 10, 1), mag, 0, QStringLiteral("1 ? 2"), QStringLiteral("<"), 2),
        Giusta(Il(2026, 3, 3, 10, 2), mag, 0, QStringLiteral("1 ? 2"), QStringLiteral("<"), 2),
        Sbagliata(Il(2026, 3, 3, 10, 3), mag, 0, QStringLiteral("0,45 ? 0,5"), QStringLiteral("<"), QStringLiteral(">"), 3),
        rifiutata,
        Giusta(Il(2026, 3, 3, 10, 5), QStringLiteral("Form10"), 1, QStringLiteral("Cifra dei decimi di 34,5"),
               QStringLiteral("5"), 4),
        // Sunday night, and past midnight into Monday: another week here,
        // the same Sunday in UTC.
        Sbagliata(Il(2026, 3, 8, 23, 30), QStringLiteral("Form10"), 3, QStringLiteral("34,5 + 0,1 ="),
                  QStringLiteral("34,6"), QStringLiteral("35,5"), 5),
        Sbagliata(Il(2026, 3, 9, 0, 30), mag, 0, QStringLiteral("0,7 ? 0,65"), QStringLiteral(">"), QStringLiteral("<"), 6),
        // Summer time: 31 March and 1 April here, both 31 March an hour
        // east of UTC without the change.
        Giusta(Il(2026, 3, 31, 23, 0), QStringLiteral("FormGradi"), 1, QStringLiteral("Dov'è 0,3?"), QStringLiteral("0,3"), 7),
        Sbagliata(Il(2026, 4, 1, 0, 30), QStringLiteral("FormGradi"), 1, QStringLiteral("Dov'è 0,7?"), QStringLiteral("0,7"),
                  QStringLiteral("0,6"), 8),
    });
    // Five answers on 4 March, inside the week asked for, and four on 20 March, outside it. Those
    // four repeat the first number with one or two zeros added, as 2,50 for 2,5 x 10, so one
    // pattern explains all four mistakes.
    g.Risposte(s.bruno, {
        Giusta(Il(2026, 3, 4, 9, 0), QStringLiteral("FormCola"), 0, QStringLiteral("12,5 + 3,25"), QStringLiteral("15,75"), 10),
        Giusta(Il(2026, 3, 4, 9, 1), QStringLiteral("FormCola"), 0, QStringLiteral("1,5 + 2,25"), QStringLiteral("3,75"), 10),
        Giusta(Il(2026, 3, 4, 9, 2), mag, 0, QStringLiteral("0,7 ? 0,65"), QStringLiteral(">"), 3),
        Sbagliata(Il(2026, 3, 4, 9, 3), mag, 0, QStringLiteral("1,2 ? 1,19"), QStringLiteral(">"), QStringLiteral("<"), 3),
        Sbagliata(Il(2026, 3, 4, 9, 4), mag, 0, QStringLiteral("0,9 ? 0,85"), QStringLiteral(">"), QStringLiteral("<"), 3),
        Sbagliata(Il(2026, 3, 20, 10, 0), QStringLiteral("Formx10"), 0, QStringLiteral("2,5 x 10 ="), QStringLiteral("25"),
                  QStringLiteral("2,50"), 9),
        Sbagliata(Il(2026, 3, 20, 10, 1), QStringLiteral("Formx10"), 0, QStringLiteral("1,3 x 100 ="), QStringLiteral("130"),
                  QStringLiteral("1,300"), 9),
        Sbagliata(Il(2026, 3, 20, 10, 2), QStringLiteral("Formx10"), 0, QStringLiteral("0,7 x 10 ="), QStringLiteral("7"),
                  QStringLiteral("0,70"), 9),
        Sbagliata(Il(2026, 3, 20, 10, 3), QStringLiteral("Formx10"), 0, QStringLiteral("3,6 x 10 ="), QStringLiteral("36"),
                  QStringLiteral("3,60"), 9),
    });
    // This answer of 1 February lies outside both the week and the diagnosis's 30 days, but it
    // counts when no period is given: with anna's mistake it makes 0,45 ? 0,5 wrong 2 times out of
    // 2.
    QList<registro::Risposta> test{
        Sbagliata(Il(2026, 2, 1), mag, 0, QStringLiteral("0,45 ? 0,5"), QStringLiteral("<"), QStringLiteral(">"), 2)};
    // The comparison test, as one who thinks longer decimals larger answers it.
    for (const CoppiaConfronto &c : CoppieConfronti) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        // The sign comes from the same functions the program uses, so the list of pairs can change
        // without outcomes being typed here. The expected diagnosis texts would still need their
        // pairs and times updated.
        const QString giusto = registro::TestoSegno(registro::SegnoGiusto(a, b));
        // The sign of a pupil who takes the longer decimal for the larger. On 0,3 ? 0,35 it agrees
        // with the right one, so such a pupil also collects right answers.
        const QString detto = registro::TestoSegno(registro::SegnoDi(registro::Ragionamento::PiuLungo, a, b));
        // The list already holds the February row, so the first pair falls at 11:00:20 and each
        // next one 20 seconds later. Distinct times leave no tie when the diagnosis lists its
        // pairs newest first.
        test << Risp(Il(2026, 3, 20, 11) + test.size() * 20000, QStringLiteral("FormConfronti"), 0,
                     a + QStringLiteral(" ? ") + b, giusto, detto,
                     detto == giusto ? registro::Esito::Giusta : registro::Esito::Sbagliata, 5);
    }
    g.Risposte(s.zoe, test);
    // The same question as anna's and Zoë's mistake, in another class. If a query on the 4ª A let
    // her in, the expected 2 su 2 would become 3 su 3.
    g.Risposte(s.carla, {Sbagliata(Il(2026, 3, 3, 11), mag, 0, QStringLiteral("0,45 ? 0,5"), QStringLiteral("<"),
                                   QStringLiteral(">"), 2)});
    return s;
}

// Right answers over counted answers, then the refused ones apart. Anna's comparisons in the week
// read 3/4 r1: five attempts, of which one was refused and three were right.
QString Conta(const registro::Conteggio &c)
{
    return QStringLiteral("%1/%2 r%3").arg(c.giuste).arg(c.risposte).arg(c.rifiutate);
}

// One piece of text for each family with something in it, in the order of TutteLeFamiglie. The
// counts are matched to the families by position, so the two arrays must keep the same order.
QString Famiglie(const std::array<registro::Conteggio, registro::NumeroFamiglie> &famiglie)
{
    QStringList parti;
    // A family is skipped when it has neither answers nor refusals; one with refusals alone still
    // shows. With nothing at all the text is empty, which is why Zoë's expected row ends after the
    // colon.
    for (int i = 0; i < registro::NumeroFamiglie; ++i)
        if (famiglie[i].risposte || famiglie[i].rifiutate)
            parti << registro::NomeFamiglia(registro::TutteLeFamiglie[i]) + u' ' + Conta(famiglie[i]);
    return parti.join(QStringLiteral("; "));
}

// Local time cut to the minute, so two answers 20 or 40 seconds apart can print the same time.
QString Ora(qint64 quando) { return QDateTime::fromMSecsSinceEpoch(quando).toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// One value for each case of Leggi, so that a data row of stesseRisposte can name its query. A new
// value needs a case there and a row in stesseRisposte_data.
enum class Consulta {
    Tabella,
    Andamento,
    Errori,
    Tempo,
    TempoSettimana,
    Sbagliati,
    SbagliatiOgniTipo,
    Schermate,
    SchermateSettimana,
    Diagnosi,
    DiagnosiDiUno,
    CsvClasse,
    CsvTutto,
};

// What a query gives, as text, with names in place of ids.
QString Leggi(Consulta c, QSqlDatabase &db, const Scuola &s, bool sulServer)
{
    // The ids are chosen once for the side being read. Using a computer's id on the server would
    // find nothing or someone else, since initTestCase sets the numbering of classes apart.
    const qint64 quarta = s.quarta.Di(sulServer), anna = s.anna.Di(sulServer), bruno = s.bruno.Di(sulServer);
    QStringList righe;
    switch (c) {
    // The week ends at midnight on Monday 9 March, so anna's answer of 23:30 on Sunday is in and
    // the one of 0:30 is out.
    case Consulta::Tabella:
        for (const registro::RigaClasse &r : registro::TabellaClasse(db, quarta, Settimana()))
            righe << r.alunno.nome + QStringLiteral(": ") + Famiglie(r.famiglie);
        break;
    // The empty period sets no limits here: the expected weeks run from anna's first answer to her
    // last, and weeks without answers do not appear.
    case Consulta::Andamento:
        for (const registro::Settimana &w : registro::AndamentoAlunno(db, anna, {}))
            righe << w.lunedi.toString(Qt::ISODate) + QStringLiteral(": ") + Famiglie(w.famiglie);
        break;
    // Both e.quando and e.risposta.quando are printed, so the two copies of the time must agree on
    // each side as well as between the registers.
    case Consulta::Errori:
        for (const registro::RispostaRegistrata &e : registro::UltimiErrori(db, anna, 3))
            righe << QStringList{Ora(e.quando), e.classe, e.alunno,
                                 e.risposta.schermata + u' ' + QString::number(e.risposta.tipo), e.risposta.domanda,
                                 e.risposta.attesa, e.risposta.data, Ora(e.risposta.quando),
                                 QString::number(e.risposta.secondi)}
                         .join(QStringLiteral(" | "));
        break;
    case Consulta::Tempo:
    case Consulta::TempoSettimana: {
        // Two pupils for two questions: anna over all her answers, for the count of local days,
        // and Bruno within the week, for the limits of the period.
        const registro::TempoSpeso t = c == Consulta::Tempo ? registro::TempoAlunno(db, anna, {})
                                                            : registro::TempoAlunno(db, bruno, Settimana());
        righe << QStringLiteral("%1 s, %2 giorni, %3 risposte").arg(t.secondi).arg(t.giorni).arg(t.risposte);
        break;
    }
    case Consulta::Sbagliati:
    case Consulta::SbagliatiOgniTipo: {
        // Formmag is asked with its type 0; Form10 is asked with -1, which takes in its types
        // together.
        const bool mag = c == Consulta::Sbagliati;
        // The last argument caps the list at three. In Formmag that drops 0,7 ? 0,65, which anna
        // got wrong and Bruno right: 1 su 2, behind the two questions that are 1 su 1.
        for (const registro::EsercizioSbagliato &e :
             registro::EserciziPiuSbagliati(db, quarta, mag ? QStringLiteral("Formmag") : QStringLiteral("Form10"),
                                            mag ? 0 : -1, {}, 3))
            righe << QStringLiteral("%1 = %2: %3 su %4").arg(e.domanda, e.attesa).arg(e.errori).arg(e.risposte);
        break;
    }
    case Consulta::Schermate:
    // One case for both: a default Periodo leaves the time open, while Settimana() drops the
    // screens used later in March.
    case Consulta::SchermateSettimana:
        for (const auto &[schermata, tipo] :
             registro::SchermateUsate(db, quarta, c == Consulta::Schermate ? registro::Periodo{} : Settimana()))
            righe << schermata + u' ' + QString::number(tipo);
        break;
    case Consulta::Diagnosi:
        // Adesso() is noon in summer time, and 30 times 24 hours earlier is 11:00 in winter time.
        // Anna's answers of 3 March between 10:00 and 10:05 are therefore out, and her one pair
        // left is that of 9 March.
        for (const registro::DiagnosiAlunno &d : registro::DiagnosiClasse(db, quarta, Adesso())) {
            QString riga = QStringLiteral("%1: %2 su %3").arg(d.alunno.nome, registro::NomeRagionamento(d.confronti.ragionamento))
                               .arg(d.confronti.Risposte());
            // For each pattern, how many of the wrong answers it explains: Bruno's four products
            // give 4/4.
            for (const registro::SchemaTrovato &t : d.schemi)
                riga += QStringLiteral("; %1 %2/%3").arg(registro::NomeSchema(t.schema)).arg(t.spiegate).arg(t.sbagliate);
            righe << riga;
            // The sentences quote the pupil's own answers, in their order.
            righe << QStringLiteral("  ") + registro::Spiegazione(d.confronti);
        }
        break;
    case Consulta::DiagnosiDiUno: {
        // Asked for Zoë alone, through the function for a single pupil. Its sentence must match
        // the one the class's diagnosis gives for her.
        const registro::DiagnosiAlunno d = registro::DiagnosiDi(db, s.zoe.Di(sulServer), Adesso());
        righe << QStringLiteral("%1: %2").arg(d.alunno.nome, registro::Spiegazione(d.confronti));
        // The pairs are printed in the order they come, without sorting, so the expected text also
        // fixes newest first.
        for (const registro::Confronto &c : d.confronti.prove)
            righe << QStringLiteral("%1 %2 %3, %4").arg(c.a, registro::TestoSegno(c.detto), c.b, Ora(c.quando));
        break;
    }
    case Consulta::CsvClasse:
    case Consulta::CsvTutto: {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QString errore;
        // Class 0 means the whole register, and the 0 after it leaves the pupil open. A failed
        // export returns its error text, which then shows up in the comparison that fails.
        if (!registro::EsportaCsv(db, b, c == Consulta::CsvClasse ? quarta : 0, 0, Settimana(), &errore))
            return errore;
        QByteArray testo = b.data();
        // The export must begin with the UTF-8 byte order mark. A missing one is reported by its
        // own text, because the next step cuts three bytes off unseen.
        if (!testo.startsWith("\xEF\xBB\xBF"))
            return QStringLiteral("senza BOM");
        // Cuts off the three bytes of the mark and splits at CR LF; the join below then uses plain
        // newlines. The file's last line end leaves an empty last piece, hence the newline closing
        // the expected text.
        righe = QString::fromUtf8(testo.mid(3)).split(QStringLiteral("\r\n"));
        break;
    }
    }
    // With no rows the result is an empty text, not an error.
    return righe.join(u'\n');
}

// A register of the tests' own that says it is connected to the school's
// server, as the program's is when its settings name one.
class ArchivioCollegato : public ArchivioMemoria {
public:
    // The register itself still lives at percorso, like any ArchivioMemoria. The server's string
    // is merely kept to be told; nothing connects here.
    ArchivioCollegato(const QString &percorso, const QString &server)
        : ArchivioMemoria(percorso), collegamento_{server, QString()}
    {
    }
    // The view given this register goes by this answer: with the server's string in it, the tests
    // expect the login with name and password.
    registro::Collegamento Collegato() const override { return collegamento_; }

private:
    registro::Collegamento collegamento_;
};

// What a tool tip shows: Qt reads it as markup when it looks like some.
QString TestoSuggerimento(const QString &suggerimento)
{
    // Plain text is returned untouched. Sending it through setHtml would lose runs of spaces and
    // turn an &amp; in a name into a bare ampersand.
    if (!Qt::mightBeRichText(suggerimento))
        return suggerimento;
    // Markup is rendered and read back as text, so an escaped name compares equal to the name as
    // written.
    QTextDocument d;
    d.setHtml(suggerimento);
    return d.toPlainText();
}

// The connections to the school's server the view holds.
QStringList Connessioni()
{
    // Filters Qt's list of connections, which is shared by the whole process, so connections
    // opened by the tests themselves under other names do not count.
    QStringList c;
    for (const QString &n : QSqlDatabase::connectionNames())
        if (n.startsWith(QLatin1String("registro-scuola-")))
            c << n;
    return c;
}

// The view of a test over a computer connected to the school's server.
struct Aperta {
    // Declared before the view because the view works on a raw pointer to it.
    std::unique_ptr<ArchivioCollegato> archivio;
    // A QPointer turns null if the view is destroyed some other way first, so the delete in the
    // destructor stays harmless.
    QPointer<Vista> vista;
    // Opens the view as a teacher's computer would show it, not yet logged in: a test calls Entra
    // next, or looks at the login page itself.
    Aperta(const Ambiente &amb, const QString &server)
        : archivio(std::make_unique<ArchivioCollegato>(amb.cartella() + QStringLiteral("/registro"), server))
    {
        // A class of the computer's own, which the school's view never shows.
        archivio->AggiungiClasse(QStringLiteral("Solo su questo computer"), nullptr);
        // The second argument is a callback that these tests do not need, so it does nothing.
        vista = new Vista(archivio.get(), [] {});
        vista->show();
        // Lets the pending show and focus events run before a test looks for the focused field.
        QCoreApplication::processEvents();
    }
    ~Aperta()
    {
        // The view goes first, while its register is still there: the unique_ptr frees archivio
        // after this body. Ending the view must also close its connection, as entraSulServer
        // checks.
        delete vista.data();
        ArchivioMemoria::Dimentica();
    }
    // Finds a widget by its object name, so renaming one in the view breaks these tests. Callers
    // use the pointer at once, and the warning tells which name was not found.
    template <class T>
    T *Trova(const QString &nome) const
    {
        T *w = vista->findChild<T *>(nome);
        if (!w)
            qWarning("no %s in the view", qPrintable(nome));
        return w;
    }
    // The name and the password typed, and Enter.
    void Entra(const QString &nome, const QString &parola) const
    {
        // The name is cleared and typed key by key. Enter must then move the focus to the
        // password, because the password is sent to whichever widget has the focus; the second
        // Enter asks to log in.
        auto *n = Trova<QLineEdit>(QStringLiteral("nome"));
        n->setFocus();
        n->clear();
        QTest::keyClicks(n, nome);
        QTest::keyClick(n, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), parola);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void Scheda(const QString &pagina) const
    {
        // Picks the page by its name and not by its position, so the order of the tabs does not
        // matter.
        Trova<QTabWidget>(QStringLiteral("schede"))->setCurrentWidget(Trova<QWidget>(pagina));
    }
    void Tutto() const
    {
        // Selects the entry by the value stored in it, whatever its words or place. The tests with
        // fixed dates need this, or what they see would hang on the day they run.
        auto *p = Trova<QComboBox>(QStringLiteral("periodo"));
        p->setCurrentIndex(p->findData(int(insegnante::Intervallo::Tutto)));
    }
};

// The entries as shown, in their order, so a comparison also checks the sorting.
QStringList Voci(QComboBox *c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

}  // namespace

// QTest stores the enum in a QVariant for addColumn and QFETCH, which needs the type declared. The
// macro specialises a Qt template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Consulta)

class TestVistaScuola : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the other tests. If the server does not start or cannot be prepared, QTest
    // skips them all.
    void initTestCase()
    {
        // Days and weeks in Italy's time, on the computer and in the server's session.
        OraItaliana();
        QVERIFY2(server_.Pronto(), qPrintable(server_.Errore()));
        {
            // The connection lives in its own block because removeDatabase, just after it, wants
            // no QSqlDatabase object still using that name.
            QSqlDatabase db = server_.Connetti(QStringLiteral("prepara"), ServerProva::Amministratore());
            QString errore;
            QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("prepara"));
        // Logins belong to the whole PostgreSQL server and not to one database. That is why
        // maestra_rita can also enter the database that ordineComeSulComputer makes later.
        QVERIFY(server_.CreaUtente(Maestra, ParolaMaestra, registro::RuoloInsegnanti()));
        // No role is given, so this login exists and has a right password without being a
        // teacher's.
        QVERIFY(server_.CreaUtente(Custode, ParolaCustode));
        // The server's ids are not the computer's.
        QVERIFY(server_.Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('x', 'x')")));
        // Deleting the row does not give its id back: the next class on the server gets a later
        // number, while a new register on the computer starts afresh. Mixed-up ids then show as
        // wrong results.
        QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM classi")));
    }

    void init()
    {
        // Answers point at pupils and pupils at classes, so the rows go in that order and no
        // delete leaves a row whose parent is gone.
        QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM risposte")));
        QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM alunni")));
        QVERIFY(server_.Esegui(QStringLiteral("DELETE FROM classi")));
    }

    void cleanup()
    {
        // Runs after each test, even a failed one. The file chooser set in entraSulServer refers
        // to that test's local variables, so it must not stay in place after they are gone.
        insegnante::ImpostaSceltaFile({});
        // dopoUnRiavvio sets this to 0 for itself. The function returns a reference to a shared
        // value, so it would stay so for the tests that follow.
        registro::AttesaRiaperturaMs() = 10000;
        // A test that stopped the server leaves it running for the next.
        QVERIFY(server_.Avvia());
    }

    // Each row names a query and the text expected from it. An empty text means that just the two
    // registers are compared with each other.
    void stesseRisposte_data()
    {
        QTest::addColumn<Consulta>("consulta");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("tabella della classe")
            << Consulta::Tabella
            << QStringLiteral("anna: Valore posizionale 1/1 r0; Aggiungi e togli 0/1 r0; Confronta e ordina 3/4 r1\n"
                              "Bruno: Confronta e ordina 1/3 r0; In colonna 2/2 r0\n"
                              "Zoë 🦊: ");
        // Weeks go by the date of their Monday. The Sunday night answer closes the week of 2
        // March, the one an hour later is alone in that of 9 March, and 31 March and 1 April share
        // that of 30 March.
        QTest::newRow("settimane, mezzanotte e ora legale")
            << Consulta::Andamento
            << QStringLiteral("2026-03-02: Valore posizionale 1/1 r0; Aggiungi e togli 0/1 r0; Confronta e ordina 3/4 r1\n"
                              "2026-03-09: Confronta e ordina 0/1 r0\n"
                              "2026-03-30: Linee graduate 1/2 r0");
        // Newest first and three at most, so anna's oldest mistake, of 3 March, is left out. The
        // seconds print as 8 and not 8.0 because QString::number drops the empty decimals.
        QTest::newRow("ultimi errori")
            << Consulta::Errori
            << QStringLiteral("01/04/2026 00:30 | 4ª A; \"blu\" | anna | FormGradi 1 | Dov'è 0,7? | 0,7 | 0,6 | 01/04/2026 00:30 | 8\n"
                              "09/03/2026 00:30 | 4ª A; \"blu\" | anna | Formmag 0 | 0,7 ? 0,65 | > | < | 09/03/2026 00:30 | 6\n"
                              "08/03/2026 23:30 | 4ª A; \"blu\" | anna | Form10 3 | 34,5 + 0,1 = | 34,6 | 35,5 | 08/03/2026 23:30 | 5");
        // Five local days: UTC would count three, a fixed hour east four.
        QTest::newRow("tempo, giorni locali") << Consulta::Tempo << QStringLiteral("40.5 s, 5 giorni, 10 risposte");
        // Bruno's five answers of 4 March: 10+10+3+3+3 = 29 seconds in one day. His four products
        // of 20 March lie outside the week.
        QTest::newRow("tempo nella settimana") << Consulta::TempoSettimana << QStringLiteral("29 s, 1 giorni, 5 risposte");
        // Most wrong first, the refused not counted; equals by their share of
        // wrong answers, then by their words; three at most.
        QTest::newRow("più sbagliati")
            << Consulta::Sbagliati
            << QStringLiteral("0,45 ? 0,5 = <: 2 su 2\n0,9 ? 0,85 = >: 1 su 1\n1,2 ? 1,19 = >: 1 su 1");
        // Anna's right answer in Form10, type 1, is not listed, as it was never wrong. The double
        // equals sign is the question's own, followed by the one Leggi writes.
        QTest::newRow("più sbagliati, ogni esercizio") << Consulta::SbagliatiOgniTipo
                                                       << QStringLiteral("34,5 + 0,1 = = 34,6: 1 su 1");
        // Each pair of screen and type comes once, ordered by name and then type, so Form10 fills
        // two lines. Twelve or more answers on one screen still make a single line.
        QTest::newRow("schermate usate")
            << Consulta::Schermate
            << QStringLiteral("Form10 1\nForm10 3\nFormCola 0\nFormConfronti 0\nFormGradi 1\nFormmag 0\nFormx10 0");
        // FormConfronti and Formx10 were used on 20 March and FormGradi from 31 March, so the
        // three of them drop out.
        QTest::newRow("schermate della settimana") << Consulta::SchermateSettimana
                                                   << QStringLiteral("Form10 1\nForm10 3\nFormCola 0\nFormmag 0");
        // Of the 30 days up to 2 April: anna's and Bruno's first comparisons
        // fall before them, Bruno's zeros and Zoë's test within.
        QTest::newRow("diagnosi della classe")
            << Consulta::Diagnosi
            << QStringLiteral("anna: non ancora abbastanza risposte su 1\n"
                              "  Non ancora abbastanza risposte per dire come confronta i numeri decimali: ne servono "
                              "ancora 7 (coppie come 0,457 e 0,4 oppure 4,8 e 4,63); il Test dei confronti le raccoglie "
                              "in pochi minuti.\n"
                              "Bruno: non ancora abbastanza risposte su 3; Aggiunge zeri in fondo 4/4\n"
                              "  Non ancora abbastanza risposte per dire come confronta i numeri decimali: ne servono "
                              "ancora 5 (coppie come 0,457 e 0,4 oppure 4,8 e 4,63); il Test dei confronti le raccoglie "
                              "in pochi minuti.\n"
                              "Zoë 🦊: Più lungo = più grande su 12\n"
                              "  Pensa che più cifre dopo la virgola facciano un numero più grande: ha scelto 0,873 > 0,9; "
                              "2,7 < 2,41 e 0,36 > 0,5.");
        // The pairs it rests on, newest first.
        QTest::newRow("diagnosi di un alunno")
            << Consulta::DiagnosiDiUno
            << QStringLiteral("Zoë 🦊: Pensa che più cifre dopo la virgola facciano un numero più grande: ha scelto "
                              "0,873 > 0,9; 2,7 < 2,41 e 0,36 > 0,5.\n"
                              "3,5 > 3,09, 20/03/2026 11:07\n0,873 > 0,9, 20/03/2026 11:06\n"
                              "0,457 > 0,4, 20/03/2026 11:06\n0,045 < 0,2, 20/03/2026 11:05\n"
                              "2,7 < 2,41, 20/03/2026 11:04\n8,514 > 8,5, 20/03/2026 11:04\n"
                              "0,06 < 0,6, 20/03/2026 11:03\n0,36 > 0,5, 20/03/2026 11:02\n"
                              "5,736 > 5,62, 20/03/2026 11:02\n4,7 > 4,08, 20/03/2026 11:01\n"
                              "0,3 < 0,35, 20/03/2026 11:00\n4,8 < 4,63, 20/03/2026 11:00");
        // Rows go by time across the pupils: anna on the 3rd, Bruno on the 4th, anna again on the
        // 8th. The given answer comes before the expected one, the seconds use a decimal comma,
        // and the refused answer is exported too.
        QTest::newRow("esportazione della classe")
            << Consulta::CsvClasse
            << QStringLiteral(
                   "Data;Ora;Classe;Alunno;Schermata;Tipo;Domanda;Risposta;Attesa;Esito;Secondi\n"
                   "03/03/2026;10:00:00;\"4ª A; \"\"blu\"\"\";anna;Formmag;0;1 ? 2;<;<;giusta;2,0\n"
                   "03/03/2026;10:01:00;\"4ª A; \"\"blu\"\"\";anna;Formmag;0;1 ? 2;<;<;giusta;2,0\n"
                   "03/03/2026;10:02:00;\"4ª A; \"\"blu\"\"\";anna;Formmag;0;1 ? 2;<;<;giusta;2,0\n"
                   "03/03/2026;10:03:00;\"4ª A; \"\"blu\"\"\";anna;Formmag;0;0,45 ? 0,5;>;<;sbagliata;3,0\n"
                   "03/03/2026;10:04:00;\"4ª A; \"\"blu\"\"\";anna;Formmag;0;0,45 ? 0,5;0,45;<;rifiutata;1,5\n"
                   "03/03/2026;10:05:00;\"4ª A; \"\"blu\"\"\";anna;Form10;1;Cifra dei decimi di 34,5;5;5;giusta;4,0\n"
                   "04/03/2026;09:00:00;\"4ª A; \"\"blu\"\"\";Bruno;FormCola;0;12,5 + 3,25;15,75;15,75;giusta;10,0\n"
                   "04/03/2026;09:01:00;\"4ª A; \"\"blu\"\"\";Bruno;FormCola;0;1,5 + 2,25;3,75;3,75;giusta;10,0\n"
                   "04/03/2026;09:02:00;\"4ª A; \"\"blu\"\"\";Bruno;Formmag;0;0,7 ? 0,65;>;>;giusta;3,0\n"
                   "04/03/2026;09:03:00;\"4ª A; \"\"blu\"\"\";Bruno;Formmag;0;1,2 ? 1,19;<;>;sbagliata;3,0\n"
                   "04/03/2026;09:04:00;\"4ª A; \"\"blu\"\"\";Bruno;Formmag;0;0,9 ? 0,85;<;>;sbagliata;3,0\n"
                   "08/03/2026;23:30:00;\"4ª A; \"\"blu\"\"\";anna;Form10;3;34,5 + 0,1 =;35,5;34,6;sbagliata;5,0\n");
        // Empty on purpose: the test checks a passage of it instead, besides comparing the two
        // registers.
        QTest::newRow("esportazione di tutto") << Consulta::CsvTutto << QString();
    }
    // The same rows give the same on the computer's register and on the
    // school's server, read as a teacher there.
    void stesseRisposte()
    {
        QFETCH(Consulta, consulta);
        QFETCH(QString, attesa);
        // A new register for each data row, while init has emptied the server, so both sides hold
        // just what Riempi writes.
        RegistroProva locale;
        QVERIFY(locale.Pronto());
        Gemelli g(locale, server_);
        const Scuola s = Riempi(g);
        QString errore;
        // The rows went in as the administrator but are read with the teacher's login, so a right
        // missing from the teachers' role would show here.
        std::unique_ptr<registro::ArchivioScuola> scuola = ApriComeMaestra(&errore);
        QVERIFY2(scuola, qPrintable(errore));
        QSqlDatabase db = QSqlDatabase::database(scuola->ConnessioneLettura());
        // Makes sure the second reading really goes to PostgreSQL; otherwise the test could
        // compare the local kind of database with itself.
        QCOMPARE(db.driverName(), QStringLiteral("QPSQL"));
        const QString sulComputer = Leggi(consulta, locale.db(), s, false);
        const QString sulServer = Leggi(consulta, db, s, true);
        // The fixed text is compared with the computer's side first, so a failure here points at
        // the query or the data and not at the server.
        if (!attesa.isEmpty())
            QCOMPARE(sulComputer, attesa);
        // The heart of the test: whatever the computer's register gives, the server must give the
        // same, character for character.
        QCOMPARE(sulServer, sulComputer);
        // The whole register's, too long to write out: what it must hold.
        if (consulta == Consulta::CsvTutto)
            QVERIFY2(sulServer.contains(QStringLiteral("03/03/2026;11:00:00;5B;\"'=Carla\";Formmag;0;0,45 ? 0,5;>;<;"
                                                       "sbagliata;2,0\n04/03/2026;09:00:00")),
                     qPrintable(sulServer));
    }

    // A class's list of pupils from a file, into the school's register.
    void importaSulServer()
    {
        QString errore;
        std::unique_ptr<registro::ArchivioScuola> scuola = ApriComeMaestra(&errore);
        QVERIFY2(scuola, qPrintable(errore));
        registro::Importazione esito;
        // The change runs inside Scrivi, which passes the connection to write on. The lambda
        // copies the import's error into e and returns whether it succeeded, so a refused file
        // reaches the caller as a failed write with its reason.
        QVERIFY2(scuola->Scrivi([&](QSqlDatabase &db, QString *e) {
            esito = registro::ImportaClasse(db, QStringLiteral("3ª B"), "nome\nAnna Rossi\nLuca 😀\n");
            *e = esito.errore;
            return esito.riuscita;
        }, &errore), qPrintable(errore));
        // Three lines in the file but two pupils: the first line, nome, is taken as the heading.
        QCOMPARE(esito.aggiunti, 2);
        QCOMPARE(Nomi(QStringLiteral("classi")), QStringLiteral("3ª B"));
        // Read back as the administrator through the join with the class, so pupils stored without
        // their class, or under another, would not be found.
        QCOMPARE(server_.Valore(QStringLiteral("SELECT string_agg(a.nome, ', ' ORDER BY a.nome) FROM alunni a"
                                               " JOIN classi c ON c.id = a.classe WHERE c.nome = ?"),
                                {QStringLiteral("3ª B")}).toString(),
                 QStringLiteral("Anna Rossi, Luca 😀"));
    }

    // A school's database made in Italian order ("b" before "B"): exercises
    // as wrong as each other still come in the order of their bytes, as on a
    // computer's register.
    void ordineComeSulComputer()
    {
        // Used both as the database's name and as the name of the Qt connection that fills it.
        const QString nome = QStringLiteral("scuola_italiana");
        // PostgreSQL allows a new locale only when copying template0, since template1 may already
        // hold data sorted in another order.
        QVERIFY(server_.Esegui(QStringLiteral("CREATE DATABASE scuola_italiana TEMPLATE template0 ENCODING 'UTF8'"
                                              " LOCALE_PROVIDER icu ICU_LOCALE 'it' LOCALE 'C'")));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
            // A host that is a directory makes the PostgreSQL client connect through the local
            // socket in it.
            db.setHostName(server_.Cartella());
            db.setDatabaseName(nome);
            db.setUserName(ServerProva::Amministratore());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QString errore;
            QVERIFY2(registro::PreparaServer(db, &errore), qPrintable(errore));
            QSqlQuery q(db);
            // Checks that the test has a point: this is true in Italian order and would be false
            // in byte order, where capital B (66) comes before small b (98).
            QVERIFY(q.exec(QStringLiteral("SELECT 'b' < 'B'")) && q.next() && q.value(0).toBool());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES ('c', '4A')")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) SELECT 'a', id, 'Anna' FROM classi")));
            // Three questions, each answered once and wrongly: same number of mistakes, same
            // share. Their words alone are left to decide the order.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, domanda, attesa, data, esito)"
                                          " SELECT u, a.id, 1, 'Formmag', d, '<', '>', 0 FROM alunni a,"
                                          " (VALUES ('r1', 'b ? 1'), ('r2', 'B ? 2'), ('r3', 'a ? 3')) AS v (u, d)")));
        }
        // The block above has ended, so db and q are gone before the connection is removed by
        // name.
        QSqlDatabase::removeDatabase(nome);
        registro::Server s;
        QString errore;
        // The string gives the place and the database. Its user is not the one who logs in, as
        // Apri is handed the teacher's name and password.
        QVERIFY2(registro::LeggiServer(QStringLiteral("host=%1 dbname=%2 user=x").arg(server_.Cartella(), nome), QString(),
                                       &s, &errore),
                 qPrintable(errore));
        std::unique_ptr<registro::ArchivioScuola> scuola = registro::ArchivioScuola::Apri(s, Maestra, ParolaMaestra, &errore);
        QVERIFY2(scuola, qPrintable(errore));
        QSqlDatabase db = QSqlDatabase::database(scuola->ConnessioneLettura());
        const QList<registro::Classe> classi = scuola->Classi();
        QCOMPARE(classi.size(), 1);
        QStringList ordine;
        // A limit of 9 for three questions, so nothing is cut and the whole order can be checked.
        for (const registro::EsercizioSbagliato &e : registro::EserciziPiuSbagliati(db, classi[0].id, QStringLiteral("Formmag"), 0, {}, 9))
            ordine << e.domanda;
        // By bytes B is 66, a is 97 and b is 98. The database's own order would give a, b, B, so
        // the query has to ask for byte order itself.
        QCOMPARE(ordine, (QStringList{QStringLiteral("B ? 2"), QStringLiteral("a ? 3"), QStringLiteral("b ? 1")}));
    }

    // The school's register asks for a name and a password on its server,
    // never the computer's own password.
    void chiedeNomeEPassword()
    {
        Ambiente amb;
        Aperta v(amb, server_.Stringa(registro::RuoloAlunni()));
        QVERIFY(v.Trova<QLineEdit>(QStringLiteral("nome"))->isVisible());
        // What is typed here is shown masked.
        QCOMPARE(v.Trova<QLineEdit>(QStringLiteral("parola"))->echoMode(), QLineEdit::Password);
        QVERIFY(!v.Trova<QLineEdit>(QStringLiteral("conferma"))->isVisible());
        // The name has the focus from the start, so a teacher can type at once.
        QCOMPARE(QApplication::focusWidget(), v.Trova<QLineEdit>(QStringLiteral("nome")));
        QVERIFY(v.Trova<QLabel>(QStringLiteral("spiegazione"))->text().contains(QStringLiteral("registro della scuola")));
        // Enter with nothing typed tells what is missing.
        QTest::keyClick(v.Trova<QLineEdit>(QStringLiteral("nome")), Qt::Key_Return);
        // The first Enter moved from the name to the password; this one, sent to the focused
        // widget, tries to log in. Entra relies on the same two steps.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!v.vista->Entrato());
        QCOMPARE(v.Trova<QLabel>(QStringLiteral("avviso"))->text(),
                 QStringLiteral("Scrivi il tuo nome e la tua password del registro della scuola."));
    }

    void accessoRifiutato_data()
    {
        // In each row, detto is a part of the notice that must appear, not the whole of it,
        // because some notices go on with the server's own words.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("stringa");   // the settings' Server=; empty: the tests' server
        QTest::addColumn<QString>("detto");
        // One character away from the right password, with a name that exists.
        QTest::newRow("password sbagliata") << Maestra << QStringLiteral("gesso e lavagna 8") << QString()
                                            << QStringLiteral("Nome o password sbagliati: riprova.");
        // The same words as for a wrong password, so the notice does not tell whether a name
        // exists on the server.
        QTest::newRow("nome sconosciuto") << QStringLiteral("bidello") << ParolaMaestra << QString()
                                          << QStringLiteral("Nome o password sbagliati: riprova.");
        QTest::newRow("non è un insegnante")
            << Custode << ParolaCustode << QString()
            << QStringLiteral("Il nome custode non è di un insegnante del registro della scuola");
        // The directory does not exist, so no connection can be made and the right name and
        // password do not matter.
        QTest::newRow("server irraggiungibile")
            << Maestra << ParolaMaestra << QStringLiteral("host=/nessuna/cartella dbname=scuola user=virgolati_alunni")
            << QStringLiteral("non risponde o rifiuta");
        // The settings' string may not carry a password. The test also looks for alunni1 in the
        // notice, where it must not be quoted.
        QTest::newRow("impostazioni con una password")
            << Maestra << ParolaMaestra << QStringLiteral("host=/tmp dbname=scuola user=virgolati_alunni password=alunni1")
            << QStringLiteral("contiene una password");
    }
    // Refused in the server's plain words, without the password; nothing kept.
    void accessoRifiutato()
    {
        QFETCH(QString, nome);
        QFETCH(QString, parola);
        QFETCH(QString, stringa);
        QFETCH(QString, detto);
        Ambiente amb;
        // The tests' server string is known only while the test runs, so the data rows leave it
        // empty and it is filled in here.
        Aperta v(amb, stringa.isEmpty() ? server_.Stringa(registro::RuoloAlunni()) : stringa);
        v.Entra(nome, parola);
        QVERIFY(!v.vista->Entrato());
        auto *avviso = v.Trova<QLabel>(QStringLiteral("avviso"));
        QVERIFY2(avviso->text().contains(detto), qPrintable(avviso->text()));
        // Neither the password just typed nor the one written in the settings may be repeated in
        // the notice.
        QVERIFY2(!avviso->text().contains(parola) && !avviso->text().contains(QStringLiteral("alunni1")),
                 qPrintable(avviso->text()));
        // The notice can hold the typed name and the server's words, so it must not be read as
        // markup.
        QCOMPARE(avviso->textFormat(), Qt::PlainText);
        // Every line of it in sight, however long the server's words.
        QTRY_VERIFY2(avviso->height() >= avviso->heightForWidth(avviso->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(avviso->height()).arg(avviso->heightForWidth(avviso->width()))));
        // After a refusal the password is emptied and the name kept, so a second try needs the
        // password alone.
        QVERIFY(v.Trova<QLineEdit>(QStringLiteral("parola"))->text().isEmpty());
        QCOMPARE(v.Trova<QLineEdit>(QStringLiteral("nome"))->text(), nome);
        // A failed login must not leave its connection registered in Qt.
        QCOMPARE(Connessioni(), QStringList());
        // Refusals are told on the page itself and not in a message window.
        QVERIFY(amb.messaggi.isEmpty());
    }

    // In as a teacher: the school's classes, not the computer's; a pupil's
    // answers given on two computers; the exports; the connection gone with
    // the view.
    void entraSulServer()
    {
        Ambiente amb;
        // Ids given by the server are kept, because MostraAlunno and the inserted answers need
        // those of this register.
        const qint64 quarta = Nuova(QStringLiteral("classi"), {QStringLiteral("4A")});
        Nuova(QStringLiteral("classi"), {QStringLiteral("5B")});
        const qint64 anna = Nuova(QStringLiteral("alunni"), {quarta, QStringLiteral("Anna")});
        Nuova(QStringLiteral("alunni"), {quarta, QStringLiteral("Bruno")});
        // The computers of the lab sent their answers: one from each.
        const QString sql = QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa,"
                                           " data, esito, secondi) VALUES (?, ?, ?, 'Formmag', 0, ?, '<', '>', 0, 5)");
        // Written straight to the server, as if sent by two computers on two days. The wrong sign
        // makes both appear among the pupil's mistakes.
        QVERIFY(server_.Esegui(sql, {QStringLiteral("pc01-1"), anna, Il(2026, 11, 2, 9), QStringLiteral("0,3 ? 0,35")}));
        QVERIFY(server_.Esegui(sql, {QStringLiteral("pc17-1"), anna, Il(2026, 11, 3, 9), QStringLiteral("4,8 ? 4,63")}));
        {
            // The block ends the view's life, so the last check of the test can look at what is
            // left of its connection.
            Aperta v(amb, server_.Stringa(registro::RuoloAlunni()));
            v.Entra(Maestra, ParolaMaestra);
            QVERIFY2(v.vista->Entrato(), qPrintable(v.Trova<QLabel>(QStringLiteral("avviso"))->text()));
            QVERIFY(v.Trova<QLineEdit>(QStringLiteral("parola"))->text().isEmpty());
            // One connection, even though the view both reads and will write.
            QCOMPARE(Connessioni().size(), 1);
            // Which register, and as whom.
            QCOMPARE(v.Trova<QLabel>(QStringLiteral("stato"))->text(),
                     QStringLiteral("Registro della scuola, come maestra_rita"));
            // The class that Aperta adds to the computer's own register must not be in this list.
            QCOMPARE(Voci(v.Trova<QComboBox>(QStringLiteral("classe"))), (QStringList{QStringLiteral("4A"), QStringLiteral("5B")}));
            QCOMPARE(Voci(v.Trova<QComboBox>(QStringLiteral("alunno"))), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bruno")}));
            // The answers have fixed dates in November 2026; with the period open, the test does
            // not depend on today's date.
            v.Tutto();
            auto *tabella = v.Trova<QTableWidget>(QStringLiteral("tabella"));
            // Bruno has no answers and still has his row.
            QCOMPARE(tabella->rowCount(), 2);
            QCOMPARE(tabella->verticalHeaderItem(0)->text(), QStringLiteral("Anna"));

            v.vista->MostraAlunno(anna);
            auto *errori = v.Trova<QTableWidget>(QStringLiteral("errori"));
            QCOMPARE(errori->rowCount(), 2);
            // The newest mistake comes first, and column 2 holds the question.
            QCOMPARE(errori->item(0, 2)->text(), QStringLiteral("4,8 ? 4,63"));
            QCOMPARE(errori->item(1, 2)->text(), QStringLiteral("0,3 ? 0,35"));
            QVERIFY2(v.Trova<QLabel>(QStringLiteral("tempo"))->text().contains(QStringLiteral("in 2 giorni, 2 risposte")),
                     qPrintable(v.Trova<QLabel>(QStringLiteral("tempo"))->text()));

            // The pupil's answers in a file, and the report.
            QTemporaryDir cartella;
            // A variable and not a constant: the chooser set below captures it by reference, so
            // changing it later sends the next export to another file.
            QString chiesto = cartella.filePath(QStringLiteral("anna.csv"));
            // Stands in for the file window, which would otherwise wait for a person. cleanup
            // takes it away again.
            insegnante::ImpostaSceltaFile([&](const QString &, const QString &) { return chiesto; });
            v.Trova<QPushButton>(QStringLiteral("esporta"))->click();
            QFile csv(chiesto);
            QVERIFY(csv.open(QIODevice::ReadOnly));
            const QByteArray righe = csv.readAll();
            // The heading and two answers, each closed by CR LF. Bruno and class 5B have none, so
            // the rows checked below are anna's.
            QCOMPARE(righe.count("\r\n"), 3);
            QVERIFY(righe.contains("02/11/2026;09:00:00;4A;Anna;Formmag;0;0,3 ? 0,35;>;<;sbagliata;5,0"));
            QVERIFY(righe.contains("03/11/2026;09:00:00;4A;Anna;Formmag;0;4,8 ? 4,63;>;<;sbagliata;5,0"));
            chiesto = cartella.filePath(QStringLiteral("anna.pdf"));
            v.Trova<QPushButton>(QStringLiteral("schedaPdf"))->click();
            QFile pdf(chiesto);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // The opening bytes of any PDF: enough to know that a report was written, without
            // tying the test to its look.
            QVERIFY(pdf.readAll().startsWith("%PDF"));
            QVERIFY(amb.messaggi.isEmpty());
        }
        // The view has been destroyed by now, and its connection must have gone with it.
        QCOMPARE(Connessioni(), QStringList());
    }

    // Classes and pupils added, renamed and removed land on the server.
    void gestioneSulServer()
    {
        Ambiente amb;
        Aperta v(amb, server_.Stringa(registro::RuoloAlunni()));
        v.Entra(Maestra, ParolaMaestra);
        QVERIFY(v.vista->Entrato());
        // No class yet on the server: the view opens where they are made.
        QCOMPARE(v.Trova<QTabWidget>(QStringLiteral("schede"))->currentWidget(), v.Trova<QWidget>(QStringLiteral("paginaGestione")));
        // These two fields serve both for adding and for renaming; the button pressed, or Enter,
        // decides which.
        auto *nomeClasse = v.Trova<QLineEdit>(QStringLiteral("nomeClasse"));
        auto *nomeAlunno = v.Trova<QLineEdit>(QStringLiteral("nomeAlunno"));
        nomeClasse->setText(QStringLiteral("3C"));
        v.Trova<QPushButton>(QStringLiteral("aggiungiClasse"))->click();
        QCOMPARE(Nomi(QStringLiteral("classi")), QStringLiteral("3C"));
        // Opens the computer's register again at the same path: it still holds just the class that
        // Aperta put there, so 3C did not land on the wrong side.
        QCOMPARE(ArchivioMemoria(amb.cartella() + QStringLiteral("/registro")).Classi().size(), 1);
        nomeAlunno->setText(QStringLiteral("Dario"));
        // Enter in the pupil's field does the work of an add button.
        QTest::keyClick(nomeAlunno, Qt::Key_Return);
        QCOMPARE(Nomi(QStringLiteral("alunni")), QStringLiteral("Dario"));
        // The name alone would not show where the pupil went, so this checks that Dario belongs to
        // the class just made.
        QCOMPARE(server_.Valore(QStringLiteral("SELECT count(*) FROM alunni a JOIN classi c ON c.id = a.classe"
                                               " WHERE c.nome = '3C'")).toInt(), 1);

        // Renaming acts on the selected pupil, so a row is chosen first.
        v.Trova<QListWidget>(QStringLiteral("alunni"))->setCurrentRow(0);
        nomeAlunno->setText(QStringLiteral("Dario Neri"));
        v.Trova<QPushButton>(QStringLiteral("rinominaAlunno"))->click();
        QCOMPARE(Nomi(QStringLiteral("alunni")), QStringLiteral("Dario Neri"));
        nomeClasse->setText(QStringLiteral("3D"));
        v.Trova<QPushButton>(QStringLiteral("rinominaClasse"))->click();
        QCOMPARE(Nomi(QStringLiteral("classi")), QStringLiteral("3D"));

        // Another teacher made a class meanwhile: the server's rule, in plain words.
        Nuova(QStringLiteral("classi"), {QStringLiteral("4E")});
        // The class 4E was put on the server behind the view's back, so the view's lists do not
        // hold it yet and the refusal has to come from the database.
        nomeClasse->setText(QStringLiteral("4E"));
        v.Trova<QPushButton>(QStringLiteral("aggiungiClasse"))->click();
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi.last().testo, QStringLiteral("C'è già una classe di nome «4E»."));
        // The refused class left no second 4E and did not disturb the rest.
        QCOMPARE(Nomi(QStringLiteral("classi")), QStringLiteral("3D, 4E"));

        // A pupil who answered on a computer goes with the answer.
        const qint64 dario = server_.Valore(QStringLiteral("SELECT id FROM alunni")).toLongLong();
        QVERIFY(server_.Esegui(QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, domanda, attesa,"
                                              " data, esito) VALUES ('pc03-9', ?, 1, 'Formmag', '1 ? 2', '<', '<', 1)"),
                               {dario}));
        // The test chooses 3D itself, so the removals below do not depend on which class the view
        // kept after the refusal.
        auto *classe = v.Trova<QComboBox>(QStringLiteral("classe"));
        classe->setCurrentIndex(classe->findText(QStringLiteral("3D")));
        v.Trova<QListWidget>(QStringLiteral("alunni"))->setCurrentRow(0);
        // The answer to the question is queued before the click, because the window asks while the
        // click is still being handled.
        amb.risposte << Piattaforma::Risposta::Si;
        v.Trova<QPushButton>(QStringLiteral("rimuoviAlunno"))->click();
        // One answer gives the singular words, so the question must have counted the pupil's
        // answers on the server.
        QCOMPARE(amb.messaggi.last().testo, QStringLiteral("Rimuovere Dario Neri e la sua risposta?"));
        QCOMPARE(Nomi(QStringLiteral("alunni")), QString());
        // Removing the pupil must not leave answers that belong to nobody.
        QCOMPARE(server_.Valore(QStringLiteral("SELECT count(*) FROM risposte")).toInt(), 0);
        amb.risposte << Piattaforma::Risposta::Si;
        v.Trova<QPushButton>(QStringLiteral("rimuoviClasse"))->click();
        QCOMPARE(Nomi(QStringLiteral("classi")), QStringLiteral("4E"));
        // The view's own list follows the removal, without another login.
        QCOMPARE(Voci(classe), QStringList{QStringLiteral("4E")});
    }

    // The server restarted while the view is open: the view goes on, with the
    // name and password typed before, the school's time zone as before.
    void dopoUnRiavvio()
    {
        Ambiente amb;
        const qint64 quarta = Nuova(QStringLiteral("classi"), {QStringLiteral("4A")});
        Nuova(QStringLiteral("alunni"), {quarta, QStringLiteral("Anna")});
        Aperta v(amb, server_.Stringa(registro::RuoloAlunni()));
        v.Entra(Maestra, ParolaMaestra);
        QVERIFY(v.vista->Entrato());
        // A connection in order is kept as it is, page after page.
        const int processo = Processo();
        // A change of period and a change of page both read from the server; the process number
        // checked next shows that neither opened a new connection.
        v.Tutto();
        v.Scheda(QStringLiteral("paginaAlunno"));
        QCOMPARE(Processo(), processo);
        // A restart ends all the server's sessions, so the connection the view holds is dead,
        // though Qt still has it by name.
        QVERIFY(server_.Riavvia());
        v.Scheda(QStringLiteral("paginaGestione"));
        v.Trova<QLineEdit>(QStringLiteral("nomeClasse"))->setText(QStringLiteral("5C"));
        // The first use after the restart is a write: it must open the connection again and then
        // succeed without a message.
        v.Trova<QPushButton>(QStringLiteral("aggiungiClasse"))->click();
        QVERIFY2(amb.messaggi.isEmpty(), qPrintable(amb.messaggi.value(0).testo));
        QCOMPARE(Nomi(QStringLiteral("classi")), QStringLiteral("4A, 5C"));
        // A second restart, this time met by a read: choosing the class loads its pupils.
        QVERIFY(server_.Riavvia());
        auto *classe = v.Trova<QComboBox>(QStringLiteral("classe"));
        classe->setCurrentIndex(classe->findText(QStringLiteral("4A")));
        QCOMPARE(Voci(v.Trova<QComboBox>(QStringLiteral("alunno"))), QStringList{QStringLiteral("Anna")});
        {
            // The query and the connection live in this block, so the test holds no handle on them
            // when the server is stopped below.
            QSqlQuery q(QSqlDatabase::database(Connessioni().value(0)));
            // The time zone belongs to the session and is lost with it. If it were not set again
            // on reopening, days and weeks would be cut at other midnights.
            QVERIFY(q.exec(QStringLiteral("SHOW TimeZone")) && q.next());
            QCOMPARE(q.value(0).toString(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        }

        // Stopped: the view says so, and reads again once it is back.
        registro::AttesaRiaperturaMs() = 0;
        // The wait has just been set to 0, so that pages opened right after the server comes back
        // need not sit out the usual 10000.
        QVERIFY(server_.Ferma());
        v.Scheda(QStringLiteral("paginaClasse"));
        auto *stato = v.Trova<QLabel>(QStringLiteral("stato"));
        QCOMPARE(stato->text(), QStringLiteral("Il server del registro della scuola non risponde: le pagine restano "
                                               "vuote finché non torna."));
        auto *tabella = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        QCOMPARE(tabella->rowCount(), 0);
        // Leaves the class page while the server is away, so that returning to it is a real change
        // of page.
        v.Scheda(QStringLiteral("paginaAlunno"));
        QVERIFY(server_.Avvia());
        // Back to the page read while it was away: read again.
        v.Scheda(QStringLiteral("paginaClasse"));
        // The notice must clear by itself once a read succeeds; nobody logs in again.
        QCOMPARE(stato->text(), QStringLiteral("Registro della scuola, come maestra_rita"));
        QCOMPARE(tabella->rowCount(), 1);

        // A change the server cannot take, and the lists it empties.
        QVERIFY(server_.Ferma());
        // A write that meets a stopped server, after the earlier part met it with reads.
        v.Scheda(QStringLiteral("paginaGestione"));
        v.Trova<QLineEdit>(QStringLiteral("nomeClasse"))->setText(QStringLiteral("4B"));
        v.Trova<QPushButton>(QStringLiteral("rinominaClasse"))->click();
        // Exactly one message: the restarts and the failed reads before it gave none, and a failed
        // change is told once.
        QCOMPARE(amb.messaggi.size(), 1);
        // Just the beginning is compared, as the rest can carry the reason of the failure.
        QVERIFY2(amb.messaggi.last().testo.startsWith(QStringLiteral("Il registro della scuola non si può scrivere")),
                 qPrintable(amb.messaggi.last().testo));
        // The class list is emptied rather than left showing names that can no longer be read.
        QCOMPARE(classe->count(), 0);
        QVERIFY(server_.Avvia());
        auto *periodo = v.Trova<QComboBox>(QStringLiteral("periodo"));
        // The period was Tutto until now. A combo box signals a real change alone, so another
        // value is needed to make the view read again.
        periodo->setCurrentIndex(periodo->findData(int(insegnante::Intervallo::Mese)));
        QCOMPARE(stato->text(), QStringLiteral("Registro della scuola, come maestra_rita"));
        // 4A is still there and 4B is not: the rename refused while the server was away was not
        // carried out later.
        QCOMPARE(Voci(classe), (QStringList{QStringLiteral("4A"), QStringLiteral("5C")}));
        v.Scheda(QStringLiteral("paginaClasse"));
        QCOMPARE(tabella->rowCount(), 1);
    }

    // Each name is used for a pupil, as the start of a class's name and as a question, so it
    // passes through combo boxes, tables, lists and tool tips.
    void nomiComeTesto_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("markup") << QStringLiteral("<b>Maria</b> <i>Rossi</i>");
        // Holds a bare ampersand, which some Qt widgets take as a shortcut mark, and an entity
        // that would shrink to & if read as markup.
        QTest::newRow("e commerciale") << QStringLiteral("Tom & Jerry &amp;");
        QTest::newRow("emoji") << QStringLiteral("Luca 😀🚀");
        QTest::newRow("da destra") << QStringLiteral("مريم علي");
        // The quotes, the semicolon and the dashes have a meaning in SQL; as bound values they
        // must stay plain text.
        QTest::newRow("apostrofo e virgolette") << QStringLiteral("D'Annunzio \"Gabriele\"; -- ");
        // Doubled backslashes, the %1 that QString::arg would fill in, and PostgreSQL's $$ and E''
        // forms of text, all to be kept as they are.
        QTest::newRow("barra rovescia") << QStringLiteral("C:\\\\alunni\\\\%1 $$ \\\\' E'x'");
        QTest::newRow("ideogrammi") << QStringLiteral("山田 花子");
    }
    // Names made on the server by anyone are shown as the text they are, and
    // go back to the server as they are.
    void nomiComeTesto()
    {
        QFETCH(QString, nome);
        Ambiente amb;
        const qint64 classe = Nuova(QStringLiteral("classi"), {nome + QStringLiteral(" classe")});
        const qint64 alunno = Nuova(QStringLiteral("alunni"), {classe, nome});
        QVERIFY(server_.Esegui(QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, domanda, attesa,"
                                              " data, esito) VALUES ('pc02-1', ?, ?, 'Formmag', ?, '<', '>', 0)"),
                               {alunno, Il(2026, 11, 2), nome}));
        Aperta v(amb, server_.Stringa(registro::RuoloAlunni()));
        v.Entra(Maestra, ParolaMaestra);
        QVERIFY(v.vista->Entrato());
        v.Tutto();
        QCOMPARE(v.Trova<QComboBox>(QStringLiteral("classe"))->currentText(), nome + QStringLiteral(" classe"));
        auto *t = v.Trova<QTableWidget>(QStringLiteral("tabella"));
        // The name as it is, or its beginning when too long for the column;
        // whole in the tool tip.
        const QString mostrato = t->verticalHeaderItem(0)->text();
        // chopped(1) takes off the ellipsis, and what remains must be the beginning of the name: a
        // shortened heading passes, an altered one does not.
        QVERIFY2(mostrato == nome || (mostrato.endsWith(QChar(0x2026)) && nome.startsWith(mostrato.chopped(1))),
                 qPrintable(mostrato));
        // Compared through TestoSuggerimento, because the tip may be escaped markup or plain text,
        // as long as a reader sees the name.
        QCOMPARE(TestoSuggerimento(t->verticalHeaderItem(0)->toolTip()), nome);
        v.vista->MostraAlunno(alunno);
        QCOMPARE(v.Trova<QComboBox>(QStringLiteral("alunno"))->currentText(), nome);
        QCOMPARE(v.Trova<QTableWidget>(QStringLiteral("errori"))->item(0, 2)->text(), nome);
        v.Scheda(QStringLiteral("paginaGestione"));
        QCOMPARE(v.Trova<QListWidget>(QStringLiteral("alunni"))->item(0)->text(), nome);
        // Renamed by the teacher, kept on the server as typed.
        v.Trova<QLineEdit>(QStringLiteral("nomeAlunno"))->setText(nome + QStringLiteral(" 2"));
        v.Trova<QPushButton>(QStringLiteral("rinominaAlunno"))->click();
        // Looked up by id, so the check does not depend on the name it is checking.
        QCOMPARE(server_.Valore(QStringLiteral("SELECT nome FROM alunni WHERE id = ?"), {alunno}).toString(),
                 nome + QStringLiteral(" 2"));
        QCOMPARE(v.Trova<QListWidget>(QStringLiteral("alunni"))->item(0)->text(), nome + QStringLiteral(" 2"));
        // Goes through all the labels of the view, not just those showing a name. Qt's default
        // format guesses at markup, so a new label must be set to plain text to pass.
        for (QLabel *l : v.vista->findChildren<QLabel *>())
            QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->text()));
        QVERIFY(amb.messaggi.isEmpty());
    }

private:
    // Opens the school's register without the view. It returns null with errore filled in, so
    // callers check the pointer before using it.
    std::unique_ptr<registro::ArchivioScuola> ApriComeMaestra(QString *errore)
    {
        registro::Server s;
        // The string names the pupils' role, as a computer's settings do; the teacher's name and
        // password are given separately to Apri.
        if (!registro::LeggiServer(server_.Stringa(registro::RuoloAlunni()), QString(), &s, errore))
            return nullptr;
        return registro::ArchivioScuola::Apri(s, Maestra, ParolaMaestra, errore);
    }
    // A class (nome) or a pupil (classe, nome) put on the server as its
    // administrator: its id.
    qint64 Nuova(const QString &tabella, const QVariantList &valori)
    {
        // Anything but classi is taken as alunni. The caller's values must follow the columns
        // after uuid: the name for a class, or the class's id and then the name for a pupil.
        const QString sql = tabella == QLatin1String("classi")
                                ? QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?) RETURNING id")
                                : QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?) RETURNING id");
        // A new uuid is put in front of the caller's values to fill the first placeholder.
        return server_.Valore(sql, QVariantList{QUuid::createUuid().toString()} + valori).toLongLong();
    }
    // The server's process serving the view's connection.
    static int Processo()
    {
        // Asks over the view's own connection, found by name. The number changes whenever that
        // connection is opened again; -1 means that the question failed.
        QSqlQuery q(QSqlDatabase::database(Connessioni().value(0)));
        return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : -1;
    }
    // The names in a table of the server, in byte order.
    QString Nomi(const QString &tabella)
    {
        // string_agg over no rows gives NULL, and coalesce makes it an empty text. The table's
        // name cannot be a bound value, so it is written into the query.
        return server_.Valore(QStringLiteral("SELECT coalesce(string_agg(nome, ', ' ORDER BY nome), '') FROM %1").arg(tabella))
            .toString();
    }

    // One server for all the tests, started in initTestCase. init empties its tables before each
    // test, but logins and added databases stay.
    ServerProva server_;
};

// The tests show widgets, so they need the QApplication that this macro makes. The included moc
// file is required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestVistaScuola)
#include "test_vistascuola.moc"
