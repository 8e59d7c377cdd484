#pragma once
// The counting screens: the pupil fills nineteen answer boxes one at a time with
// 0, one step, two steps … (or from a start value down to 0), and a picture of
// tenth strips or hundredth cells always shows the value of the next box.
#include <QColor>
#include <QVector>
#include <array>

#include "services/esercizio.h"
#include "services/numero.h"

// The sequence alone: which boxes are used, what each expects and how much the
// picture shows.
struct SequenzaNumerazione {
    static constexpr int Caselle = 19;

    int parti = 10;            // 10: the step counts tenths; 100: hundredths
    int capienza = 99;         // the most parts the picture can show
    bool indietro = false;     // from the start value down to 0
    bool tutteLeCaselle = false;   // all 19 boxes in use, even beyond the picture
    int PassoNumerazione = 1;  // the step, in parts

    // The last box whose value the picture can show: capienza div step, at most 18.
    int UltimaCasella() const;
    // The box that ends the sequence.
    int UltimaInUso() const { return tutteLeCaselle ? Caselle - 1 : UltimaCasella(); }
    bool InUso(int casella) const { return casella >= 0 && casella <= UltimaInUso(); }
    // A box in use whose value the picture cannot show.
    bool OltreLaFigura(int casella) const { return InUso(casella) && casella > UltimaCasella(); }

    NumeroFisso Passo() const { return NumeroFisso::Frazione(PassoNumerazione, parti); }
    NumeroFisso Inizio() const { return indietro ? Passo() * UltimaCasella() : NumeroFisso(); }
    // Exactly i × step, or (UltimaCasella − i) × step backwards.
    NumeroFisso Atteso(int casella) const;
    // The parts shown while this box is the one to fill (the boxes before it are
    // right): the value it expects, as far as the picture can show it.
    int Figura(int casella) const;
};

// A picture box: white, with a sunken border that stays in front of what it holds.
class RiquadroUnita : public QWidget {
    Q_OBJECT
public:
    explicit RiquadroUnita(QWidget *genitore);
    // Brings a control in front of the others inside the box, the border still first.
    void InPrimoPiano(QWidget *w);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *cornice_;
};

struct DisegnoNumerazione {
    const char *nome;
    QSize forma;
    QColor sfondo;                 // the designed background
    bool sfondoCasuale;            // a random one chosen once, on load
    int rigaGriglia;               // top of the first row of answer boxes
    QRect label4;
    double puntiLabel4;
    QPoint pannello;
    QPoint avanti;
    const char *chiaviIstruzioni[2];   // the two lines of Label4 set on activation; none when backwards
    const char *chiaveChiusura;        // backwards: the last line of the sentence built per exercise
};

class SchermataNumerazione : public SchermataEsercizio {
    Q_OBJECT
public:
    SchermataNumerazione(const DisegnoNumerazione &disegno, const SequenzaNumerazione &regole);

    void GeneraEsercizio() override;
    // Enter released in box i.
    void VerificaCasella(int i);
    QString DomandaRegistro() const override;
    QString AttesaRegistro() const override;

    const SequenzaNumerazione &Sequenza() const { return sequenza_; }
    int CasellaCorrente() const { return corrente_; }

    Etichetta *Label3 = nullptr;
    Etichetta *Label4 = nullptr;
    std::array<CasellaRisposta *, SequenzaNumerazione::Caselle> Text1{};

protected:
    // The step label, the answer boxes, the instructions and the frame; each screen
    // calls it once its picture is made, so that the collection keeps the designed order.
    void CreaControlli();

    // Lays the picture out from the scaled controls: on activation and after every resize.
    virtual void DisponiFigura() = 0;
    // Shows this many parts (strips, cells, whole-unit squares).
    virtual void MostraFigura(int parti) = 0;
    // The step of a new exercise, in parts.
    virtual int EstraiPasso() = 0;

    void Carica() override;
    void Attiva() override;
    void DopoRidimensionamento() override;

private:
    void CasellaEsatta(int i, const QString &scritto);

    DisegnoNumerazione disegno_;
    SequenzaNumerazione sequenza_;
    int corrente_ = 0;
};

// Ten units of ten tenth strips in two rows of five, each with its red line on the half.
struct StrisceDecimi {
    std::array<RiquadroUnita *, 10> Picture1{};
    QVector<Forma *> Shape1;   // 100 strips, ten per unit, in filling order
    std::array<Linea *, 10> Line3{};

    void Crea(Schermata *s);
    // The units stand where designed; their strips fill them, the red lines in front.
    void Disponi();
    void Mostra(int parti);
};

// Hundredth units of 10 × 10 cells: the model cell is designed, the other cells
// are copies made on activation, filled column by column.
struct GrigliaCentesimi {
    QVector<RiquadroUnita *> Picture1;
    QVector<Linea *> Line3;
    QVector<Forma *> Shape1;   // 100 per unit once the copies are made

    // The units at the given places, 3000 × 3000, each with its red line; the model
    // cell in the first.
    void Crea(Schermata *s, const QVector<QPoint> &posti);
    // Makes the copies of the model cell (the first time) and lays every cell out:
    // the cells of a unit fill it, column by column, the red line on the half.
    void Disponi(Schermata *s);
    void Mostra(int parti);
};

// The screens whose picture is the ten units of strips.
class NumerazioneDecimi : public SchermataNumerazione {
    Q_OBJECT
public:
    NumerazioneDecimi(const DisegnoNumerazione &disegno, const SequenzaNumerazione &regole);
    StrisceDecimi Figura;

protected:
    void DisponiFigura() override;
    void MostraFigura(int parti) override { Figura.Mostra(parti); }
};

// The screens whose picture is three units of hundredth cells.
class NumerazioneCentesimi : public SchermataNumerazione {
    Q_OBJECT
public:
    NumerazioneCentesimi(const DisegnoNumerazione &disegno, const SequenzaNumerazione &regole);
    GrigliaCentesimi Figura;

protected:
    void DisponiFigura() override { Figura.Disponi(this); }
    void MostraFigura(int parti) override { Figura.Mostra(parti); }
};

// The step of the hundredths screens: Int(Rnd × 3) chooses 1 to 9, 10 to 90 by
// ten, or 25, 50, 75.
int EstraiPassoCentesimi();
