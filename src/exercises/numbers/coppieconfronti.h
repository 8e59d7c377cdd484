#pragma once
// The pairs of the comparison test, in the order they are asked. Each way of
// thinking about decimals answers them with its own pattern of right and wrong
// (longer is larger, with or without the zero rule; shorter is larger, with or
// without decimals below zero or reversed fractions; the apparent expert; the
// expert), so that the test tells them apart in a few minutes. Pairs with
// different whole parts, which every way of thinking gets right, are left to
// the exercises: they tell nothing here. The larger number stands left in
// about half of the pairs, and kinds are mixed so that none comes in a run.
#include <array>

struct CoppiaConfronto {
    const char *a;
    const char *b;
};

inline constexpr std::array<CoppiaConfronto, 24> CoppieConfronti = {{
    // Same whole part, the shorter is larger: 63 > 8 misleads whoever reads
    // the decimals as a number of their own.
    {"4,8", "4,63"},
    // Same whole part, the longer is larger: "tenths are bigger than
    // hundredths" makes 0,3 the larger.
    {"0,3", "0,35"},
    // Equal, one written with a zero more: the longer looks larger to one
    // group and smaller to the other; the apparent expert often falls here.
    {"0,8", "0,80"},
    // The shorter larger, a zero right after the longer's comma: 8 > 7 for
    // whoever reads the decimals as a whole number; the zero rule gets it right.
    {"4,7", "4,08"},
    // Zero against a decimal: whoever puts decimals below zero chooses 0.
    {"0", "0,6"},
    // As many decimals on both sides: reversed fractions (a tenth from a
    // larger "denominator" thought smaller) make 0,3 > 0,6.
    {"0,6", "0,3"},
    {"5,736", "5,62"},   // longer larger, and more digits of every kind
    {"0,36", "0,5"},     // shorter larger: 36 > 5
    {"0,06", "0,6"},     // zero after the comma: 0,06 > 0,6 by the whole-number reading
    {"2,50", "2,5"},     // equal, the zero on the left
    {"0,25", "0"},       // a decimal against zero, the zero on the right
    {"0,1", "0,9"},      // as many decimals: reversed fractions choose 0,1
    {"8,514", "8,5"},    // longer larger, three digits against one
    {"2,7", "2,41"},     // shorter larger: 41 > 7
    {"0,045", "0,2"},    // zero after the comma, three digits against one
    {"1,3", "1,300"},    // equal, two zeros more
    {"3", "3,4"},        // a whole number against a decimal of its whole part
    {"0,25", "0,52"},    // as many decimals, the same digits swapped
    {"0,457", "0,4"},    // longer larger
    {"0,873", "0,9"},    // shorter larger, three digits against one
    {"3,5", "3,09"},     // zero after the comma, the shorter on the left
    {"0,70", "0,7"},     // equal, the zero on the left
    {"0", "0,007"},      // zero against a thousandth
    {"0,47", "0,42"},    // as many decimals: reversed fractions choose 0,42
}};
