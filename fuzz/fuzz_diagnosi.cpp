// Any recorded answers, however garbled (a register is a file anyone may
// edit), are read into pairs and patterns without a crash, and what the
// diagnosis says of them holds together: a kind of pair does not depend on
// the order of its numbers, every judged pair is counted once under its kind,
// and a verdict rests only on pairs that were judged.
#include <fuzzer/FuzzedDataProvider.h>

#include "comune.h"
#include "registro/confronti.h"
#include "registro/schemi.h"

namespace {

// The screens whose rows the diagnosis reads, and one it passes over.
const char *const Schermate[] = {"Formmag", "FormConfronti", "Formord", "Formx10", "Formd10", "Form10",
                                 "FormCola", "FormColb", "Form21", "FormSimL", "FormOrdl"};

// A number as the screens write them (digits, a comma, more digits), now and
// then spoiled.
QString Numero(FuzzedDataProvider &d)
{
    QString n = QString::number(d.ConsumeIntegralInRange<int>(0, 120));
    if (d.ConsumeBool()) {
        n += u',';
        const int cifre = d.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < cifre; ++i)
            n += QChar(u'0' + d.ConsumeIntegralInRange<int>(0, 9));
    }
    if (d.ConsumeIntegralInRange<int>(0, 15) == 0)
        n.insert(d.ConsumeIntegralInRange<int>(0, n.size()), QChar(d.ConsumeIntegral<char16_t>()));
    return n;
}

// The questions as the screens record them, with the fuzzer's numbers, or any
// text at all, so that the parsers' inner paths are reached at once.
QString Domanda(FuzzedDataProvider &d, int *modello)
{
    *modello = d.ConsumeIntegralInRange<int>(0, 9);
    switch (*modello) {
    case 0: return Numero(d) + QStringLiteral(" ? ") + Numero(d);
    case 1:
    case 2: {
        QString t = d.ConsumeBool() ? QStringLiteral("Ordina dal minore al maggiore:")
                                    : QStringLiteral("Ordina dal maggiore al minore:");
        const int quanti = d.ConsumeIntegralInRange<int>(0, 9);
        for (int i = 0; i < quanti; ++i)
            t += u' ' + Numero(d);
        return t;
    }
    case 3: return Numero(d) + QStringLiteral(" x ") + Numero(d) + QStringLiteral(" =");
    case 4: return Numero(d) + QStringLiteral(" : ") + Numero(d) + QStringLiteral(" =");
    case 5: return Numero(d) + (d.ConsumeBool() ? QStringLiteral(" + ") : QStringLiteral(" - ")) + Numero(d) + QStringLiteral(" =");
    case 6: {
        static const char *const cifre[] = {"delle centinaia", "delle decine", "delle unità", "dei decimi", "dei centesimi", "dei millesimi"};
        return Numero(d) + (d.ConsumeBool() ? QStringLiteral(" + ") : QStringLiteral(" - ")) + Numero(d) +
               QStringLiteral(": cifra ") + QString::fromUtf8(cifre[d.ConsumeIntegralInRange<int>(0, 5)]);
    }
    case 7: return Numero(d) + (d.ConsumeBool() ? QStringLiteral(" decimi") : QStringLiteral(" centesimi"));
    default: return QString::fromStdString(d.ConsumeRandomLengthString(40));
    }
}

// An answer: a sign, numbers in a row, a number, or any text.
QString Data(FuzzedDataProvider &d)
{
    switch (d.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: return QString(QChar(u"<>="[d.ConsumeIntegralInRange<int>(0, 2)]));
    case 1: {
        QString t;
        const int quanti = d.ConsumeIntegralInRange<int>(0, 9);
        for (int i = 0; i < quanti; ++i)
            t += (i ? QStringLiteral(" ") : QString()) + Numero(d);
        return t;
    }
    case 2:
    case 3: return Numero(d);
    default: return QString::fromStdString(d.ConsumeRandomLengthString(20));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider d(dati, dimensione);
    QList<registro::Risposta> righe;
    qint64 quando = 0;
    while (d.remaining_bytes() > 0 && righe.size() < 64) {
        registro::Risposta r;
        if (!righe.isEmpty() && d.ConsumeIntegralInRange<int>(0, 3) == 0) {
            // The same exercise again, as a pupil answers it after a mistake.
            r = righe.back();
        } else {
            int modello = 0;
            r.domanda = Domanda(d, &modello);
            // Mostly the screen that asks such a question, so that its reading is reached.
            static const char *const suo[] = {"Formmag", "Formord", "Formord", "Formx10", "Formd10",
                                              "Form10", "FormCola", "Form10", "Form21", "Form22"};
            r.schermata = QString::fromLatin1(d.ConsumeBool() ? suo[modello]
                                                              : Schermate[d.ConsumeIntegralInRange<int>(0, std::size(Schermate) - 1)]);
            r.tipo = d.ConsumeIntegralInRange<int>(0, 10);
            r.attesa = Data(d);
        }
        quando += d.ConsumeIntegralInRange<int>(0, 5000);
        r.quando = quando;
        r.data = Data(d);
        r.esito = static_cast<registro::Esito>(d.ConsumeIntegralInRange<int>(0, 2));
        righe << r;
        for (const registro::Schema s : registro::SchemiDi(r))
            VERIFICA(r.esito == registro::Esito::Sbagliata, QStringLiteral("pattern %1 on a row not wrong: %2 / %3")
                                                              .arg(int(s)).arg(Visibile(r.domanda), Visibile(r.data)));
    }

    const QList<registro::Confronto> confronti = registro::ConfrontiDi(righe);
    for (const registro::Confronto &c : confronti)
        VERIFICA(registro::TipoDi(c.a, c.b) == registro::TipoDi(c.b, c.a) && registro::TipoDi(c.a, c.b) == c.tipo,
                 Visibile(c.a) + QStringLiteral(" / ") + Visibile(c.b));

    const registro::Diagnosi diagnosi = registro::Classifica(confronti);
    int contati = 0;
    for (const registro::ConteggioTipo &t : diagnosi.tipi) {
        VERIFICA(t.giuste >= 0 && t.giuste <= t.risposte, QStringLiteral("%1 of %2").arg(t.giuste).arg(t.risposte));
        contati += t.risposte;
    }
    VERIFICA(contati == confronti.size(), QStringLiteral("%1 counted, %2 judged").arg(contati).arg(confronti.size()));
    VERIFICA(diagnosi.prove.size() <= confronti.size(), QStringLiteral("more evidence than pairs"));

    for (const registro::SchemaTrovato &s : registro::SchemiTrovati(righe))
        VERIFICA(s.spiegate >= registro::MinimoSpiegate && 2 * s.spiegate >= s.sbagliate &&
                     s.prove.size() == s.spiegate,
                 QStringLiteral("%1 of %2 on %3").arg(s.spiegate).arg(s.sbagliate).arg(s.schermata));
    return 0;
}
