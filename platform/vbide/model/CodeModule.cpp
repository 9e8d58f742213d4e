/*
 * Keeps a component's code as CodeText lines, with an IndexUpkeep that follows the procedure
 * blocks and members. Every change goes through Edit, which either lets the index leave a one-line
 * rewrite alone or tells it how many lines moved. Public calls check their arguments first: error
 * 9 for a line outside the module, 5 for a bad count, column or kind, and 35 for an unknown
 * procedure. Incoming text is then split at the module's own line breaks into the reused split_
 * buffer. Each edit sets dirty_ and drops the cached Members collection, which Members() rebuilds
 * from the index when next asked.
 */
#include "platform/vbide/model/CodeModule.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vb/TextLines.h"
#include "platform/vbide/lang/CodeFind.h"
#include "platform/vbide/lang/CodeIndex.h"
#include "platform/vbide/lang/CodeText.h"
#include "platform/vbide/lang/IndexUpkeep.h"
#include "platform/vbide/lang/LangScanner.h"
#include "platform/vbide/lang/LangText.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBE.h"

namespace vbide {
namespace {

void CheckKind(long kind) {
    // Only the closed range vbext_pk_Proc..vbext_pk_Get passes; anything else raises 5 before any
    // lookup is made.
    if (kind < vbext_pk_Proc || kind > vbext_pk_Get) throw vb::Error(vb::kErrInvalidCall);
}

[[noreturn]] void NoSuchProc() {
    throw vb::Error(vb::kErrSubNotDefined);
}

}  // namespace

CodeModule::CodeModule(std::weak_ptr<VBComponent> parent)
    : parent_(std::move(parent)),
      text_(std::make_unique<CodeText>()),
      index_(std::make_unique<IndexUpkeep>(*text_)) {}

CodeModule::~CodeModule() = default;

void CodeModule::LoadBody(const std::vector<std::string>& rawLines) {
    // Loads views over the caller's strings with no per-line ends and the default CrLf form.
    LoadBody(std::vector<std::string_view>(rawLines.begin(), rawLines.end()));
}

void CodeModule::LoadBody(const std::vector<std::string_view>& rawLines, std::span<const LineEnd> ends,
                          LineEnd form) {
    text_->Load(rawLines, ends, form);
    // From here on, the file's line-end form alone decides whether a lone CR in edit text splits a
    // line.
    crBreaks_ = form == LineEnd::Cr;
    index_->Reloaded();
    // The index and the cached members described the old text, so both are reset and the module
    // starts clean.
    members_.reset();
    dirty_ = false;
}

std::vector<std::string> CodeModule::SaveBody(std::vector<LineEnd>* ends) const {
    return text_->Save(ends);
}

std::size_t CodeModule::FirstBreak(std::string_view text, std::size_t from) const {
    if (crBreaks_) return vb::FirstLineBreak(text, from);
    // Only the LF of a CRLF or a lone LF: a lone CR stays in its line, as the file keeps it.
    const std::size_t lf = text.find('\n', from);
    if (lf == std::string_view::npos) return lf;
    // Example: in "a\r\nb" the LF is at 2 and the CR at 1, so 1 is answered. A CR standing just
    // before `from` is not looked at, because lf > from is required.
    return lf > from && text[lf - 1] == '\r' ? lf - 1 : lf;
}

// A trailing break leaves an empty line.  `split_` is reused for its capacity: every edit splits its
// text.
const std::vector<std::string_view>& CodeModule::SplitLines(std::string_view s) {
    split_.clear();
    size_t start = 0;
    for (size_t i = FirstBreak(s); i != std::string_view::npos; i = FirstBreak(s, start)) {
        split_.push_back(s.substr(start, i - start));
        start = i + 1;
        // A break found at a CR also takes a following LF, so "x\r\ny" gives "x" and "y" rather
        // than an extra empty line.
        if (s[i] == '\r' && start < s.size() && s[start] == '\n') ++start;
    }
    split_.push_back(s.substr(start));
    return split_;
}

const CodeIndex& CodeModule::Index() const {
    return index_->Current();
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
    // `start` may be one past the last line, but only with count 0: on an empty module Lines(1, 0)
    // gives "" and Lines(1, 1) raises 9.
    CheckedLine(start, n + 1);
    if (count == 0) return {};
    if (count > n - start + 1) throw vb::Error(vb::kErrSubscript);
    std::string out;
    // The exact size: two bytes of CRLF between each pair of lines plus every line's length. For
    // example, lines of 4, 0 and 6 characters need 2*2 + 10 = 14.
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
    // A procedure block comes first. Failing that, a Declare of that name under kind Proc answers
    // 1. Anything else gives 0, which ProcStartLine turns into error 35.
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
    // The line is checked before the kind, so an out-of-range line raises 9 even when the kind is
    // also bad.
    CheckedLine(line, CountOfLines());
    CheckKind(kind);
    const CodeIndex& index = Index();
    long block = index.BlockOfLine(line);
    // A line in no block, such as one in the declarations, gives ""; so does a block of another
    // kind.
    if (block < 0) return {};
    const size_t p = static_cast<size_t>(block);
    return index.ProcKind(p) == kind ? index.ProcName(p) : std::string();
}

void CodeModule::Edit(long line, long removed, const std::vector<std::string_view>& added, bool replace,
                      bool toLast) {
    const size_t at = static_cast<size_t>(line - 1);
    // A single-line replacement that the index allows to be deferred changes only the text, and
    // the index is not told of the edit here.
    if (replace && removed == 1 && index_->MayDeferRewrite(line, added)) {
        text_->Replace(at, added, toLast);
    } else {
        // Quietness is judged against the lines as they stand before the change. The delta then
        // passed is added minus removed: replacing 1 line with 3 shifts the lines below by +2.
        const bool quiet = index_->IsQuietEdit(line, removed, added);
        if (replace)
            text_->Replace(at, added, toLast);
        else if (removed > 0)
            text_->Erase(at, static_cast<size_t>(removed));
        else
            text_->Insert(at, added);
        index_->Edited(line, removed, static_cast<long>(added.size()) - removed, quiet);
    }
    dirty_ = true;
    // Any edit drops the cached collection; handles already given out keep their own list alive.
    members_.reset();
}

void CodeModule::InsertLines(long line, const std::string& text) {
    // The last allowed value is CountOfLines()+1, which appends.
    CheckedLine(line, CountOfLines() + 1);
    Edit(line, 0, SplitLines(text), false);
}

long CodeModule::InsertionLine(long line) const {
    if (!crBreaks_ || line < 1) return line;
    const long last = CountOfLines();
    while (line <= last) {
        const auto at = static_cast<size_t>(line - 1);
        if (!text_->Line(at).empty() || text_->End(at) != LineEnd::Lf) break;
        ++line;
    }
    return line;
}

void CodeModule::DeleteLines(long start, long count) {
    if (count < 0) throw vb::Error(vb::kErrInvalidCall);
    // Unlike Lines, there is no one-past-the-end allowance: DeleteLines(CountOfLines()+1, 0)
    // raises 9 before the count-0 early return.
    CheckedLine(start, CountOfLines());
    if (count > CountOfLines() - start + 1) throw vb::Error(vb::kErrSubscript);
    if (count == 0) return;
    Edit(start, count, {}, false);
}

void CodeModule::ReplaceLine(long line, const std::string& text) {
    CheckedLine(line, CountOfLines());
    Edit(line, 1, SplitLines(text), true);
}

void CodeModule::ReplaceLines(long start, std::span<const std::string_view> lines) {
    CheckedLine(start, CountOfLines());
    const long count = static_cast<long>(lines.size());
    if (count > CountOfLines() - start + 1) throw vb::Error(vb::kErrSubscript);
    for (std::string_view line : lines)
        if (FirstBreak(line) != std::string_view::npos) throw vb::Error(vb::kErrInvalidCall);
    if (count == 0) return;
    // When the index lets the whole run be deferred, the text is rewritten in one step and the
    // index is not told line by line.
    const bool deferred = index_->MayDeferRewrites(start, lines);
    if (deferred) {
        text_->ReplaceRun(static_cast<size_t>(start - 1), lines);
        dirty_ = true;
        members_.reset();
        return;
    }
    // A run that shapes the index is made line by line; the texts may lie in the lines it rewrites.
    const std::vector<std::string> texts(lines.begin(), lines.end());
    for (long i = 0; i < count; ++i) {
        // Each copied text goes through Edit as a one-line replacement, so the index sees the same
        // steps that repeated ReplaceLine calls would give it.
        split_.assign(1, texts[static_cast<size_t>(i)]);
        Edit(start + i, 1, split_, true);
    }
}

void CodeModule::InsertInLine(long line, long column, std::string_view text) {
    CheckedLine(line, CountOfLines());
    const size_t at = static_cast<size_t>(line - 1);
    const std::string_view old = text_->Line(at);
    // Column may be one past the end: a 5-character line accepts columns 1 to 6.
    if (column < 1 || static_cast<size_t>(column - 1) > old.size()) throw vb::Error(vb::kErrInvalidCall);
    const size_t pos = static_cast<size_t>(column - 1);
    // The fast path needs text without a line break and the index's consent; then the characters
    // go straight into the stored line.
    if (FirstBreak(text) == std::string_view::npos && index_->MayInsertInLine(line, pos, text)) {
        text_->InsertInLine(at, pos, text);
        dirty_ = true;
        members_.reset();
        return;
    }
    // Otherwise the whole line is rebuilt and replaced, which also splits any line breaks in
    // `text`.
    std::string now(old);
    now.insert(pos, text);
    ReplaceLine(line, now);
}

void CodeModule::JoinLines(long line, long count, std::string_view text) {
    if (count < 1) throw vb::Error(vb::kErrInvalidCall);
    CheckedLine(line, CountOfLines());
    if (count > CountOfLines() - line + 1) throw vb::Error(vb::kErrSubscript);
    if (FirstBreak(text) != std::string_view::npos) throw vb::Error(vb::kErrInvalidCall);
    // The end of the last joined line, at index line+count-2, is read before anything is deleted
    // and is set on the surviving line afterwards. With count 1 it is the line's own end.
    const LineEnd end = text_->End(static_cast<size_t>(line + count - 2));
    // Copied: the text may be a view of a line about to go.
    const std::string joined(text);
    // Lines line+1 through line+count-1 are deleted first; then the first line is rewritten in
    // place.
    if (count > 1) Edit(line + 1, count - 1, {}, false);
    split_.assign(1, joined);
    Edit(line, 1, split_, true);
    text_->SetLineEnd(static_cast<size_t>(line - 1), end);
}

void CodeModule::PutInLine(long line, const std::string& text, std::size_t behind) {
    CheckedLine(line, CountOfLines());
    const auto& lines = SplitLines(text);
    // `behind` counts characters of the last split line. For "a\nbc", behind 2 is allowed and
    // behind 3 raises 5. With behind 0 the end and attribute lines stay with the first line.
    if (behind > lines.back().size()) throw vb::Error(vb::kErrInvalidCall);
    Edit(line, 1, lines, true, behind > 0);
}

void CodeModule::SplitLine(long line, long column) {
    CheckedLine(line, CountOfLines());
    // Copied because the two views built below must outlive the line they are cut from, which the
    // edit replaces.
    const std::string old(text_->Line(static_cast<size_t>(line - 1)));
    if (column < 1 || static_cast<size_t>(column - 1) > old.size()) throw vb::Error(vb::kErrInvalidCall);
    const size_t pos = static_cast<size_t>(column - 1);
    split_.assign({std::string_view(old).substr(0, pos), std::string_view(old).substr(pos)});
    // A caret at the end (pos == size) leaves an empty second line, and the first line keeps the
    // end and attribute lines.
    Edit(line, 1, split_, true, pos < old.size());
}

void CodeModule::AddFromString(const std::string& text) {
    // Empty text changes nothing and leaves the dirty flag as it was.
    if (text.empty()) return;
    const CodeIndex& index = Index();
    // With procedures, the text goes at the first block's start line, above any comments or blanks
    // that belong to that block.
    const long line = index.ProcCount() == 0 ? CountOfLines() + 1 : index.StartOf(0);
    Edit(line, 0, SplitLines(text), false);
}

bool CodeModule::Find(const std::string& target, long& startLine, long& startColumn, long& endLine,
                      long& endColumn, bool wholeWord, bool matchCase, bool patternSearch) const {
    // Wildcard search is only case-blind; asking for both raises 5.
    if (patternSearch && matchCase) throw vb::Error(vb::kErrInvalidCall);
    const long n = CountOfLines();
    CodeFindRange range{startLine < 1 ? 1 : startLine, startColumn < 1 ? 1 : startColumn,
                        endLine <= 0 || endLine > n ? n : endLine, endColumn};
    // A start past the chosen end line, or an empty module, finds nothing and leaves the caller's
    // values as they were.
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
    const CodeIndex& index = Index();
    // One allocation for all of the module's members rather than one each: every module's list is
    // taken when a project is opened.  Each handle keeps the whole list alive.
    auto all = std::make_shared<std::vector<Member>>();
    all->reserve(index.MemberCount());
    for (size_t m = 0; m < index.MemberCount(); ++m)
        all->emplace_back(index.MemberName(m), index.MemberType(m), index.MemberScope(m), index.MemberLine(m));
    std::vector<MemberPtr> items;
    items.reserve(all->size());
    // Pointers are taken only after `all` is filled and never grows again, so the Members they
    // point to do not move.
    for (Member& m : *all) items.emplace_back(all, &m);
    // weak_from_this requires this module to be owned by a shared_ptr; the collection holds no
    // strong reference back.
    members_ = std::make_shared<vbide::Members>(std::move(items), weak_from_this());
    return members_;
}

bool CodeModule::TryMember(const std::string& name, long& type, long& codeLocation) const {
    const CodeIndex& index = Index();
    const long m = index.FindMember(name);
    // On a miss, `type` and `codeLocation` are left as the caller had them.
    if (m < 0) return false;
    type = index.MemberType(static_cast<size_t>(m));
    codeLocation = index.MemberLine(static_cast<size_t>(m));
    return true;
}

CodePanePtr CodeModule::CodePane() {
    const auto component = Parent();
    const auto vbe = component ? component->ProjectVBE() : nullptr;
    // This covers both a component already gone and one whose project is not open.
    if (!vbe) throw vb::Error(vb::kErrObjectRequired, "The module is not part of an open project");
    return vbe->CodePaneOf(shared_from_this());
}

}  // namespace vbide
