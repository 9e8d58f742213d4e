#pragma once
// How the time of a benchmark grows with its size argument, and whether that meets the benchmark's
// goal.  Two sizes on either side of a cache step can make a linear routine look quadratic, so the
// growth is the exponent fitted (least squares over log time against log size) to every size run,
// and the programs run at least four.  Each size runs several times, the runs of every benchmark and
// size shuffled among one another (side by side, so that a burst of other programs' load falls on
// runs of several sizes rather than on all the runs of one), and a size's time is the median of its
// runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/Median.h"
#include "bench/Verdict.h"

namespace bench {

struct GrowthGoal {
    const char* benchmark;  // the function name given to BENCHMARK
    double exponent;        // the most the time may grow: time ~ size^exponent
    const char* what;       // the goal in words
    // A benchmark doing the same memory accesses with a plain library structure, run at the same
    // sizes: given one, the goal is on the growth beyond the baseline's, so that the step from the
    // processor's caches to main memory, which the baseline meets as well, is not counted against
    // the code.  The exponent judged is 1 + (this one's - the baseline's).
    const char* baseline = nullptr;
};

// The slope of log(seconds) over log(size).
inline double FittedExponent(const std::vector<std::pair<double, double>>& sizeAndSeconds) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [size, seconds] : sizeAndSeconds) {
        const double x = std::log(size), y = std::log(seconds);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// The console table as usual, and the time per iteration of every run kept for the verdicts.
class GrowthReporter : public benchmark::ConsoleReporter {
  public:
    GrowthReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            const double size = std::atof(r.run_name.args.c_str());
            if (size <= 0) continue;
            // CPU time: on a shared machine the wall clock mostly measures the other programs.
            const double seconds = r.cpu_accumulated_time / static_cast<double>(r.iterations);
            auto& perSize = runs_[r.run_name.function_name];
            perSize[size].push_back(seconds);
            auto& times = times_[r.run_name.function_name];
            times.clear();
            for (const auto& [s, all] : perSize) times.emplace_back(s, Median(all));
        }
    }
    const std::map<std::string, std::vector<std::pair<double, double>>>& Times() const { return times_; }

  private:
    std::map<std::string, std::map<double, std::vector<double>>> runs_;
    std::map<std::string, std::vector<std::pair<double, double>>> times_;
};

// Runs the benchmarks named on the command line (all by default), then prints one verdict per goal:
// the sizes, the fitted exponent and whether it is within the goal.  Exit status 1 when one is not.
// Unless the command line says otherwise, every size runs kDefaultRuns times for at least
// kRunSeconds each, interleaved at random with the other sizes and benchmarks (a benchmark that
// sets its own minimum time keeps it).
inline int RunWithGrowthGoals(int argc, char** argv, const std::vector<GrowthGoal>& goals) {
    constexpr double kRunSeconds = 0.2;
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kDefaultRuns);
    std::string minTime = "--benchmark_min_time=" + std::to_string(kRunSeconds);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // The defaults go first, so that the same flag given on the command line, read later, wins.
    std::vector<char*> args = {argv[0], repetitions.data(), minTime.data(), interleave.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int missed = 0;
    std::printf("\n%-28s %-28s %9s %6s  %s\n", "benchmark", "sizes", "exponent", "goal", "verdict");
    for (const GrowthGoal& goal : goals) {
        const auto found = reporter.Times().find(goal.benchmark);
        if (found == reporter.Times().end() || found->second.size() < 2) continue;  // filtered out
        std::string sizes;
        for (const auto& [size, seconds] : found->second) {
            if (!sizes.empty()) sizes += ',';
            sizes += std::to_string(static_cast<long>(size));
        }
        const double exponent = FittedExponent(found->second);
        double judged = exponent;
        std::string against;
        if (goal.baseline) {
            const auto base = reporter.Times().find(goal.baseline);
            if (base == reporter.Times().end() || base->second.size() < 2) {
                std::printf("%-28s %-28s %9.2f %6.2f  NOT MET (its baseline %s was not run)\n", goal.benchmark,
                            sizes.c_str(), exponent, goal.exponent, goal.baseline);
                ++missed;
                continue;
            }
            const double baseExponent = FittedExponent(base->second);
            judged = 1.0 + exponent - baseExponent;
            char text[160];
            std::snprintf(text, sizeof text, "; its own exponent %.2f, %s's %.2f", exponent, goal.baseline,
                          baseExponent);
            against = text;
        }
        const bool holds = Within(judged, goal.exponent);
        if (!holds) ++missed;
        std::printf("%-28s %-28s %9.2f %6.2f  %s (%s%s)\n", goal.benchmark, sizes.c_str(), judged, goal.exponent,
                    holds ? "holds" : "NOT MET", goal.what, against.c_str());
    }
    return missed == 0 ? 0 : 1;
}

}  // namespace bench
