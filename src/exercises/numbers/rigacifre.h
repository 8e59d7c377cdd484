#pragma once
// A number in very large digits, one label per digit (hundreds to thousandths)
// and the comma between units and tenths, laid out across a white box. The
// screens that recognise a place and the one that values a digit all show
// their number this way.
#include <QFrame>
#include <QRect>
#include <array>

#include "services/controlli.h"
#include "services/numero.h"

class Schermata;

// The row shows the places from the hundreds (PrimoPostoRiga) to the
// thousandths; arrays by place are indexed by Posto, the thousands unused.
constexpr int PrimoPostoRiga = PostoH;

// The seven labels of the row, left to right: the six places and, after the
// units, the comma.
constexpr int EtichetteRiga = 7;
constexpr int IndiceVirgola = 3;
constexpr std::array<int, Posti> IndiceDelPosto = {-1, 0, 1, 2, 4, 5, 6};
extern const std::array<const char *, EtichetteRiga> NomiRiga;   // "Lh1" ... "Lm1"

// A class of number for the row's screens: Int(Rnd × limite) + 1 times the
// factor, in thousandths; a limit of 0 is the factor alone.
struct ClasseNumero {
    int limite;
    int fattore;
};
// Draws a class among n (one Rnd), then the number in it.
NumeroFisso EstraiDaClassi(const ClasseNumero *classi, int n);

// The six digits of a positive number below 1000 with at most three decimals.
std::array<int, Posti> CifreDi(NumeroFisso n);

// What each of the seven labels shows for n: a digit after one blank (« 4»),
// the comma, or the empty text of a label that is not shown. No zeros before
// the first digit but the units, none after the last decimal digit; zeros
// inside the number are shown.
std::array<QString, EtichetteRiga> TestiRiga(NumeroFisso n);

// The lefts of the seven labels, in twips, from the box's width and the labels'
// widths (0 for a hidden label): the first at half the box less half the six
// digit labels (the comma not counted) less 300, each of the others 100 after
// the right edge of the one before, hidden or not.
std::array<int, EtichetteRiga> SinistreRiga(int larghezzaRiquadro,
                                            const std::array<int, EtichetteRiga> &larghezze);

struct RigaCifre {
    QFrame *Picture1 = nullptr;
    std::array<Etichetta *, EtichetteRiga> Etichette{};   // Lh1, Lda1, Lu1, Virgola1, Ld1, Lc1, Lm1

    Etichetta *Cifra(int posto) const { return Etichette[IndiceDelPosto[posto]]; }
    Etichetta *Virgola1() const { return Etichette[IndiceVirgola]; }
    bool Mostrata(int posto) const { return !Cifra(posto)->isHidden(); }

    // Fills the labels for n: a shown one visible and enabled with its text, a
    // label not shown empty, 0 wide and hidden; then lays the row out.
    void Mostra(NumeroFisso n);
    // Sizes the shown labels to their texts and places the row in the box at its
    // present width (after every scaler pass too, which puts them back as designed).
    void Disponi();
    // The digit a shown label holds, read back from its text.
    int CifraMostrata(int posto) const;
};

// Registers Picture1 and, inside it, the seven labels (transparent, centred,
// Arial 72 bold); puntatore gives the six digit labels the custom pointer.
void CreaRigaCifre(Schermata *s, RigaCifre &r, const QRect &picture1, bool puntatore);

// The text colour of a digit; a disabled label still shows greyed.
void ColoraCifra(QLabel *l, const QColor &c);
QColor ColoreCifra(const QLabel *l);
