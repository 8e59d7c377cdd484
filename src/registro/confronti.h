#pragma once
// How a pupil compares decimals, read from the pairs they judged: the kinds of
// pair that tell the usual ways of thinking apart, the answer each way of
// thinking gives, and the way a pupil's answers point to. Pure functions of
// the answers: nothing here reads the database.
//
// The kinds, and what each way of thinking answers on them (G right, S wrong):
//
//   kind                                   example        lungo  lungo-  corto  corto-  apparente  esperto
//                                                                intero         zero
//   1 same whole, the longer is larger     0,457 / 0,4      G      G       S      S        G         G
//   2 same whole, the shorter is larger    4,8 / 4,63       S      S       G      G        G         G
//   3 as 2, a zero after the longer's ,    4,7 / 4,08       G      S       G      G       G/S        G
//   4 equal, more or fewer zeros           0,8 / 0,80       S      S       S      S       S/G        G
//   5 zero or whole against its decimal    0 / 0,6; 3/3,0   G      G       G      S       G/S        G
//   6 different whole parts (control)      3,2 / 4,15       G      G       G      G        G         G
//   7 same whole, as many decimals         0,1 / 0,9        G      G       G      S        G         G
//
// (The apparent expert is right on 1, 2 and the controls, and wrong on 3, 4
// or 5; kind 7 is where reversed-fraction thinking, 0,1 > 0,9, shows.)
//
// Length and zeros are misread only between two decimals: a whole number
// against its own decimal is read by value by all but the shorter-is-larger
// sub-group (3 < 3,4 and 3 = 3,0; that sub-group says 3 > 3,4). A pair where
// the shorter is larger and even the decimals read as a whole number say so
// (0,9 and 0,08: 9 > 8) is answered right by every way of thinking, and counts
// as a control.
#include <QList>
#include <QString>
#include <array>

#include "registro/risposta.h"

namespace registro {

enum class TipoCoppia {
    PiuLungoMaggiore = 1,   // same whole part, the longer decimal is the larger: 0,457 and 0,4
    PiuCortoMaggiore = 2,   // same whole part, the shorter decimal is the larger: 4,8 and 4,63
    ZeroDopoVirgola = 3,    // as 2, with a zero right after the comma in the longer (not in the shorter): 4,7 and 4,08
    UgualiConZeri = 4,      // equal, written with a different number of zeros: 0,8 and 0,80
    InteroEDecimale = 5,    // zero or a whole number against a decimal of its whole part: 0 and 0,6; 3 and 3,0
    Controllo = 6,          // different whole parts (and 0,9 and 0,08, see above); a text that is no number
    StessaLunghezza = 7,    // same whole part, as many decimals: 0,1 and 0,9 (and a number against itself)
};
constexpr int NumeroTipiCoppia = 7;
inline int Indice(TipoCoppia t) { return int(t) - 1; }

// The kind of the pair a, b as written for the pupil ("4,63", "4,8", "0,80",
// "3"; the decimal comma, digits only). Symmetric: TipoDi(a, b) == TipoDi(b, a).
TipoCoppia TipoDi(const QString &a, const QString &b);

// What is said of a against b.
enum class Segno { Minore, Maggiore, Uguale };
Segno SegnoGiusto(const QString &a, const QString &b);
// The sign as Formmag's buttons write it (">" "<" "="), and back: false for
// any other text.
QString TestoSegno(Segno s);
bool SegnoDaTesto(const QString &t, Segno *s);

enum class Ragionamento {
    PocheRisposte,          // "non ancora abbastanza risposte"
    NonClassificato,        // no stable pattern
    PiuLungo,               // longer is larger, knowing that a zero after the comma makes it small
    PiuLungoIntero,         // longer is larger, reading the decimals as a whole number (0,06 > 0,6 too)
    PiuCorto,               // shorter is larger
    PiuCortoSottoZero,      // shorter is larger, with decimals below zero or fractions reversed
    EspertoApparente,       // right on the usual kinds, wrong on the equal ones or those with zeros
    Esperto,                // right on every kind
};
// The way of thinking a sub-group belongs to (PiuLungoIntero -> PiuLungo,
// PiuCortoSottoZero -> PiuCorto); the others are their own group.
Ragionamento Gruppo(Ragionamento r);
// The teacher's name for it: "Più lungo = più grande", "Più corto = più grande",
// "Esperto apparente", "Esperto", "Non classificato",
// "non ancora abbastanza risposte"; a sub-group adds its words in brackets.
QString NomeRagionamento(Ragionamento r);

// The answer a pupil who thinks r gives to "a ? b": the kinds table above as a
// rule, for scripted pupils and for the sentence the teacher reads.
// PocheRisposte and NonClassificato answer as the expert does.
Segno SegnoDi(Ragionamento r, const QString &a, const QString &b);

// One pair the pupil judged.
struct Confronto {
    QString a, b;            // as shown
    Segno detto = Segno::Uguale;   // what the pupil said of a against b
    TipoCoppia tipo = TipoCoppia::Controllo;
    bool giusto = false;
    qint64 quando = 0;
    QString schermata;       // "Formmag", "Formord", "FormConfronti"
    QString domanda;         // the recorded exercise, as the teacher reads it
};

// The pairs a pupil judged, from their recorded answers (oldest first, any
// screen; other screens' rows are passed over):
//  - Formmag and FormConfronti ("4,8 ? 4,63", data the sign chosen): one pair;
//  - Formord ("Ordina dal minore al maggiore: 3 1,5 0,25", data the numbers in
//    the pupil's order): one pair per neighbours of that order.
// Only the first answer to an exercise tells what the pupil thinks: a row is a
// retry, and passed over, when the row before it on the same screen has the
// same question and was not right. Refused rows are passed over, and do not
// make the next row a retry. Rows that cannot be read are passed over too.
QList<Confronto> ConfrontiDi(const QList<Risposta> &righe);

struct ConteggioTipo {
    int risposte = 0;
    int giuste = 0;
};

// Fewer than this many answers of a kind that decides tells nothing.
constexpr int MinimoPerTipo = 4;

struct Diagnosi {
    Ragionamento ragionamento = Ragionamento::PocheRisposte;
    std::array<ConteggioTipo, NumeroTipiCoppia> tipi{};   // by Indice(tipo)
    // With PocheRisposte: how many more answers it needs, of which kinds.
    int mancano = 0;
    QList<TipoCoppia> tipiMancanti;
    // The answers the verdict rests on (those of the kinds that decided it),
    // newest first.
    QList<Confronto> prove;
    // How many answers it rests on.
    int Risposte() const { return int(prove.size()); }
};

// The way of thinking the pairs point to. A kind is "right" when at least 3 in
// 4 of its answers are right, "wrong" when at most 1 in 4 is, and counts only
// with at least MinimoPerTipo answers.
Diagnosi Classifica(const QList<Confronto> &confronti);

}  // namespace registro
