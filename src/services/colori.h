#pragma once
// The colours of a control: its background, and a text that reads on it.
#include <QColor>

class QWidget;

void ImpostaColoreSfondo(QWidget *w, const QColor &c);
QColor ColoreSfondo(const QWidget *w);
// A colour chosen for the text: it stays whatever background the control gets.
void ImpostaColoreTesto(QWidget *w, const QColor &c);
// Black or white, whichever reads better on that background.
QColor ColoreTestoPerSfondo(const QColor &sfondo);
