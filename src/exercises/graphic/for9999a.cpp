// "From number to abacus": the pupil builds the number shown on the five-wire
// abacus, bead by bead, and confirms.

#include "exercises/graphic/abaco.h"
#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The number to build: Int(Rnd × 10) picks one of ten kinds, from 0,001 to 99,999.
NumeroFisso EstraiNumeroDaFormare()
{
    // Gives 1 to 10; 10 falls to the default branch.
    const int r = Int(Rnd() * 10) + 1;
    switch (r) {
    // Adding 1 after the cut keeps zero out of every draw. The top value, 99999 thousandths, is
    // also the most that five wires of nine beads can hold.
    case 1: return NumeroFisso::Frazione(Int(Rnd() * 99999) + 1, 1000);
    case 2: return NumeroFisso::Frazione(Int(Rnd() * 9999) + 1, 1000);
    case 3: return NumeroFisso::Frazione(Int(Rnd() * 999) + 1, 1000);
    // Up to 99,99 with no thousandths; the next case stops at 99,9 with tenths only.
    case 4: return NumeroFisso::Frazione(Int(Rnd() * 9999) + 1, 100);
    case 5: return NumeroFisso::Frazione(Int(Rnd() * 999) + 1, 10);
    case 6: return NumeroFisso::Intero(Int(Rnd() * 99) + 1);
    case 7: return NumeroFisso::Intero(Int(Rnd() * 9) + 1);
    case 8: return NumeroFisso::Frazione(Int(Rnd() * 9) + 1, 10);
    case 9: return NumeroFisso::Frazione(Int(Rnd() * 9) + 1, 100);
    default: return NumeroFisso::Frazione(Int(Rnd() * 9) + 1, 1000);
    }
}

// The button below a wire: the name it is registered under, its letter and its designed left edge.
struct BottonePosto {
    const char *nome;
    const char *caption;
    int left;
};
// Must follow the order of PostoAbaco, since the same index picks the button here and the wire it
// acts on.
constexpr BottonePosto BottoniPosti[PostiAbaco] = {
    {"Bot_da", "da", 480}, {"Bot_u", "u", 1680}, {"Command1", "d", 3360}, {"Command2", "c", 4560},
    {"Command3", "m", 5760}};

}  // namespace

// The beads themselves are the answer: the place buttons change the abacus counts, and
// VerificaRisposta turns those counts into a number to compare with the one GeneraEsercizio
// stored. No separate copy of the pupil's input is kept, so whatever alters the counts alters the
// answer. Bead positions are a separate matter, worked out again by Disponi on activation and
// after each resize.
class For9999a : public SchermataEsercizio {
    Q_OBJECT
public:
    For9999a()
        : SchermataEsercizio(QStringLiteral("For9999a"), QSize(10635, 7680),
                             {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                              .pannelloAlto = true,
                              .pannello = QPoint(7920, 360),
                              .avanti = QPoint(8280, 6120)})
    {
        EtichettaNumero = NuovaEtichetta(nullptr, QStringLiteral("EtichettaNumero"), -1, QRect(1440, 360, 3780, 735),
                                         QStringLiteral("Forma il numero"), Carattere(QStringLiteral("Arial"), 27.75),
                                         Qt::AlignCenter);
        EtichettaNumero->setWordWrap(false);
        EtichettaNumero->ConBordo();

        // The m wire ends 45 lower than the others, and its foot is the base from which the beads
        // of all five wires are stacked.
        CreaAbaco(this, abaco, {.xFilo = {960, 2115, 3900, 5055, 6315},
                                .yAlto = 1320,
                                .yBasso = 6435,
                                .yBassoM = 6480,
                                .xRossaDa = 120,
                                .xRossaA = 7560});
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(2880, 6360, 255, 1095),
                                QStringLiteral(","), Carattere(QStringLiteral("Arial"), 49.5));
        Label3->setWordWrap(false);

        const QString aiuto = QStringLiteral(
            "Aggiungi le palline cliccando con il tasto sinistro, toglile cliccando con il destro "
            "o tenendo il dito sul bottone.");
        // The handler captures p by value, so each button keeps its own wire after the loop has
        // ended; a reference would outlive the loop variable.
        for (int p = 0; p < PostiAbaco; ++p) {
            const BottonePosto &d = BottoniPosti[p];
            Bottone *b = NuovoBottone(nullptr, QString::fromLatin1(d.nome), -1, QRect(d.left, 6600, 975, 735),
                                      QString::fromLatin1(d.caption), Carattere(QStringLiteral("Arial"), 24));
            BottoniPosto[p] = b;
            ImpostaToolTip(b, aiuto);
            // On mouse down, so that quick clicks all count; never locked.
            connect(b, &Bottone::premuto, this, [this, p](Qt::MouseButton tasto) {
                // Aggiungi refuses a tenth bead and Togli an eleventh-hour removal from an empty
                // wire, so surplus presses change nothing and their results can be ignored.
                if (tasto == Qt::LeftButton)
                    abaco.Aggiungi(p);
                else
                    abaco.Togli(p);
            });
        }

        const QFont f14 = Carattere(QStringLiteral("Arial"), 14.25);
        Bot_ricomincia = NuovoBottone(nullptr, QStringLiteral("Bot_ricomincia"), -1, QRect(8280, 3720, 1905, 1110),
                                      QStringLiteral("Ricomincia"), f14, QStringLiteral("ricomincia"));
        BottoneConferma = NuovoBottone(nullptr, QStringLiteral("BottoneConferma"), -1, QRect(8280, 5040, 1905, 990),
                                       QStringLiteral("Conferma"), f14, QStringLiteral("conferma"));
        CreaCornice();
        ImpostaSfondo(QColor(0x00, 0xFF, 0xFF));

        // Only the beads go; the number asked for and the stored answer stay, so the pupil
        // restarts the same exercise.
        connect(Bot_ricomincia, &QPushButton::clicked, this, [this] { abaco.Svuota(); });
        connect(BottoneConferma, &QPushButton::clicked, this, [this] { VerificaRisposta(); });
    }

    void GeneraEsercizio() override
    {
        ImpostaSfondo(ColoreCasuale());
        // Beads can still be moved after an answer has been marked, so the wires may hold anything
        // when a new number is drawn.
        abaco.Svuota();
        const NumeroFisso n = EstraiNumeroDaFormare();
        Stato().RispostaEsatta = n;
        // The leading spaces belong to the label only; DomandaRegistro and AttesaRegistro trim
        // them off. Whole numbers take the pattern without decimals.
        EtichettaNumero->setText(QStringLiteral("    ") + Formatta(n, n.Intero() ? QStringLiteral("##0")
                                                                                 : QStringLiteral("##0.###")));
    }

    void VerificaRisposta() override
    {
        // The number the beads make is the answer given.
        const NumeroFisso v = abaco.Valore();
        // Uses the same two patterns as the label, so the number built and the number asked for
        // are written alike.
        const QString fatto = Formatta(v, v.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.###"));
        // Both sides are fixed-point values, so the comparison has no rounding: one tenths bead is
        // 100 thousandths, equal to 1/10. As a wire holds nine beads at most, each number has
        // exactly one arrangement that matches.
        if (v == Stato().RispostaEsatta)
            SegnaEsatto(fatto);
        else
            SegnaErrato(fatto);
    }

    QString DomandaRegistro() const override
    {
        return QStringLiteral("Forma sull'abaco ") + EtichettaNumero->text().trimmed();
    }
    QString AttesaRegistro() const override { return EtichettaNumero->text().trimmed(); }

    Abaco abaco;
    Etichetta *EtichettaNumero;
    Etichetta *Label3;   // the decimal comma between the u and d buttons
    std::array<Bottone *, PostiAbaco> BottoniPosto{};
    Bottone *Bot_ricomincia;
    Bottone *BottoneConferma;

protected:
    void Carica() override
    {
        AzzeraEtichette();
        abaco.ContaPalline.fill(0);
        // Drawing an exercise sets counts, text, colour and bead visibility but no positions, so
        // it does not need Disponi to have run.
        NuovoEsercizio();
    }

    void Attiva() override { Disponi(); }

    // The scaler puts the beads back where they were designed; lay them out again.
    void DopoRidimensionamento() override { Disponi(); }

    // The beads stay free: only the check and the restart are locked.
    void BloccaRisposta() override
    {
        SchermataEsercizio::BloccaRisposta();
        BottoneConferma->setEnabled(false);
        Bot_ricomincia->setEnabled(false);
    }

    void Avanti() override
    {
        // Undoes BloccaRisposta; without this the next number could be built but not confirmed.
        BottoneConferma->setEnabled(true);
        BottoneAvanti->setEnabled(false);
        Bot_ricomincia->setEnabled(true);
        NuovoEsercizio();
    }

private:
    void Disponi()
    {
        // Works from the wires' current coordinates, so the wires must already be scaled when this
        // runs.
        DisponiPalline(abaco);
        // The comma stands on the line of the buttons' letters, whatever the scale.
        PosaSullaLinea(Label3, LineaDiBase(BottoniPosto[FiloU]));
    }
};

REGISTRA_SCHERMATA(For9999a);

#include "for9999a.moc"
