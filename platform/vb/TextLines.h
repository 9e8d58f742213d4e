#pragma once
// Lines of a text file written by any tool: each ends in CRLF, LF or CR alone, and the last one
// may end in none.  For the stores whose lines never hold a raw CR or LF of their own.
#include <cstddef>
#include <string_view>

#include "platform/vb/ByteSearch.h"

namespace vb {

// One line: [begin, end) without its line end; `next` is where the following line starts.
struct TextLine {
    std::size_t begin = 0, end = 0, next = 0;
};

// The first of the bytes `a`, `b` and `c` in `text` from `from` on, or npos; sixteen bytes at a time.
// Lines are short, and the library's search for any of several bytes looks each byte up in the set
// with a call of its own.
inline std::size_t FirstOf(std::string_view text, std::size_t from, char a, char b, char c) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    for (; i + 16 <= n; i += 16) {
        if (const std::uint32_t m = bytes::MatchMask16(p + i, a, b, c); m != 0)
            return i + bytes::FirstOfMask(m);
    }
    for (; i < n; ++i)
        if (p[i] == a || p[i] == b || p[i] == c) return i;
    return std::string_view::npos;
}

// The first CR or LF of `text` from `from` on, or npos.
inline std::size_t FirstLineBreak(std::string_view text, std::size_t from = 0) {
    return FirstOf(text, from, '\r', '\n', '\n');
}

inline TextLine TextLineAt(std::string_view text, std::size_t begin) {
    TextLine line;
    line.begin = begin;
    const std::size_t found = FirstLineBreak(text, begin);
    const std::size_t brk = found == std::string_view::npos ? text.size() : found;
    line.end = brk;
    line.next = brk == text.size() ? brk : brk + 1;
    if (brk < text.size() && text[brk] == '\r' && line.next < text.size() && text[line.next] == '\n') ++line.next;
    return line;
}

}  // namespace vb
