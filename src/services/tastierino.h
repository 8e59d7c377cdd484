#pragma once
// The on-screen keypad of a touch board with no keyboard: the digits, the comma,
// the point, Backspace, Enter and, while reading aloud is on, a key that reads
// the last sentence again. Its keys reach the answer box that has the focus as
// real keys would.
#include <QPointer>
#include <QRect>
#include <QVector>
#include <QWidget>

class QPushButton;
class Schermata;

class Tastierino : public QWidget {
    Q_OBJECT
public:
    // Shown only on a screen that has answer boxes. It stands where the design
    // leaves room for it, as near the boxes as it can, over nothing; when there
    // is no room it docks to an edge and the design shrinks to leave it a band.
    // Laid out again whenever the screen's area changes size. Its keys are one
    // size and one arrangement on every screen: a finger finds them where it
    // found them on the screen before.
    explicit Tastierino(Schermata *schermata);

    // The side of a key, in pixels: 12 mm at the display's density.
    int Lato() const { return lato_; }
    QPushButton *Tasto(const QString &nome) const;
    const QVector<QPushButton *> &Tasti() const { return tasti_; }

    // Two taps on Invio closer than this, with nothing written between, are one
    // tap: a finger bounces on a board.
    static constexpr int RimbalzoMs = 300;

private:
    enum class Posto { Destra, Sinistra, Sotto };
    QSize Dimensione() const;
    int Spazio() const;
    void Disponi();
    void DisponiUnaVolta();
    void DisponiTasti();
    void Metti(const QRect &posto);
    void Premi(int tasto, const QString &testo);

    Schermata *schermata_;
    QVector<QPushButton *> tasti_;
    bool disponendo_ = false;
    int lato_ = 0;
    bool leggi_ = false;   // the key that reads again is shown
    Posto posto_ = Posto::Destra;   // the edge it docks to
    QSize decisa_;         // the area's size the margins were chosen for

    // The last Invio tapped: when, and what the box with the focus held after it.
    qint64 invioQuando_ = -1;
    QPointer<QWidget> invioCasella_;
    QString invioTesto_;
};

// The smallest side a finger can hit, 12 mm, in pixels at this density; a
// density the display does not report, or cannot really have, counts as 96 dpi.
int LatoMinimoTasto(double puntiPerPollice);
