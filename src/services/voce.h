#pragma once
// Reading aloud: what the pupil would otherwise have to read. Nothing is said
// unless the choice "Leggi ad alta voce" is on.
#include <QString>

namespace Voce {

// Says the text, cutting off a sentence still being said.
void Leggi(const QString &testo);
// Says the last sentence again.
void Ripeti();
// The last sentence given to Leggi.
QString UltimaFrase();

}  // namespace Voce
