// "Complete the unit" on the grid: the yellow part plus the answer makes one.
#include "exercises/graphic/quadrati.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

// Shows a yellow part of a hundred-square with its decimal value in a sum, and asks for the part
// that brings it to 1. GeneraEsercizio draws the count, shows the squares, then stores the yellow
// part, writes it in Label3 and sets the line out again before waiting for the answer.
// ValoreAtteso derives the expected number from that stored part. Both the squares and the line
// are placed again after a resize.
class FormCent1 : public SchermataEsercizio {
    Q_OBJECT
public:
    FormCent1()
        : SchermataEsercizio(QStringLiteral("FormCent1"), QSize(11685, 8055),
                             {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                              .pannelloAlto = true,
                              .pannello = QPoint(8040, 840),
                              .avanti = QPoint(9000, 6360)})
    {
        Frame1 = NuovoRiquadro(nullptr, QStringLiteral("Frame1"), -1, QRect(120, 120, LatoCentesimiGialli, LatoCentesimiGialli), Blu);
        Centesimo = CreaCentesimiGialli(this, Frame1);
        const QFont f24 = Carattere(QStringLiteral("Arial"), 24);
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(7320, 4080, 1725, 750), QString(), f24,
                                Qt::AlignRight | Qt::AlignTop);
        Label3->setWordWrap(false);
        NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(9000, 4080, 1725, 840), 5, f24,
                     CasellaRisposta::Invio::Pressione);
        Label4 = NuovaEtichetta(nullptr, QStringLiteral("Label4"), -1, QRect(10800, 4080, 690, 750), QStringLiteral("=1"),
                                f24);
        Label4->setWordWrap(false);
        MostraIstruzioneIn(NuovaEtichetta(nullptr, QStringLiteral("Label5"), -1, QRect(360, 7560, 4575, 495),
                       QStringLiteral("Definisci quale parte manca per completare l'unità"),
                       Carattere(QStringLiteral("MS Sans Serif"), 8.25)));
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        // Never the whole square nor an empty one: both parts are always there.
        const int n = Int(Rnd() * 99) + 1;
        // On false nothing below runs: the sum is not rewritten and no answer is awaited.
        if (!MostraUnoAllaVolta(this, Centesimo, n))
            return;
        // This is the part shown, not the number the pupil has to write: 35 squares store 0,35.
        Stato().RispostaEsatta = NumeroFisso::Frazione(n, 100);
        Label3->setText(Formatta(Stato().RispostaEsatta, QStringLiteral("##0.##")) + QStringLiteral(" + "));
        // The text of Label3 has just changed, so the box and Label4 have to be placed after it
        // again.
        DisponiRiga();
        AttendiRisposta();
    }

    // With 0,35 stored this gives 0,65; as 1 to 99 squares are drawn, the result runs from 0,01 to
    // 0,99.
    NumeroFisso ValoreAtteso() const override { return NumeroFisso::Intero(1) - Stato().RispostaEsatta; }
    QString DomandaRegistro() const override
    {
        // simplified() drops the blank after the plus sign, so the question reads 0,35 + ? =1 with
        // single blanks.
        return Label3->text().simplified() + QStringLiteral(" ? ") + Label4->text().simplified();
    }

    QFrame *Frame1;
    QVector<Forma *> Centesimo;
    Etichetta *Label3;
    Etichetta *Label4;

protected:
    void Attiva() override
    {
        DisponiCentesimiGialli(Frame1, Centesimo);
        PrimoEsercizio(true);
    }
    // The scaler puts the squares and the box back at their designed places.
    void DopoRidimensionamento() override
    {
        DisponiCentesimiGialli(Frame1, Centesimo);
        DisponiRiga();
    }

private:
    // "0,35 + [  ] =1" reads as one line.
    void DisponiRiga() { PosaSullaRiga(Label3, Casella(), Label4); }
};

REGISTRA_SCHERMATA(FormCent1);

#include "formcent1.moc"
