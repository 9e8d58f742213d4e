// The many-bytes-at-a-time searches against the plain loop they stand for, on every offset of texts
// that hold the sought bytes, their neighbours and bytes of the upper half (which compare as
// negative chars).
#include <gtest/gtest.h>

#include "platform/vb/ByteSearch.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace {

using namespace vb::bytes;

// Draws size bytes at random from kAlphabet's 24 entries. Besides the sought bytes, the alphabet
// holds their neighbours ('/' and ':' around the digits, ';' after ':', 'Z' and 'a' around the
// case pairs), NUL, and upper-half bytes up to and past 0xF5.
std::string Sample(std::mt19937& random, std::size_t size) {
    static const char kAlphabet[] = {'\n',   '\r',   ':',    ';',    '9',    '0',    '/', ' ',
                                     ',',    'u',    'U',    'y',    'Y',    'Z',    'a', '\0',
                                     '\x80', '\xFF', '\xB9', '\xD5', '\xF5', '\x7F', '#', '"'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
    std::string s(size, ' ');
    for (char& c : s) c = kAlphabet[pick(random)];
    return s;
}

TEST(ByteSearch, SixteenByteMasksMarkWhatTheLoopFinds) {
    // A fixed seed repeats the same texts on every run, so the round printed on a failure names
    // the failing text.
    std::mt19937 random(45);
    for (int round = 0; round < 400; ++round) {
        const std::string s = Sample(random, 16);
        const char* p = s.data();
        // Each expected mask sets bit i when byte i qualifies, the layout the sixteen-byte
        // functions are checked against.
        std::uint32_t match = 0, caseless = 0, range = 0, high = 0;
        for (int i = 0; i < 16; ++i) {
            // Going through unsigned char makes 0x80..0xF5 a plain numeric range; as char those
            // bytes are negative.
            const auto c = static_cast<unsigned char>(s[i]);
            if (s[i] == '\n' || s[i] == '\r' || s[i] == ':') match |= 1u << i;
            if ((c | 0x20) == 'u' || (c | 0x20) == 'y') caseless |= 1u << i;
            if (c >= '0' && c <= '9') range |= 1u << i;
            if (c >= 0x80 && c <= 0xF5) high |= 1u << i;
        }
        EXPECT_EQ(MatchMask16(p, '\n', '\r', ':'), match) << round;
        EXPECT_EQ(CaselessMatchMask16(p, 'u', 'y'), caseless) << round;
        EXPECT_EQ(RangeMask16(p, '0', '9'), range) << round;
        // This passes only if RangeMask16 orders bytes as unsigned, as high does.
        EXPECT_EQ(RangeMask16(p, '\x80', '\xF5'), high) << round;
        if (match != 0) {
            // FirstOfMask is checked only when some bit is set, and must give the lowest set bit,
            // the first position find_first_of reports.
            EXPECT_EQ(FirstOfMask(match), s.find_first_of(std::string("\n\r:", 3))) << round;
        }
    }
}

TEST(ByteSearch, EightByteMarksFindTheFirstMatchAndNoneWhereThereIsNone) {
    std::mt19937 random(6);
    for (int round = 0; round < 2000; ++round) {
        const std::string s = Sample(random, 8);
        const std::uint64_t x = Load8(s.data());
        for (const char c : {':', '\0', '\x80', '\xFF', 'u'}) {
            const std::size_t first = s.find(c);
            // NUL is sought through ZeroByteMarks, every other byte through ByteMarks.
            const std::uint64_t marks = c == '\0' ? ZeroByteMarks(x) : ByteMarks(x, c);
            EXPECT_EQ(marks != 0, first != std::string::npos) << round << " " << int(c);
            // Whether any mark is set is always compared; the position of the first mark is
            // checked only where kMarksInOrder holds.
            if (kMarksInOrder && marks != 0) {
                EXPECT_EQ(FirstMarked(marks), first) << round << " " << int(c);
            }
        }
    }
}

TEST(ByteSearch, CountOfCountsEveryByteAcrossLanesThatWouldOverflow) {
    std::mt19937 random(7);
    // Longer than 255 steps of sixteen, with a tail: a lane's count would wrap past 255.
    for (const std::size_t size : {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{4096 + 7},
                                   std::size_t{255 * 16 * 2 + 9}}) {
        // Size 15 has no whole sixteen-byte step and 16 has exactly one; 8169 (255 × 16 × 2 + 9)
        // runs two rounds of 255 steps plus a tail of nine.
        std::string s = Sample(random, size);
        EXPECT_EQ(CountOf(s, '\n'), static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'))) << size;
        // With every byte a newline, every lane's count grows on every step, so a count kept in
        // one byte would wrap and the total would fall short of size.
        std::fill(s.begin(), s.end(), '\n');
        EXPECT_EQ(CountOf(s, '\n'), size) << size;
    }
}

TEST(ByteSearch, AsciiTestAndUpperCaseMatchTheLoop) {
    std::mt19937 random(52);
    for (int round = 0; round < 2000; ++round) {
        // Lengths around the eight-byte step, an upper-half byte anywhere or nowhere.
        const std::string s = Sample(random, static_cast<std::size_t>(round % 19));
        const bool ascii =
            std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        EXPECT_EQ(IsAscii(s), ascii) << round;
    }
    // Every byte below 0x80 in every lane, beside neighbours that would carry into it.
    for (int b = 0; b < 0x80; ++b) {
        // '`' and '{' sit just outside 'a'..'z' and 0x7F ends the range, so a lane that misjudges
        // them or carries into its neighbour shows up; b % 8 moves the tested byte through all
        // eight lanes.
        for (const char beside : {'\0', 'a', 'z', '`', '{', '\x7F'}) {
            std::string s(8, beside);
            s[static_cast<std::size_t>(b % 8)] = static_cast<char>(b);
            std::string upper = s;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            EXPECT_EQ(UpperAscii8(Load8(s.data())), Load8(upper.data())) << b << " beside " << int(beside);
        }
    }
}

}  // namespace
