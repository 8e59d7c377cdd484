#pragma once
// The designed fonts, and whether a text fits its space.
#include <QFont>
#include <QRect>
#include <QString>

// A designed font family and size in points; the families are mapped onto the
// installed look-alikes once at start (ImpostaCaratteri).
QFont Carattere(const QString &famiglia, double punti, bool grassetto = true);
void ImpostaCaratteri();

// Whether a text drawn in that font, with those flags, stays whole in the space.
bool TestoEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo);
