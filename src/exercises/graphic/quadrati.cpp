/*
 * Builds the hundred-squares and unit squares that the grid screens draw, lays them out, colours
 * them, reveals them and draws the random quantities to show. The Crea functions place shapes in
 * twips at their designed positions. The Disponi functions then go through DisponiGriglia, which
 * recomputes the places in whole pixels from the space available now, so they have to run again
 * when that space changes. Shapes keep their creation order throughout, and Colora and
 * MostraUnoAllaVolta rely on that order as the filling order.
 */
#include "exercises/graphic/quadrati.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QPointer>
#include <QThread>

#include "services/numero.h"
#include "services/piattaforma.h"
#include "services/schermata.h"

QVector<Forma *> CreaCentoQuadrati(Schermata *s, QWidget *genitore, const QString &nome, int left, int top,
                                   int passo, int lato, const QColor &colore)
{
    QVector<Forma *> q;
    q.reserve(100);
    for (int i = 0; i < 100; ++i) {
        Forma *f = s->NuovaForma(genitore, nome, i, QRect(left + passo * (i / 10), top + passo * (i % 10), lato, lato),
                                 Forma::Tipo::Rettangolo, colore);
        ImpostaAccessibile(f, QStringLiteral("Quadretto"), QStringLiteral("Un centesimo dell'unità"));
        q.append(f);
    }
    return q;
}

namespace {
// Nine steps and one side, 9 × 720 + 735 = 7215, must equal the frame's side; changing one
// constant alone stops the build.
constexpr int PassoCentesimo = 720, LatoCentesimo = 735;
static_assert(9 * PassoCentesimo + LatoCentesimo == LatoCentesimiGialli);
// In the place of the tenth unit, in line with the unit above it and the row
// beside it, so that the gaps between units stay equal.
constexpr QRect PostoCentoPiccoli(7320, 2160, 9 * 165 + 180, 9 * 165 + 180);
}  // namespace

QVector<Forma *> CreaCentesimiGialli(Schermata *s, QWidget *frame)
{
    // Adjacent squares overlap by 15 twips, so that their borders make the grid.
    const QVector<Forma *> q = CreaCentoQuadrati(s, frame, QStringLiteral("Centesimo"), 0, 0, PassoCentesimo,
                                                 LatoCentesimo, Giallo);
    // Replaces the plain "Quadretto" that CreaCentoQuadrati gave each square.
    for (Forma *f : q)
        ImpostaNomeAccessibile(f, QStringLiteral("Quadretto giallo"));
    ImpostaAccessibile(frame, QStringLiteral("Quadrato dei centesimi"), QString::fromUtf8("Un quadrato di cento quadretti: una parte è gialla."));
    return q;
}

void DisponiCentesimiGialli(QWidget *frame, const QVector<Forma *> &quadrati)
{
    DisponiGriglia(quadrati, frame->rect(), 10, 10, 1);
}

QVector<Forma *> CreaCentoPiccoli(Schermata *s, const QString &nome)
{
    // The side, 9 × 165 + 180 = 1665, is that of the squares from CreaNoveUnita, and top 2160 is
    // their second row.
    return CreaCentoQuadrati(s, nullptr, nome, PostoCentoPiccoli.x(), PostoCentoPiccoli.y(), 165, 180, VerdeDisegno);
}

void DisponiCentoPiccoli(Schermata *s, const QVector<Forma *> &quadrati)
{
    DisponiGriglia(quadrati, s->DaDisegno(PostoCentoPiccoli), 10, 10, 1);
}


QVector<Forma *> CreaNoveUnita(Schermata *s, const QString &nome, const int (&leftAlto)[5],
                               const int (&leftBasso)[4], const QColor &colore)
{
    QVector<Forma *> q;
    for (int i = 0; i < 9; ++i) {
        const QRect r = i < 5 ? QRect(leftAlto[i], 120, 1665, 1665) : QRect(leftBasso[i - 5], 2160, 1665, 1665);
        Forma *f = s->NuovaForma(nullptr, nome, i, r, Forma::Tipo::Rettangolo, colore);
        ImpostaAccessibile(f, QStringLiteral("Quadrato"), QStringLiteral("Un'unità intera"));
        q.append(f);
    }
    return q;
}

// Rounding each edge from the exact quotient keeps errors from adding up: 100 in 3 parts gives 0,
// 33, 67, 100. n must be above 0.
QVector<int> BordiParti(int lunghezza, int n)
{
    QVector<int> bordi(n + 1);
    for (int i = 0; i <= n; ++i)
        bordi[i] = qRound(double(lunghezza) * i / n);
    return bordi;
}

void DisponiGriglia(std::span<Forma *const> forme, const QRect &spazio, int colonne, int righe, int bordo)
{
    // The parts divide the space less the last line; each shape reaches over the
    // line that closes it, which is the next one's first.
    const QVector<int> x = BordiParti(spazio.width() - bordo, colonne);
    const QVector<int> y = BordiParti(spazio.height() - bordo, righe);
    // A list shorter than the grid leaves places empty; shapes beyond it keep their old geometry.
    for (int i = 0; i < int(forme.size()) && i < colonne * righe; ++i) {
        const int c = i / righe, r = i % righe;
        // With width 101, bordo 1 and 10 columns the edges are 0, 10 … 100: each shape is 11 wide,
        // and the last ends on the space's last pixel.
        const QRect pixel(spazio.x() + x[c], spazio.y() + y[r], x[c + 1] - x[c] + bordo, y[r + 1] - y[r] + bordo);
        ImpostaTwip(forme[i], QRect(pixel.topLeft() * TwipPerPixel, pixel.size() * TwipPerPixel));
    }
}

void Colora(const QVector<Forma *> &quadrati, int da, int a, const QColor &colore)
{
    for (int i = qMax(0, da); i < a && i < quadrati.size(); ++i)
        quadrati[i]->ImpostaRiempimento(colore);
}

int &PausaRivelazioneMs()
{
    static int pausa = 4;
    return pausa;
}

qint64 &NanosecondiRivelazione()
{
    static qint64 ns = 0;
    return ns;
}

bool MostraUnoAllaVolta(Schermata *s, const QVector<Forma *> &quadrati, int n)
{
    QElapsedTimer cronometro;
    cronometro.start();
    // Runs on both ways out, so an interrupted reveal is timed too.
    const auto conta = qScopeGuard([&] { NanosecondiRivelazione() += cronometro.nsecsElapsed(); });
    // Becomes null if the screen is destroyed while events are processed, so the check below never
    // touches a dead object.
    QPointer<Schermata> viva(s);
    for (Forma *q : quadrati)
        q->hide();
    for (int i = 0; i < n && i < quadrati.size(); ++i) {
        quadrati[i]->show();
        // Paint only: clicks and keys wait for the end, so that no handler runs
        // halfway through a new exercise or on a screen that is closing.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Leaves before the squares are read again, since they may have gone with the screen.
        if (!viva || viva->Chiusa())
            return false;
        if (PausaRivelazioneMs() > 0)
            QThread::msleep(static_cast<unsigned long>(PausaRivelazioneMs()));
    }
    return true;
}

int EstraiQuadratiCentesimi()
{
    // Half the draws give 1 to 100, one in ten exactly 100, one in ten 1 to 9, and three in ten a
    // multiple of ten up to 90.
    const int x = Int(Rnd() * 10);
    if (x <= 4)
        return Int(Rnd() * 100) + 1;
    if (x == 5)
        return 100;
    if (x == 6)
        return Int(Rnd() * 9) + 1;
    return (Int(Rnd() * 9) + 1) * 10;
}

int EstraiCentesimiUnita(bool conDieciUnita)
{
    const int x = Int(Rnd() * 12);
    if (x == 0 && conDieciUnita)
        return 1000;
    switch (x) {
    // Reached only without conDieciUnita; 0 then widens the 1 to 999 case.
    case 0:
    case 1:
    case 2:
    case 3:
        return Int(Rnd() * 999) + 1;
    case 4:
        return Int(Rnd() * 9 + 1) * 100;
    case 5:
    case 10:
        return Int(Rnd() * 99 + 1);
    case 6: {
        const int a = Int(Rnd() * 10);
        const int b = Int(Rnd() * 9 + 1);
        // Units and loose hundredths with no tenths: a = 7 and b = 3 give 307.
        return a + 100 * b;
    }
    case 11:
        return Int(Rnd() * 9 + 1);
    default:   // 7, 8, 9
        return Int(Rnd() * 99 + 1) * 10;
    }
}
