#pragma once
// Labels that size themselves to their text, as the operation and fraction
// labels of the number screens do.
class QLabel;

// Gives the label the size of its text, keeping its left and top; the size is
// kept in twips too, so that whatever is placed after it lines up exactly.
void AdattaAlTesto(QLabel *etichetta);
