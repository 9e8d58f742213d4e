#pragma once
// Reading a command's words: text in the IDE's code page, numbers, durations.
#include <cstdint>
#include <string>
#include <vector>

#include "host/Console.h"
#include "platform/vbide/model/Fwd.h"

namespace host {

// The word as Windows-1252 (the IDE's text), and in lower case for keywords.
std::string A(const Word& w);
std::string Lower(const Word& w);

// A positive decimal number; CommandError naming `what` otherwise.
long Number(const Word& w, const char* what);

// "500ms", "5s", "2m", "1h" in milliseconds.
std::int64_t Duration(const Word& w);

// CommandError saying what is wrong unless `line` can hold the caret in `module`: a line of its
// code, or the empty line after its last ("frmMain has 57 lines").
void NeedCaretLine(const vbide::CodeModulePtr& module, long line);

// The words from `from` on, joined by one blank (UTF-8 as written).
std::string JoinWords(const std::vector<Word>& a, std::size_t from);

}  // namespace host
