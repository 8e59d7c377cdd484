#pragma once
#include <QString>

#include "services/informazioni.h"

// Starts the program: refuses a second copy, seeds the generator, reads the exit
// question and shows the splash screen. Gives false when no screen was shown.
bool Main();

// Asks whether to leave the program and ends it on Yes.
void ConfermaUscita();

// Holds the per-user lock of the running copy; false only when another live copy
// holds it. When no lock can be made at all the program runs without one.
bool PrendiBloccoCopiaUnica();
QString PercorsoBlocco();
void RilasciaBloccoCopiaUnica();
