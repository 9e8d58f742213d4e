/*
 * Rewrites a Jet SQL statement into SQLite's terms in one left-to-right pass, and tells whether a
 * statement starts with SELECT. TranslateJetSql copies single-quoted strings as they are, turns
 * double-quoted strings into single-quoted ones and bracketed names into double-quoted names, maps
 * the words TRUE/FALSE to 1/0, and drops the star after DELETE. The helpers classify word
 * characters, match a word against an uppercase keyword and skip white space.
 */
#include "platform/dao/JetSql.h"

#include <cctype>

#include "platform/vb/Ascii.h"

namespace dao::detail {
namespace {

// Bytes 0x80 and up count as word characters, so Windows-1252 letters stay inside one word.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// `upper` must already be uppercase; both lengths must match too, so "TRUEX" is not TRUE.
bool Same(const std::string& word, const char* upper) {
    std::size_t i = 0;
    for (; i < word.size() && upper[i]; ++i)
        if (vb::AsciiUpper(word[i]) != upper[i]) return false;
    return i == word.size() && upper[i] == 0;
}

void SkipWhiteSpace(const std::string& s, std::size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}

}  // namespace

std::string TranslateJetSql(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'') {  // a string: copied as it is, '' included
            const std::size_t start = i++;
            while (i < sql.size()) {
                // A doubled '' stays in the string without ending it; a string with no closing
                // quote runs to the end of the input.
                if (sql[i] == '\'' && i + 1 < sql.size() && sql[i + 1] == '\'') {
                    i += 2;
                } else if (sql[i] == '\'') {
                    ++i;
                    break;
                } else {
                    ++i;
                }
            }
            out.append(sql, start, i - start);
        } else if (c == '"') {  // Jet's other string delimiter
            ++i;
            out += '\'';
            while (i < sql.size()) {
                // A doubled "" inside stands for one double quote, which needs no doubling between
                // single quotes.
                if (sql[i] == '"' && i + 1 < sql.size() && sql[i + 1] == '"') {
                    out += '"';
                    i += 2;
                } else if (sql[i] == '"') {
                    ++i;
                    break;
                } else {
                    // A ' inside now sits between single quotes, so it is doubled: "it's" becomes
                    // 'it''s'.
                    if (sql[i] == '\'') out += '\'';
                    out += sql[i++];
                }
            }
            out += '\'';
        } else if (c == '[') {
            ++i;
            out += '"';
            while (i < sql.size() && sql[i] != ']') {
                // A double quote inside the name is doubled: [a"b] becomes "a""b".
                if (sql[i] == '"') out += '"';
                out += sql[i++];
            }
            if (i < sql.size()) ++i;
            out += '"';
        } else if (IsWordChar(c) && !std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = i;
            while (i < sql.size() && IsWordChar(sql[i])) ++i;
            const std::string word = sql.substr(start, i - start);
            if (Same(word, "TRUE")) {
                out += '1';
            } else if (Same(word, "FALSE")) {
                out += '0';
            } else {
                out += word;
                if (Same(word, "DELETE")) {
                    std::size_t j = i;
                    SkipWhiteSpace(sql, j);
                    // The star and the white space before it are skipped: "DELETE * FROM t"
                    // becomes "DELETE FROM t".
                    if (j < sql.size() && sql[j] == '*') i = j + 1;
                }
            }
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < sql.size() && IsWordChar(sql[i])) out += sql[i++];
        } else {
            out += sql[i++];
        }
    }
    return out;
}

bool IsSelect(const std::string& sql) {
    std::size_t i = 0;
    SkipWhiteSpace(sql, i);
    // Opening parentheses are skipped, so "( SELECT ..." counts as a query.
    while (i < sql.size() && sql[i] == '(') {
        ++i;
        SkipWhiteSpace(sql, i);
    }
    std::size_t j = i;
    while (j < sql.size() && IsWordChar(sql[j])) ++j;
    return Same(sql.substr(i, j - i), "SELECT");
}

}  // namespace dao::detail
