// "Counting backwards by hundredths": three units of cells, emptied a step at a time.
#include "exercises/graphic/numerazione.h"

// Runs the shared hundredths-counting screen in reverse: .indietro turns the direction, while the
// parts per unit and the capacity of 300 describe three whole units. The draw of the step is
// forwarded to the base class.
class Form19 : public NumerazioneCentesimi {
    Q_OBJECT
public:
    Form19()
        : NumerazioneCentesimi({.nome = "Form19",
                                .forma = QSize(10965, 8085),
                                .sfondo = QColor(0xC0, 0xFF, 0xC0),
                                .sfondoCasuale = false,
                                .rigaGriglia = 4440,
                                .label4 = QRect(240, 7200, 9015, 735),
                                .puntiLabel4 = 9.75,
                                .pannello = QPoint(8280, 4440),
                                .avanti = QPoint(8520, 6840),
                                .chiaviIstruzioni = {nullptr, nullptr},
                                .chiaveChiusura = "0057"},
                               {.parti = 100, .capienza = 300, .indietro = true})
    {
    }

protected:
    // The direction comes from .indietro alone, so the step is drawn with the same helper as when
    // counting forwards.
    int EstraiPasso() override { return EstraiPassoCentesimi(); }
};

REGISTRA_SCHERMATA(Form19);

#include "form19.moc"
