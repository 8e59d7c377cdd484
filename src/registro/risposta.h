#pragma once
// One scored answer, as the exercise frame records it, and the one place the
// frame records it through. Nothing here needs the database: the frame and the
// screens stay free of it, and a guest's answers go nowhere.
#include <QString>
#include <QtGlobal>

namespace registro {

enum class Esito { Sbagliata = 0, Giusta = 1, Rifiutata = 2 };

struct Risposta {
    qint64 quando = 0;      // when it was given, ms since the epoch (UTC)
    QString schermata;      // the screen's name, "Formmag"
    int tipo = 0;           // its TipoEsercizio
    QString domanda;        // the exercise as the pupil saw it, in words: "4,8 ? 4,63"
    QString attesa;         // the expected answer
    QString data;           // the answer as the pupil gave it
    Esito esito = Esito::Sbagliata;
    QString messaggio;      // the syntax message's key, for a refused answer
    double secondi = 0;     // from the exercise shown to this answer
};

// Where answers go: the register, bound to the pupil who plays.
class Destinazione {
public:
    virtual ~Destinazione() = default;
    // Returns at once: the writing happens elsewhere.
    virtual void Registra(const Risposta &r) = 0;
};

// The destination of the frame's answers; null (a guest, no register) keeps
// nothing. Not owned.
void ImpostaDestinazione(Destinazione *d);
Destinazione *DestinazioneAttuale();

}  // namespace registro
