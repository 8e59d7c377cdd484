// "Counting by hundredths (1)": three units of hundredth cells grow a step at a time.
#include "exercises/graphic/numerazione.h"

// Sets up the shared hundredths-counting screen through constructor data and forwards the draw of
// the step to the base class. With .parti at 100, the .capienza of 300 amounts to three whole
// units.
class Form14 : public NumerazioneCentesimi {
    Q_OBJECT
public:
    Form14()
        : NumerazioneCentesimi({.nome = "Form14",
                                .forma = QSize(10920, 7965),
                                .sfondo = QColor(0xC0, 0xFF, 0xC0),
                                .sfondoCasuale = true,
                                .rigaGriglia = 4560,
                                .label4 = QRect(240, 7320, 9015, 735),
                                .puntiLabel4 = 9.75,
                                .pannello = QPoint(8280, 4560),
                                .avanti = QPoint(8520, 6840),
                                .chiaviIstruzioni = {"0062", "0063"},
                                .chiaveChiusura = nullptr},
                               {.parti = 100, .capienza = 300})
    {
    }

protected:
    // The base class offers this draw under another name, so each screen has to choose it
    // explicitly by overriding EstraiPasso.
    int EstraiPasso() override { return EstraiPassoCentesimi(); }
};

REGISTRA_SCHERMATA(Form14);

#include "form14.moc"
