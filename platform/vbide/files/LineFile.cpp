#include "platform/vbide/files/LineFile.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/vb/ByteSearch.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/CodeText.h"

namespace vbide {

namespace {

using Lines = std::vector<std::string_view>;

// Pairs items 0..n of one side with items 0..m of the other where `same` holds, as many as can be
// and in order on both sides (a longest common subsequence, the earlier of equal items first),
// calling `pair` with each.
template <typename Same, typename Pair>
void PairInOrder(std::size_t n, std::size_t m, Same&& same, Pair&& pair) {
    // lcs[i][j]: the longest common subsequence of the items from i and from j on.
    std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lcs[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) at(i, j) = same(i, j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (same(i, j)) {
            pair(i, j);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// Pairs lines of `a` (as read) with equal lines of `b` (as written), in order, so that a line that
// survived the edits is found again however many lines were added or removed around it.
class LineMatcher {
public:
    LineMatcher(const Lines& a, const Lines& b) : a_(a), b_(b), match_(b.size(), -1) {}

    std::vector<long> Run() {
        Align(0, a_.size(), 0, b_.size());
        return std::move(match_);
    }

private:
    // Small regions get an exact longest common subsequence; within larger ones, lines that occur
    // once on each side anchor the match (they are what an edit leaves alone), and the stretches
    // between anchors are aligned the same way.  What has no anchor stays unmatched.
    static constexpr std::size_t kExactCells = std::size_t{1} << 20;

    void Align(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi) {
        while (aLo < aHi && bLo < bHi && a_[aLo] == b_[bLo]) match_[bLo++] = static_cast<long>(aLo++);
        // The exact match prefers the earlier of equal lines ("End Sub" of the procedure that was
        // there, not of one added after it); the common tail is taken first only where that is
        // too costly.
        if ((aHi - aLo) * (bHi - bLo) <= kExactCells) return Exact(aLo, aHi, bLo, bHi);
        while (aLo < aHi && bLo < bHi && a_[aHi - 1] == b_[bHi - 1]) match_[--bHi] = static_cast<long>(--aHi);
        if (aLo == aHi || bLo == bHi) return;
        if ((aHi - aLo) * (bHi - bLo) <= kExactCells) return Exact(aLo, aHi, bLo, bHi);
        const auto anchors = UniqueAnchors(aLo, aHi, bLo, bHi);
        for (const auto& [ai, bi] : anchors) {
            Align(aLo, ai, bLo, bi);
            match_[bi] = static_cast<long>(ai);
            aLo = ai + 1;
            bLo = bi + 1;
        }
        if (!anchors.empty()) Align(aLo, aHi, bLo, bHi);
    }

    void Exact(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi) {
        if (aLo == aHi || bLo == bHi) return;
        PairInOrder(aHi - aLo, bHi - bLo, [&](std::size_t i, std::size_t j) { return a_[aLo + i] == b_[bLo + j]; },
                    [&](std::size_t i, std::size_t j) { match_[bLo + j] = static_cast<long>(aLo + i); });
    }

    // Lines found exactly once on each side, as (a, b) pairs increasing on both sides (the longest
    // such chain, by patience sorting).
    std::vector<std::pair<std::size_t, std::size_t>> UniqueAnchors(std::size_t aLo, std::size_t aHi, std::size_t bLo,
                                                                   std::size_t bHi) const {
        struct Seen {
            std::size_t aCount = 0, bCount = 0, aAt = 0, bAt = 0;
        };
        std::unordered_map<std::string_view, Seen> seen;
        for (std::size_t i = aLo; i < aHi; ++i) {
            auto& s = seen[a_[i]];
            ++s.aCount;
            s.aAt = i;
        }
        for (std::size_t j = bLo; j < bHi; ++j) {
            const auto it = seen.find(b_[j]);
            if (it == seen.end()) continue;
            ++it->second.bCount;
            it->second.bAt = j;
        }
        std::vector<std::pair<std::size_t, std::size_t>> pairs;  // in b order
        for (std::size_t j = bLo; j < bHi; ++j) {
            const auto it = seen.find(b_[j]);
            if (it != seen.end() && it->second.aCount == 1 && it->second.bCount == 1) pairs.emplace_back(it->second.aAt, j);
        }
        // Longest chain increasing in a: piles hold the index of their top pair; each pair remembers
        // the top of the pile to its left.
        std::vector<std::size_t> piles;
        std::vector<long> previous(pairs.size(), -1);
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const auto pile = std::lower_bound(piles.begin(), piles.end(), pairs[k].first,
                                               [&](std::size_t top, std::size_t a) { return pairs[top].first < a; });
            if (pile != piles.begin()) previous[k] = static_cast<long>(*(pile - 1));
            if (pile == piles.end()) piles.push_back(k);
            else *pile = k;
        }
        std::vector<std::pair<std::size_t, std::size_t>> chain;
        for (long k = piles.empty() ? -1 : static_cast<long>(piles.back()); k >= 0; k = previous[static_cast<std::size_t>(k)]) {
            chain.push_back(pairs[static_cast<std::size_t>(k)]);
        }
        std::reverse(chain.begin(), chain.end());
        return chain;
    }

    const Lines& a_;
    const Lines& b_;
    std::vector<long> match_;
};

// What is left of a line for pairing it with the line it was changed from: without the blanks
// around it and a line number in front (which the code automation adds and takes out in place).
std::string_view Core(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > 0 && (digits == line.size() || line[digits] == ':' || blank(line[digits]))) {
        line.remove_prefix(digits);
        if (!line.empty() && line.front() == ':') line.remove_prefix(1);
        while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    }
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

// Between two lines that matched exactly, the lines of `b` that changed are paired with the lines
// of `a` they were, by their cores in order (a longest common subsequence), so that a line keeps
// its end when lines were also added or removed around it (a handler inserted as the lines were
// numbered).  Small stretches only: a larger one keeps what it has.
void PairChangedLines(const Lines& a, const Lines& b, std::vector<long>& match) {
    constexpr std::size_t kPairCells = std::size_t{1} << 20;
    std::size_t j = 0;
    long lastOld = -1;
    while (j < b.size()) {
        if (match[j] >= 0) {
            lastOld = match[j++];
            continue;
        }
        const std::size_t nLo = j;
        while (j < b.size() && match[j] < 0) ++j;
        const std::size_t nHi = j;
        const std::size_t oLo = static_cast<std::size_t>(lastOld + 1);
        const std::size_t oHi = j < b.size() ? static_cast<std::size_t>(match[j]) : a.size();
        if (oLo >= oHi) continue;
        const std::size_t n = oHi - oLo;
        const std::size_t m = nHi - nLo;
        if (n * m > kPairCells) continue;
        std::vector<std::string_view> oldCore(n), newCore(m);
        for (std::size_t i = 0; i < n; ++i) oldCore[i] = Core(a[oLo + i]);
        for (std::size_t k = 0; k < m; ++k) newCore[k] = Core(b[nLo + k]);
        PairInOrder(
            n, m, [&](std::size_t i, std::size_t k) { return !oldCore[i].empty() && oldCore[i] == newCore[k]; },
            [&](std::size_t i, std::size_t k) { match[nLo + k] = static_cast<long>(oLo + i); });
    }
}

// The line feeds and the carriage returns of `bytes`.  Line ends are counted sixteen bytes at a
// time: a project's every file is split when it is opened, and a library search per line (most
// lines are short) cost more than the rest of the split.
struct BreakCounts {
    std::size_t lf = 0;
    std::size_t cr = 0;
};

BreakCounts CountBreaks(std::string_view bytes) {
    return BreakCounts{vb::bytes::CountOf(bytes, '\n'), vb::bytes::CountOf(bytes, '\r')};
}

// The loader's one rule for a file's line ends: a file whose lone CRs are at least as many as its
// LFs has its lines end at every CR, CRLF and LF; in any other a lone CR is part of its line.
bool ReadAsCrFile(std::size_t loneCr, std::size_t lf) {
    return loneCr > 0 && loneCr >= lf;
}

// Calls `found` with the position of each '\n' of `bytes`, in order.
template <typename F>
void ForEachNewline(std::string_view bytes, F&& found) {
    const char* const p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        for (std::uint32_t m = vb::bytes::MatchMask16(p + i, '\n'); m != 0; m &= m - 1)
            found(i + vb::bytes::FirstOfMask(m));
    }
    for (; i < n; ++i)
        if (p[i] == '\n') found(i);
}

// "1 LF", "2 LFs": a count with its word.
std::string Many(std::size_t n, const char* one, const char* more) {
    return std::to_string(n) + " " + (n == 1 ? one : more);
}

}  // namespace

LineFile LineFile::Split(std::string_view bytes, std::vector<std::string_view>& lines, std::vector<LineEnd>& ends) {
    LineFile f;
    lines.clear();
    ends.clear();
    std::size_t crlf = 0;
    std::size_t pos = 0;
    const std::size_t n = bytes.size();
    const BreakCounts counts = CountBreaks(bytes);
    const std::size_t breaks = counts.lf;
    // Written through pointers into room sized exactly: a push per line kept the loop's state in
    // memory.
    lines.resize(breaks + 1);
    ends.resize(breaks + 1);
    std::string_view* out = lines.data();
    LineEnd* end = ends.data();
    const char* const p = bytes.data();
    ForEachNewline(bytes, [&](std::size_t nl) {
        const bool cr = nl > pos && p[nl - 1] == '\r';
        *out++ = std::string_view(p + pos, nl - pos - (cr ? 1 : 0));
        *end++ = cr ? LineEnd::CrLf : LineEnd::Lf;
        crlf += cr ? 1 : 0;
        pos = nl + 1;
    });
    // A file whose lines end mostly in CR alone (an old Macintosh editor's, perhaps with a line end
    // a later tool appended) is split at every line end; elsewhere a lone CR is part of its line.
    // Read otherwise, such a file would be one long line and its project an empty one.
    if (const std::size_t loneCr = counts.cr - crlf; ReadAsCrFile(loneCr, breaks))
        return SplitAtEveryEnd(bytes, lines, ends, loneCr + breaks + 1);
    const std::size_t lf = breaks - crlf;
    f.form_ = lf > crlf ? Eol::Lf : Eol::CrLf;
    if (pos < n) {
        *out++ = bytes.substr(pos);
        *end++ = f.form_;
        f.finalEol_ = false;
    }
    lines.resize(static_cast<std::size_t>(out - lines.data()));
    ends.resize(lines.size());
    f.mixedEnds_ = crlf > 0 && lf > 0;
    return f;
}

LineFile LineFile::Split(std::string_view bytes, std::vector<std::string_view>& lines) {
    std::vector<LineEnd> ends;
    LineFile f = Split(bytes, lines, ends);
    if (f.mixedEnds_) {
        f.mixed_ = std::make_shared<const Mixture>(
            Mixture{std::vector<std::string>(lines.begin(), lines.end()), std::move(ends)});
    }
    return f;
}

LineFile LineFile::SplitAtEveryEnd(std::string_view bytes, std::vector<std::string_view>& lines,
                                   std::vector<LineEnd>& ends, std::size_t most) {
    LineFile f;
    f.form_ = Eol::Cr;
    // Sized for the most lines the ends can make and written through pointers, as the split at LF
    // does; the ends are found sixteen bytes at a time, since a library search per line looked at
    // every byte with a call of its own.
    lines.resize(most);
    ends.resize(most);
    std::string_view* out = lines.data();
    LineEnd* end = ends.data();
    const char* const p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    bool onlyCr = true;
    const auto cut = [&](std::size_t at) {
        *out++ = std::string_view(p + pos, at - pos);
        if (p[at] == '\n') {
            *end++ = Eol::Lf;
            onlyCr = false;
            pos = at + 1;
        } else if (at + 1 < n && p[at + 1] == '\n') {
            *end++ = Eol::CrLf;
            onlyCr = false;
            pos = at + 2;
        } else {
            *end++ = Eol::Cr;
            pos = at + 1;
        }
    };
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        for (std::uint32_t m = vb::bytes::MatchMask16(p + i, '\r', '\n'); m != 0; m &= m - 1) {
            const std::size_t at = i + vb::bytes::FirstOfMask(m);
            if (at >= pos) cut(at);  // the LF of a CRLF was taken with its CR
        }
    }
    for (; i < n; ++i)
        if ((p[i] == '\r' || p[i] == '\n') && i >= pos) cut(i);
    if (pos < n) {
        *out++ = bytes.substr(pos);
        *end++ = f.form_;
        f.finalEol_ = false;
    }
    lines.resize(static_cast<std::size_t>(out - lines.data()));
    ends.resize(lines.size());
    f.mixedEnds_ = !onlyCr;
    return f;
}

LineFile LineFile::Split(std::string_view bytes, std::vector<std::string>& lines) {
    std::vector<std::string_view> views;
    LineFile f = Split(bytes, views);
    lines.assign(views.begin(), views.end());
    return f;
}

void LineFile::Append(std::string& out, Eol eol) {
    out += LineEndText(eol);
}

LineFile::Written LineFile::Best(const Parts& lines) const {
    Written written = WriteLines(lines, 0, 0);
    if (written.ReadsAsMeant(form_)) return written;
    // A file of CRs whose edits put more LFs than lone CRs into it would be read next time as one of
    // LFs, where each CR is part of a line.  The end that meets an empty LF line (a CR that the
    // writer turns into CRLF, else a CRLF) then goes past the empty lines instead: the line before
    // them ends in LF, the last of them in CR, and the file holds the same lines with one lone CR
    // more and one LF fewer each time.  The ends of edited lines go first.  (Only a user's own edits
    // need this: the code automation puts its lines of a file of CRs below such empty lines.)
    if (form_ == Eol::Cr) {
        const std::size_t need = std::max<std::size_t>(1, (written.lf - written.loneCr + 1) / 2);
        const std::size_t movedCr = std::min(need, written.crMeetsEmpty);
        const std::size_t movedCrLf = std::min(need - movedCr, written.crLfMeetsEmpty);
        if (movedCr + movedCrLf > 0) {
            written = WriteLines(lines, movedCr, movedCrLf);
        }
    }
    return written;
}

std::string LineFile::Write(const std::vector<std::string>& head, std::span<const LineEnd> headEnds,
                            const std::vector<std::string>& body, std::span<const LineEnd> bodyEnds) const {
    if (headEnds.size() != head.size() || bodyEnds.size() != body.size())
        throw std::logic_error("LineFile::Write: a line without its end");
    const Parts lines{head, headEnds, body, bodyEnds};
    Written written = Best(lines);
    if (written.ReadsAsMeant(form_)) return std::move(written.bytes);
    throw vb::Error(vb::kErrInvalidCall, Refusal(lines, written));
}

std::string LineFile::WriteAsIs(const std::vector<std::string>& head, std::span<const LineEnd> headEnds,
                                const std::vector<std::string>& body, std::span<const LineEnd> bodyEnds,
                                std::string& readsOtherwise) const {
    if (headEnds.size() != head.size() || bodyEnds.size() != body.size())
        throw std::logic_error("LineFile::WriteAsIs: a line without its end");
    Written written = Best(Parts{head, headEnds, body, bodyEnds});
    readsOtherwise.clear();
    if (!written.ReadsAsMeant(form_)) {
        readsOtherwise = form_ == Eol::Cr
                             ? "its lines end in CR alone, yet it holds " + Many(written.lf, "LF", "LFs") + " against " +
                                   Many(written.loneCr, "lone CR", "lone CRs") +
                                   ": opened as a file, it would be split at LF only, each CR inside a line"
                             : "it holds " + Many(written.loneCr, "lone CR", "lone CRs") + " inside its lines against " +
                                   Many(written.lf, "LF", "LFs") +
                                   ": opened as a file, it would end a line at every CR";
    }
    return std::move(written.bytes);
}

std::string LineFile::Refusal(const Parts& lines, const Written& written) const {
    // The lines the user would change, numbered as the code window numbers them (the attribute lines
    // it hides are not counted); the header's own lines apart.
    std::vector<long> headerLines;
    std::vector<long> codeLines;
    std::size_t found = 0;
    long codeLine = 0;
    const bool crFile = form_ == Eol::Cr;
    for (std::size_t i = 0; i < lines.head.size() + lines.body.size(); ++i) {
        const bool inHead = i < lines.head.size();
        const std::string& text = inHead ? lines.head[i] : lines.body[i - lines.head.size()];
        const LineEnd end = inHead ? lines.headEnds[i] : lines.bodyEnds[i - lines.head.size()];
        if (!inHead && !CodeText::IsAttributeLine(text)) ++codeLine;
        // In a file of CRs, the lines that end otherwise; in any other, those that hold a lone CR.
        const bool counts = crFile ? end != LineEnd::Cr : text.find('\r') != std::string::npos || end == LineEnd::Cr;
        if (!counts) continue;
        if (++found > kLinesNamed) continue;
        if (inHead) headerLines.push_back(static_cast<long>(i + 1));
        else codeLines.push_back(std::max(codeLine, 1L));
    }
    const auto list = [](const std::vector<long>& numbers) {
        std::string text;
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            if (k > 0) text += k + 1 == numbers.size() ? " and " : ", ";
            text += std::to_string(numbers[k]);
        }
        return text;
    };
    const auto lineWord = [](std::size_t n) { return n == 1 ? std::string("line ") : std::string("lines "); };
    std::string where;
    if (!codeLines.empty()) where = lineWord(codeLines.size()) + list(codeLines) + " of its code";
    if (!headerLines.empty()) {
        if (!where.empty()) where += " and ";
        where += lineWord(headerLines.size()) + list(headerLines) + " of its header";
    }
    if (found > kLinesNamed) where += ", and " + std::to_string(found - kLinesNamed) + " more";
    if (crFile) {
        const std::size_t need = written.lf - written.loneCr;
        return "its lines end in CR alone, but only " + Many(written.loneCr, "line end is", "line ends are") +
               " a CR alone against " + Many(written.lf, "LF", "LFs") + " (lines end in LF or CRLF at " + where +
               "), so the next opening would split it at LF only and read each CR as part of a line. Add at least " +
               Many(need, "line", "lines") + " (a line added ends in CR alone), or take out as many of the lines "
               "that end in LF, and save again";
    }
    const std::size_t need = written.loneCr - written.lf + 1;
    return "its lines end in LF or CRLF, but " + Many(written.loneCr, "CR stands", "CRs stand") +
           " alone inside its lines (at " + where + "), no fewer than its " + Many(written.lf, "LF", "LFs") +
           ", so the next opening would end a line at every CR. Take out at least " +
           std::to_string(need) + " of those CRs" + ", or add as many lines, and save again";
}

bool LineFile::Written::ReadsAsMeant(Eol form) const {
    // Without a lone CR, both readings give the same lines.
    return loneCr == 0 || ReadAsCrFile(loneCr, lf) == (form == Eol::Cr);
}

LineFile::Written LineFile::WriteLines(const Parts& lines, std::size_t movedCr, std::size_t movedCrLf) const {
    std::size_t bytes = 0;
    for (const auto& l : lines.head) bytes += l.size() + 2;
    for (const auto& l : lines.body) bytes += l.size() + 2;
    Written w;
    std::string& out = w.bytes;
    out.reserve(bytes);
    const std::size_t count = lines.head.size() + lines.body.size();
    const auto text = [&](std::size_t i) -> const std::string& {
        return i < lines.head.size() ? lines.head[i] : lines.body[i - lines.head.size()];
    };
    const auto end = [&](std::size_t i) { return i < lines.head.size() ? lines.headEnds[i] : lines.bodyEnds[i - lines.head.size()]; };
    // An empty line that ends in LF (a last line without an end writes none).
    const auto emptyLf = [&](std::size_t i) {
        return i < count && text(i).empty() && end(i) == LineEnd::Lf && (i + 1 < count || finalEol_);
    };
    std::size_t crlf = 0;
    bool crPending = false;  // a CR moved past the empty lines is still to come
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = text(i);
        out += line;
        if (i + 1 == count && !finalEol_) break;
        LineEnd e = end(i);
        if (crPending) {
            e = emptyLf(i + 1) ? LineEnd::Lf : LineEnd::Cr;
            crPending = e == LineEnd::Lf;
        } else if (e == LineEnd::Cr && emptyLf(i + 1)) {
            // A CR end before an empty line that ends in LF would read as one CRLF, and a line would
            // be lost: the line ends in CRLF instead, or, the first `movedCr` times, in LF with the CR
            // moved past the empty lines.
            e = w.crMeetsEmpty++ < movedCr ? LineEnd::Lf : LineEnd::CrLf;
            crPending = e == LineEnd::Lf;
        } else if (e == LineEnd::CrLf && emptyLf(i + 1) && w.crLfMeetsEmpty++ < movedCrLf) {
            e = LineEnd::Lf;
            crPending = true;
        } else if (e == LineEnd::Lf && !line.empty() && line.back() == '\r') {
            // A CR that a line's text ends in would read with its LF as one CRLF.
            e = LineEnd::CrLf;
        }
        crlf += e == LineEnd::CrLf ? 1 : 0;
        Append(out, e);
    }
    w.lf = vb::bytes::CountOf(out, '\n');
    w.loneCr = vb::bytes::CountOf(out, '\r') - crlf;
    return w;
}

std::string LineFile::Join(const std::vector<std::string>& head, const std::vector<std::string>& body) const {
    const std::size_t count = head.size() + body.size();
    std::vector<Eol> endings;
    if (mixed_) {
        Lines before(mixed_->lines.begin(), mixed_->lines.end());
        Lines after;
        after.reserve(count);
        after.insert(after.end(), head.begin(), head.end());
        after.insert(after.end(), body.begin(), body.end());
        auto match = LineMatcher(before, after).Run();
        PairChangedLines(before, after, match);
        endings.reserve(count);
        // A line changed in place keeps the end of the line it replaces: between two paired lines,
        // the new lines take the ends of the old ones in order, and those beyond them the end a new
        // line gets.
        std::vector<bool> kept(before.size(), false);
        for (const long m : match) {
            if (m >= 0) kept[static_cast<std::size_t>(m)] = true;
        }
        std::size_t nextOld = 0;  // the first old line after the last matched one
        for (const long m : match) {
            if (m >= 0) {
                endings.push_back(mixed_->endings[static_cast<std::size_t>(m)]);
                nextOld = static_cast<std::size_t>(m) + 1;
                continue;
            }
            const bool replaced = nextOld < before.size() && !kept[nextOld];
            endings.push_back(replaced ? mixed_->endings[nextOld++] : Added());
        }
    }
    std::size_t bytes = 0;
    for (const auto& l : head) bytes += l.size() + 2;
    for (const auto& l : body) bytes += l.size() + 2;
    std::string out;
    out.reserve(bytes);
    std::size_t i = 0;
    auto put = [&](const std::string& line) {
        out += line;
        const bool last = i + 1 == count;
        if (!last || finalEol_) Append(out, mixed_ ? endings[i] : form_);
        ++i;
    };
    for (const auto& l : head) put(l);
    for (const auto& l : body) put(l);
    return out;
}

}  // namespace vbide
