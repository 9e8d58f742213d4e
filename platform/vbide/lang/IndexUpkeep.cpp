#include "platform/vbide/lang/IndexUpkeep.h"

#include <algorithm>

#include "platform/vbide/lang/CodeIndex.h"
#include "platform/vbide/lang/CodeText.h"
#include "platform/vbide/lang/LangScanner.h"
#include "platform/vbide/lang/LangText.h"

namespace vbide {

namespace {

// Whether `old` with `text` put in before byte `pos` ends in a continuation (lang::Continues), read
// from its last bytes without building it.
bool ContinuesAfterInsert(std::string_view old, size_t pos, std::string_view text) {
    const auto at = [&](size_t k) {
        if (k < pos) return old[k];
        if (k < pos + text.size()) return text[k - pos];
        return old[k - text.size()];
    };
    size_t end = old.size() + text.size();
    while (end > 0 && lang::IsBlank(at(end - 1))) --end;
    return end >= 2 && at(end - 1) == '_' && lang::IsBlank(at(end - 2));
}

}  // namespace

IndexUpkeep::IndexUpkeep(const CodeText& text) : text_(text), index_(std::make_unique<CodeIndex>()) {}

IndexUpkeep::~IndexUpkeep() = default;

const CodeIndex& IndexUpkeep::Current() const {
    CheckDeferred();
    if (stale_) {
        index_->Build(text_);
        stale_ = false;
    }
    return *index_;
}

bool IndexUpkeep::IsQuietEdit(long line, long removed, const std::vector<std::string_view>& added) {
    typing_.line = 0;
    CheckDeferred();
    return TestQuietEdit(line, removed, added);
}

void IndexUpkeep::Edited(long line, long removed, long delta, bool quiet) {
    typing_.line = 0;
    if (quiet && delta != 0) index_->Shift(line + removed, delta);
    if (!quiet) stale_ = true;
}

bool IndexUpkeep::MayInsertInLine(long line, size_t pos, std::string_view text) {
    const Typing typing = typing_;
    typing_.line = 0;
    // A stale index stays stale whatever the edit: the next read rebuilds it.
    if (stale_) return true;
    if (text.empty()) return false;
    const std::string_view old = text_.Line(static_cast<size_t>(line - 1));
    if (pos > old.size()) return false;
    if (IsTypingBehindComment(line, old, pos, text)) return true;
    // An attribute line begins with its keyword: a line that begins otherwise, before and after, is none.
    const auto startsAttribute = [](char c) { return (lang::Byte(c) | 0x20) == 'a'; };
    if (old.empty() || startsAttribute(old[0]) || (pos == 0 && startsAttribute(text[0]))) return false;
    const size_t procs = index_->ProcCount();
    const size_t b = static_cast<size_t>(lastBlock_);
    if (lastBlock_ < 0 || b >= procs || index_->StartOf(b) > line || (b + 1 < procs && line >= index_->StartOf(b + 1)))
        lastBlock_ = index_->BlockOfLine(line);
    bool inside = false;
    if (lastBlock_ >= 0) {
        const bool closed = index_->ProcClosed(static_cast<size_t>(lastBlock_));
        const CodeIndex::ProcLines p = index_->LinesOf(static_cast<size_t>(lastBlock_));
        inside = line > p.headerEnd && (!closed || line <= p.end);
        // Inside a procedure's body the check waits for the next read, as for a line rewritten there.
        if (closed && line > p.headerEnd && line < p.end) return Defer(line, p.end);
    }
    if (inside || pos != old.size()) return false;
    if (typing.line == line && typing.length == old.size()) typing_ = typing;
    return IsQuietAppend(line, old, text);
}

// Characters added to the end of a line outside a procedure's body, read as the walk that builds the
// index reads it there.  The reading of the line as it stands ends in a comment, which hides whatever
// follows, or in a last statement whose first three bytes tell it opens with no keyword: bytes added to
// it that end nothing, open nothing and close nothing (no quote, comment mark, ':', bracket or '#')
// leave every statement as it was.  Where the reading ended is kept while the line grows, so that
// typing into it costs what is typed.
bool IndexUpkeep::IsQuietAppend(long line, std::string_view old, std::string_view text) {
    if (line > 1 && lang::Continues(text_.Line(static_cast<size_t>(line - 2)))) return false;
    if (lang::Continues(old)) return false;
    if (ContinuesAfterInsert(old, old.size(), text)) return false;
    if (typing_.line != line) {
        std::vector<lang::Statement> found;
        typing_ = Typing{line, old.size(), {}};
        lang::ScanLogicalLine(old, found, typing_.end);
    }
    const lang::ScanEnd& end = typing_.end;
    bool quiet = end.comment;
    if (!quiet && !end.lastMayShape && old.size() - end.lastStart >= 3) {
        quiet = text.find_first_of("\"':[]#") == std::string_view::npos;
    }
    if (!quiet) {
        typing_.line = 0;
        return false;
    }
    typing_.length += text.size();
    return true;
}

// Typing into a comment line.  A line whose first statement is a comment ("'" or Rem, behind blanks
// and a line number) makes no statement whatever stands behind the mark, read inside a procedure or
// outside: the scanner stops at the mark.  Characters put behind it leave the index as it is, as long
// as the line is one statement on its own before and after (no line before goes on into it, and it
// goes on into none).  A line that begins so is no attribute line either.
bool IndexUpkeep::IsTypingBehindComment(long line, std::string_view old, size_t pos, std::string_view text) const {
    if (line > 1 && lang::Continues(text_.Line(static_cast<size_t>(line - 2)))) return false;
    if (lang::Continues(old)) return false;
    // Where the scanner reads the first statement: past blanks and a line number.
    size_t i = 0;
    while (i < old.size() && lang::IsBlank(old[i])) ++i;
    size_t d = i;
    while (d < old.size() && lang::IsDigit(old[d])) ++d;
    if (d > i && (d == old.size() || lang::IsBlank(old[d]) || old[d] == ':')) i = d;
    while (i < old.size() && lang::IsBlank(old[i])) ++i;
    size_t behindMark = 0;
    if (i < old.size() && old[i] == '\'') {
        behindMark = i + 1;
    } else if (old.size() - i > 3 && (lang::Byte(old[i]) | 0x20) == 'r' && (lang::Byte(old[i + 1]) | 0x20) == 'e' &&
               (lang::Byte(old[i + 2]) | 0x20) == 'm' && !lang::IsWordChar(old[i + 3])) {
        behindMark = i + 4;  // a letter right behind "Rem" would make another word of it
    } else {
        return false;
    }
    return pos >= behindMark && !ContinuesAfterInsert(old, pos, text);
}

// An edit moves the line numbers behind it and nothing else when the statements it touches, taken
// whole before and after it, are all of no interest to the structure: blank lines, comments, and
// ordinary statements (which inside a procedure includes its local declarations).  Such statements
// add nothing to the index and leave the state of the walk that builds it as it was, so everything
// the index holds lies before them or behind them.  Anything else rebuilds the index at the next read.
bool IndexUpkeep::TestQuietEdit(long line, long removed, const std::vector<std::string_view>& added) const {
    if (stale_) return false;
    const long n = static_cast<long>(text_.Count());
    auto old = [&](long l) { return text_.Line(static_cast<size_t>(l - 1)); };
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

bool IndexUpkeep::MayDeferRewrite(long line, const std::vector<std::string_view>& added) {
    typing_.line = 0;
    return added.size() == 1 && MayDeferRewrite(line, added[0], nullptr);
}

bool IndexUpkeep::MayDeferRewrite(long line, std::string_view now, const std::string_view* above) {
    typing_.line = 0;
    if (stale_ || CodeText::IsAttributeLine(now)) return false;
    FindBlock(line);
    if (lastBlock_ < 0) return false;
    if (!index_->ProcClosed(static_cast<size_t>(lastBlock_))) return false;
    const CodeIndex::ProcLines p = index_->LinesOf(static_cast<size_t>(lastBlock_));
    // Strictly between the header and the End: the index says what stood there shaped nothing.
    if (line <= p.headerEnd || line >= p.end) return false;
    const std::string_view old = text_.Line(static_cast<size_t>(line - 1));
    if (CodeText::IsAttributeLine(old)) return false;
    if (IsPlainPrefix(line, old, now, above)) return true;
    return Defer(line, p.end);
}

bool IndexUpkeep::MayDeferRewrites(long first, std::span<const std::string_view> lines) {
    typing_.line = 0;
    if (lines.empty()) return true;
    if (stale_) return false;
    // The procedure is found once for the run: a run inside one body is all of it.
    FindBlock(first);
    if (lastBlock_ < 0 || !index_->ProcClosed(static_cast<size_t>(lastBlock_))) return false;
    const CodeIndex::ProcLines p = index_->LinesOf(static_cast<size_t>(lastBlock_));
    const long last = first + static_cast<long>(lines.size()) - 1;
    if (first <= p.headerEnd || last >= p.end) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const long line = first + static_cast<long>(i);
        const std::string_view now = lines[i];
        const std::string_view old = text_.Line(static_cast<size_t>(line - 1));
        // A line the run leaves as it was changes no statement on its own: a statement it shares
        // with a rewritten line is read again with that line.
        if (now == old) continue;
        if (CodeText::IsAttributeLine(now) || CodeText::IsAttributeLine(old)) return false;
        // The line above as the run leaves it.
        if (IsPlainPrefix(line, old, now, i > 0 ? &lines[i - 1] : nullptr)) continue;
        if (!Defer(line, p.end)) return false;
    }
    return true;
}

void IndexUpkeep::FindBlock(long line) {
    const size_t procs = index_->ProcCount();
    const size_t b = static_cast<size_t>(lastBlock_);
    if (lastBlock_ < 0 || b >= procs || index_->StartOf(b) > line ||
        (b + 1 < procs && line >= index_->StartOf(b + 1)))
        lastBlock_ = index_->BlockOfLine(line);
}

bool IndexUpkeep::Defer(long line, long end) {
    // Rewrites still unchecked in another procedure (the Get before a Let) are checked now, while
    // the index still holds that procedure's lines.
    if (deferredFirst_ != 0 && deferredBlock_ != lastBlock_) {
        CheckDeferred();
        if (stale_) return false;
    }
    // The lines the old text joined to this one start statements of their own once it no longer
    // continues: they are read again too.  A line that goes on into the End (a continued End
    // statement ends at `end`) is part of it.
    long joined = line;
    while (joined < end && lang::Continues(text_.Line(static_cast<size_t>(joined - 1)))) ++joined;
    if (joined >= end) return false;
    if (deferredFirst_ == 0) {
        deferredBlock_ = lastBlock_;
        deferredFirst_ = line;
        deferredLast_ = joined;
    } else {
        deferredFirst_ = std::min(deferredFirst_, line);
        deferredLast_ = std::max(deferredLast_, joined);
    }
    return true;
}

// Blanks put in front of a line, or a line number ("10: ") in front of a line that begins a
// statement and has no number of its own, change what no statement is: the scanner passes over
// both, and the line goes on (or not) exactly as before.  What stood there shaped nothing, so the new
// line shapes nothing either.
bool IndexUpkeep::IsPlainPrefix(long line, std::string_view old, std::string_view now,
                                const std::string_view* above) const {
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
    if (line == 1) return true;
    return !lang::Continues(above ? *above : text_.Line(static_cast<size_t>(line - 2)));
}

// The statements that hold the rewritten lines must still shape nothing; any doubt rebuilds the index.
void IndexUpkeep::CheckDeferred() const {
    if (deferredFirst_ == 0) return;
    long first = deferredFirst_;
    long last = deferredLast_;
    deferredFirst_ = deferredLast_ = 0;
    if (stale_) return;
    const CodeIndex::ProcLines p = index_->LinesOf(static_cast<size_t>(deferredBlock_));
    auto line = [&](long l) { return text_.Line(static_cast<size_t>(l - 1)); };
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

}  // namespace vbide
