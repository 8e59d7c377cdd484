#pragma once
// Feedback sounds and random pastel backgrounds.
#include <QColor>
#include <array>

extern const std::array<QColor, 19> ColoriSfondo;   // indices 1 to 18

QColor ColoreCasuale();
void SuonoEsatto();
void SuonoErrato();
