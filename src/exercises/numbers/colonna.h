#pragma once
// The column operations "Addizioni in colonna" and "Sottrazioni in colonna": two
// numbers written on one line at the top, whose digits the pupil drags into a
// grid of hundreds to thousandths, one row per number, and the result row that
// the pupil writes one digit at a time from the thousandths to the hundreds.
#include <QLineEdit>
#include <QVector>
#include <array>

#include "services/esercizio.h"

// The columns of the grid, left to right.
enum ColonnaGriglia { ColH, ColDa, ColU, ColD, ColC, ColM, Colonne };
using Cifre = std::array<int, Colonne>;

// An operand drawn as its kind says: a whole number of thousandths, 1 to 399 000.
int EstraiNumero();
// The digits of a number of thousandths, hundreds to thousandths.
Cifre ScomponiCifre(int millesimi);
int Millesimi(const Cifre &c);
// The digits the pupil drags for a number: the length of the number as written,
// less its comma.
int CifreDaTrascinare(int millesimi);
// Which digits the operation line shows: the whole part without leading zeros
// (the units always), the decimals up to the last one that is not 0.
std::array<bool, Colonne> CifreMostrate(const Cifre &c);
// Column by column, with the carries settled once from the right.
Cifre SommaConRiporto(const Cifre &a, const Cifre &b);
// Column by column from the right, borrowing where the top digit is too small;
// a must not be smaller than b.
Cifre DifferenzaConPrestito(const Cifre &a, const Cifre &b);
// The result as the top line shows it once solved: no comma when it is whole.
QString TestoRisultato(const Cifre &r);

// What the two screens do not share.
struct DisegnoColonna {
    const char *nome;
    QSize forma;
    QColor sfondoDisegno;           // invalid: the system's window colour
    const char *segno;              // caption of Piu
    int leftPiu;                    // designed left of Piu
    bool croce;                     // Line3 makes the sign beside the grid a "+"
    QPoint pannello;
    QPoint avanti;
    int spaziRisultato;             // blanks of Lris while the exercise is open
    bool maggioreSopra;             // the larger number goes in the first row
    Cifre (*risultato)(const Cifre &, const Cifre &);
    // Messages: a new exercise, first row complete, second row complete, and a
    // right digit in the thousandths, hundredths, tenths, units and tens.
    const char *inizio;
    const char *primaRiga;
    const char *secondaRiga;
    std::array<const char *, Colonne> dopoColonna;   // by the column done; none after the hundreds
};

// The frame around the result box being written.
class CorniceCasella : public QWidget {
public:
    using QWidget::QWidget;
    // Around the box, behind it.
    void Attorno(QWidget *casella);
    int Margine() const;
protected:
    void paintEvent(QPaintEvent *) override;
};

class SchermataColonna : public SchermataEsercizio {
    Q_OBJECT
public:
    explicit SchermataColonna(const DisegnoColonna &disegno);

    void GeneraEsercizio() override;
    // The operation and the result's digit to write: "12,5 + 3,25: cifra dei centesimi".
    QString DomandaRegistro() const override;
    QString AttesaRegistro() const override;

    Etichetta *Label3 = nullptr;
    // The operation line: the digits of the two numbers, by row and column.
    std::array<std::array<Etichetta *, Colonne>, 2> CifraNumero{};
    std::array<Etichetta *, 2> Virgola{};
    Etichetta *Piu = nullptr;
    Etichetta *Uguale = nullptr;
    Etichetta *Lris = nullptr;
    // The grid: the boxes of the two operands and of the result.
    std::array<std::array<Etichetta *, Colonne>, 2> CasellaRiga{};
    std::array<CasellaRisposta *, Colonne> CasellaRisultato{};
    // The commas between the units and the tenths of the three rows (Eh(5) … Eh(7)).
    std::array<Etichetta *, 3> VirgolaGriglia{};
    CorniceCasella *Aperta = nullptr;

    qint16 CifreMancanti1 = 0;
    qint16 CifreMancanti2 = 0;

protected:
    void Carica() override;
    void Attiva() override;
    void DopoRidimensionamento() override;

private:
    void ScomponiNumero(int riga, int millesimi);
    void DisponiEspressione();
    void Rilascia(int riga, int colonna, QWidget *sorgente);
    void Controlla1();
    void PassaAlSecondo();
    void Controlla2();
    void VerificaCifra(int colonna);
    void Apri(CasellaRisposta *t);
    void PosaVirgole();
    void MostraMessaggio(const char *chiave);
    // A digit dropped where it does not go: the reason in place of the step's
    // message (until the next digit goes in), also read aloud.
    void Fuori(const char *chiave);

    DisegnoColonna disegno_;
    std::array<Cifre, 2> cifre_{};
    Cifre risultato_{};
    // The labels of the operation line in their order.
    QVector<Etichetta *> linea_;
    const char *messaggio_ = "";   // the key of the step's message
    int colonnaAperta_ = ColM;     // the result's column being written
};
