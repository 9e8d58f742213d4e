#pragma once
// The language's number conversions.  Failures raise vb::Error: 13 (type mismatch) for a text that is
// not a number, 6 (overflow) for a value out of the target's range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// The leading numeric part of `s`; blanks, tabs and line feeds anywhere are skipped, "&H"/"&O" read
// hexadecimal/octal, "E" or "D" introduce an exponent.  No number at all gives 0.
double Val(const std::string& s);

// Whether the text as a whole reads as a number: blanks around, optional sign, digits with an optional
// decimal point and exponent, or an "&H"/"&O" literal.  Empty is not numeric.
bool IsNumeric(const std::string& s);

// A text of decimal digits and nothing else (no sign, blank or point) as its number; leading zeros
// count for nothing.  nullopt for an empty text, any other character, or a value past int64.
std::optional<std::int64_t> DigitsValue(std::string_view text);

// Rounding half to even, as the language rounds.
int CInt(double value);
long CLng(double value);
int CInt(const std::string& s);
long CLng(const std::string& s);

// "True"/"False" in any case, or a number (non-zero is true).
bool CBool(const std::string& s);
bool CBool(double value);

std::string CStr(long value);
std::string CStr(int value);
// Fifteen significant digits, exponent form outside the fixed range ("1E+20", "1.5E-07").
std::string CStr(double value);
std::string CStr(bool value);  // "True" / "False"
// A literal would otherwise silently pick the bool overload.
std::string CStr(const char*) = delete;

}  // namespace vb
