#pragma once
// Labels: plain text that never gets cut, and texts laid on one line with what follows.
#include <QLabel>
#include "services/caratteri.h"

class QLineEdit;
class QPushButton;

// Where the text of a one-line label or button stands: the y of its baseline,
// in the parent's pixels.
int LineaDiBase(const QLabel *etichetta);
int LineaDiBase(const QPushButton *bottone);
// Moves a one-line label up or down so that its text stands on the line y.
void PosaSullaLinea(QLabel *etichetta, int y);
// A box that goes on a label's sentence ("da 84,2 = da [123]"): it takes the
// font the label's text is drawn in, grows if it must to hold it, and stands
// centred on the text's line, so that what is typed in it stands on the
// label's baseline. Both have one parent; the box keeps its left and width.
void PosaSullaRiga(const QLabel *etichetta, QLineEdit *casella);

// Sizes a label to its text and puts w right after it, on the label's top; w
// keeps its own width and height (as designed and scaled). A box goes on the
// label's sentence instead (PosaSullaRiga).
void PosaDopo(QLabel *etichetta, QWidget *w);

// Gives a label the size of its text, keeping its left and top; the size is kept
// in twips too, so that whatever is placed after it lines up exactly.
void AdattaAlTesto(QLabel *etichetta);

// A label: plain text, transparent unless given a background.
class Etichetta : public QLabel {
    Q_OBJECT
public:
    explicit Etichetta(QWidget *genitore);
    // A label with a single border and a background of its own (white unless said).
    void ConBordo(const QColor &sfondo = Qt::white);
    // The font the text is drawn in: the label's own, or a smaller one where
    // that would not fit (a text is never cut).
    QFont CarattereDisegnato() const;
    // Where the text is drawn: inside the frame and the margin, and, for a
    // label with a frame, half an "x" off it on every side, so that no letter
    // touches the frame.
    QRect SpazioTesto() const;
    // The text, and then the room it needs below (ImpostaAltezzaLibera).
    void setText(const QString &testo);
    // How tall the label may grow, in pixels, into the free space the design
    // leaves below it (0: not at all): a text that would not fit at its font
    // takes that room, as much as it needs, before it is drawn smaller.
    void ImpostaAltezzaLibera(int altezza);
    // The same room measured again, once the screen has placed what it places
    // itself: the label never grows over any of it.
    void RiprendiSpazio();
    // The blanks around the text take no room when it is aligned: a digit
    // written with its leading blank (« 5») stands in the middle of a centred
    // label (always so when the label centres its text across).
    void AllineaSenzaSpazi(bool si = true);
    // A label the pupil clicks, reached from the keyboard too: Tab (and the
    // arrows among the clickable labels beside it) brings the focus there, a
    // frame marks it, and Space or Enter is a click of the left button. A
    // mouse click leaves the focus where it was.
    void Cliccabile(bool si = true);
    bool ECliccabile() const { return cliccabile_; }
signals:
    // A click: the button pressed and released on the label; a press that
    // slides off before its release is none.
    void cliccata(Qt::MouseButton tasto);
protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
private:
    Qt::MouseButton premuto_ = Qt::NoButton;
    struct Adattamento {
        QString testo;
        QSize spazio;
        QFont base;
        double passo = 1;
        QFont carattere;
    };
    mutable Adattamento adattamento_;
    bool senzaSpazi_ = false;
    int altezzaPropria_ = -1;  // as laid out, before growing
    int altezzaFatta_ = -1;    // as this label last made it
    int altezzaLibera_ = 0;
    void PrendiSpazio();
    void Cresci(int altezza);
    bool cliccabile_ = false;
    void DisegnaFuoco();
};

// The same, and the text that follows the box ("=1") in the question's type,
// on its baseline: the whole reads as one line.
void PosaSullaRiga(const Etichetta *domanda, QLineEdit *casella, QLabel *seguito);
