// "Dalla parola al simbolo": the name of a place in words; the pupil clicks its
// abbreviation.
#include "exercises/numbers/simboli.h"

// Sets up the word-to-symbol exercise purely through the settings passed to SchermataSimboli; it
// adds no behaviour of its own.
class FormSimL : public SchermataSimboli {
    Q_OBJECT
public:
    // The buttons form one row, 1440 apart and 1300 wide, which leaves gaps of 140. The last ends
    // at 9000 + 1300 = 10300, inside the form width of 10590, so wider buttons would need new
    // positions.
    FormSimL()
        : SchermataSimboli({.nome = "FormSimL",
                            .forma = QSize(10590, 7425),
                            .nomeEsci = "mnuEsci",
                            .etNumero = QRect(2280, 1920, 5250, 1095),
                            .puntiEtNumero = 24,
                            .bottoni = {{{360, 4080}, {1800, 4080}, {3240, 4080}, {4680, 4080}, {6120, 4080},
                                         {7560, 4080}, {9000, 4080}}},
                            .bottone = QSize(1300, 1000),
                            .puntiBottoni = 36,
                            .captions = {"uk", "h", "da", "u", "d", "c", "m"},
                            .paroleDallaLingua = true,
                            .pannello = QPoint(360, 240),
                            .avanti = QPoint(8280, 5760),
                            .istruzione = QRect(4680, 360, 5550, 1215)})
    {
    }
};

REGISTRA_SCHERMATA(FormSimL);

#include "formsiml.moc"
