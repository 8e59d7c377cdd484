#include "registro/schemi.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace registro {

namespace {

// No exercise and no answer the screens write is near this long: anything
// longer is not read at all.
constexpr int LunghezzaMassima = 120;

// A number as the screens write it and the pupil types it, kept as its digits,
// so that no length nor value can overflow: the whole part without its leading
// zeros ("" for 0), the decimals as written (trailing zeros kept: 0,30 is not
// 0,3 for a pupil who added 5 and 25).
struct Numero {
    QString intero;
    QString decimali;

    // The decimals without trailing zeros: two numbers are equal when their
    // whole parts and these are.
    QString DecimaliSignificativi() const
    {
        qsizetype n = decimali.size();
        while (n > 0 && decimali.at(n - 1) == QLatin1Char('0'))
            --n;
        return decimali.left(n);
    }
    bool operator==(const Numero &o) const
    {
        return intero == o.intero && DecimaliSignificativi() == o.DecimaliSignificativi();
    }
    // The comma moved k places to the right (k < 0: to the left), as x 10^k.
    Numero Spostato(int k) const
    {
        QString cifre = intero + decimali;
        qsizetype virgola = intero.size() + k;
        if (virgola < 0) {
            cifre = QString(-virgola, QLatin1Char('0')) + cifre;
            virgola = 0;
        }
        if (virgola > cifre.size())
            cifre += QString(virgola - cifre.size(), QLatin1Char('0'));
        return Normale(cifre.left(virgola), cifre.mid(virgola));
    }
    static Numero Normale(QString intero, QString decimali)
    {
        qsizetype z = 0;
        while (z < intero.size() && intero.at(z) == QLatin1Char('0'))
            ++z;
        return {intero.mid(z), decimali};
    }
};

// Digits, the grouping point or blank in the whole part, one comma (a lone
// comma at the end too: the counting screens write a whole step as "1,").
std::optional<Numero> Leggi(QStringView testo)
{
    testo = testo.trimmed();
    if (testo.isEmpty() || testo.size() > LunghezzaMassima)
        return std::nullopt;
    QString intero, decimali;
    bool virgola = false;
    for (QChar c : testo) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (virgola ? decimali : intero) += c;
        } else if (c == QLatin1Char(',') && !virgola) {
            virgola = true;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(' ')) && !virgola) {
            // A grouping separator.
        } else {
            return std::nullopt;
        }
    }
    if (intero.isEmpty() && decimali.isEmpty())
        return std::nullopt;
    return Numero::Normale(intero, decimali);
}

// Whole numbers small enough to add: the screens' numbers never pass nine digits.
std::optional<qint64> Intero(const QString &cifre)
{
    if (cifre.size() > 12)
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : cifre)
        v = v * 10 + (c.unicode() - '0');
    return v;
}

std::optional<Numero> DaIntero(qint64 v)
{
    if (v < 0)
        return std::nullopt;
    return Numero::Normale(QString::number(v), QString());
}

// a + b or a - b, exactly; none when negative.
std::optional<Numero> Calcola(const Numero &a, bool togli, const Numero &b)
{
    const qsizetype scala = qMax(a.decimali.size(), b.decimali.size());
    if (scala > 6)
        return std::nullopt;
    const auto scalato = [scala](const Numero &n) {
        return Intero(n.intero + n.decimali + QString(scala - n.decimali.size(), QLatin1Char('0')));
    };
    const auto x = scalato(a), y = scalato(b);
    if (!x || !y)
        return std::nullopt;
    const qint64 r = togli ? *x - *y : *x + *y;
    if (r < 0)
        return std::nullopt;
    QString cifre = QString::number(r);
    if (cifre.size() <= scala)
        cifre = QString(scala - cifre.size() + 1, QLatin1Char('0')) + cifre;
    return Numero::Normale(cifre.left(cifre.size() - scala), cifre.right(scala));
}

// The patterns of the exercises as the screens record them. Each thread has
// its own, so that several may read answers at once.
enum Modello { PerX, PerD, Operazione, Numerazione, ScriviNumero, Tabella, ValoreCifra, CifreDelNumero, CifraCliccata,
               SimboloDi, NomeDi, CifraColonna, Modelli };

const QRegularExpression &Re(Modello m)
{
    static const char *const modelli[Modelli] = {
        "^(\\S+) x (\\S+) =$",
        "^(\\S+) : (\\S+) =$",
        "^(\\S+) ([+-]) (\\S+) =$",
        "^Numerazione ([+-]) (\\S+)(?: da \\S+)?: casella \\d+, dopo (\\S+)$",
        "^(\\d+) \\S+$",
        "^(?:uk|h|da|u|d|c|m) [1-9](?: (?:uk|h|da|u|d|c|m) [1-9]){0,6}$",
        "^\\S+: valore della cifra rossa ([0-9]) \\((\\w+)\\)$",
        "^(I decimi|I centesimi) di (\\S+)$",
        "^([0-9]) \\((\\w+)\\)$",
        "^Simbolo di (\\S+)$",
        "^Nome di (\\S+)$",
        "^(\\S+) ([+-]) (\\S+): cifra (.+)$",
    };
    thread_local std::array<std::optional<QRegularExpression>, Modelli> fatti;
    if (!fatti[m])
        fatti[m].emplace(QString::fromUtf8(modelli[m]));
    return *fatti[m];
}

std::optional<QRegularExpressionMatch> Combacia(Modello modello, const QString &testo)
{
    if (testo.size() > LunghezzaMassima)
        return std::nullopt;
    // The screens write their exercises with single blanks, and so they are read.
    QRegularExpressionMatch m = Re(modello).match(testo);
    if (!m.hasMatch())
        return std::nullopt;
    return m;
}

// The seven places, thousands to thousandths; a place and its mirror across the
// units (tens and tenths, hundreds and hundredths, thousands and thousandths)
// add up to 6.
constexpr int Unita = 3;
int Specchio(int posto) { return 6 - posto; }
int PostoDaSigla(const QString &s)
{
    static const char *const sigle[7] = {"uk", "h", "da", "u", "d", "c", "m"};
    if (s == QLatin1String("k") || s == QLatin1String("uK"))
        return 0;
    for (int i = 0; i < 7; ++i)
        if (s == QLatin1String(sigle[i]))
            return i;
    return -1;
}
int PostoDaNome(const QString &s)
{
    // The names on the buttons of the symbol-to-word screen, in the languages
    // the program ships.
    static const char *const nomi[2][7] = {
        {"migliaio", "centinaio", "decina", "unità", "decimo", "centesimo", "millesimo"},
        {"thousand", "hundred", "ten", "unit", "tenth", "hundredth", "thousandth"},
    };
    for (const auto &lingua : nomi)
        for (int i = 0; i < 7; ++i)
            if (s.compare(QString::fromUtf8(lingua[i]), Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// The number whose digits stand at these places (0 thousands … 6 thousandths).
Numero DaCifre(const std::array<int, 7> &cifre)
{
    QString intero, decimali;
    for (int i = 0; i < 7; ++i)
        (i <= Unita ? intero : decimali) += QChar(u'0' + cifre[i]);
    return Numero::Normale(intero, decimali);
}

// The digits of a number at the seven places; none for a number beyond them.
std::optional<std::array<int, 7>> PostiDi(const Numero &n)
{
    const QString decimali = n.DecimaliSignificativi();
    if (n.intero.size() > Unita + 1 || decimali.size() > 6 - Unita)
        return std::nullopt;
    std::array<int, 7> cifre{};
    for (qsizetype i = 0; i < n.intero.size(); ++i)
        cifre[Unita - i] = n.intero.at(n.intero.size() - 1 - i).unicode() - '0';
    for (qsizetype i = 0; i < decimali.size(); ++i)
        cifre[Unita + 1 + i] = decimali.at(i).unicode() - '0';
    return cifre;
}

bool Scritto(const QString &data, const Numero &n)
{
    const auto d = Leggi(data);
    return d && *d == n;
}

// --- x 10, 100, 1000 and : 10, 100, 1000 ------------------------------------------

struct PerDieci {
    Numero numero;   // v, or the dividend
    int zeri = 0;    // 1, 2 or 3
};

std::optional<PerDieci> LeggiPerDieci(const Risposta &r, bool divisione)
{
    const auto m = Combacia(divisione ? PerD : PerX, r.domanda);
    if (!m)
        return std::nullopt;
    const auto numero = Leggi(m->capturedView(1));
    const auto fattore = Leggi(m->capturedView(2));
    if (!numero || !fattore || !fattore->DecimaliSignificativi().isEmpty())
        return std::nullopt;
    int zeri = 0;
    if (fattore->intero == QLatin1String("10"))
        zeri = 1;
    else if (fattore->intero == QLatin1String("100"))
        zeri = 2;
    else if (fattore->intero == QLatin1String("1000"))
        zeri = 3;
    else
        return std::nullopt;
    // The exercise read is the one the answer was expected for.
    const auto attesa = Leggi(r.attesa);
    if (!attesa || !(*attesa == numero->Spostato(divisione ? -zeri : zeri)))
        return std::nullopt;
    return PerDieci{*numero, zeri};
}

// 2,5 x 10 -> 2,50: the whole numbers' rule, as many zeros as the factor has
// written after a number that has decimals. A whole number takes them rightly.
// Division has no such mistake of its own: the whole numbers' rule there takes
// zeros away, which is right while the dividend has them, and the dividends
// shown with decimals never end in a zero.
bool ZeriInFondo(const PerDieci &e, const Numero &data)
{
    const QString decimali = e.numero.DecimaliSignificativi();
    return !decimali.isEmpty() && data.intero == e.numero.intero &&
           data.decimali == decimali + QString(e.zeri, QLatin1Char('0'));
}

// 2,5 x 10 -> 0,25 and 2,5 : 10 -> 25: the comma moved as many places as the
// factor has zeros, the other way.
bool VirgolaAlContrario(const PerDieci &e, const Numero &data, bool divisione)
{
    return data == e.numero.Spostato(divisione ? e.zeri : -e.zeri);
}

// --- Adding and taking away --------------------------------------------------------

// 0,5 + 0,25 -> 0,30: the whole parts added as they are, and the decimals
// after the comma as another whole number (5 + 25), written as the sum comes
// or, as by a pupil who lines the decimals up on the right, with the zeros that
// keep the longer one's length (2,3 - 0,01 -> 2,2 or 2,02).
bool DecimaliComeInteri(const Risposta &r, const Numero &a, bool togli, const Numero &b)
{
    const auto attesa = Leggi(r.attesa);
    const auto giusta = Calcola(a, togli, b);
    if (!attesa || !giusta || !(*attesa == *giusta))
        return false;
    const auto ia = Intero(a.intero), ib = Intero(b.intero);
    const auto da = Intero(a.decimali), db = Intero(b.decimali);
    if (!ia || !ib || !da || !db)
        return false;
    const qint64 intero = togli ? *ia - *ib : *ia + *ib;
    const qint64 decimali = togli ? *da - *db : *da + *db;
    if (intero < 0 || decimali < 0)
        return false;
    const auto d = Leggi(r.data);
    const auto i = DaIntero(intero);
    if (!d || !i || d->intero != i->intero)
        return false;
    const QString scritti = QString::number(decimali);
    const qsizetype lunghezza = qMax(a.decimali.size(), b.decimali.size());
    const QString allineati = QString(qMax<qsizetype>(0, lunghezza - scritti.size()), QLatin1Char('0')) + scritti;
    // Decimals that come to nothing may be left out: 0,5 - 0,05 -> 0.
    const QString nessuno = decimali == 0 ? QString() : scritti;
    for (const QString &c : {scritti, allineati, nessuno}) {
        // The thinking that gives the right number explains no mistake.
        if (d->decimali == c && !(Numero{i->intero, c} == *giusta))
            return true;
    }
    return false;
}

bool DecimaliComeInteri(const Risposta &r)
{
    if (r.schermata == QLatin1String("Form10")) {
        if (r.tipo < 3 || r.tipo > 10)
            return false;
        const auto m = Combacia(Operazione, r.domanda);
        if (!m)
            return false;
        const auto a = Leggi(m->capturedView(1)), b = Leggi(m->capturedView(3));
        return a && b && DecimaliComeInteri(r, *a, m->captured(2) == QLatin1String("-"), *b);
    }
    // The counting screens: each box is the one before it and a step.
    const auto m = Combacia(Numerazione, r.domanda);
    if (!m)
        return false;
    const auto passo = Leggi(m->capturedView(2)), prima = Leggi(m->capturedView(3));
    return passo && prima && DecimaliComeInteri(r, *prima, m->captured(1) == QLatin1String("-"), *passo);
}

// --- Names of the places ------------------------------------------------------------

// Read where a place is named or asked and the answer puts a digit at one.
// "Completa l'unità" asks for a number and names no place, and "Riconosci le
// unità" asks the units, the one place that is its own mirror: neither can
// show this confusion apart from any other mistake.
bool NomiDeiPosti(const Risposta &r)
{
    const QString &s = r.schermata;
    if (s == QLatin1String("Form10") && r.tipo == 1) {
        // "3 decimi" is 0,3, and 30 when the tenths are taken for tens: the
        // count the other way of the units, as many places.
        const auto m = Combacia(ScriviNumero, r.domanda);
        const auto attesa = Leggi(r.attesa);
        if (!m || !attesa)
            return false;
        const auto n = Leggi(m->capturedView(1));
        if (!n)
            return false;
        for (int k = 1; k <= 3; ++k)
            if (n->Spostato(-k) == *attesa)
                return Scritto(r.data, n->Spostato(k));
        return false;
    }
    if (s == QLatin1String("Form10") && r.tipo == 2) {
        // "da 5 d 3" is 50,3: any of its digits put at the mirror place (0,35,
        // 30,5, 5,03 …), the places of the others kept.
        const auto m = Combacia(Tabella, r.domanda);
        if (!m)
            return false;
        const QStringList parti = r.domanda.split(QLatin1Char(' '));
        std::array<int, 7> cifre{};
        QList<int> posti;
        for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
            const int p = PostoDaSigla(parti[i]);
            if (p < 0 || cifre[p] != 0)
                return false;
            cifre[p] = parti[i + 1].toInt();
            posti << p;
        }
        const auto attesa = Leggi(r.attesa);
        if (!attesa || !(DaCifre(cifre) == *attesa))
            return false;
        for (int maschera = 1; maschera < (1 << posti.size()); ++maschera) {
            std::array<int, 7> scambiate{};
            bool libero = true, mosso = false;
            for (int i = 0; i < posti.size(); ++i) {
                const int p = (maschera >> i) & 1 ? Specchio(posti[i]) : posti[i];
                mosso = mosso || p != posti[i];
                libero = libero && scambiate[p] == 0;
                scambiate[p] = cifre[posti[i]];
            }
            if (libero && mosso && Scritto(r.data, DaCifre(scambiate)))
                return true;
        }
        return false;
    }
    if (s == QLatin1String("Form16")) {
        // "34,5: valore della cifra rossa 5 (d)" is 0,5, and 50 as tens.
        const auto m = Combacia(ValoreCifra, r.domanda);
        if (!m)
            return false;
        const int p = PostoDaSigla(m->captured(2));
        const int cifra = m->captured(1).toInt();
        if (p < 0 || p == Unita || cifra == 0)
            return false;
        std::array<int, 7> giusta{}, specchio{};
        giusta[p] = cifra;
        specchio[Specchio(p)] = cifra;
        const auto attesa = Leggi(r.attesa);
        return attesa && DaCifre(giusta) == *attesa && Scritto(r.data, DaCifre(specchio));
    }
    if (s == QLatin1String("Form21") || s == QLatin1String("Form22")) {
        // "I decimi di 34,5", and the digit clicked with its place, "3 (da)":
        // the number's own digit there.
        const auto domanda = Combacia(CifreDelNumero, r.domanda);
        const auto cliccata = Combacia(CifraCliccata, r.data);
        if (!domanda || !cliccata)
            return false;
        const int chiesto = domanda->captured(1) == QLatin1String("I decimi") ? 4 : 5;
        const auto n = Leggi(domanda->capturedView(2));
        const auto cifre = n ? PostiDi(*n) : std::nullopt;
        const int posto = PostoDaSigla(cliccata->captured(2));
        if (!cifre || posto != Specchio(chiesto) || (*cifre)[posto] != cliccata->captured(1).toInt())
            return false;
        // What was expected: the digit asked, or the button of a number without it.
        const QString giusta =
            QStringLiteral("%1 (%2)").arg((*cifre)[chiesto]).arg(QLatin1String(chiesto == 4 ? "d" : "c"));
        const bool mostrata = n->DecimaliSignificativi().size() >= chiesto - Unita;
        return mostrata ? r.attesa == giusta : !r.attesa.trimmed().isEmpty() && !Combacia(CifraCliccata, r.attesa);
    }
    if (s == QLatin1String("FormSimL")) {
        // "Simbolo di decimo": the abbreviation expected, and the one clicked.
        const auto m = Combacia(SimboloDi, r.domanda);
        const int chiesto = PostoDaSigla(r.attesa.trimmed());
        return m && chiesto >= 0 && chiesto != Unita && PostoDaNome(m->captured(1)) == chiesto &&
               PostoDaSigla(r.data.trimmed()) == Specchio(chiesto);
    }
    if (s == QLatin1String("FormSimL1")) {
        // "Nome di d", and the name clicked.
        const auto m = Combacia(NomeDi, r.domanda);
        if (!m)
            return false;
        const int chiesto = PostoDaSigla(m->captured(1));
        return chiesto >= 0 && chiesto != Unita && PostoDaNome(r.attesa.simplified()) == chiesto &&
               PostoDaNome(r.data.simplified()) == Specchio(chiesto);
    }
    return false;
}

// --- Columns -------------------------------------------------------------------------

// The columns of the column screens, hundreds to thousandths.
constexpr int Colonne = 6;
using Cifre = std::array<int, Colonne>;

std::optional<Cifre> CifreDi(const Numero &n)
{
    if (n.intero.size() > 3 || n.decimali.size() > 3)
        return std::nullopt;
    Cifre c{};
    const QString intero = QString(3 - n.intero.size(), QLatin1Char('0')) + n.intero;
    const QString decimali = n.decimali + QString(3 - n.decimali.size(), QLatin1Char('0'));
    for (int i = 0; i < 3; ++i) {
        c[i] = intero.at(i).unicode() - '0';
        c[3 + i] = decimali.at(i).unicode() - '0';
    }
    return c;
}

struct Colonna {
    Cifre sopra{}, sotto{};
    int colonna = 0;
    int scritta = 0;
    int attesa = 0;
};

std::optional<Colonna> LeggiColonna(const Risposta &r, QLatin1Char segno)
{
    const auto m = Combacia(CifraColonna, r.domanda);
    if (!m || m->captured(2) != QString(segno))
        return std::nullopt;
    static const char *const nomi[Colonne] = {"delle centinaia", "delle decine", "delle unità",
                                              "dei decimi",      "dei centesimi", "dei millesimi"};
    Colonna c;
    c.colonna = -1;
    for (int i = 0; i < Colonne; ++i)
        if (m->captured(4) == QString::fromUtf8(nomi[i]))
            c.colonna = i;
    const auto a = Leggi(m->capturedView(1)), b = Leggi(m->capturedView(3));
    if (c.colonna < 0 || !a || !b)
        return std::nullopt;
    const auto sopra = CifreDi(*a), sotto = CifreDi(*b);
    const QString scritta = r.data.trimmed(), attesa = r.attesa.trimmed();
    const auto cifra = [](const QString &t) {
        return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9') ? t.at(0).unicode() - '0'
                                                                                            : -1;
    };
    c.scritta = cifra(scritta);
    c.attesa = cifra(attesa);
    if (!sopra || !sotto || c.scritta < 0 || c.attesa < 0)
        return std::nullopt;
    c.sopra = *sopra;
    c.sotto = *sotto;
    return c;
}

// The digit written is the column's two digits added, without the carry that
// the column on its right gave.
bool RiportoDimenticato(const Risposta &r)
{
    const auto c = LeggiColonna(r, QLatin1Char('+'));
    if (!c)
        return false;
    int riporto = 0;
    for (int i = Colonne - 1; i > c->colonna; --i)
        riporto = (c->sopra[i] + c->sotto[i] + riporto) / 10;
    const int somma = c->sopra[c->colonna] + c->sotto[c->colonna];
    return (somma + riporto) % 10 == c->attesa && riporto == 1 && c->scritta == somma % 10;
}

// The digit written is the larger of the column's two taken from the smaller,
// whichever is on top, where that is not the digit due.
bool SottrazioneRovesciata(const Risposta &r)
{
    const auto c = LeggiColonna(r, QLatin1Char('-'));
    if (!c)
        return false;
    int prestito = 0;
    for (int i = Colonne - 1; i > c->colonna; --i)
        prestito = c->sopra[i] - c->sotto[i] - prestito < 0 ? 1 : 0;
    const int sopra = c->sopra[c->colonna], sotto = c->sotto[c->colonna];
    const int dovuta = (sopra - sotto - prestito + 10) % 10;
    const int rovesciata = sopra > sotto ? sopra - sotto : sotto - sopra;
    return dovuta == c->attesa && rovesciata != dovuta && c->scritta == rovesciata;
}

}  // namespace

QString NomeSchema(Schema s)
{
    switch (s) {
    case Schema::ZeriInFondo: return QStringLiteral("Aggiunge zeri in fondo");
    case Schema::VirgolaAlContrario: return QStringLiteral("Sposta la virgola dalla parte sbagliata");
    case Schema::DecimaliComeInteri: return QStringLiteral("Calcola i decimali come numeri interi");
    case Schema::NomiDeiPosti: return QStringLiteral("Confonde decimi e decine, centesimi e centinaia");
    case Schema::SottrazioneRovesciata: return QStringLiteral("Toglie la cifra minore dalla maggiore");
    case Schema::RiportoDimenticato: return QStringLiteral("Dimentica il riporto");
    }
    return {};
}

QList<Schema> SchemiDi(const Risposta &r)
{
    QList<Schema> schemi;
    if (r.esito != Esito::Sbagliata || r.data.size() > LunghezzaMassima || r.domanda.size() > LunghezzaMassima ||
        r.attesa.size() > LunghezzaMassima)
        return schemi;
    const QString &s = r.schermata;
    if (s == QLatin1String("Formx10") || s == QLatin1String("Formd10")) {
        const bool divisione = s == QLatin1String("Formd10");
        const auto e = LeggiPerDieci(r, divisione);
        const auto data = e ? Leggi(r.data) : std::nullopt;
        if (data && !divisione && ZeriInFondo(*e, *data))
            schemi << Schema::ZeriInFondo;
        if (data && VirgolaAlContrario(*e, *data, divisione))
            schemi << Schema::VirgolaAlContrario;
    } else if (s == QLatin1String("FormCola")) {
        if (RiportoDimenticato(r))
            schemi << Schema::RiportoDimenticato;
    } else if (s == QLatin1String("FormColb")) {
        if (SottrazioneRovesciata(r))
            schemi << Schema::SottrazioneRovesciata;
    } else {
        static const QStringList numerazioni = {QStringLiteral("Form12"), QStringLiteral("Form13"),
                                                QStringLiteral("Form14"), QStringLiteral("Form15"),
                                                QStringLiteral("Form18"), QStringLiteral("Form19")};
        if ((s == QLatin1String("Form10") || numerazioni.contains(s)) && DecimaliComeInteri(r))
            schemi << Schema::DecimaliComeInteri;
        if (NomiDeiPosti(r))
            schemi << Schema::NomiDeiPosti;
    }
    return schemi;
}

QList<SchemaTrovato> SchemiTrovati(const QList<Risposta> &risposte)
{
    struct Gruppo {
        int sbagliate = 0;
        std::array<QList<Risposta>, NumeroSchemi> spiegate;
    };
    QHash<std::pair<QString, int>, Gruppo> gruppi;
    for (const Risposta &r : risposte) {
        if (r.esito != Esito::Sbagliata)
            continue;
        Gruppo &g = gruppi[{r.schermata, r.tipo}];
        ++g.sbagliate;
        for (Schema s : SchemiDi(r))
            g.spiegate[int(s)] << r;
    }
    QList<SchemaTrovato> trovati;
    for (auto i = gruppi.cbegin(); i != gruppi.cend(); ++i) {
        for (int s = 0; s < NumeroSchemi; ++s) {
            const QList<Risposta> &prove = i->spiegate[s];
            if (prove.size() < MinimoSpiegate || 2 * prove.size() < i->sbagliate)
                continue;
            SchemaTrovato t;
            t.schema = Schema(s);
            t.schermata = i.key().first;
            t.tipo = i.key().second;
            t.spiegate = int(prove.size());
            t.sbagliate = i->sbagliate;
            t.prove = prove;
            std::stable_sort(t.prove.begin(), t.prove.end(),
                             [](const Risposta &a, const Risposta &b) { return a.quando > b.quando; });
            trovati << t;
        }
    }
    std::sort(trovati.begin(), trovati.end(), [](const SchemaTrovato &a, const SchemaTrovato &b) {
        return std::tuple(-a.spiegate, a.schermata, a.tipo, int(a.schema)) <
               std::tuple(-b.spiegate, b.schermata, b.tipo, int(b.schema));
    });
    return trovati;
}

}  // namespace registro
