#pragma once
// Hundred-squares and unit squares shared by the grid exercises.
#include <QColor>
#include <QVector>

#include "services/controlli.h"

class Schermata;

// The yellow hundred-square of FormCent and FormCent1, inside its blue frame,
// which tells a screen reader how many squares are yellow (DescriviGialli).
QVector<Forma *> CreaCentesimiGialli(Schermata *s, QWidget *frame);
void DescriviGialli(QWidget *frame, int n);

// A hundred squares numbered down the columns: square i at
// left + passo × (i div 10), top + passo × (i mod 10), lato × lato twips.
QVector<Forma *> CreaCentoQuadrati(Schermata *s, QWidget *genitore, const QString &nome, int left, int top,
                                   int passo, int lato, const QColor &colore);

// The nine unit squares: five in the top row at the given lefts, four below.
QVector<Forma *> CreaNoveUnita(Schermata *s, const QString &nome, const int (&leftAlto)[5],
                               const int (&leftBasso)[4], const QColor &colore);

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
