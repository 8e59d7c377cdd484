#include "registro/confronti.h"

#include <QHash>
#include <algorithm>

namespace registro {

namespace {

// A number as written: its whole part, and its decimals trailing zeros and
// all (their number is what the pupil sees). Digits are compared as text, so
// that no length overflows, and leading zeros of a whole part do not count.
struct Scritto {
    QStringView intero;
    QStringView decimali;
    bool valido = false;
};

Scritto Leggi(QStringView t)
{
    Scritto n;
    t = t.trimmed();
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    const QStringView intero = virgola < 0 ? t : t.left(virgola);
    const QStringView decimali = virgola < 0 ? QStringView() : t.mid(virgola + 1);
    if (intero.isEmpty() || (virgola >= 0 && decimali.isEmpty()))
        return n;
    for (QStringView parte : {intero, decimali})
        for (QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return n;
    n.intero = intero;
    n.decimali = decimali;
    n.valido = true;
    return n;
}

int Segno3(int c) { return (c > 0) - (c < 0); }

// Two runs of digits read as whole numbers.
int CfrCifre(QStringView a, QStringView b)
{
    auto senzaZeri = [](QStringView s) {
        qsizetype i = 0;
        while (i < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    a = senzaZeri(a);
    b = senzaZeri(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Segno3(a.compare(b));
}

// Decimals by value: the shorter padded with zeros on the right.
int CfrDecimali(QStringView a, QStringView b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = i < a.size() ? a[i] : QLatin1Char('0');
        const QChar y = i < b.size() ? b[i] : QLatin1Char('0');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int CfrValore(const Scritto &a, const Scritto &b)
{
    if (const int c = CfrCifre(a.intero, b.intero))
        return c;
    return CfrDecimali(a.decimali, b.decimali);
}

Segno DaConfronto(int c) { return c < 0 ? Segno::Minore : c > 0 ? Segno::Maggiore : Segno::Uguale; }

Segno Rovescio(Segno s)
{
    return s == Segno::Minore ? Segno::Maggiore : s == Segno::Maggiore ? Segno::Minore : Segno::Uguale;
}

bool ZeroDopo(const Scritto &n) { return !n.decimali.isEmpty() && n.decimali[0] == QLatin1Char('0'); }

TipoCoppia TipoDiScritti(const Scritto &a, const Scritto &b)
{
    if (!a.valido || !b.valido || CfrCifre(a.intero, b.intero) != 0)
        return TipoCoppia::Controllo;
    const qsizetype la = a.decimali.size(), lb = b.decimali.size();
    if ((la == 0) != (lb == 0))
        return TipoCoppia::InteroEDecimale;
    if (la == lb)
        return TipoCoppia::StessaLunghezza;
    const int valore = CfrDecimali(a.decimali, b.decimali);
    if (valore == 0)
        return TipoCoppia::UgualiConZeri;
    const Scritto &lungo = la > lb ? a : b;
    const Scritto &corto = la > lb ? b : a;
    if ((valore > 0) == (la > lb))
        return TipoCoppia::PiuLungoMaggiore;
    // The shorter is larger. When even the decimals read as a whole number
    // put the shorter first (0,9 and 0,08: 9 > 8), every way of thinking gets
    // it right: it tells them apart no better than a control.
    if (CfrCifre(lungo.decimali, corto.decimali) < 0)
        return TipoCoppia::Controllo;
    // The zero rule tells 4,7 and 4,08 apart only when the shorter has no
    // zero of its own there (4,07 and 4,008 are read as 7 and 8 by both).
    if (ZeroDopo(lungo) && !ZeroDopo(corto))
        return TipoCoppia::ZeroDopoVirgola;
    return TipoCoppia::PiuCortoMaggiore;
}

const QString DomandaCrescente = QStringLiteral("Ordina dal minore al maggiore: ");
const QString DomandaDecrescente = QStringLiteral("Ordina dal maggiore al minore: ");
const QString SeparatoreCoppia = QStringLiteral(" ? ");

}  // namespace

TipoCoppia TipoDi(const QString &a, const QString &b) { return TipoDiScritti(Leggi(a), Leggi(b)); }

Segno SegnoGiusto(const QString &a, const QString &b)
{
    const Scritto x = Leggi(a), y = Leggi(b);
    if (!x.valido || !y.valido)
        return Segno::Uguale;
    return DaConfronto(CfrValore(x, y));
}

QString TestoSegno(Segno s)
{
    switch (s) {
    case Segno::Minore: return QStringLiteral("<");
    case Segno::Maggiore: return QStringLiteral(">");
    case Segno::Uguale: break;
    }
    return QStringLiteral("=");
}

bool SegnoDaTesto(const QString &t, Segno *s)
{
    const QString n = t.trimmed();
    Segno letto;
    if (n == QLatin1String("<"))
        letto = Segno::Minore;
    else if (n == QLatin1String(">"))
        letto = Segno::Maggiore;
    else if (n == QLatin1String("="))
        letto = Segno::Uguale;
    else
        return false;
    if (s)
        *s = letto;
    return true;
}

Ragionamento Gruppo(Ragionamento r)
{
    switch (r) {
    case Ragionamento::PiuLungoIntero: return Ragionamento::PiuLungo;
    case Ragionamento::PiuCortoSottoZero: return Ragionamento::PiuCorto;
    default: return r;
    }
}

QString NomeRagionamento(Ragionamento r)
{
    switch (r) {
    case Ragionamento::PocheRisposte: return QStringLiteral("non ancora abbastanza risposte");
    case Ragionamento::NonClassificato: return QStringLiteral("Non classificato");
    case Ragionamento::PiuLungo: return QStringLiteral("Più lungo = più grande");
    case Ragionamento::PiuLungoIntero:
        return QStringLiteral("Più lungo = più grande (legge i decimali come un numero intero)");
    case Ragionamento::PiuCorto: return QStringLiteral("Più corto = più grande");
    case Ragionamento::PiuCortoSottoZero:
        return QStringLiteral("Più corto = più grande (decimali sotto lo zero o frazioni rovesciate)");
    case Ragionamento::EspertoApparente: return QStringLiteral("Esperto apparente");
    case Ragionamento::Esperto: return QStringLiteral("Esperto");
    }
    return QString();
}

Segno SegnoDi(Ragionamento r, const QString &a, const QString &b)
{
    const Scritto x = Leggi(a), y = Leggi(b);
    if (!x.valido || !y.valido)
        return Segno::Uguale;
    const Segno giusto = DaConfronto(CfrValore(x, y));
    // Every misreading below is of the decimals of one whole part: the whole
    // parts, when they differ, decide for every way of thinking.
    if (CfrCifre(x.intero, y.intero) != 0)
        return giusto;
    const qsizetype lx = x.decimali.size(), ly = y.decimali.size();
    const bool entrambiDecimali = lx > 0 && ly > 0;
    switch (r) {
    case Ragionamento::PiuLungo:
    case Ragionamento::PiuLungoIntero:
        // A whole number against its decimal is read by value: 3 < 3,4, 3 = 3,0.
        if (!entrambiDecimali)
            return giusto;
        // A zero after the comma makes it small, whatever follows.
        if (r == Ragionamento::PiuLungo && ZeroDopo(x) != ZeroDopo(y))
            return ZeroDopo(x) ? Segno::Minore : Segno::Maggiore;
        // The decimals as a whole number: 4,63 > 4,8 since 63 > 8; as many,
        // the longer is larger: 0,06 > 0,6.
        if (const int c = CfrCifre(x.decimali, y.decimali))
            return DaConfronto(c);
        return lx == ly ? Segno::Uguale : lx > ly ? Segno::Maggiore : Segno::Minore;
    case Ragionamento::PiuCorto:
    case Ragionamento::PiuCortoSottoZero:
        // A decimal below its whole number, below zero: 0 > 0,6, 3 > 3,4.
        if (r == Ragionamento::PiuCortoSottoZero && (lx == 0) != (ly == 0))
            return lx == 0 ? Segno::Maggiore : Segno::Minore;
        if (!entrambiDecimali)
            return giusto;
        // Tenths are larger than hundredths: 0,3 > 0,35, also 0,8 > 0,80.
        if (lx != ly)
            return lx < ly ? Segno::Maggiore : Segno::Minore;
        // Reversed fractions: 0,1 > 0,9, "a tenth is bigger".
        return r == Ragionamento::PiuCortoSottoZero ? Rovescio(giusto) : giusto;
    case Ragionamento::EspertoApparente:
        // Knows the usual pairs, but a zero more makes it larger: 0,80 > 0,8.
        if (entrambiDecimali && lx != ly && giusto == Segno::Uguale)
            return lx > ly ? Segno::Maggiore : Segno::Minore;
        return giusto;
    case Ragionamento::PocheRisposte:
    case Ragionamento::NonClassificato:
    case Ragionamento::Esperto:
        break;
    }
    return giusto;
}

QList<Confronto> ConfrontiDi(const QList<Risposta> &righe)
{
    QList<Confronto> confronti;
    // The last counted row of each screen: a retry follows a wrong answer to
    // the same question. A refused row is no answer, and leaves it as it was.
    QHash<QString, const Risposta *> ultima;
    for (const Risposta &r : righe) {
        if (r.esito == Esito::Rifiutata)
            continue;
        const bool coppia = r.schermata == QLatin1String("Formmag") || r.schermata == QLatin1String("FormConfronti");
        const bool ordine = r.schermata == QLatin1String("Formord");
        if (!coppia && !ordine)
            continue;
        const Risposta *prima = ultima.value(r.schermata);
        ultima.insert(r.schermata, &r);
        if (prima && prima->domanda == r.domanda && prima->esito != Esito::Giusta)
            continue;

        auto aggiungi = [&](const QString &a, const QString &b, Segno detto, bool giusto) {
            Confronto c;
            c.a = a;
            c.b = b;
            c.detto = detto;
            c.tipo = TipoDi(a, b);
            c.giusto = giusto;
            c.quando = r.quando;
            c.schermata = r.schermata;
            c.domanda = r.domanda;
            confronti << c;
        };

        if (coppia) {
            const qsizetype q = r.domanda.indexOf(SeparatoreCoppia);
            Segno detto;
            if (q < 0 || !SegnoDaTesto(r.data, &detto))
                continue;
            const QString a = r.domanda.left(q).trimmed();
            const QString b = r.domanda.mid(q + SeparatoreCoppia.size()).trimmed();
            const Scritto x = Leggi(a), y = Leggi(b);
            if (!x.valido || !y.valido)
                continue;
            aggiungi(a, b, detto, DaConfronto(CfrValore(x, y)) == detto);
            continue;
        }

        const bool crescente = r.domanda.startsWith(DomandaCrescente);
        if (!crescente && !r.domanda.startsWith(DomandaDecrescente))
            continue;
        const qsizetype inizio = (crescente ? DomandaCrescente : DomandaDecrescente).size();
        const QStringList proposti = r.domanda.mid(inizio).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList scelti = r.data.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The pupil's order holds the numbers proposed, as many times each:
        // else the row is not one this reading knows.
        QStringList a = proposti, b = scelti;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (scelti.size() < 2 || a != b)
            continue;
        QList<Scritto> numeri;
        for (const QString &s : scelti)
            numeri << Leggi(s);
        if (std::any_of(numeri.cbegin(), numeri.cend(), [](const Scritto &n) { return !n.valido; }))
            continue;
        // x before y says x < y going up, x > y going down.
        for (qsizetype i = 1; i < scelti.size(); ++i) {
            const int c = CfrValore(numeri[i - 1], numeri[i]);
            aggiungi(scelti[i - 1], scelti[i], crescente ? Segno::Minore : Segno::Maggiore,
                     crescente ? c <= 0 : c >= 0);
        }
    }
    return confronti;
}

Diagnosi Classifica(const QList<Confronto> &confronti)
{
    Diagnosi d;
    for (const Confronto &c : confronti) {
        ConteggioTipo &t = d.tipi[Indice(c.tipo)];
        ++t.risposte;
        t.giuste += c.giusto ? 1 : 0;
    }
    auto conteggio = [&](TipoCoppia k) { return d.tipi[Indice(k)]; };
    auto abbastanza = [&](TipoCoppia k) { return conteggio(k).risposte >= MinimoPerTipo; };
    auto giusto = [&](TipoCoppia k) {
        return abbastanza(k) && conteggio(k).giuste * 4 >= conteggio(k).risposte * 3;
    };
    auto sbagliato = [&](TipoCoppia k) { return abbastanza(k) && conteggio(k).giuste * 4 <= conteggio(k).risposte; };
    auto mezzoSbagliato = [&](TipoCoppia k) {
        return abbastanza(k) && conteggio(k).giuste * 2 <= conteggio(k).risposte;
    };
    auto manca = [&](TipoCoppia k) {
        const int n = MinimoPerTipo - conteggio(k).risposte;
        if (n > 0) {
            d.mancano += n;
            d.tipiMancanti << k;
        }
    };

    using T = TipoCoppia;
    QList<T> decisivi{T::PiuLungoMaggiore, T::PiuCortoMaggiore};
    auto esito = [&](Ragionamento r) {
        d.ragionamento = r;
        for (auto c = confronti.crbegin(); c != confronti.crend(); ++c)
            if (decisivi.contains(c->tipo))
                d.prove << *c;
        return d;
    };

    manca(T::PiuLungoMaggiore);
    manca(T::PiuCortoMaggiore);
    if (d.mancano > 0)
        return esito(Ragionamento::PocheRisposte);
    // Wrong on pairs every way of thinking gets right: guesses, or not reading.
    if (abbastanza(T::Controllo) && !giusto(T::Controllo)) {
        decisivi = {T::Controllo};
        return esito(Ragionamento::NonClassificato);
    }
    if (giusto(T::PiuLungoMaggiore) && sbagliato(T::PiuCortoMaggiore)) {
        if (abbastanza(T::ZeroDopoVirgola))
            decisivi << T::ZeroDopoVirgola;
        return esito(sbagliato(T::ZeroDopoVirgola) ? Ragionamento::PiuLungoIntero : Ragionamento::PiuLungo);
    }
    if (sbagliato(T::PiuLungoMaggiore) && giusto(T::PiuCortoMaggiore)) {
        bool sottoZero = false;
        for (T k : {T::InteroEDecimale, T::StessaLunghezza})
            if (mezzoSbagliato(k)) {
                decisivi << k;
                sottoZero = true;
            }
        return esito(sottoZero ? Ragionamento::PiuCortoSottoZero : Ragionamento::PiuCorto);
    }
    if (giusto(T::PiuLungoMaggiore) && giusto(T::PiuCortoMaggiore)) {
        bool apparente = false;
        for (T k : {T::ZeroDopoVirgola, T::UgualiConZeri, T::InteroEDecimale})
            if (abbastanza(k) && !giusto(k)) {
                decisivi << k;
                apparente = true;
            }
        if (apparente)
            return esito(Ragionamento::EspertoApparente);
        decisivi << T::ZeroDopoVirgola << T::UgualiConZeri;
        if (abbastanza(T::InteroEDecimale))
            decisivi << T::InteroEDecimale;
        if (abbastanza(T::ZeroDopoVirgola) && abbastanza(T::UgualiConZeri))
            return esito(Ragionamento::Esperto);
        // Right on the usual pairs: only the harder ones tell an expert from
        // an apparent one (equal pairs come only from the test).
        manca(T::ZeroDopoVirgola);
        manca(T::UgualiConZeri);
        return esito(Ragionamento::PocheRisposte);
    }
    return esito(Ragionamento::NonClassificato);
}

}  // namespace registro
