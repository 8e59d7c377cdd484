// "Counting by hundredths (2)": one unit of hundredth cells and, for every whole
// unit reached, a blue square; steps up to 1,75.
#include <array>

#include "exercises/graphic/numerazione.h"
#include "exercises/graphic/quadrati.h"
#include "services/piattaforma.h"

class Form15 : public SchermataNumerazione {
    Q_OBJECT
public:
    Form15()
        : SchermataNumerazione({.nome = "Form15",
                                .forma = QSize(10905, 7890),
                                .sfondo = QColor(0xFF, 0xC0, 0xFF),
                                .sfondoCasuale = false,
                                .rigaGriglia = 4560,
                                .label4 = QRect(240, 7320, 9015, 735),
                                .puntiLabel4 = 9.75,
                                .pannello = QPoint(8160, 4560),
                                .avanti = QPoint(8400, 6840),
                                .chiaviIstruzioni = {"0052", "0053"},
                                .chiaveChiusura = nullptr},
                               {.parti = 100, .capienza = 1100})
    {
        Figura.Crea(this, {QPoint(3480, 600)});
        // Three columns and four rows, numbered row by row.
        for (int i = 0; i < 12; ++i) {
            QFrame *q = NuovoRiquadro(nullptr, QStringLiteral("Picture2"), i,
                                      QRect(120 + 1080 * (i % 3), 120 + 1080 * (i / 3), 975, 975), Blu);
            q->hide();
            ImpostaAccessibile(q, QStringLiteral("Quadrato blu"), QStringLiteral("Un'unità intera"));
            Picture2[i] = q;
        }
        CreaControlli();
    }

    GrigliaCentesimi Figura;
    std::array<QFrame *, 12> Picture2{};

protected:
    void DisponiFigura() override { Figura.Disponi(this); }

    // The hundredths beyond the whole units on the grid, a blue square per unit.
    void MostraFigura(int parti) override
    {
        Figura.Mostra(parti % 100);
        for (int i = 0; i < int(Picture2.size()); ++i)
            Picture2[i]->setVisible(i < parti / 100);
    }

    int EstraiPasso() override
    {
        switch (Int(Rnd() * 4)) {
        case 0: return Int(Rnd() * 9) + 1;
        case 1: return (Int(Rnd() * 9) + 1) * 10;
        case 2: return (Int(Rnd() * 7) + 1) * 25;
        default: return (Int(Rnd() * 3) + 1) * 15;
        }
    }
};

REGISTRA_SCHERMATA(Form15);

#include "form15.moc"
