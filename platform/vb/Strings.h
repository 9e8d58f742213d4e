#pragma once
// The language's string functions over Windows-1252 text (one byte per character).
// Positions are 1-based; an argument the language would refuse raises vb::Error 5.
#include <string>
#include <vector>

namespace vb {

// Text compares letters without regard to case (all Windows-1252 letters, not only ASCII).
enum class CompareMethod { Binary = 0, Text = 1 };

long Len(const std::string& s);

// Position of `find` in `s` from `start` on, 0 when absent.  An empty `find` is found at `start`.
long InStr(long start, const std::string& s, const std::string& find, CompareMethod compare = CompareMethod::Binary);
long InStr(const std::string& s, const std::string& find, CompareMethod compare = CompareMethod::Binary);
// Last position of `find` that ends at or before `start` (-1: the end of `s`), 0 when absent.
long InStrRev(const std::string& s, const std::string& find, long start = -1,
              CompareMethod compare = CompareMethod::Binary);

// `length` -1: to the end.
std::string Mid(const std::string& s, long start, long length = -1);
std::string Left(const std::string& s, long length);
std::string Right(const std::string& s, long length);
// Blanks (character 32) only, as the language trims.
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string Trim(const std::string& s);

std::string UCase(const std::string& s);
std::string LCase(const std::string& s);
// The digits 0-9 only: other scripts' digits are letters of no number to the language.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One character's case mapping; the code database's case-blind keys use the same mapping.
// Inline and constexpr so that hot scanners can build lookup tables from the same rules.
constexpr char UCaseChar(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);  // š
        case 0x9C: return static_cast<char>(0x8C);  // œ
        case 0x9E: return static_cast<char>(0x8E);  // ž
        case 0xFF: return static_cast<char>(0x9F);  // ÿ
        default: return c;
    }
}

constexpr char LCaseChar(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
        default: return c;
    }
}

// -1, 0 or 1.  Binary orders by the characters' Unicode values, as the language's strings do.
int StrComp(const std::string& a, const std::string& b, CompareMethod compare = CompareMethod::Binary);

// As the language does, the result starts at `start`: the text before it is dropped.
// `count` -1: every occurrence.
std::string Replace(const std::string& s, const std::string& find, const std::string& replacement, long start = 1,
                    long count = -1, CompareMethod compare = CompareMethod::Binary);

// An empty `s` gives no elements; an empty delimiter gives `s` whole; `limit` -1: no limit.
std::vector<std::string> Split(const std::string& s, const std::string& delimiter = " ", long limit = -1,
                               CompareMethod compare = CompareMethod::Binary);
std::string Join(const std::vector<std::string>& parts, const std::string& delimiter = " ");

std::string Space(long count);
std::string String(long count, char c);
std::string Chr(int code);
int Asc(const std::string& s);

}  // namespace vb
