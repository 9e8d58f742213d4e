// Numeric line labels in front of the lines of a procedure, and their removal.
//
// The remover is the exact inverse of the inserter: it walks the lines with the same two states
// (inside a continued statement, right after a Select Case) and takes away only what the inserter
// put there, so that the user's own indentation, directives and labels survive a round trip.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "scrivener/ProcedureWalk.h"
#include "scrivener/Scrivener.h"
#include "scrivener/TextRules.h"

namespace scrivener {

namespace {

// Numbers written with the defaults stay below 65535.
constexpr long kOffsetLimit = 55535;
const std::string kContinuationIndent(7, ' ');

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t LeadingDigits(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && IsDigit(line[p])) ++p;
    return p;
}

// The length of a number label as the inserter writes it: the digits, the colon and one blank.
std::size_t NumberPrefixLength(std::string_view line) {
    const std::size_t digits = LeadingDigits(line);
    if (digits == 0 || digits >= line.size() || line[digits] != ':') return 0;
    return digits + 1 + (digits + 1 < line.size() && line[digits + 1] == ' ' ? 1 : 0);
}

// Line numbers that a jump statement of the procedure names (GoTo 100, Resume 100, If x Then 100,
// On n GoTo 10, 20): such a label must keep its number.
std::set<std::string> JumpTargets(const std::vector<std::string_view>& lines) {
    std::set<std::string> targets;
    for (const auto& line : lines) {
        std::size_t p = 0;
        while (p < line.size()) {
            if (!text::IsIdentifierChar(line[p])) {
                ++p;
                continue;
            }
            const std::size_t start = p;
            while (p < line.size() && text::IsIdentifierChar(line[p])) ++p;
            const std::string_view word = line.substr(start, p - start);
            const bool list = text::EqualsNoCase(word, "GoTo") || text::EqualsNoCase(word, "GoSub");
            if (!list && !text::EqualsNoCase(word, "Resume") && !text::EqualsNoCase(word, "Then") &&
                !text::EqualsNoCase(word, "Else")) {
                continue;
            }
            std::size_t q = p;
            for (;;) {
                while (q < line.size() && line[q] == ' ') ++q;
                const std::size_t digitsStart = q;
                while (q < line.size() && IsDigit(line[q])) ++q;
                if (q == digitsStart || (q < line.size() && text::IsIdentifierChar(line[q]))) break;
                targets.insert(std::string(line.substr(digitsStart, q - digitsStart)));
                while (q < line.size() && line[q] == ' ') ++q;
                if (!list || q >= line.size() || line[q] != ',') break;
                ++q;
            }
        }
    }
    return targets;
}

// The position of the first character that is no blank (' '), or the line's length.  A loop: the
// library's find_first_not_of is slower on the few blanks of an indent.
std::size_t SkipBlanks(std::string_view line, std::size_t from = 0) {
    while (from < line.size() && line[from] == ' ') ++from;
    return from;
}

// The two states the numbering walks with; both are decided on the line as the user wrote it,
// without its label.
struct NumberingState {
    bool continued = false;
    bool afterSelect = false;
    // Whether the line that began the current continued statement or Select Case got a number.  Only
    // then do its following lines get the indent: the remover can then tell the inserter's blanks from
    // the user's own by the number it takes away.
    bool headNumbered = false;

    bool MayNotCarryLabel() const { return continued || afterSelect; }

    void Advance(std::string_view body, std::string_view line) {
        const std::string_view statement = body.substr(SkipBlanks(body));
        if (!continued) {
            // Only comments may stand between Select Case and its first Case; they keep the state.
            const bool comment = (!statement.empty() && statement[0] == '\'') ||
                                 text::StartsWithNoCase(statement, "Rem ") ||
                                 text::EqualsNoCase(statement, "Rem");
            if (!(afterSelect && comment)) afterSelect = text::StartsWithNoCase(statement, "Select Case ");
        }
        std::size_t end = line.size();
        while (end > 0 && line[end - 1] == ' ') --end;
        continued = end > 0 && line[end - 1] == '_';
    }
};

// The statement part of a line: after its label and the label's colon.
std::string_view AfterLabel(std::string_view line, const std::string& label) {
    std::size_t p = label.size();
    if (p < line.size() && line[p] == ':') ++p;
    return line.substr(p);
}

// A line of blanks only (vb::Trim gives ""), or a compiler directive (#If, #Else, #End If, #Const: a
// '#' after blanks and tabs), which can carry no label; read in one pass, as every line is asked.
bool IsBlankOrDirective(std::string_view line) {
    std::size_t p = SkipBlanks(line);
    if (p == line.size()) return true;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    return p < line.size() && line[p] == '#';
}

// The lines where the module keeps them: valid until its next edit.
std::vector<std::string_view> ReadRange(const vbide::CodeModule& codeModule, long first, long last) {
    return text::ViewLines(codeModule, first, last - first + 1);
}

}  // namespace

// A label is the text before the first colon when it holds no blank; a line number written without a
// colon ("10  y = 1") is one too.
void Scrivener::GetLineLabel(std::string_view line, std::string& label, bool& found) {
    label.clear();
    found = false;
    // An indented line has neither: no digits in front, and a blank before any colon.
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) return;
    const std::size_t digits = LeadingDigits(line);
    if (digits > 0 && (digits == line.size() || line[digits] == ' ' || line[digits] == '\t')) {
        label = line.substr(0, digits);
        found = true;
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return;
    for (std::size_t i = 0; i < colon; ++i) {
        if (line[i] == ' ' || line[i] == '\t') return;
    }
    label.assign(line, 0, colon);
    found = true;
}

void Scrivener::IsNumericLabel(const std::string& label, bool& numeric) {
    numeric = !label.empty() && LeadingDigits(label) == label.size();
}

void Scrivener::LineNumbersInserter(const std::string& sProject, const std::string& sComponent,
                                    const std::string& sMember, long iLNBase, long iLNStep) {
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) return;
    // Numbering only rewrites lines in place, so the ranges stay valid for all three parts.
    const MemberRange range = RangeOf(*codeModule, sMember);
    if (!range.Found) return;
    vb::ResumeNext(
        [&] { InsertLineNumbers(*codeModule, range.StartLine1, range.EndLine1, iLNBase, iLNStep); });
    if (range.StartLine2 > 0) {
        vb::ResumeNext(
            [&] { InsertLineNumbers(*codeModule, range.StartLine2, range.EndLine2, iLNBase, iLNStep); });
    }
    if (range.StartLine3 > 0) {
        vb::ResumeNext(
            [&] { InsertLineNumbers(*codeModule, range.StartLine3, range.EndLine3, iLNBase, iLNStep); });
    }
}

void Scrivener::LineNumbersRemover(const std::string& sProject, const std::string& sComponent,
                                   const std::string& sMember) {
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) return;
    const MemberRange range = RangeOf(*codeModule, sMember);
    if (!range.Found) return;
    vb::ResumeNext([&] { RemoveLineNumbers(*codeModule, range.StartLine1, range.EndLine1); });
    if (range.StartLine2 > 0)
        vb::ResumeNext([&] { RemoveLineNumbers(*codeModule, range.StartLine2, range.EndLine2); });
    if (range.StartLine3 > 0)
        vb::ResumeNext([&] { RemoveLineNumbers(*codeModule, range.StartLine3, range.EndLine3); });
}

void Scrivener::InsertLineNumbers(vbide::CodeModule& codeModule, long startLine, long endLine, long base,
                                  long step) {
    if (startLine < 1 || endLine - startLine < 1) return;
    // Line numbers are whole numbers from 0 up, and the same number twice is a duplicate label: a step
    // below 1 or numbers beyond the language's range number nothing.  A range too long for the offset
    // limit is left alone rather than half numbered, which its remover could not tell from the user's
    // own indentation.
    if (base < 0 || step < 1) return;
    const std::int64_t lastOffset = static_cast<std::int64_t>(endLine - startLine - 1) * step;
    if (lastOffset >= kOffsetLimit || base + lastOffset > INT32_MAX) return;

    auto lines = ReadRange(codeModule, startLine, endLine - 1);
    std::set<std::string> kept;
    // What the numbering puts in front of each line: nothing, the continuation indent, or a number.
    enum : char { kKeep, kIndent, kNumber };
    std::vector<char> prefix(lines.size(), kKeep);
    std::string label;
    // Numbering a numbered range renumbers it: the first walk stops at a number the inserter could have
    // written, the numbers come out, and the walk starts again on what is left (a jump target keeps
    // its number, so the second walk never stops).
    for (bool first = true;; first = false) {
        bool numbered = false;
        kept.clear();
        std::fill(prefix.begin(), prefix.end(), kKeep);
        NumberingState state;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (IsBlankOrDirective(line)) continue;
            bool labelled = false;
            GetLineLabel(line, label, labelled);
            bool numeric = false;
            if (labelled) IsNumericLabel(label, numeric);
            if (first && numeric && NumberPrefixLength(line) > 0) {
                numbered = true;
                break;
            }
            const std::string_view body = labelled ? AfterLabel(line, label) : line;
            if (state.MayNotCarryLabel()) {
                if (state.headNumbered) prefix[i] = kIndent;
            } else if (labelled) {
                if (numeric) kept.insert(label);
                state.headNumbered = false;
            } else {
                prefix[i] = kNumber;
                state.headNumbered = true;
            }
            state.Advance(body, line);
        }
        if (!numbered) break;
        RemoveNumbersFrom(codeModule, startLine, lines);
        lines = ReadRange(codeModule, startLine, endLine - 1);
    }
    const auto number = [&](std::size_t i) {
        return std::to_string(base + static_cast<std::int64_t>(i) * step);
    };
    const auto appendNumber = [&](std::string& to, std::size_t i) {
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, base + static_cast<std::int64_t>(i) * step).ptr;
        to.append(digits, end);
    };
    // A number the user kept (a jump target, a number without a colon) must not come twice.
    if (!kept.empty()) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (prefix[i] == kNumber && kept.count(number(i)) > 0) return;
    }
    // Each line is read again just before it is rewritten: an edit may move the text the views saw,
    // but leaves every other line as it was.
    std::string newText;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (prefix[i] == kKeep) continue;
        const long at = startLine + static_cast<long>(i);
        if (prefix[i] == kIndent) {
            newText = kContinuationIndent;
        } else {
            newText.clear();
            appendNumber(newText, i);
            newText += ": ";
        }
        newText += codeModule.LineText(at);
        codeModule.ReplaceLine(at, newText);
    }
}

void Scrivener::RemoveLineNumbers(vbide::CodeModule& codeModule, long startLine, long endLine) {
    if (startLine < 1 || endLine - startLine < 1) return;
    RemoveNumbersFrom(codeModule, startLine, ReadRange(codeModule, startLine, endLine - 1));
}

bool Scrivener::RemoveNumbersFrom(vbide::CodeModule& codeModule, long startLine,
                                  const std::vector<std::string_view>& lines) {
    bool anyNumber = false;
    for (const std::string_view line : lines) {
        std::string label;
        bool found = false;
        bool numeric = false;
        GetLineLabel(line, label, found);
        IsNumericLabel(label, numeric);
        if (found && numeric && NumberPrefixLength(line) > 0) {
            anyNumber = true;
            break;
        }
    }
    // Without a number nothing was numbered here, and lines that begin with blanks are the user's own.
    if (!anyNumber) return false;
    const auto targets = JumpTargets(lines);

    // Every new text is worked out from the lines as read before the first of them is written: the
    // lines are views into the module, which an edit may move.
    std::vector<std::pair<long, std::string>> edits;
    NumberingState state;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (IsBlankOrDirective(line)) continue;
        std::string_view original = line;
        if (state.MayNotCarryLabel()) {
            if (state.headNumbered && line.substr(0, kContinuationIndent.size()) == kContinuationIndent) {
                original = line.substr(kContinuationIndent.size());
            }
        } else {
            const std::size_t prefix = NumberPrefixLength(line);
            state.headNumbered =
                prefix > 0 && targets.count(std::string(line.substr(0, LeadingDigits(line)))) == 0;
            if (state.headNumbered) original = line.substr(prefix);
        }
        if (original != line) edits.emplace_back(startLine + static_cast<long>(i), std::string(original));
        std::string label;
        bool labelled = false;
        GetLineLabel(original, label, labelled);
        state.Advance(labelled ? AfterLabel(original, label) : original, original);
    }
    for (const auto& [at, text] : edits) codeModule.ReplaceLine(at, text);
    return true;
}

}  // namespace scrivener
