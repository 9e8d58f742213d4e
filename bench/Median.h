#pragma once
// What a goal is judged on: the median of several runs made side by side.  One run on a shared
// machine reads whatever the other programs did meanwhile (a ratio of 1.71 on one run read 1.07 on
// the next), and the shortest of several leans on the one run that met the least of them; the
// median is what a run usually takes, and one or two disturbed runs do not move it.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// How many runs a judged figure is the median of, unless the command line says otherwise.
inline constexpr int kDefaultRuns = 5;

// The median of `samples` (the mean of the middle two when their number is even); 0 for none.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const std::size_t mid = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mid), samples.end());
    const double upper = samples[mid];
    if (samples.size() % 2 == 1) return upper;
    const double lower = *std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
}

}  // namespace bench
