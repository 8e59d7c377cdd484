// " /  10  100   1.000": a number divided by 10, 100 or 1000.
#include "exercises/numbers/perdieci.h"

// Configures SchermataPerDieci with divisione set to true, which makes this the dividing exercise,
// and adds no behaviour of its own. The seven positions in leftOrdini are 1320 apart, so moving
// one breaks the even row.
class Formd10 : public SchermataPerDieci {
    Q_OBJECT
public:
    Formd10()
        : SchermataPerDieci({.nome = "Formd10",
                             .forma = QSize(9780, 6780),
                             .leftOrdini = {600, 1920, 3240, 4560, 5880, 7200, 8520},
                             .label3 = QPoint(960, 4320),
                             .text1 = QRect(4920, 4080, 3810, 1095),
                             .pannello = QPoint(4800, 240),
                             .avanti = QPoint(7440, 5640),
                             .spaziAzzera = 9,
                             .divisione = true})
    {
    }
};

REGISTRA_SCHERMATA(Formd10);

#include "formd10.moc"
