#pragma once
// Ini-style files in Windows-1252 with CR LF, read and written one value at a time.
#include <QString>

// The value of key in section, or an empty text. Files of at most 64000 bytes are
// read as an ini reader does (sections and keys without regard to case, blanks
// trimmed, quotes removed, at most 511 characters, cut at the first NUL); larger
// files are scanned line by line for the first line that begins with the key.
// ok (when given) becomes false when the file cannot be read at all.
QString LeggiIni(const QString &file, const QString &sezione, const QString &chiave, bool *ok = nullptr);

// Writes key=value in section, keeping the rest of the file as it was; creates
// the key, the section or the file when missing. Gives nonzero on success.
int ScriviIni(const QString &file, const QString &sezione, const QString &chiave, const QString &valore);
