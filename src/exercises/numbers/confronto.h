#pragma once
// The screens that compare two numbers: the numbers side by side in large
// type and the three signs ">", "<", "=" under them, in the places of the
// 11265 × 7620 design; a click on a sign answers with its index.
#include <array>
#include <functional>

#include "services/esercizio.h"

class SchermataConfronto : public SchermataEsercizio {
    Q_OBJECT
public:
    using SchermataEsercizio::SchermataEsercizio;

    std::array<Etichetta *, 2> EtNumero{};
    std::array<Bottone *, 3> comando{};

    // "4,8 ? 4,63", and the sign that holds between them.
    QString DomandaRegistro() const override;
    QString AttesaRegistro() const override;

protected:
    // Makes the numbers and the signs; fraINumeri makes what stands between
    // the two numbers, so that it comes between them in the reading order.
    void CreaNumeriESegni(const std::function<void()> &fraINumeri = {});
    virtual void Rispondi(int segno) = 0;
    // Shows a and b as written, x and y their values, and sets the right sign.
    void MostraCoppia(const QString &a, NumeroFisso x, const QString &b, NumeroFisso y);

    // The index of the right sign: 0 ">", 1 "<", 2 "=".
    int SegnoEsatto = 2;
};
