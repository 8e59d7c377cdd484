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
// With "Testo grande" on, a font that carries its step is never given back
// smaller than the largest size at which the font without the step fits: a
// half-point grid starting from the larger size, or a size that fits worse
// than a smaller one, would otherwise leave a text smaller than without the step.
QFont CarattereCheEntra(const QFont &f, const std::function<bool(const QFont &)> &entra, double stima = 0);

// The step "Testo grande" puts on every text of the screen on display (1
// without it); the scaler sets it.
void ImpostaPassoTesto(double passo);
double PassoTesto();

// Whether a text drawn in that font, with those flags, stays whole in the space.
bool TestoEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo);
// A guess of the largest size at which testo fits spazio, for CarattereCheEntra,
// made without loading the font at any other size.
double StimaCheEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo);
