/*
 * Splits a logical line into statements at colons outside strings, [names] and date literals,
 * stops at a comment, and classifies each statement by its leading keywords. ScanLogicalLine walks
 * the bytes, jumping between the bytes flagged in kSpecial, and hands each statement's text to
 * Classify. Classify reads it word by word through Words and fills a Statement with kind, scope
 * and declared names. With boundsOnly set, only procedure headers and unscoped End statements get
 * past the early exit.
 */
#include "platform/vbide/LangScanner.h"

#include <array>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/LangText.h"

namespace vbide::lang {
namespace {

// Reads words of one statement: names (also "[bracketed names]") after blanks.
class Words {
  public:
    explicit Words(std::string_view s) : s_(s) {}

    // Blanks are skipped first; a bracketed name comes back without its brackets. At any other
    // byte that is no word character, such as '(' or '=', it returns an empty view and does not
    // move, so for "Sub Foo(x)" the calls give "Sub", "Foo", then "".
    std::string_view Next() {
        while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
        size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '[') {
            size_t close = s_.find(']', pos_);
            if (close == std::string_view::npos) close = s_.size() - 1;
            pos_ = close + 1;
            return s_.substr(start + 1, close - start - 1);
        }
        while (pos_ < s_.size() && IsWordChar(s_[pos_])) ++pos_;
        return s_.substr(start, pos_ - start);
    }
    size_t Pos() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }
    // Used after reading the keywords, e.g. the text after "Const" that holds the declarators.
    std::string_view Rest() const { return s_.substr(pos_); }

  private:
    std::string_view s_;
    size_t pos_ = 0;
};

// Keywords are ASCII letters, so setting the case bit of the text's byte is the whole comparison (a
// byte that is no ASCII letter can never equal a letter that way).  Indexing a million lines turns on
// this being cheap.
bool Is(std::string_view word, std::string_view keyword) {
    // The length test comes first, so the loop indexes both views within range; "sub" matches
    // "Sub" because 's' and 'S' differ only in bit 0x20.
    if (word.size() != keyword.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if ((Byte(word[i]) | 0x20) != (Byte(keyword[i]) | 0x20)) return false;
    return true;
}

// Takes the AM/PM markers and any prefix of at least three letters of a month name, so "Jan",
// "Sept" and "December" pass while "Ja" does not.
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
    // Digit runs set the flag, letter runs must be month words, the listed separators pass, and
    // any other byte rejects. "1/2/2000 10:30:00 AM" passes; the body of "Print #1, x: Close #1"
    // is "1, x: Close ", which fails at "x". An empty body has no digit and fails.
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

// Splits "a, b(1, 2) As T, c" at the commas outside parentheses and strings.
std::vector<std::string_view> SplitTopLevel(std::string_view s) {
    // Parts keep their leading blanks and at least one part always comes back: "a, b(1, 2) As T,
    // c" gives "a", " b(1, 2) As T" and " c". An unterminated string runs to the end.
    std::vector<std::string_view> parts;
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
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

// The first word of each declarator is its name: "WithEvents x As T, y" yields x and y; an empty
// part, as after a trailing comma, adds nothing.
void AddVariableNames(std::string_view declarators, Statement& st) {
    for (std::string_view part : SplitTopLevel(declarators)) {
        Words w(part);
        std::string_view name = w.Next();
        if (Is(name, "WithEvents")) name = w.Next();
        if (!name.empty()) st.names.emplace_back(name);
    }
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

// No scope word and "Public" both give Public; Global and Dim never reach here, as headers with
// them are rejected.
long HeaderScope(std::string_view scopeWord) {
    if (Is(scopeWord, "Private")) return vbext_Private;
    if (Is(scopeWord, "Friend")) return vbext_Friend;
    return vbext_Public;
}

// Classifies one statement (no comment, no line number).  Returns false for everything that does not
// shape the module.
bool Classify(std::string_view stmt, Statement& st, bool boundsOnly) {
    Words w(stmt);
    std::string_view word = w.Next();
    if (word.empty()) return false;  // also "#If", "#Const" and other directives: '#' starts no word

    std::string_view scopeWord;
    size_t wordStart = 0;  // where `word` begins (blanks before it included)
    // Dim counts as a scope word so that "Dim x" reaches the variable branch below.
    if (Is(word, "Public") || Is(word, "Private") || Is(word, "Friend") || Is(word, "Global") ||
        Is(word, "Dim")) {
        scopeWord = word;
        wordStart = w.Pos();
        word = w.Next();
    }
    bool isStatic = false;
    // Static may follow a scope word, so "Private Static Sub F" is still a header.
    if (Is(word, "Static")) {
        isStatic = true;
        wordStart = w.Pos();
        word = w.Next();
    }
    const bool dim = Is(scopeWord, "Dim");
    const bool noScope = scopeWord.empty();

    if (Is(word, "Sub") || Is(word, "Function") || Is(word, "Property")) {
        if (dim || Is(scopeWord, "Global")) return false;
        st.kind = StmtKind::ProcHeader;
        st.procKind = vbext_pk_Proc;
        // "Property" without Get, Let or Set is no header.
        if (Is(word, "Property")) {
            std::string_view part = w.Next();
            if (Is(part, "Get"))
                st.procKind = vbext_pk_Get;
            else if (Is(part, "Let"))
                st.procKind = vbext_pk_Let;
            else if (Is(part, "Set"))
                st.procKind = vbext_pk_Set;
            else
                return false;
        }
        std::string_view name = w.Next();
        if (name.empty()) return false;
        st.scope = HeaderScope(scopeWord);
        st.names.emplace_back(name);
        return true;
    }
    if (isStatic) return false;  // a Static variable is local to a procedure
    // With boundsOnly, everything left except an unscoped End statement returns here, so no
    // declarators are read; "End Sub" goes on to become ProcEnd.
    if (boundsOnly && (!noScope || !Is(word, "End"))) return false;

    // PtrSafe is skipped; Private gives Private, and none, Public or Global give Public.
    if (Is(word, "Declare")) {
        if (dim || Is(scopeWord, "Friend")) return false;
        word = w.Next();
        if (Is(word, "PtrSafe")) word = w.Next();
        if (!Is(word, "Sub") && !Is(word, "Function")) return false;
        std::string_view name = w.Next();
        if (name.empty()) return false;
        st.kind = StmtKind::Declare;
        st.scope = Is(scopeWord, "Private") ? vbext_Private : vbext_Public;
        st.names.emplace_back(name);
        return true;
    }
    if (Is(word, "Event")) {
        if (dim || Is(scopeWord, "Friend")) return false;
        std::string_view name = w.Next();
        if (name.empty()) return false;
        st.kind = StmtKind::Event;
        st.scope = Is(scopeWord, "Private") ? vbext_Private : vbext_Public;
        st.names.emplace_back(name);
        return true;
    }
    // Type/Enum carry no names or scope; "Dim Type" falls through and is read as a variable named
    // "Type".
    if ((Is(word, "Type") || Is(word, "Enum")) && !dim && !Is(scopeWord, "Friend")) {
        st.kind = StmtKind::BlockBegin;
        return true;
    }
    if (Is(word, "Const")) {
        if (Is(scopeWord, "Friend")) return false;
        st.kind = StmtKind::Consts;
        // "Const A = 1, B = 2" gives names A and B, Private unless Public or Global was written.
        st.scope = (Is(scopeWord, "Public") || Is(scopeWord, "Global")) ? vbext_Public : vbext_Private;
        for (std::string_view part : SplitTopLevel(w.Rest())) {
            Words pw(part);
            std::string_view name = pw.Next();
            if (!name.empty()) st.names.emplace_back(name);
        }
        return true;
    }
    // Without a scope word only End forms and Option, Implements or DefType matter; "x = 1"
    // returns false.
    if (noScope) {
        if (Is(word, "End")) {
            // A bare "End" or "End If" shapes nothing.
            std::string_view what = w.Next();
            if (Is(what, "Sub") || Is(what, "Function") || Is(what, "Property")) {
                st.kind = StmtKind::ProcEnd;
                return true;
            }
            if (Is(what, "Type") || Is(what, "Enum")) {
                st.kind = StmtKind::BlockEnd;
                return true;
            }
            return false;
        }
        if (Is(word, "Option") || Is(word, "Implements") || IsDefType(word)) {
            st.kind = StmtKind::OtherDecl;
            return true;
        }
        return false;
    }
    if (Is(scopeWord, "Friend")) return false;
    // Dim / Private / Public / Global followed by the declarators ("WithEvents x As T, y").
    st.kind = StmtKind::Variables;
    st.scope = (Is(scopeWord, "Public") || Is(scopeWord, "Global")) ? vbext_Public : vbext_Private;
    // The declarators are read again from just after the scope word, so the word already taken as
    // `word` is kept: "Public x As Long, y" gives x and y.
    AddVariableNames(stmt.substr(wordStart), st);
    if (st.names.empty()) return false;
    return true;
}

// The bytes that can end a statement or hide one: strings, comments, separators, [names], #dates#.
constexpr auto kSpecial = [] {
    // Blanks and Rem are left out: Rem is only tested where a statement starts.
    std::array<bool, 256> t{};
    for (char c : {'"', '\'', ':', '[', '#'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

bool StartsWithRem(std::string_view s, size_t i) {
    // "Rem" must stand alone or be followed by a non-word byte, so "Remark = 1" is a statement.
    if (s.size() - i < 3 || !Is(s.substr(i, 3), "Rem")) return false;
    return s.size() - i == 3 || !IsWordChar(s[i + 3]);
}

}  // namespace

void ScanLogicalLine(std::string_view t, std::vector<Statement>& out, bool boundsOnly) {
    out.clear();
    const size_t n = t.size();
    size_t i = 0;
    bool first = true;
    while (i < n) {
        while (i < n && IsBlank(t[i])) ++i;
        if (first) {
            // A line number in the first column ("100:" or "10  y = 1") is no statement.
            size_t d = i;
            while (d < n && IsDigit(t[d])) ++d;
            // Digits count as a line number only before the end, a blank or a colon: for "100: Sub
            // F" i stops on the ':', the empty statement before it is dropped, and scanning
            // resumes after it; "1abc" is no line number.
            if (d > i && (d == n || IsBlank(t[d]) || t[d] == ':')) i = d;
            while (i < n && IsBlank(t[i])) ++i;
            first = false;
        }
        // A comment ends the whole logical line, as it runs to the end.
        if (i >= n || t[i] == '\'' || StartsWithRem(t, i)) return;

        const size_t start = i;
        bool comment = false;
        while (i < n) {
            // Most bytes mean nothing here; skip to the next one that may.
            while (i < n && !kSpecial[Byte(t[i])]) ++i;
            if (i >= n) break;
            char c = t[i];
            if (c == '"') {
                size_t close = t.find('"', i + 1);
                i = close == std::string_view::npos ? n : close + 1;
                continue;
            }
            if (c == '\'') {
                // The text before the apostrophe is still classified below; the flag then stops
                // the scan.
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
            // A '#' at statement start (a directive) or after a word character (a type suffix as
            // in "x#") opens no date. "d = #1/2/2000 10:30:00 AM#: y = 1" skips the date so that
            // only the last colon splits.
            if (c == '#' && i > start && !IsWordChar(t[i - 1])) {
                size_t close = t.find('#', i + 1);
                if (close != std::string_view::npos && IsDateLiteral(t.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            ++i;
        }
        // Classify overwrites what it accepts; a rejected statement is dropped.
        Statement st{StmtKind::OtherDecl, 0, vbext_Public, {}};
        if (Classify(t.substr(start, i - start), st, boundsOnly)) out.push_back(std::move(st));
        if (comment) return;
        // At the end of the text this puts i past n, which ends the outer loop.
        ++i;  // past the ':'
    }
}

bool IsBlankOrComment(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Leading line numbers are not skipped here, so "10 ' note" counts as a statement line.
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
