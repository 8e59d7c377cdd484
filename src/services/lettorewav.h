#pragma once
// The sound module, libvirgolati_suoni.so beside the program, seen from the
// program. The program loads it when the first sound plays, never before: its
// start maps neither Qt's multimedia library nor the sound system's.
#include <QString>

class LettoreWav {
public:
    virtual ~LettoreWav() = default;
    // Plays the file asynchronously, cutting off a sound still playing.
    virtual void Riproduci(const QString &percorso) = 0;
};

// The module's one entry point, looked up by this name.
using CreaLettoreWav = LettoreWav *(*)();
inline constexpr char NomeCreaLettoreWav[] = "virgolati_crea_lettore_wav";
