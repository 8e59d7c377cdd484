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

// Texts made of the characters the recorded questions are made of, so that
// the fuzzer reaches the parsers' inner paths quickly.
QString Testo(FuzzedDataProvider &d)
{
    static const char alfabeto[] = "0123456789,,,  ??<>=x:+-.";
    const std::string grezzo = d.ConsumeRandomLengthString(40);
    QString t;
    for (unsigned char c : grezzo)
        t += (c & 0x80) ? QChar(alfabeto[c % (sizeof alfabeto - 1)]) : QChar(c);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider d(dati, dimensione);
    QList<registro::Risposta> righe;
    qint64 quando = 0;
    while (d.remaining_bytes() > 0 && righe.size() < 64) {
        registro::Risposta r;
        r.schermata = QString::fromLatin1(Schermate[d.ConsumeIntegralInRange<int>(0, std::size(Schermate) - 1)]);
        r.tipo = d.ConsumeIntegralInRange<int>(0, 10);
        quando += d.ConsumeIntegralInRange<int>(0, 5000);
        r.quando = quando;
        r.domanda = Testo(d);
        r.attesa = Testo(d);
        r.data = Testo(d);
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
