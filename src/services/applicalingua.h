#pragma once
// Captions, tool tips, tags and accessible texts of a screen's controls from the
// current language.
class ElencoControlli;

// Applies the current language file's section named after the screen. Keys are
// "C.Caption", "C.ToolTipText", "C.Tag", "C.AccessibleName",
// "C.AccessibleDescription", or "C(i).…" for member i of an array; the
// accessible texts of an array's members may also be given once for all of them
// as "C.AccessibleName" and "C.AccessibleDescription". "Area.AccessibleName" and
// "Area.AccessibleDescription" speak for the screen's area, where a picture lies
// on the screen itself. What the file does not hold keeps its designed value,
// also when the screen had another language before.
void ApplicaLingua(ElencoControlli *schermata);
