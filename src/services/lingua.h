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

// The choices the settings file remembers: the language (section "Language",
// key "CurrentLanguage") and the large text (section "Display", key "LargeText").
QString LinguaImpostata();
void ScriviLinguaImpostata(const QString &lingua);
bool TestoGrandeImpostato();
void ScriviTestoGrandeImpostato(bool si);

// The locale the current language's texts are written in: the key "Locale" of
// section "Language" of its file, or, for files without it, the one its name
// tells for the languages the program ships ("it" for Italiano). Empty when unknown.
QString LocaleLingua();
// Loads Qt's own translation for that locale, so that the standard buttons of
// message boxes ("Sì", "No") speak the program's language, not the desktop's.
void ApplicaTraduzioniQt();
