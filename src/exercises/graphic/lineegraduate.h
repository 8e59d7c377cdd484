#pragma once
// The values of a graduated line of 21 ticks and which ticks may be asked.
#include <array>

#include "services/numero.h"

constexpr int TaccheLinea = 21;
using ValoriTacche = std::array<NumeroFisso, TaccheLinea>;
using TaccheRosse = std::array<bool, TaccheLinea>;

// Tick i is worth (s + i) / divisore: a line of tenths (10) or of hundredths (100).
ValoriTacche ValoriLineaGraduata(int s, int divisore);

// Whether tick i may be asked: one of 1 to 19, not red (tick 10, or asked before
// on the line), and not a whole value, which would be no reading of decimals.
bool TaccaChiedibile(const ValoriTacche &valori, const TaccheRosse &rosse, int i);
int ContaTaccheChiedibili(const ValoriTacche &valori, const TaccheRosse &rosse);
