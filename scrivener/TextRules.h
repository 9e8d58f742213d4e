#pragma once
// Small rules about the text of one code line that several routines of the assistant share.
#include <string>
#include <string_view>
#include <vector>

namespace vbide {
class CodeModule;
}

namespace scrivener::text {

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
// Case-blind search, as the IDE's own Find without "match case".
bool ContainsNoCase(std::string_view s, std::string_view part);

// Whether the code of `line` (outside its strings and its comment) holds `name` as a whole word, in
// any letter case: a label defined or jumped to, whatever else the line holds around it.
bool NamesWord(std::string_view line, std::string_view name);

// A name the language accepts as a label: a letter, then letters, digits or underscores (the
// name characters of vbide::lang).
bool IsIdentifier(const std::string& s);

// The line without its spaces at both ends (vb::Trim: tabs stay), and the text before a line's first quote
// with the blanks before it taken off (what Scrivener::StripComment returns), as views into the line.
std::string_view TrimSpaces(std::string_view line);
std::string_view BeforeComment(std::string_view line);

// The lines of a text joined by CRLF (as CodeModule::Lines gives them).
std::vector<std::string> SplitLines(const std::string& text, std::size_t expected);
// SplitLines(codeModule.Lines(first, count), count), errors included, without joining the lines first.
std::vector<std::string> ReadLines(const vbide::CodeModule& codeModule, long first, long count);
// The same lines where the module keeps them, valid until its next edit: for reading many lines and
// copying few.
std::vector<std::string_view> ViewLines(const vbide::CodeModule& codeModule, long first, long count);

}  // namespace scrivener::text
