/*
 * Checks the number functions: Val reading a leading number, IsNumeric and DigitsValue judging the
 * whole text, CInt and CLng rounding half to even, CBool and the conversions from text. It also
 * checks the errors raised on overflow and bad text, and CStr printing doubles. Each table pairs
 * an input with its expected result, and a failure prints the input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace {

TEST(Numbers, ValReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        double expected;
    };
    // Val skips spaces, tabs and line feeds even between digits, but stops at a carriage return, a
    // second point, a comma or any other character. D also marks an exponent, and an exponent with
    // no digits is ignored.
    const Case cases[] = {
        {"12", 12},           {"  12abc", 12},     {"1 2 3", 123},        {"1\t2\n3", 123},
        {"-12", -12},         {"- 12", -12},       {"+5", 5},             {"1.5", 1.5},
        {".5", 0.5},          {"1.2.3", 1.2},      {"1,000", 1},          {"1e3", 1000},
        {"1E+3", 1000},       {"2.5e-1", 0.25},    {"1D2", 100},          {"1e", 1},
        {"1e+", 1},           {"1ex", 1},          {"", 0},               {"abc", 0},
        {".", 0},             {"-", 0},            {"&H1F", 31},          {"&h1f", 31},
        {"&HFFFF", -1},       {"&H8000", -32768},  {"&H10000", 65536},    {"&HFFFFFFFF", -1},
        {"&H80000000", -2147483648.0},             {"&O17", 15},          {"&o177777", -1},
        {"&H", 0},            {"&HG", 0},          {"&O8", 0},            {"&H 1F", 31},
        {"1e-400", 0},         {"0." + std::string(400, '0') + "1", 0},
        {"1" + std::string(400, '0') + "e-398", 100},        {"0e999999", 0},     {"\r12", 0},           {"12\r3", 12},
    };
    // Hex and octal values within 16 bits read as signed 16-bit (&HFFFF is -1), and larger ones up
    // to 32 bits as signed 32-bit (&H10000 stays 65536). A value too small for a double reads as
    // 0. 400 zeros before e-398 still give 100, so the exponent is applied before overflow is
    // judged.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Numbers, ValOverflowRaisesError6) {
    // Overflow comes from a value past the double range, from a hex or octal value past 32 bits
    // (&O40000000000 is 2^32), or from 400 digits with no exponent to scale them back.
    const std::vector<std::string> texts = {"1e400", "&H100000000", "&O40000000000", "-1e309",
                                            "1" + std::string(400, '0'), "0.001e99999999999999"};
    for (const std::string& text : texts) {
        EXPECT_EQ(vb::TryStep([&] { vb::Val(text); }), vb::kErrOverflow) << text;
    }
}

TEST(Numbers, IsNumericWantsTheWholeText) {
    struct Case {
        std::string text;
        bool numeric;
    };
    // Only blanks may surround the number. A comma, an inner blank, a D exponent, a second sign,
    // an incomplete exponent or a value that would overflow makes the text non-numeric.
    const Case cases[] = {
        {"0", true},     {"12", true},     {" 12 ", true},  {"-12", true},   {"+12", true},   {"1.5", true},
        {".5", true},    {"5.", true},     {"1e3", true},   {"1E-3", true},  {"&H1F", true},  {"&O17", true},
        {"", false},     {" ", false},     {"12a", false},  {"1 2", false},  {"1e", false},   {"1e+", false},
        {".", false},    {"-", false},     {"&H", false},   {"&HG", false},  {"1,000", false}, {"1d2", false},
        {"abc", false},  {"1e400", false}, {"--1", false},  {"1.2.3", false}, {"&H1FG", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
    }
}

TEST(Numbers, DigitsValueWantsDigitsAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    };
    // Only ASCII digits are taken: a sign, a blank or an embedded NUL gives nullopt.
    // 9223372036854775807 is the int64 maximum, and one more gives nullopt.
    const Case cases[] = {
        {"0", 0},  {"7", 7},  {"007", 7},  {"2147483648", 2147483648LL},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"000000000000000000000000042", 42},  // leading zeros never overflow
        {"9223372036854775808", std::nullopt},  {"99999999999999999999", std::nullopt},
        {"", std::nullopt},    {"-1", std::nullopt},   {"+1", std::nullopt},   {" 1", std::nullopt},
        {"1 ", std::nullopt},  {"1.5", std::nullopt},  {"1e3", std::nullopt},  {"&H1F", std::nullopt},
        {"12a", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::DigitsValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, CIntAndCLngRoundHalfToEven) {
    struct Case {
        double value;
        long expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. -32768.5 gives -32768,
    // still within CInt's range, while 32767.5 would give 32768.
    const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},    {-0.5, 0},  {-1.5, -2},
                          {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {32767, 32767}, {-32768, -32768},
                          {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(vb::CLng(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(vb::CLng(2147483647.0), 2147483647L);
    // -2147483648.5 rounds to the even -2147483648, the bottom of the CLng range, written as
    // -2147483647 - 1.
    EXPECT_EQ(vb::CLng(-2147483648.5), -2147483647L - 1);
    EXPECT_EQ(vb::CLng(40000.0), 40000L);
}

TEST(Numbers, ConversionsFromText) {
    EXPECT_EQ(vb::CInt("12"), 12);
    EXPECT_EQ(vb::CInt(" 12 "), 12);
    // Text goes through the number reader with blanks allowed around it, so "2.5" rounds half to
    // even to 2 and "&HFFFF" is -1.
    EXPECT_EQ(vb::CInt("2.5"), 2);
    EXPECT_EQ(vb::CInt("&HFFFF"), -1);
    EXPECT_EQ(vb::CLng("-70000"), -70000L);
    EXPECT_EQ(vb::CLng("1e3"), 1000L);
    // CBool takes True or False in any case with blanks around it, or any number, where nonzero is
    // true.
    EXPECT_TRUE(vb::CBool("True"));
    EXPECT_TRUE(vb::CBool(" tRUE "));
    EXPECT_FALSE(vb::CBool("FALSE"));
    EXPECT_TRUE(vb::CBool("-1"));
    EXPECT_TRUE(vb::CBool("0.1"));
    EXPECT_FALSE(vb::CBool("0"));
    EXPECT_TRUE(vb::CBool(2.0));
    EXPECT_FALSE(vb::CBool(0.0));
}

TEST(Numbers, ConversionFailuresRaiseTheLanguagesErrors) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values out of range, NaN and infinity raise overflow. Text that is not a number raises type
    // mismatch; for CBool that is text that is neither True, False nor a number. CLng refuses
    // "True" though CBool takes it.
    const std::vector<std::tuple<const char*, std::function<void()>, long>> calls = {
        {"CInt 32767.5", [] { vb::CInt(32767.5); }, vb::kErrOverflow},
        {"CInt -32768.6", [] { vb::CInt(-32768.6); }, vb::kErrOverflow},
        {"CInt 1e10", [] { vb::CInt(1e10); }, vb::kErrOverflow},
        {"CInt NaN", [nan] { vb::CInt(nan); }, vb::kErrOverflow},
        {"CLng 2147483647.5", [] { vb::CLng(2147483647.5); }, vb::kErrOverflow},
        {"CLng inf", [] { vb::CLng(std::numeric_limits<double>::infinity()); }, vb::kErrOverflow},
        {"CInt \"40000\"", [] { vb::CInt("40000"); }, vb::kErrOverflow},
        {"CInt \"1e400\"", [] { vb::CInt("1e400"); }, vb::kErrOverflow},
        {"CInt \"\"", [] { vb::CInt(""); }, vb::kErrTypeMismatch},
        {"CInt \"12a\"", [] { vb::CInt("12a"); }, vb::kErrTypeMismatch},
        {"CLng \"abc\"", [] { vb::CLng("abc"); }, vb::kErrTypeMismatch},
        {"CLng \"True\"", [] { vb::CLng("True"); }, vb::kErrTypeMismatch},
        {"CBool \"\"", [] { vb::CBool(""); }, vb::kErrTypeMismatch},
        {"CBool \"yes\"", [] { vb::CBool("yes"); }, vb::kErrTypeMismatch},
        {"CBool \"Truex\"", [] { vb::CBool("Truex"); }, vb::kErrTypeMismatch},
    };
    for (const auto& [what, call, number] : calls) {
        EXPECT_EQ(vb::TryStep(call), number) << what;
    }
}

TEST(Numbers, CStrPrintsAsTheRunTime) {
    struct Case {
        double value;
        const char* text;
    };
    // CStr keeps at most 15 significant digits and rounds 1/3 and 2/3 in the last place. It
    // switches to E notation from 1E+15 up and below 0.0001, with a signed exponent of at least
    // two digits, and prints -0 as 0.
    const Case cases[] = {
        {0, "0"},          {-0.0, "0"},          {1.5, "1.5"},       {0.1, "0.1"},         {-2.25, "-2.25"},
        {100, "100"},      {1e20, "1E+20"},      {1e15, "1E+15"},    {1e14, "100000000000000"},
        {0.0001, "0.0001"}, {0.00001, "1E-05"},  {1.5e-7, "1.5E-07"}, {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},          {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::CStr(c.value), c.text) << c.value;
    }
    EXPECT_EQ(vb::CStr(42L), "42");
    EXPECT_EQ(vb::CStr(-7), "-7");
    EXPECT_EQ(vb::CStr(true), "True");
    EXPECT_EQ(vb::CStr(false), "False");
    // Infinity cannot be printed and raises overflow.
    EXPECT_EQ(vb::TryStep([] { vb::CStr(std::numeric_limits<double>::infinity()); }), vb::kErrOverflow);
}

}  // namespace
