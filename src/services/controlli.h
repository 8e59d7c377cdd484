#pragma once
// The kinds of control the screens are made of, placed in twips.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>

constexpr int TwipPerPixel = 15;

// Designed geometry in twips, in the parent's coordinates. The twips are kept on
// the widget so that scaling always starts from exact values.
void ImpostaTwip(QWidget *w, const QRect &twip);
QRect Twip(const QWidget *w);
// Keeps the twips without moving the control (the scaler places it itself).
void RicordaTwip(QWidget *w, const QRect &twip);
inline int PixelDaTwip(double twip) { return qRound(twip / TwipPerPixel); }

// A designed font family and size in points; the families are mapped onto the
// installed look-alikes once at start (ImpostaCaratteri).
QFont Carattere(const QString &famiglia, double punti, bool grassetto = true);
void ImpostaCaratteri();

QCursor PuntatorePersonalizzato();
QPixmap Immagine(const QString &nome, QSize dimensione);   // ":/immagini/<nome>.svg"

// Captions, tool tips and tags, whatever the kind of control. Language texts are
// always shown as plain text.
void ImpostaCaption(QObject *o, const QString &testo);
QString Caption(const QObject *o);
void ImpostaToolTip(QObject *o, const QString &testo);
QString ToolTip(const QObject *o);
void ImpostaTag(QObject *o, const QString &tag);
QString Tag(const QObject *o);

// What a screen reader says of a control: its accessible name, and a
// description that may be a template with %1, %2 … that the screen fills with
// what the picture shows at the moment (DescriviAccessibile). A language file
// replaces either; the values last given are filled into the new template.
// The pictures the program draws itself (squares, beads, lines, the frames that
// hold them) keep these texts beside them and give them to a screen reader only
// when it asks: setting them on a hundred squares costs nothing more.
void ImpostaNomeAccessibile(QWidget *w, const QString &nome);
QString NomeAccessibile(const QWidget *w);
void ImpostaDescrizioneAccessibile(QWidget *w, const QString &modello);
// The accessible name and the description (or its template) at once.
void ImpostaAccessibile(QWidget *w, const QString &nome, const QString &modello);
QString ModelloDescrizioneAccessibile(const QWidget *w);
void DescriviAccessibile(QWidget *w, const QStringList &valori);
// %1 … %9 replaced by the values, in one pass; a placeholder without a value
// stays as written.
QString RiempiModello(const QString &modello, const QStringList &valori);

void ImpostaColoreSfondo(QWidget *w, const QColor &c);
QColor ColoreSfondo(const QWidget *w);
// A colour chosen for the text: it stays whatever background the control gets.
void ImpostaColoreTesto(QWidget *w, const QColor &c);
// Black or white, whichever reads better on that background.
QColor ColoreTestoPerSfondo(const QColor &sfondo);

// Where the text of a one-line label or button stands: the y of its baseline,
// in the parent's pixels.
int LineaDiBase(const QLabel *etichetta);
int LineaDiBase(const QPushButton *bottone);
// Moves a one-line label up or down so that its text stands on the line y.
void PosaSullaLinea(QLabel *etichetta, int y);

// Sizes a label to its text and puts w right after it, on the label's top; w
// keeps its own width and height (as designed and scaled), so that a box stays
// as tall as it was drawn.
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
signals:
    // A click: the button pressed and released on the label; a press that
    // slides off before its release is none.
    void cliccata(Qt::MouseButton tasto);
protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
private:
    Qt::MouseButton premuto_ = Qt::NoButton;
};

// A push button that Enter presses as well as the space bar. Its caption is
// never cut: a sentence too wide for one line breaks between words, a row of
// symbols ("k  h  da  u") stays on one line, and either is drawn in a smaller
// font when even that does not fit.
class Bottone : public QPushButton {
    Q_OBJECT
public:
    explicit Bottone(QWidget *genitore);
    bool VaACapo() const;             // the caption is drawn on more than one line
    QRect SpazioTesto() const;        // where the caption is drawn
    QFont CarattereDisegnato() const; // the font the caption is drawn in
signals:
    void premuto(Qt::MouseButton tasto);   // mouse down, telling the button
protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
private:
    struct Impaginazione {
        QString testo;
        QSize spazio;
        QFont base;
        QFont carattere;
        bool aCapo = false;
    };
    const Impaginazione &Impagina() const;
    mutable Impaginazione impaginazione_;
};

// A caption made of short symbols and abbreviations only (no word of three
// letters or more): it is read as one row and never broken.
bool RigaDiSimboli(const QString &testo);

// A filled rectangle or circle.
class Forma : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Rettangolo, Cerchio };
    Forma(QWidget *genitore, Tipo tipo, const QColor &riempimento, const QColor &bordo = Qt::black);
    void ImpostaRiempimento(const QColor &c);
    QColor Riempimento() const { return riempimento_; }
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
