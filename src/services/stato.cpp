/*
 * Builds the shared record on first use and resets it in place.
 */
#include "services/stato.h"

#include <limits>

#include "services/caratteri.h"
#include "services/ridimensiona.h"

StatoCondiviso &Stato()
{
    static StatoCondiviso stato;
    return stato;
}

void AzzeraStato()
{
    // Assigning a fresh record also destroys the current scaler.
    Stato() = StatoCondiviso{};
    ImpostaPassoTesto(1);
}

void Incrementa(qint16 &conta)
{
    if (conta < std::numeric_limits<qint16>::max())
        ++conta;
}
