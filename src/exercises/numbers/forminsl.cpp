// "Inserisci i numeri nell'abaco (2)" and "(3)": a number of a named order,
// whole (TipoEsercizio 1) or with decimals (TipoEsercizio 2), to put digit by
// digit into the abacus.
#include "exercises/numbers/inserisci.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/trascina.h"

class FormInsL : public SchermataInserisci {
    Q_OBJECT
public:
    FormInsL()
        : SchermataInserisci({.nome = "FormInsL",
                              .forma = QSize(11430, 7680),
                              .sfondo = QColor(0xFF, 0xFF, 0x80),
                              .topColonne = 2400,
                              .leftColonne = {720, 2400, 3840, 5280, 6840, 8280, 9720},
                              .topCaption = 1920,
                              .leftCaption = {960, 2880, 4200, 5640, 7200, 8760, 10080},
                              .topBottoni = 5280,
                              .leftBottoni = {3480, 5160, 6840},
                              .nomeTessere = "Label6",
                              .virgole = {QPoint(4800, 5520), QPoint(6480, 5520)},
                              .ordine = QPoint(240, 5280),
                              .pannello = QPoint(5880, 240),
                              .avanti = QPoint(9240, 6600),
                              .migliaia = "uk",
                              .istruzione = QRect(240, 240, 5400, 1560)})
    {
        for (int i = 0; i < 3; ++i)
            Trascina::AlSorvolo(ComandoNumero[i], [this, i](QWidget *) { MostraTessera(i); });
    }

    void GeneraEsercizio() override
    {
        if (Stato().TipoEsercizio == 1)
            GeneraInteri();
        else if (Stato().TipoEsercizio == 2)
            GeneraConVirgola();
    }

private:
    // Whole numbers: the order names the last digit.
    void GeneraInteri()
    {
        IniziaNumero();
        const int o = Int(Rnd() * 7);
        MostraOrdine(o);
        const std::array<int, 3> cifre = EstraiCifre();
        const int disposizioni = std::min(o + 1, 3);   // one for uk, two for h
        const int j = disposizioni == 1 ? 0 : Int(Rnd() * disposizioni);
        MostraNumero(cifre, DisposizioneIntera(o, j));
    }

    // With or without decimals: the order names the digit before the comma.
    void GeneraConVirgola()
    {
        IniziaNumero();
        const int o = Int(Rnd() * 7);
        MostraOrdine(o);
        const std::array<int, 3> cifre = EstraiCifre();
        const std::vector<Disposizione> &righe = DisposizioniConVirgola[o];
        MostraNumero(cifre, righe[Int(Rnd() * int(righe.size()))]);
    }
};

REGISTRA_SCHERMATA(FormInsL);

#include "forminsl.moc"
