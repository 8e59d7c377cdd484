#pragma once
// The speech module, libvirgolati_voce.so beside the program, seen from the
// program. The program loads it the first time something is said or the menu
// asks whether a voice can be had, never before: neither the program nor its
// start carry Qt's speech library.
#include <QString>
#include <functional>

#include "services/piattaforma.h"

class MotoreVoce {
public:
    virtual ~MotoreVoce() = default;
    // Neither call waits: the engine works on a thread of its own and the
    // answers come back on the thread of the application object.

    // Says the sentence with a voice of the locale, cutting off one still being
    // said; an empty sentence only cuts it off. iniziata (when given) learns
    // whether the engine began to say it.
    virtual void Di(const QString &frase, const QString &locale, std::function<void(bool)> iniziata) = 0;
    // esito: whether a voice of the locale can be had, otherwise why not.
    virtual void Verifica(const QString &locale, std::function<void(const Piattaforma::VoceMancante &)> esito) = 0;
};

// The module's one entry point, looked up by this name.
using CreaMotoreVoce = MotoreVoce *(*)();
inline constexpr char NomeCreaMotoreVoce[] = "virgolati_crea_motore_voce";

// The module's engine, loaded on the first call; nothing when the module cannot
// be loaded (its libraries are missing). Lives until the application object goes.
MotoreVoce *CaricaMotoreVoce();

// Tests: an engine in place of the module's (null goes back to it), and how
// long the check waits for the engine before the service counts as not
// answering (0 goes back to 15 s). Both forget the answers already had.
void ImpostaMotoreVoce(MotoreVoce *m);
void ImpostaAttesaVerificaVoce(int ms);
