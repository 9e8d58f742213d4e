#pragma once
// Character rules of the language's source text (Windows-1252, one byte per character).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/vb/ByteSearch.h"
#include "platform/vb/Strings.h"

namespace vbide::lang {

constexpr unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

namespace detail {
// vb::UCaseChar as a table (indexing a million lines asks for nearly every byte), and the character
// classes below per byte.
constexpr char UpperOf(int b) {
    return vb::UCaseChar(static_cast<char>(b));
}
constexpr bool HasLowerCase(int b) {
    return vb::LCaseChar(static_cast<char>(b)) != static_cast<char>(b);
}
struct CharTables {
    std::array<char, 256> upper{};
    std::array<bool, 256> letter{};
    std::array<bool, 256> word{};
};
constexpr CharTables MakeCharTables() {
    CharTables t;
    for (int b = 0; b < 256; ++b) {
        const size_t i = static_cast<size_t>(b);
        t.upper[i] = UpperOf(b);
        // Letters without a case partner (ß, ª, º, µ, ƒ) plus every letter the case mapping moves.
        t.letter[i] = b == 0xDF || b == 0xAA || b == 0xBA || b == 0xB5 || b == 0x83 ||
                      UpperOf(b) != static_cast<char>(b) || HasLowerCase(b);
        t.word[i] = t.letter[i] || (b >= '0' && b <= '9') || b == '_';
    }
    return t;
}
inline constexpr CharTables kCharTables = MakeCharTables();
}  // namespace detail

inline bool IsLetter(char c) {
    return detail::kCharTables.letter[Byte(c)];
}

using vb::IsDigit;

// Characters of a name; also the "word" characters of Find's whole-word test.
inline bool IsWordChar(char c) {
    return detail::kCharTables.word[Byte(c)];
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The position of the first character at or after `from` that is no blank, or the text's length.  A
// loop: the library's find_first_not_of is slower on the few blanks of an indent.
inline size_t SkipBlanks(std::string_view s, size_t from = 0) {
    while (from < s.size() && IsBlank(s[from])) ++from;
    return from;
}

// vb::UCaseChar: the code database's case-blind keys use the same mapping.
inline char Fold(char c) {
    return detail::kCharTables.upper[Byte(c)];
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

namespace detail {
// `n` (at most 8) bytes from `p` folded as Fold folds them, as one number.  Names are nearly always
// ASCII, whose letters fold eight at a time; a byte of the upper half sends the eight through the
// table.
inline uint64_t FoldedWord(const char* p, size_t n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    if (w & vb::bytes::kHighs) {
        unsigned char folded[8] = {};
        for (size_t i = 0; i < n; ++i) folded[i] = Byte(Fold(p[i]));
        std::memcpy(&w, folded, sizeof w);
        return w;
    }
    return vb::bytes::UpperAscii8(w);
}
}  // namespace detail

// A hash of the folded text, equal for names that EqualNoCase finds equal.  Eight bytes a step: every
// procedure and member of a module is hashed when the module is indexed.  The constants are
// SplitMix64's (Steele, Lea and Flood, "Fast splittable pseudorandom number generators", 2014): its
// increment (the golden ratio) seeds the hash, and each word goes through its first multiply and its
// last shift.  A table that keeps only the low bits mixes the hash again (CodeIndex).
inline uint32_t FoldedHash(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15u ^ s.size();
    for (size_t i = 0; i < s.size(); i += 8) {
        h = (h ^ detail::FoldedWord(s.data() + i, std::min<size_t>(8, s.size() - i))) * 0xBF58476D1CE4E5B9u;
        h ^= h >> 31;
    }
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// A blank followed by "_" at the end of a physical line joins the next line to it, also in a comment.
// Only a blank counts: "MY_CONST_" does not continue.  Blanks after the "_" are tolerated, as the
// editor would have removed them.
inline bool Continues(std::string_view line) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line.size() >= 2 && line.back() == '_' && IsBlank(line[line.size() - 2]);
}

}  // namespace vbide::lang
