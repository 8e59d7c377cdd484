#pragma once
// The program's push button.
#include <QPushButton>
#include <QTimer>

// A push button that Enter presses as well as the space bar. Its caption is
// never cut: a sentence too wide for one line breaks between words, a row of
// symbols ("k  h  da  u") or a caption beside a picture stays on one line, and
// any of them is drawn in a smaller font when even that does not fit.
// A finger has no right button: held still on the button it is one.
class Bottone : public QPushButton {
    Q_OBJECT
public:
    explicit Bottone(QWidget *genitore);
    bool VaACapo() const;             // the caption is drawn on more than one line
    QRect SpazioTesto() const;        // where the caption is drawn
    QFont CarattereDisegnato() const; // the font the caption is drawn in
    // The width at which a caption beside a picture fits on one line at the
    // button's own font.
    int LarghezzaCheServe() const;
    // How long a finger held still on the button makes a right press.
    static constexpr int TempoTenuta = 600;   // ms
signals:
    // Mouse down, telling the button; from the keyboard Space and Enter are the
    // left button, Backspace and Delete the right one. A finger is the left
    // button when lifted (only then is it known not to be held), the right one
    // once held for TempoTenuta without sliding away; that lifting does nothing.
    // With the keypad on, the left mouse button is a finger too.
    void premuto(Qt::MouseButton tasto);
protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
private:
    struct Impaginazione {
        QString testo;
        QSize spazio;
        QFont base;
        double passo = 1;
        QSize icona;
        QFont carattere;
        bool aCapo = false;
    };
    const Impaginazione &Impagina() const;
    mutable Impaginazione impaginazione_;
    // The finger now on the button: where it came down, and whether it was
    // held long enough to be the right button.
    QTimer tenuta_;
    bool dito_ = false;
    bool tenuto_ = false;
    QPoint inizioDito_;
};

// A caption made of short symbols and abbreviations only (no word of three
// letters or more): it is read as one row and never broken.
bool RigaDiSimboli(const QString &testo);
