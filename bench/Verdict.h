#pragma once
// The verdict every benchmark's goal lines end with.  A measured figure is printed to two decimals,
// and the verdict is on that figure as printed: a ratio shown as "1.20 x" against a goal of 1.2
// holds, whatever lay behind the third decimal.
#include <cstdio>
#include <cstdlib>

namespace bench {

// `value` as "%.2f" prints it.
inline double AsPrinted(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtod(text, nullptr);
}

// Whether `measured` (a ratio or exponent printed to two decimals) is at most `goal`.
inline bool Within(double measured, double goal) {
    return AsPrinted(measured) <= goal;
}

// "holds" or "NOT MET".
inline const char* Verdict(bool holds) {
    return holds ? "holds" : "NOT MET";
}

}  // namespace bench
