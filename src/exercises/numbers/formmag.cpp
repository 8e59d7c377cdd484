// "   >  <  =": two decimal numbers side by side; the pupil clicks the sign that
// holds between the left one and the right one.
#include <array>

#include "services/colorisuoni.h"
#include "exercises/numbers/confronto.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// Each number is Int(Rnd × n) + 1 over its divisor; the class is drawn first,
// so that short and long numbers come up alike.
struct ClasseNumeri {
    // The left number reads the first pair of its row, the right number the second pair of a row
    // drawn separately. The third row gives 0,001 to 0,099 on the left but up to 0,999 on the
    // right.
    int n1, divisore1;
    int n2, divisore2;
};
// The draws in GeneraEsercizio multiply by a literal 10, which must change with the number of rows
// here.
constexpr ClasseNumeri Classi[10] = {
    {9999, 1000, 9999, 1000}, {999, 1000, 999, 1000}, {99, 1000, 999, 1000}, {999, 100, 999, 100},
    {99, 10, 99, 10},         {99, 1, 99, 1},         {9, 1, 9, 1},          {9, 10, 9, 10},
    {9, 100, 9, 100},         {9, 1000, 9, 1000},
};

const NumeroFisso Cinque = NumeroFisso::Intero(5);

QString Scritto(NumeroFisso n)
{
    // The test is on the value, not on the class it came from: 30 over 10 is whole and is written
    // as 3.
    return Formatta(n, n.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.###"));
}

}  // namespace

class Formmag : public SchermataConfronto {
    Q_OBJECT
public:
    Formmag()
        : SchermataConfronto(QStringLiteral("Formmag"), QSize(11265, 7620),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(600, 240),
                              .avanti = QPoint(8400, 6240),
                              .spaziInformazioni = 11})
    {
        CreaNumeriESegni([this] {
            Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(4920, 1800, 1215, 1335), QString(),
                                    Carattere(QStringLiteral("Arial"), 72), Qt::AlignCenter);
            Label3->setWordWrap(false);
        });
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        BottoneAvanti->setEnabled(false);
        Label3->clear();
        ImpostaSfondo(ColoreCasuale());
        for (Bottone *b : comando)
            b->setEnabled(true);
        // The disabled "avanti" had the focus: the signs take it, for the next key.
        comando[0]->setFocus(Qt::TabFocusReason);

        const ClasseNumeri &c1 = Classi[Int(Rnd() * 10)];
        Numero1 = NumeroFisso::Frazione(Int(Rnd() * c1.n1) + 1, c1.divisore1);
        const ClasseNumeri &c2 = Classi[Int(Rnd() * 10)];
        Numero2 = NumeroFisso::Frazione(Int(Rnd() * c2.n2) + 1, c2.divisore2);

        // Within 5 of each other, so that the pupil has to read the decimals;
        // the larger one stays larger, and both stay positive.
        while (Numero1 - Numero2 > Cinque)
            Numero1 = Numero1 - Cinque;
        while (Numero2 - Numero1 > Cinque)
            Numero2 = Numero2 - Cinque;

        MostraCoppia(Scritto(Numero1), Numero1, Scritto(Numero2), Numero2);
    }

    Etichetta *Label3 = nullptr;

protected:
    void Carica() override
    {
        PrimoEsercizio(true);
    }

    void BloccaRisposta() override
    {
        SchermataConfronto::BloccaRisposta();
        for (Bottone *b : comando)
            b->setEnabled(false);
    }

private:
    void Rispondi(int i) override
    {
        if (!comando[i]->isEnabled())
            return;
        if (i != SegnoEsatto) {
            SegnaErrato(comando[i]->text());
            return;
        }
        SegnaEsatto(comando[i]->text());
        // The line now reads as a true statement.
        Label3->setText(comando[i]->text());
    }

    NumeroFisso Numero1;
    NumeroFisso Numero2;
};

REGISTRA_SCHERMATA(Formmag);

#include "formmag.moc"
