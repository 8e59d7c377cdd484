#pragma once
// The designed fonts, and whether a text fits its space.
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

// A designed font family and size in points; the families are mapped onto the
// installed look-alikes once at start (ImpostaCaratteri).
QFont Carattere(const QString &famiglia, double punti, bool grassetto = true);
void ImpostaCaratteri();

// The font at the largest size, from its own down to 4 points by half points,
// for which entra holds; the smallest when none does. Found by halving the
// range: a smaller font never fits worse, and every size tried costs Qt a font
// engine of its own, so stepping down from a large caption was slow.
// A guess of the size (stima, in points) is tried first, and the search then
// stays next to it.
QFont CarattereCheEntra(const QFont &f, const std::function<bool(const QFont &)> &entra, double stima = 0);

// Whether a text drawn in that font, with those flags, stays whole in the space.
bool TestoEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo);
// A guess of the largest size at which testo fits spazio, for CarattereCheEntra,
// made without loading the font at any other size.
double StimaCheEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo);
