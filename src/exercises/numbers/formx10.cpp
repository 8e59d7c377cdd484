// "  x  10  100  1.000": a decimal number times 10, 100 or 1000.
#include "exercises/numbers/perdieci.h"

// Configures SchermataPerDieci for multiplication by passing it one layout record; no method is
// overridden here.
class Formx10 : public SchermataPerDieci {
    Q_OBJECT
public:
    // The seven column positions step evenly by 1320, from 480 to 8400. The divisione flag is
    // false because this screen multiplies.
    Formx10()
        : SchermataPerDieci({.nome = "Formx10",
                             .forma = QSize(10095, 7020),
                             .leftOrdini = {480, 1800, 3120, 4440, 5760, 7080, 8400},
                             .label3 = QPoint(840, 4320),
                             .text1 = QRect(5160, 4320, 4050, 1095),
                             .pannello = QPoint(5400, 120),
                             .avanti = QPoint(7320, 5760),
                             .spaziAzzera = 8,
                             .divisione = false})
    {
    }
};

REGISTRA_SCHERMATA(Formx10);

#include "formx10.moc"
