#pragma once
// The five-wire abacus (tens, units, tenths, hundredths, thousandths) of the
// abacus exercises: its wires, nine beads per wire, the red line and the counts.
#include <QVector>
#include <array>

#include "services/controlli.h"
#include "services/numero.h"

class Schermata;

// The places, left to right on the abacus.
enum PostoAbaco { FiloDa, FiloU, FiloD, FiloC, FiloM, PostiAbaco };

struct Abaco {
    std::array<Linea *, PostiAbaco> FiloAbaco{};     // by place
    std::array<QVector<Forma *>, PostiAbaco> Palline;   // pal_da ... pal_m, bead 0 lowest
    Linea *Line3 = nullptr;                           // the red line over the fifth bead place
    std::array<int, PostiAbaco> ContaPalline{};       // 0 to 9 per wire

    // da × 10 + u + d × 0,1 + c × 0,01 + m × 0,001, in thousandths and exactly.
    int Millesimi() const;
    NumeroFisso Valore() const;

    // All counts 0, every bead hidden.
    void Svuota();
    // Left button: one bead more on the wire, up to nine. Gives whether it changed.
    bool Aggiungi(int posto);
    // Other buttons: the highest bead off, down to none.
    bool Togli(int posto);
    // Shows a number of thousandths (0 to 99 999) digit by digit.
    void Mostra(int millesimi);
    // The beads of each wire that holds some, "da 1  u 2  c 5".
    QString PallineScritte() const;
    // The wire's accessible description: how many beads it holds, unless the
    // beads are the question.
    void Descrivi(int posto);
    bool conteggioDetto = true;
};

// The designed index of each place's wire in the FiloAbaco array: da 1, u 4, d 0, c 2, m 3.
constexpr std::array<int, PostiAbaco> IndiceFilo = {1, 4, 0, 2, 3};
// The bead arrays' names, by place.
extern const std::array<const char *, PostiAbaco> NomePalline;

struct DisegnoAbaco {
    std::array<int, PostiAbaco> xFilo;   // by place
    int yAlto;                           // top of every wire
    int yBasso;                          // bottom of the wires da to c
    int yBassoM;                         // bottom of the m wire, the common base line
    int xRossaDa, xRossaA;               // x range of the red line
};

// Registers, in this order, the wires FiloAbaco(1), (4), (0), (2), (3), the 45 beads
// (hidden) and Line3.
void CreaAbaco(Schermata *s, Abaco &a, const DisegnoAbaco &d);

// Lays the beads and the red line out from the wires' present (scaled) positions:
// bead side a = Int(m wire length / 9); nine beads per wire stacked from the m
// wire's bottom, touching and centred on their wire; Line3 at the top of pal_u(4).
void DisponiPalline(Abaco &a);
