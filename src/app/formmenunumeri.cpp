// The menu of the exercises with numbers only.
#include "app/menuesercizi.h"

namespace {
// Four columns of buttons 2700 wide, equally apart, with equal margins.
constexpr int Passo = 2700 + 175;
// A Passo is 2875, so the columns start at 120, 2995, 5870 and 8745.
constexpr int C1 = 120, C2 = C1 + Passo, C3 = C2 + Passo, C4 = C3 + Passo;
// The right margin equals the left one: 8745 + 2700 + 120 = 11565, the window's width. A changed
// margin or gap stops the build here until the sum fits again. The constructor below repeats 11565
// and 2700 by hand, so change them together.
static_assert(C4 + 2700 + C1 == 11565);
// Eight rows to a column, from 240 to 6120 in steps of 840; the fourth column stops at 5280.
// Form10 serves ten entries, told apart by the last number, 1 to 10, and FormInsL serves two.
const std::vector<VoceMenu> voci = {
    {"Command8", "Dalla parola al simbolo", C1, 240, "FormSimL", 0},
    {"Command18", "Dal simbolo alla parola", C1, 1080, "FormSimL1", 0},
    {"Command17", " Ricostruisci l'abaco", C1, 1920, "FormOrdl", 0},
    {"Command19", "Inserisci i numeri nell'abaco (1)", C1, 2760, "FormInsL1", 0},
    {"Command7", "Inserisci i numeri nell'abaco (2)", C1, 3600, "FormInsL", 1},
    {"Command31", "Inserisci i numeri nell'abaco (3)", C1, 4440, "FormInsL", 2},
    {"Command25", "Scrivi il numero", C1, 5280, "Form10", 1},
    {"Command6", "Riconosci le unità", C1, 6120, "Form11", 0},
    {"Command29", "Riconosci i decimi", C2, 240, "Form21", 0},
    {"Command30", "Riconosci i centesimi", C2, 1080, "Form22", 0},
    {"Command26", "Il valore delle cifre", C2, 1920, "Form16", 0},
    {"Command21", "Completa l'unità ", C2, 2760, "Form2", 0},
    {"Command27", "Dalla frazione al numero decimale", C2, 3600, "Form17", 0},
    {"Command28", "Gli zeri inutili", C2, 4440, "Form20", 0},
    {"Command14", "   >  <  =", C2, 5280, "Formmag", 0},
    {"Command16", " Ordinare i numeri", C2, 6120, "Formord", 0},
    {"Command3", "k    h   da   u   d   c   m", C3, 240, "Form10", 2},
    {"Command10", "Aggiungi un'unità", C3, 1080, "Form10", 3},
    {"Command11", "Aggiungi un decimo", C3, 1920, "Form10", 4},
    {"Command12", "Aggiungi un centesimo", C3, 2760, "Form10", 5},
    {"Command13", "Addizioni miste", C3, 3600, "Form10", 6},
    {"Command20", "Togli un'unità", C3, 4440, "Form10", 7},
    {"Command22", "Togli un decimo", C3, 5280, "Form10", 8},
    {"Command23", "Togli un centesimo", C3, 6120, "Form10", 9},
    {"Command24", "Sottrazioni miste", C4, 240, "Form10", 10},
    {"Command15", "   Equivalenze", C4, 1080, "FormeqL", 0},
    {"Command4", "  x  10  100  1.000", C4, 1920, "Formx10", 0},
    {"Command5", " /  10  100   1.000", C4, 2760, "Formd10", 0},
    {"Command2", " Addizioni in colonna", C4, 3600, "FormCola", 0},
    {"Command9", "Sottrazioni in colonna", C4, 4440, "FormColb", 0},
    {"Command32", "Test dei confronti", C4, 5280, "FormConfronti", 0},
};
// Reads voci, so it stays after it.
const bool registrate = RegistraVociMenu(voci);
}  // namespace

class FormMenuNumeri : public MenuEsercizi {
    Q_OBJECT
public:
    // The eighth row of the fourth column, 6120, has no button and is free for one of the two
    // points; the other, at 6960, lies below the lowest buttons, which end at 6820.
    FormMenuNumeri()
        : MenuEsercizi(QStringLiteral("FormMenuNumeri"), QSize(11565, 7575), QSize(2700, 700), voci,
                       QPoint(C4, 6960), QPoint(C4, 6120))
    {
    }
};

REGISTRA_SCHERMATA(FormMenuNumeri);

#include "formmenunumeri.moc"
