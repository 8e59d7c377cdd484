#pragma once
// Shapes drawn on a screen: filled rectangles and circles, lines.
#include <QColor>
#include <QWidget>

// A filled rectangle or circle.
class Forma : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Rettangolo, Cerchio };
    Forma(QWidget *genitore, Tipo tipo, const QColor &riempimento, const QColor &bordo = Qt::black);
    void ImpostaRiempimento(const QColor &c);
    QColor Riempimento() const { return riempimento_; }
    int SpessoreBordo() const { return spessoreBordo_; }
    Tipo TipoForma() const { return tipo_; }
    void ImpostaBordo(const QColor &c, int spessore = 1);
protected:
    void paintEvent(QPaintEvent *) override;
private:
    Tipo tipo_;
    QColor riempimento_;
    QColor bordo_;
    int spessoreBordo_ = 1;
};

// A line between two end points given in twips of the parent.
class Linea : public QWidget {
    Q_OBJECT
public:
    Linea(QWidget *genitore, const QColor &colore, int spessorePixel);
    void ImpostaEstremi(double x1, double y1, double x2, double y2);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void ImpostaColore(const QColor &c) { colore_ = c; update(); }
protected:
    void paintEvent(QPaintEvent *) override;
private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor colore_;
    int spessore_;
};
