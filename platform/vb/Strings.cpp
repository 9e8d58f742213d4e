/*
 * Implements the string functions by mapping the language's 1-based positions onto std::string's
 * 0-based ones, with every refused argument sent through Require to raise the invalid-call error.
 * Text comparison folds both sides with LCaseChar byte by byte. FindFrom is the one search behind
 * InStr, Replace and Split; InStrRev and StrComp walk the bytes themselves.
 */
#include "platform/vb/Strings.h"

#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"

namespace vb {

namespace {

// Reads a char as 0 to 255, so Asc gives no negative value for bytes from 128 up.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

void Require(bool valid) {
    if (!valid) throw Error(kErrInvalidCall);
}

// Text folds both sides to lower case; Binary leaves the bytes as they are.
char Fold(char c, CompareMethod compare) { return compare == CompareMethod::Text ? LCaseChar(c) : c; }

// Requires pos + find.size() <= s.size(); each caller's loop bound keeps it there.
bool MatchAt(const std::string& s, std::size_t pos, const std::string& find, CompareMethod compare) {
    for (std::size_t k = 0; k < find.size(); ++k) {
        if (Fold(s[pos + k], compare) != Fold(find[k], compare)) return false;
    }
    return true;
}

// 0-based index of the first match at or after `from`, or npos.
std::size_t FindFrom(const std::string& s, const std::string& find, std::size_t from, CompareMethod compare) {
    // A `from` past the end gives npos here rather than an out-of-range error.
    if (compare == CompareMethod::Binary) return s.find(find, from);
    if (find.size() > s.size()) return std::string::npos;
    for (std::size_t p = from; p + find.size() <= s.size(); ++p) {
        if (MatchAt(s, p, find, compare)) return p;
    }
    return std::string::npos;
}

}  // namespace

long Len(const std::string& s) { return static_cast<long>(s.size()); }

std::string UCase(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = UCaseChar(c);
    return out;
}

std::string LCase(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = LCaseChar(c);
    return out;
}

long InStr(long start, const std::string& s, const std::string& find, CompareMethod compare) {
    Require(start >= 1);
    // Checked before the empty-find rule, so InStr(5, "abc", "") is 0, not 5.
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    // Example: InStr(2, "abcabc", "bc") searches from index 1, finds index 1 and returns 2.
    const std::size_t p = FindFrom(s, find, static_cast<std::size_t>(start - 1), compare);
    return p == std::string::npos ? 0 : static_cast<long>(p) + 1;
}

long InStr(const std::string& s, const std::string& find, CompareMethod compare) {
    return InStr(1, s, find, compare);
}

long InStrRev(const std::string& s, const std::string& find, long start, CompareMethod compare) {
    Require(start == -1 || start >= 1);
    if (s.empty()) return 0;
    // -1 stands for the last character.
    if (start == -1) start = Len(s);
    if (start > Len(s)) return 0;
    if (find.empty()) return start;
    const long flen = Len(find);
    // Starting at start - flen + 1 makes every match end at or before `start`: for "abcabc", "bc"
    // and start 6, p begins at 5 and matches there. When `find` is longer than `start`, p starts
    // below 1 and the result is 0.
    for (long p = start - flen + 1; p >= 1; --p) {
        if (MatchAt(s, static_cast<std::size_t>(p - 1), find, compare)) return p;
    }
    return 0;
}

std::string Mid(const std::string& s, long start, long length) {
    Require(start >= 1 && length >= -1);
    if (start > Len(s)) return {};
    const auto from = static_cast<std::size_t>(start - 1);
    // substr clips a length past the end, so Mid("abc", 2, 10) is "bc".
    return length == -1 ? s.substr(from) : s.substr(from, static_cast<std::size_t>(length));
}

std::string Left(const std::string& s, long length) {
    Require(length >= 0);
    return s.substr(0, static_cast<std::size_t>(length));
}

std::string Right(const std::string& s, long length) {
    Require(length >= 0);
    const auto n = static_cast<std::size_t>(length);
    // A length at or beyond the size returns the whole text.
    return n >= s.size() ? s : s.substr(s.size() - n);
}

std::string LTrim(const std::string& s) {
    const std::size_t p = s.find_first_not_of(' ');
    // A text of blanks alone trims to empty.
    return p == std::string::npos ? std::string() : s.substr(p);
}

std::string RTrim(const std::string& s) {
    const std::size_t p = s.find_last_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(0, p + 1);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

int StrComp(const std::string& a, const std::string& b, CompareMethod compare) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Orders by the characters' Unicode values, not the raw bytes, since Windows-1252 maps
        // some bytes out of order.
        const char16_t x = UnicodeFromAnsi(Fold(a[i], compare));
        const char16_t y = UnicodeFromAnsi(Fold(b[i], compare));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // With the shared part equal, the shorter text comes first: "ab" against "abc" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

std::string Replace(const std::string& s, const std::string& find, const std::string& replacement, long start,
                    long count, CompareMethod compare) {
    Require(start >= 1 && count >= -1);
    if (start > Len(s)) return {};
    // Example: Replace("abcabc", "b", "X", 3) works on "cabc" and returns "caXc".
    const std::string rest = s.substr(static_cast<std::size_t>(start - 1));
    if (find.empty() || count == 0) return rest;
    std::string out;
    std::size_t pos = 0;
    long done = 0;
    while (count == -1 || done < count) {
        const std::size_t hit = FindFrom(rest, find, pos, compare);
        if (hit == std::string::npos) break;
        out.append(rest, pos, hit - pos);
        out += replacement;
        // The search resumes after the match, so inserted text is never searched again and
        // overlapping matches count once: "aa" in "aaa" is replaced once.
        pos = hit + find.size();
        ++done;
    }
    out.append(rest, pos, std::string::npos);
    return out;
}

std::vector<std::string> Split(const std::string& s, const std::string& delimiter, long limit,
                               CompareMethod compare) {
    Require(limit >= -1);
    std::vector<std::string> parts;
    if (s.empty() || limit == 0) return parts;
    if (delimiter.empty()) return {s};
    std::size_t pos = 0;
    // Stops at limit - 1 parts so the last holds the rest: Split("a,b,c", ",", 2) gives "a" and
    // "b,c".
    while (limit == -1 || static_cast<long>(parts.size()) < limit - 1) {
        const std::size_t hit = FindFrom(s, delimiter, pos, compare);
        if (hit == std::string::npos) break;
        parts.push_back(s.substr(pos, hit - pos));
        pos = hit + delimiter.size();
    }
    // A trailing delimiter leaves an empty last part: "a," gives "a" and "".
    parts.push_back(s.substr(pos));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += delimiter;
        out += parts[i];
    }
    return out;
}

std::string Space(long count) {
    Require(count >= 0);
    return std::string(static_cast<std::size_t>(count), ' ');
}

std::string String(long count, char c) {
    Require(count >= 0);
    return std::string(static_cast<std::size_t>(count), c);
}

std::string Chr(int code) {
    Require(code >= 0 && code <= 255);
    return std::string(1, static_cast<char>(code));
}

int Asc(const std::string& s) {
    Require(!s.empty());
    return Byte(s[0]);
}

}  // namespace vb
