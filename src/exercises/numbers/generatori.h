#pragma once
// Numbers drawn and written by the exercises with numbers only.
#include <QString>

#include "services/numero.h"

// A start number of at most three decimals, 0,001 to 99,999. One of thirteen
// size classes is drawn first, so that short numbers (one order only, whole
// numbers, tenths only) come up as often as long ones.
NumeroFisso EstraiNumeroBase();

// A value as the pupil reads it: no comma when it is whole, no trailing zeros
// when it is not, the grouping point from 1000 up.
QString TestoValore(NumeroFisso v);
