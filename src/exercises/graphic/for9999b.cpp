// "From abacus to number": the abacus shows a number in beads and the pupil
// types it.

#include "exercises/graphic/abaco.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The number shown, in thousandths: Int(Rnd × 8) picks the kind; two of the
// eight lead to the same draw below one unit.
int EstraiNumeroDaLeggere()
{
    const int r = Int(Rnd() * 8) + 1;
    switch (r) {
    case 1: return Int(Rnd() * 99999) + 1;
    case 2: return Int(Rnd() * 9999) + 1;
    case 3:
    case 4: return Int(Rnd() * 999) + 1;
    case 5: return Int(Rnd() * 99) + 1;
    case 6: return (Int(Rnd() * 9) + 1) * 1000;
    case 7: return (Int(Rnd() * 9) + 1) * 10000;
    default: return (Int(Rnd() * 99) + 1) * 1000;
    }
}

struct NomePosto {
    const char *caption;
    int left;
};
constexpr NomePosto NomiPosti[PostiAbaco] = {{"da", 1080}, {"u", 2520}, {"d", 4320}, {"c", 5520}, {"m", 6720}};

}  // namespace

class For9999b : public SchermataEsercizio {
    Q_OBJECT
public:
    For9999b()
        : SchermataEsercizio(QStringLiteral("For9999b"), QSize(10410, 7560),
                             {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                              .pannelloAlto = true,
                              .pannello = QPoint(7920, 240),
                              .avanti = QPoint(7800, 6120),
                              .spaziInformazioni = 9})
    {
        CreaAbaco(this, abaco, {.xFilo = {1365, 2520, 4305, 5460, 6720},
                                .yAlto = 690,
                                .yBasso = 5130,
                                .yBassoM = 5130,
                                .xRossaDa = 360,
                                .xRossaA = 7800});
        // The beads are the question: the wires do not count them.
        abaco.conteggioDetto = false;
        for (Linea *filo : abaco.FiloAbaco)
            ImpostaDescrizioneAccessibile(filo, QStringLiteral("Palline da contare"));
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(3345, 4260, 255, 1095),
                                QStringLiteral(","), Carattere(QStringLiteral("Arial"), 49.5));
        Label3->setWordWrap(false);
        for (int p = 0; p < PostiAbaco; ++p) {
            Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("Label4"), p, QRect(NomiPosti[p].left, 5280, 0, 0),
                                          QString::fromLatin1(NomiPosti[p].caption),
                                          Carattere(QStringLiteral("Arial"), 18));
            e->setWordWrap(false);
            AdattaAlTesto(e);
            Label4[p] = e;
        }
        TestoNumero = NuovaCasella(nullptr, QStringLiteral("TestoNumero"), -1, QRect(1560, 6000, 5115, 1095), 6,
                                   Carattere(QStringLiteral("Arial"), 24), CasellaRisposta::Invio::Rilascio);
        CreaCornice();
        ImpostaSfondo(QColor(0x00, 0xFF, 0xFF));
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        abaco.Svuota();
        TestoNumero->clear();
        const int x = EstraiNumeroDaLeggere();
        abaco.Mostra(x);
        Stato().RispostaEsatta = NumeroFisso::Frazione(x, 1000);
        AttendiRisposta();
    }

    QString DomandaRegistro() const override { return QStringLiteral("Abaco: ") + abaco.PallineScritte(); }

    Abaco abaco;
    CasellaRisposta *TestoNumero;
    Etichetta *Label3;   // the decimal comma between the u and d wires
    std::array<Etichetta *, PostiAbaco> Label4{};   // the place names under the wires

protected:
    void Carica() override { AzzeraEtichette(); }

    void Attiva() override
    {
        Disponi();
        NuovoEsercizio();
    }

    // The scaler puts the beads back where they were designed; lay them out again.
    void DopoRidimensionamento() override { Disponi(); }

private:
    void Disponi()
    {
        DisponiPalline(abaco);
        // Each place name centred under its wire, the comma on the wires' foot.
        for (int p = 0; p < PostiAbaco; ++p) {
            AdattaAlTesto(Label4[p]);
            const QRect t = Twip(Label4[p]);
            ImpostaTwip(Label4[p], QRect(qRound(abaco.FiloAbaco[p]->X1()) - t.width() / 2, t.y(), t.width(),
                                         t.height()));
        }
        const Linea *u = abaco.FiloAbaco[FiloU];
        PosaSullaLinea(Label3, PixelDaTwip(qMax(u->Y1(), u->Y2())));
    }
};

REGISTRA_SCHERMATA(For9999b);

#include "for9999b.moc"
