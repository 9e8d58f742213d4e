#pragma once
// Keeps a module's code index in step with its lines at the least cost.  Most edits a user or the
// suite makes touch only ordinary statements: those move the line numbers behind them and nothing
// else, so the index shifts instead of being rebuilt.  A run of one-line rewrites inside one
// procedure's body is checked in one pass when the index is next read.  Any other edit leaves the
// index stale, and the next read rebuilds it in one pass over the lines.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/lang/LangScanner.h"

namespace vbide {

class CodeIndex;
class CodeText;

class IndexUpkeep {
  public:
    explicit IndexUpkeep(const CodeText& text);
    ~IndexUpkeep();
    IndexUpkeep(const IndexUpkeep&) = delete;
    IndexUpkeep& operator=(const IndexUpkeep&) = delete;

    // The index of the lines as they stand now.
    const CodeIndex& Current() const;
    // Every line was replaced: the next read rebuilds the index.
    void Reloaded() {
        stale_ = true;
        typing_.line = 0;
    }

    // Asked before line `line` alone is rewritten as `added` (one line): true when the rewrite lies
    // inside a procedure's body and its check may wait; the caller then rewrites the line and is done.
    bool MayDeferRewrite(long line, const std::vector<std::string_view>& added);
    // The same for the lines from `first` rewritten as `lines`, one for one, asked before any is
    // rewritten: true when all lie inside one procedure's body and their check may wait.  False may
    // leave some of them waiting for the check; the caller then makes the rewrites one by one.
    bool MayDeferRewrites(long first, std::span<const std::string_view> lines);
    // Asked before any other edit (`removed` lines at `line` replaced by `added`): true when the edit
    // shapes nothing the index holds.  Tell Edited once the lines have changed.
    bool IsQuietEdit(long line, long removed, const std::vector<std::string_view>& added);
    void Edited(long line, long removed, long delta, bool quiet);
    // Asked before `text` (no line break) is put into line `line` before its byte `pos`, as typing
    // does: true when the index needs nothing more for it (its check may wait, as MayDeferRewrite's),
    // and the caller then changes the line and is done.  Answers at a cost that does not grow with
    // the line, so that typing into a long line stays linear.
    bool MayInsertInLine(long line, size_t pos, std::string_view text);

  private:
    bool TestQuietEdit(long line, long removed, const std::vector<std::string_view>& added) const;
    void CheckDeferred() const;
    bool IsTypingBehindComment(long line, std::string_view old, size_t pos, std::string_view text) const;
    bool IsQuietAppend(long line, std::string_view old, std::string_view text);
    // Makes the check of line `line`, inside closed procedure block `lastBlock_`, wait for the next read.
    bool Defer(long line, long end);
    bool MayDeferRewrite(long line, std::string_view now, const std::string_view* above);
    // Finds the procedure block of `line` into lastBlock_ (-1: none).
    void FindBlock(long line);
    bool IsPlainPrefix(long line, std::string_view old, std::string_view now, const std::string_view* above) const;

    const CodeText& text_;
    mutable std::unique_ptr<CodeIndex> index_;
    // The index no longer matches the lines; the next read rebuilds it, so a batch of edits costs
    // one pass.
    mutable bool stale_ = false;
    mutable std::string joined_;  // IsQuietEdit's continued statements, kept for its capacity
    // The procedure block IsQuietEdit last found: edits come in runs over one procedure.  Checked
    // against the index before use.
    mutable long lastBlock_ = -1;
    // Lines rewritten in place inside block `deferredBlock_` whose check is still to come (none while
    // deferredFirst_ is 0).
    mutable long deferredBlock_ = -1;
    mutable long deferredFirst_ = 0;
    mutable long deferredLast_ = 0;
    // Where the reading of line `line` ended when it was `length` bytes long, kept while characters are
    // added to its end and no other edit comes (line 0: nothing kept).
    struct Typing {
        long line = 0;
        size_t length = 0;
        lang::ScanEnd end;
    };
    Typing typing_;
};

}  // namespace vbide
