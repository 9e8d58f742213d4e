#pragma once
// The code module's Find over its lines: plain text or the editor's wildcard patterns, always within
// one line.
#include <string>

namespace vbide {

class CodeText;

struct CodeFindRange {
    long startLine, startColumn, endLine, endColumn;
};

struct CodeFindOptions {
    bool wholeWord = false;
    bool matchCase = false;
    bool patternSearch = false;
};

// Searches `range` (already clipped to the module: 1 <= startLine <= endLine <= Count(), columns
// 1-based, endColumn the last column a match may cover).  On a match, `range` becomes the match with
// its end column one past the last character.
bool CodeFind(const CodeText& text, const std::string& target, CodeFindRange& range,
              const CodeFindOptions& options);

}  // namespace vbide
