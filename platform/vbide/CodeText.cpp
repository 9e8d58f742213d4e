#include "platform/vbide/CodeText.h"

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
    if (!buf_.empty() && text.data() >= buf_.data() && text.data() < buf_.data() + buf_.size()) {
        std::string copy(text);  // the append below may move the buffer `text` points into
        return Store(copy);
    }
    if (buf_.size() + text.size() > std::numeric_limits<uint32_t>::max())
        throw vb::Error(kErrOutOfMemory, "Out of memory");
    Ref r{static_cast<uint32_t>(buf_.size()), static_cast<uint32_t>(text.size()), -1};
    buf_.append(text);
    return r;
}

void CodeText::Load(std::vector<std::string> raw) {
    buf_.clear();
    refs_.clear();
    hidden_.clear();
    leading_.clear();
    garbage_ = 0;
    size_t total = 0;
    for (const std::string& l : raw) total += l.size();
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
        out.emplace_back(std::string_view(buf_).substr(r.off, r.len));
        if (r.hidden >= 0)
            for (const std::string& h : hidden_[static_cast<size_t>(r.hidden)]) out.push_back(h);
    }
    return out;
}

void CodeText::Insert(size_t at, const std::vector<std::string_view>& lines) {
    std::vector<Ref> added;
    added.reserve(lines.size());
    for (std::string_view l : lines) added.push_back(Store(l));
    refs_.insert(refs_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

void CodeText::Erase(size_t at, size_t count) {
    auto first = refs_.begin() + static_cast<std::ptrdiff_t>(at);
    auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto it = first; it != last; ++it) {
        garbage_ += it->len;
        if (it->hidden >= 0) hidden_[static_cast<size_t>(it->hidden)].clear();
    }
    refs_.erase(first, last);
    CompactIfWasteful();
}

void CodeText::Replace(size_t at, const std::vector<std::string_view>& lines) {
    int32_t hidden = refs_[at].hidden;
    garbage_ += refs_[at].len;
    Ref first = Store(lines.front());
    first.hidden = hidden;
    refs_[at] = first;
    if (lines.size() > 1) Insert(at + 1, std::vector<std::string_view>(lines.begin() + 1, lines.end()));
    CompactIfWasteful();
}

void CodeText::CompactIfWasteful() {
    // Rewriting the buffer costs its live size, so doing it only when half of it is waste keeps
    // edits amortised constant.
    if (garbage_ < 4096 || garbage_ * 2 < buf_.size()) return;
    std::string fresh;
    fresh.reserve(buf_.size() - garbage_);
    for (Ref& r : refs_) {
        uint32_t off = static_cast<uint32_t>(fresh.size());
        fresh.append(buf_, r.off, r.len);
        r.off = off;
    }
    buf_.swap(fresh);
    garbage_ = 0;
}

}  // namespace vbide
