// "Riconosci le unità": click the units digit of the number.
#include "exercises/numbers/riconosci.h"

// Adds no behaviour of its own beyond handing SchermataRiconosci a filled-in description; because
// Q_OBJECT sits in a .cpp, the closing form11.moc include must stay or linking fails.
class Form11 : public SchermataRiconosci {
    Q_OBJECT
public:
    // The named fields must follow their declaration order in the struct; bersaglio makes the
    // units the target.
    Form11()
        : SchermataRiconosci({.nome = "Form11",
                              .forma = QSize(10245, 7095),
                              .label3 = QPoint(240, 600),
                              .picture1 = QRect(240, 2160, 9735, 2295),
                              .command1 = QRect(),
                              .caption1 = "",
                              .pannello = QPoint(6000, 360),
                              .avanti = QPoint(8160, 5760),
                              .chiave = "0064",
                              .bersaglio = PostoU})
    {
    }
};

REGISTRA_SCHERMATA(Form11);

#include "form11.moc"
