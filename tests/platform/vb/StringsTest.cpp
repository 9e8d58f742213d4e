/*
 * Checks the string functions: InStr and InStrRev positions, Mid, Left and Right, Trim, case
 * mapping, StrComp, Replace, Split and Join, Space, String, Chr and Asc. It also checks the
 * invalid-call error raised for bad arguments. Positions count from 1, with 0 for no match. Binary
 * compares bytes as they are, while Text also matches the two letters of every pair the case
 * mapping knows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace {

using vb::CompareMethod;
// Short names for the two compare methods used in the tables.
constexpr auto kText = CompareMethod::Text;
constexpr auto kBinary = CompareMethod::Binary;

// Windows-1252 bytes used below.
const std::string e_acute = "\xE9", E_acute = "\xC9";

TEST(Strings, InStrFindsFromStart) {
    struct Case {
        long start;
        std::string s, find;
        CompareMethod cmp;
        long expected;
    };
    // An empty find returns start while start lies within the text, and 0 once start passes the
    // last character or the text is empty. Text folds the letter pairs of the code page but leaves
    // other bytes apart.
    const Case cases[] = {
        {1, "abcabc", "bc", kBinary, 2},
        {3, "abcabc", "bc", kBinary, 5},
        {6, "abcabc", "bc", kBinary, 0},
        {1, "abc", "", kBinary, 1},
        {3, "abc", "", kBinary, 3},
        {4, "abc", "", kBinary, 0},  // past the end
        {1, "", "", kBinary, 0},
        {1, "", "a", kBinary, 0},
        {1, "abc", "abcd", kBinary, 0},
        {1, "ABC", "b", kBinary, 0},
        {1, "ABC", "b", kText, 2},
        {1, "caf" + E_acute, e_acute, kText, 4},
        {1, "caf" + E_acute, e_acute, kBinary, 0},
        {1, "x\x8A", "\x9A", kText, 2},  // Š / š
        {1, "x\x9F", "\xFF", kText, 2},  // Ÿ / ÿ
        {1, "a\xD7", "\xF7", kText, 0},  // × and ÷ are not a letter pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::InStr(c.start, c.s, c.find, c.cmp), c.expected) << c.s << " / " << c.find << " @" << c.start;
    }
    EXPECT_EQ(vb::InStr("hello", "l"), 3);
    EXPECT_EQ(vb::InStr("HELLO", "l", kText), 3);
}

TEST(Strings, InStrRevFindsLastMatchEndingBeforeStart) {
    struct Case {
        std::string s, find;
        long start;
        CompareMethod cmp;
        long expected;
    };
    // start -1 searches the whole text; otherwise a match must end at or before start, so start 5
    // skips the match at 5 and finds the one at 2. An empty find returns start, or the length for
    // -1, and a start past the end gives 0.
    const Case cases[] = {
        {"abcabc", "bc", -1, kBinary, 5},
        {"abcabc", "bc", 5, kBinary, 2},  // the match at 5 ends at 6
        {"abcabc", "bc", 6, kBinary, 5},
        {"abcabc", "bc", 1, kBinary, 0},
        {"abcabc", "", -1, kBinary, 6},
        {"abcabc", "", 3, kBinary, 3},
        {"abc", "a", 4, kBinary, 0},  // past the end
        {"", "a", -1, kBinary, 0},
        {"a/b/c", "/", -1, kBinary, 4},
        {"ABCabc", "AB", -1, kText, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::InStrRev(c.s, c.find, c.start, c.cmp), c.expected) << c.s << " / " << c.find << " @" << c.start;
    }
}

TEST(Strings, SubstringFunctions) {
    // Mid counts from 1 and cuts the length to the text, and a start past the end gives "". Left
    // and Right cut to the text the same way.
    EXPECT_EQ(vb::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(vb::Mid("abcdef", 4), "def");
    EXPECT_EQ(vb::Mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(vb::Mid("abcdef", 7), "");
    EXPECT_EQ(vb::Mid("abcdef", 2, 0), "");
    EXPECT_EQ(vb::Left("abc", 2), "ab");
    EXPECT_EQ(vb::Left("abc", 5), "abc");
    EXPECT_EQ(vb::Left("abc", 0), "");
    EXPECT_EQ(vb::Right("abc", 2), "bc");
    EXPECT_EQ(vb::Right("abc", 5), "abc");
    EXPECT_EQ(vb::Right("abc", 0), "");
    EXPECT_EQ(vb::Len("abc"), 3);
    EXPECT_EQ(vb::Len(""), 0);
}

TEST(Strings, TrimRemovesBlanksOnly) {
    // Only the space character is trimmed; tabs stay.
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
    EXPECT_EQ(vb::LTrim("  a  "), "a  ");
    EXPECT_EQ(vb::RTrim("  a  "), "  a");
    EXPECT_EQ(vb::Trim("   "), "");
    EXPECT_EQ(vb::Trim(""), "");
    EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(vb::Trim(" \xA0x\xA0 "), "\xA0x\xA0");  // no-break space is not a blank
}

TEST(Strings, CaseMappingCoversWindows1252Letters) {
    EXPECT_EQ(vb::UCase("abc xyz 09_"), "ABC XYZ 09_");
    EXPECT_EQ(vb::LCase("ABC XYZ 09_"), "abc xyz 09_");
    // Every letter pair of the code page maps both ways; other characters stay as they are.
    for (int lower = 0xE0; lower <= 0xFE; ++lower) {
        const char lo = static_cast<char>(lower), up = static_cast<char>(lower - 32);
        if (lower == 0xF7) {
            EXPECT_EQ(vb::UCaseChar(lo), lo);
            EXPECT_EQ(vb::LCaseChar(up), up);  // × (0xD7)
            continue;
        }
        EXPECT_EQ(vb::UCaseChar(lo), up) << lower;
        EXPECT_EQ(vb::LCaseChar(up), lo) << lower;
    }
    // Four pairs lie outside that block, each with the lower-case letter at the higher byte.
    const std::pair<int, int> extra[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (auto [lo, up] : extra) {
        EXPECT_EQ(vb::UCaseChar(static_cast<char>(lo)), static_cast<char>(up));
        EXPECT_EQ(vb::LCaseChar(static_cast<char>(up)), static_cast<char>(lo));
    }
    // These bytes have no partner and map to themselves both ways.
    for (int c : {0xDF /* ß */, 0xB5 /* µ */, 0xAA, 0xBA, 0x80, 0x00, 0x7F}) {
        EXPECT_EQ(vb::UCaseChar(static_cast<char>(c)), static_cast<char>(c)) << c;
        EXPECT_EQ(vb::LCaseChar(static_cast<char>(c)), static_cast<char>(c)) << c;
    }
}

TEST(Strings, StrCompOrdersAsTheLanguage) {
    struct Case {
        std::string a, b;
        CompareMethod cmp;
        int expected;
    };
    // StrComp returns -1, 0 or 1, and a prefix sorts before the longer text. In Binary "a" sorts
    // after both "A" and "B". In Text "_" before "a" rules out a plain fold to upper case, where
    // "A" (0x41) would sort before "_" (0x5F).
    const Case cases[] = {
        {"a", "b", kBinary, -1},   {"b", "a", kBinary, 1},     {"a", "a", kBinary, 0},
        {"a", "A", kBinary, 1},    {"a", "A", kText, 0},       {"", "", kBinary, 0},
        {"ab", "a", kBinary, 1},   {"a", "ab", kText, -1},     {e_acute, E_acute, kText, 0},
        {"a", "B", kText, -1},     {"a", "B", kBinary, 1},
        {"\x80", "\xFF", kBinary, 1},  // € is U+20AC, above ÿ (U+00FF)
        {"_", "a", kText, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::StrComp(c.a, c.b, c.cmp), c.expected) << c.a << " ? " << c.b;
    }
}

TEST(Strings, ReplaceStartsTheResultAtStart) {
    struct Case {
        std::string s, find, repl;
        long start, count;
        CompareMethod cmp;
        std::string expected;
    };
    // count -1 replaces every match and 0 none. Matches are taken left to right without overlap.
    // An empty find leaves the text unchanged, and a start past the end gives "".
    const Case cases[] = {
        {"aXbXc", "X", "--", 1, -1, kBinary, "a--b--c"},
        {"aXbXc", "X", "", 1, -1, kBinary, "abc"},
        {"aXbXc", "X", "-", 1, 1, kBinary, "a-bXc"},
        {"aXbXc", "X", "-", 1, 0, kBinary, "aXbXc"},
        {"aXbXc", "X", "-", 3, -1, kBinary, "b-c"},  // the text before start is dropped
        {"aXbXc", "x", "-", 1, -1, kBinary, "aXbXc"},
        {"aXbXc", "x", "-", 1, -1, kText, "a-b-c"},
        {"abc", "", "-", 1, -1, kBinary, "abc"},
        {"abc", "b", "-", 4, -1, kBinary, ""},
        {"", "a", "b", 1, -1, kBinary, ""},
        {"aaa", "aa", "a", 1, -1, kBinary, "aa"},  // matches do not overlap
        {"{Date}{Date}", "{Date}", "1/2/2020", 1, -1, kBinary, "1/2/20201/2/2020"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Replace(c.s, c.find, c.repl, c.start, c.count, c.cmp), c.expected) << c.s;
    }
}

TEST(Strings, SplitAndJoin) {
    using V = std::vector<std::string>;
    // Both Split and Join default to a space. Adjacent or trailing delimiters give empty items,
    // and a limit puts the rest into the last item. Limit 0 or empty text gives no items, and an
    // empty delimiter keeps the text whole.
    EXPECT_EQ(vb::Split("a b c"), (V{"a", "b", "c"}));
    EXPECT_EQ(vb::Split("a//b/", "/"), (V{"a", "", "b", ""}));
    EXPECT_EQ(vb::Split("a/b/c", "/", 2), (V{"a", "b/c"}));
    EXPECT_EQ(vb::Split("a/b/c", "/", 1), (V{"a/b/c"}));
    EXPECT_EQ(vb::Split("a/b/c", "/", 0), V{});
    EXPECT_EQ(vb::Split("", "/"), V{});
    EXPECT_EQ(vb::Split("abc", ""), (V{"abc"}));
    EXPECT_EQ(vb::Split("aXbxc", "x", -1, kText), (V{"a", "b", "c"}));
    EXPECT_EQ(vb::Split("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(vb::Join({"a", "", "b"}, "/"), "a//b");
    EXPECT_EQ(vb::Join({}, "/"), "");
    EXPECT_EQ(vb::Join({"a", "b"}), "a b");
    // Join undoes Split when both use the same delimiter.
    EXPECT_EQ(vb::Join(vb::Split("p/c/m", "/"), "/"), "p/c/m");
}

TEST(Strings, CharacterFunctions) {
    EXPECT_EQ(vb::Space(3), "   ");
    EXPECT_EQ(vb::Space(0), "");
    EXPECT_EQ(vb::String(3, '*'), "***");
    EXPECT_EQ(vb::Chr(65), "A");
    // Chr(0) is a one-byte string holding NUL, not an empty string.
    EXPECT_EQ(vb::Chr(0), std::string(1, '\0'));
    EXPECT_EQ(vb::Chr(233), e_acute);
    EXPECT_EQ(vb::Asc("Abc"), 65);
    EXPECT_EQ(vb::Asc(e_acute), 233);  // bytes above 127 are not negative
}

TEST(Strings, InvalidArgumentsRaiseError5) {
    // Starts below 1 are invalid, apart from -1 for InStrRev. So are negative Left, Right, Space
    // and String counts, and a Mid length, Replace count or Split limit of -2. Chr outside 0..255
    // and Asc of an empty string are invalid too.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"InStr start 0", [] { vb::InStr(0, "abc", "a"); }},
        {"InStr start -1", [] { vb::InStr(-1, "abc", "a"); }},
        {"InStrRev start 0", [] { vb::InStrRev("abc", "a", 0); }},
        {"InStrRev start -2", [] { vb::InStrRev("abc", "a", -2); }},
        {"Mid start 0", [] { vb::Mid("abc", 0); }},
        {"Mid length -2", [] { vb::Mid("abc", 1, -2); }},
        {"Left -1", [] { vb::Left("abc", -1); }},
        {"Right -1", [] { vb::Right("abc", -1); }},
        {"Replace start 0", [] { vb::Replace("abc", "a", "b", 0); }},
        {"Replace count -2", [] { vb::Replace("abc", "a", "b", 1, -2); }},
        {"Split limit -2", [] { vb::Split("abc", "b", -2); }},
        {"Space -1", [] { vb::Space(-1); }},
        {"String -1", [] { vb::String(-1, 'a'); }},
        {"Chr 256", [] { vb::Chr(256); }},
        {"Chr -1", [] { vb::Chr(-1); }},
        {"Asc empty", [] { vb::Asc(""); }},
    };
    for (const auto& [what, call] : calls) {
        // Each call must raise the invalid-call error, whose number TryStep returns.
        EXPECT_EQ(vb::TryStep(call), vb::kErrInvalidCall) << what;
    }
}

}  // namespace
