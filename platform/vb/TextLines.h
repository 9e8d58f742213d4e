#pragma once
// Lines of a text file written by any tool: each ends in CRLF, LF or CR alone, and the last one
// may end in none.  For the stores whose lines never hold a raw CR or LF of their own.
#include <cstddef>
#include <string_view>

namespace vb {

// One line: [begin, end) without its line end; `next` is where the following line starts.
struct TextLine {
    std::size_t begin = 0, end = 0, next = 0;
};

constexpr TextLine TextLineAt(std::string_view text, std::size_t begin) {
    TextLine line;
    line.begin = begin;
    // A plain loop: the library's find_first_of looks each byte up in the set with a call of its own.
    std::size_t brk = begin < text.size() ? begin : text.size();
    while (brk < text.size() && text[brk] != '\r' && text[brk] != '\n') ++brk;
    line.end = brk;
    line.next = brk == text.size() ? brk : brk + 1;
    if (brk < text.size() && text[brk] == '\r' && line.next < text.size() && text[line.next] == '\n') ++line.next;
    return line;
}

}  // namespace vb
