// The menu of the exercises with graphic support.
#include "app/menuesercizi.h"

namespace {
// Left edges of the two columns. A button 4800 wide at S ends at 5400, 840 before D.
constexpr int S = 600, D = 6240;
// Rows step by 840 and the buttons are 700 high, which leaves 140 between them. The last number is
// the TipoEsercizio: FormGradi serves three entries, told apart by 1, 2 and 3.
const std::vector<VoceMenu> voci = {
    {"Command2", "Colora decimi e centesimi", S, 360, "Form100g", 0},
    {"Command13", "Definisci la parte colorata (d  c)", S, 1200, "FormCent", 0},
    {"Command3", "Colora unità, decimi e centesimi", S, 2040, "Form1000g", 0},
    {"Command4", "Definisci la parte colorata (u  d  c)", S, 2880, "Form1000a", 0},
    {"Command11", "  Dal numero all'abaco", S, 3720, "For9999a", 0},
    {"Command10", "Dall'abaco al numero", S, 4560, "For9999b", 0},
    {"Command20", "Completa l'unità ", S, 5400, "FormCent1", 0},
    {"Command5", "Numerazioni - i decimi      (1)", S, 6240, "Form12", 0},
    {"Command6", "Numerazioni - i decimi      (2)", S, 7080, "Form13", 0},
    {"Command7", "Numerazioni - i centesimi   (1)", D, 360, "Form14", 0},
    {"Command8", "Numerazioni - i centesimi   (2)", D, 1200, "Form15", 0},
    {"Command9", "Numerazioni inverse  - i decimi   ", D, 2040, "Form18", 0},
    {"Command12", "Numerazioni inverse  - i centesimi", D, 2880, "Form19", 0},
    {"Command23", "  Linee graduate ai decimi", D, 3720, "FormGradi", 1},
    {"Command24", "  Linee graduate ai centesimi", D, 4560, "FormGradi", 2},
    {"Command22", "  Linee graduate miste", D, 5400, "FormGradi", 3},
};
// Kept for the call its initialiser makes. It has to stay below voci, since globals of one source
// file are initialised in order.
const bool registrate = RegistraVociMenu(voci);
}  // namespace

class FormMenuGrafici : public MenuEsercizi {
    Q_OBJECT
public:
    // The last two points sit below the right column, whose lowest button ends at 5400 + 700 =
    // 6100.
    FormMenuGrafici()
        : MenuEsercizi(QStringLiteral("FormMenuGrafici"), QSize(11445, 8220), QSize(4800, 700), voci,
                       QPoint(D, 6600), QPoint(D, 7080))
    {
    }
};

REGISTRA_SCHERMATA(FormMenuGrafici);

#include "formmenugrafici.moc"
