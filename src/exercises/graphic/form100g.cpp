// "Colour tenths and hundredths": build a number from 0 to 1 on a hundred-square.
#include "exercises/graphic/colora.h"
#include "exercises/graphic/quadrati.h"
#include "services/colorisuoni.h"
#include "services/piattaforma.h"
#include "services/stato.h"

// Draws a number of hundredths, shows it as a decimal and lets the pupil fill a hundred-square
// with a tenth button and a hundredth button. Squares are filled in index order from 0, so the one
// counter Colorati tells both how many are coloured and which comes next. GeneraEsercizio and
// Ricomincia set the counter to 0 and whiten the squares together, since the two must stay in
// step. ColoratiInCentesimi hands the count to the base class in the same unit as the stored
// answer.
class Form100g : public SchermataColora {
    Q_OBJECT
public:
    Form100g()
        : SchermataColora(QStringLiteral("Form100g"), QSize(10890, 7665),
                          {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                           .pannelloAlto = true,
                           .pannello = QPoint(8400, 240),
                           .avanti = QPoint(8520, 6480),
                           .avantiNascosto = true})
    {
        MostraIstruzioneIn(NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(240, 240, 2415, 855),
                                          QStringLiteral("Colora il numero.      Il quadrato è un'unità."),
                                          Carattere(QStringLiteral("Arial"), 12)));
        EtichettaNumero = NuovaEtichetta(nullptr, QStringLiteral("EtichettaNumero"), -1, QRect(2760, 240, 2355, 900),
                                         QString(), Carattere(QStringLiteral("Arial"), 36), Qt::AlignCenter);
        EtichettaNumero->ConBordo();
        EtichettaNumero->setWordWrap(false);
        Picture1 = CreaCentoQuadrati(this, nullptr, QStringLiteral("Picture1"), 240, 1440, 600, 600, Bianco);
        // The squares lie on the screen itself: its area says how many are coloured.
        ImpostaDescrizioneAccessibile(Area(), QStringLiteral("%1 quadretti colorati su 100"));
        const QFont f = Carattere(QStringLiteral("MS Sans Serif"), 8.25, false);
        Command1 = NuovoBottoneColore(QStringLiteral("Command1"), QRect(6600, 2400, 1650, 915),
                                      QStringLiteral("Colora un decimo"), f, Verde);
        Command2 = NuovoBottoneColore(QStringLiteral("Command2"), QRect(6600, 3840, 1650, 915),
                                      QStringLiteral("Colora un  centesimo"), f, Rosso);
        CreaBottoniRisposta(QPoint(8520, 3960), QPoint(8520, 5280));
        CreaCornice();
        connect(Command1, &QPushButton::clicked, this, [this] { ColoraDecimo(); });
        connect(Command2, &QPushButton::clicked, this, [this] { ColoraCentesimo(); });
    }

    void GeneraEsercizio() override
    {
        BottoneAvanti->setEnabled(false);
        ImpostaSfondo(ColoreCasuale());
        Colorati = 0;
        const int n = EstraiCentesimi();
        // The answer is kept as a whole count of hundredths, the unit of ColoratiInCentesimi: 0,35
        // on the label is 35 here.
        Stato().RispostaEsatta = NumeroFisso::Intero(n);
        Colora(Picture1, 0, 100, Bianco);
        // The whole unit is written directly as 1; other counts go through the decimal pattern, so
        // 35 is formatted from 35/100.
        EtichettaNumero->setText(n == 100 ? QStringLiteral("1")
                                          : Formatta(NumeroFisso::Frazione(n, 100), QStringLiteral("##0.##")));
        Descrivi();
        AttendiColorazione();
    }

    Etichetta *EtichettaNumero;
    QVector<Forma *> Picture1;
    Bottone *Command1;
    Bottone *Command2;

    QString DomandaRegistro() const override
    {
        return QStringLiteral("Colora ") + EtichettaNumero->text().trimmed();
    }

protected:
    void Carica() override
    {
        // The constructor asks for this button hidden, so it is shown before the first exercise.
        BottoneAvanti->show();
        PrimoEsercizio(false);
    }

    int ColoratiInCentesimi() const override { return Colorati; }
    void Ricomincia() override
    {
        // The drawn number and its answer stay as they are: only the colouring starts again.
        Colorati = 0;
        Colora(Picture1, 0, 100, Bianco);
        Descrivi();
    }
    QWidget *PrimoBottone() const override { return Command1; }

private:
    // A tenth is the next ten squares: after single hundredths it runs over
    // into the following column, and at 90 it still fills the last one.
    void ColoraDecimo()
    {
        // From 91 on, a tenth would run past the last square, so the click does nothing and only
        // single hundredths can finish the unit.
        if (Colorati > 90)
            return;
        Colora(Picture1, Colorati, Colorati + 10, Verde);
        Colorati += 10;
        Descrivi();
    }
    void ColoraCentesimo()
    {
        if (Colorati >= 100)
            return;
        Colora(Picture1, Colorati, Colorati + 1, Rosso);
        ++Colorati;
        Descrivi();
    }
    // Fills the %1 of the description set in the constructor, so it has to follow each change of
    // Colorati.
    void Descrivi() { DescriviAccessibile(Area(), {Formatta(Colorati, QStringLiteral("##0"))}); }

    // Int(Rnd × 10) picks the kind: any count, the whole unit, hundredths only
    // or whole tenths.
    static int EstraiCentesimi()
    {
        const int x = Int(Rnd() * 10);
        // Half of the draws land here and give 0 to 100, both ends included.
        if (x <= 4)
            return Int(Rnd() * 101);
        if (x == 5)
            return 100;
        if (x == 6)
            return Int(Rnd() * 10);
        // Reached for 7, 8 and 9: gives 0 to 90 in steps of ten, the whole unit being left to the
        // cases above.
        return Int(Rnd() * 10) * 10;
    }

    int Colorati = 0;
};

REGISTRA_SCHERMATA(Form100g);

#include "form100g.moc"
