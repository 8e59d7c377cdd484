#include "services/voce.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

QString &ultima()
{
    static QString u;
    return u;
}

// --- Italian -------------------------------------------------------------------

const char *const UnitaIt[] = {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
                               "dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici",
                               "diciassette", "diciotto", "diciannove"};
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
    if (!s.isEmpty() && r.startsWith(QLatin1Char('o')))
        s.chop(1);
    return s + r;
}

// A word that ends in "tre" after something else takes the accent: ventitré, milletré.
QString Accento(QString parola)
{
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
        parole << Troncato(SottoMilleIt(milioni)) + QStringLiteral(" milioni");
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
    static const char *const scale[] = {"", " thousand", " million", " billion", " trillion", " quadrillion",
                                        " quintillion"};
    QStringList parole;
    int gruppo = 0;
    for (quint64 resto = n; resto > 0; resto /= 1000, ++gruppo) {
        const int g = int(resto % 1000);
        if (g == 0)
            continue;
        // "two thousand and five": the last group under a hundred, after larger ones.
        QString s = SottoMilleEn(g) + QLatin1String(scale[gruppo]);
        if (gruppo == 0 && g < 100 && n >= 1000)
            s = QStringLiteral("and ") + s;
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
    const quint64 m = p.negativo ? quint64(0) - quint64(n.diecimillesimi) : quint64(n.diecimillesimi);
    p.intero = m / 10000;
    p.decimali = QStringLiteral("%1").arg(m % 10000, 4, 10, QLatin1Char('0'));
    if (decimali < 0) {
        while (p.decimali.endsWith(QLatin1Char('0')))
            p.decimali.chop(1);
    } else {
        p.decimali.truncate(decimali);
    }
    return p;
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
    for (QChar c : p.decimali)
        s += QLatin1Char(' ') + QLatin1String(UnitaEn[c.digitValue()]);
    return s;
}

QString FraseDaDire(const QString &testo, const QString &locale)
{
    // A number standing on its own: not a piece of a word, nor the tail of a
    // number already badly written; a minus sign right before it, after a blank.
    static const QRegularExpression numero(
        QStringLiteral("(?<![\\w.,])([-\\x{2212}])?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?(?![\\w])"),
        QRegularExpression::UseUnicodePropertiesOption);
    const bool inglese = QLocale(locale).language() == QLocale::English;
    QString detta;
    qsizetype da = 0;
    for (auto it = numero.globalMatch(testo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString decimali = m.captured(3);
        QString scritto = m.captured(2) + (decimali.isEmpty() ? QString() : QLatin1Char(',') + decimali);
        const auto valore = LeggiNumero(scritto);
        if (!valore)
            continue;   // beyond the range: left as written
        const NumeroFisso n = !m.captured(1).isEmpty() ? NumeroFisso() - *valore : *valore;
        const int cifre = qMin<int>(int(decimali.size()), 4);
        detta += testo.mid(da, m.capturedStart() - da);
        detta += inglese ? InParoleInglese(n, cifre) : InParole(n, cifre);
        da = m.capturedEnd();
    }
    return detta + testo.mid(da);
}

QString NomePosto(const QString &simbolo)
{
    struct Nome {
        const char *simbolo, *it, *en;
    };
    static const Nome nomi[] = {{"u", "unità", "units"},          {"da", "decine", "tens"},
                                {"h", "centinaia", "hundreds"},   {"k", "migliaia", "thousands"},
                                {"uk", "migliaia", "thousands"},  {"uK", "migliaia", "thousands"},
                                {"d", "decimi", "tenths"},        {"c", "centesimi", "hundredths"},
                                {"m", "millesimi", "thousandths"}};
    const bool inglese = QLocale(LocaleVoce()).language() == QLocale::English;
    for (const Nome &n : nomi) {
        if (simbolo == QLatin1String(n.simbolo))
            return QString::fromUtf8(inglese ? n.en : n.it);
    }
    return {};
}

QString PostiInParole(const QString &testo)
{
    // Sentences and clauses: an end mark right after a word, before a blank
    // (never the point of 1.000 nor the sign of 6 : 3), or a new line.
    static const QRegularExpression fine(QStringLiteral("(?<=\\S)[.:;!?](?=\\s|$)|[\\r\\n]"));
    // Runs of letters (an apostrophe keeps a word whole: "c'è").
    static const QRegularExpression parola(QStringLiteral("[\\p{L}']+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString detto;
    qsizetype inizio = 0;
    while (inizio <= testo.size()) {
        const QRegularExpressionMatch f = fine.match(testo, inizio);
        const qsizetype termine = f.hasMatch() ? f.capturedEnd() : testo.size();
        const QString frase = testo.mid(inizio, termine - inizio);
        inizio = termine + (termine == testo.size() ? 1 : 0);
        // Symbols are named only where the clause has no ordinary word.
        QList<QRegularExpressionMatch> simboli;
        bool ordinaria = false;
        for (auto it = parola.globalMatch(frase); it.hasNext() && !ordinaria;) {
            const QRegularExpressionMatch m = it.next();
            if (NomePosto(m.captured()).isEmpty())
                ordinaria = true;
            else
                simboli.append(m);
        }
        if (ordinaria) {
            detto += frase;
            continue;
        }
        qsizetype da = 0;
        for (const QRegularExpressionMatch &m : simboli) {
            detto += frase.mid(da, m.capturedStart() - da) + NomePosto(m.captured());
            da = m.capturedEnd();
        }
        detto += frase.mid(da);
    }
    return detto;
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
    Piattaforma::Pronuncia(FraseDaDire(testo, locale), locale);
}

void Ripeti()
{
    if (Stato().LeggiAdAltaVoce && !ultima().isEmpty())
        Leggi(ultima());
}

QString UltimaFrase() { return ultima(); }

}  // namespace Voce
