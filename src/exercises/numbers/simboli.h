#pragma once
// The twin screens "Dalla parola al simbolo" and "Dal simbolo alla parola": one
// place of the seven is shown, in words or as its abbreviation, and the pupil
// clicks the button that names it the other way.
#include <array>

#include "services/esercizio.h"

struct DisegnoSimboli {
    const char *nome;
    QSize forma;
    const char *nomeEsci;
    QRect etNumero;
    double puntiEtNumero;
    std::array<QPoint, 7> bottoni;   // ComandoNumero(0) to (6), thousands to thousandths
    QSize bottone;
    double puntiBottoni;
    std::array<const char *, 7> captions;
    // What the label shows for each place: the words of the language file, or
    // these abbreviations when the words are on the buttons.
    bool paroleDallaLingua;
    QPoint pannello;
    QPoint avanti;
    QRect istruzione;                // the instruction's box
};

// The place each screen asked last. It outlives the screen, so that a new visit
// never starts with the place just asked; 0 (the thousands) at program start.
int &OrdineChiesto(const QString &schermata);

class SchermataSimboli : public SchermataEsercizio {
    Q_OBJECT
public:
    explicit SchermataSimboli(const DisegnoSimboli &disegno);

    void GeneraEsercizio() override;
    QString DomandaRegistro() const override;
    QString AttesaRegistro() const override;

    Etichetta *EtNumero = nullptr;
    std::array<Bottone *, 7> ComandoNumero{};

protected:
    void Carica() override;
    // The symbol to name is said as it is written: its name is the answer.
    QString TestoEsercizio() const override;

private:
    void Rispondi(int i);

    bool paroleDallaLingua_;
};
