// The hot-key codes of MacroDefs: the 42 keys, their names and their list positions.
#include <gtest/gtest.h>

#include <set>

#include "codedb/HotKeyCode.h"

namespace {

// Each letter's Ctrl+Shift code is its ASCII code ('A' 65, 'W' 87, 'Z' 90). Ctrl+Alt adds 100, so
// 'Y' (89) becomes 189. The name comes back from the code alone, so HotKeyName(189) gives
// "Ctrl+Alt+Y".
TEST(HotKeyCode, CodesAndNamesOfBothCombinations) {
    struct Case {
        char letter;
        bool ctrlAlt;
        long code;
        const char* name;
    };
    const Case cases[] = {
        {'A', false, 65, "Ctrl+Shift+A"}, {'Z', false, 90, "Ctrl+Shift+Z"}, {'W', false, 87, "Ctrl+Shift+W"},
        {'A', true, 165, "Ctrl+Alt+A"},   {'Z', true, 190, "Ctrl+Alt+Z"},   {'Y', true, 189, "Ctrl+Alt+Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codedb::HotKeyCode(c.letter, c.ctrlAlt), c.code);
        EXPECT_TRUE(codedb::IsHotKeyCode(c.code));
        EXPECT_EQ(codedb::HotKeyName(c.code), c.name);
    }
}

TEST(HotKeyCode, TheIdesOwnLettersAndOtherNumbersNameNoHotKey) {
    // C, I, J, V and X give -1, as do a lowercase letter and a digit. Only uppercase letters
    // outside those five have a code.
    for (char letter : {'C', 'I', 'J', 'V', 'X', 'a', '1'}) EXPECT_EQ(codedb::HotKeyCode(letter, false), -1) << letter;
    // This covers the Ctrl+Alt forms of the five letters (167, 173, 174, 186, 188). It also covers
    // numbers on either side of 65–90 and 165–190, and a negative one. Each must be rejected and
    // must have the empty name.
    for (long code : {67L, 73L, 74L, 86L, 88L, 167L, 173L, 174L, 186L, 188L, 0L, 64L, 91L, 100L, 164L, 191L, 265L, -35L}) {
        EXPECT_FALSE(codedb::IsHotKeyCode(code)) << code;
        EXPECT_EQ(codedb::HotKeyName(code), "") << code;
    }
}

// Leaving out five letters leaves 21 per combination and 42 in all. Positions 0–20 hold Ctrl+Alt
// from A to Z and 21–41 hold Ctrl+Shift. Positions outside 0–41 give -1.
TEST(HotKeyCode, ListPositionsGiveCtrlAltThenCtrlShiftEachOnce) {
    EXPECT_EQ(codedb::HotKeyCodeAt(0), 165);
    EXPECT_EQ(codedb::HotKeyCodeAt(20), 190);
    EXPECT_EQ(codedb::HotKeyCodeAt(21), 65);
    EXPECT_EQ(codedb::HotKeyCodeAt(41), 90);
    EXPECT_EQ(codedb::HotKeyCodeAt(-1), -1);
    EXPECT_EQ(codedb::HotKeyCodeAt(42), -1);
    std::set<long> seen;
    for (int i = 0; i < codedb::kHotKeyCount; ++i) {
        const long code = codedb::HotKeyCodeAt(i);
        EXPECT_TRUE(codedb::IsHotKeyCode(code)) << i;
        seen.insert(code);
    }
    // A set of 42 means no position repeats a code.
    EXPECT_EQ(seen.size(), 42u);
}

}  // namespace
