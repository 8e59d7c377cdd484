#include "services/aiuto.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/schermata.h"
#include "services/stato.h"
#include "services/voce.h"

namespace {

// Built-in instructions: by screen, and by exercise for the screens that serve
// several (key "Screen(n)").
const QHash<QString, QString> &Incorporate()
{
    static const QHash<QString, QString> t = [] {
        const auto u = [](const char *s) { return QString::fromUtf8(s); };
        QHash<QString, QString> h;
        h[u("Form100g")] = u("Colora il numero scritto: il quadrato grande è un'unità. «Colora un decimo» colora "
                             "dieci quadretti, «Colora un centesimo» un quadretto. Poi premi «Conferma».");
        h[u("Form1000g")] = u("Colora il numero scritto: «unità» colora un quadrato grande, «decimi» dieci "
                              "quadretti, «centesimi» un quadretto. Poi premi «Conferma».");
        h[u("FormCent")] = u("Quale parte è gialla? Il quadrato intero è un'unità. Scrivi il numero e premi Invio.");
        h[u("Form1000a")] = u("Ogni quadrato blu è un'unità intera, ogni quadretto rosso è un centesimo. Scrivi il "
                              "numero colorato e premi Invio.");
        h[u("FormCent1")] = u("Quale parte manca per completare l'unità? È la parte blu: scrivila nella casella "
                              "come numero con la virgola e premi Invio.");
        h[u("For9999a")] = u("Costruisci il numero sull'abaco. Clicca il bottone sotto un filo: con il tasto sinistro "
                             "aggiungi una pallina, con il tasto destro la togli. Con il dito: tocca per aggiungerla, "
                             "tieni il dito sul bottone per toglierla. Con la tastiera: Tab fino al bottone, Spazio "
                             "per aggiungerla, Backspace per toglierla. Poi premi «Conferma».");
        h[u("For9999b")] = u("Guarda l'abaco e conta le palline di ogni filo. Scrivi il numero che forma e premi "
                             "Invio.");
        const QString avanti = u("Parti da 0 e aggiungi sempre il numero del riquadro verde: scrivi un numero in ogni "
                                 "casella e premi Invio dopo ogni numero.");
        const QString indietro = u("Parti dal numero scritto sotto le caselle e togli sempre il numero del riquadro "
                                   "verde, fino a 0: scrivi un numero in ogni casella e premi Invio dopo ogni "
                                   "numero.");
        const QString decimi = u(" Ogni striscia gialla è un decimo.");
        const QString centesimi = u(" Ogni quadretto giallo è un centesimo.");
        h[u("Form12")] = avanti + decimi;
        h[u("Form13")] = avanti + decimi;
        h[u("Form14")] = avanti + centesimi;
        h[u("Form15")] = avanti + u(" Ogni quadretto giallo è un centesimo, ogni quadrato blu è un'unità intera.");
        h[u("Form18")] = indietro + decimi;
        h[u("Form19")] = indietro + centesimi;
        h[u("FormGradi(1)")] = u("Ogni tacca della linea vale un decimo. Quanto vale la tacca rossa? Conta le tacche "
                                 "dal numero scritto più vicino, scrivi il numero e premi Invio.");
        h[u("FormGradi(2)")] = u("Ogni tacca della linea vale un centesimo. Quanto vale la tacca rossa? Conta le "
                                 "tacche dal numero scritto più vicino, scrivi il numero e premi Invio.");
        h[u("FormGradi(3)")] = u("Le tacche valgono un decimo o un centesimo: guarda i numeri scritti per capirlo. "
                                 "Quanto vale la tacca rossa? Scrivi il numero e premi Invio.");
        // Beside decimal commas a list of numbers is told with "oppure", and a
        // number named in words stands in brackets: "0,1, 0,01" reads as one.
        const QString risultato = u(" Scrivi il risultato e premi Invio.");
        h[u("Form10(1)")] = u("Leggi quante unità, decimi, centesimi o millesimi ci sono e scrivi il numero che "
                              "formano. Poi premi Invio.");
        h[u("Form10(2)")] = u("Ogni cifra sta dopo il simbolo del suo posto: uk migliaia, h centinaia, da decine, "
                              "u unità, d decimi, c centesimi, m millesimi. Scrivi il numero e premi Invio; da 1.000 "
                              "in su metti il punto delle migliaia, come in 5.000.");
        h[u("Form10(3)")] = u("Aggiungi un'unità (1) al numero.") + risultato;
        h[u("Form10(4)")] = u("Aggiungi un decimo (0,1) al numero.") + risultato;
        h[u("Form10(5)")] = u("Aggiungi un centesimo (0,01) al numero.") + risultato;
        h[u("Form10(6)")] = u("Fai l'addizione: aggiungi 1 oppure 0,1 oppure 0,01 oppure 0,001.") + risultato;
        h[u("Form10(7)")] = u("Togli un'unità (1) dal numero.") + risultato;
        h[u("Form10(8)")] = u("Togli un decimo (0,1) dal numero.") + risultato;
        h[u("Form10(9)")] = u("Togli un centesimo (0,01) dal numero.") + risultato;
        h[u("Form10(10)")] = u("Fai la sottrazione: togli 1 oppure 0,1 oppure 0,01 oppure 0,001.") + risultato;
        h[u("Form11")] = u("Clicca la cifra delle unità del numero.");
        h[u("Form21")] = u("Clicca la cifra dei decimi del numero. Se non c'è, premi «Non ci sono i decimi».");
        h[u("Form22")] = u("Clicca la cifra dei centesimi del numero. Se non c'è, premi «Non ci sono i centesimi».");
        h[u("Form16")] = u("Quanto vale la cifra rossa in questo numero? Un 7 al posto delle centinaia vale 700 e "
                           "al posto dei centesimi vale 0,07. Scrivilo e premi Invio.");
        h[u("Form17")] = u("Scrivi la frazione come numero decimale e premi Invio. Per esempio 27 centesimi sono "
                           "0,27.");
        h[u("Form20")] = u("Scrivi di nuovo il numero senza gli zeri inutili, poi premi Invio.");
        h[u("Form2")] = u("Quanto manca per arrivare a 1? Scrivi il numero nella casella e premi Invio.");
        h[u("Formx10")] = u("Moltiplica il numero: per 10 la virgola si sposta a destra di un posto, per 100 di due "
                            "posti, per 1.000 di tre posti. Se il numero è intero, aggiungi gli zeri: 7 × 100 = 700. "
                            "Da 1.000 in su metti il punto delle migliaia. Scrivi il risultato e premi Invio.");
        h[u("Formd10")] = u("Dividi il numero: per 10 la virgola si sposta a sinistra di un posto, per 100 di due "
                            "posti, per 1.000 di tre posti. In un numero intero la virgola sta dopo le unità: "
                            "700 : 100 = 7 e 7 : 100 = 0,07. Scrivi il risultato e premi Invio.");
        h[u("Formmag")] = u("Confronta i due numeri: clicca > se quello a sinistra è maggiore, < se è minore, = se "
                            "sono uguali.");
        h[u("FormConfronti")] = u("Confronta i due numeri e clicca il segno giusto: > se quello a sinistra è "
                                  "maggiore, < se è minore, = se sono uguali. Ogni coppia ha una sola risposta, poi "
                                  "viene la prossima.");
        h[u("FormSimL")] = u("Leggi il nome del posto e clicca il suo simbolo.");
        h[u("FormSimL1")] = u("Leggi il simbolo e clicca il nome del suo posto.");
        h[u("Formord")] = u("Clicca i numeri uno dopo l'altro nell'ordine chiesto, poi premi «Conferma». Con i menu "
                            "scegli quanti numeri e quale ordine.");
        // Every piece dragged can also be tapped and then tapped into place, or
        // moved with the keys.
        const QString cifraSenzaTrascinare =
            u(" Invece di trascinare puoi toccare la cifra e poi il suo posto. Con la tastiera: Tab fino alla "
              "cifra, Spazio per prenderla, Tab o le frecce fino al posto, Spazio o Invio per posarla, Esc per "
              "lasciarla dov'era.");
        h[u("FormOrdl")] = u("Ricostruisci l'abaco: trascina ogni simbolo nella sua casella, dalle migliaia ai "
                             "millesimi. La casella rossa è quella delle unità. Invece di trascinare puoi toccare il "
                             "simbolo e poi la sua casella. Con la tastiera: Tab fino al simbolo, Spazio per "
                             "prenderlo, Tab o le frecce fino alla casella, Spazio o Invio per posarlo, Esc per "
                             "lasciarlo dov'era.");
        h[u("FormInsL1")] = u("Trascina ogni cifra del numero nella colonna del suo posto. L'ultima cifra prima "
                              "della virgola va nelle unità, u.") + cifraSenzaTrascinare;
        h[u("FormInsL(1)")] = u("Il simbolo accanto alle cifre dice il posto dell'ultima cifra: da accanto a 3 4 5 "
                                "vuol dire 345 decine. Trascina ogni cifra nella colonna del suo posto.") +
                              cifraSenzaTrascinare;
        h[u("FormInsL(2)")] = u("Il simbolo accanto alle cifre dice il posto della cifra prima della virgola: da "
                                "accanto a 34,5 vuol dire 34,5 decine. Trascina ogni cifra nella colonna del suo "
                                "posto.") + cifraSenzaTrascinare;
        // The given order and the one asked may be the same (c 12 = c).
        h[u("FormeqL")] = u("Scrivi la stessa quantità nell'ordine scritto dopo l'uguale e premi Invio: a volte è "
                            "un altro ordine, a volte lo stesso. Per esempio k 1 = h 10: un migliaio è dieci "
                            "centinaia.");
        h[u("FormCola")] = u("Addizione in colonna: trascina le cifre del primo numero nella prima riga e quelle "
                             "del secondo nella seconda. Poi scrivi la somma una cifra alla volta, dai millesimi, e "
                             "premi Invio dopo ogni cifra.") + cifraSenzaTrascinare;
        h[u("FormColb")] = u("Sottrazione in colonna: trascina le cifre del numero più grande nella prima riga e "
                             "quelle del più piccolo nella seconda. Poi scrivi la differenza una cifra alla volta, "
                             "dai millesimi, e premi Invio dopo ogni cifra.") + cifraSenzaTrascinare;
        return h;
    }();
    return t;
}

// What a column screen says once its operation is solved, in its own words.
const QHash<QString, QString> &Risolte()
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("FormCola"),
         QString::fromUtf8("Ben fatto! La somma è scritta dopo l'uguale. Premi «avanti» per un'altra addizione.")},
        {QStringLiteral("FormColb"),
         QString::fromUtf8("Ben fatto! La differenza è scritta dopo l'uguale. Premi «avanti» per un'altra "
                           "sottrazione.")},
    };
    return t;
}

// The key of the built-in table: "Form10" with 3 gives "Form10(3)", while 0 gives the bare
// "Form10", the form used by screens with a single exercise.
QString Chiave(const QString &schermata, int tipo)
{
    return tipo > 0 ? QStringLiteral("%1(%2)").arg(schermata).arg(tipo) : schermata;
}

// A key of "Strings", or its built-in Italian when the language has none.
QString Frase(const char *chiave, const char *italiano)
{
    // An empty entry counts as a missing one, so a language cannot silence a phrase by leaving it
    // blank.
    const QString t = TestoLingua(QString::fromLatin1(chiave));
    return t.isEmpty() ? QString::fromUtf8(italiano) : t;
}

// The description with its values filled in, asked of the accessible interface as a screen reader
// would, because the widget functions used here give back only the template. The result is empty
// for a fixed description, for a widget without an interface, and while even one placeholder is
// still unfilled: "%1 su 10" without its value is not read.
QString DescrizioneAttuale(QWidget *w)
{
    static const QRegularExpression segnaposto(QStringLiteral("%[1-9]"));
    // Only a description that tells what the picture shows now, not what a
    // square or a bead is.
    if (!segnaposto.match(ModelloDescrizioneAccessibile(w)).hasMatch())
        return QString();
    // The interface belongs to Qt's own cache and must not be deleted here; it may be null.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    const QString d = i ? i->text(QAccessible::Description) : QString();
    // Not told yet what it shows.
    return segnaposto.match(d).hasMatch() ? QString() : d;
}

}  // namespace

// The list must never be empty and its first number matters: both instruction functions take
// first() when they are asked for a number that is not in it. A new exercise needs its number here
// as well as its text in the table.
QList<int> TipiEsercizio(const QString &schermata)
{
    if (schermata == QLatin1String("Form10"))
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (schermata == QLatin1String("FormGradi"))
        return {1, 2, 3};
    if (schermata == QLatin1String("FormInsL"))
        return {1, 2};
    return {0};
}

QString IstruzioneIncorporata(const QString &schermata, int tipo)
{
    const QList<int> tipi = TipiEsercizio(schermata);
    // A screen of several exercises opened without one (as a developer's tool
    // does) explains its first.
    if (!tipi.contains(tipo))
        tipo = tipi.first();
    // value() gives an empty string for a screen the table does not hold.
    return Incorporate().value(Chiave(schermata, tipo));
}

QString Istruzione(const QString &schermata, int tipo)
{
    // The number is settled before the key is built, so the file and the built-in table are asked
    // about the same exercise. Form10 with 0 becomes 1 and reads "Istruzione(1).Text"; a
    // single-exercise screen called with 5 falls back to 0 and reads "Istruzione.Text".
    const QList<int> tipi = TipiEsercizio(schermata);
    if (!tipi.contains(tipo))
        tipo = tipi.first();
    const QString file = PercorsoFileLingua();
    if (!file.isEmpty()) {
        const QString chiave = tipo > 0 ? QStringLiteral("Istruzione(%1).Text").arg(tipo)
                                        : QStringLiteral("Istruzione.Text");
        // A missing key and a blank one both come back empty and lead to the Italian text below.
        const QString t = LeggiIni(file, schermata, chiave);
        if (!t.isEmpty())
            return t;
    }
    return IstruzioneIncorporata(schermata, tipo);
}

QString IstruzioneRisolta(const QString &schermata)
{
    const QString file = PercorsoFileLingua();
    if (!file.isEmpty()) {
        const QString t = LeggiIni(file, schermata, QStringLiteral("Risolto.Text"));
        if (!t.isEmpty())
            return t;
    }
    return Risolte().value(schermata);
}


namespace {

// A number the voice says back as it was typed: no leading zero, no blank, no
// more decimals than it reads, the points of the thousands where they belong.
bool DettoComeScritto(const QString &scritto)
{
    static const QRegularExpression numero(
        QStringLiteral("^-?(?:0|[1-9]\\d*|[1-9]\\d{0,2}(?:\\.\\d{3})+)(?:,\\d{1,4})?$"));
    return numero.match(scritto).hasMatch();
}

// Any other answer, sign by sign: each digit on its own, the comma, the point,
// the blank and the minus in words.
QString Compitato(const QString &scritto)
{
    QStringList segni;
    for (QChar c : scritto) {
        if (c.isDigit())
            segni << QString(c);
        else if (c == QLatin1Char(','))
            segni << Frase("VoceVirgola", "virgola");
        else if (c == QLatin1Char('.'))
            segni << Frase("VocePunto", "punto");
        else if (c == QLatin1Char(' '))
            segni << Frase("VoceSpazio", "spazio");
        else if (c == QLatin1Char('-') || c == QChar(0x2212))
            segni << Frase("VoceMeno", "meno");
        else
            segni << QString(c);
    }
    return segni.join(QLatin1Char(' '));
}

}  // namespace

QString FraseRisposta(const QString &scritto)
{
    return RiempiModello(Frase("VoceRisposta", "Hai scritto %1."),
                         {DettoComeScritto(scritto) ? scritto : Compitato(scritto)});
}

QString FraseEsito(bool esatto)
{
    return esatto ? Frase("VoceEsatta", "Giusto, ben fatto!") : Frase("VoceErrata", "Non è giusto: riprova.");
}

namespace {

// One candidate for reading, in screen order. Whether etichetta is null decides later how the text
// is treated: only labels can be digits of a number or part of a chart, and only pictures can make
// a following number superfluous. The pointer is borrowed and used only while TestoVisibile runs.
struct Pezzo {
    QString testo;
    const QWidget *etichetta = nullptr;   // the label it comes from; none for a picture
};

// Exactly one character, a digit or the decimal comma. "12" is not one: it is already a whole
// number and is read as a sentence of its own. The size test comes first, so an empty text never
// reaches t[0].
bool Cifra(const QString &t) { return t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char(',')); }

// The abbreviation of a place, as the charts of the places show them.
bool Abbreviazione(const QString &t)
{
    // The comparison minds upper and lower case, which is why "uK" and "uk" both stand here.
    static const QStringList a = {QStringLiteral("uK"), QStringLiteral("uk"), QStringLiteral("k"),
                                  QStringLiteral("h"),  QStringLiteral("da"), QStringLiteral("u"),
                                  QStringLiteral("d"),  QStringLiteral("c"),  QStringLiteral("m")};
    return a.contains(t);
}

// The label b stands right after a, as the digits of one number do.
bool Accanto(const QWidget *a, const QWidget *b)
{
    // geometry() is relative to the parent, so positions can be compared only between labels with
    // the same parent.
    if (!a || !b || a->parentWidget() != b->parentWidget())
        return false;
    // right() is the last pixel inside the label, so two labels that just touch are 1 apart, and
    // -1 allows an overlap of two pixels. For a label 40 high, the next may start up to 39 pixels
    // away and lie up to 20 higher or lower; beyond that it begins another number.
    const int distacco = b->geometry().left() - a->geometry().right();
    return distacco >= -1 && distacco < a->height() && qAbs(a->y() - b->y()) < a->height() / 2 + 1;
}

}  // namespace

QString NomePosto(const QString &simbolo)
{
    // The language file's word for the place, else the voice's own.
    const QString voce = Voce::NomePosto(simbolo);
    if (voce.isEmpty())
        return {};
    const QString chiave = simbolo.size() == 2 && simbolo.endsWith(QLatin1Char('k'), Qt::CaseInsensitive)
                               ? QStringLiteral("Posto.k")
                               : QStringLiteral("Posto.") + simbolo;
    const QString t = TestoLingua(chiave);
    return t.isEmpty() ? voce : t;
}

QString PostiInParole(const QString &riga)
{
    QStringList parti = riga.split(QLatin1Char(' '));
    for (QString &p : parti)
        if (const QString nome = NomePosto(p); !nome.isEmpty())
            p = nome;
    return parti.join(QLatin1Char(' '));
}

QString TestoVisibile(const Schermata *schermata, const QList<const QWidget *> &escludi, const QString &gia)
{
    const auto escluso = [&](const QWidget *w) {
        for (const QWidget *e : escludi)
            if (e && (w == e || e->isAncestorOf(w)))
                return true;
        return false;
    };
    QList<Pezzo> pezzi;
    const auto immagine = [&](QWidget *w) {
        const QString d = DescrizioneAttuale(w).simplified();
        if (d.isEmpty())
            return;
        const QString nome = NomeAccessibile(w).simplified();
        pezzi.append({nome.isEmpty() ? d : nome + QStringLiteral(": ") + d});
    };
    immagine(schermata->Area());
    for (const Controllo &c : schermata->Controlli()) {
        auto *w = qobject_cast<QWidget *>(c.oggetto.data());
        if (!w || !w->isVisibleTo(schermata) || escluso(w))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            pezzi.append({l->text().simplified(), l});
        else
            immagine(w);
    }

    QStringList frasi;
    QList<bool> daImmagine;   // by sentence: told by a picture
    const QWidget *ultimaCifra = nullptr;
    for (qsizetype i = 0; i < pezzi.size(); ++i) {
        const Pezzo &p = pezzi[i];
        // A chart of the places (k h da u d c m) is a help to look at, not the exercise.
        if (p.etichetta && Abbreviazione(p.testo)) {
            qsizetype j = i;
            while (j < pezzi.size() && pezzi[j].etichetta && Abbreviazione(pezzi[j].testo))
                ++j;
            if (j - i >= 4) {
                i = j - 1;
                continue;
            }
        }
        // Nothing to say: an empty label, a comma or a sign alone.
        if (std::none_of(p.testo.cbegin(), p.testo.cend(), [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == QLatin1Char('='); }) && !Cifra(p.testo))
            continue;
        // A number written one label per digit is read as one number.
        if (p.etichetta && Cifra(p.testo)) {
            if (ultimaCifra && Accanto(ultimaCifra, p.etichetta) && !frasi.isEmpty())
                frasi.last() += p.testo;
            else if (p.testo != QLatin1String(","))
                frasi << p.testo;
            else
                continue;
            ultimaCifra = p.etichetta;
            daImmagine.resize(frasi.size());
            continue;
        }
        ultimaCifra = nullptr;
        // A sentence the instruction already said (not a number or a symbol,
        // which may stand in it by chance), or a picture told again.
        if ((!RigaDiSimboli(p.testo) && gia.contains(p.testo)) ||
            (!p.etichetta && !frasi.isEmpty() && frasi.last() == p.testo))
            continue;
        // The places of a row of symbols are said by name.
        frasi << (p.etichetta && RigaDiSimboli(p.testo) ? PostiInParole(p.testo) : p.testo);
        daImmagine.resize(frasi.size());
        daImmagine.last() = !p.etichetta;
    }
    // A number a picture has just told (the fraction, the number of the digit
    // row) is not said again.
    QStringList detto;
    QString immagineDetta;
    for (qsizetype i = 0; i < frasi.size(); ++i) {
        if (daImmagine[i]) {
            immagineDetta = frasi[i];
        } else if (RigaDiSimboli(frasi[i]) && !immagineDetta.isEmpty()) {
            static const QRegularExpression separatori(QStringLiteral("[\\s;:.!?()]+"));
            QStringList parole = immagineDetta.split(separatori, Qt::SkipEmptyParts);
            for (QString &w : parole)
                if (w.endsWith(QLatin1Char(',')))
                    w.chop(1);   // "Da 6 a 8, con 7": the comma of the sentence
            const QStringList qui = frasi[i].split(separatori, Qt::SkipEmptyParts);
            if (std::all_of(qui.cbegin(), qui.cend(), [&](const QString &w) { return parole.contains(w); }))
                continue;
        } else {
            immagineDetta.clear();
        }
        detto << frasi[i];
    }
    return detto.join(QLatin1Char(' '));
}

namespace {

// How much of a set of rectangles of the area a box placed there would cover,
// read off a table of sums over cells of a few pixels: any box costs four lookups.
class Copertura {
public:
    static constexpr int Cella = 4;

    Copertura(QSize area, const QList<QRect> &rettangoli)
        : c_((area.width() + Cella - 1) / Cella), r_((area.height() + Cella - 1) / Cella),
          somme_(size_t(c_ + 1) * (r_ + 1), 0)
    {
        std::vector<char> celle(size_t(c_) * r_, 0);
        for (const QRect &q : rettangoli) {
            const int x0 = qMax(0, q.left() / Cella), x1 = qMin(c_ - 1, q.right() / Cella);
            const int y0 = qMax(0, q.top() / Cella), y1 = qMin(r_ - 1, q.bottom() / Cella);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    celle[size_t(y) * c_ + x] = 1;
        }
        for (int y = 0; y < r_; ++y)
            for (int x = 0; x < c_; ++x)
                S(x + 1, y + 1) = celle[size_t(y) * c_ + x] + S(x, y + 1) + S(x + 1, y) - S(x, y);
    }
    // The cells covered from cell (x, y), w across and h down.
    int Coperte(int x, int y, int w, int h) const { return S(x + w, y + h) - S(x, y + h) - S(x + w, y) + S(x, y); }

private:
    int &S(int x, int y) { return somme_[size_t(y) * (c_ + 1) + x]; }
    int S(int x, int y) const { return somme_[size_t(y) * (c_ + 1) + x]; }
    int c_, r_;
    std::vector<int> somme_;
};

}  // namespace

Piattaforma::Risposta MostraIstruzione(const Schermata *schermata, const QString &testo, const QString &titolo,
                                       const QList<const QWidget *> &cornice)
{
    QWidget *area = schermata->Area();
    const QPoint origine = area->mapToGlobal(QPoint(0, 0));
    const auto &r = Stato().Ridimensionatore;
    const bool mio = r && r->SourceForm() == schermata;
    const QFont carattere = Carattere(QStringLiteral("Arial"), 12, false);
    const double desktop = QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : 9;
    const double schermo = qMax(desktop, 12 * (mio ? r->FattoreCaratteri() : 1.0));
    // The screen's type without "Testo grande": where the larger one finds no
    // room, the box tries this one before any smaller.
    const double normale = qMin(schermo, qMax(desktop, 12 * (mio ? r->Fattore() : 1.0)));
    // The exercise: the controls straight on the area (a container stands for
    // what it holds), with room round them, so that the box does not squeeze
    // in between two; apart, the frame's own and the keypad, which the box may
    // cover if it must.
    QFont grande = carattere;
    grande.setPointSizeF(schermo);
    const int aria = qMax(8, QFontMetrics(grande).height());
    QList<QRect> esercizio, vicino, resto;
    QRectF preferito;
    const auto intorno = [area](const QWidget *w, int m) {
        return w->geometry().adjusted(-m, -m, m, m).intersected(area->rect());
    };
    for (const Controllo &c : schermata->Controlli()) {
        const auto *w = qobject_cast<const QWidget *>(c.oggetto.data());
        if (!w || w->parentWidget() != area || !w->isVisibleTo(schermata))
            continue;
        const bool suo = cornice.contains(w);
        if (suo)
            resto.append(intorno(w, 0));
        else {
            esercizio.append(intorno(w, aria));
            vicino.append(intorno(w, 4));
        }
        if (suo && preferito.isNull())
            preferito = w->geometry();
    }
    if (const auto *t = area->findChild<QWidget *>(QStringLiteral("Tastierino"), Qt::FindDirectChildrenOnly);
        t && t->isVisibleTo(schermata))
        resto.append(intorno(t, 0));
    const Copertura largo(area->size(), esercizio), stretto(area->size(), vicino), suResto(area->size(), resto);
    // Near the score panel, where there is one: the side of the screen the
    // pupil looks at least.
    const QPointF verso = preferito.isNull() ? QPointF(area->width(), 0) : preferito.center();

    const Piattaforma::Collocatore colloca = [&](const Piattaforma::MisuraMessaggio &misura) {
        // The best place at one size of type: what it covers of the exercise,
        // then of the rest, then how far its lines are from an easy length to
        // read, then how far it stands from the score panel.
        struct Scelta {
            Piattaforma::Posto posto;
            std::tuple<int, int, int, double> costo{INT_MAX, INT_MAX, 0, 0};
        };
        const auto migliore = [&](double punti, const Copertura &suEsercizio) {
            Scelta s;
            QFont f = carattere;
            f.setPointSizeF(punti);
            const QFontMetrics m(f);
            const int em = qMax(1, m.averageCharWidth());
            // Never narrower than its longest word.
            int parola = 0;
            for (const QString &p : testo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                parola = qMax(parola, m.horizontalAdvance(p));
            for (int colonne = 12; colonne <= 72; colonne += 6) {
                if (colonne * em < parola)
                    continue;
                const QSize box = misura(colonne * em, punti);
                if (box.width() > area->width() || box.height() > area->height())
                    continue;
                const int w = (box.width() + Copertura::Cella - 1) / Copertura::Cella;
                const int h = (box.height() + Copertura::Cella - 1) / Copertura::Cella;
                for (int y = 0; y * Copertura::Cella + box.height() <= area->height(); ++y)
                    for (int x = 0; x * Copertura::Cella + box.width() <= area->width(); ++x) {
                        const int coperto = suEsercizio.Coperte(x, y, w, h);
                        if (coperto > std::get<0>(s.costo))
                            continue;
                        const QPointF centro(x * Copertura::Cella + box.width() / 2.0,
                                             y * Copertura::Cella + box.height() / 2.0);
                        const std::tuple<int, int, int, double> costo{
                            coperto, suResto.Coperte(x, y, w, h), qAbs(colonne - 48),
                            std::hypot(centro.x() - verso.x(), centro.y() - verso.y())};
                        if (costo < s.costo) {
                            s.costo = costo;
                            s.posto = {colonne * em, punti, origine + QPoint(x * Copertura::Cella, y * Copertura::Cella)};
                        }
                    }
            }
            return s;
        };
        // The screen's own type wherever the exercise can stay in view; else a
        // smaller one, down to the desktop's; else the place that covers least.
        Scelta meglio;
        const auto minore = [&](double punti) {
            const double p = qMax(desktop, punti * 0.85);
            return punti > normale && p < normale ? normale : p;
        };
        for (double punti = schermo;; punti = minore(punti)) {
            // Room round the exercise if there is some; close to it if not.
            for (const Copertura *c : {&largo, &stretto}) {
                const Scelta s = migliore(punti, *c);
                if (std::get<0>(s.costo) == 0)
                    return s.posto;
                if (c == &stretto && std::get<0>(s.costo) < std::get<0>(meglio.costo))
                    meglio = s;
            }
            if (punti <= desktop)
                break;
        }
        if (std::get<0>(meglio.costo) != INT_MAX)
            return meglio.posto;
        // Too large for the area at any width: in the middle of the display, as any box.
        const int larghezza = 40 * QFontMetrics(QApplication::font()).averageCharWidth();
        const QSize box = misura(larghezza, desktop);
        const QSize d = Piattaforma::Display();
        return Piattaforma::Posto{larghezza, desktop, QPoint((d.width() - box.width()) / 2, (d.height() - box.height()) / 2)};
    };
    return Piattaforma::MostraMessaggio(testo, titolo, Piattaforma::Icona::Informazione, Piattaforma::Bottoni::Ok,
                                        carattere, colloca);
}
