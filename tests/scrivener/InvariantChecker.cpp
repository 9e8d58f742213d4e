#include "InvariantChecker.h"

#include <cctype>
#include <set>

namespace scrivener_test {

namespace {

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string LTrim(const std::string& s) {
    const auto p = s.find_first_not_of(' ');
    return p == std::string::npos ? "" : s.substr(p);
}

std::string RTrim(const std::string& s) {
    const auto p = s.find_last_not_of(' ');
    return p == std::string::npos ? "" : s.substr(0, p + 1);
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0xC0;
}

// A label starts in column 1: a name or a number followed by a colon, or a number followed by a blank.
bool LabelOf(const std::string& line, std::string& label) {
    std::size_t p = 0;
    while (p < line.size() && IsNameChar(line[p])) ++p;
    if (p == 0) return false;
    const bool number = std::isdigit(static_cast<unsigned char>(line[0])) != 0;
    if (p < line.size() && line[p] == ':' && (p + 1 == line.size() || line[p + 1] != '=')) {
        label = Lower(line.substr(0, p));
        return true;
    }
    if (number && (p == line.size() || line[p] == ' ')) {
        label = line.substr(0, p);
        return true;
    }
    return false;
}

std::string WithoutLabel(const std::string& line) {
    std::string label;
    if (!LabelOf(line, label)) return line;
    std::string rest = line.substr(label.size());
    if (!rest.empty() && rest[0] == ':') rest = rest.substr(1);
    return rest;
}

bool Continued(const std::string& line) {
    const std::string t = RTrim(line);
    return t.size() >= 2 && t.back() == '_' && t[t.size() - 2] == ' ';
}

}  // namespace

std::vector<std::string> CheckProcedure(const std::vector<std::string>& lines) {
    std::vector<std::string> faults;
    std::set<std::string> labels;
    std::vector<std::string> jumps;
    bool continued = false;
    bool afterSelect = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + " '" + line + "'";
        std::string label;
        const bool labelled = LabelOf(line, label);
        if (labelled) {
            if (continued) faults.push_back("label on a continued " + where);
            if (afterSelect) faults.push_back("label on the first Case after Select Case, " + where);
            if (!labels.insert(label).second) faults.push_back("duplicate label " + where);
        }
        const std::string statement = LTrim(WithoutLabel(line));
        const std::string lower = Lower(statement);
        if (lower.rfind("on error goto ", 0) == 0) {
            std::string target = RTrim(statement.substr(14));
            const auto comment = target.find('\'');
            if (comment != std::string::npos) target = RTrim(target.substr(0, comment));
            if (target != "0" && target != "-1") jumps.push_back(Lower(target));
        }
        if (!RTrim(line).empty()) {
            if (!continued) {
                const bool comment = lower.rfind("'", 0) == 0 || lower.rfind("rem ", 0) == 0;
                if (!(afterSelect && comment)) afterSelect = lower.rfind("select case ", 0) == 0;
            }
            continued = Continued(line);
        }
    }
    for (const auto& jump : jumps) {
        if (labels.count(jump) == 0) faults.push_back("no label for 'On Error GoTo " + jump + "'");
    }
    return faults;
}

}  // namespace scrivener_test
