#pragma once
// Captions, tool tips and tags of a screen's controls from the current language.
class Schermata;

// Applies the current language file's section named after the screen. Keys are
// "C.Caption", "C.ToolTipText", "C.Tag", or "C(i).…" for member i of an array.
// What the file does not hold keeps its designed value.
void ApplicaLingua(Schermata *schermata);
