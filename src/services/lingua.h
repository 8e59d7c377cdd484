#pragma once
// Message texts by four-digit key from the current language file.
#include <QString>

// The path of the current language's file; empty when the language name is not a
// plain file name (it comes from a file anyone can edit, so it never leads outside
// the program folder).
QString PercorsoFileLingua();

// Gives the text of a message key ("0012"), or an empty text for any failure.
QString TestoLingua(const QString &chiave);

// "LangSetting.ini" in the program folder.
QString PercorsoImpostazioni();
