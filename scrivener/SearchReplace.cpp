// Replacing a text by another in a line range of one code module.
#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/lang/LangText.h"
#include "scrivener/Scrivener.h"
#include "scrivener/TextRules.h"

namespace scrivener {

bool Scrivener::SearchAndReplace(const std::string& AComponentName, const std::string& ASoughtString,
                                 const std::string& AReplacementString, long AStartLine, long AEndLine,
                                 bool WholeWord, bool GoThroughDelete, const std::string& AProjectName) {
    vbide::CodeModulePtr codeModule;
    if (!vb::ResumeNext([&] {
            codeModule = AProjectName.empty() ? ActiveProjectCodeModule(AComponentName)
                                              : CodeModuleOf(AProjectName, AComponentName);
        })) {
        return false;
    }
    return ReplaceInModule(*codeModule, ASoughtString, AReplacementString, AStartLine, AEndLine, WholeWord,
                           GoThroughDelete, false, true);
}

namespace {

// Whole word, edge by edge: a sought text that begins with a name character wants none before the
// find, one that ends with a letter or digit none after it.  A sought text that ends in "_" stands for
// the names that begin with it (the event procedures of a control, Text1_Click), and one that ends in
// "." for the member accesses (Text1.Text): what follows them is their own.
bool WholeWordAt(std::string_view line, std::size_t start, std::size_t end, std::string_view sought) {
    using vbide::lang::IsWordChar;
    if (IsWordChar(sought.front()) && start > 0 && IsWordChar(line[start - 1])) return false;
    const char last = sought.back();
    if (IsWordChar(last) && last != '_' && end < line.size() && IsWordChar(line[end])) return false;
    return true;
}

}  // namespace

// With `keepFoundPrefix` the part that the sought text and the replacement share is kept as the user
// wrote it ("On Error GoTo 0" becomes "On Error GoTo hErr", not "On Error Goto hErr"), so that a later
// reverse replacement gives the user's line back letter for letter.
bool Scrivener::ReplaceInModule(vbide::CodeModule& codeModule, const std::string& sought,
                                const std::string& replacement, long startLine, long endLine, bool wholeWord,
                                bool goThroughDelete, bool keepFoundPrefix, bool reportFindsBelow) {
    if (sought.empty() || startLine > endLine || endLine < 1) return false;
    std::size_t shared = 0;
    if (keepFoundPrefix) {
        while (shared < sought.size() && shared < replacement.size() &&
               text::EqualsNoCase(std::string_view(sought).substr(shared, 1),
                                  std::string_view(replacement).substr(shared, 1))) {
            ++shared;
        }
    }
    bool found = false;
    long line = std::max(startLine, 1L);
    long column = 0;
    vb::ResumeNext([&] {
        for (;;) {
            // The caller's answer may count a find below the range; the editing itself never needs one.
            long findLine = line, findColumn = column, findEndLine = reportFindsBelow ? 0 : endLine,
                 findEndColumn = 0;
            if (!codeModule.Find(sought, findLine, findColumn, findEndLine, findEndColumn, false, false, false)) {
                break;
            }
            if (findEndLine != findLine) {
                line = findLine;
                column = findEndColumn;
                continue;
            }
            const std::string text = codeModule.Lines(findLine, 1);
            const auto start = static_cast<std::size_t>(findColumn - 1);
            if (wholeWord &&
                !WholeWordAt(text, start, static_cast<std::size_t>(findEndColumn - 1), sought)) {
                line = findLine;
                column = findColumn + 1;
                continue;
            }
            found = true;
            if (findLine > endLine) break;
            line = findLine;
            column = findEndColumn;
            const std::string inserted = text.substr(start, shared) + replacement.substr(shared);
            const std::string newLine =
                text.substr(0, start) + inserted + text.substr(static_cast<std::size_t>(findEndColumn - 1));
            if (goThroughDelete) {
                codeModule.DeleteLines(findLine, 1);
                codeModule.InsertLines(findLine, newLine);
            } else {
                codeModule.ReplaceLine(findLine, newLine);
            }
            // Go on right after the inserted text: a replacement that holds the sought text is not
            // searched again, and a shorter one cannot jump over the next occurrence.
            column = findColumn + static_cast<long>(inserted.size());
        }
    });
    return found;
}

}  // namespace scrivener
