#pragma once
// What the fuzz targets share: a failed property prints what was expected and
// what came, then aborts, so that libFuzzer keeps the input that shows it.
#include <QString>
#include <cstdio>
#include <cstdlib>

inline QString Visibile(const QString &s)
{
    QString r;
    for (QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() > 0x7E)
            r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

[[noreturn]] inline void Fallisci(const char *cosa, const QString &dettagli)
{
    std::fprintf(stderr, "PROPERTY FAILED: %s\n%s\n", cosa, qPrintable(dettagli));
    std::fflush(stderr);
    std::abort();
}

#define VERIFICA(condizione, dettagli) \
    do { \
        if (!(condizione)) \
            Fallisci(#condizione, (dettagli)); \
    } while (0)
