#pragma once
// The twin screens on which the pupil clicks the digit of one place (units,
// tenths or hundredths) of a number in very large digits; those of the tenths
// and the hundredths have a button for a number without that place.
#include "exercises/numbers/rigacifre.h"
#include "services/esercizio.h"

struct DisegnoRiconosci {
    const char *nome;
    QSize forma;
    QPoint label3;
    QRect picture1;
    QRect command1;        // "Non ci sono ..."; empty when the screen has none
    const char *caption1;
    QPoint pannello;
    QPoint avanti;
    const char *chiave;    // the instruction's message key
    Posto bersaglio;  // the place to click
};

class SchermataRiconosci : public SchermataEsercizio {
    Q_OBJECT
public:
    explicit SchermataRiconosci(const DisegnoRiconosci &disegno);

    void GeneraEsercizio() override;
    QString DomandaRegistro() const override;
    QString AttesaRegistro() const override;

    Etichetta *Label3 = nullptr;
    RigaCifre Riga;
    Bottone *Command1 = nullptr;

protected:
    void Carica() override;
    void Attiva() override;
    void DopoRidimensionamento() override;

private:
    void CifraCliccata(int posto);
    void NonCiSono();
    // A digit of the row and its place, "4 (u)".
    QString CifraRegistro(int posto) const;

    QString chiave_;
    Posto bersaglio_;
    NumeroFisso numero_;
};
