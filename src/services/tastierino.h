#pragma once
// The on-screen keypad of a touch board with no keyboard: the digits, the comma,
// Backspace, Enter and a key that reads the last sentence again. Its keys reach
// the answer box that has the focus as real keys would.
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QVector>
#include <QWidget>

class QPushButton;
class Schermata;

class Tastierino : public QWidget {
    Q_OBJECT
public:
    // Shown only on a screen that has answer boxes. It stands in a band the
    // centred design leaves free, when one is wide enough; otherwise it docks to
    // an edge and the design shrinks to leave it room. Laid out again whenever
    // the screen's area changes size.
    explicit Tastierino(Schermata *schermata);

    // Three keys by five or two by seven beside the design; eight by two or
    // one row below it.
    enum class Forma { Alta, Larga, Stretta, Riga };
    Forma Disposizione() const { return forma_; }
    // The side of a key, in pixels.
    int Lato() const { return lato_; }
    QPushButton *Tasto(const QString &nome) const;
    const QVector<QPushButton *> &Tasti() const { return tasti_; }

protected:

private:
    static QSize Dimensione(Forma forma, int lato);
    static bool AlLato(Forma f) { return f == Forma::Alta || f == Forma::Stretta; }
    void Disponi();
    void DisponiUnaVolta();
    int giri_ = 0;
    void DisponiTasti(Forma forma);
    void Premi(int tasto, const QString &testo);

    Schermata *schermata_;
    QVector<QPushButton *> tasti_;
    int lato_ = 0;
    Forma forma_ = Forma::Alta;
};

// The smallest side a finger can hit, 12 mm, in pixels at this density; a
// density the display does not report, or cannot really have, counts as 96 dpi.
int LatoMinimoTasto(double puntiPerPollice);
