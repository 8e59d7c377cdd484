#pragma once
// The answer box and the filter of what may be typed in it.
#include <QLineEdit>

// A single-line answer box. Every character that reaches it passes FiltraTasto
// (unless the screen switches the filter off); Enter confirms on the key press
// or on its release, as the screen wants; in a box of one character a new one
// replaces the old.
class CasellaRisposta : public QLineEdit {
    Q_OBJECT
public:
    enum class Invio { Pressione, Rilascio };
    CasellaRisposta(QWidget *genitore, Invio quando);
    Invio Quando() const { return quando_; }
    void ImpostaFiltro(bool si);
    bool Filtro() const { return filtro_; }
signals:
    void invio();
protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
private:
    Invio quando_;
    bool invioPremutoQui_ = false;
    bool filtro_ = true;
};

// Whether a typed character code reaches an answer box: digits, point, comma,
// Enter (13) and Backspace (8).
bool FiltraTasto(int codice);
