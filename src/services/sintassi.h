#pragma once
#include <QString>

// Checks a typed number (trimming it in place); sets NumeroValido when it is well
// formed, otherwise shows the two-line message of the first rule it breaks.
void ControllaSintassi(QString &testo);
