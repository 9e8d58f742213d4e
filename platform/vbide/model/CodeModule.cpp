#include "platform/vbide/model/CodeModule.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/lang/CodeFind.h"
#include "platform/vbide/lang/CodeIndex.h"
#include "platform/vbide/lang/CodeText.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/LangScanner.h"
#include "platform/vbide/lang/LangText.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

// Text handed to the module becomes lines at CRLF, CR or LF; a trailing break leaves an empty line.
// `lines` is the module's own vector, reused for its capacity: every edit splits its text.
const std::vector<std::string_view>& SplitLines(const std::string& text,
                                                std::vector<std::string_view>& lines) {
    lines.clear();
    std::string_view s(text);
    // The next CR and the next LF, each found by a library search (a byte loop costs more on the
    // handler blocks and templates inserted into every procedure).
    size_t cr = s.find('\r');
    size_t lf = s.find('\n');
    size_t start = 0;
    for (;;) {
        const size_t i = std::min(cr, lf);
        if (i == std::string_view::npos) break;
        lines.push_back(s.substr(start, i - start));
        size_t next = i + 1;
        if (i == cr && next < s.size() && s[next] == '\n') ++next;
        start = next;
        if (cr < start) cr = s.find('\r', start);
        if (lf < start) lf = s.find('\n', start);
    }
    lines.push_back(s.substr(start));
    return lines;
}

void CheckKind(long kind) {
    if (kind < vbext_pk_Proc || kind > vbext_pk_Get) throw vb::Error(vb::kErrInvalidCall);
}

[[noreturn]] void NoSuchProc() {
    throw vb::Error(vb::kErrSubNotDefined);
}

}  // namespace

CodeModule::CodeModule(std::weak_ptr<VBComponent> parent)
    : parent_(std::move(parent)),
      text_(std::make_unique<CodeText>()),
      index_(std::make_unique<CodeIndex>()) {}

CodeModule::~CodeModule() = default;

void CodeModule::LoadBody(std::vector<std::string> rawLines) {
    text_->Load(std::move(rawLines));
    stale_ = true;
    members_.reset();
    dirty_ = false;
}

std::vector<std::string> CodeModule::SaveBody() const {
    return text_->Save();
}

const CodeIndex& CodeModule::Index() const {
    CheckDeferred();
    if (stale_) {
        index_->Build(*text_);
        stale_ = false;
    }
    return *index_;
}

long CodeModule::CountOfLines() const {
    return text_->Count();
}

// Lines outside the module raise 9 (subscript out of range); a negative count raises 5.
long CodeModule::CheckedLine(long line, long last) const {
    if (line < 1 || line > last) throw vb::Error(vb::kErrSubscript);
    return line;
}

std::string CodeModule::Lines(long start, long count) const {
    if (count < 0) throw vb::Error(vb::kErrInvalidCall);
    const long n = CountOfLines();
    CheckedLine(start, n + 1);
    if (count == 0) return {};
    if (count > n - start + 1) throw vb::Error(vb::kErrSubscript);
    std::string out;
    size_t size = static_cast<size_t>(count - 1) * 2;
    for (long l = start; l < start + count; ++l) size += text_->Line(static_cast<size_t>(l - 1)).size();
    out.reserve(size);
    for (long l = start; l < start + count; ++l) {
        if (l > start) out += "\r\n";
        out += text_->Line(static_cast<size_t>(l - 1));
    }
    return out;
}

std::string_view CodeModule::LineText(long line) const {
    return text_->Line(static_cast<size_t>(CheckedLine(line, CountOfLines()) - 1));
}

long CodeModule::CountOfDeclarationLines() const {
    return Index().DeclarationLines();
}

long CodeModule::TryProcStartLine(const std::string& name, long kind) const {
    const CodeIndex& index = Index();
    if (const long p = index.FindProc(name, kind); p >= 0) return index.StartOf(static_cast<size_t>(p));
    // The IDE answers 1 for a Declare; its real line is the member's CodeLocation.
    if (kind == vbext_pk_Proc && index.DeclareLine(name) > 0) return 1;
    return 0;
}

long CodeModule::TryProcBodyLine(const std::string& name, long kind) const {
    const CodeIndex& index = Index();
    if (const long p = index.FindProc(name, kind); p >= 0) return index.LinesOf(static_cast<size_t>(p)).body;
    if (kind == vbext_pk_Proc && index.DeclareLine(name) > 0) return 1;
    return 0;
}

long CodeModule::ProcStartLine(const std::string& name, long kind) const {
    CheckKind(kind);
    long line = TryProcStartLine(name, kind);
    if (line == 0) NoSuchProc();
    return line;
}

long CodeModule::ProcBodyLine(const std::string& name, long kind) const {
    CheckKind(kind);
    long line = TryProcBodyLine(name, kind);
    if (line == 0) NoSuchProc();
    return line;
}

long CodeModule::ProcCountLines(const std::string& name, long kind) const {
    CheckKind(kind);
    const CodeIndex& index = Index();
    const long p = index.FindProc(name, kind);
    if (p < 0) NoSuchProc();  // also for a Declare: it has no block
    const size_t i = static_cast<size_t>(p);
    const long start = index.StartOf(i);
    // The last procedure also holds the lines after its End.
    const long end = i + 1 == index.ProcCount() ? CountOfLines() : index.EndOf(i);
    return end - start + 1;
}

std::string CodeModule::ProcOfLine(long line, long kind) const {
    CheckedLine(line, CountOfLines());
    CheckKind(kind);
    const CodeIndex& index = Index();
    long block = index.BlockOfLine(line);
    if (block < 0) return {};
    const size_t p = static_cast<size_t>(block);
    return index.ProcKind(p) == kind ? index.ProcName(p) : std::string();
}

// An edit moves the line numbers behind it and nothing else when the statements it touches, taken
// whole before and after it, are all of no interest to the structure: blank lines, comments, and
// ordinary statements (which inside a procedure includes its local declarations).  Such statements
// add nothing to the index and leave the state of the walk that builds it as it was, so everything
// the index holds lies before them or behind them.  Anything else rebuilds the index at the next read.
bool CodeModule::IsQuietEdit(long line, long removed, const std::vector<std::string_view>& added) const {
    if (stale_) return false;
    const long n = CountOfLines();
    auto old = [&](long l) { return text_->Line(static_cast<size_t>(l - 1)); };
    // An attribute line typed as code is hidden once the file is saved and read again.
    for (long l = line; l < line + removed; ++l)
        if (CodeText::IsAttributeLine(old(l))) return false;
    for (std::string_view s : added)
        if (CodeText::IsAttributeLine(s)) return false;

    // The touched statements run from the first line of the statement the edit starts in, through
    // the edited lines, and on through the lines behind them that a continued line joins to them.
    // Taking as many lines behind as either side needs makes both sides end with a whole statement.
    long first = line;
    while (first > 1 && lang::Continues(old(first - 1))) --first;
    const bool headContinues = first < line;
    const long after = line + removed;  // the first line behind the edit
    auto joinedBehind = [&](bool continues) {
        long k = 0;
        while (continues && after + k <= n) continues = lang::Continues(old(after + k++));
        return k;
    };
    const long behind = std::max(joinedBehind(removed > 0 ? lang::Continues(old(after - 1)) : headContinues),
                                 joinedBehind(added.empty() ? headContinues : lang::Continues(added.back())));

    // Whether the walk that builds the index reads the statement starting at `first` inside a
    // procedure (after its header, up to its End), where only procedure headers and ends count.
    // Between the header and the End the lines hold no header and no End (the index would have them),
    // so what stands there now needs no reading.
    const size_t procs = index_->ProcCount();
    const auto holds = [&](long b) {
        const size_t i = static_cast<size_t>(b);
        return b >= 0 && i < procs && index_->StartOf(i) <= first &&
               (i + 1 == procs || first < index_->StartOf(i + 1));
    };
    if (!holds(lastBlock_)) lastBlock_ = index_->BlockOfLine(first);
    bool inside = false;
    bool oldShapesNothing = false;
    if (lastBlock_ >= 0) {
        const size_t block = static_cast<size_t>(lastBlock_);
        const bool closed = index_->ProcClosed(block);
        const CodeIndex::ProcLines p = index_->LinesOf(block);
        inside = first > p.headerEnd && (!closed || first <= p.end);
        const long last = after + behind - 1;
        oldShapesNothing = inside && (closed ? last < p.end : last <= index_->EndOf(block));
    }
    std::string& logical = joined_;
    std::vector<lang::Statement> found;
    // Set: every statement is written down here instead of ending the walk.
    std::vector<std::string>* record = nullptr;
    auto shapesNothing = [&](std::string_view statement) {
        // Inside a procedure the scanner passes over blank lines and comments by itself.
        if (!inside && lang::IsBlankOrComment(statement)) return true;
        lang::ScanLogicalLine(statement, found, inside);
        if (!record) return found.empty();
        for (const lang::Statement& st : found) {
            std::string& shape = record->emplace_back();
            shape += static_cast<char>('0' + static_cast<int>(st.kind));
            shape += static_cast<char>('0' + st.procKind);
            shape += static_cast<char>('0' + st.scope);
            for (std::string_view name : st.names) (shape += ' ') += name;
        }
        return true;
    };
    // Feeds physical lines; false once a complete statement shapes something.
    auto take = [&](std::string_view physical) {
        if (lang::Continues(physical)) {
            lang::AppendPhysical(logical, physical);
            return true;
        }
        if (logical.empty()) return shapesNothing(physical);
        lang::AppendPhysical(logical, physical);
        const bool nothing = shapesNothing(logical);
        logical.clear();
        return nothing;
    };
    auto side = [&](auto&& middle) {
        logical.clear();
        for (long l = first; l < line; ++l)
            if (!take(old(l))) return false;
        if (!middle()) return false;
        for (long l = after; l < after + behind; ++l)
            if (!take(old(l))) return false;
        // A module ending in a continued line: its last statement runs to the end.
        return logical.empty() || shapesNothing(logical);
    };
    auto removedLines = [&] {
        for (long l = line; l < after; ++l)
            if (!take(old(l))) return false;
        return true;
    };
    auto addedLines = [&] {
        for (std::string_view s : added)
            if (!take(s)) return false;
        return true;
    };
    if ((oldShapesNothing || side(removedLines)) && side(addedLines)) return true;
    // A line rewritten into one that makes the same statements, with the same names spelled the same
    // way (a header written again, or indented), over the same lines, leaves the index as it is.
    if (removed != 1 || added.size() != 1 || lang::Continues(old(line)) != lang::Continues(added[0])) return false;
    std::vector<std::string> before, now;
    record = &before;
    side(removedLines);
    record = &now;
    side(addedLines);
    return before == now;
}

bool CodeModule::DeferCheck(long line, const std::vector<std::string_view>& added) {
    if (stale_ || added.size() != 1 || CodeText::IsAttributeLine(added[0])) return false;
    const size_t procs = index_->ProcCount();
    const size_t b = static_cast<size_t>(lastBlock_);
    if (lastBlock_ < 0 || b >= procs || index_->StartOf(b) > line ||
        (b + 1 < procs && line >= index_->StartOf(b + 1)))
        lastBlock_ = index_->BlockOfLine(line);
    if (lastBlock_ < 0) return false;
    if (!index_->ProcClosed(static_cast<size_t>(lastBlock_))) return false;
    const CodeIndex::ProcLines p = index_->LinesOf(static_cast<size_t>(lastBlock_));
    // Strictly between the header and the End: the index says what stood there shaped nothing.
    if (line <= p.headerEnd || line >= p.end) return false;
    const std::string_view old = text_->Line(static_cast<size_t>(line - 1));
    if (CodeText::IsAttributeLine(old)) return false;
    if (IsPlainPrefix(line, old, added[0])) {
        text_->Replace(static_cast<size_t>(line - 1), added);
        dirty_ = true;
        members_.reset();
        return true;
    }
    if (deferredFirst_ != 0 && deferredBlock_ != lastBlock_) return false;
    // The lines the old text joined to this one start statements of their own once it no longer
    // continues: they are read again too.  A line that goes on into the End (a continued End
    // statement ends at `end`) is part of it.
    long joined = line;
    while (joined < p.end && lang::Continues(text_->Line(static_cast<size_t>(joined - 1)))) ++joined;
    if (joined >= p.end) return false;
    if (deferredFirst_ == 0) {
        deferredBlock_ = lastBlock_;
        deferredFirst_ = line;
        deferredLast_ = joined;
    } else {
        deferredFirst_ = std::min(deferredFirst_, line);
        deferredLast_ = std::max(deferredLast_, joined);
    }
    text_->Replace(static_cast<size_t>(line - 1), added);
    dirty_ = true;
    members_.reset();
    return true;
}

// Blanks put in front of a line, or a line number ("10: ") in front of a line that begins a
// statement and has no number of its own, change what no statement is: the scanner passes over
// both, and the line goes on (or not) exactly as before.  What stood there shaped nothing, so the new
// line shapes nothing either.
bool CodeModule::IsPlainPrefix(long line, std::string_view old, std::string_view now) const {
    if (now.size() <= old.size() || !now.ends_with(old)) return false;
    const std::string_view prefix = now.substr(0, now.size() - old.size());
    // Loops, not the library's find_first_not_of: the indents are a few blanks.
    const auto blanksFrom = [](std::string_view s, size_t i) {
        while (i < s.size() && s[i] == ' ') ++i;
        return i;
    };
    size_t i = 0;
    while (i < prefix.size() && lang::IsDigit(prefix[i])) ++i;
    if (i == 0) return blanksFrom(prefix, 0) == prefix.size();
    if (i == prefix.size() || prefix[i] != ':' || blanksFrom(prefix, i + 1) != prefix.size()) return false;
    // A line number of the statement's own is read as one only at its start: behind the new number it
    // would be a statement, and a Rem behind it no comment.  A line that is only the continuation
    // mark starts its statement on the next line.
    const size_t first = blanksFrom(old, 0);
    if (first < old.size() && (lang::IsDigit(old[first]) || old[first] == '_')) return false;
    return line == 1 || !lang::Continues(text_->Line(static_cast<size_t>(line - 2)));
}

// The statements that hold the rewritten lines must still shape nothing; any doubt rebuilds the index.
void CodeModule::CheckDeferred() const {
    if (deferredFirst_ == 0) return;
    long first = deferredFirst_;
    long last = deferredLast_;
    deferredFirst_ = deferredLast_ = 0;
    if (stale_) return;
    const CodeIndex::ProcLines p = index_->LinesOf(static_cast<size_t>(deferredBlock_));
    auto line = [&](long l) { return text_->Line(static_cast<size_t>(l - 1)); };
    while (first - 1 > p.headerEnd && lang::Continues(line(first - 1))) --first;
    while (last < p.end && lang::Continues(line(last))) ++last;
    // A statement joined to the End changes what it is.
    if (last >= p.end) {
        stale_ = true;
        return;
    }
    std::string& logical = joined_;
    logical.clear();
    std::vector<lang::Statement> found;
    for (long l = first; l <= last; ++l) {
        const std::string_view physical = line(l);
        if (lang::Continues(physical)) {
            lang::AppendPhysical(logical, physical);
            continue;
        }
        std::string_view statement = physical;
        if (!logical.empty()) {
            lang::AppendPhysical(logical, physical);
            statement = logical;
        }
        // The scanner passes over blank lines and comments by itself.
        lang::ScanLogicalLine(statement, found, true);
        if (!found.empty()) {
            stale_ = true;
            return;
        }
        logical.clear();
    }
}

void CodeModule::Edit(long line, long removed, const std::vector<std::string_view>& added, bool replace) {
    if (replace && removed == 1 && DeferCheck(line, added)) return;
    CheckDeferred();
    const bool quiet = IsQuietEdit(line, removed, added);
    const size_t at = static_cast<size_t>(line - 1);
    if (replace)
        text_->Replace(at, added);
    else if (removed > 0)
        text_->Erase(at, static_cast<size_t>(removed));
    else
        text_->Insert(at, added);
    const long delta = static_cast<long>(added.size()) - removed;
    if (quiet && delta != 0) index_->Shift(line + removed, delta);
    if (!quiet) stale_ = true;
    dirty_ = true;
    members_.reset();
}

void CodeModule::InsertLines(long line, const std::string& text) {
    CheckedLine(line, CountOfLines() + 1);
    Edit(line, 0, SplitLines(text, split_), false);
}

void CodeModule::DeleteLines(long start, long count) {
    if (count < 0) throw vb::Error(vb::kErrInvalidCall);
    CheckedLine(start, CountOfLines());
    if (count > CountOfLines() - start + 1) throw vb::Error(vb::kErrSubscript);
    if (count == 0) return;
    Edit(start, count, {}, false);
}

void CodeModule::ReplaceLine(long line, const std::string& text) {
    CheckedLine(line, CountOfLines());
    Edit(line, 1, SplitLines(text, split_), true);
}

void CodeModule::AddFromString(const std::string& text) {
    if (text.empty()) return;
    const CodeIndex& index = Index();
    const long line = index.ProcCount() == 0 ? CountOfLines() + 1 : index.StartOf(0);
    Edit(line, 0, SplitLines(text, split_), false);
}

bool CodeModule::Find(const std::string& target, long& startLine, long& startColumn, long& endLine,
                      long& endColumn, bool wholeWord, bool matchCase, bool patternSearch) const {
    if (patternSearch && matchCase) throw vb::Error(vb::kErrInvalidCall);
    const long n = CountOfLines();
    CodeFindRange range{startLine < 1 ? 1 : startLine, startColumn < 1 ? 1 : startColumn,
                        endLine <= 0 || endLine > n ? n : endLine, endColumn};
    if (range.startLine > range.endLine) return false;
    const long endLen = static_cast<long>(text_->Line(static_cast<size_t>(range.endLine - 1)).size());
    if (range.endColumn <= 0 || range.endColumn > endLen) range.endColumn = endLen;
    if (!CodeFind(*text_, target, range, CodeFindOptions{wholeWord, matchCase, patternSearch})) return false;
    startLine = range.startLine;
    startColumn = range.startColumn;
    endLine = range.endLine;
    endColumn = range.endColumn;
    return true;
}

MembersPtr CodeModule::Members() {
    if (members_) return members_;
    std::vector<MemberPtr> items;
    const CodeIndex& index = Index();
    items.reserve(index.MemberCount());
    for (size_t m = 0; m < index.MemberCount(); ++m)
        items.push_back(std::make_shared<Member>(index.MemberName(m), index.MemberType(m), index.MemberScope(m),
                                                 index.MemberLine(m)));
    members_ = std::make_shared<vbide::Members>(std::move(items), weak_from_this());
    return members_;
}

bool CodeModule::TryMember(const std::string& name, long& type, long& codeLocation) const {
    const CodeIndex& index = Index();
    const long m = index.FindMember(name);
    if (m < 0) return false;
    type = index.MemberType(static_cast<size_t>(m));
    codeLocation = index.MemberLine(static_cast<size_t>(m));
    return true;
}

CodePanePtr CodeModule::CodePane() {
    const auto component = Parent();
    const auto components = component ? component->Collection() : nullptr;
    const auto project = components ? components->Parent() : nullptr;
    const auto projects = project ? project->Collection() : nullptr;
    const auto vbe = projects ? projects->VBE() : nullptr;
    if (!vbe) throw vb::Error(vb::kErrObjectRequired, "The module is not part of an open project");
    return vbe->Session()->PaneOf(shared_from_this());
}

}  // namespace vbide
