#include "platform/vbide/CodeText.h"

#include <cstring>
#include <limits>

#include "platform/vb/Error.h"
#include "platform/vbide/LangText.h"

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
    Ref r{static_cast<uint32_t>(chunkEnd_), static_cast<uint32_t>(text.size()) | kInChunk, -1};
    chunkEnd_ += text.size();
    chunkBytes_ += text.size();
    return r;
}

void CodeText::Load(std::vector<std::string> raw) {
    buf_.clear();
    refs_.clear();
    hidden_.clear();
    leading_.clear();
    chunks_.clear();
    chunkEnd_ = 0;
    chunkBytes_ = 0;
    garbage_ = 0;
    size_t total = 0;
    for (const std::string& l : raw) total += l.size();
    // Sized exactly, with no room for edits: room here was paid for in resident memory by every
    // module loaded, edited or not (edits go to the chunks).
    buf_.reserve(total);
    refs_.reserve(raw.size());
    for (std::string& l : raw) {
        if (IsAttributeLine(l)) {
            if (refs_.empty()) {
                leading_.push_back(std::move(l));
                continue;
            }
            Ref& last = refs_.back();
            if (last.hidden < 0) {
                last.hidden = static_cast<int32_t>(hidden_.size());
                hidden_.emplace_back();
            }
            hidden_[static_cast<size_t>(last.hidden)].push_back(std::move(l));
            continue;
        }
        // Store() without its guard against `text` lying in the buffer: these lines never do.
        if (buf_.size() + l.size() > std::numeric_limits<uint32_t>::max())
            throw vb::Error(kErrOutOfMemory, "Out of memory");
        refs_.push_back(Ref{static_cast<uint32_t>(buf_.size()), static_cast<uint32_t>(l.size()), -1});
        buf_.append(l);
    }
}

std::vector<std::string> CodeText::Save() const {
    std::vector<std::string> out(leading_);
    out.reserve(leading_.size() + refs_.size());
    for (const Ref& r : refs_) {
        out.emplace_back(Text(r));
        if (r.hidden >= 0)
            for (const std::string& h : hidden_[static_cast<size_t>(r.hidden)]) out.push_back(h);
    }
    return out;
}

void CodeText::Insert(size_t at, std::span<const std::string_view> lines) {
    // Filled in place, not gathered first: an edit inserts a line or a few, and a heap block for
    // them cost as much as storing them.
    const auto first = refs_.begin() + static_cast<std::ptrdiff_t>(at);
    refs_.insert(first, lines.size(), Ref{0, 0, -1});
    try {
        for (size_t i = 0; i < lines.size(); ++i) refs_[at + i] = Store(lines[i]);
    } catch (...) {
        const auto begin = refs_.begin() + static_cast<std::ptrdiff_t>(at);
        refs_.erase(begin, begin + static_cast<std::ptrdiff_t>(lines.size()));
        throw;
    }
}

void CodeText::Erase(size_t at, size_t count) {
    auto first = refs_.begin() + static_cast<std::ptrdiff_t>(at);
    auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto it = first; it != last; ++it) {
        garbage_ += Length(*it);
        if (it->hidden >= 0) hidden_[static_cast<size_t>(it->hidden)].clear();
    }
    refs_.erase(first, last);
    CompactIfWasteful();
}

void CodeText::Replace(size_t at, std::span<const std::string_view> lines) {
    int32_t hidden = refs_[at].hidden;
    garbage_ += Length(refs_[at]);
    Ref first = Store(lines.front());
    first.hidden = hidden;
    refs_[at] = first;
    if (lines.size() > 1) Insert(at + 1, lines.subspan(1));
    CompactIfWasteful();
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
    for (Ref& r : refs_) {
        const std::string_view t = Text(r);
        r.off = static_cast<uint32_t>(fresh.size());
        r.len = static_cast<uint32_t>(t.size());
        fresh.append(t);
    }
    buf_.swap(fresh);
    chunks_.clear();
    chunkEnd_ = 0;
    chunkBytes_ = 0;
    garbage_ = 0;
}

}  // namespace vbide
