#include "services/voce.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The one stored sentence, shared by Leggi, Ripeti and UltimaFrase. It returns a reference, so
// that Leggi can assign to it.
QString &ultima()
{
    static QString u;
    return u;
}

// --- Italian -------------------------------------------------------------------

const char *const UnitaIt[] = {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
                               "dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici",
                               "diciassette", "diciotto", "diciannove"};
// Indexed by the tens digit. The first two places are empty because numbers under twenty are taken
// from UnitaIt.
const char *const DecineIt[] = {"", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta",
                                "ottanta", "novanta"};

// 1 to 99. The tens lose their vowel before "uno" and "otto": ventuno, trentotto.
QString SottoCentoIt(int n)
{
    if (n < 20)
        return QLatin1String(UnitaIt[n]);
    QString decina = QLatin1String(DecineIt[n / 10]);
    const int unita = n % 10;
    if (unita == 0)
        return decina;
    if (unita == 1 || unita == 8)
        decina.chop(1);
    return decina + QLatin1String(UnitaIt[unita]);
}

// 1 to 999. "cento" loses its vowel before "otto" and "ottanta": centotto,
// centottanta; it keeps it before "uno" (centouno).
QString SottoMilleIt(int n)
{
    const int centinaia = n / 100, resto = n % 100;
    QString s;
    if (centinaia == 1)
        s = QStringLiteral("cento");
    else if (centinaia > 1)
        s = QLatin1String(UnitaIt[centinaia]) + QStringLiteral("cento");
    if (resto == 0)
        return s;
    const QString r = SottoCentoIt(resto);
    // Below a hundred, the words that begin with "o" are otto and the eighties, so one letter
    // decides: 188 joins "cento" and "ottantotto" into centottantotto.
    if (!s.isEmpty() && r.startsWith(QLatin1Char('o')))
        s.chop(1);
    return s + r;
}

// A word that ends in "tre" after something else takes the accent: ventitré, milletré.
QString Accento(QString parola)
{
    // The length test leaves "tre" alone as it is.
    if (parola.size() > 3 && parola.endsWith(QLatin1String("tre")))
        parola.replace(parola.size() - 1, 1, QChar(0xE9));
    return parola;
}

// "ventuno milioni" is said "ventun milioni", "ventunmila" likewise.
QString Troncato(QString parola)
{
    if (parola.endsWith(QLatin1String("uno")))
        parola.chop(1);
    return parola;
}

QString InteroIt(quint64 n)
{
    if (n == 0)
        return QStringLiteral("zero");
    QStringList parole;
    const quint64 miliardi = n / 1000000000ULL;
    const int milioni = int(n / 1000000ULL % 1000), migliaia = int(n / 1000 % 1000), unita = int(n % 1000);
    if (miliardi == 1)
        parole << QStringLiteral("un miliardo");
    else if (miliardi > 1)
        parole << Troncato(InteroIt(miliardi)) + QStringLiteral(" miliardi");
    if (milioni == 1)
        parole << QStringLiteral("un milione");
    else if (milioni > 1)
        parole << Accento(Troncato(SottoMilleIt(milioni))) + QStringLiteral(" milioni");
    QString ultima;
    if (migliaia == 1)
        ultima = QStringLiteral("mille");
    else if (migliaia > 1)
        ultima = Troncato(SottoMilleIt(migliaia)) + QStringLiteral("mila");
    if (unita > 0)
        ultima += SottoMilleIt(unita);
    if (!ultima.isEmpty())
        parole << Accento(ultima);
    return parole.join(QLatin1Char(' '));
}

// --- English ---------------------------------------------------------------------

const char *const UnitaEn[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                               "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                               "seventeen", "eighteen", "nineteen"};
const char *const DecineEn[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
                                "ninety"};

QString SottoCentoEn(int n)
{
    if (n < 20)
        return QLatin1String(UnitaEn[n]);
    QString s = QLatin1String(DecineEn[n / 10]);
    if (n % 10)
        s += QLatin1Char('-') + QLatin1String(UnitaEn[n % 10]);
    return s;
}

// Zero gives an empty string, so callers must skip empty groups or say "zero" themselves.
QString SottoMilleEn(int n)
{
    const int centinaia = n / 100, resto = n % 100;
    QString s;
    if (centinaia > 0)
        s = QLatin1String(UnitaEn[centinaia]) + QStringLiteral(" hundred");
    if (resto > 0)
        s += (s.isEmpty() ? QString() : QStringLiteral(" and ")) + SottoCentoEn(resto);
    return s;
}

QString InteroEn(quint64 n)
{
    if (n == 0)
        return QStringLiteral("zero");
    // Seven names are enough: the largest quint64 is about 18 quintillion, which fills seven
    // groups of three digits.
    static const char *const scale[] = {"", " thousand", " million", " billion", " trillion", " quadrillion",
                                        " quintillion"};
    QStringList parole;
    int gruppo = 0;
    for (quint64 resto = n; resto > 0; resto /= 1000, ++gruppo) {
        const int g = int(resto % 1000);
        // An empty group is not said, but gruppo still advances, so 1000005 becomes "one million
        // and five".
        if (g == 0)
            continue;
        // "two thousand and five": the last group under a hundred, after larger ones.
        QString s = SottoMilleEn(g) + QLatin1String(scale[gruppo]);
        if (gruppo == 0 && g < 100 && n >= 1000)
            s = QStringLiteral("and ") + s;
        // The groups come out from the lowest up, so each goes in front of those before it.
        parole.prepend(s);
    }
    return parole.join(QLatin1Char(' '));
}

// --- both ------------------------------------------------------------------------

struct Parti {
    bool negativo = false;
    quint64 intero = 0;
    QString decimali;   // the digits said after the comma
};

Parti Scomponi(NumeroFisso n, int decimali)
{
    Parti p;
    p.negativo = n.diecimillesimi < 0;
    // The sign is removed in unsigned arithmetic, because the lowest signed value has no positive
    // counterpart and negating it directly would overflow.
    const quint64 m = p.negativo ? quint64(0) - quint64(n.diecimillesimi) : quint64(n.diecimillesimi);
    p.intero = m / 10000;
    // Padding to four digits keeps the zeros after the comma: 120500 ten-thousandths are 12 and
    // "0500", not 12 and "500".
    p.decimali = QStringLiteral("%1").arg(m % 10000, 4, 10, QLatin1Char('0'));
    // A negative count means as many decimals as are needed: "0500" becomes "05", and "0000"
    // becomes empty, so no comma is said.
    if (decimali < 0) {
        while (p.decimali.endsWith(QLatin1Char('0')))
            p.decimali.chop(1);
    } else {
        // The extra digits are cut, not rounded. A count above four still gives four.
        p.decimali.truncate(decimali);
    }
    return p;
}

// A number as it is written, in words: every digit written is said, the
// integer's leading zeros one by one ("040" is "zero quaranta"), all the
// decimals written. Nothing when it is too long to say.
std::optional<QString> ScrittoInParole(QString intero, const QString &decimali, bool inglese)
{
    intero.remove(QLatin1Char('.'));
    // quint64 holds any 19 digits.
    if (intero.size() > 19)
        return std::nullopt;
    const auto zeri = [](const QString &cifre, qsizetype fino) {
        qsizetype z = 0;
        while (z < fino && cifre[z] == QLatin1Char('0'))
            ++z;
        return z;
    };
    const QString zero = QStringLiteral("zero");
    QStringList parole;
    const qsizetype zi = zeri(intero, intero.size() - 1);
    for (qsizetype k = 0; k < zi; ++k)
        parole << zero;
    const quint64 n = intero.mid(zi).toULongLong();
    // "twenty one": the hyphen of the written form would be said "dash"
    // where the speech service names punctuation.
    parole << (inglese ? InteroEn(n).replace(QLatin1Char('-'), QLatin1Char(' ')) : InteroIt(n));
    if (!decimali.isEmpty()) {
        parole << (inglese ? QStringLiteral("point") : QStringLiteral("virgola"));
        if (inglese) {
            for (QChar c : decimali)
                parole << QLatin1String(UnitaEn[c.digitValue()]);
        } else {
            // The leading zeros one by one, the rest as a number: 05 "zero cinque".
            const qsizetype zd = zeri(decimali, decimali.size());
            if (decimali.size() - zd > 19)
                return std::nullopt;
            for (qsizetype k = 0; k < zd; ++k)
                parole << zero;
            if (zd < decimali.size())
                parole << InteroIt(decimali.mid(zd).toULongLong());
        }
    }
    return parole.join(QLatin1Char(' '));
}

// The name of a place symbol, empty for anything else.
QString NomeDelPosto(const QString &simbolo, bool inglese)
{
    struct Nome {
        const char *simbolo, *it, *en;
    };
    static const Nome nomi[] = {{"u", "unità", "units"},          {"da", "decine", "tens"},
                                {"h", "centinaia", "hundreds"},   {"k", "migliaia", "thousands"},
                                {"uk", "migliaia", "thousands"},  {"uK", "migliaia", "thousands"},
                                {"d", "decimi", "tenths"},        {"c", "centesimi", "hundredths"},
                                {"m", "millesimi", "thousandths"}};
    for (const Nome &n : nomi) {
        if (simbolo == QLatin1String(n.simbolo))
            return QString::fromUtf8(inglese ? n.en : n.it);
    }
    return {};
}

}  // namespace

namespace Voce {

QString InParole(NumeroFisso n, int decimali)
{
    const Parti p = Scomponi(n, decimali);
    QString s = (p.negativo ? QStringLiteral("meno ") : QString()) + InteroIt(p.intero);
    if (p.decimali.isEmpty())
        return s;
    s += QStringLiteral(" virgola");
    // The leading zeros one by one, the rest as a number: 05 "zero cinque".
    int zeri = 0;
    while (zeri < p.decimali.size() && p.decimali[zeri] == QLatin1Char('0'))
        ++zeri;
    for (int k = 0; k < zeri; ++k)
        s += QStringLiteral(" zero");
    // When the decimals are all zeros the loop has already said them, and this test prevents one
    // more "zero".
    if (zeri < p.decimali.size())
        s += QLatin1Char(' ') + InteroIt(p.decimali.mid(zeri).toULongLong());
    return s;
}

QString InParoleInglese(NumeroFisso n, int decimali)
{
    const Parti p = Scomponi(n, decimali);
    QString s = (p.negativo ? QStringLiteral("minus ") : QString()) + InteroEn(p.intero);
    if (p.decimali.isEmpty())
        return s;
    s += QStringLiteral(" point");
    // English says the decimals digit by digit: 12.05 is "twelve point zero five".
    for (QChar c : p.decimali)
        s += QLatin1Char(' ') + QLatin1String(UnitaEn[c.digitValue()]);
    return s;
}

QString FraseDaDire(const QString &testo, const QString &locale)
{
    const bool inglese = QLocale(locale).language() == QLocale::English;
    // The text in pieces: numbers, words, signs, blanks and the rest.
    enum class Tipo { Numero, Parola, Segno, Spazio, Altro };
    struct Pezzo {
        Tipo tipo;
        QString testo;
        std::optional<QString> parole;   // a number, in words
    };
    static const QRegularExpression numero(QStringLiteral("\\G(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?(?!\\d)"));
    const auto lettera = [&](qsizetype i) { return i < testo.size() && testo[i].isLetter(); };
    // The digits of the numbers written: 0 to 9 only.
    const auto cifra = [&](qsizetype i) {
        return i < testo.size() && testo[i] >= QLatin1Char('0') && testo[i] <= QLatin1Char('9');
    };
    QList<Pezzo> pezzi;
    const auto ultimoPieno = [&]() -> const Pezzo * {
        for (auto p = pezzi.crbegin(); p != pezzi.crend(); ++p) {
            if (p->tipo != Tipo::Spazio)
                return &*p;
        }
        return nullptr;
    };
    // Whether a number starts at i, after blanks.
    const auto numeroDa = [&](qsizetype i) {
        while (i < testo.size() && testo[i].isSpace())
            ++i;
        return cifra(i);
    };
    for (qsizetype i = 0; i < testo.size();) {
        const QChar c = testo[i];
        qsizetype j = i + 1;
        Pezzo p{Tipo::Altro, {}, {}};
        if (c.isSpace()) {
            while (j < testo.size() && testo[j].isSpace())
                ++j;
            p.tipo = Tipo::Spazio;
        } else if (c.isLetter()) {
            while (lettera(j))
                ++j;
            const QStringView run = QStringView(testo).mid(i, j - i);
            const Pezzo *prima = ultimoPieno();
            // "2 x 1000", "2x1000": a times sign between numbers.
            if ((run == u"x" || run == u"X") && prima && prima->tipo == Tipo::Numero && numeroDa(j)) {
                p.tipo = Tipo::Segno;
            } else {
                // Digits after letters are part of the word: "Form10".
                while (lettera(j) || cifra(j))
                    ++j;
                p.tipo = Tipo::Parola;
                // A place symbol standing before a number, as in an example
                // ("k 1 = h 10"), is said by its place's name. "da" is also a
                // word ("Parti da 0"), and a symbol alone may be the answer.
                if (run.size() == j - i && run != u"da" && j < testo.size() && testo[j].isSpace() && numeroDa(j))
                    p.parole = NomeDelPosto(run.toString(), inglese);
            }
        } else if (cifra(i)) {
            const QRegularExpressionMatch m = numero.match(testo, i);
            j = m.capturedEnd();
            p.tipo = Tipo::Numero;
            p.parole = ScrittoInParole(m.captured(1), m.captured(2), inglese);
        } else if (QStringView(u"+\u2212-\u00D7\u00F7=<>:").contains(c)) {
            p.tipo = Tipo::Segno;
        }
        p.testo = testo.mid(i, j - i);
        pezzi.append(p);
        i = j;
    }

    const auto parolaSegno = [&](qsizetype k) -> QString {
        const QChar c = pezzi[k].testo[0];
        const auto vicino = [&](qsizetype da, int passo) -> const Pezzo * {
            for (qsizetype n = da + passo; n >= 0 && n < pezzi.size(); n += passo) {
                if (pezzi[n].tipo != Tipo::Spazio)
                    return &pezzi[n];
            }
            return nullptr;
        };
        const Pezzo *prima = vicino(k, -1), *dopo = vicino(k, 1);
        const bool numeroPrima = prima && prima->tipo == Tipo::Numero;
        const bool numeroDopo = dopo && dopo->tipo == Tipo::Numero;
        switch (c.unicode()) {
        case '+': return inglese ? QStringLiteral("plus") : QStringLiteral("più");
        case 0x2212: return inglese ? QStringLiteral("minus") : QStringLiteral("meno");
        // A hyphen is a minus before a number, unless it joins a word to it.
        case '-':
            if (!numeroDopo || (k > 0 && pezzi[k - 1].tipo == Tipo::Parola))
                return {};
            return inglese ? QStringLiteral("minus") : QStringLiteral("meno");
        case 'x':
        case 'X':
        case 0x00D7: return inglese ? QStringLiteral("times") : QStringLiteral("per");
        case ':':
            if (!numeroPrima || !numeroDopo)
                return {};
            [[fallthrough]];
        case 0x00F7: return inglese ? QStringLiteral("divided by") : QStringLiteral("diviso");
        case '=': return inglese ? QStringLiteral("equals") : QStringLiteral("uguale");
        case '<': return inglese ? QStringLiteral("less than") : QStringLiteral("minore di");
        case '>': return inglese ? QStringLiteral("greater than") : QStringLiteral("maggiore di");
        default: return {};
        }
    };

    // Words put in for numbers and signs stand apart from the words and
    // numbers around them: "3da" is "tre da", "3-2" "tre meno due".
    QString detta;
    bool staccaDopo = false;
    bool dopoPausa = false;   // detta ends with a comma put in for a pause
    const auto aggiungi = [&](const QString &parole, bool staccate) {
        if (parole.isEmpty())
            return;
        if (dopoPausa && QStringView(u".,;:!?").contains(parole[0]))
            detta.chop(1);   // the text's own mark in place of the pause
        else if (dopoPausa && !parole[0].isSpace())
            detta += QLatin1Char(' ');
        else if (!detta.isEmpty() && (staccate || staccaDopo) && detta.back().isLetterOrNumber() &&
                 parole[0].isLetterOrNumber())
            detta += QLatin1Char(' ');
        detta += parole;
        staccaDopo = staccate;
        dopoPausa = false;
    };
    // Brackets, colons and semicolons are given as the pause of a comma, which
    // the speech service leaves unsaid unless it names every mark.
    const auto pausa = [&] {
        while (!detta.isEmpty() && detta.back().isSpace())
            detta.chop(1);
        if (detta.isEmpty() || QStringView(u".,;:!?").contains(detta.back()))
            return;
        detta += QLatin1Char(',');
        dopoPausa = true;
        staccaDopo = false;
    };
    // Quotation marks are said ("aperte virgolette") even where the service
    // leaves all other marks unsaid: they are left out.
    static const QString virgolette = QString::fromUtf8("\"«»“”„");
    for (qsizetype k = 0; k < pezzi.size(); ++k) {
        const Pezzo &p = pezzi[k];
        switch (p.tipo) {
        case Tipo::Numero: {
            if (!p.parole) {   // too long: left as written
                aggiungi(p.testo, false);
                break;
            }
            // Two numbers side by side are said apart, with the pause of a
            // comma: "0,5 5,101" is not one number.
            qsizetype n = k - 1;
            while (n >= 0 && pezzi[n].tipo == Tipo::Spazio)
                --n;
            if (n >= 0 && n < k - 1 && pezzi[n].tipo == Tipo::Numero)
                pausa();
            aggiungi(*p.parole, true);
            break;
        }
        case Tipo::Segno: {
            const QString parole = parolaSegno(k);
            if (parole.isEmpty() && p.testo == QLatin1String(":"))
                pausa();
            else
                aggiungi(parole.isEmpty() ? p.testo : parole, !parole.isEmpty());
            break;
        }
        case Tipo::Altro:
            if (virgolette.contains(p.testo))
                break;
            if (QStringView(u"()[];").contains(p.testo[0]))
                pausa();
            else
                aggiungi(p.testo, false);
            break;
        case Tipo::Parola:
            aggiungi(p.parole && !p.parole->isEmpty() ? *p.parole : p.testo, false);
            break;
        default:
            aggiungi(p.testo, false);
            break;
        }
    }
    if (dopoPausa)
        detta.chop(1);
    return detta;
}

QString NomePosto(const QString &simbolo)
{
    return NomeDelPosto(simbolo, QLocale(LocaleVoce()).language() == QLocale::English);
}

QString LocaleVoce()
{
    const QString locale = LocaleLingua();
    return locale.isEmpty() ? QStringLiteral("it") : locale;
}

void Leggi(const QString &testo)
{
    // Kept also while the choice is off: "Ripeti" says it once the choice is on.
    ultima() = testo;
    if (!Stato().LeggiAdAltaVoce)
        return;
    const QString locale = LocaleVoce();
    // The same locale chooses the words and the voice, so the two agree. The wording is done anew
    // at each reading, so a repeat follows the language in use then.
    Piattaforma::Pronuncia(FraseDaDire(testo, locale), locale);
}

void Ripeti()
{
    // Leggi receives the stored string itself and assigns it to itself, which QString allows.
    if (Stato().LeggiAdAltaVoce && !ultima().isEmpty())
        Leggi(ultima());
}

QString UltimaFrase() { return ultima(); }

}  // namespace Voce
