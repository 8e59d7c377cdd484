#include "services/numero.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMassimo = std::numeric_limits<qint64>::max();
constexpr qint64 kMinimo = std::numeric_limits<qint64>::min();

// Only the blank counts: a tab or another space character is a wrong character.
void TogliBlank(QString &testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    if (inizio != 0 || fine != testo.size())
        testo = testo.mid(inizio, fine - inizio);
}

bool Cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool Separatore(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); }

qint64 Satura(__int128 v)
{
    if (v > kMassimo)
        return kMassimo;
    if (v < kMinimo)
        return kMinimo;
    return static_cast<qint64>(v);
}

// A value to write: its sign, whole part and ten-thousandths, kept apart so that
// the whole range of qint64 can be written as a whole number too.
struct Parti {
    bool negativo = false;
    quint64 intero = 0;
    int diecimillesimi = 0;
};

QString Scrivi(Parti v, const QString &schema)
{
    const qsizetype punto = schema.indexOf(QLatin1Char('.'));
    const QStringView parteIntera = punto < 0 ? QStringView(schema) : QStringView(schema).left(punto);
    const QStringView parteDecimale = punto < 0 ? QStringView() : QStringView(schema).mid(punto + 1);

    int zeriInteri = 0;
    bool raggruppa = false;
    bool segnapostoPrima = false;
    bool virgolaInAttesa = false;
    for (QChar c : parteIntera) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (c == QLatin1Char('0'))
                ++zeriInteri;
            if (virgolaInAttesa)
                raggruppa = true;   // a comma only groups when placeholders stand on both sides
            segnapostoPrima = true;
        } else if (c == QLatin1Char(',') && segnapostoPrima) {
            virgolaInAttesa = true;
        }
    }

    // Decimals: as many as the placeholders; the last "0" fixes how many are always written.
    int decimali = 0;
    int decimaliMinimi = 0;
    for (QChar c : parteDecimale) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ++decimali;
            if (c == QLatin1Char('0'))
                decimaliMinimi = decimali;
        }
    }

    // Halves go away from zero, as a pupil rounds by hand.
    if (decimali < 4) {
        int unita = 1;
        for (int i = decimali; i < 4; ++i)
            unita *= 10;
        const int resto = v.diecimillesimi % unita;
        v.diecimillesimi -= resto;
        if (2 * resto >= unita)
            v.diecimillesimi += unita;
        if (v.diecimillesimi == 10000) {
            v.diecimillesimi = 0;
            ++v.intero;
        }
    }

    QString cifreDecimali = QString::number(v.diecimillesimi).rightJustified(4, QLatin1Char('0'));
    if (decimali < 4)
        cifreDecimali.truncate(decimali);
    else
        cifreDecimali = cifreDecimali.leftJustified(decimali, QLatin1Char('0'));
    while (cifreDecimali.size() > decimaliMinimi && cifreDecimali.endsWith(QLatin1Char('0')))
        cifreDecimali.chop(1);

    QString cifreIntere = v.intero == 0 ? QString() : QString::number(v.intero);
    if (cifreIntere.size() < zeriInteri)
        cifreIntere = cifreIntere.rightJustified(zeriInteri, QLatin1Char('0'));
    if (raggruppa) {
        for (qsizetype i = cifreIntere.size() - 3; i > 0; i -= 3)
            cifreIntere.insert(i, QLatin1Char('.'));
    }

    QString risultato;
    // A value that rounds to zero is written without its sign.
    if (v.negativo && (v.intero != 0 || v.diecimillesimi != 0))
        risultato += QLatin1Char('-');
    risultato += cifreIntere;
    // A whole value is written without a comma: "3," reads as a number left unfinished.
    if (!cifreDecimali.isEmpty()) {
        risultato += QLatin1Char(',');
        risultato += cifreDecimali;
    }
    return risultato;
}

quint64 Modulo(qint64 v)
{
    return v < 0 ? 0ULL - static_cast<quint64>(v) : static_cast<quint64>(v);
}

}  // namespace

NumeroFisso NumeroFisso::Frazione(qint64 p, qint64 q)
{
    Q_ASSERT(q != 0);
    if (q == 0)
        return NumeroFisso();
    __int128 numeratore = static_cast<__int128>(p) * 10000;
    __int128 denominatore = q;
    if (denominatore < 0) {
        numeratore = -numeratore;
        denominatore = -denominatore;
    }
    __int128 quoziente = numeratore / denominatore;
    __int128 resto = numeratore % denominatore;
    if (resto < 0) {   // floor, so that 0 <= resto < denominatore
        --quoziente;
        resto += denominatore;
    }
    const __int128 doppio = 2 * resto;
    if (doppio > denominatore || (doppio == denominatore && (quoziente & 1) != 0))
        ++quoziente;
    return DaDiecimillesimi(Satura(quoziente));
}

NumeroFisso NumeroFisso::DaReale(double x)
{
    if (std::isnan(x))
        return NumeroFisso();
    const double prodotto = x * 10000.0;
    if (!std::isfinite(prodotto) || std::fabs(prodotto) >= 9223372036854775808.0)   // 2^63: beyond the range
        return DaDiecimillesimi(prodotto > 0 ? kMassimo : kMinimo);
    // Rounding the product, not the exact binary value of x, takes 0.00025 as the
    // half it stands for (2, the even neighbour) instead of a hair above it.
    const double vicino = std::nearbyint(prodotto);
    return DaDiecimillesimi(static_cast<qint64>(vicino));
}

int RegolaSintassiViolata(QString &testo)
{
    TogliBlank(testo);

    for (QChar c : std::as_const(testo)) {
        if (!Cifra(c) && !Separatore(c) && c != QLatin1Char(','))
            return 13;
    }

    bool virgolaVista = false;
    for (QChar c : std::as_const(testo)) {
        if (c == QLatin1Char(','))
            virgolaVista = true;
        else if (virgolaVista && c == QLatin1Char('.'))
            return 15;
    }

    if (testo.count(QLatin1Char(',')) > 1)
        return 17;

    const qsizetype virgola = testo.indexOf(QLatin1Char(','));
    const QStringView intera = virgola < 0 ? QStringView(testo) : QStringView(testo).left(virgola);
    for (qsizetype posizione = 1; posizione <= intera.size(); ++posizione) {
        const QChar c = intera.at(intera.size() - posizione);
        const bool alSeparatore = posizione % 4 == 0;
        if (!alSeparatore && Separatore(c))
            return 19;
        if (alSeparatore && !Separatore(c))
            return 21;
    }
    return 0;
}

std::optional<NumeroFisso> LeggiNumero(QString &testo)
{
    TogliBlank(testo);

    // Whole digits before the comma (points between groups ignored), decimals after it.
    // A point or blank after the comma, or a second comma, writes no number.
    unsigned __int128 intero = 0;
    constexpr unsigned __int128 kLimiteIntero = static_cast<unsigned __int128>(kMassimo) / 10000 + 1;
    int decimali = 0;          // the first four decimal digits, as ten-thousandths
    int contaDecimali = 0;
    int cifraDopo = -1;        // the fifth decimal digit, when there is one
    bool altroDopo = false;    // a nonzero digit beyond the fifth
    bool virgola = false;
    bool qualcheCifra = false;

    for (QChar c : std::as_const(testo)) {
        if (c == QLatin1Char(' '))
            c = QLatin1Char('.');
        if (Cifra(c)) {
            const int d = c.unicode() - '0';
            qualcheCifra = true;
            if (!virgola) {
                intero = intero * 10 + d;
                if (intero > kLimiteIntero)
                    return std::nullopt;
            } else {
                ++contaDecimali;
                if (contaDecimali <= 4)
                    decimali = decimali * 10 + d;
                else if (contaDecimali == 5)
                    cifraDopo = d;
                else if (d != 0)
                    altroDopo = true;
            }
        } else if (c == QLatin1Char('.')) {
            if (virgola)
                return std::nullopt;
        } else if (c == QLatin1Char(',')) {
            if (virgola)
                return std::nullopt;
            virgola = true;
        }
    }
    if (!qualcheCifra)
        return std::nullopt;

    for (int i = contaDecimali; i < 4; ++i)
        decimali *= 10;
    // More than four decimals: to the nearest ten-thousandth, halves to the even one.
    if (cifraDopo > 5 || (cifraDopo == 5 && (altroDopo || (decimali & 1) != 0)))
        ++decimali;

    const unsigned __int128 totale = intero * 10000 + static_cast<unsigned>(decimali);
    if (totale > static_cast<unsigned __int128>(kMassimo))
        return std::nullopt;
    return NumeroFisso::DaDiecimillesimi(static_cast<qint64>(totale));
}

QString Formatta(NumeroFisso valore, const QString &schema)
{
    const quint64 modulo = Modulo(valore.diecimillesimi);
    Parti p;
    p.negativo = valore.diecimillesimi < 0;
    p.intero = modulo / 10000;
    p.diecimillesimi = static_cast<int>(modulo % 10000);
    return Scrivi(p, schema);
}

QString Formatta(qint64 intero, const QString &schema)
{
    Parti p;
    p.negativo = intero < 0;
    p.intero = Modulo(intero);
    return Scrivi(p, schema);
}
