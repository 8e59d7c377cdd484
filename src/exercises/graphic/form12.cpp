// "Counting by tenths (1)": steps of 0,1 to 0,9, with the picture's help in every box.
#include "exercises/graphic/numerazione.h"
#include "services/piattaforma.h"

// Sets up the shared tenths-counting screen entirely through the data passed to its base
// constructor, and adds just the draw of the step. With .parti at 10, steps are whole numbers of
// tenths.
class Form12 : public NumerazioneDecimi {
    Q_OBJECT
public:
    Form12()
        : NumerazioneDecimi({.nome = "Form12",
                             .forma = QSize(10695, 8415),
                             .sfondo = QColor(0x80, 0xFF, 0xFF),
                             .sfondoCasuale = true,
                             .rigaGriglia = 4560,
                             .label4 = QRect(240, 7320, 9015, 735),
                             .puntiLabel4 = 9.75,
                             .pannello = QPoint(8160, 4680),
                             .avanti = QPoint(8400, 7080),
                             .chiaviIstruzioni = {"0060", "0061"},
                             .chiaveChiusura = nullptr},
                            {.parti = 10, .capienza = 99})
    {
    }

protected:
    // The +1 keeps zero out: a random 0,5 gives Int(4,5) + 1 = 5, a step of 0,5.
    int EstraiPasso() override { return Int(Rnd() * 9) + 1; }
};

REGISTRA_SCHERMATA(Form12);

#include "form12.moc"
