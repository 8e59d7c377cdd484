#pragma once
// Positions and sizes in twips: 15 to a pixel at 96 dpi, as the screens are designed.
#include <QRect>
#include <QtGlobal>

class QWidget;

constexpr int TwipPerPixel = 15;

// Designed geometry in twips, in the parent's coordinates. The twips are kept on
// the widget so that scaling always starts from exact values.
void ImpostaTwip(QWidget *w, const QRect &twip);
QRect Twip(const QWidget *w);
// Keeps the twips without moving the control (the scaler places it itself).
void RicordaTwip(QWidget *w, const QRect &twip);
inline int PixelDaTwip(double twip) { return qRound(twip / TwipPerPixel); }
