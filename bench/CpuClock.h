#pragma once
// Processor time for the benchmarks' timed windows: on a machine others share, the wall clock
// mostly measures their programs, and a verdict taken from it flips from run to run.
#include <time.h>

namespace bench {

// Seconds of processor time this process has used (every thread, user and system).
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Below this a window is too short to judge: the system's own work in the process (page faults,
// scheduling) is a large share of a few milliseconds.  The programs repeat the work on fresh data
// until their windows add up to this much.
inline constexpr double kMinWindowSeconds = 0.5;

}  // namespace bench
