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
    const std::size_t brk = text.find_first_of("\r\n", begin);
    line.end = brk == std::string_view::npos ? text.size() : brk;
    line.next = brk == std::string_view::npos ? text.size() : brk + 1;
    if (brk != std::string_view::npos && text[brk] == '\r' && line.next < text.size() && text[line.next] == '\n')
        ++line.next;
    return line;
}

}  // namespace vb
