#include "platform/vbide/lang/LangScanner.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/vb/ByteSearch.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/LangText.h"

namespace vbide::lang {
namespace {

// Reads words of one statement: names (also "[bracketed names]") after blanks.
class Words {
  public:
    explicit Words(std::string_view s) : s_(s) {}

    std::string_view Next() {
        // Local copies: the loops below run for nearly every statement of a module.
        const char* const d = s_.data();
        const size_t n = s_.size();
        size_t p = pos_;
        while (p < n && IsBlank(d[p])) ++p;
        const size_t start = p;
        if (p < n && d[p] == '[') {
            size_t close = s_.find(']', p);
            if (close == std::string_view::npos) close = n - 1;
            pos_ = close + 1;
            return s_.substr(start + 1, close - start - 1);
        }
        while (p < n && IsWordChar(d[p])) ++p;
        pos_ = p;
        return std::string_view(d + start, p - start);
    }
    size_t Pos() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }
    std::string_view Rest() const { return s_.substr(pos_); }

  private:
    std::string_view s_;
    size_t pos_ = 0;
};

// Keywords are ASCII letters, so setting the case bit of the text's byte is the whole comparison (a
// byte that is no ASCII letter can never equal a letter that way).  Indexing a million lines turns on
// this being cheap.
bool Is(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if ((Byte(word[i]) | 0x20) != (Byte(keyword[i]) | 0x20)) return false;
    return true;
}

bool IsMonthWord(std::string_view w) {
    static constexpr std::array<std::string_view, 12> months = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    if (Is(w, "AM") || Is(w, "PM") || Is(w, "A") || Is(w, "P")) return true;
    if (w.size() < 3) return false;
    for (std::string_view m : months)
        if (w.size() <= m.size() && EqualNoCase(w, m.substr(0, w.size()))) return true;
    return false;
}

// "#1/2/2000 10:30:00 AM#": the colons inside must not end the statement.  "#" also marks file
// numbers ("Print #1, x: Close #1") and type suffixes, so only a plausible date counts.
bool IsDateLiteral(std::string_view body) {
    bool digit = false;
    size_t i = 0;
    while (i < body.size()) {
        char c = body[i];
        if (IsDigit(c)) {
            digit = true;
            ++i;
        } else if (IsLetter(c)) {
            size_t start = i;
            while (i < body.size() && IsLetter(body[i])) ++i;
            if (!IsMonthWord(body.substr(start, i - start))) return false;
        } else if (c == ' ' || c == '/' || c == '-' || c == ':' || c == '.' || c == ',') {
            ++i;
        } else {
            return false;
        }
    }
    return digit;
}

// Hands each part of "a, b(1, 2) As T, c" split at the commas outside parentheses and strings to
// `part`.
template <typename F>
void ForEachTopLevel(std::string_view s, F&& part) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            size_t close = s.find('"', i + 1);
            i = close == std::string_view::npos ? s.size() - 1 : close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth > 0) --depth;
        } else if (c == ',' && depth == 0) {
            part(s.substr(start, i - start));
            start = i + 1;
        }
    }
    part(s.substr(start));
}

void AddVariableNames(std::string_view declarators, Statement& st) {
    ForEachTopLevel(declarators, [&](std::string_view part) {
        Words w(part);
        std::string_view name = w.Next();
        if (Is(name, "WithEvents")) name = w.Next();
        if (!name.empty()) st.names.push_back(name);
    });
}

bool IsDefType(std::string_view w) {
    static constexpr std::array<std::string_view, 12> defs = {"DefBool",   "DefByte", "DefInt", "DefLng",
                                                              "DefLngLng", "DefCur",  "DefSng", "DefDbl",
                                                              "DefDec",    "DefDate", "DefStr", "DefObj"};
    if (Is(w, "DefVar")) return true;
    for (std::string_view d : defs)
        if (Is(w, d)) return true;
    return false;
}

// Three bytes folded the way Is() folds them, as one number to switch on.
constexpr uint32_t Prefix(char a, char b, char c) {
    return static_cast<uint32_t>(Byte(a) | 0x20) << 16 | static_cast<uint32_t>(Byte(b) | 0x20) << 8 |
           static_cast<uint32_t>(Byte(c) | 0x20);
}

// Whether a statement starting at `p` (`size` bytes left, the first not blank) can open with one of
// the keywords Classify looks for, judged by their first three letters.  Most statements are
// assignments and calls and stop here.  A "[name]" is passed on.
bool MayBeKeyword(const char* p, size_t size, bool boundsOnly) {
    if (p[0] == '[') return true;
    if (size < 3) return false;  // every keyword Classify starts with has three letters or more
    switch (Prefix(p[0], p[1], p[2])) {
        // Those that can open a procedure header or end.
        case Prefix('p', 'u', 'b'):
        case Prefix('p', 'r', 'i'):
        case Prefix('p', 'r', 'o'):
        case Prefix('f', 'r', 'i'):
        case Prefix('f', 'u', 'n'):
        case Prefix('s', 't', 'a'):
        case Prefix('s', 'u', 'b'):
        case Prefix('e', 'n', 'd'):
            return true;
        // Declarations; "Dim" and "Global" also open no procedure.
        case Prefix('d', 'i', 'm'):
        case Prefix('g', 'l', 'o'):
        case Prefix('d', 'e', 'c'):
        case Prefix('d', 'e', 'f'):
        case Prefix('e', 'v', 'e'):
        case Prefix('e', 'n', 'u'):
        case Prefix('t', 'y', 'p'):
        case Prefix('c', 'o', 'n'):
        case Prefix('o', 'p', 't'):
        case Prefix('i', 'm', 'p'):
            return !boundsOnly;
        default:
            return false;
    }
}

// Whether `size` bytes at `p` hold a ':'.  Asked of nearly every line inside a procedure, most of
// them short, where a library call costs more than eight bytes at a time here.
bool HasColon(const char* p, size_t size) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        if (vb::bytes::ByteMarks(vb::bytes::Load8(p + i), ':') != 0) return true;
    }
    for (; i < size; ++i)
        if (p[i] == ':') return true;
    return false;
}

// The words Classify looks for.  Telling a word by its length and first letter costs one or two
// comparisons where testing each keyword in turn cost a dozen, for nearly every statement.
enum class Kw {
    None,
    Public,
    Private,
    Friend,
    Global,
    Dim,
    Static,
    Sub,
    Function,
    Property,
    Get,
    Let,
    Set,
    Declare,
    PtrSafe,
    Event,
    Type,
    Enum,
    Const,
    End,
    Option,
    Implements,
    DefType,  // DefBool ... DefVar
};

Kw Identify(std::string_view w) {
    if (w.size() < 3 || w.size() > 10) return Kw::None;
    const int c = Byte(w[0]) | 0x20;
    auto one = [&](std::string_view k, Kw kw) { return Is(w, k) ? kw : Kw::None; };
    switch (w.size()) {
        case 3:
            switch (c) {
                case 'd':
                    return one("Dim", Kw::Dim);
                case 's':
                    return Is(w, "Sub") ? Kw::Sub : one("Set", Kw::Set);
                case 'e':
                    return one("End", Kw::End);
                case 'g':
                    return one("Get", Kw::Get);
                case 'l':
                    return one("Let", Kw::Let);
                default:
                    return Kw::None;
            }
        case 4:
            if (c == 't') return one("Type", Kw::Type);
            if (c == 'e') return one("Enum", Kw::Enum);
            return Kw::None;
        case 5:
            if (c == 'c') return one("Const", Kw::Const);
            if (c == 'e') return one("Event", Kw::Event);
            return Kw::None;
        case 6:
            switch (c) {
                case 'p':
                    return one("Public", Kw::Public);
                case 'f':
                    return one("Friend", Kw::Friend);
                case 'g':
                    return one("Global", Kw::Global);
                case 's':
                    return one("Static", Kw::Static);
                case 'o':
                    return one("Option", Kw::Option);
                case 'd':
                    return IsDefType(w) ? Kw::DefType : Kw::None;
                default:
                    return Kw::None;
            }
        case 7:
            switch (c) {
                case 'p':
                    return Is(w, "Private") ? Kw::Private : one("PtrSafe", Kw::PtrSafe);
                case 'd':
                    return Is(w, "Declare") ? Kw::Declare : IsDefType(w) ? Kw::DefType : Kw::None;
                default:
                    return Kw::None;
            }
        case 8:
            if (c == 'f') return one("Function", Kw::Function);
            if (c == 'p') return one("Property", Kw::Property);
            return Kw::None;
        case 9:
            return c == 'd' && IsDefType(w) ? Kw::DefType : Kw::None;
        case 10:
            return c == 'i' ? one("Implements", Kw::Implements) : Kw::None;
        default:
            return Kw::None;
    }
}

long HeaderScope(Kw scope) {
    if (scope == Kw::Private) return vbext_Private;
    if (scope == Kw::Friend) return vbext_Friend;
    return vbext_Public;
}

// Classifies one statement (no comment, no line number).  Returns false for everything that does not
// shape the module.
bool Classify(std::string_view stmt, Statement& st, bool boundsOnly) {
    Words w(stmt);
    std::string_view word = w.Next();
    if (word.empty()) return false;  // also "#If", "#Const" and other directives: '#' starts no word
    Kw kw = Identify(word);

    Kw scope = Kw::None;
    size_t wordStart = 0;  // where `word` begins (blanks before it included)
    if (kw == Kw::Public || kw == Kw::Private || kw == Kw::Friend || kw == Kw::Global || kw == Kw::Dim) {
        scope = kw;
        wordStart = w.Pos();
        word = w.Next();
        kw = Identify(word);
    }
    bool isStatic = false;
    if (kw == Kw::Static) {
        isStatic = true;
        wordStart = w.Pos();
        word = w.Next();
        kw = Identify(word);
    }
    const bool dim = scope == Kw::Dim;
    const bool noScope = scope == Kw::None;

    if (kw == Kw::Sub || kw == Kw::Function || kw == Kw::Property) {
        if (dim || scope == Kw::Global) return false;
        st.kind = StmtKind::ProcHeader;
        st.procKind = vbext_pk_Proc;
        if (kw == Kw::Property) {
            const Kw part = Identify(w.Next());
            if (part == Kw::Get)
                st.procKind = vbext_pk_Get;
            else if (part == Kw::Let)
                st.procKind = vbext_pk_Let;
            else if (part == Kw::Set)
                st.procKind = vbext_pk_Set;
            else
                return false;
        }
        std::string_view name = w.Next();
        if (name.empty()) return false;
        st.scope = HeaderScope(scope);
        st.scoped = scope != Kw::None || isStatic;
        st.names.push_back(name);
        return true;
    }
    if (isStatic) return false;  // a Static variable is local to a procedure
    if (boundsOnly && (!noScope || kw != Kw::End)) return false;

    if (kw == Kw::Declare) {
        if (dim || scope == Kw::Friend) return false;
        kw = Identify(w.Next());
        if (kw == Kw::PtrSafe) kw = Identify(w.Next());
        if (kw != Kw::Sub && kw != Kw::Function) return false;
        std::string_view name = w.Next();
        if (name.empty()) return false;
        st.kind = StmtKind::Declare;
        st.scope = scope == Kw::Private ? vbext_Private : vbext_Public;
        st.names.push_back(name);
        return true;
    }
    if (kw == Kw::Event) {
        if (dim || scope == Kw::Friend) return false;
        std::string_view name = w.Next();
        if (name.empty()) return false;
        st.kind = StmtKind::Event;
        st.scope = scope == Kw::Private ? vbext_Private : vbext_Public;
        st.names.push_back(name);
        return true;
    }
    if ((kw == Kw::Type || kw == Kw::Enum) && !dim && scope != Kw::Friend) {
        st.kind = StmtKind::BlockBegin;
        return true;
    }
    if (kw == Kw::Const) {
        if (scope == Kw::Friend) return false;
        st.kind = StmtKind::Consts;
        st.scope = (scope == Kw::Public || scope == Kw::Global) ? vbext_Public : vbext_Private;
        ForEachTopLevel(w.Rest(), [&](std::string_view part) {
            Words pw(part);
            std::string_view name = pw.Next();
            if (!name.empty()) st.names.push_back(name);
        });
        return true;
    }
    if (noScope) {
        if (kw == Kw::End) {
            const Kw what = Identify(w.Next());
            if (what == Kw::Sub || what == Kw::Function || what == Kw::Property) {
                st.kind = StmtKind::ProcEnd;
                return true;
            }
            if (what == Kw::Type || what == Kw::Enum) {
                st.kind = StmtKind::BlockEnd;
                return true;
            }
            return false;
        }
        if (kw == Kw::Option || kw == Kw::Implements || kw == Kw::DefType) {
            st.kind = StmtKind::OtherDecl;
            return true;
        }
        return false;
    }
    if (scope == Kw::Friend) return false;
    // Dim / Private / Public / Global followed by the declarators ("WithEvents x As T, y").
    st.kind = StmtKind::Variables;
    st.scope = (scope == Kw::Public || scope == Kw::Global) ? vbext_Public : vbext_Private;
    AddVariableNames(stmt.substr(wordStart), st);
    if (st.names.empty()) return false;
    return true;
}

// The bytes that can end a statement or hide one: strings, comments, separators, [names], #dates#.
constexpr auto kSpecial = [] {
    std::array<bool, 256> t{};
    for (char c : {'"', '\'', ':', '[', '#'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// The first position from `i` holding one of the bytes of kSpecial, or `n`.  Eight bytes at a time:
// the lines with a ':' are scanned whole, and a byte loop was most of the cost of scanning them.
size_t SkipPlain(const char* p, size_t i, size_t n) {
    using namespace vb::bytes;
    // The lowest mark of each is a true one, so the lowest mark of the union is the first special byte.
    for (; kMarksInOrder && i + 8 <= n; i += 8) {
        const uint64_t x = Load8(p + i);
        const uint64_t m = ByteMarks(x, '"') | ByteMarks(x, '\'') | ByteMarks(x, ':') | ByteMarks(x, '[') |
                           ByteMarks(x, '#');
        if (m != 0) return i + FirstMarked(m);
    }
    while (i < n && !kSpecial[Byte(p[i])]) ++i;
    return i;
}

// Whether `s` holds, in any letter case, one of the words a statement inside a procedure can be
// told by: Sub, Function, Property (headers and their ends) and Type, Enum (the ends of blocks).
// Each of them has a 'u' or a 'y', which are looked for many bytes at a time; only those are
// checked.  Most lines of a procedure hold none of these words and need no further reading.
bool MayBoundProc(std::string_view s) {
    const char* const p = s.data();
    const size_t n = s.size();
    const auto at = [&](size_t i, size_t back, std::string_view word) {
        return i >= back && word.size() <= n - (i - back) &&
               Is(std::string_view(p + i - back, word.size()), word);
    };
    const auto check = [&](size_t i) {
        const int c = Byte(p[i]) | 0x20;
        if (c == 'u') return at(i, 1, "sub") || at(i, 1, "function") || at(i, 2, "enum");
        if (c == 'y') return at(i, 7, "property") || at(i, 1, "type");
        return false;
    };
    using namespace vb::bytes;
    size_t i = 0;
    // Sixteen bytes at a time: the long statements continued over several lines are read whole at
    // every edit of one of their lines.
    for (; i + 16 <= n; i += 16) {
        for (uint32_t m = CaselessMatchMask16(p + i, 'u', 'y'); m != 0; m &= m - 1)
            if (check(i + FirstOfMask(m))) return true;
    }
    for (; kMarksInOrder && i + 8 <= n; i += 8) {
        const uint64_t x = Load8(p + i) | kCaseBits;  // as Is() sets it
        // Every true 'u' or 'y' is marked; a false mark (only ever above a true one) fails the check.
        for (uint64_t m = ByteMarks(x, 'u') | ByteMarks(x, 'y'); m != 0; m &= m - 1)
            if (check(i + FirstMarked(m))) return true;
    }
    for (; i < n; ++i)
        if (check(i)) return true;
    return false;
}

bool StartsWithRem(std::string_view s, size_t i) {
    if (s.size() - i < 3 || !Is(s.substr(i, 3), "Rem")) return false;
    return s.size() - i == 3 || !IsWordChar(s[i + 3]);
}

}  // namespace

namespace {

void Scan(std::string_view t, std::vector<Statement>& out, bool boundsOnly, ScanEnd* end) {
    out.clear();
    if (boundsOnly && !MayBoundProc(t)) return;
    const size_t n = t.size();
    size_t i = 0;
    bool first = true;
    while (i < n) {
        while (i < n && IsBlank(t[i])) ++i;
        if (first) {
            // A line number in the first column ("100:" or "10  y = 1") is no statement.
            size_t d = i;
            while (d < n && IsDigit(t[d])) ++d;
            if (d > i && (d == n || IsBlank(t[d]) || t[d] == ':')) i = d;
            while (i < n && IsBlank(t[i])) ++i;
            first = false;
        }
        if (end) *end = ScanEnd{i, false, false};
        if (i >= n || t[i] == '\'' || ((Byte(t[i]) | 0x20) == 'r' && StartsWithRem(t, i))) {
            if (end) end->comment = i < n;
            return;
        }

        const size_t start = i;
        const bool mayShape = MayBeKeyword(t.data() + start, n - start, boundsOnly);
        if (end) end->lastMayShape = mayShape;
        if (boundsOnly && !HasColon(t.data() + start, n - start)) {
            // Inside a procedure, without a ':' anywhere the rest is one statement, perhaps followed
            // by a comment; only its first words matter, and they end before any comment, so the
            // statement's end need not be found.
            if (mayShape) {
                Statement st{StmtKind::OtherDecl, 0, vbext_Public, {}};
                if (Classify(t.substr(start), st, true)) out.push_back(std::move(st));
            }
            return;
        }
        bool comment = false;
        while (i < n) {
            // Most bytes mean nothing here; skip to the next one that may.
            i = SkipPlain(t.data(), i, n);
            if (i >= n) break;
            char c = t[i];
            if (c == '"') {
                size_t close = t.find('"', i + 1);
                i = close == std::string_view::npos ? n : close + 1;
                continue;
            }
            if (c == '\'') {
                comment = true;
                break;
            }
            if (c == ':') {
                if (i + 1 < n && t[i + 1] == '=') {  // named argument "x:=1"
                    i += 2;
                    continue;
                }
                break;
            }
            if (c == '[') {
                size_t close = t.find(']', i + 1);
                i = close == std::string_view::npos ? n : close + 1;
                continue;
            }
            if (c == '#' && i > start && !IsWordChar(t[i - 1])) {
                size_t close = t.find('#', i + 1);
                if (close != std::string_view::npos && IsDateLiteral(t.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            ++i;
        }
        if (mayShape) {
            Statement st{StmtKind::OtherDecl, 0, vbext_Public, {}};
            if (Classify(t.substr(start, i - start), st, boundsOnly)) out.push_back(std::move(st));
        }
        if (comment) {
            if (end) end->comment = true;
            return;
        }
        // An empty statement behind a ':' that ends the line.
        if (end && i + 1 >= n && i < n) *end = ScanEnd{n, false, false};
        ++i;  // past the ':'
    }
}

}  // namespace

void ScanLogicalLine(std::string_view t, std::vector<Statement>& out, bool boundsOnly) {
    Scan(t, out, boundsOnly, nullptr);
}

void ScanLogicalLine(std::string_view t, std::vector<Statement>& out, ScanEnd& end) {
    end = ScanEnd{t.size(), false, false};
    Scan(t, out, false, &end);
}

bool IsBlankOrComment(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    return i == line.size() || line[i] == '\'' || StartsWithRem(line, i);
}

void AppendPhysical(std::string& logical, std::string_view physical) {
    if (!Continues(physical)) {
        logical.append(physical);
        return;
    }
    while (IsBlank(physical.back())) physical.remove_suffix(1);
    physical.remove_suffix(1);  // the "_"
    logical.append(physical);
    logical.push_back(' ');
}

}  // namespace vbide::lang
