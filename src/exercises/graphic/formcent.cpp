// "Name the coloured part (d c)": a hundred-square with some yellow squares.
#include "exercises/graphic/quadrati.h"
#include "services/esercizio.h"
#include "services/stato.h"

// Colours some squares of a hundred-square yellow and asks for the coloured part as a decimal in a
// text box. GeneraEsercizio takes the count, shows it through MostraUnoAllaVolta and only then
// stores the answer and waits for the pupil. The frame and its squares are laid out by
// DisponiCentesimiGialli, both before the first exercise and after a resize.
class FormCent : public SchermataEsercizio {
    Q_OBJECT
public:
    FormCent()
        : SchermataEsercizio(QStringLiteral("FormCent"), QSize(10710, 7980),
                             {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                              .pannelloAlto = true,
                              .pannello = QPoint(8040, 1440),
                              .avanti = QPoint(8160, 6480),
                              .nomeEsci = QStringLiteral("mnuesci"),
                              .avantiPrendeFuoco = false})
    {
        Frame1 = NuovoRiquadro(nullptr, QStringLiteral("Frame1"), -1, QRect(240, 120, LatoCentesimiGialli, LatoCentesimiGialli), Blu);
        Centesimo = CreaCentesimiGialli(this, Frame1);
        NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(7920, 4320, 2205, 840), 5,
                     Carattere(QStringLiteral("Arial"), 24), CasellaRisposta::Invio::Pressione);
        MostraIstruzioneIn(NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(480, 7560, 5175, 255),
                       QStringLiteral("Definisci quale parte è colorata di giallo: l'intero è un'unità"),
                       Carattere(QStringLiteral("MS Sans Serif"), 8.25)));
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        const int n = EstraiQuadratiCentesimi();
        // Set before the squares are shown; DomandaRegistro reads the count from here and not from
        // the stored answer.
        gialli_ = n;
        // On false the exercise stops here: this method stores no answer and does not call
        // AttendiRisposta.
        if (!MostraUnoAllaVolta(this, Centesimo, n))
            return;
        // 35 yellow squares give 35/100, an answer of 0,35.
        Stato().RispostaEsatta = NumeroFisso::Frazione(n, 100);
        AttendiRisposta();
    }

    QString DomandaRegistro() const override
    {
        return QStringLiteral("Parte gialla: %1 quadretti su 100").arg(gialli_);
    }

    QFrame *Frame1;
    QVector<Forma *> Centesimo;

protected:
    void Attiva() override
    {
        DisponiCentesimiGialli(Frame1, Centesimo);
        PrimoEsercizio(true);
    }
    void DopoRidimensionamento() override { DisponiCentesimiGialli(Frame1, Centesimo); }

private:
    int gialli_ = 0;
};

REGISTRA_SCHERMATA(FormCent);

#include "formcent.moc"
