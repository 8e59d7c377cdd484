/*
 * Picks a random background from a fixed table and plays one of several sounds for a right answer
 * or a single one for a wrong answer, silent while SuoniAttivi is off.
 */
#include "services/colorisuoni.h"

#include "services/piattaforma.h"
#include "services/stato.h"

const std::array<QColor, 19> ColoriSfondo = {
    QColor(),
    QColor(0xFF, 0xC0, 0xC0), QColor(0xFF, 0x80, 0x80), QColor(0xFF, 0xFF, 0xC0),
    QColor(0xFF, 0xC0, 0x80), QColor(0xFF, 0x80, 0x00), QColor(0xFF, 0xFF, 0xC0),
    QColor(0xFF, 0x80, 0x80), QColor(0xC0, 0x40, 0x00), QColor(0x80, 0xFF, 0x80),
    QColor(0xFF, 0xC0, 0x80), QColor(0xC0, 0xFF, 0xFF), QColor(0x00, 0xFF, 0xFF),
    QColor(0xC0, 0xC0, 0xFF), QColor(0xFF, 0xC0, 0xFF), QColor(0xFF, 0xC0, 0xFF),
    QColor(0xE0, 0xE0, 0xE0), QColor(0xFF, 0xC0, 0xFF), QColor(0xFF, 0x00, 0xFF),
};

QColor ColoreCasuale()
{
    // Entry 0 is an invalid QColor, so the draw starts at 1: 0.5 * 18 gives 9, hence entry 10.
    // Shades listed more than once come up more often.
    const int i = Int(Rnd() * 18) + 1;
    return ColoriSfondo[qBound(1, i, 18)];
}

void SuonoEsatto()
{
    if (!Stato().SuoniAttivi)
        return;
    const int k = Int(Rnd() * 4) + 1;
    Piattaforma::RiproduciWav(Piattaforma::Percorso(QStringLiteral("suoni/si%1.wav").arg(qBound(1, k, 4))));
}

void SuonoErrato()
{
    if (!Stato().SuoniAttivi)
        return;
    Piattaforma::RiproduciWav(Piattaforma::Percorso(QStringLiteral("suoni/no.wav")));
}
