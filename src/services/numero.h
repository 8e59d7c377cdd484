#pragma once
// Exact decimal numbers, their Italian syntax and their display patterns.
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// A signed 64-bit count of ten-thousandths: every value has four decimals exactly.
struct NumeroFisso {
    qint64 diecimillesimi = 0;

    constexpr NumeroFisso() = default;
    static constexpr NumeroFisso DaDiecimillesimi(qint64 v) { NumeroFisso n; n.diecimillesimi = v; return n; }
    static constexpr NumeroFisso Intero(qint64 v) { return DaDiecimillesimi(v * 10000); }
    // p / q, rounded to the nearest ten-thousandth, halves to the even neighbour.
    static NumeroFisso Frazione(qint64 p, qint64 q);
    // A real number rounded to the nearest ten-thousandth, halves to even.
    static NumeroFisso DaReale(double x);
    double Reale() const { return static_cast<double>(diecimillesimi) / 10000.0; }
    bool Intero() const { return diecimillesimi % 10000 == 0; }

    friend constexpr NumeroFisso operator+(NumeroFisso a, NumeroFisso b) { return DaDiecimillesimi(a.diecimillesimi + b.diecimillesimi); }
    friend constexpr NumeroFisso operator-(NumeroFisso a, NumeroFisso b) { return DaDiecimillesimi(a.diecimillesimi - b.diecimillesimi); }
    friend constexpr NumeroFisso operator*(NumeroFisso a, qint64 k) { return DaDiecimillesimi(a.diecimillesimi * k); }
    friend constexpr bool operator==(NumeroFisso a, NumeroFisso b) = default;
    friend constexpr auto operator<=>(NumeroFisso a, NumeroFisso b) = default;
};

// The seven places of a number, thousands to thousandths, and what a digit of
// each is worth in thousandths.
enum Posto { PostoK, PostoH, PostoDa, PostoU, PostoD, PostoC, PostoM, Posti };
constexpr qint64 MillesimiDelPosto[Posti] = {1000000, 100000, 10000, 1000, 100, 10, 1};

// The syntax rules of a typed number, in their order. Trims the text in place.
// Gives 0 when the text is well formed, otherwise the first message key of the
// rule that failed: 13, 15, 17, 19 or 21 (its pair is key + 1).
int RegolaSintassiViolata(QString &testo);

// Trims the text in place and reads it (comma for decimals, point or blank between
// groups). Gives nothing when the text writes no digit or lies beyond the range.
std::optional<NumeroFisso> LeggiNumero(QString &testo);

// Writes a value with a display pattern such as "##0.##" or "###,##0.###",
// with the comma for decimals and the point between groups. The comma is written
// only before a decimal digit: 5 with "##0.##" is "5".
QString Formatta(NumeroFisso valore, const QString &schema);
QString Formatta(qint64 intero, const QString &schema);
