// "Riconosci i centesimi": click the hundredths digit, or say there is none.
#include "exercises/numbers/riconosci.h"

// Sets up SchermataRiconosci for the hundredths: PostoC is the target and the button's caption
// says that there are none. Only this parameter set lives here, with no override, so a change to
// how a click is judged belongs in the base class.
class Form22 : public SchermataRiconosci {
    Q_OBJECT
public:
    Form22()
        : SchermataRiconosci({.nome = "Form22",
                              .forma = QSize(10275, 6300),
                              .label3 = QPoint(240, 360),
                              .picture1 = QRect(240, 1680, 9735, 2295),
                              .command1 = QRect(2880, 4920, 2535, 1095),
                              .caption1 = "Non ci sono i centesimi",
                              .pannello = QPoint(6000, 120),
                              .avanti = QPoint(8040, 4920),
                              .chiave = "0058",
                              .bersaglio = PostoC})
    {
    }
};

REGISTRA_SCHERMATA(Form22);

#include "form22.moc"
