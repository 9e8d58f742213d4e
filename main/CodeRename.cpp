#include "main/CodeRename.h"

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/LangText.h"

namespace core {

namespace {

bool IsNameCharacter(unsigned char c) {
    return vbide::lang::IsWordChar(static_cast<char>(c));
}

}  // namespace

long ReplaceNameInCode(vbide::CodeModule& codeModule, const std::string& sought, const std::string& replacement,
                       long firstLine, long lastLine, bool wholeName) {
    if (sought.empty() || firstLine > lastLine || lastLine < 1) return 0;
    long replaced = 0;
    long line = firstLine < 1 ? 1 : firstLine;
    long column = 1;
    while (line <= lastLine) {
        long startLine = line, startColumn = column, endLine = lastLine, endColumn = 0;
        if (!codeModule.Find(sought, startLine, startColumn, endLine, endColumn)) break;
        // A match past lastLine or across lines ends the search.
        if (startLine > lastLine || endLine != startLine) break;
        const std::string text = codeModule.Lines(startLine, 1);
        const auto start = static_cast<std::size_t>(startColumn - 1);
        const auto end = static_cast<std::size_t>(endColumn - 1);
        const bool startsName = start == 0 || !IsNameCharacter(static_cast<unsigned char>(text[start - 1]));
        const bool endsName =
            !wholeName || end >= text.size() || !IsNameCharacter(static_cast<unsigned char>(text[end]));
        line = startLine;
        if (!startsName || !endsName) {
            // A rejected match is retried one column further on.
            column = startColumn + 1;
            continue;
        }
        codeModule.DeleteLines(startLine, 1);
        codeModule.InsertLines(startLine, text.substr(0, start) + replacement + text.substr(end));
        ++replaced;
        // Replacing at column 5 with Label2 resumes the search at column 11.
        column = startColumn + static_cast<long>(replacement.size());
    }
    return replaced;
}

}  // namespace core
