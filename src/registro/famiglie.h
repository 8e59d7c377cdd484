#pragma once
// The families of exercises the teacher's table groups the screens in.
#include <QString>
#include <array>

namespace registro {

enum class Famiglia {
    Quadretti,          // hundred-squares: colour, name, complete the unit on the grid
    Abaco,              // from number to abacus and back
    Numerazioni,        // counting by tenths and hundredths, forwards and back
    Linee,              // graduated lines
    ValorePosizionale,  // place values, the digits' value, useless zeros, ×/÷ 10, equivalences
    AggiungiTogli,      // add or take away 1, 0,1, 0,01; complete the unit
    Frazioni,           // from fraction to decimal
    ConfrontaOrdina,    // greater, less, equal; ordering
    ParoleSimboli,      // from word to symbol and back
    Trascina,           // rebuild the abacus, put the numbers in the abacus (drag and drop)
    Colonne,            // column addition and subtraction
};
constexpr int NumeroFamiglie = 11;
constexpr std::array<Famiglia, NumeroFamiglie> TutteLeFamiglie = {
    Famiglia::Quadretti, Famiglia::Abaco, Famiglia::Numerazioni, Famiglia::Linee,
    Famiglia::ValorePosizionale, Famiglia::AggiungiTogli, Famiglia::Frazioni,
    Famiglia::ConfrontaOrdina, Famiglia::ParoleSimboli, Famiglia::Trascina, Famiglia::Colonne};

// The family's name for the teacher, in Italian ("Quadretti", "Abaco", ...).
QString NomeFamiglia(Famiglia f);
// The family of a screen's exercise (Form10 is place values for exercises 1 and
// 2, add and take away for the others); false for a name that is no exercise.
bool FamigliaDi(const QString &schermata, int tipo, Famiglia *famiglia);

}  // namespace registro
