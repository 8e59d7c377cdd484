/*
 * Computes the tick values of a graduated line and decides which ticks can still be asked.
 */
#include "exercises/graphic/lineegraduate.h"

ValoriTacche ValoriLineaGraduata(int s, int divisore)
{
    ValoriTacche v;
    for (int i = 0; i < TaccheLinea; ++i)
        v[i] = NumeroFisso::Frazione(s + i, divisore);
    return v;
}

bool TaccaChiedibile(const ValoriTacche &valori, const TaccheRosse &rosse, int i)
{
    // The range test comes first, so an index outside 1 to 19 never reaches the arrays.
    return i >= 1 && i <= 19 && !rosse[i] && !valori[i].Intero();
}

int ContaTaccheChiedibili(const ValoriTacche &valori, const TaccheRosse &rosse)
{
    int n = 0;
    for (int i = 1; i <= 19; ++i)
        n += TaccaChiedibile(valori, rosse, i) ? 1 : 0;
    return n;
}
