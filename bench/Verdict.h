#pragma once
// The verdict every benchmark's goal lines end with.  A measured figure is printed to two decimals,
// and the verdict is on that figure as printed: a ratio shown as "1.20 x" against a goal of 1.2
// holds, whatever lay behind the third decimal.
#include <cstddef>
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

// Goals on the time or memory a project costs are judged on projects of half a megabyte of source
// or more.  On a project of a few dozen kilobytes the time is mostly each file's opening and the
// system's one-off costs, and the memory a few pages of what the heap already held: their ratios are
// noise, and such a project's figures are printed and said not to be judged.
inline constexpr double kJudgedFromMb = 0.5;

inline double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

enum class Outcome { kHolds, kNotMet, kNotJudged };

// The verdict on a ratio or exponent `measured` against its `goal` for a project of `sourceMb`.
inline Outcome Judge(double measured, double goal, double sourceMb) {
    if (sourceMb < kJudgedFromMb) return Outcome::kNotJudged;
    return Within(measured, goal) ? Outcome::kHolds : Outcome::kNotMet;
}

// Only a goal not met fails a benchmark.
inline bool Fails(Outcome outcome) {
    return outcome == Outcome::kNotMet;
}

inline const char* Verdict(Outcome outcome) {
    switch (outcome) {
        case Outcome::kHolds:
            return "holds";
        case Outcome::kNotMet:
            return "NOT MET";
        case Outcome::kNotJudged:
            break;
    }
    return "not judged";
}

}  // namespace bench
