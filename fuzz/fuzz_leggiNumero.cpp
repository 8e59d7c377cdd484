// A typed text through the syntax check and the reading of numbers: the check
// gives the first rule the text breaks; a text that passes reads as the number
// it writes (nothing only when it writes no digit, has a blank after the comma
// or lies beyond the range); that number written again with a display pattern
// of four decimals or more, and read again, is the same number.
#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <limits>
#include <optional>

#include "comune.h"
#include "services/numero.h"

namespace {

bool Cifra(QChar c) { return c >= u'0' && c <= u'9'; }
bool Separatore(QChar c) { return c == u'.' || c == u' '; }

QString SenzaBlank(QString s)
{
    while (s.startsWith(u' '))
        s.remove(0, 1);
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The rules in their order, each read as it stands.
int Regola(const QString &t)
{
    for (QChar c : t) {
        if (!Cifra(c) && !Separatore(c) && c != u',')
            return 13;
    }
    const qsizetype virgola = t.indexOf(u',');
    if (virgola >= 0 && t.indexOf(u'.', virgola) >= 0)
        return 15;
    if (t.count(u',') > 1)
        return 17;
    const QString intera = virgola < 0 ? t : t.left(virgola);
    // Groups of three digits parted by a point or blank, the first of up to three.
    static const QRegularExpression gruppi(QStringLiteral("^[0-9]{0,3}([. ][0-9]{3})*$"));
    if (gruppi.match(intera).hasMatch())
        return 0;
    // The first offending place from the right decides.
    for (qsizetype posizione = 1; posizione <= intera.size(); ++posizione) {
        const bool separatore = Separatore(intera.at(intera.size() - posizione));
        if (separatore != (posizione % 4 == 0))
            return separatore ? 19 : 21;
    }
    return -1;   // the pattern and the places disagree: cannot happen
}

// The value a well formed text writes, read digit by digit as text; nothing
// beyond the range.
struct Attesa {
    bool cifre = false;
    bool blankDopoVirgola = false;
    std::optional<qint64> diecimillesimi;
};

Attesa Leggi(const QString &t)
{
    Attesa a;
    const qsizetype virgola = t.indexOf(u',');
    QString intera = virgola < 0 ? t : t.left(virgola);
    const QString decimali = virgola < 0 ? QString() : t.mid(virgola + 1);
    intera.remove(u'.');
    intera.remove(u' ');
    a.cifre = !intera.isEmpty() || !decimali.isEmpty();
    a.blankDopoVirgola = decimali.contains(u' ');
    if (!a.cifre || a.blankDopoVirgola)
        return a;
    while (intera.startsWith(u'0'))
        intera.remove(0, 1);
    if (intera.size() > 19)
        return a;
    unsigned __int128 v = 0;
    for (QChar c : intera)
        v = v * 10 + (c.unicode() - '0');
    const QString quattro = decimali.left(4).leftJustified(4, u'0');
    v = v * 10000 + quattro.toUInt();
    const QString oltre = decimali.mid(4);
    if (!oltre.isEmpty()) {
        const bool piuDellaMeta = oltre.at(0) > u'5' || (oltre.at(0) == u'5' && oltre.mid(1).count(u'0') != oltre.size() - 1);
        const bool meta = oltre.at(0) == u'5' && oltre.mid(1).count(u'0') == oltre.size() - 1;
        if (piuDellaMeta || (meta && (v & 1)))   // halves to the even neighbour
            ++v;
    }
    if (v <= static_cast<unsigned __int128>(std::numeric_limits<qint64>::max()))
        a.diecimillesimi = static_cast<qint64>(v);
    return a;
}

QString Testo(FuzzedDataProvider &fdp, uint8_t modo)
{
    const std::string byte = fdp.ConsumeRandomLengthString(80);
    if (modo & 1)
        return QString::fromUtf8(byte.data(), qsizetype(byte.size()));
    // Mostly the characters of a number, so that many texts pass the check.
    static const QString alfabeto = QStringLiteral("0123456789., 0123456789,.  ");
    static const QString altri = QString::fromUtf8("a-\t\u00a0\u0663+e");
    QString t;
    for (unsigned char b : byte)
        t += b < 248 ? alfabeto.at(b % alfabeto.size()) : altri.at(b % altri.size());
    return t;
}

QString Schema(FuzzedDataProvider &fdp, bool *raggruppa)
{
    static const char *const interi[] = {"0", "#0", "##0", "000", "#,##0", "##,##0", "###,##0", "00,000"};
    const uint8_t scelta = fdp.ConsumeIntegral<uint8_t>();
    QString schema = QString::fromLatin1(interi[scelta % 8]);
    *raggruppa = schema.contains(u',');
    schema += u'.';
    const int decimali = 4 + (scelta >> 3) % 3;
    const uint8_t zeri = fdp.ConsumeIntegral<uint8_t>();
    for (int i = 0; i < decimali; ++i)
        schema += (zeri >> i) & 1 ? u'0' : u'#';
    return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider fdp(dati, dimensione);
    const uint8_t modo = fdp.ConsumeIntegral<uint8_t>();
    bool raggruppa = false;
    const QString schema = Schema(fdp, &raggruppa);
    const QString dato = Testo(fdp, modo);

    QString testo = dato;
    const int regola = RegolaSintassiViolata(testo);
    const QString pulito = SenzaBlank(dato);
    VERIFICA(testo == pulito, QStringLiteral("[%1] trimmed to [%2]").arg(Visibile(dato), Visibile(testo)));
    const int attesa = Regola(pulito);
    VERIFICA(regola == attesa, QStringLiteral("[%1]: rule %2, expected %3").arg(Visibile(dato)).arg(regola).arg(attesa));
    if (regola != 0)
        return 0;

    QString daLeggere = dato;
    const std::optional<NumeroFisso> letto = LeggiNumero(daLeggere);
    VERIFICA(daLeggere == pulito, Visibile(dato));
    const Attesa a = Leggi(pulito);
    VERIFICA(letto.has_value() == a.diecimillesimi.has_value() && (!letto || letto->diecimillesimi == *a.diecimillesimi),
             QStringLiteral("[%1] read as %2, expected %3")
                 .arg(Visibile(dato), letto ? QString::number(letto->diecimillesimi) : QStringLiteral("nothing"),
                      a.diecimillesimi ? QString::number(*a.diecimillesimi) : QStringLiteral("nothing")));
    if (!letto)
        return 0;

    const QString scritto = Formatta(*letto, schema);
    QString riletto = scritto;
    const std::optional<NumeroFisso> ancora = LeggiNumero(riletto);
    VERIFICA(ancora && *ancora == *letto,
             QStringLiteral("[%1] = %2 written with %3 as [%4], read again as %5")
                 .arg(Visibile(dato)).arg(letto->diecimillesimi).arg(schema, scritto,
                      ancora ? QString::number(ancora->diecimillesimi) : QStringLiteral("nothing")));
    // Grouped, or below a thousand, it is written as a pupil must type it.
    if (raggruppa || letto->diecimillesimi < 1000 * 10000) {
        QString controllato = scritto;
        VERIFICA(RegolaSintassiViolata(controllato) == 0, QStringLiteral("%1 with %2: [%3]").arg(letto->diecimillesimi).arg(schema, scritto));
    }
    return 0;
}
