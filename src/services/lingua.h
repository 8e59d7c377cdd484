#pragma once
// Message texts by four-digit key from the current language file.
#include <QString>

// The path of the current language's file; empty when the language name is not a
// plain file name (it comes from a file anyone can edit, so it never leads outside
// the program folder).
QString PercorsoFileLingua();

// Gives the text of a message key ("0012"), or an empty text for any failure.
QString TestoLingua(const QString &chiave);

// "LangSetting.ini" in the program folder: the choices shared by every user.
QString PercorsoImpostazioni();
// "virgolati/LangSetting.ini" in the user's own configuration folder: where a
// user's choices are kept when the program folder cannot be written (an
// installed program, a read-only share). Read first when it holds the key.
QString PercorsoImpostazioniUtente();

// Whether a language of that name can be opened and remembered: a plain file
// name (no folder), on one line.
bool LinguaApribile(const QString &nome);

// The choices the settings files remember: the language (section "Language",
// key "CurrentLanguage"), the large text, the keypad and reading aloud (section
// "Display", keys "LargeText", "Keypad", "ReadAloud", "1" or "0").
// Written to the program folder's file; to the user's own too when that one
// cannot be written or the user already has a file of their own.
QString LinguaImpostata();
void ScriviLinguaImpostata(const QString &lingua);
bool TestoGrandeImpostato();   // off when neither file holds it
void ScriviTestoGrandeImpostato(bool si);
bool TastierinoImpostato();   // when neither file holds it: on with a touch screen
void ScriviTastierinoImpostato(bool si);
bool LetturaImpostata();   // off when neither file holds it
void ScriviLetturaImpostata(bool si);

// The locale the current language's texts are written in: the key "Locale" of
// section "Language" of its file, or, for files without it, the one its name
// tells for the languages the program ships ("it" for Italiano). Empty when unknown.
QString LocaleLingua();
// Loads Qt's own translation for that locale, so that the standard buttons of
// message boxes ("Sì", "No") speak the program's language, not the desktop's.
void ApplicaTraduzioniQt();
