// "Riconosci i decimi": click the tenths digit, or say there is none.
#include "exercises/numbers/riconosci.h"

// Sets up SchermataRiconosci for the tenths by passing it PostoD as the target, with the layout,
// caption and key that go with it. The class overrides nothing, so the base runs the exercise;
// target and caption are separate fields and must change together.
class Form21 : public SchermataRiconosci {
    Q_OBJECT
public:
    Form21()
        : SchermataRiconosci({.nome = "Form21",
                              .forma = QSize(10065, 6780),
                              .label3 = QPoint(240, 480),
                              .picture1 = QRect(240, 2160, 9495, 2295),
                              .command1 = QRect(2880, 5280, 2535, 975),
                              .caption1 = "Non ci sono i decimi",
                              .pannello = QPoint(5880, 240),
                              .avanti = QPoint(7800, 5160),
                              .chiave = "0065",
                              .bersaglio = PostoD})
    {
    }
};

REGISTRA_SCHERMATA(Form21);

#include "form21.moc"
