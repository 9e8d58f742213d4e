#include "platform/vbide/lang/CodeFind.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/vbide/lang/CodeText.h"
#include "platform/vbide/lang/LangText.h"

namespace vbide {
namespace {

bool SameChar(char a, char b, bool matchCase) {
    return matchCase ? a == b : lang::Fold(a) == lang::Fold(b);
}

// Wildcards of the editor's pattern search, as in the language's Like: ? one character, * any run,
// # one digit, [list] / [!list] one character of (not of) a list with a-z ranges.
class Pattern {
  public:
    Pattern(std::string_view p, bool matchCase) : matchCase_(matchCase) {
        for (size_t i = 0; i < p.size(); ++i) {
            Item it;
            char c = p[i];
            if (c == '*') {
                it.kind = Item::Star;
            } else if (c == '?') {
                it.kind = Item::Any;
            } else if (c == '#') {
                it.kind = Item::Digit;
            } else if (c == '[' && p.find(']', i + 1) != std::string_view::npos) {
                size_t close = p.find(']', i + 1);
                it.kind = Item::List;
                std::string_view list = p.substr(i + 1, close - i - 1);
                if (!list.empty() && list[0] == '!') {
                    it.negate = true;
                    list.remove_prefix(1);
                }
                it.list = std::string(list);
                i = close;
            } else {
                it.kind = Item::Char;
                it.ch = c;
            }
            items_.push_back(std::move(it));
        }
    }

    // The longest match of the whole pattern starting at `from` and ending at or before `limit`
    // (exclusive end), or npos.  The states are pattern positions, stepped over the text together,
    // so a line costs its length times the pattern's.
    size_t LongestMatch(std::string_view s, size_t from, size_t limit) const {
        const size_t m = items_.size();
        std::vector<char> cur(m + 1, 0), next(m + 1, 0);
        cur[0] = 1;
        Close(cur);
        size_t best = cur[m] ? from : std::string_view::npos;
        for (size_t pos = from; pos < limit; ++pos) {
            std::fill(next.begin(), next.end(), 0);
            bool any = false;
            for (size_t k = 0; k < m; ++k) {
                if (!cur[k]) continue;
                const Item& it = items_[k];
                if (it.kind == Item::Star) {
                    next[k] = 1;
                    any = true;
                } else if (Accepts(it, s[pos])) {
                    next[k + 1] = 1;
                    any = true;
                }
            }
            if (!any) break;
            Close(next);
            cur.swap(next);
            if (cur[m]) best = pos + 1;
        }
        return best;
    }

  private:
    struct Item {
        enum Kind { Char, Any, Digit, Star, List } kind = Char;
        char ch = 0;
        bool negate = false;
        std::string list;
    };

    // A star may also match nothing.
    void Close(std::vector<char>& states) const {
        for (size_t k = 0; k < items_.size(); ++k)
            if (states[k] && items_[k].kind == Item::Star) states[k + 1] = 1;
    }

    bool Accepts(const Item& it, char c) const {
        switch (it.kind) {
            case Item::Char:
                return SameChar(it.ch, c, matchCase_);
            case Item::Any:
                return true;
            case Item::Digit:
                return lang::IsDigit(c);
            case Item::Star:
                return false;
            case Item::List: {
                bool in = false;
                const std::string& l = it.list;
                for (size_t i = 0; i < l.size() && !in; ++i) {
                    if (i + 2 < l.size() && l[i + 1] == '-') {
                        unsigned char lo = lang::Byte(l[i]), hi = lang::Byte(l[i + 2]);
                        unsigned char b = lang::Byte(c), fb = lang::Byte(lang::Fold(c));
                        in = (b >= lo && b <= hi) || (!matchCase_ && fb >= lang::Byte(lang::Fold(l[i])) &&
                                                      fb <= lang::Byte(lang::Fold(l[i + 2])));
                        i += 2;
                    } else {
                        in = SameChar(l[i], c, matchCase_);
                    }
                }
                return in != it.negate;
            }
        }
        return false;
    }

    bool matchCase_;
    std::vector<Item> items_;
};

// For each byte, the bytes that compare equal to it when letter case is ignored: one, two (a letter's
// cases), or more (count 3: too many to search for).
struct FoldClass {
    char bytes[2];
    int count;
};
const std::array<FoldClass, 256>& FoldClasses() {
    static const std::array<FoldClass, 256> classes = [] {
        std::array<FoldClass, 256> t{};
        for (int a = 0; a < 256; ++a) {
            FoldClass& f = t[static_cast<size_t>(a)];
            f.count = 0;
            for (int b = 0; b < 256 && f.count <= 2; ++b) {
                if (!SameChar(static_cast<char>(a), static_cast<char>(b), false)) continue;
                if (f.count < 2) f.bytes[f.count] = static_cast<char>(b);
                ++f.count;
            }
        }
        return t;
    }();
    return classes;
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

bool WholeWordAt(std::string_view line, size_t begin, size_t end) {
    if (begin > 0 && lang::IsWordChar(line[begin - 1])) return false;
    if (end < line.size() && lang::IsWordChar(line[end])) return false;
    return true;
}

}  // namespace

bool CodeFind(const CodeText& text, const std::string& target, CodeFindRange& range,
              const CodeFindOptions& options) {
    if (target.empty()) return false;
    std::optional<Pattern> pattern;
    if (options.patternSearch) pattern.emplace(target, options.matchCase);
    // A plain search jumps from one occurrence of an anchor byte to the next with the library's
    // search.  The anchor is the target's first character that has no other letter case and is no
    // blank (rarer in code than letters: the "0" of "On Error Goto 0"), else its first character;
    // the bytes that compare equal to it are one or two (a letter's two cases).
    const auto variants = [&](char ch, char(&into)[2]) {
        if (options.matchCase) {
            into[0] = into[1] = ch;
            return 1;
        }
        const FoldClass& fold = FoldClasses()[lang::Byte(ch)];
        into[0] = fold.bytes[0];
        into[1] = fold.bytes[1];
        return fold.count;
    };
    size_t anchor = 0;
    char anchors[2] = {target[0], target[0]};
    int anchorCount = variants(target[0], anchors);
    for (size_t k = 1; k < target.size() && (anchorCount != 1 || IsBlankChar(target[0])); ++k) {
        char v[2];
        if (IsBlankChar(target[k]) || variants(target[k], v) != 1) continue;
        anchor = k;
        anchors[0] = anchors[1] = v[0];
        anchorCount = 1;
        break;
    }
    // The next position >= from where the target could begin, going by its anchor.
    const auto nextCandidate = [&](std::string_view s, size_t from) {
        if (anchorCount > 2) return from;  // no byte to jump to: every position is tried
        const size_t at = from + anchor;
        size_t p = s.find(anchors[0], at);
        if (anchorCount == 2) p = std::min(p, s.find(anchors[1], at));
        return p == std::string_view::npos ? p : p - anchor;
    };
    for (long line = range.startLine; line <= range.endLine; ++line) {
        std::string_view s = text.Line(static_cast<size_t>(line - 1));
        size_t from = line == range.startLine ? static_cast<size_t>(range.startColumn - 1) : 0;
        size_t limit = s.size();
        if (line == range.endLine && static_cast<size_t>(range.endColumn) < limit)
            limit = static_cast<size_t>(range.endColumn);
        if (!pattern) {
            for (size_t begin = nextCandidate(s, from);
                 begin != std::string_view::npos && begin <= limit && limit - begin >= target.size();
                 begin = nextCandidate(s, begin + 1)) {
                bool same = true;
                for (size_t k = 0; k < target.size() && same; ++k)
                    same = (k == anchor && anchorCount <= 2) ||
                           SameChar(target[k], s[begin + k], options.matchCase);
                if (!same) continue;
                const size_t end = begin + target.size();
                if (options.wholeWord && !WholeWordAt(s, begin, end)) continue;
                range = CodeFindRange{line, static_cast<long>(begin) + 1, line, static_cast<long>(end) + 1};
                return true;
            }
            continue;
        }
        for (size_t begin = from; begin <= limit; ++begin) {
            size_t end = pattern->LongestMatch(s, begin, limit);
            if (end == begin) end = std::string_view::npos;  // an empty match is none
            if (end == std::string_view::npos) continue;
            if (options.wholeWord && !WholeWordAt(s, begin, end)) continue;
            range = CodeFindRange{line, static_cast<long>(begin) + 1, line, static_cast<long>(end) + 1};
            return true;
        }
    }
    return false;
}

}  // namespace vbide
