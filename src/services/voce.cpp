#include "services/voce.h"

#include "services/stato.h"

namespace {
QString &ultima()
{
    static QString u;
    return u;
}
}  // namespace

namespace Voce {

void Leggi(const QString &testo)
{
    if (!Stato().LeggiAdAltaVoce)
        return;
    ultima() = testo;
}

void Ripeti()
{
    if (Stato().LeggiAdAltaVoce && !ultima().isEmpty())
        Leggi(ultima());
}

QString UltimaFrase() { return ultima(); }

}  // namespace Voce
