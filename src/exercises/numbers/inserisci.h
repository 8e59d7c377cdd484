#pragma once
// The two screens "Inserisci i numeri nell'abaco": a number of one to three
// digit buttons is dragged, digit by digit, onto the seven columns of a
// place-value abacus. Each button carries its place as a hidden tag; a right
// drop moves the digit into its column and leaves a grey copy of it behind.
#include <array>
#include <vector>

#include "services/esercizio.h"

// The abacus columns are the seven places of a number (Posto), left to right.

// Which buttons a number shows, from the left: the place of each one's digit,
// and the comma after the first (0) or the second (1) button, or none (-1).
struct Disposizione {
    std::vector<int> posti;
    int virgola = -1;
};

// The numbers with or without a comma, by the place of the digit before the
// comma (the units row is also the layout of the first screen).
extern const std::array<std::vector<Disposizione>, Posti> DisposizioniConVirgola;
// The whole numbers: j + 1 digits, the last one of the place given.
Disposizione DisposizioneIntera(int ultimo, int j);

struct DisegnoInserisci {
    const char *nome;
    QSize forma;
    QColor sfondo;
    int topColonne;
    std::array<int, 7> leftColonne;
    int topCaption;
    std::array<int, 7> leftCaption;
    int topBottoni;
    std::array<int, 3> leftBottoni;
    const char *nomeTessere;           // the grey tiles behind the buttons
    std::array<QPoint, 2> virgole;
    QPoint ordine;                     // the order's abbreviation; none when null
    QPoint pannello;
    QPoint avanti;
    const char *migliaia;              // the thousands column's name in EtichetteOrdini
    QRect istruzione{};                // the instruction's box; none when empty
};

class SchermataInserisci : public SchermataEsercizio {
    Q_OBJECT
public:
    explicit SchermataInserisci(const DisegnoInserisci &disegno);

    QString DomandaRegistro() const override { return domanda_; }
    QString AttesaRegistro() const override { return attesa_; }

    std::array<Etichetta *, 7> EtNumero{};
    std::array<Etichetta *, 7> Label5{};
    std::array<Bottone *, 3> ComandoNumero{};
    std::array<Etichetta *, 3> Tessere{};   // Label3(i) or Label6(i)
    std::array<Etichetta *, 2> virgola{};
    Etichetta *Label3 = nullptr;            // the order, on the screen that names one
    qint16 CifreDaInserire = 0;
    qint16 CifreInserite = 0;

protected:
    void Carica() override;
    void Attiva() override;
    void DopoRidimensionamento() override;
    void BloccaRisposta() override;
    // The digits to drag stand on buttons; the order beside them too.
    QString TestoEsercizio() const override;

    // The first steps of every new exercise: background, avanti off, tiles
    // hidden, buttons back, columns emptied.
    void IniziaNumero();
    // Three digits 1 to 9, drawn for every exercise whatever the layout.
    std::array<int, 3> EstraiCifre();
    // The digits on the buttons of the layout, their tags, the comma.
    void MostraNumero(const std::array<int, 3> &cifre, const Disposizione &d);
    // The order's abbreviation beside the digits.
    void MostraOrdine(int posto);
    // The grey tile behind button i takes its digit and shows.
    void MostraTessera(int i);

private:
    void Rilascio(int colonna, QWidget *sorgente);
    void ControllaFine();
    void DisponiOrdine();   // the order's label, the column captions and the commas

    const char *migliaia_;
    QString domanda_;   // "Inserisci nell'abaco: 35,2 da"
    QString attesa_;    // "3 in h, 5 in da, 2 in u"
};
