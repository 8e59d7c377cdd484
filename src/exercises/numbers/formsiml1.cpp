// "Dal simbolo alla parola": the abbreviation of a place; the pupil clicks its
// name in words.
#include "exercises/numbers/simboli.h"

// Sets up the symbol-to-word exercise by passing layout and captions to SchermataSimboli, with no
// logic of its own.
class FormSimL1 : public SchermataSimboli {
    Q_OBJECT
public:
    // Whole words need buttons 2500 wide, so seven do not fit in one row: four stand above and
    // three below. The upper row ends at 8040 + 2500 = 10540, within the form's 10920, and at 3480
    // + 1000 = 4480, above the second row at 4800.
    FormSimL1()
        : SchermataSimboli({.nome = "FormSimL1",
                            .forma = QSize(10920, 7575),
                            .nomeEsci = "mnuesci",
                            .etNumero = QRect(3600, 1680, 2970, 1095),
                            .puntiEtNumero = 48,
                            .bottoni = {{{120, 3480}, {2760, 3480}, {5400, 3480}, {8040, 3480}, {1320, 4800},
                                         {4200, 4800}, {6960, 4800}}},
                            .bottone = QSize(2500, 1000),
                            .puntiBottoni = 18,
                            .captions = {"migliaio", "centinaio", "decina", "unità", "decimo", "centesimo",
                                         "millesimo"},
                            .paroleDallaLingua = false,
                            .pannello = QPoint(240, 120),
                            .avanti = QPoint(7680, 6240),
                            .istruzione = QRect(4560, 240, 6120, 1215)})
    {
    }
};

REGISTRA_SCHERMATA(FormSimL1);

#include "formsiml1.moc"
