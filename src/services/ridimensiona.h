#pragma once
// Keeps a screen's controls in proportion to the screen's inner size.
#include <QPointer>
#include <QVector>

#include "services/schermata.h"

class Schermata;
class QObject;

class clsResize {
public:
    clsResize() = default;
    ~clsResize();

    Schermata *SourceForm() const { return sourceForm_; }
    void SetSourceForm(Schermata *s) { sourceForm_ = s; }

    void SizeFormToScreen(quint8 percent);
    void ResizeControls();
    void ReInitialise() { Initialise(); }

    qint32 RecordedWidth = 0;
    qint32 RecordedHeight = 0;
    struct Geometria {
        QPointer<QObject> controllo;
        bool linea = false;
        qint32 a = 0, b = 0, c = 0, d = 0;   // left, top, width, height or x1, y1, x2, y2
        qreal punti = 0;                     // the designed font size, when the control sets one
    };
    QVector<Geometria> ControlGeometry;
    bool NeedsInitialise = true;

    // What the fonts are multiplied by: the smaller scale factor with "Testo
    // grande", 1 otherwise (the designed size).
    qreal FattoreCaratteri() const { return fattoreCaratteri_; }

private:
    void Initialise();
    QPointer<Schermata> sourceForm_;
    qreal fattoreCaratteri_ = 1;
};

// The letters of a scaling tag that apply: "@L,T,W,H" unless the tag, in
// capitals, begins with "@".
QString TagDiScala(const QString &tag);
