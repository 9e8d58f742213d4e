#pragma once
// Windows-1252 text (inside the system) to and from UTF-8 and UTF-16 (at its edges).
// What Windows-1252 cannot hold becomes "?"; one UTF-16 unit always gives one character, so a
// character outside the basic plane (a surrogate pair) becomes "??", as the language's strings count it.
#include <string>

namespace vb {

std::string Utf8FromAnsi(const std::string& ansi);
// Each byte that does not belong to a well-formed UTF-8 sequence becomes "?".
std::string AnsiFromUtf8(const std::string& utf8);
// Whether every byte belongs to a well-formed UTF-8 sequence (text in another encoding, such as
// Windows-1252 with letters past ASCII, seldom does).
bool IsWellFormedUtf8(const std::string& text);

std::u16string Utf16FromAnsi(const std::string& ansi);
std::string AnsiFromUtf16(const std::u16string& utf16);

// The Unicode value of one Windows-1252 character (the five unassigned bytes map to U+0081 etc.).
char16_t UnicodeFromAnsi(char c);
// The Windows-1252 character of a Unicode value, or '?' when there is none.
char AnsiFromUnicode(char32_t cp);

}  // namespace vb
