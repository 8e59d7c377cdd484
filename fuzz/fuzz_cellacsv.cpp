// Any text written as a CSV cell reads back, as a spreadsheet reads it, as
// the same text; a cell that a spreadsheet would run as a formula (= + - @,
// a tab or a carriage return first) reads back with an apostrophe before it,
// so that it is shown as text.
#include <fuzzer/FuzzedDataProvider.h>

#include "comune.h"
#include "registro/esportazione.h"

namespace {

// The cell as a spreadsheet reads it: quoted cells lose their quotes and
// their doubled quotes; an unquoted one cannot hold a separator, a quote or a
// line break.
bool Leggi(const QString &cella, QString *testo)
{
    if (!cella.startsWith(u'"')) {
        for (QChar c : cella)
            if (c == u';' || c == u'"' || c == u'\n' || c == u'\r')
                return false;
        *testo = cella;
        return true;
    }
    if (cella.size() < 2 || !cella.endsWith(u'"'))
        return false;
    QString dentro;
    for (qsizetype i = 1; i < cella.size() - 1; ++i) {
        if (cella[i] == u'"') {
            if (i + 1 >= cella.size() - 1 || cella[i + 1] != u'"')
                return false;
            ++i;
        }
        dentro += cella[i];
    }
    *testo = dentro;
    return true;
}

bool Formula(const QString &t)
{
    if (t.isEmpty())
        return false;
    const QChar c = t.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider fdp(dati, dimensione);
    const std::string byte = fdp.ConsumeRemainingBytesAsString();
    const QString testo = QString::fromUtf8(byte.data(), qsizetype(byte.size()));
    const QString cella = registro::CellaCsv(testo);
    QString letto;
    VERIFICA(Leggi(cella, &letto), Visibile(testo) + QStringLiteral(" -> ") + Visibile(cella));
    const QString atteso = Formula(testo) ? QLatin1Char('\'') + testo : testo;
    VERIFICA(letto == atteso, Visibile(testo) + QStringLiteral(" -> ") + Visibile(cella));
    VERIFICA(!Formula(letto), Visibile(cella));
    return 0;
}
