// The benchmarks' verdict is on the figure as they print it: a goal line never reads "1.20 x ...,
// NOT MET" against a goal of 1.2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

}  // namespace
