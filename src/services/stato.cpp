#include "services/stato.h"

#include <limits>

// ridimensiona.h keeps a QPointer to the screen, which needs the whole class.
#include "services/schermata.h"
#include "services/ridimensiona.h"

StatoCondiviso &Stato()
{
    static StatoCondiviso stato;
    return stato;
}

void AzzeraStato()
{
    Stato() = StatoCondiviso{};
}

void Incrementa(qint16 &conta)
{
    if (conta < std::numeric_limits<qint16>::max())
        ++conta;
}
