#pragma once
#include <QString>

// Checks a typed number (trimming it in place); sets NumeroValido when it is well
// formed, otherwise shows the two-line message of the first rule it breaks and
// gives that message's key ("0013"). Empty when the number is well formed.
QString ControllaSintassi(QString &testo);
