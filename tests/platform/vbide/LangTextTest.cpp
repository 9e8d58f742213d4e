// The character rules of the language that the code model, the automation and the control rename
// all call: which Windows-1252 bytes are name characters, and when a line goes on in the next one.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/vbide/lang/LangText.h"

namespace {

using vbide::lang::Continues;
using vbide::lang::EqualNoCase;
using vbide::lang::FoldedHash;
using vbide::lang::IsDigit;
using vbide::lang::IsWordChar;

// The letters of Windows-1252 above 0x7F: the editor accepts them in names.  The multiplication and
// division signs sit among the accented letters but are none.
TEST(LangText, NameCharactersOfTheUpperHalf) {
    std::set<int> letters = {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA};
    for (int b = 0xC0; b <= 0xFF; ++b)
        if (b != 0xD7 && b != 0xF7) letters.insert(b);
    for (int b = 0x80; b <= 0xFF; ++b)
        EXPECT_EQ(IsWordChar(static_cast<char>(b)), letters.count(b) == 1) << "byte 0x" << std::hex << b;
}

TEST(LangText, NameCharactersAndDigitsOfTheLowerHalf) {
    for (int b = 0; b < 0x80; ++b) {
        const char c = static_cast<char>(b);
        const bool digit = b >= '0' && b <= '9';
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        EXPECT_EQ(IsDigit(c), digit) << b;
        EXPECT_EQ(IsWordChar(c), digit || letter || b == '_') << b;
    }
    for (int b = 0x80; b <= 0xFF; ++b) EXPECT_FALSE(IsDigit(static_cast<char>(b))) << b;
}

TEST(LangText, LineContinuation) {
    const struct {
        const char* line;
        bool continues;
    } cases[] = {
        {"x = 1 _", true},
        {"x = 1\t_", true},    // a tab is a blank too
        {"x = 1 _\t", true},   // blanks after the mark are what the editor would drop
        {"x = 1 _  ", true},
        {"' comment _", true},  // also in a comment
        {"x = MY_CONST_", false},
        {"x = 1_", false},
        {"_", false},
        {" _", true},
        {"", false},
        {"x = \"a _\"", false},
        {"x = 1 + _   ", true},
        {"   ", false},
        {"x = _a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Continues(c.line), c.continues) << "'" << c.line << "'";
}

// Names the language takes for one hash alike: every pair of bytes that compare equal without case,
// and names of every length (the hash reads eight bytes at a time) in any mix of case, with a letter
// of the upper half anywhere in them.
TEST(LangText, FoldedHashIsOneForNamesEqualWithoutCase) {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string x(1, static_cast<char>(a));
            const std::string y(1, static_cast<char>(b));
            if (EqualNoCase(x, y)) {
                EXPECT_EQ(FoldedHash(x), FoldedHash(y)) << a << " " << b;
            }
        }
    }
    const std::string letters = "abcdefghijklmnopqrstuvwxyz_0123456789";
    for (size_t length = 0; length <= 20; ++length) {
        for (size_t accent = 0; accent <= length; ++accent) {
            std::string lower = letters.substr(length % 7, length);
            std::string upper = lower;
            for (size_t i = 0; i < upper.size(); i += 2) upper[i] = static_cast<char>(std::toupper(upper[i]));
            if (accent < length) {
                lower[accent] = '\xE4';  // a with diaeresis, and its capital below
                upper[accent] = '\xC4';
            }
            ASSERT_TRUE(EqualNoCase(lower, upper));
            EXPECT_EQ(FoldedHash(lower), FoldedHash(upper)) << lower << " " << upper;
        }
    }
    // Some that differ: in order, in one letter, in length.
    EXPECT_NE(FoldedHash("ab"), FoldedHash("ba"));
    EXPECT_NE(FoldedHash("UpdateArticle27"), FoldedHash("UpdateArticle28"));
    EXPECT_NE(FoldedHash("x"), FoldedHash(std::string_view("x\0", 2)));
}

}  // namespace
