// Line breaks and the other bytes the readers of text look for, found many bytes at a time.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/vb/TextLines.h"

namespace {

using vb::FirstLineBreak;
using vb::FirstOf;

// Line breaks are looked for many bytes at a time: wherever a CR or LF stands, and wherever the
// search starts, the first one at or after the start is found, and none in text without one.
TEST(TextLines, FirstLineBreakWhereverItStands) {
    for (const char brk : {'\r', '\n'}) {
        for (size_t at = 0; at < 40; ++at) {
            std::string s(40, 'x');
            s[at] = brk;
            s += "\xFF\x8D\x8A";  // bytes whose low bits are a CR's or an LF's
            for (size_t from = 0; from <= s.size(); ++from)
                EXPECT_EQ(FirstLineBreak(s, from), from <= at ? at : std::string_view::npos)
                    << "break at " << at << " from " << from;
        }
    }
    EXPECT_EQ(FirstLineBreak(""), std::string_view::npos);
    // The same for any three bytes: each found wherever it stands, the first of them when several do.
    for (const char wanted : {'"', '\'', ':'}) {
        for (size_t at = 0; at < 40; ++at) {
            std::string s(40, 'x');
            s[at] = wanted;
            s += "\xA2\xA7\xBA";  // the wanted bytes with the high bit set
            for (size_t from = 0; from <= s.size(); from += 3)
                EXPECT_EQ(FirstOf(s, from, '"', '\'', ':'), from <= at ? at : std::string_view::npos)
                    << wanted << " at " << at << " from " << from;
        }
    }
    EXPECT_EQ(FirstOf(std::string(20, ' ') + ":'\"", 0, '"', '\'', ':'), 20u);
    EXPECT_EQ(FirstLineBreak(std::string(100, 'a') + "\r\n", 0), 100u);
}

}  // namespace
