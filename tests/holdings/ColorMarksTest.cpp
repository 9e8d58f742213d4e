#include <gtest/gtest.h>

#include "holdings/ColorMarks.h"

#include <set>

namespace {

// Every window that names a mark names it from this one table: the values are what companion files
// hold, so they must stay the eight colours with red in the low byte.
TEST(ColorMarks, EachMarkHasOneNameAndAnUnknownValueShowsAsItsNumber) {
    const struct { long color; const char* name; } cases[] = {
        {0, "Default"},          {128, "Red"},         {32768, "Green"},          {8388608, "Blue"},
        {255, "Bright Red"},     {65280, "Bright Green"}, {16711680, "Bright Blue"}, {8421504, "Gray"},
        {12345, "12345"},        {-1, "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(holdings::ColorMarkName(c.color), c.name) << c.color;
    std::set<long> values;
    for (const auto& mark : holdings::kColorMarks) values.insert(mark.color);
    EXPECT_EQ(values.size(), std::size(holdings::kColorMarks));
}

}  // namespace
