#include "scrivener/TextRules.h"

#include <array>

#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/lang/LangText.h"

namespace scrivener::text {

namespace {

// The comparisons of vb::StrComp and vb::InStr in text mode, per byte, as tables: the engine compares
// every line of every procedure it walks.
struct CaseTables {
    std::array<char16_t, 256> key{};  // what StrComp compares: the lower case letter as Unicode
    std::array<char, 256> lower{};    // what InStr compares
};

CaseTables MakeTables() {
    CaseTables t;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        t.lower[static_cast<std::size_t>(b)] = vb::LCaseChar(c);
        t.key[static_cast<std::size_t>(b)] = vb::UnicodeFromAnsi(vb::LCaseChar(c));
    }
    return t;
}

// Built before main, so that the comparisons made for every line of a project pay no guard.
const CaseTables kTables = MakeTables();

const CaseTables& Tables() {
    return kTables;
}

bool SameTextAt(const char* a, const char* b, std::size_t n) {
    const auto& key = Tables().key;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i] && key[static_cast<unsigned char>(a[i])] != key[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

}  // namespace

bool NamesWord(std::string_view line, std::string_view name) {
    if (name.empty()) return false;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            inString = !inString;
            continue;
        }
        if (inString) continue;
        if (c == '\'') return false;
        if (!vbide::lang::IsWordChar(c)) continue;
        std::size_t j = i;
        while (j < line.size() && vbide::lang::IsWordChar(line[j])) ++j;
        if (j - i == name.size() && SameTextAt(line.data() + i, name.data(), name.size())) return true;
        i = j - 1;
    }
    return false;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameTextAt(a.data(), b.data(), a.size());
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameTextAt(s.data(), prefix.data(), prefix.size());
}

bool ContainsNoCase(std::string_view s, std::string_view part) {
    if (s.empty()) return false;
    if (part.empty()) return true;
    if (part.size() > s.size()) return false;
    const auto& lower = Tables().lower;
    const char first = lower[static_cast<unsigned char>(part[0])];
    // A first character that no other byte folds to (a quote, a blank) is found by the library search.
    const bool caseless = first == part[0] && vb::UCaseChar(first) == first;
    for (std::size_t p = 0; p + part.size() <= s.size(); ++p) {
        if (caseless) {
            p = s.find(first, p);
            if (p == std::string_view::npos || p + part.size() > s.size()) return false;
        } else if (lower[static_cast<unsigned char>(s[p])] != first) {
            continue;
        }
        std::size_t k = 1;
        while (k < part.size() &&
               lower[static_cast<unsigned char>(s[p + k])] == lower[static_cast<unsigned char>(part[k])])
            ++k;
        if (k == part.size()) return true;
    }
    return false;
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !vbide::lang::IsLetter(s[0])) return false;
    for (const char c : s) {
        if (!vbide::lang::IsWordChar(c)) return false;
    }
    return true;
}

std::string_view TrimSpaces(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string_view BeforeComment(std::string_view line) {
    const std::size_t quote = line.find('\'');
    if (quote == std::string_view::npos) return line;
    const std::size_t last = line.find_last_not_of(' ', quote == 0 ? 0 : quote - 1);
    return quote == 0 || last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

std::vector<std::string> SplitLines(const std::string& text, std::size_t expected) {
    std::vector<std::string> lines;
    lines.reserve(expected);
    std::size_t from = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, p - from));
        from = p + 2;
    }
    lines.push_back(text.substr(from));
    return lines;
}

std::vector<std::string> ReadLines(const vbide::CodeModule& codeModule, long first, long count) {
    if (count <= 0) return SplitLines(codeModule.Lines(first, count), 0);
    // A line holds no line feed, so the joined text splits exactly at the joints; a range outside the
    // module raises error 9 at its first line outside, as Lines does for the whole range.
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (long l = first; l < first + count; ++l) lines.push_back(codeModule.Lines(l, 1));
    return lines;
}

std::vector<std::string_view> ViewLines(const vbide::CodeModule& codeModule, long first, long count) {
    // The checks of Lines(first, count), which this stands for.
    if (count < 0) throw vb::Error(vb::kErrInvalidCall);
    const long n = codeModule.CountOfLines();
    if (first < 1 || first > n + 1 || count > n - first + 1) throw vb::Error(vb::kErrSubscript);
    if (count == 0) return {std::string_view()};
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (long l = first; l < first + count; ++l) lines.push_back(codeModule.LineText(l));
    return lines;
}

}  // namespace scrivener::text
