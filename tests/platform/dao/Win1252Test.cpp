// Text at the SQLite boundary and the order of text keys.
#include <gtest/gtest.h>

#include "platform/dao/Win1252.h"

namespace {

using dao::detail::CompareNoCase;
using dao::detail::Utf8ToWin1252;
using dao::detail::Win1252ToUtf8;

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // All 256 byte values in order, control bytes included, must come back unchanged after a trip
    // through UTF-8.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Win1252, ConversionCases) {
    struct Case {
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"\342\202\254", "\200"},    // €
        {"\303\251", "\351"},        // é
        {"\305\270", "\237"},        // Ÿ
        {"\344\270\255", "?"},       // a character outside Windows-1252
        {"\360\237\230\200", "??"},  // outside 16 bits: two UTF-16 units
        {"a\377b", "a?b"},           // malformed UTF-8
        {"\303", "?"},               // cut short
        {"\300\200", "??"},          // overlong form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ansi);
        // Input that cannot be mapped becomes "?": a four-byte character counts as two UTF-16
        // units and gives two marks, and an overlong two-byte form gives one mark per byte.
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.ansi);
    }
}

TEST(Win1252, TextKeysCompareWithoutLetterCase) {
    auto cmp = [](const std::string& a, const std::string& b) {
        // Both operands go through Win1252ToUtf8 first, because CompareNoCase works on UTF-8 while
        // the cases are written as Windows-1252 bytes.
        return CompareNoCase(Win1252ToUtf8(a), Win1252ToUtf8(b));
    };
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},   {"\351", "\311", 0}, {"\234", "\214", 0}, {"\377", "\237", 0},
        {"\236", "\216", 0}, {"\376", "\336", 0}, {"\367", "\327", 1},  // ÷ and × are no letters
        {"\337", "SS", 1},   {"a", "ab", -1},     {"B", "a", 1},       {"z", "\351", -1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int r = cmp(c.a, c.b);
        // Only the sign of the result is checked, and each pair is compared both ways so the order
        // must be antisymmetric: "ß" sorts after "SS" rather than equal to it, and "a" sorts
        // before "ab" as a prefix.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        const int back = cmp(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

}  // namespace
