// "Counting backwards by tenths": from a start value down to 0, the strips going
// one step at a time.
#include "exercises/graphic/numerazione.h"
#include "services/piattaforma.h"

class Form18 : public NumerazioneDecimi {
    Q_OBJECT
public:
    Form18()
        : NumerazioneDecimi({.nome = "Form18",
                             .forma = QSize(11055, 8070),
                             .sfondo = QColor(0x80, 0xFF, 0xFF),
                             .sfondoCasuale = false,
                             .rigaGriglia = 4560,
                             .label4 = QRect(240, 7320, 9015, 615),
                             .puntiLabel4 = 9.75,
                             .pannello = QPoint(8160, 4560),
                             .avanti = QPoint(8400, 6960),
                             .chiaviIstruzioni = {nullptr, nullptr},
                             .chiaveChiusura = "0056"},
                            {.parti = 10, .capienza = 99, .indietro = true})
    {
    }

protected:
    // 0,1 to 0,9, 1,1 or 1,2: a whole unit would make the picture count by whole units.
    int EstraiPasso() override
    {
        const int k = Int(Rnd() * 12) + 1;
        return k == 10 ? 12 : k;
    }
};

REGISTRA_SCHERMATA(Form18);

#include "form18.moc"
