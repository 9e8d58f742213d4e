#include "InvariantChecker.h"

#include <cctype>
#include <map>
#include <set>

#include "platform/vb/Ascii.h"

namespace scrivener_test {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string TrimBlanks(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && Blank(s[a])) ++a;
    while (b > a && Blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Letters of Windows-1252 too: a name may hold any byte above 0x7F that is no sign.
bool NameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || (u >= 0x80 && u != 0xD7 && u != 0xF7 && u != 0xA0);
}

// A label starts in column 1: a name or a number followed by a colon (not ":="), or a number followed
// by a blank or the line's end.  Returns its length (0: none), the label in lower case in `label`.
std::size_t LabelOf(const std::string& line, std::string& label) {
    std::size_t p = 0;
    while (p < line.size() && NameChar(line[p])) ++p;
    if (p == 0) return 0;
    const bool number = std::isdigit(static_cast<unsigned char>(line[0])) != 0;
    if (p < line.size() && line[p] == ':' && (p + 1 == line.size() || line[p + 1] != '=')) {
        label = vb::AsciiLower(line.substr(0, p));
        return p + 1;
    }
    if (number && (p == line.size() || Blank(line[p]))) {
        label = line.substr(0, p);
        return p;
    }
    return 0;
}

// A line whose last characters, blanks aside, are a blank and an underscore.
bool Continues(const std::string& line) {
    const std::string t = TrimBlanks(line);
    if (t.size() < 2 || t.back() != '_') return false;
    const std::size_t end = line.find_last_not_of(" \t");
    return end >= 1 && Blank(line[end - 1]);
}

// The statements of a line of code (label off), split at ':' outside strings and ":="; a comment ends it.
std::vector<std::string> Statements(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (!inString && c == '\'') break;
        if (!inString && c == ':' && !(i + 1 < text.size() && text[i + 1] == '=')) {
            out.push_back(TrimBlanks(current));
            current.clear();
            continue;
        }
        current += c;
    }
    out.push_back(TrimBlanks(current));
    return out;
}

bool StartsWithWords(const std::string& statement, const std::vector<std::string>& words) {
    std::size_t p = 0;
    const std::string lower = vb::AsciiLower(statement);
    for (const auto& w : words) {
        while (p < lower.size() && Blank(lower[p])) ++p;
        if (lower.compare(p, w.size(), w) != 0) return false;
        p += w.size();
        if (p < lower.size() && NameChar(lower[p])) return false;
    }
    return true;
}

bool IsComment(const std::string& statement) {
    return (!statement.empty() && statement[0] == '\'') || StartsWithWords(statement, {"rem"});
}

// The words of a statement (names, numbers), in lower case.
std::vector<std::string> Words(const std::string& statement) {
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < statement.size()) {
        if (statement[p] == '"') {
            const auto close = statement.find('"', p + 1);
            p = close == std::string::npos ? statement.size() : close + 1;
            continue;
        }
        if (!NameChar(statement[p])) {
            if (statement[p] == ',') words.push_back(",");
            ++p;
            continue;
        }
        const std::size_t start = p;
        while (p < statement.size() && NameChar(statement[p])) ++p;
        words.push_back(vb::AsciiLower(statement.substr(start, p - start)));
    }
    return words;
}

// The labels a statement jumps to.
std::vector<std::string> JumpsOf(const std::string& statement) {
    std::vector<std::string> jumps;
    const auto words = Words(statement);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "goto" || w == "gosub") {
            for (std::size_t k = i + 1; k < words.size(); k += 2) {
                jumps.push_back(words[k]);
                if (k + 1 >= words.size() || words[k + 1] != ",") break;
            }
        } else if (w == "resume" && i + 1 < words.size() && words[i + 1] != "next") {
            jumps.push_back(words[i + 1]);
        } else if ((w == "then" || w == "else") && i + 1 < words.size() &&
                   std::isdigit(static_cast<unsigned char>(words[i + 1][0]))) {
            jumps.push_back(words[i + 1]);
        }
    }
    return jumps;
}

// A line as the user wrote it: without a number label in front (and its blank), blanks made one.
std::string Normal(const std::string& line) {
    std::size_t p = 0;
    while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p]))) ++p;
    std::string rest = line;
    if (p > 0 && p < line.size() && line[p] == ':') rest = line.substr(p + 1);
    std::string out;
    for (const char c : rest) {
        if (Blank(c)) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The logical lines of a procedure, continued lines joined, each made Normal.
std::vector<std::string> LogicalLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::string current;
    bool joining = false;
    for (const auto& line : lines) {
        std::string n = Normal(line);
        const bool continues = Continues(line);
        if (continues) n = TrimBlanks(n.substr(0, n.size() - 1));
        if (joining) {
            current += " " + n;
        } else {
            current = n;
        }
        joining = continues;
        if (!joining) {
            if (!current.empty()) out.push_back(TrimBlanks(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(TrimBlanks(current));
    return out;
}

std::string KindOf(const std::string& header) {
    for (const auto& w : Words(header)) {
        if (w == "public" || w == "private" || w == "friend" || w == "static") continue;
        return w;
    }
    return "";
}

std::map<std::string, int> LabelCounts(const std::vector<std::string>& lines) {
    std::map<std::string, int> counts;
    for (const auto& line : lines) {
        std::string label;
        if (LabelOf(line, label) > 0) ++counts[label];
    }
    return counts;
}

// "On Error Goto 0" that the handler now jumps through reads as the jump to the label.
bool SameStatement(const std::string& before, const std::string& after) {
    if (vb::AsciiLower(before) == vb::AsciiLower(after)) return true;
    const std::string b = vb::AsciiLower(before);
    return b.find("on error goto 0") != std::string::npos &&
           vb::AsciiLower(after).find("on error goto ") != std::string::npos;
}

// What the code itself gets wrong, whoever wrote it: jumps to labels it lacks and Exit statements of
// another kind.  One text per fault, without its line, so that faults before and after compare.
std::multiset<std::string> CodeFaults(const std::vector<std::string>& lines) {
    std::multiset<std::string> faults;
    if (lines.empty()) return faults;
    std::set<std::string> labels;
    std::vector<std::string> jumps;
    bool continued = false;
    const std::string kind = KindOf(lines[0]);
    for (const auto& line : lines) {
        std::string label;
        const std::size_t labelLength = LabelOf(line, label);
        if (labelLength > 0) labels.insert(label);
        const std::string rest = line.substr(labelLength);
        if (!continued) {
            for (const auto& s : Statements(rest)) {
                for (const auto& j : JumpsOf(s)) {
                    if (j != "0" && j != "-1" && j != "next") jumps.push_back(j);
                }
                if (StartsWithWords(s, {"exit"}) && !StartsWithWords(s, {"exit", "do"}) &&
                    !StartsWithWords(s, {"exit", "for"}) && !StartsWithWords(s, {"exit", kind})) {
                    faults.insert("Exit of another kind than '" + kind + "': '" + vb::AsciiLower(TrimBlanks(s)) + "'");
                }
            }
        }
        if (!TrimBlanks(rest).empty() && !(!TrimBlanks(line).empty() && TrimBlanks(line)[0] == '#')) continued = Continues(line);
    }
    for (const auto& jump : jumps) {
        if (labels.count(jump) == 0) faults.insert("no label for the jump to '" + jump + "'");
    }
    return faults;
}

}  // namespace

std::vector<std::string> CheckProcedure(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after) {
    std::vector<std::string> faults;
    if (after.empty()) return {"no lines"};
    const auto counted = LabelCounts(before);
    std::map<std::string, int> seen;
    bool continued = false;
    bool afterSelect = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::string& line = after[i];
        const std::string where = "line " + std::to_string(i + 1) + " '" + line + "'";
        std::string label;
        const std::size_t labelLength = LabelOf(line, label);
        if (labelLength > 0) {
            // A line the procedure had already is the user's, whatever it reads like.
            const bool old = counted.count(label) > 0;
            if (continued && !old) faults.push_back("label on a continued " + where);
            if (afterSelect && !continued && !old)
                faults.push_back("label on the first Case after Select Case, " + where);
            const auto had = counted.find(label);
            if (++seen[label] > (had == counted.end() ? 1 : std::max(1, had->second)))
                faults.push_back("duplicate label " + where);
        }
        const std::string rest = line.substr(labelLength);
        const bool blankLine = TrimBlanks(rest).empty();
        const bool directive = !TrimBlanks(line).empty() && TrimBlanks(line)[0] == '#';
        const auto statements = Statements(rest);
        if (!blankLine && !directive) {
            if (!continued) {
                const std::string last = statements.back();
                if (!(afterSelect && IsComment(TrimBlanks(rest)))) afterSelect = StartsWithWords(last, {"select", "case"});
            } else if (statements.size() > 1) {
                afterSelect = StartsWithWords(statements.back(), {"select", "case"});
            }
            continued = Continues(line);
        }
    }
    // Only what the suite changed is a fault: the user's own code may hold the same already.
    auto had = CodeFaults(before);
    for (const auto& fault : CodeFaults(after)) {
        const auto it = had.find(fault);
        if (it != had.end()) {
            had.erase(it);
        } else {
            faults.push_back(fault);
        }
    }

    if (!before.empty()) {
        // The header, to its last continued line, exactly as it was.
        std::size_t h = 0;
        while (h + 1 < before.size() && Continues(before[h])) ++h;
        for (std::size_t k = 0; k <= h; ++k) {
            if (k >= after.size() || after[k] != before[k]) {
                faults.push_back("header changed at line " + std::to_string(k + 1));
                break;
            }
        }
        // Directive lines, in order and letter for letter.
        std::vector<std::string> directivesBefore, directivesAfter;
        for (const auto& l : before)
            if (!TrimBlanks(l).empty() && TrimBlanks(l)[0] == '#') directivesBefore.push_back(l);
        for (const auto& l : after)
            if (!TrimBlanks(l).empty() && TrimBlanks(l)[0] == '#') directivesAfter.push_back(l);
        if (directivesBefore != directivesAfter) faults.push_back("directive lines changed");
        // Every statement of before, whole and in order.
        const auto was = LogicalLines(before);
        const auto now = LogicalLines(after);
        std::size_t k = 0;
        for (const auto& statement : was) {
            while (k < now.size() && !SameStatement(statement, now[k])) ++k;
            if (k == now.size()) {
                faults.push_back("statement split or lost: '" + statement + "'");
                break;
            }
            ++k;
        }
    }
    return faults;
}

}  // namespace scrivener_test
