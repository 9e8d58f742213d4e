#include <gtest/gtest.h>

#include <string>

#include "platform/vb/Encoding.h"

namespace {

TEST(Encoding, EveryByteRoundTripsThroughUtf8AndUtf16) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(vb::AnsiFromUtf8(vb::Utf8FromAnsi(all)), all);
    const std::u16string wide = vb::Utf16FromAnsi(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(vb::AnsiFromUtf16(wide), all);
}

TEST(Encoding, TheCodePageTable) {
    struct Case {
        unsigned char byte;
        char16_t unit;
        const char* utf8;
    };
    const Case cases[] = {
        {'A', u'A', "A"},
        {0x80, 0x20AC, "\xE2\x82\xAC"},  // €
        {0x81, 0x0081, "\xC2\x81"},      // unassigned: passed through as a C1 control
        {0x8D, 0x008D, "\xC2\x8D"},      {0x8F, 0x008F, "\xC2\x8F"},
        {0x90, 0x0090, "\xC2\x90"},      {0x9D, 0x009D, "\xC2\x9D"},
        {0x8A, 0x0160, "\xC5\xA0"},      // Š
        {0x92, 0x2019, "\xE2\x80\x99"},  // ’
        {0x9F, 0x0178, "\xC5\xB8"},      // Ÿ
        {0xA0, 0x00A0, "\xC2\xA0"},      {0xE9, 0x00E9, "\xC3\xA9"},  // é
        {0xFF, 0x00FF, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        const std::string ansi(1, static_cast<char>(c.byte));
        EXPECT_EQ(vb::Utf16FromAnsi(ansi), std::u16string(1, c.unit)) << int(c.byte);
        EXPECT_EQ(vb::Utf8FromAnsi(ansi), c.utf8) << int(c.byte);
        EXPECT_EQ(vb::AnsiFromUtf8(c.utf8), ansi) << int(c.byte);
    }
}

TEST(Encoding, WhatTheCodePageCannotHoldBecomesQuestionMarks) {
    // UTF-16: one unit, one character.
    EXPECT_EQ(vb::AnsiFromUtf16(u"a\u0100b"), "a?b");              // Ā
    EXPECT_EQ(vb::AnsiFromUtf16(u"x\U0001F600y"), "x??y");         // a surrogate pair
    EXPECT_EQ(vb::AnsiFromUtf16(std::u16string(1, 0xD800)), "?");  // a lone surrogate
    EXPECT_EQ(vb::AnsiFromUtf16(u"\u0080"), "?");                  // C1 0x80 is not in the table (0x80 is €)
    // UTF-8: the same counting, and every byte of a malformed sequence is one "?".
    struct Case {
        std::string utf8, ansi;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xC4\x80", "?"},                    // Ā
        {"\xF0\x9F\x98\x80", "??"},           // outside the basic plane: two characters
        {"\xFF", "?"},                        // never valid
        {"a\xC3", "a?"},                      // cut short at the end
        {"\xE2\x82" "A", "??A"},              // cut short before a plain character
        {"\xC0\xAF", "??"},                   // overlong "/"
        {"\xE0\x80\xAF", "???"},              // overlong
        {"\xED\xA0\x80", "???"},              // an encoded surrogate
        {"\xF4\x90\x80\x80", "????"},         // past U+10FFFF
        {"\x80" "abc", "?abc"},               // a stray continuation byte
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::AnsiFromUtf8(c.utf8), c.ansi) << c.utf8;
        // Well-formed exactly where no "?" stands for a byte of its own.
        const bool wellFormed = c.ansi.find('?') == std::string::npos || c.utf8 == "\xC4\x80" ||
                                c.utf8 == "\xF0\x9F\x98\x80";
        EXPECT_EQ(vb::IsWellFormedUtf8(c.utf8), wellFormed) << c.utf8;
    }
}

}  // namespace
