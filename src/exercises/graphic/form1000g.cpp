// "Colour units, tenths and hundredths": build a number up to 10 on nine unit
// squares and a small hundred-square.
#include "exercises/graphic/colora.h"
#include "exercises/graphic/quadrati.h"
#include "services/colorisuoni.h"
#include "services/stato.h"

// Two counters hold the pupil's work: whole units on the nine large squares and hundredths on the
// small hundred-square. Each colouring button paints from its counter onwards, advances it and
// refreshes the spoken description; ColoratiInCentesimi joins the two for the check in
// SchermataColora. Counters and colours must change together, because nothing here reads a count
// back from the squares.
class Form1000g : public SchermataColora {
    Q_OBJECT
public:
    Form1000g()
        : SchermataColora(QStringLiteral("Form1000g"), QSize(11520, 7635),
                          {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                           .pannelloAlto = true,
                           .pannello = QPoint(9120, 240),
                           .avanti = QPoint(9240, 6360),
                           .avantiNascosto = true})
    {
        Picture2 = CreaNoveUnita(this, QStringLiteral("Picture2"), {120, 1920, 3720, 5520, 7320},
                                 {120, 1920, 3720, 5520}, VerdeDisegno);
        Picture1 = CreaCentoPiccoli(this, QStringLiteral("Picture1"));
        // The squares lie on the screen itself: its area says how many are coloured.
        ImpostaDescrizioneAccessibile(Area(), QStringLiteral("%1 quadrati blu su 9 e %2 quadretti colorati su 100"));
        EtichettaNumero = NuovaEtichetta(nullptr, QStringLiteral("EtichettaNumero"), -1, QRect(2520, 4560, 3555, 900),
                                         QString(), Carattere(QStringLiteral("Arial"), 36), Qt::AlignCenter);
        EtichettaNumero->ConBordo();
        EtichettaNumero->setWordWrap(false);
        const QFont f = Carattere(QStringLiteral("MS Sans Serif"), 18);
        Command3 = NuovoBottoneColore(QStringLiteral("Command3"), QRect(480, 6000, 2200, 1000),
                                      QStringLiteral("unità"), f, Blu);
        Command1 = NuovoBottoneColore(QStringLiteral("Command1"), QRect(2880, 6000, 2200, 1000),
                                      QStringLiteral("decimi"), f, Verde);
        Command2 = NuovoBottoneColore(QStringLiteral("Command2"), QRect(5280, 6000, 2200, 1000),
                                      QStringLiteral("centesimi"), f, Rosso);
        CreaBottoniRisposta(QPoint(9240, 4080), QPoint(9240, 5280));
        CreaCornice();
        connect(Command3, &QPushButton::clicked, this, [this] { ColoraUnita(); });
        connect(Command1, &QPushButton::clicked, this, [this] { ColoraDecimo(); });
        connect(Command2, &QPushButton::clicked, this, [this] { ColoraCentesimo(); });
    }

    void GeneraEsercizio() override
    {
        BottoneAvanti->setEnabled(false);
        ImpostaSfondo(ColoreCasuale());
        // Goes with the white repaint below: a counter left over would make the next click start
        // painting in the middle of the row.
        CentesimiColorati = 0;
        UnitaColorate = 0;
        const int n = EstraiCentesimiUnita(true);
        // Kept as whole hundredths, 347 and not 3,47, because VerificaRisposta compares it with a
        // count of hundredths.
        Stato().RispostaEsatta = NumeroFisso::Intero(n);
        Colora(Picture1, 0, 100, Bianco);
        Colora(Picture2, 0, 9, Bianco);
        const NumeroFisso v = NumeroFisso::Frazione(n, 100);
        EtichettaNumero->setText(Formatta(v, v.Intero() ? QStringLiteral("0") : QStringLiteral("0.###")));
        // Needed after the reset, or the screen's description would still speak of the previous
        // exercise's squares.
        Descrivi();
        AttendiColorazione();
    }

    QVector<Forma *> Picture2;
    QVector<Forma *> Picture1;
    Etichetta *EtichettaNumero;
    Bottone *Command3;
    Bottone *Command1;
    Bottone *Command2;

    QString DomandaRegistro() const override
    {
        return QStringLiteral("Colora ") + EtichettaNumero->text().trimmed();
    }

protected:
    void Carica() override { ImpostaSfondo(ColoreCasuale()); }
    void Attiva() override
    {
        DisponiCentoPiccoli(this, Picture1);
        BottoneAvanti->show();
        PrimoEsercizio(false);
    }
    void DopoRidimensionamento() override { DisponiCentoPiccoli(this, Picture1); }

    // 3 units and 47 small squares make 347. Nine units and a full small square make 900 + 100 =
    // 1000, the number 10.
    int ColoratiInCentesimi() const override { return 100 * UnitaColorate + CentesimiColorati; }
    void Ricomincia() override
    {
        // The number asked for and the expected answer are left alone, so the same exercise starts
        // over.
        UnitaColorate = 0;
        CentesimiColorati = 0;
        Colora(Picture1, 0, 100, Bianco);
        Colora(Picture2, 0, 9, Bianco);
        Descrivi();
    }
    QWidget *PrimoBottone() const override { return Command3; }

private:
    // The tenth unit is the small hundred-square, and only while it is empty.
    void ColoraUnita()
    {
        // The counter is also the index of the next white square: with 6 units done, square 6 is
        // painted and the counter becomes 7.
        if (UnitaColorate < 9) {
            Colora(Picture2, UnitaColorate, UnitaColorate + 1, Blu);
            ++UnitaColorate;
        } else if (CentesimiColorati == 0) {
            // The tenth unit is recorded as 100 hundredths while UnitaColorate stays at 9, so the
            // total still comes out at 1000. If the small square is partly coloured the click
            // changes nothing, as filling it would add less than a unit.
            Colora(Picture1, 0, 100, Blu);
            CentesimiColorati = 100;
        }
        Descrivi();
    }
    // Unlike the hundred-square screen, no tenth is added from 90 on: the last
    // tenth of the small square is made of hundredths.
    void ColoraDecimo()
    {
        if (CentesimiColorati >= 90)
            return;
        // A tenth is the next ten squares wherever the count stands: from 85 it paints 85 to 94
        // and reaches 95. From 90 the limit above refuses it.
        Colora(Picture1, CentesimiColorati, CentesimiColorati + 10, Verde);
        CentesimiColorati += 10;
        Descrivi();
    }
    void ColoraCentesimo()
    {
        // Squares run from 0 to 99, so at 100 there is none left to paint; this also holds after a
        // tenth unit has filled the square.
        if (CentesimiColorati >= 100)
            return;
        Colora(Picture1, CentesimiColorati, CentesimiColorati + 1, Rosso);
        ++CentesimiColorati;
        Descrivi();
    }
    void Descrivi()
    {
        // The two values fill %1 and %2 of the description set in the constructor, so units must
        // come first.
        DescriviAccessibile(Area(), {Formatta(UnitaColorate, QStringLiteral("##0")),
                                     Formatta(CentesimiColorati, QStringLiteral("##0"))});
    }

    // From 0 to 9, even when a tenth unit is coloured.
    int UnitaColorate = 0;
    // From 0 to 100, whether reached by hundredths, tenths or the tenth unit.
    int CentesimiColorati = 0;
};

REGISTRA_SCHERMATA(Form1000g);

#include "form1000g.moc"
