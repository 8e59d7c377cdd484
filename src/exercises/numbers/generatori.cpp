/*
 * Draws numbers as whole thousandths and turns values into text. Staying in integers until the
 * final fraction keeps decimal draws free of binary rounding.
 */
#include "exercises/numbers/generatori.h"

#include "services/piattaforma.h"

NumeroFisso EstraiNumeroBase()
{
    // The classes overlap: 0,007 can come from classes 0, 1, 2, 6 and 10, so single values are not
    // equally likely.
    const int classe = Int(Rnd() * 13);
    int millesimi = 1;
    switch (classe) {
    case 0: millesimi = Int(Rnd() * 99999) + 1; break;
    case 1: millesimi = Int(Rnd() * 9999) + 1; break;
    case 2: millesimi = Int(Rnd() * 9) + 1; break;
    case 3: millesimi = (Int(Rnd() * 9) + 1) * 10; break;
    case 4: millesimi = (Int(Rnd() * 9) + 1) * 100; break;
    case 5: millesimi = (Int(Rnd() * 9) + 1) * 1000; break;
    case 6: millesimi = Int(Rnd() * 99) + 1; break;
    case 7: millesimi = (Int(Rnd() * 99) + 1) * 10; break;
    case 8: millesimi = (Int(Rnd() * 99) + 1) * 100; break;
    case 9: millesimi = (Int(Rnd() * 99) + 1) * 1000; break;
    case 10: millesimi = Int(Rnd() * 999) + 1; break;
    case 11: millesimi = (Int(Rnd() * 999) + 1) * 10; break;
    default: millesimi = (Int(Rnd() * 999) + 1) * 100; break;
    }
    // The multiplier in a class fixes its last decimal: in class 8 a draw of 99 gives 9900
    // thousandths, which is 9,9.
    return NumeroFisso::Frazione(millesimi, 1000);
}

QString TestoValore(NumeroFisso v)
{
    return Formatta(v, v.Intero() ? QStringLiteral("###,##0") : QStringLiteral("###,##0.###"));
}
