#pragma once
// The code of one component as the IDE shows it: numbered lines after the file header, with the
// procedure blocks, the declarations section and the module-level members the IDE derives from them.
//
// Member attribute lines (`Attribute Value.VB_UserMemId = 0`) are part of the file but not of the
// code the IDE shows: they are hidden here, travel with the line they follow through edits, and are
// written back in place by SaveBody.
//
// Line numbers are 1-based.  A line number outside the module raises error 9 (subscript out of
// range); a count or position that cannot make sense (negative count, a range running past the end)
// raises error 5, as the IDE's own checks do.  A procedure name/kind that does not exist raises 35.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/lang/LineEnd.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class CodeIndex;
class CodeText;
class IndexUpkeep;

class CodeModule : public std::enable_shared_from_this<CodeModule> {
  public:
    explicit CodeModule(std::weak_ptr<VBComponent> parent);
    ~CodeModule();
    CodeModule(const CodeModule&) = delete;
    CodeModule& operator=(const CodeModule&) = delete;

    // --- Files (used by the component that reads and writes the file) ---

    // The raw lines after the file header, without terminators, member attribute lines included,
    // and the end of each (all `form` when `ends` is empty).  `form` is the file's own line end: a
    // module of a file of CRs (form Cr) reads a lone CR in the text handed to it as a line break,
    // any other keeps it inside its line, as the file does.  Replaces the whole content and leaves
    // the module clean.
    void LoadBody(const std::vector<std::string>& rawLines);
    void LoadBody(const std::vector<std::string_view>& rawLines, std::span<const LineEnd> ends = {},
                  LineEnd form = LineEnd::CrLf);
    // The raw lines back, hidden attribute lines in place, and with `ends` the end of each.  An
    // untouched module gives the loaded lines and ends.
    std::vector<std::string> SaveBody(std::vector<LineEnd>* ends = nullptr) const;
    bool IsDirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

    VBComponentPtr Parent() const { return parent_.lock(); }
    // The pane of this module's code window (one per module; its window opens when shown).  Error 91
    // when the component is not part of an open project.
    CodePanePtr CodePane();

    // --- Lines ---
    long CountOfLines() const;
    // `count` lines from `start`, joined with CRLF, no trailing break.  count 0 gives "".
    std::string Lines(long start, long count) const;
    long CountOfDeclarationLines() const;
    // Line `line` where the module keeps it, for code that reads many lines and copies few: valid
    // until the next edit.  Error 9 outside the module, as Lines(line, 1).
    std::string_view LineText(long line) const;

    // --- Procedures ---
    // Start: the line after the previous procedure's End (after the declarations for the first), so
    // comments and blanks above a header belong to it; body: the first physical line of the header;
    // count: start to End, for the last procedure on to the module's end.  Names compare without
    // letter case; a name and kind that do not exist raise 35, a kind outside 0..3 raises 5.  A Declare
    // answers 1 for start and body, as the IDE does (its line is its Member's CodeLocation), and has
    // no count.
    long ProcStartLine(const std::string& name, long kind) const;
    long ProcBodyLine(const std::string& name, long kind) const;
    long ProcCountLines(const std::string& name, long kind) const;
    // The name of the procedure block holding `line` if that block is of `kind`, else "".
    std::string ProcOfLine(long line, long kind) const;

    // Lookups for code that only tests for existence: 0 when there is no such procedure (no error 35).
    long TryProcStartLine(const std::string& name, long kind) const;
    long TryProcBodyLine(const std::string& name, long kind) const;

    // --- Edits ---
    // Text is split at CRLF and LF, and at a lone CR in a module read from a file of CRs (elsewhere a
    // lone CR is part of its line, as in the file); a trailing break gives a trailing empty line.
    // A line replaced keeps its line end in the file, a line inserted takes the end of the line above;
    // lines inserted where the edit before deleted lines take their ends (a line rewritten by delete
    // and insert keeps its end).  line == CountOfLines() + 1 appends.
    void InsertLines(long line, const std::string& text);
    void DeleteLines(long start, long count = 1);
    void ReplaceLine(long line, const std::string& text);
    // Lines `start` on rewritten by `lines`, one for one, as ReplaceLine with each in turn would; not
    // part of the object model.  The texts may be views of the module's own lines.  A text holding a
    // line break raises 5, a run past the end 9.  The code automation rewrites whole procedures so,
    // at the cost of one rewrite.
    void ReplaceLines(long start, std::span<const std::string_view> lines);
    // What the code pane does with a character typed: `text` put into line `line` before column
    // `column` (at most one past its end), as ReplaceLine would with the line so changed.  Not part of
    // the object model; typing into a long line costs what is typed, where the index allows.
    void InsertInLine(long line, long column, std::string_view text);
    // What the code pane leaves when a selection running through line ends is removed: lines `line`
    // to `line + count - 1` become the one line `text` (no line break), which keeps the hidden lines
    // of the first and the end of the last, since the ends inside the selection are what the user
    // removed.  Not part of the object model.
    void JoinLines(long line, long count, std::string_view text);
    // What the code pane does with several lines put in at a caret (a paste, a macro): line `line`
    // becomes `text`, of which the last `behind` characters stood behind the caret.  Where any did,
    // they keep the line's own end and the attribute lines that follow it (a header's), and the
    // other lines end as lines inserted there (CR in a file of CRs); else the first line keeps them,
    // as with Enter at a line's end.  Error 5 when the last line of `text` is shorter than `behind`.
    // Not part of the object model, whose ReplaceLine leaves the end with the first line.
    void PutInLine(long line, const std::string& text, std::size_t behind);
    // What Enter does at column `column` of line `line` (at most one past its end): the text from
    // the caret on goes to a new line below, as PutInLine with a line break would.  Not part of the
    // object model.
    void SplitLine(long line, long column);
    // Where a line meant to go before line `line` can stand with an end of its own: `line` itself,
    // or, in a module of a file of CRs, the first line from there on that is not an empty line
    // ending in LF.  A line inserted there ends in CR, and a CR followed by an empty line's LF reads
    // as one CRLF: the writer could keep the two apart only by ending lines it did not add otherwise
    // than the file does.  Not part of the object model: the code automation places its own lines
    // with it, where blank lines above them change nothing.
    long InsertionLine(long line) const;
    // Inserts the text above the first procedure (its block's first line), or at the end of a module
    // without procedures.
    void AddFromString(const std::string& text);

    // Searches from (startLine, startColumn) inclusive up to (endLine, endColumn).  Column 0 counts as
    // 1; endLine <= 0 means the module's last line, endColumn <= 0 the end of that line.  On a match the
    // four positions are set to it (endColumn one past the last character); otherwise untouched.
    // Text compare ignores letter case unless matchCase; wholeWord wants no letter, digit or "_" on
    // either side; patternSearch takes the editor's wildcards (? * # [list] [!list]) and raises error 5
    // together with matchCase.
    bool Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
              bool wholeWord = false, bool matchCase = false, bool patternSearch = false) const;

    // --- Members ---
    // The module keeps the collection it hands out until the next edit, so that
    // `for (auto& m : *cm->Members())` does not iterate a destroyed temporary.
    MembersPtr Members();
    // What Members()->Item(name) tells of the member of that name (any letter case), without building
    // the collection, which an edit throws away: false when there is none.
    bool TryMember(const std::string& name, long& type, long& codeLocation) const;

  private:
    const CodeIndex& Index() const;
    long CheckedLine(long line, long last) const;
    // The lines of `text` handed to an edit, split at the module's line breaks.
    const std::vector<std::string_view>& SplitLines(std::string_view text);
    // Where the first line break of `text` from `from` on starts, or npos.
    std::size_t FirstBreak(std::string_view text, std::size_t from = 0) const;
    // Applies an edit at line `line`: `removed` lines there are replaced by `added`.
    // `toLast`: a line replaced by several hands its end and attribute lines to the last.
    void Edit(long line, long removed, const std::vector<std::string_view>& added, bool replace,
              bool toLast = false);

    std::weak_ptr<VBComponent> parent_;
    std::unique_ptr<CodeText> text_;
    // Keeps the procedure blocks and members in step with the lines; edits ask it whether they may
    // leave them as they are.
    std::unique_ptr<IndexUpkeep> index_;
    bool dirty_ = false;
    bool crBreaks_ = false;  // a lone CR is a line break (the module's file is one of CRs)
    MembersPtr members_;                   // handed out since the last edit
    std::vector<std::string_view> split_;  // the lines of the text an edit brings, kept for its capacity
};

}  // namespace vbide
