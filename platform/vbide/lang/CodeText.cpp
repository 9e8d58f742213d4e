#include "platform/vbide/lang/CodeText.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "platform/vb/Error.h"
#include "platform/vbide/lang/LangText.h"

namespace vbide {

namespace {
constexpr long kErrOutOfMemory = 7;
}

bool CodeText::IsAttributeLine(std::string_view line) {
    constexpr std::string_view kw = "Attribute";
    // Asked of every line of every file loaded: most fail at the first letter.
    if (line.size() <= kw.size() || (lang::Byte(line[0]) | 0x20) != 'a') return false;
    if (!lang::EqualNoCase(line.substr(0, kw.size()), kw)) return false;
    size_t i = kw.size();
    if (!lang::IsBlank(line[i])) return false;
    while (i < line.size() && lang::IsBlank(line[i])) ++i;
    size_t nameStart = i;
    while (i < line.size() && (lang::IsWordChar(line[i]) || line[i] == '.')) ++i;
    if (i == nameStart) return false;
    while (i < line.size() && lang::IsBlank(line[i])) ++i;
    return i < line.size() && line[i] == '=';
}

CodeText::Ref CodeText::Store(std::string_view text) {
    // The chunks never move, so `text` may well lie in one of them.
    if (text.size() >= kInChunk) throw vb::Error(kErrOutOfMemory, "Out of memory");
    for (;;) {
        const size_t k = chunks_.empty() ? 0 : chunks_.size() - 1;
        const uint64_t limit = (uint64_t{kChunkBase} << (k + 1)) - kChunkBase;  // end of chunk k
        if (!chunks_.empty() && chunkEnd_ + text.size() <= limit) break;
        // A line that does not fit where the last chunk ends starts the next one.
        const uint64_t next = chunks_.empty() ? 0 : limit;
        const uint64_t size = uint64_t{kChunkBase} << chunks_.size();
        if (next + size > std::numeric_limits<uint32_t>::max())
            throw vb::Error(kErrOutOfMemory, "Out of memory");
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size)));
        chunkEnd_ = next;
    }
    const size_t k = chunks_.size() - 1;
    const uint64_t start = (uint64_t{kChunkBase} << k) - kChunkBase;
    if (!text.empty()) std::memcpy(chunks_[k].get() + (chunkEnd_ - start), text.data(), text.size());
    Ref r{static_cast<uint32_t>(chunkEnd_), static_cast<uint32_t>(text.size()) | kInChunk, -1, 0};
    chunkEnd_ += text.size();
    chunkBytes_ += text.size();
    return r;
}

void CodeText::Drop(const Ref& r) {
    garbage_ += Length(r);
    if (r.hidden >= 0) hidden_[static_cast<size_t>(r.hidden)].clear();
}

void CodeText::Load(const std::vector<std::string>& raw) {
    Load(std::vector<std::string_view>(raw.begin(), raw.end()));
}

void CodeText::Load(const std::vector<std::string_view>& raw, std::span<const LineEnd> ends, LineEnd fresh) {
    static_assert(sizeof(Ref) == 12, "a line's end lies in the bits its hidden index leaves");
    if (!ends.empty() && ends.size() != raw.size()) throw std::logic_error("CodeText::Load: a line without its end");
    const auto endOf = [&](size_t i) { return ends.empty() ? fresh : ends[i]; };
    fresh_ = fresh;
    erasedAt_ = kNoneErased;
    buf_.clear();
    blocks_.clear();
    count_ = 0;
    hidden_.clear();
    leading_.clear();
    chunks_.clear();
    chunkEnd_ = 0;
    chunkBytes_ = 0;
    garbage_ = 0;
    Forget();
    size_t total = 0;
    for (const std::string_view l : raw) total += l.size();
    // Sized for the lines read, with no room for edits: room here was paid for in resident memory by
    // every module loaded, edited or not (edits go to the chunks).  Copied in by hand: appending line
    // by line was a tenth of opening a project.
    if (total > std::numeric_limits<uint32_t>::max()) throw vb::Error(kErrOutOfMemory, "Out of memory");
    buf_.resize(total);
    char* const out = buf_.data();
    size_t used = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string_view l = raw[i];
        if (IsAttributeLine(l)) {
            if (count_ == 0) {
                leading_.push_back(HiddenLine{std::string(l), endOf(i)});
                continue;
            }
            Ref& last = blocks_.back().back();
            if (last.hidden < 0) {
                last.hidden = static_cast<int32_t>(hidden_.size());
                hidden_.emplace_back();
            }
            hidden_[static_cast<size_t>(last.hidden)].push_back(HiddenLine{std::string(l), endOf(i)});
            continue;
        }
        // Full blocks, each sized for the lines still to come: an edit splits the block it lands in.
        if (blocks_.empty() || blocks_.back().size() == kBlock) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::min(kBlock, raw.size() - i));
        }
        blocks_.back().push_back(Ref{static_cast<uint32_t>(used), static_cast<uint32_t>(l.size()), -1, 0});
        SetEnd(blocks_.back().back(), endOf(i));
        if (!l.empty()) std::memcpy(out + used, l.data(), l.size());
        used += l.size();
        ++count_;
    }
    buf_.resize(used);  // the attribute lines set aside leave room behind
    CountAgain();
}

std::vector<std::string> CodeText::Save(std::vector<LineEnd>* ends) const {
    std::vector<std::string> out;
    out.reserve(leading_.size() + count_);
    if (ends) {
        ends->clear();
        ends->reserve(leading_.size() + count_);
    }
    const auto put = [&](std::string_view text, LineEnd end) {
        out.emplace_back(text);
        if (ends) ends->push_back(end);
    };
    for (const HiddenLine& h : leading_) put(h.text, h.end);
    for (const Block& block : blocks_) {
        for (const Ref& r : block) {
            put(Text(r), EndOf(r));
            if (r.hidden >= 0)
                for (const HiddenLine& h : hidden_[static_cast<size_t>(r.hidden)]) put(h.text, h.end);
        }
    }
    return out;
}

void CodeText::CountAgain() {
    const size_t n = blocks_.size();
    counts_.assign(n + 1, 0);
    for (size_t k = 1; k <= n; ++k) {
        counts_[k] += blocks_[k - 1].size();
        const size_t parent = k + (k & (~k + 1));
        if (parent <= n) counts_[parent] += counts_[k];
    }
}

void CodeText::Grow(size_t block, long delta) {
    // Unsigned arithmetic wraps, so adding a negative delta this way subtracts.
    for (size_t k = block + 1; k < counts_.size(); k += k & (~k + 1)) counts_[k] += static_cast<size_t>(delta);
}

void CodeText::Remember(const Place& place) const {
    hintBlock_ = place.block;
    hintRefs_ = blocks_[place.block].data();
    hintStart_ = place.first;
    hintSize_ = blocks_[place.block].size();
}

CodeText::Place CodeText::Locate(size_t index) const {
    if (index - hintStart_ < hintSize_) return Place{hintBlock_, hintStart_};
    Place found;
    if (index >= count_) {
        found = Place{blocks_.size() - 1, count_ - blocks_.back().size()};
    } else if (hintSize_ != 0 && index == hintStart_ + hintSize_) {
        found = Place{hintBlock_ + 1, index};  // reading on into the next block
    } else {
        // Down the Fenwick tree: the most blocks whose lines all lie before `index`.
        size_t block = 0;
        size_t rest = index;
        for (size_t step = std::bit_floor(blocks_.size()); step != 0; step >>= 1) {
            if (block + step < counts_.size() && counts_[block + step] <= rest) {
                block += step;
                rest -= counts_[block];
            }
        }
        found = Place{block, index - rest};
    }
    Remember(found);
    return found;
}

const CodeText::Ref& CodeText::RefAt(size_t index) const {
    const Place p = Locate(index);
    return blocks_[p.block][index - p.first];
}

void CodeText::Refill(size_t block, const Block& refs) {
    // Half full, so that the next edits of these lines find room where they land.  Each block gets
    // its whole room at once and the first keeps the storage of the block it replaces: a module
    // edited from top to bottom overflows block after block, and growing the halves piece by piece
    // put several heap blocks of a few kilobytes into every overflow, the more of them the larger the
    // module, each taken from memory the edits before had just scattered.
    const size_t half = kBlock / 2;
    const size_t pieces = (refs.size() + half - 1) / half;
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, pieces - 1, Block{});
    for (size_t i = 0, from = 0; i < pieces; ++i) {
        const size_t to = refs.size() * (i + 1) / pieces;
        Block& piece = blocks_[block + i];
        piece.clear();
        piece.reserve(std::max(kBlock, to - from));
        piece.insert(piece.end(), refs.begin() + static_cast<std::ptrdiff_t>(from),
                     refs.begin() + static_cast<std::ptrdiff_t>(to));
        from = to;
    }
    CountAgain();
    Forget();
}

void CodeText::Insert(size_t at, std::span<const std::string_view> lines) {
    if (lines.empty()) return;
    // New lines end as the line above them does (the line below at the top).  In a file of CRs they
    // end in CR, as most of its lines do: ends taken from its few CRLF or LF lines could outnumber
    // its CRs, and the file would no longer read as one of CRs.  (Where such a CR meets an empty
    // line that ends in LF, the writer keeps the two apart.)
    LineEnd end = fresh_;
    if (fresh_ != LineEnd::Cr && count_ > 0) end = EndOf(RefAt(at > 0 ? std::min(at, count_) - 1 : 0));
    const size_t putBack = erasedAt_ == at ? erasedEnds_.size() : 0;
    erasedAt_ = kNoneErased;
    scratch_.clear();
    try {
        for (const std::string_view line : lines) {
            const size_t i = scratch_.size();
            scratch_.push_back(Store(line));
            SetEnd(scratch_.back(), i < putBack ? erasedEnds_[i] : end);
        }
    } catch (...) {
        for (const Ref& r : scratch_) garbage_ += Length(r);
        throw;
    }
    const size_t added = scratch_.size();
    if (blocks_.empty()) {
        blocks_.emplace_back();
        count_ = added;
        Refill(0, scratch_);
        return;
    }
    const Place p = Locate(at);
    Block& block = blocks_[p.block];
    const auto offset = static_cast<std::ptrdiff_t>(at - p.first);
    if (block.size() + added <= kBlock) {
        if (block.size() + added > block.capacity())
            block.reserve(std::min(kBlock, std::max(block.size() * 2, block.size() + added)));
        block.insert(block.begin() + offset, scratch_.begin(), scratch_.end());
        count_ += added;
        Grow(p.block, static_cast<long>(added));
        Remember(p);
        return;
    }
    // The block overflows: it and the new lines become blocks half full.
    const auto where = block.begin() + offset;
    Block& joined = joined_;
    joined.clear();
    joined.reserve(block.size() + added);
    joined.insert(joined.end(), block.begin(), where);
    joined.insert(joined.end(), scratch_.begin(), scratch_.end());
    joined.insert(joined.end(), where, block.end());
    count_ += added;
    Refill(p.block, joined);
}

void CodeText::Erase(size_t at, size_t count) {
    if (count == 0) return;
    const Place p = Locate(at);
    Forget();
    size_t b = p.block;
    size_t offset = at - p.first;
    bool blockGone = false;
    count_ -= count;
    erasedAt_ = at;
    erasedEnds_.clear();
    while (count > 0) {
        Block& block = blocks_[b];
        const size_t take = std::min(count, block.size() - offset);
        for (size_t i = offset; i < offset + take; ++i) {
            erasedEnds_.push_back(EndOf(block[i]));
            Drop(block[i]);
        }
        count -= take;
        if (take == block.size()) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
            blockGone = true;
        } else {
            const auto first = block.begin() + static_cast<std::ptrdiff_t>(offset);
            block.erase(first, first + static_cast<std::ptrdiff_t>(take));
            if (!blockGone) Grow(b, -static_cast<long>(take));
            ++b;
        }
        offset = 0;
    }
    if (blockGone) CountAgain();
    RepackIfScattered();
    CompactIfWasteful();
}

void CodeText::RepackIfScattered() {
    // Removals leave blocks of a few lines; once there are many more blocks than the lines need,
    // gathering them costs what the removals that thinned them did.
    if (blocks_.size() <= 4 * (count_ / kBlock) + 4) return;
    Block all;
    all.reserve(count_);
    for (const Block& block : blocks_) all.insert(all.end(), block.begin(), block.end());
    blocks_.resize(1);
    Refill(0, all);
}

void CodeText::Replace(size_t at, std::span<const std::string_view> lines, bool toLast) {
    erasedAt_ = kNoneErased;
    Ref first = Store(lines.front());
    const Place p = Locate(at);
    Ref& old = blocks_[p.block][at - p.first];
    garbage_ += Length(old);
    first.hidden = old.hidden;
    first.end = old.end;
    old = first;
    if (lines.size() > 1) {
        Insert(at + 1, lines.subspan(1));
        if (toLast) {
            Ref& head = MutableRef(at);
            Ref& tail = MutableRef(at + lines.size() - 1);
            const Ref was = head;
            head.hidden = tail.hidden;
            head.end = tail.end;
            tail.hidden = was.hidden;
            tail.end = was.end;
        }
    }
    CompactIfWasteful();
}

char* CodeText::At(uint64_t off, bool chunk) {
    if (!chunk) return buf_.data() + off;
    const uint32_t k = static_cast<uint32_t>(std::bit_width((off >> kChunkShift) + 1)) - 1;
    return chunks_[k].get() + (off - ((uint64_t{kChunkBase} << k) - kChunkBase));
}

void CodeText::ReplaceRun(size_t at, std::span<const std::string_view> lines) {
    if (lines.empty()) return;
    if (at + lines.size() > count_) throw std::logic_error("ReplaceRun past the end of the text");
    erasedAt_ = kNoneErased;
    // Copied aside first: the new texts may lie where the old ones are about to be overwritten.
    staged_.clear();
    for (std::string_view line : lines) {
        if (line.size() >= kInChunk) throw vb::Error(kErrOutOfMemory, "Out of memory");
        staged_.append(line);
    }
    run_.clear();
    holes_.clear();
    const Place p = Locate(at);
    for (size_t n = 0, b = p.block, i = at - p.first; n < lines.size(); ++n, ++i) {
        if (i == blocks_[b].size()) {
            ++b;
            i = 0;
        }
        Ref& r = blocks_[b][i];
        run_.push_back(&r);
        if (Length(r) > 0) holes_.push_back(Hole{r.off, Length(r), (r.len & kInChunk) != 0});
    }
    // The lines of a procedure lie side by side where they were loaded or last written: joined, their
    // room takes the longer lines that replace them nearly whole.  Chunks lie apart in memory, so room
    // is joined within one chunk only.
    const auto chunkOf = [](uint64_t off) { return std::bit_width((off >> kChunkShift) + 1); };
    std::sort(holes_.begin(), holes_.end(),
              [](const Hole& a, const Hole& b) { return a.chunk != b.chunk ? !a.chunk : a.off < b.off; });
    size_t kept = 0;
    for (const Hole& h : holes_) {
        if (kept > 0) {
            Hole& last = holes_[kept - 1];
            if (last.chunk == h.chunk && last.off + last.len == h.off && (!h.chunk || chunkOf(last.off) == chunkOf(h.off))) {
                last.len += h.len;
                continue;
            }
        }
        holes_[kept++] = h;
    }
    holes_.resize(kept);

    // Where each new text goes: the first room that holds it among the next few (the lines come in
    // order, and so does the room).  A text for which there is none goes behind the chunks.
    constexpr size_t kLookAhead = 4;
    Block& placed = scratch_;
    placed.clear();
    inHole_.clear();
    size_t cursor = 0;
    for (std::string_view line : lines) {
        const uint64_t len = line.size();
        Ref r{0, 0, -1, 0};
        bool inHole = false;
        for (size_t j = cursor; len > 0 && j < holes_.size() && j < cursor + kLookAhead; ++j) {
            Hole& h = holes_[j];
            if (h.len < len) continue;
            r = Ref{static_cast<uint32_t>(h.off), static_cast<uint32_t>(len) | (h.chunk ? kInChunk : 0), -1, 0};
            h.off += len;
            h.len -= len;
            inHole = true;
            break;
        }
        while (cursor < holes_.size() && holes_[cursor].len == 0) ++cursor;
        placed.push_back(r);
        inHole_.push_back(inHole);
    }
    // What finds no room is stored before anything is overwritten, so that a failure leaves the lines
    // as they were.
    size_t n = 0;
    try {
        for (size_t from = 0; n < placed.size(); from += lines[n].size(), ++n)
            if (!inHole_[n] && !lines[n].empty()) placed[n] = Store(std::string_view(staged_).substr(from, lines[n].size()));
    } catch (...) {
        for (size_t k = 0; k < n; ++k)
            if (!inHole_[k]) garbage_ += Length(placed[k]);
        throw;
    }
    for (size_t k = 0, from = 0; k < placed.size(); from += lines[k].size(), ++k) {
        Ref& old = *run_[k];
        garbage_ += Length(old);
        if (inHole_[k]) {
            std::memcpy(At(placed[k].off, placed[k].len & kInChunk), staged_.data() + from, lines[k].size());
            garbage_ -= lines[k].size();
        }
        placed[k].hidden = old.hidden;
        placed[k].end = old.end;
        old = placed[k];
    }
    CompactIfWasteful();
}

void CodeText::InsertInLine(size_t at, size_t pos, std::string_view text) {
    const Place p = Locate(at);
    Ref& line = blocks_[p.block][at - p.first];
    const size_t length = Length(line);
    if (pos > length) throw std::logic_error("InsertInLine past the end of the line");
    if (text.empty()) return;
    erasedAt_ = kNoneErased;
    if ((line.len & kInChunk) && !chunks_.empty() && line.off + length == chunkEnd_) {
        const size_t k = chunks_.size() - 1;
        const uint64_t start = (uint64_t{kChunkBase} << k) - kChunkBase;
        const uint64_t limit = (uint64_t{kChunkBase} << (k + 1)) - kChunkBase;
        if (line.off >= start && chunkEnd_ + text.size() <= limit && length + text.size() < kInChunk) {
            char* const at0 = chunks_[k].get() + (line.off - start);
            std::memmove(at0 + pos + text.size(), at0 + pos, length - pos);
            std::memcpy(at0 + pos, text.data(), text.size());
            line.len += static_cast<uint32_t>(text.size());
            chunkEnd_ += text.size();
            chunkBytes_ += text.size();
            return;
        }
    }
    // Written out again behind the rest, where it can grow; the chunks double, so a line typed into
    // moves a few times only.
    const std::string_view old = Text(line);
    std::string joined;
    joined.reserve(length + text.size());
    joined.append(old.substr(0, pos)).append(text).append(old.substr(pos));
    Ref moved = Store(joined);
    // Store may have added a chunk, but blocks do not move: `line` still holds.
    garbage_ += length;
    moved.hidden = line.hidden;
    moved.end = line.end;
    line = moved;
    CompactIfWasteful();
}

void CodeText::SetLineEnd(size_t index, LineEnd end) {
    if (index >= count_) throw std::logic_error("SetLineEnd past the end of the text");
    SetEnd(MutableRef(index), end);
}

CodeText::Ref& CodeText::MutableRef(size_t index) {
    const Place p = Locate(index);
    return blocks_[p.block][index - p.first];
}

void CodeText::CompactIfWasteful() {
    // Rewriting the text costs its live size, so doing it only when half of it is waste keeps
    // edits amortised constant.
    const size_t stored = buf_.size() + chunkBytes_;
    if (garbage_ < 4096 || garbage_ * 2 < stored) return;
    // Offsets are 32 bits; a text that large stays where it is.
    if (stored - garbage_ > std::numeric_limits<uint32_t>::max()) return;
    std::string fresh;
    fresh.reserve(stored - garbage_);
    for (Block& block : blocks_) {
        for (Ref& r : block) {
            const std::string_view t = Text(r);
            r.off = static_cast<uint32_t>(fresh.size());
            r.len = static_cast<uint32_t>(t.size());
            fresh.append(t);
        }
    }
    buf_.swap(fresh);
    chunks_.clear();
    chunkEnd_ = 0;
    chunkBytes_ = 0;
    garbage_ = 0;
}

}  // namespace vbide
