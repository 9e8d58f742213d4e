#include "platform/vb/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/vb/Ascii.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace vb {

namespace {

enum class Parsed { Ok, NotNumber, Overflow };

// "&H"/"&O" digits read at `i`; stops at the first character that is not a digit of the base.
// Up to 16 bits the value is an Integer literal (&HFFFF is -1), beyond that a Long one.
Parsed ReadRadix(const std::string& s, std::size_t& i, double& out) {
    const int base = AsciiUpper(s[i + 1]) == 'H' ? 16 : 8;
    i += 2;
    std::uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        const char c = AsciiUpper(s[i]);
        if (IsDigit(c)) {
            d = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            break;
        }
        if (d >= base) break;
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFull) return Parsed::Overflow;
    }
    if (v <= 0xFFFF) {
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    } else {
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    return Parsed::Ok;
}

bool IsRadixPrefix(const std::string& s, std::size_t i) {
    return i + 1 < s.size() && s[i] == '&' && (AsciiUpper(s[i + 1]) == 'H' || AsciiUpper(s[i + 1]) == 'O');
}

// Reads [sign] digits [. digits] [exponent [sign] digits] at `i`.  `exponentLetters` lists the letters
// that start an exponent; an exponent letter without digits ends the number before it.
// `digits` tells whether the mantissa had any digit.
Parsed ReadDecimal(const std::string& s, std::size_t& i, const char* exponentLetters, double& out, bool& digits) {
    std::string text;  // normalised for from_chars: no '+', 'E' as the exponent letter
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    digits = false;
    // The power of ten of the first significant digit, to tell overflow from underflow below.
    long magnitude = 0;
    bool significant = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        text += s[i], digits = true;
        significant = significant || s[i] != '0';
        if (significant) ++magnitude;
    }
    if (i < s.size() && s[i] == '.') {
        text += s[i++];
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            text += s[i], digits = true;
            if (!significant && s[i] == '0') --magnitude;
            significant = significant || s[i] != '0';
        }
    }
    if (!digits) {
        out = 0;
        return Parsed::NotNumber;
    }
    if (i < s.size() && std::string(exponentLetters).find(AsciiUpper(s[i])) != std::string::npos) {
        std::size_t j = i + 1;
        std::string exponent = "E";
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            if (negativeExponent) exponent += '-';
            ++j;
        }
        if (j < s.size() && IsDigit(s[j])) {
            long e = 0;
            for (; j < s.size() && IsDigit(s[j]); ++j) {
                exponent += s[j];
                if (e < 100000000) e = e * 10 + (s[j] - '0');
            }
            magnitude += negativeExponent ? -e : e;
            text += exponent;
            i = j;
        }
    }
    if (text[0] == '.') text.insert(text.begin(), '0');
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is the language's overflow.
        if (magnitude > 0) return Parsed::Overflow;
        v = 0;
    } else if (r.ec != std::errc() || !std::isfinite(v)) {
        return Parsed::Overflow;
    }
    out = negative ? -v : v;
    return Parsed::Ok;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The whole text, blanks around allowed, as a number.
Parsed ParseNumber(const std::string& s, double& out) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    const std::string t = s.substr(b, e - b);
    if (t.empty()) return Parsed::NotNumber;
    std::size_t i = 0;
    Parsed p;
    if (IsRadixPrefix(t, 0)) {
        if (t.size() == 2) return Parsed::NotNumber;
        p = ReadRadix(t, i, out);
    } else {
        bool digits = false;
        p = ReadDecimal(t, i, "E", out, digits);
    }
    if (p == Parsed::Ok && i != t.size()) return Parsed::NotNumber;
    return p;
}

double NumberOrRaise(const std::string& s) {
    double v = 0;
    switch (ParseNumber(s, v)) {
        case Parsed::Ok: return v;
        case Parsed::Overflow: throw Error(kErrOverflow);
        case Parsed::NotNumber: break;
    }
    throw Error(kErrTypeMismatch);
}

double RoundOrRaise(double value, double lo, double hi) {
    if (std::isnan(value)) throw Error(kErrOverflow);
    // Half to even: the default floating-point rounding mode.
    const double r = std::nearbyint(value);
    if (r < lo || r > hi) throw Error(kErrOverflow);
    return r;
}

}  // namespace

double Val(const std::string& s) {
    std::string t;
    t.reserve(s.size());
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\n') t += c;
    }
    std::size_t i = 0;
    double v = 0;
    bool digits = false;
    const Parsed p = IsRadixPrefix(t, 0) ? ReadRadix(t, i, v) : ReadDecimal(t, i, "ED", v, digits);
    if (p == Parsed::Overflow) throw Error(kErrOverflow);
    return p == Parsed::Ok ? v : 0.0;
}

std::optional<std::int64_t> DigitsValue(std::string_view text) {
    // from_chars alone would take a leading '-'.
    if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

bool IsNumeric(const std::string& s) {
    double v = 0;
    return ParseNumber(s, v) == Parsed::Ok;
}

int CInt(double value) { return static_cast<int>(RoundOrRaise(value, -32768.0, 32767.0)); }
long CLng(double value) { return static_cast<long>(RoundOrRaise(value, -2147483648.0, 2147483647.0)); }
int CInt(const std::string& s) { return CInt(NumberOrRaise(s)); }
long CLng(const std::string& s) { return CLng(NumberOrRaise(s)); }

bool CBool(double value) { return value != 0; }

bool CBool(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    std::string word;
    for (std::size_t i = b; i < e; ++i) word += AsciiUpper(s[i]);
    if (word == "TRUE") return true;
    if (word == "FALSE") return false;
    return NumberOrRaise(s) != 0;
}

std::string CStr(long value) { return std::to_string(value); }
std::string CStr(int value) { return std::to_string(value); }
std::string CStr(bool value) { return value ? "True" : "False"; }

std::string CStr(double value) {
    if (!std::isfinite(value)) throw Error(kErrOverflow);
    if (value == 0) return "0";  // also -0
    // General form with 15 significant digits switches to "1E+20" / "1.5E-07" exactly where the language
    // does (exponent below -4 or from 15 on).  to_chars, unlike printf, ignores the C locale's decimal point.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, r.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace vb
