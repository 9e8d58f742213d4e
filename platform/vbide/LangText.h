#pragma once
// Character rules of the language's source text (Windows-1252, one byte per character).
#include <array>
#include <string>
#include <string_view>

#include "platform/vb/Strings.h"

namespace vbide::lang {

inline unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

inline bool IsLetter(char c) {
    unsigned char b = Byte(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
    if (b < 0x80) return false;
    // Letters without a case partner (ß, ª, º, µ, ƒ) plus every letter the case mapping moves.
    if (b == 0xDF || b == 0xAA || b == 0xBA || b == 0xB5 || b == 0x83) return true;
    return vb::UCaseChar(c) != c || vb::LCaseChar(c) != c;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters of a name; also the "word" characters of Find's whole-word test.  The scanner asks this
// for nearly every byte of a module, hence the table for the ASCII half.
inline bool IsWordChar(char c) {
    static constexpr auto kAscii = [] {
        std::array<bool, 128> t{};
        for (int b = 0; b < 128; ++b)
            t[static_cast<size_t>(b)] =
                (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_';
        return t;
    }();
    unsigned char b = Byte(c);
    return b < 128 ? kAscii[b] : IsLetter(c);
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline char Fold(char c) {
    return vb::UCaseChar(c);
}

inline bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

inline std::string Folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Fold(c);
    return out;
}

// A blank followed by "_" at the end of a physical line joins the next line to it, also in a comment.
// Only a blank counts: "MY_CONST_" does not continue.  Blanks after the "_" are tolerated, as the
// editor would have removed them.
inline bool Continues(std::string_view line) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line.size() >= 2 && line.back() == '_' && IsBlank(line[line.size() - 2]);
}

}  // namespace vbide::lang
