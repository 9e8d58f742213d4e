#pragma once
// Lines of a text file written by any tool: each ends in CRLF, LF or CR alone, and the last one
// may end in none.  For the stores whose lines never hold a raw CR or LF of their own.
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vb {

// One line: [begin, end) without its line end; `next` is where the following line starts.
struct TextLine {
    std::size_t begin = 0, end = 0, next = 0;
};

// The first of the bytes `a`, `b` and `c` in `text` from `from` on, or npos; sixteen bytes at a time
// where the processor has it.  Lines are short, and the library's search for any of several bytes
// looks each byte up in the set with a call of its own.
inline std::size_t FirstOf(std::string_view text, std::size_t from, char a, char b, char c) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    const __m128i wantC = _mm_set1_epi8(c);
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, wantA), _mm_cmpeq_epi8(x, wantB)), _mm_cmpeq_epi8(x, wantC));
        if (const int m = _mm_movemask_epi8(hit); m != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
    }
#endif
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
