#pragma once
// Reading aloud: what the pupil would otherwise have to read. Nothing is said
// unless the choice "Leggi ad alta voce" is on.
#include <QString>

#include "services/numero.h"

namespace Voce {

// Says the text, cutting off a sentence still being said. The numbers written
// in it the Italian way (0,35; 1.234,05; 2.000; -0,5) are said in words, as a
// teacher reads them, in the language of the current language file.
void Leggi(const QString &testo);
// Says the last sentence again.
void Ripeti();
// The last sentence given to Leggi, also while the choice was off.
QString UltimaFrase();

// The locale of the voice: the current language's ("it", "en"), Italian when
// the language does not tell.
QString LocaleVoce();

// The text as the voice of the locale says it: every number in words, every
// sign in words (+ più, − meno, × per, ÷ diviso, = uguale, < minore di,
// > maggiore di; plus, minus, times, divided by, equals, less than, greater
// than), whatever the speech service would make of the signs. A hyphen is a
// minus before a number, x and : are times and divided by between numbers.
// Two numbers side by side are parted by a comma, the pause the voice makes;
// brackets, colons and semicolons become that pause too, and quotation marks
// are left out, since the speech service names them.
// A number is said as written: leading zeros ("040" is "zero quaranta") and
// every decimal written, beyond those a value keeps.
QString FraseDaDire(const QString &testo, const QString &locale);

// The name of a place from its symbol on the charts (u, da, h, k, uk, uK, d, c,
// m), in the current language: "c" is "centesimi", "hundredths" in English.
// Empty for anything else.
QString NomePosto(const QString &simbolo);

// A number in words. decimali: how many digits after the comma are said, as
// written (0,50 is "zero virgola cinquanta"); -1 says those the value has.
// Italian: the decimals read as a number, their leading zeros one by one
// ("zero virgola zero cinque"). English: the decimals digit by digit
// ("zero point zero five").
QString InParole(NumeroFisso n, int decimali = -1);
QString InParoleInglese(NumeroFisso n, int decimali = -1);

}  // namespace Voce
