#pragma once
// The twin screens "x 10 100 1.000" and ": 10 100 1.000": the place-value header,
// one line of operation and the answer box right after its equals sign.
#include <array>

#include "services/esercizio.h"

struct DisegnoPerDieci {
    const char *nome;
    QSize forma;
    std::array<int, 7> leftOrdini;   // lefts of EtNumero(0) to EtNumero(6)
    QPoint label3;
    QRect text1;
    QPoint pannello;
    QPoint avanti;
    int spaziAzzera;
    bool divisione;
};

class SchermataPerDieci : public SchermataEsercizio {
    Q_OBJECT
public:
    explicit SchermataPerDieci(const DisegnoPerDieci &disegno);

    void GeneraEsercizio() override;
    NumeroFisso ValoreAtteso() const override { return atteso_; }
    QString DomandaRegistro() const override { return Label3->text().simplified(); }

    std::array<Etichetta *, 7> EtNumero{};
    Etichetta *Label3 = nullptr;
    CasellaRisposta *Text1 = nullptr;

protected:
    void Carica() override;
    void Attiva() override;
    void DopoRidimensionamento() override;

private:
    // The label sized to its operation, the answer box right after it.
    void DisponiOperazione();

    bool divisione_;
    NumeroFisso atteso_;
};
