// "Counting by tenths (2)": steps of 0,6 to 1,9 through all nineteen boxes; the
// boxes whose value the picture cannot show are yellow.
#include "exercises/graphic/numerazione.h"
#include "services/piattaforma.h"

// Reuses the tenths-counting screen with a larger step and with .tutteLeCaselle switched on,
// leaving the counting itself to the base class. The step is again a whole number of tenths.
class Form13 : public NumerazioneDecimi {
    Q_OBJECT
public:
    Form13()
        : NumerazioneDecimi({.nome = "Form13",
                             .forma = QSize(10590, 8100),
                             .sfondo = QColor(0xC0, 0xFF, 0xFF),
                             .sfondoCasuale = false,
                             .rigaGriglia = 4440,
                             .label4 = QRect(240, 7200, 7935, 735),
                             .puntiLabel4 = 9,
                             .pannello = QPoint(8160, 4440),
                             .avanti = QPoint(8280, 6840),
                             .chiaviIstruzioni = {"0042", "0043"},
                             .chiaveChiusura = nullptr},
                            {.parti = 10, .capienza = 99, .tutteLeCaselle = true})
    {
    }

protected:
    // Fourteen outcomes shifted by 6 give 6 to 19: a random 0,5 becomes Int(7) + 6 = 13, a step of
    // 1,3.
    int EstraiPasso() override { return Int(Rnd() * 14) + 6; }
};

REGISTRA_SCHERMATA(Form13);

#include "form13.moc"
