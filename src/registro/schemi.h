#pragma once
// The systematic mistakes a typed answer shows: each is a pure function of the
// exercise as recorded and the answer given, and a pattern is shown for a
// pupil only when it explains enough of their wrong answers.
#include <QList>
#include <QString>

#include "registro/risposta.h"

namespace registro {

enum class Schema {
    ZeriInFondo,            // x 10, 100, 1000 by adding zeros at the end: 2,5 x 10 -> 2,50
    VirgolaAlContrario,     // the comma moved the wrong way: 2,5 x 10 -> 0,25; 2,5 : 10 -> 25
    DecimaliComeInteri,     // the decimal parts added or taken as whole numbers: 0,5 + 0,25 -> 0,30
    NomiDeiPosti,           // tenths taken for tens, hundredths for hundreds, and back
    SottrazioneRovesciata,  // in a column subtraction the smaller digit from the larger: 52 - 27 -> 35
    RiportoDimenticato,     // in a column addition a carry forgotten
};
constexpr int NumeroSchemi = 6;
// Where each is read: the zeros on "x 10 100 1.000"; the comma there and on
// ": 10 100 1.000"; the decimals as whole numbers on the steps of 1, 0,1, 0,01
// (TipoEsercizio 3 to 10 of "Scrivi il numero"'s screen) and on the counting
// screens; the places on "Scrivi il numero" and the place table, "Il valore
// delle cifre", "Riconosci i decimi" and "i centesimi", and the two screens of
// words and symbols; the columns one digit at a time.

// The teacher's name of a pattern ("Aggiunge zeri in fondo", ...).
QString NomeSchema(Schema s);

// The patterns one recorded answer fits: none for a right or a refused answer,
// for a screen the pattern does not belong to, or for an answer it does not
// explain.
QList<Schema> SchemiDi(const Risposta &r);

struct SchemaTrovato {
    Schema schema = Schema::ZeriInFondo;
    QString schermata;
    int tipo = 0;
    int spiegate = 0;          // the wrong answers on that screen it explains
    int sbagliate = 0;         // the wrong answers on that screen
    QList<Risposta> prove;     // those it explains, newest first
};

constexpr int MinimoSpiegate = 3;

// The patterns shown for a pupil, from their answers (any order, right and
// refused ones included and passed over): a pattern on a screen (and its
// TipoEsercizio) that explains at least MinimoSpiegate wrong answers and at
// least half of the wrong answers there. Most answers explained first.
QList<SchemaTrovato> SchemiTrovati(const QList<Risposta> &risposte);

}  // namespace registro
