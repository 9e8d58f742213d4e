/*
 * Checks source and CMake text against a table of folder rows, where each row lists the folders it
 * may use. RowOf maps a path to the row whose folder is the longest '/'-bounded prefix of it.
 * Check then tests each quoted #include line of a file's text against that row, and CheckLinks
 * tests each qv_ library word of a folder's CMakeLists text. Both return one readable message per
 * breach, and an empty vector means none. UnknownNames checks the table itself, reporting list
 * names that match no row.
 */
#include "tests/layering/IncludeRules.h"

#include <cctype>
#include <utility>

namespace test_support {

namespace {

bool IsInside(std::string_view path, std::string_view folder) {
    // True only when path is longer than folder and a '/' follows the prefix. So
    // "platform/vbide/x" is inside "platform/vbide", "platform/vbidex/x" is not, and a folder is
    // never inside itself.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// The quoted name of an #include line ("platform/vb/Error.h"), or empty for any other line,
// <system> includes among them.
std::string_view QuotedInclude(std::string_view line) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipBlanks();
    if (i >= line.size() || line[i] != '#') return {};
    ++i;
    skipBlanks();
    // substr clamps at the end of the line, so a line too short to hold "include" simply compares
    // unequal.
    if (line.substr(i, 7) != "include") return {};
    i += 7;
    skipBlanks();
    if (i >= line.size() || line[i] != '"') return {};
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string_view::npos) return {};
    // Blanks are only spaces and tabs; anything after the closing quote is ignored, and an
    // unclosed quote yields empty.
    return line.substr(i + 1, end - i - 1);
}

}  // namespace

IncludeRules::IncludeRules(std::vector<IncludeRow> rows) : rows_(std::move(rows)) {}

const IncludeRow* IncludeRules::RowOf(std::string_view path) const {
    const IncludeRow* best = nullptr;
    for (const auto& row : rows_) {
        // The longest folder wins, and on equal lengths the first row found is kept. With rows
        // "platform" and "platform/vbide", "platform/vbide/ide/Session.h" goes to the latter (14
        // characters against 8).
        if (IsInside(path, row.folder) && (!best || row.folder.size() > best->folder.size())) best = &row;
    }
    return best;
}

std::string IncludeRules::FolderOf(std::string_view path) const {
    const IncludeRow* row = RowOf(path);
    return row ? row->folder : std::string();
}

bool IncludeRules::Allows(const IncludeRow& row, std::string_view target) const {
    // The target is always a row folder, so a listed name like "platform" admits "platform/dao"
    // through IsInside.
    if (target == row.folder) return true;
    for (const auto& name : row.mayInclude) {
        if (target == name || IsInside(target, name)) return true;
    }
    return false;
}

std::vector<std::string> IncludeRules::Check(std::string_view path, std::string_view text) const {
    std::vector<std::string> faults;
    const IncludeRow* row = RowOf(path);
    if (!row) {
        // A file whose folder has no row gets this one fault and its text is not read at all.
        faults.push_back(std::string(path) + ": its folder has no row in the include table");
        return faults;
    }
    long lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line is counted even without a trailing newline, so line numbers match an
        // editor's.
        if (end == std::string_view::npos) end = text.size();
        ++lineNo;
        const std::string_view name = QuotedInclude(text.substr(start, end - start));
        start = end + 1;
        // A name without '/' refers to the file's own folder and is never checked.
        if (name.empty() || name.find('/') == std::string_view::npos) continue;
        const std::string where = std::string(path) + ":" + std::to_string(lineNo) + ": \"" + std::string(name) + "\"";
        const IncludeRow* target = RowOf(name);
        if (!target) {
            faults.push_back(where + " is no folder of the product (test headers and stray paths stay out)");
        } else if (!Allows(*row, target->folder)) {
            faults.push_back(where + ": " + row->folder + " may not include " + target->folder);
        }
    }
    return faults;
}

std::vector<std::string> IncludeRules::CheckLinks(std::string_view folder, std::string_view cmakeText) const {
    std::vector<std::string> faults;
    const IncludeRow* row = nullptr;
    for (const auto& r : rows_) {
        // CheckLinks needs an exact folder match here, unlike Check, which takes the longest
        // prefix.
        if (r.folder == folder) row = &r;
    }
    if (!row) return {std::string(folder) + ": no row in the layer table"};
    // Every word "qv_<folder>" names a product library: qv_platform_vb is platform/vb, qv_globals
    // is globals.  The first word after "qv_library(" is the library itself.
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = cmakeText.find("qv_"); at != std::string_view::npos;
         at = cmakeText.find("qv_", at + 1)) {
        // Skips "qv_" that sits inside a longer word, such as "xqv_a".
        if (at > 0 && isWordChar(cmakeText[at - 1])) continue;
        std::size_t end = at;
        while (end < cmakeText.size() && isWordChar(cmakeText[end])) ++end;
        const std::string_view word = cmakeText.substr(at, end - at);
        if (word == "qv_library" || word == "qv_tests") continue;
        std::string target(word.substr(3));
        // Index 8 is the '_' after "platform", so "platform_vb" becomes "platform/vb".
        if (target.rfind("platform_", 0) == 0) target[8] = '/';
        // Adding "/" lets RowOf match a row whose folder equals target. Words naming no folder,
        // and the folder's own library, raise nothing.
        if (target == row->folder || !RowOf(target + "/")) continue;
        if (!Allows(*row, target))
            faults.push_back(std::string(folder) + " links " + std::string(word) + ": " + row->folder +
                             " may not use " + target);
    }
    return faults;
}

std::vector<std::string> IncludeRules::UnknownNames() const {
    std::vector<std::string> unknown;
    for (const auto& row : rows_) {
        for (const auto& name : row.mayInclude) {
            bool known = false;
            for (const auto& other : rows_) {
                // A name is known if it is some row's folder or a parent of one. The report reads
                // "folder -> name".
                if (other.folder == name || IsInside(other.folder, name)) known = true;
            }
            if (!known) unknown.push_back(row.folder + " -> " + name);
        }
    }
    return unknown;
}

}  // namespace test_support
