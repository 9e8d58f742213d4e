// Numeric line labels in front of the lines of a procedure, and their removal.
//
// The remover is the exact inverse of the inserter: it walks the lines with the same two states
// (inside a continued statement, right after a Select Case) and takes away only what the inserter
// put there, so that the user's own indentation, directives and labels survive a round trip.  It is
// not told the base and step, so it reads them off the numbers themselves (see NumberingOf): a
// user's own "100: x = 2" lies outside that series and stays.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vb/ByteSearch.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/lang/LangText.h"
#include "scrivener/DialogSupport.h"
#include "scrivener/ProcedureWalk.h"
#include "scrivener/Scrivener.h"
#include "scrivener/StatementStarts.h"
#include "scrivener/TextRules.h"

namespace scrivener {

namespace {

// Numbers written with the defaults stay below 65535.
constexpr long kOffsetLimit = 55535;
const std::string kContinuationIndent(7, ' ');

std::size_t LeadingDigits(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && vbide::lang::IsDigit(line[p])) ++p;
    return p;
}

// The length of a number label as the inserter writes it: the digits, the colon and one blank.
std::size_t NumberPrefixLength(std::string_view line) {
    const std::size_t digits = LeadingDigits(line);
    if (digits == 0 || digits >= line.size() || line[digits] != ':') return 0;
    return digits + 1 + (digits + 1 < line.size() && line[digits + 1] == ' ' ? 1 : 0);
}

// Whether the line begins the way the inserter writes a number: the digits, ": " and the former line,
// which is never blank.  A lone "101:" or "7:y = 2" is the user's.
bool IsNumberAsWritten(std::string_view line) {
    const std::size_t prefix = NumberPrefixLength(line);
    return prefix > 0 && line[prefix - 1] == ' ' && prefix < line.size() && LeadingDigits(line) <= 10;
}

// `digits` is a run of at most ten digits (IsNumberAsWritten), so it always fits.
std::int64_t NumberOf(std::string_view digits) {
    return vb::DigitsValue(digits).value_or(0);
}

// Whether a digit stands right behind a blank or a comma somewhere in `line`: where a line number
// a jump names must stand.  Most lines hold none, and sixteen bytes at a time (where the processor
// has it) say so cheaper than a loop over the bytes, let alone over the words.
bool HasDigitBehindBlankOrComma(std::string_view line) {
    const char* const p = line.data();
    const std::size_t n = line.size();
    std::size_t i = 1;
    for (; i + 16 <= n; i += 16) {
        if ((vb::bytes::RangeMask16(p + i, '0', '9') & vb::bytes::MatchMask16(p + i - 1, ' ', ',')) != 0)
            return true;
    }
    for (; i < n; ++i)
        if (vbide::lang::IsDigit(p[i]) && (p[i - 1] == ' ' || p[i - 1] == ',')) return true;
    return false;
}

// Line numbers that a jump statement of the procedure names (GoTo 100, Resume 100, If x Then 100,
// On n GoTo 10, 20): such a label must keep its number.
std::set<std::string> JumpTargets(const std::vector<std::string_view>& lines) {
    std::set<std::string> targets;
    for (const auto& line : lines) {
        // A line number a jump names stands behind a blank or a list's comma: a line without such a
        // digit (most lines) names none.
        if (!HasDigitBehindBlankOrComma(line)) continue;
        std::size_t p = 0;
        while (p < line.size()) {
            if (!vbide::lang::IsWordChar(line[p])) {
                ++p;
                continue;
            }
            const std::size_t start = p;
            while (p < line.size() && vbide::lang::IsWordChar(line[p])) ++p;
            const std::string_view word = line.substr(start, p - start);
            // Every word of every line comes here: the keywords' first letters and lengths turn
            // nearly all of them away before a comparison.
            const char first = static_cast<char>(line[start] | 0x20);
            if (word.size() < 4 || word.size() > 6 ||
                (first != 'g' && first != 'r' && first != 't' && first != 'e')) {
                continue;
            }
            const bool list = text::EqualsNoCase(word, "GoTo") || text::EqualsNoCase(word, "GoSub");
            if (!list && !text::EqualsNoCase(word, "Resume") && !text::EqualsNoCase(word, "Then") &&
                !text::EqualsNoCase(word, "Else")) {
                continue;
            }
            std::size_t q = p;
            for (;;) {
                while (q < line.size() && line[q] == ' ') ++q;
                const std::size_t digitsStart = q;
                while (q < line.size() && vbide::lang::IsDigit(line[q])) ++q;
                if (q == digitsStart || (q < line.size() && vbide::lang::IsWordChar(line[q]))) break;
                targets.insert(std::string(line.substr(digitsStart, q - digitsStart)));
                while (q < line.size() && line[q] == ' ') ++q;
                if (!list || q >= line.size() || line[q] != ',') break;
                ++q;
            }
        }
    }
    return targets;
}

// The states the numbering walks with, decided on the line as the user wrote it, without its label.
struct NumberingState {
    StatementStarts starts;
    // Whether the line that began the current continued statement or Select Case got a number.  Only
    // then do its following lines get the indent: the remover can then tell the inserter's blanks from
    // the user's own by the number it takes away.
    bool headNumbered = false;

    bool MayNotCarryLabel() const { return !starts.AtStart(); }
    void Advance(std::string_view body, std::string_view line) { starts.Advance(body, line); }
};

// The statement part of a line: after its label and the label's colon.
std::string_view AfterLabel(std::string_view line, const std::string& label) {
    std::size_t p = label.size();
    if (p < line.size() && line[p] == ':') ++p;
    return line.substr(p);
}

// A line of blanks only, or a compiler directive (#If, #Else, #End If, #Const: a '#' after blanks),
// which can carry no label; read in one pass, as every line is asked.
bool IsBlankOrDirective(std::string_view line) {
    const std::size_t p = vbide::lang::SkipBlanks(line);
    return p == line.size() || line[p] == '#';
}

// The lines where the module keeps them: valid until its next edit.
std::vector<std::string_view> ReadRange(const vbide::CodeModule& codeModule, long first, long last) {
    return text::ViewLines(codeModule, first, last - first + 1);
}

// A label is the text before the first colon when it holds no blank; a line number written without a
// colon ("10  y = 1") is one too.
void LineLabel(std::string_view line, std::string& label, bool& found) {
    label.clear();
    found = false;
    // An indented line has neither: no digits in front, and a blank before any colon.
    if (!line.empty() && vbide::lang::IsBlank(line[0])) return;
    const std::size_t digits = LeadingDigits(line);
    if (digits > 0 && (digits == line.size() || vbide::lang::IsBlank(line[digits]))) {
        label = line.substr(0, digits);
        found = true;
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return;
    for (std::size_t i = 0; i < colon; ++i) {
        if (vbide::lang::IsBlank(line[i])) return;
    }
    label.assign(line, 0, colon);
    found = true;
}

// One run of the inserter: the number base + k * step for the k-th position of a range, while k stays
// below `positions`.
struct Series {
    std::int64_t base = 0;
    std::int64_t step = 0;
    std::int64_t positions = 0;

    bool Holds(std::int64_t n) const {
        if (step == 0) return false;
        const std::int64_t offset = n - base;
        return offset % step == 0 && offset / step >= 0 && offset / step < positions;
    }
    bool At(std::int64_t n, std::size_t position) const {
        return n == base + static_cast<std::int64_t>(position) * step;
    }
};

// How many positions of `count` a numbering with `step` reaches: the offset stays below the limit
// counting up, and never stops the numbering counting down.
std::int64_t PositionsReached(std::int64_t count, std::int64_t step) {
    return step > 0 ? std::min<std::int64_t>(count, (kOffsetLimit + step - 1) / step) : count;
}

// The numbers the default run may have written into a range of any length: lines the user added or
// deleted since move them, so the range's length now is no bound.
Series RunOf(std::int64_t base, std::int64_t step) {
    const std::int64_t positions = step > 0 ? (kOffsetLimit + step - 1) / step : base / -step + 1;
    return Series{base, step, positions};
}

// The dialog's own values: most ranges are numbered with them.
constexpr std::int64_t kDefaultBase = 10000;
constexpr std::int64_t kDefaultStep = 5;
// No one numbers with larger steps: two numbers of the user's far apart must not pass for a series.
constexpr std::int64_t kLargestInferredStep = 1000;

// The numbering a range holds, read from its numbers as the inserter writes them (position, number),
// without the ones a jump names.  The default numbering wins as soon as one number is one of its
// series; otherwise two neighbouring numbers propose a base and step, and the proposal that the
// most numbers sit on is taken, provided that its numbers outnumber the statements left without one
// (the inserter numbers every statement it can: a user who numbered a few lines by hand is no run of
// it).  A step of 0 means: no numbering of the suite here.
Series NumberingOf(const std::vector<std::pair<std::size_t, std::int64_t>>& numbers, std::size_t unnumbered,
                   std::int64_t count, const std::vector<std::pair<long, long>>& known) {
    const auto support = [&](const Series& series) {
        std::size_t n = 0;
        for (const auto& [position, number] : numbers) n += series.At(number, position) ? 1 : 0;
        return n;
    };
    const auto inSeries = [&](const Series& series) {
        std::size_t n = 0;
        for (const auto& number : numbers) n += series.Holds(number.second) ? 1 : 0;
        return n;
    };
    // Lines the user added above the numbers since (a custom-code block) move them off their
    // positions, so the default numbering is recognised by its numbers alone.
    // The same holds for a numbering the suite is known to have written: one number of its series is
    // enough, which a range of a single statement has.
    // Bounded by the range as it is: a user's "100:" past the end of a series of 1, 2, 3 is theirs.
    for (const auto& [base, step] : known) {
        const Series series{base, step, base < 0 ? 0 : PositionsReached(count, step)};
        if (inSeries(series) > 0) return series;
    }
    Series best = RunOf(kDefaultBase, kDefaultStep);
    if (inSeries(best) > 0) return best;
    // A user's label between two of the suite's numbers, or a line the user added or deleted, breaks
    // one pair of neighbours: the next but one and the one after propose as well.
    constexpr std::size_t kReach = 3;
    std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> votes;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        for (std::size_t back = 1; back <= kReach && back <= i; ++back) {
            const auto [p0, n0] = numbers[i - back];
            const auto [p1, n1] = numbers[i];
            const auto distance = static_cast<std::int64_t>(p1 - p0);
            if ((n1 - n0) % distance != 0) continue;
            const std::int64_t step = (n1 - n0) / distance;
            const std::int64_t base = n0 - static_cast<std::int64_t>(p0) * step;
            if (step == 0 || step > kLargestInferredStep || step < -kLargestInferredStep || base < 0) continue;
            ++votes[{base, step}];
        }
    }
    // The suite's run proposes itself at nearly every pair: the few proposals made most often are
    // enough, and a range full of the user's own numbers is not weighed against every pair of them.
    constexpr std::size_t kWeighed = 8;
    std::vector<std::pair<std::size_t, std::pair<std::int64_t, std::int64_t>>> proposals;
    for (const auto& [proposal, n] : votes) proposals.push_back({n, proposal});
    const std::size_t weighed = std::min(kWeighed, proposals.size());
    std::partial_sort(proposals.begin(), proposals.begin() + static_cast<std::ptrdiff_t>(weighed), proposals.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    proposals.resize(weighed);
    std::size_t bestAt = 0, bestHeld = 0;
    best.step = 0;
    for (const auto& proposal : proposals) {
        const auto [base, step] = proposal.second;
        const Series series{base, step, PositionsReached(count, step)};
        const std::size_t at = support(series);
        const std::size_t held = inSeries(series);
        const auto better = [&] {
            if (at != bestAt) return at > bestAt;
            if (held != bestHeld) return held > bestHeld;
            // Still equal: the smaller step, counting up before counting down.
            const std::int64_t a = series.step < 0 ? -series.step : series.step;
            const std::int64_t b = best.step < 0 ? -best.step : best.step;
            return a != b ? a < b : series.step > best.step;
        };
        if (best.step == 0 || better()) {
            best = series;
            bestAt = at;
            bestHeld = held;
        }
    }
    if (bestAt < 2 || bestHeld <= unnumbered) return Series{};
    return best;
}

// `line` without what this numbering put in front of it (a number, colon and blank on a statement's
// first line; the indent on the lines that follow a numbered head), noting in `state` whether a
// statement's first line carried one of `ours`.
template <class Ours>
std::string_view TakeOffNumber(std::string_view line, NumberingState& state, const Ours& ours) {
    if (state.MayNotCarryLabel()) {
        if (state.headNumbered && line.substr(0, kContinuationIndent.size()) == kContinuationIndent)
            return line.substr(kContinuationIndent.size());
        return line;
    }
    state.headNumbered = IsNumberAsWritten(line) && ours(line.substr(0, LeadingDigits(line)));
    return state.headNumbered ? line.substr(NumberPrefixLength(line)) : line;
}

// The lines as they read without the numbers that `ours` picks (a line's number, colon and blank,
// and the indent the inserter put on the lines that follow a numbered head).  Both sit in front, so
// every line without them is the tail of the line as it is: no copy of the text is needed.
template <class Ours>
std::vector<std::string_view> WithoutNumbers(const std::vector<std::string_view>& lines, Ours ours) {
    std::vector<std::string_view> out(lines.begin(), lines.end());
    NumberingState state;
    std::string label;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (IsBlankOrDirective(line)) continue;
        const std::string_view original = TakeOffNumber(line, state, ours);
        out[i] = original;
        bool labelled = false;
        LineLabel(original, label, labelled);
        state.Advance(labelled ? AfterLabel(original, label) : original, original);
    }
    return out;
}

}  // namespace

void Scrivener::GetLineLabel(std::string_view line, std::string& label, bool& found) {
    LineLabel(line, label, found);
}

void Scrivener::IsNumericLabel(const std::string& label, bool& numeric) {
    numeric = !label.empty() && LeadingDigits(label) == label.size();
}

void Scrivener::LineNumbersInserter(const std::string& sProject, const std::string& sComponent,
                                    const std::string& sMember, long iLNBase, long iLNStep) {
    lastOutcome_.clear();
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) {
        lastOutcome_.push_back(kSkipNotFound);
        return;
    }
    // The remover will know these numbers for the suite's.
    KnownNumberings();
    const std::pair<long, long> numbering{iLNBase, iLNStep};
    if (numberings_.empty() || numberings_.front() != numbering) {
        numberings_.erase(std::remove(numberings_.begin(), numberings_.end(), numbering), numberings_.end());
        numberings_.insert(numberings_.begin(), numbering);
        constexpr std::size_t kRemembered = 8;
        if (numberings_.size() > kRemembered) numberings_.pop_back();
    }
    // Numbering only rewrites lines in place, so the ranges stay valid for all three parts.
    const MemberRange range = RangeOf(*codeModule, sMember);
    if (!range.Found) {
        lastOutcome_.push_back(NotFoundReason(*codeModule, sMember));
        return;
    }
    const long parts[3][2] = {
        {range.StartLine1, range.EndLine1}, {range.StartLine2, range.EndLine2}, {range.StartLine3, range.EndLine3}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && parts[i][0] <= 0) continue;
        const char* outcome = kSkipNoEnd;
        vb::ResumeNext([&] { outcome = InsertLineNumbers(*codeModule, parts[i][0], parts[i][1], iLNBase, iLNStep); });
        if (outcome == kSkipNoEnd) outcome = NoEndReason(*codeModule, parts[i][0]);
        lastOutcome_.push_back(outcome);
    }
}

const std::vector<std::pair<long, long>>& Scrivener::KnownNumberings() {
    if (!savedNumberingRead_) {
        savedNumberingRead_ = true;
        // What the insert dialog saved is what the last insertion of an earlier session used.
        vb::ResumeNext([&] {
            const std::string base = dialogs::Setting("LNBase", "");
            const std::string step = dialogs::Setting("LNStep", "");
            if (!base.empty() && !step.empty() && vb::IsNumeric(base) && vb::IsNumeric(step))
                numberings_.emplace_back(vb::CLng(base), vb::CLng(step));
        });
    }
    return numberings_;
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

// The new text of every line is worked out first and written only when the whole numbering is valid:
// a procedure is numbered completely or left as it was.
const char* Scrivener::InsertLineNumbers(vbide::CodeModule& codeModule, long startLine, long endLine, long base,
                                         long step) {
    if (startLine < 1 || endLine < startLine) return kSkipNoEnd;
    if (endLine == startLine) return nullptr;  // an empty body: nothing to number
    // Line numbers are whole numbers from 0 to 2147483647, and one number twice is a duplicate label.
    if (step == 0 || base < 0 || base > INT32_MAX) return kSkipBadNumbers;
    const auto count = static_cast<std::int64_t>(endLine - startLine);
    const std::int64_t fits = PositionsReached(count, step);
    const Series series{base, step, fits};
    const std::int64_t lastNumber = base + (fits - 1) * step;
    if (lastNumber < 0 || lastNumber > INT32_MAX) return kSkipBadNumbers;
    const auto numberAt = [&](std::size_t i) { return base + static_cast<std::int64_t>(i) * step; };

    const auto views = ReadRange(codeModule, startLine, endLine - 1);
    const auto targets = JumpTargets(views);
    // What an earlier run of this numbering wrote: a number of its series, with its colon and blank.
    // Anything else (the user's own numbers, a jump target) is a label and stays.
    const auto ours = [&](std::string_view digits) {
        return targets.count(std::string(digits)) == 0 && series.Holds(NumberOf(digits));
    };

    // One walk reads each line once: `before` as it stands, to take off what an earlier run of this
    // numbering wrote (as WithoutNumbers does), `after` as the user wrote it, to number it.  Both walk
    // the same statements, so `after` takes the state `before` reached, unless a line was nothing but
    // an earlier number and its indent.
    std::vector<std::string_view> lines(views.begin(), views.end());
    std::set<std::string> kept;
    enum : char { kKeep, kIndent, kNumber };
    std::vector<char> prefix(lines.size(), kKeep);
    NumberingState before;
    NumberingState after;
    bool inStep = true;
    std::string label;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view view = views[i];
        if (IsBlankOrDirective(view)) continue;
        const std::string_view line = TakeOffNumber(view, before, ours);
        lines[i] = line;
        bool labelled = false;
        LineLabel(line, label, labelled);
        const std::string_view body = labelled ? AfterLabel(line, label) : line;
        const bool numbers = line.size() == view.size() || !IsBlankOrDirective(line);
        if (numbers) {
            bool numeric = false;
            if (labelled) IsNumericLabel(label, numeric);
            if (after.MayNotCarryLabel()) {
                if (after.headNumbered) prefix[i] = kIndent;
            } else if (labelled) {
                if (numeric) kept.insert(label);
                after.headNumbered = false;
            } else if (static_cast<std::int64_t>(i) < fits) {
                prefix[i] = kNumber;
                after.headNumbered = true;
            } else {
                after.headNumbered = false;
            }
        }
        before.Advance(body, line);
        if (!numbers)
            inStep = false;
        else if (inStep)
            after.starts = before.starts;
        else
            after.Advance(body, line);
    }
    // A number the user kept (a jump target, a number of their own) must not come twice.  Most
    // procedures keep none, and then no number needs writing out to be looked up.
    for (std::size_t i = 0; i < lines.size() && !kept.empty(); ++i)
        if (prefix[i] == kNumber && kept.count(std::to_string(numberAt(i))) > 0) return kSkipUserLabels;

    // The new texts, end to end, and the lines from the first that changes to the last, rewritten at
    // once; a line kept is a tail of the line as it is, so only its length tells whether it changes.
    const auto changes = [&](std::size_t i) { return prefix[i] != kKeep || lines[i].size() != views[i].size(); };
    std::size_t first = 0;
    while (first < lines.size() && !changes(first)) ++first;
    if (first == lines.size()) return nullptr;
    std::size_t last = lines.size() - 1;
    while (!changes(last)) --last;
    std::string texts;
    std::size_t size = 0;
    for (std::size_t i = first; i <= last; ++i) size += lines[i].size() + 16;
    texts.reserve(size);
    std::vector<std::size_t> ends;
    ends.reserve(last - first + 1);
    for (std::size_t i = first; i <= last; ++i) {
        if (prefix[i] == kIndent) {
            texts.append(kContinuationIndent).append(lines[i]);
        } else if (prefix[i] == kNumber) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, numberAt(i)).ptr;
            texts.append(digits, end).append(": ").append(lines[i]);
        } else if (changes(i)) {
            texts.append(lines[i]);
        }
        ends.push_back(texts.size());
    }
    std::vector<std::string_view> run;
    run.reserve(ends.size());
    for (std::size_t i = first, from = 0; i <= last; from = ends[i - first], ++i)
        run.push_back(changes(i) ? std::string_view(texts).substr(from, ends[i - first] - from) : views[i]);
    codeModule.ReplaceLines(startLine + static_cast<long>(first), run);
    return nullptr;
}

void Scrivener::RemoveLineNumbers(vbide::CodeModule& codeModule, long startLine, long endLine) {
    if (startLine < 1 || endLine - startLine < 1) return;
    RemoveNumbersFrom(codeModule, startLine, ReadRange(codeModule, startLine, endLine - 1));
}

// Only the numbers of the suite's numbering go, with the indent after them; the user's own numbers
// and a number that a jump of the procedure names stay (taking that one would leave code that does not
// compile).
bool Scrivener::RemoveNumbersFrom(vbide::CodeModule& codeModule, long startLine,
                                  const std::vector<std::string_view>& lines) {
    const auto targets = JumpTargets(lines);
    std::vector<std::pair<std::size_t, std::int64_t>> numbers;
    std::size_t unnumbered = 0;
    StatementStarts starts;
    std::string label;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (IsBlankOrDirective(line)) continue;
        bool labelled = false;
        LineLabel(line, label, labelled);
        if (starts.AtStart()) {
            if (IsNumberAsWritten(line) && targets.count(label) == 0)
                numbers.emplace_back(i, NumberOf(label));
            else if (!labelled)
                ++unnumbered;
        }
        starts.Advance(labelled ? AfterLabel(line, label) : line, line);
    }
    // Without a number nothing was numbered here, and lines that begin with blanks are the user's own.
    if (numbers.empty()) return false;
    const Series series =
        NumberingOf(numbers, unnumbered, static_cast<std::int64_t>(lines.size()), KnownNumberings());
    if (series.step == 0) return false;
    const auto ours = [&](std::string_view digits) {
        return targets.count(std::string(digits)) == 0 && series.Holds(NumberOf(digits));
    };
    const std::vector<std::string_view> originals = WithoutNumbers(lines, ours);
    // The lines from the first that changes to the last, rewritten at once (the views are copied
    // before the text moves); a line that keeps its length kept all of it.
    std::size_t first = 0;
    while (first < lines.size() && originals[first].size() == lines[first].size()) ++first;
    if (first == lines.size()) return true;
    std::size_t last = lines.size() - 1;
    while (originals[last].size() == lines[last].size()) --last;
    codeModule.ReplaceLines(startLine + static_cast<long>(first),
                            std::span<const std::string_view>(originals).subspan(first, last - first + 1));
    return true;
}

}  // namespace scrivener
