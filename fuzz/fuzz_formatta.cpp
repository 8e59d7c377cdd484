// Any value written with any display pattern of the program: the text reads
// back (LeggiNumero) as the value rounded to the pattern's decimals, halves
// away from zero; it has the sign, the least whole digits, the grouping and
// the decimals the pattern asks for, with the comma only before a decimal
// digit; grouped or below a thousand, it passes the syntax check.
#include <fuzzer/FuzzedDataProvider.h>

#include <limits>
#include <optional>

#include "comune.h"
#include "services/numero.h"

namespace {

const char *const kSchemi[] = {
    "0", "#0", "##0", "##,##0", "###,##0",
    "0.#", "0.#0", "#0.##", "##0.##", "0.###", "##0.###",
    "##,##0.###", "###,##0.###", "000.000", "00,000.000",
};

struct Forma {
    int zeriInteri = 0;     // least whole digits
    bool raggruppa = false;
    int decimali = 0;       // at most
    int decimaliMinimi = 0; // always written
};

Forma FormaDi(const QString &schema)
{
    Forma f;
    const qsizetype punto = schema.indexOf(u'.');
    const QString intera = punto < 0 ? schema : schema.left(punto);
    f.zeriInteri = int(intera.count(u'0'));
    f.raggruppa = intera.contains(u',');
    const QString decimale = punto < 0 ? QString() : schema.mid(punto + 1);
    f.decimali = int(decimale.size());
    f.decimaliMinimi = int(decimale.lastIndexOf(u'0') + 1);
    return f;
}

QString Numero(unsigned __int128 v)
{
    QString s;
    do {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

// What the text must be, written plainly from the rounded magnitude.
void Verifica(const QString &testo, bool negativo, unsigned __int128 arrotondato, const Forma &f, const QString &caso)
{
    const QString c = caso + QStringLiteral(" gave [%1]").arg(testo);
    VERIFICA(testo.startsWith(u'-') == (negativo && arrotondato != 0), c);
    QString corpo = testo.startsWith(u'-') ? testo.mid(1) : testo;

    const unsigned __int128 intero = arrotondato / 10000;
    QString cifre = intero == 0 ? QString() : Numero(intero);
    cifre = cifre.rightJustified(f.zeriInteri, u'0');
    if (f.raggruppa) {
        for (qsizetype i = cifre.size() - 3; i > 0; i -= 3)
            cifre.insert(i, u'.');
    }
    QString decimali = Numero(arrotondato % 10000).rightJustified(4, u'0').left(f.decimali);
    while (decimali.size() > f.decimaliMinimi && decimali.endsWith(u'0'))
        decimali.chop(1);
    const QString atteso = decimali.isEmpty() ? cifre : cifre + u',' + decimali;
    VERIFICA(!corpo.endsWith(u','), c);
    VERIFICA(corpo == atteso, c + QStringLiteral(", expected [%1]").arg(atteso));

    QString letto = testo;
    const std::optional<NumeroFisso> n = LeggiNumero(letto);
    if (arrotondato > static_cast<unsigned __int128>(std::numeric_limits<qint64>::max()))
        VERIFICA(!n, c);
    else
        VERIFICA(n && static_cast<unsigned __int128>(n->diecimillesimi) == arrotondato, c);

    if (f.raggruppa || intero < 1000) {
        QString controllato = corpo;
        VERIFICA(RegolaSintassiViolata(controllato) == 0, c);
    }
}

unsigned __int128 Modulo(qint64 v)
{
    return v < 0 ? static_cast<unsigned __int128>(-static_cast<__int128>(v)) : static_cast<unsigned __int128>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider fdp(dati, dimensione);
    const QString schema = QString::fromLatin1(kSchemi[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kSchemi) - 1)]);
    const bool intero = fdp.ConsumeBool();
    const qint64 v = fdp.ConsumeIntegral<qint64>();
    const Forma f = FormaDi(schema);

    if (intero) {
        Verifica(Formatta(v, schema), v < 0, Modulo(v) * 10000, f,
                 QStringLiteral("whole %1 with %2").arg(v).arg(schema));
        return 0;
    }
    // Rounded to the pattern's decimals, halves away from zero.
    unsigned __int128 unita = 1;
    for (int i = f.decimali; i < 4; ++i)
        unita *= 10;
    const unsigned __int128 modulo = Modulo(v);
    unsigned __int128 arrotondato = modulo - modulo % unita;
    if (2 * (modulo % unita) >= unita)
        arrotondato += unita;
    Verifica(Formatta(NumeroFisso::DaDiecimillesimi(v), schema), v < 0, arrotondato, f,
             QStringLiteral("%1 ten-thousandths with %2").arg(v).arg(schema));
    return 0;
}
