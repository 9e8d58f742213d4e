#include "scrivener/TextRules.h"

#include "platform/vb/Strings.h"

namespace scrivener::text {

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(const std::string& s, const std::string& part) {
    return vb::InStr(s, part, vb::CompareMethod::Text) > 0;
}

bool IsIdentifierChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0xC0;
}

bool IsIdentifier(const std::string& s) {
    if (s.empty()) return false;
    const auto first = static_cast<unsigned char>(s[0]);
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first >= 0xC0)) return false;
    for (const char c : s) {
        if (!IsIdentifierChar(c)) return false;
    }
    return true;
}

bool IsContinued(const std::string& line) {
    const std::string trimmed = vb::RTrim(line);
    return trimmed.size() >= 2 && trimmed.back() == '_' &&
           (trimmed[trimmed.size() - 2] == ' ' || trimmed[trimmed.size() - 2] == '\t');
}

bool IsDirective(const std::string& line) {
    const auto p = line.find_first_not_of(" \t");
    return p != std::string::npos && line[p] == '#';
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

}  // namespace scrivener::text
