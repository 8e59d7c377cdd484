#pragma once
// A class's or a pupil's name as the register keeps it, however it was typed
// or imported: one pupil is one name.
#include <QString>

namespace registro {

// Trimmed, composed (NFC: "é" typed as one or as two code points is one
// name), without the U+FEFF / U+FFFE that SQLite would drop from a text's
// start. Empty when nothing is left.
QString NomePulito(const QString &nome);

}  // namespace registro
