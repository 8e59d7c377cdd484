#pragma once
// Hundred-squares and unit squares shared by the grid exercises.
#include <QColor>
#include <QRect>
#include <QVector>
#include <span>

#include "services/controlli.h"

class Schermata;

// The yellow hundred-square of FormCent and FormCent1, inside its blue frame.
// How many squares are yellow is the question: the frame does not tell it. The
// frame is the unit: DisponiCentesimiGialli makes the squares fill it exactly.
QVector<Forma *> CreaCentesimiGialli(Schermata *s, QWidget *frame);
constexpr int LatoCentesimiGialli = 7215;   // the frame's side, in twips
void DisponiCentesimiGialli(QWidget *frame, const QVector<Forma *> &quadrati);

// A hundred squares numbered down the columns: square i at
// left + passo × (i div 10), top + passo × (i mod 10), lato × lato twips.
QVector<Forma *> CreaCentoQuadrati(Schermata *s, QWidget *genitore, const QString &nome, int left, int top,
                                   int passo, int lato, const QColor &colore);

// The small hundred-square of the unit screens, in the place of a unit at the
// right of the second row; DisponiCentoPiccoli makes it fill that place exactly.
QVector<Forma *> CreaCentoPiccoli(Schermata *s, const QString &nome);
void DisponiCentoPiccoli(Schermata *s, const QVector<Forma *> &quadrati);

// The nine unit squares: five in the top row at the given lefts, four below.
QVector<Forma *> CreaNoveUnita(Schermata *s, const QString &nome, const int (&leftAlto)[5],
                               const int (&leftBasso)[4], const QColor &colore);

// Where n equal parts of a length begin, each edge rounded from its exact place:
// n + 1 edges, the first 0 and the last the length, so that the parts abut and
// together make the whole length.
QVector<int> BordiParti(int lunghezza, int n);
// Lays colonne × righe shapes out over spazio (pixels of their parent), numbered
// down the columns. Neighbours share their border of bordo pixels, as the lines
// of a grid: the grid fills spazio exactly, every line is one border wide and
// the parts are equal within a pixel.
void DisponiGriglia(std::span<Forma *const> forme, const QRect &spazio, int colonne, int righe, int bordo);

void Colora(const QVector<Forma *> &quadrati, int da, int a, const QColor &colore);   // da to a - 1

// Hides every square, then shows squares 0 to n - 1 one at a time, letting the
// display repaint after each;
// what the pupil does meanwhile waits until the squares are all there. Gives
// false when the screen has gone away in the meantime.
bool MostraUnoAllaVolta(Schermata *s, const QVector<Forma *> &quadrati, int n);
int &PausaRivelazioneMs();   // the pause after each square; tests set 0
// Time spent letting the squares appear, in nanoseconds since the start: the
// benchmark tells this designed animation apart from the cost of opening.
qint64 &NanosecondiRivelazione();

// The count of yellow squares of "the coloured part (d c)": 1 to 100.
int EstraiQuadratiCentesimi();
// The hundredths of the unit-and-hundredths exercises (Int(Rnd × 12) decides the
// kind); conDieciUnita makes the first kind the whole ten units (1000).
int EstraiCentesimiUnita(bool conDieciUnita);

inline const QColor Bianco{0xFF, 0xFF, 0xFF};
inline const QColor Blu{0x00, 0x00, 0xFF};
inline const QColor Verde{0x00, 0xC0, 0x00};
inline const QColor Rosso{0xFF, 0x00, 0x00};
inline const QColor VerdeDisegno{0x00, 0xFF, 0x00};
inline const QColor Giallo{0xFF, 0xFF, 0x00};
