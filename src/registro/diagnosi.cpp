#include "registro/diagnosi.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "registro/consultazioni.h"
#include "registro/sql.h"

namespace registro {

namespace {

constexpr qint64 MsAlGiorno = 24LL * 60 * 60 * 1000;

// The screens whose rows are pairs the pupil judged: all their rows are read,
// right ones too, since a retry is told by the row before it.
const QStringList &SchermateConfronti()
{
    static const QStringList s = {QStringLiteral("Formmag"), QStringLiteral("Formord"),
                                  QStringLiteral("FormConfronti")};
    return s;
}

// The rows a diagnosis reads, of the pupils that the condition chooses: every
// row of the comparison screens and every wrong row of the others (the typed
// patterns count wrong answers only), oldest first, pupil by pupil. The pupil
// comes first in the order so that alunni_classe and risposte_alunno_quando
// give the rows in it, without a sort.
QString Righe(const QString &alunni)
{
    return QStringLiteral("SELECT a.id, r.quando, r.schermata, r.tipo, r.domanda, r.attesa, r.data, r.esito"
                          " FROM alunni a JOIN risposte r ON r.alunno = a.id"
                          " WHERE %1 AND r.quando >= ? AND r.quando <= ?"
                          " AND (r.schermata IN (?, ?, ?) OR r.esito = 0)"
                          " ORDER BY a.id, r.quando, r.id")
        .arg(alunni);
}

QVariantList Valori(qint64 chi, qint64 adesso)
{
    QVariantList v{chi, adesso - GiorniDiagnosi * MsAlGiorno, adesso};
    for (const QString &s : SchermateConfronti())
        v.append(s);
    return v;
}

Risposta RispostaDi(const QSqlQuery &q)
{
    Risposta r;
    r.quando = q.value(1).toLongLong();
    r.schermata = q.value(2).toString();
    r.tipo = q.value(3).toInt();
    r.domanda = q.value(4).toString();
    r.attesa = q.value(5).toString();
    r.data = q.value(6).toString();
    r.esito = Esito(q.value(7).toInt());
    return r;
}

void Diagnostica(DiagnosiAlunno &d, const QList<Risposta> &righe)
{
    d.confronti = Classifica(ConfrontiDi(righe));
    d.schemi = SchemiTrovati(righe);
}

// The rows of the query, by pupil.
QHash<qint64, QList<Risposta>> LeggiRighe(QSqlDatabase &db, const QString &alunni, qint64 chi, qint64 adesso)
{
    QHash<qint64, QList<Risposta>> righe;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Esegui(q, Righe(alunni), Valori(chi, adesso)))
        return righe;
    QList<Risposta> *di = nullptr;
    qint64 ultimo = 0;
    while (q.next()) {
        const qint64 alunno = q.value(0).toLongLong();
        if (!di || alunno != ultimo) {
            di = &righe[alunno];
            ultimo = alunno;
        }
        di->append(RispostaDi(q));
    }
    return righe;
}

QString Coppia(const Confronto &c)
{
    return c.a + QLatin1Char(' ') + TestoSegno(c.detto) + QLatin1Char(' ') + c.b;
}

// "a", "a e b", "a; b e c": the numbers have commas of their own.
QString Elenco(const QStringList &voci)
{
    if (voci.size() <= 1)
        return voci.value(0);
    return QStringList(voci.mid(0, voci.size() - 1)).join(QStringLiteral("; ")) + QStringLiteral(" e ") +
           voci.last();
}

constexpr int Esempi = 3;

// Up to Esempi of the pupil's own answers, those of the kinds in preferiti
// first, in that order, then any other; each pair once.
QStringList EsempiDi(const Diagnosi &d, bool giusti, const QList<TipoCoppia> &preferiti)
{
    QStringList esempi;
    const auto prendi = [&](auto scelta) {
        for (const Confronto &c : d.prove) {
            if (esempi.size() >= Esempi)
                return;
            if (c.giusto != giusti || !scelta(c))
                continue;
            const QString testo = Coppia(c);
            if (!esempi.contains(testo))
                esempi.append(testo);
        }
    };
    for (const TipoCoppia t : preferiti)
        prendi([t](const Confronto &c) { return c.tipo == t; });
    prendi([](const Confronto &) { return true; });
    return esempi;
}

// "frase: ha scelto esempi." ("frase." with no example).
QString ConEsempi(const QString &frase, const QStringList &esempi)
{
    if (esempi.isEmpty())
        return frase + QLatin1Char('.');
    return frase + QStringLiteral(": ha scelto ") + Elenco(esempi) + QLatin1Char('.');
}

// A pair of each kind, as the teacher would write it.
QString EsempioDiTipo(TipoCoppia t)
{
    switch (t) {
    case TipoCoppia::PiuLungoMaggiore: return QStringLiteral("0,457 e 0,4");
    case TipoCoppia::PiuCortoMaggiore: return QStringLiteral("4,8 e 4,63");
    case TipoCoppia::ZeroDopoVirgola: return QStringLiteral("4,7 e 4,08");
    case TipoCoppia::UgualiConZeri: return QStringLiteral("0,8 e 0,80");
    case TipoCoppia::InteroEDecimale: return QStringLiteral("0 e 0,6");
    case TipoCoppia::Controllo: return QStringLiteral("3,2 e 4,15");
    case TipoCoppia::StessaLunghezza: return QStringLiteral("0,1 e 0,9");
    }
    return {};
}

// The recorded exercise and the pupil's answer, as one reads it: "2,5 x 10 =
// 2,50 invece di 25"; "1,25 + 2,5, cifra dei centesimi: 3 invece di 5".
QString EsempioDi(const Risposta &r)
{
    QString domanda = r.domanda.simplified();
    // Within the sentence: "i decimi di 34,5", not "I decimi".
    if (!domanda.isEmpty())
        domanda[0] = domanda[0].toLower();
    if (domanda.endsWith(QLatin1Char('=')))
        domanda += QLatin1Char(' ');
    else
        domanda = domanda.replace(QStringLiteral(": "), QStringLiteral(", ")) + QStringLiteral(": ");
    return domanda + r.data.simplified() + QStringLiteral(" invece di ") + r.attesa;
}

}  // namespace

DiagnosiAlunno DiagnosiDi(QSqlDatabase &db, qint64 alunno, qint64 adesso)
{
    DiagnosiAlunno d;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A pupil no longer in the register keeps id 0, and has no answers.
        if (Esegui(q, QStringLiteral("SELECT id, classe, nome FROM alunni WHERE id = ?"), {alunno}) && q.next())
            d.alunno = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
    }
    Diagnostica(d, LeggiRighe(db, QStringLiteral("a.id = ?"), alunno, adesso).value(alunno));
    return d;
}

QList<DiagnosiAlunno> DiagnosiClasse(QSqlDatabase &db, qint64 classe, qint64 adesso)
{
    QList<DiagnosiAlunno> diagnosi;
    const QList<Alunno> alunni = AlunniInOrdine(db, classe);
    if (alunni.isEmpty())
        return diagnosi;
    // One query for the whole class.
    const QHash<qint64, QList<Risposta>> righe = LeggiRighe(db, QStringLiteral("a.classe = ?"), classe, adesso);
    for (const Alunno &a : alunni) {
        DiagnosiAlunno d;
        d.alunno = a;
        Diagnostica(d, righe.value(a.id));
        diagnosi.append(d);
    }
    return diagnosi;
}

QString Spiegazione(const Diagnosi &d)
{
    using T = TipoCoppia;
    switch (d.ragionamento) {
    case Ragionamento::PocheRisposte: {
        QStringList coppie;
        for (const TipoCoppia t : d.tipiMancanti)
            coppie.append(EsempioDiTipo(t));
        QString frase = QStringLiteral("Non ancora abbastanza risposte per dire come confronta i numeri decimali: "
                                       "ne servono ancora %1")
                            .arg(d.mancano);
        if (!coppie.isEmpty())
            frase += QStringLiteral(" (coppie come ") + coppie.join(QStringLiteral(" oppure ")) + QLatin1Char(')');
        return frase + QStringLiteral("; il Test dei confronti le raccoglie in pochi minuti.");
    }
    case Ragionamento::NonClassificato:
        return ConEsempi(QStringLiteral("Le sue risposte non seguono una regola stabile: sbaglia coppie di "
                                        "tipi diversi, senza un criterio che si ripeta"),
                         EsempiDi(d, false, {}));
    case Ragionamento::PiuLungo:
        return ConEsempi(QStringLiteral("Pensa che più cifre dopo la virgola facciano un numero più grande"),
                         EsempiDi(d, false, {T::PiuCortoMaggiore}));
    case Ragionamento::PiuLungoIntero:
        return ConEsempi(QStringLiteral("Legge le cifre dopo la virgola come un numero intero, così più cifre fanno "
                                        "un numero più grande anche quando dopo la virgola c'è uno zero"),
                         EsempiDi(d, false, {T::ZeroDopoVirgola, T::PiuCortoMaggiore}));
    case Ragionamento::PiuCorto:
        return ConEsempi(QStringLiteral("Pensa che meno cifre dopo la virgola facciano un numero più grande "
                                        "(i decimi più grandi dei centesimi)"),
                         EsempiDi(d, false, {T::PiuLungoMaggiore}));
    case Ragionamento::PiuCortoSottoZero:
        return ConEsempi(QStringLiteral("Pensa che meno cifre dopo la virgola facciano un numero più grande, e tratta "
                                        "i decimali come frazioni rovesciate o come numeri sotto lo zero"),
                         EsempiDi(d, false, {T::StessaLunghezza, T::InteroEDecimale, T::PiuLungoMaggiore}));
    case Ragionamento::EspertoApparente:
        return ConEsempi(QStringLiteral("Risponde bene di solito, ma sbaglia quando ci sono zeri o numeri uguali "
                                        "scritti in modo diverso"),
                         EsempiDi(d, false, {T::UgualiConZeri, T::ZeroDopoVirgola, T::InteroEDecimale}));
    case Ragionamento::Esperto:
        return ConEsempi(QStringLiteral("Confronta bene i numeri decimali di ogni tipo, anche con zeri e con "
                                        "lunghezze diverse"),
                         EsempiDi(d, true, {T::PiuCortoMaggiore, T::ZeroDopoVirgola, T::UgualiConZeri}));
    }
    return {};
}

QString Spiegazione(const SchemaTrovato &s)
{
    QString frase;
    switch (s.schema) {
    case Schema::ZeriInFondo:
        frase = QStringLiteral("Per moltiplicare per 10, 100 o 1000 aggiunge zeri in fondo al numero");
        break;
    case Schema::VirgolaAlContrario:
        frase = QStringLiteral("Sposta la virgola dalla parte sbagliata: moltiplicando il numero diventa più "
                               "piccolo, dividendo più grande");
        break;
    case Schema::DecimaliComeInteri:
        frase = QStringLiteral("Somma o toglie le cifre dopo la virgola come se fossero un numero intero, senza "
                               "metterle in colonna con i decimi sotto i decimi");
        break;
    case Schema::NomiDeiPosti:
        frase = QStringLiteral("Confonde i nomi dei posti ai due lati della virgola: i decimi con le decine, "
                               "i centesimi con le centinaia");
        break;
    case Schema::SottrazioneRovesciata:
        frase = QStringLiteral("Nelle sottrazioni in colonna toglie sempre la cifra più piccola dalla più "
                               "grande, invece di fare il prestito");
        break;
    case Schema::RiportoDimenticato:
        frase = QStringLiteral("Nelle addizioni in colonna dimentica il riporto");
        break;
    }
    QStringList esempi;
    for (const Risposta &r : s.prove) {
        if (esempi.size() >= Esempi)
            break;
        const QString e = EsempioDi(r);
        if (!esempi.contains(e))
            esempi.append(e);
    }
    frase += s.spiegate >= s.sbagliate
                 ? QStringLiteral(" (lo fa in tutti i suoi %1 errori in questo esercizio)").arg(s.spiegate)
                 : QStringLiteral(" (lo fa in %1 dei suoi %2 errori in questo esercizio)").arg(s.spiegate).arg(s.sbagliate);
    return esempi.isEmpty() ? frase + QLatin1Char('.')
                            : frase + QStringLiteral(": ") + esempi.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QList<Aiuto> SchermateCheAiutano(Ragionamento r)
{
    // The hundred-squares: a decimal is a part of the unit that one sees, and
    // 0,8 (eighty small squares) is plainly more than 0,63.
    const QList<Aiuto> quadretti = {{QStringLiteral("Form100g"), 0}, {QStringLiteral("FormCent"), 0},
                                    {QStringLiteral("Form1000g"), 0}};
    // The graduated lines: a number's place between 0 and 1, with the tenths
    // and hundredths as ticks, whatever the count of its digits.
    const QList<Aiuto> linee = {{QStringLiteral("FormGradi"), 1}, {QStringLiteral("FormGradi"), 2},
                                {QStringLiteral("FormGradi"), 3}};
    // "Gli zeri inutili": 0,30 and 0,3 are one number, written two ways. (The
    // "Equivalenze" screen converts between orders of a unit, k 250 = h, and
    // does not address it.)
    const Aiuto zeri{QStringLiteral("Form20"), 0};
    // "Test dei confronti": it teaches nothing, it tells the way of thinking.
    const Aiuto test{QStringLiteral("FormConfronti"), 0};
    switch (r) {
    case Ragionamento::PiuLungo:
        return quadretti + linee;
    case Ragionamento::PiuLungoIntero:
        // Also "Il valore delle cifre": the 0 of 4,08 stands in the tenths,
        // and the 8 is worth 0,08, not 8.
        return quadretti + linee + QList<Aiuto>{{QStringLiteral("Form16"), 0}};
    case Ragionamento::PiuCorto:
        // 0,3 = 0,30 first, then the squares, where thirty-five hundredths are
        // more than thirty.
        return QList<Aiuto>{zeri} + quadretti;
    case Ragionamento::PiuCortoSottoZero:
        // Also the tenths' line, which starts at 0: every decimal lies above it.
        return QList<Aiuto>{zeri} + quadretti + QList<Aiuto>{{QStringLiteral("FormGradi"), 1}};
    case Ragionamento::EspertoApparente:
        // The zeros, then comparing again, where the equal pairs and those
        // with a zero after the comma come up; the test asks them all.
        return {zeri, {QStringLiteral("Formmag"), 0}, test};
    case Ragionamento::NonClassificato:
        // No rule to address: the squares show what a decimal is worth, and
        // the test, taken again, may show a rule.
        return {{QStringLiteral("Form100g"), 0}, {QStringLiteral("Formmag"), 0}, test};
    case Ragionamento::PocheRisposte:
        // The test gives an answer of every kind in a few minutes; comparing
        // on Formmag gives more over time.
        return {test, {QStringLiteral("Formmag"), 0}};
    case Ragionamento::Esperto:
        return {};
    }
    return {};
}

QList<Aiuto> SchermateCheAiutano(Schema s)
{
    // "k h da u d c m": writing a number in the place-value table shows each
    // digit's place, and that times 10 moves every digit one place up.
    const Aiuto tabella{QStringLiteral("Form10"), 2};
    const Aiuto per10{QStringLiteral("Formx10"), 0};
    const Aiuto diviso10{QStringLiteral("Formd10"), 0};
    switch (s) {
    case Schema::ZeriInFondo:
        return {tabella, per10};
    case Schema::VirgolaAlContrario:
        return {tabella, per10, diviso10};
    case Schema::DecimaliComeInteri:
        // The columns put tenths under tenths; the squares show that 0,5 is
        // fifty hundredths, not five.
        return {{QStringLiteral("FormCola"), 0}, {QStringLiteral("FormColb"), 0}, {QStringLiteral("Form100g"), 0}};
    case Schema::NomiDeiPosti:
        // The value of a digit, the tenths and hundredths picked out, and the
        // table that names every place.
        return {{QStringLiteral("Form16"), 0}, {QStringLiteral("Form21"), 0}, {QStringLiteral("Form22"), 0},
                tabella};
    case Schema::SottrazioneRovesciata:
        // The column subtraction, digit by digit, with its borrows.
        return {{QStringLiteral("FormColb"), 0}};
    case Schema::RiportoDimenticato:
        // The column addition, where the carry is written digit by digit.
        return {{QStringLiteral("FormCola"), 0}};
    }
    return {};
}

}  // namespace registro
