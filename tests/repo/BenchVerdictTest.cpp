// The benchmarks' verdict is on the figure as they print it: a goal line never reads "1.20 x ...,
// NOT MET" against a goal of 1.2.  A project below half a megabyte of source is not judged, in every
// benchmark that judges a project's cost.  A goal is judged on the median of several runs: one or
// two runs a burst of other programs' load slowed do not turn it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/Median.h"
#include "bench/Verdict.h"

namespace {

TEST(BenchVerdict, IsOnTheFigureAsPrinted) {
    struct Case {
        double measured;
        double goal;
        bool holds;
    };
    const Case cases[] = {
        {1.2, 1.2, true},     {1.2049, 1.2, true},  {1.2000001, 1.2, true}, {1.2051, 1.2, false},
        {1.21, 1.2, false},   {1.19, 1.2, true},    {1.0049, 1.0, true},    {1.006, 1.0, false},
        {1.504, 1.5, true},   {1.51, 1.5, false},   {0.25, 0.25, true},     {0.2549, 0.25, true},
        {3.0000004, 3.0, true}, {0.0, 1.1, true},
    };
    for (const auto& c : cases) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%.2f", c.measured);
        EXPECT_EQ(bench::Within(c.measured, c.goal), c.holds) << c.measured << " printed as " << printed;
        EXPECT_STREQ(bench::Verdict(bench::Within(c.measured, c.goal)), c.holds ? "holds" : "NOT MET");
    }
}

TEST(BenchVerdict, SmallProjectsAreNotJudged) {
    struct Case {
        double measured;
        double goal;
        double sourceMb;
        const char* verdict;
    };
    const Case cases[] = {
        // The 70 KB sample: a ratio over the goal is noise there, not a goal missed.
        {1.53, 1.2, 0.07, "not judged"},
        {0.9, 1.2, 0.01, "not judged"},
        {1.53, 1.2, 0.499, "not judged"},
        {1.53, 1.2, 0.5, "NOT MET"},
        {1.2049, 1.2, 0.5, "holds"},
        {0.7, 1.5, 30.0, "holds"},
        {1.6, 1.5, 30.0, "NOT MET"},
    };
    for (const auto& c : cases) {
        const bench::Outcome outcome = bench::Judge(c.measured, c.goal, c.sourceMb);
        EXPECT_STREQ(bench::Verdict(outcome), c.verdict) << c.measured << " on " << c.sourceMb << " MB";
        EXPECT_EQ(bench::Fails(outcome), std::string(c.verdict) == "NOT MET")
            << c.measured << " on " << c.sourceMb << " MB";
    }
    EXPECT_EQ(bench::Megabytes(512 * 1024), bench::kJudgedFromMb);
}

TEST(BenchVerdict, IsOnTheMedianOfTheRuns) {
    struct Case {
        std::vector<double> runs;
        double median;
        bool holds;  // against a goal of 1.5
    };
    const Case cases[] = {
        // One run slowed by others' load, among runs that met the goal: the goal holds.
        {{1.07, 1.71, 1.05}, 1.07, true},
        {{1.71, 1.07, 1.10, 1.09, 1.06}, 1.09, true},
        // Two of five slowed still leave it; three of five are the usual run, and it does not hold.
        {{1.9, 1.08, 2.4, 1.1, 1.12}, 1.12, true},
        {{1.9, 1.08, 2.4, 1.7, 1.12}, 1.7, false},
        // An even count: the mean of the middle two.
        {{1.2, 1.9, 1.4, 1.0}, 1.3, true},
        {{1.71}, 1.71, false},
    };
    for (const auto& c : cases) {
        const double median = bench::Median(c.runs);
        EXPECT_DOUBLE_EQ(median, c.median) << ::testing::PrintToString(c.runs);
        EXPECT_EQ(bench::Within(median, 1.5), c.holds) << ::testing::PrintToString(c.runs);
    }
}

}  // namespace
