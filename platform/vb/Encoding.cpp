/*
 * Converts text between Windows-1252 bytes and UTF-8 or UTF-16, with no state beyond a constant
 * table. Going up, UnicodeFromAnsi looks a byte up in the table only for 0x80-0x9F and widens
 * every other byte unchanged. Going down, AnsiFromUnicode reverses that mapping and gives '?' for
 * anything else. Both UTF-8 readers use Utf8SequenceAt, so AnsiFromUtf8 turns into '?' exactly the
 * bytes that make IsWellFormedUtf8 false.
 */
#include "platform/vb/Encoding.h"

#include <array>
#include <cstdint>

namespace vb {

namespace {

// 0x80-0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, enough for any value below 0x10000. For example, U+00E9 gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char16_t UnicodeFromAnsi(char c) {
    const auto b = static_cast<unsigned char>(c);
    // The cast to unsigned char keeps a byte above 0x7F from sign-extending. Byte 0x80 reads index
    // 0 of the table.
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
}

char AnsiFromUnicode(char32_t cp) {
    // Bytes 0x80-0x9F are left to the search below, because the table gives those bytes other
    // values.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        // Entry i stands for byte 0x80 + i, so the search inverts the lookup in UnicodeFromAnsi.
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string Utf8FromAnsi(const std::string& ansi) {
    std::string out;
    out.reserve(ansi.size());
    // Each byte becomes one to three UTF-8 bytes, so the reserve is only a lower bound.
    for (char c : ansi) AppendUtf8(out, UnicodeFromAnsi(c));
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at `i`, its value in `cp`; 0 when the byte there
// begins none.
std::size_t Utf8SequenceAt(const std::string& utf8, std::size_t i, char32_t& cp) {
    const std::size_t n = utf8.size();
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up only values past
    // U+10FFFF, so they begin no sequence.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (len == 0 || i + len > n) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(utf8[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // For example, C3 A9: cp starts as 0x03, becomes (0x03<<6)|0x29 = 0xE9, which is at least
        // 0x80, so the length is 2.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are not well-formed.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return len;
}

}  // namespace

std::string AnsiFromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = Utf8SequenceAt(utf8, i, cp);
        // Only the bad lead byte is replaced and skipped, so the next byte is tried as a start. C3
        // 41 gives "?A".
        if (len == 0) {
            out += '?';
            ++i;
            continue;
        }
        // Values from 0x10000 up take two UTF-16 units, hence two characters.
        out += cp >= 0x10000 ? std::string("??") : std::string(1, AnsiFromUnicode(cp));
        i += len;
    }
    return out;
}

bool IsWellFormedUtf8(const std::string& text) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Stops at the first malformed position. Empty text is well-formed.
        const std::size_t len = Utf8SequenceAt(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::u16string Utf16FromAnsi(const std::string& ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) out += UnicodeFromAnsi(c);
    return out;
}

std::string AnsiFromUtf16(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    // Surrogates have no Windows-1252 character, so each half of a pair gives its own "?".
    for (char16_t u : utf16) out += AnsiFromUnicode(u);
    return out;
}

}  // namespace vb
