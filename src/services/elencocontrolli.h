#pragma once
// What the services that work on a whole screen (its language, its scaler) see
// of it: its controls in collection order and the area they are designed in.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class QObject;
class QWidget;

struct Controllo {
    QPointer<QObject> oggetto;
    QString nome;
    int indice = -1;   // member of a control array when >= 0
};

class ElencoControlli {
public:
    virtual QString Nome() const = 0;
    virtual const QList<Controllo> &Controlli() const = 0;
    // The top-level window, and the area below its menu bar that holds the design.
    virtual QWidget *Finestra() = 0;
    virtual QWidget *Area() const = 0;
    // The inner size in twips: the area below the menu bar.
    virtual QSize Interno() const = 0;
    // Where the design is fitted, in twips of the area: all of it, unless part
    // of it is kept free (for the keypad).
    virtual QRect SpazioDisegno() const = 0;
    // Places the window (pixels) and lays out its area at once.
    virtual void ImpostaGeometria(const QRect &pixel) = 0;

protected:
    ~ElencoControlli() = default;
};
