// "Sottrazioni in colonna": the difference of two numbers worked out in
// columns, the larger number on top, with the borrows.
#include "exercises/numbers/colonna.h"

class FormColb : public SchermataColonna {
    Q_OBJECT
public:
    FormColb()
        : SchermataColonna({.nome = "FormColb",
                            .forma = QSize(11535, 7740),
                            .sfondoDisegno = QColor(),
                            .segno = "-",
                            .leftPiu = 3120,
                            .croce = false,
                            .pannello = QPoint(6480, 120),
                            .avanti = QPoint(9240, 6600),
                            .spaziRisultato = 2,
                            .maggioreSopra = true,
                            .risultato = DifferenzaConPrestito,
                            .inizio = "0028",
                            .primaRiga = "0029",
                            .secondaRiga = "0030",
                            .dopoColonna = {nullptr, "0024", "0027", "0025", "0023", "0026"}})
    {
    }
};

REGISTRA_SCHERMATA(FormColb);

#include "formcolb.moc"
