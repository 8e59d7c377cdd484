// "Name the coloured part (u d c)": up to nine units and a hundred-square.
#include "exercises/graphic/quadrati.h"
#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/stato.h"

// One number of hundredths drives the whole screen: GeneraEsercizio splits it into blue unit
// squares and red small squares, stores it as the expected decimal, and keeps it for the
// register's wording of the question.
class Form1000a : public SchermataEsercizio {
    Q_OBJECT
public:
    Form1000a()
        : SchermataEsercizio(QStringLiteral("Form1000a"), QSize(10215, 6570),
                             {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                              .pannelloAlto = false,
                              .pannello = QPoint(360, 5160),
                              .avanti = QPoint(7800, 5280),
                              .avantiNascosto = true})
    {
        Picture2 = CreaNoveUnita(this, QStringLiteral("Picture2"), {120, 1920, 3720, 5520, 7320},
                                 {120, 1920, 3720, 5520}, VerdeDisegno);
        Picture1 = CreaCentoPiccoli(this, QStringLiteral("Picture1"));
        // The squares lie on the screen itself; how many are coloured is the question.
        ImpostaDescrizioneAccessibile(Area(), QStringLiteral("Quadrati blu, e cento quadretti di cui alcuni rossi."));
        NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(2640, 4080, 3345, 930), 8,
                     Carattere(QStringLiteral("Arial"), 36), CasellaRisposta::Invio::Rilascio);
        CreaIstruzione(QRect(4620, 5160, 3060, 1335));
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        BottoneAvanti->setEnabled(false);
        ImpostaSfondo(ColoreCasuale());
        const int n = EstraiCentesimiUnita(false);
        // Kept because DomandaRegistro is asked later and rebuilds both counts from it.
        colorati_ = n;
        // Both sets turn white first, since the calls after them paint only the coloured part and
        // would leave old colour beyond it.
        Colora(Picture1, 0, 100, Bianco);
        Colora(Picture2, 0, 9, Bianco);
        // 347 paints 3 unit squares blue and 47 small ones red. The number has to stay below 1000
        // for its units to fit the nine squares.
        Colora(Picture2, 0, n / 100, Blu);
        Colora(Picture1, 0, n % 100, Rosso);
        // Stored as the decimal the pupil has to type: 347 becomes 3,47.
        Stato().RispostaEsatta = NumeroFisso::Frazione(n, 100);
        AttendiRisposta();
    }

    QString DomandaRegistro() const override
    {
        return QStringLiteral("Parte colorata: %1 quadrati blu e %2 quadretti rossi su 100")
            .arg(colorati_ / 100)
            .arg(colorati_ % 100);
    }

    QVector<Forma *> Picture2;
    QVector<Forma *> Picture1;

protected:
    void Carica() override { ImpostaSfondo(ColoreCasuale()); }
    void Attiva() override
    {
        // The small squares are placed before the first exercise colours them, and again after
        // each resize.
        DisponiCentoPiccoli(this, Picture1);
        BottoneAvanti->show();
        PrimoEsercizio(false);
    }
    void DopoRidimensionamento() override { DisponiCentoPiccoli(this, Picture1); }

private:
    int colorati_ = 0;   // in hundredths
};

REGISTRA_SCHERMATA(Form1000a);

#include "form1000a.moc"
