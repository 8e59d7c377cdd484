// "Addizioni in colonna": the sum of two numbers worked out in columns, with
// the carries.
#include "exercises/numbers/colonna.h"

// Configures SchermataColonna for addition, with the plus sign, SommaConRiporto as the function
// for the result, and maggioreSopra false because a sum doesn't need the larger number on top.
// Nothing is overridden, so the base does the work in columns. The entries of dopoColonna count by
// position, and the first is null, holding no key.
class FormCola : public SchermataColonna {
    Q_OBJECT
public:
    FormCola()
        : SchermataColonna({.nome = "FormCola",
                            .forma = QSize(11625, 7785),
                            .sfondoDisegno = QColor(0xFF, 0x80, 0xFF),
                            .segno = "+",
                            .leftPiu = 3030,
                            .croce = true,
                            .pannello = QPoint(6240, 120),
                            .avanti = QPoint(9480, 6600),
                            .spaziRisultato = 3,
                            .maggioreSopra = false,
                            .risultato = SommaConRiporto,
                            .inizio = "0049",
                            .primaRiga = "0050",
                            .secondaRiga = "0051",
                            .dopoColonna = {nullptr, "0045", "0048", "0046", "0044", "0047"}})
    {
    }
};

REGISTRA_SCHERMATA(FormCola);

#include "formcola.moc"
