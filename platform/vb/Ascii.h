#pragma once
// Letter case of the ASCII letters only, whatever the locale: for the words of formats and
// languages (SQL keywords, field types, directives, mark-up tags). The user's text changes case
// as the language does it (vb::UCase, vb::LCase), Windows-1252 letters included.
#include <string>

namespace vb {

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiUpper(std::string s) {
    for (char& c : s) c = AsciiUpper(c);
    return s;
}

inline std::string AsciiLower(std::string s) {
    for (char& c : s) c = AsciiLower(c);
    return s;
}

}  // namespace vb
