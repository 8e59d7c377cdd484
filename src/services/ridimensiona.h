#pragma once
// Keeps a screen's controls in proportion to the screen's inner size: one
// factor for both directions, the smaller of the two ratios, with the design
// centred in the space it is given, so that squares stay square and circles round.
#include <QPointF>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "services/elencocontrolli.h"

class QObject;

class clsResize {
public:
    clsResize() = default;
    ~clsResize();

    ElencoControlli *SourceForm() const { return finestra_ ? sourceForm_ : nullptr; }
    void SetSourceForm(ElencoControlli *s);

    void SizeFormToScreen(quint8 percent);
    void ResizeControls();
    void ReInitialise() { Initialise(); }

    qint32 RecordedWidth = 0;
    qint32 RecordedHeight = 0;
    struct Geometria {
        QPointer<QObject> controllo;
        bool linea = false;
        bool radice = false;                 // directly in the screen's area
        qint32 a = 0, b = 0, c = 0, d = 0;   // left, top, width, height or x1, y1, x2, y2
        qreal punti = 0;                     // the designed font size, when the control sets one
        QSize icona;                         // the designed size of a button's picture
    };
    QVector<Geometria> ControlGeometry;
    bool NeedsInitialise = true;

    // The one factor the design is scaled by, and where its top left corner
    // stands in the area, in twips.
    double Fattore() const { return fattore_; }
    QPointF Origine() const { return origine_; }
    // One step more for every text ("Testo grande"): the screen sets it from
    // the pupil's choice before it scales.
    double PassoCaratteri = 1;
    // What the fonts are multiplied by: the design's factor and that step.
    qreal FattoreCaratteri() const { return fattoreCaratteri_; }

private:
    void Initialise();
    // How tall a label of the design's area may grow into the free space below
    // it, in designed twips.
    int AltezzaLibera(const Geometria &g) const;
    // How wide a button may grow into the free space right of it, in designed twips.
    int LarghezzaLibera(const Geometria &g) const;
    // The nearer of limite and the first control past g, down or to the right.
    int PrimoOltre(const Geometria &g, bool giu, int limite) const;
    ElencoControlli *sourceForm_ = nullptr;
    QPointer<QWidget> finestra_;
    double fattore_ = 1;
    QPointF origine_;
    qreal fattoreCaratteri_ = 1;
};

// The letters of a scaling tag that apply: "@L,T,W,H" unless the tag, in
// capitals, begins with "@".
QString TagDiScala(const QString &tag);

// How much larger "Testo grande" makes every text.
constexpr double PassoTestoGrande = 1.25;
