#pragma once
// Small rules about the text of one code line that several routines of the assistant share.
#include <string>
#include <vector>

namespace scrivener::text {

bool EqualsNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& s, const std::string& prefix);
// Case-blind search, as the IDE's own Find without "match case".
bool ContainsNoCase(const std::string& s, const std::string& part);

// Letters (also the accented letters of Windows-1252), digits and the underscore.
bool IsIdentifierChar(char c);
// A name the language accepts as a label: a letter, then letters, digits or underscores.
bool IsIdentifier(const std::string& s);

// The statement goes on in the next line: the line ends in a blank and an underscore.
bool IsContinued(const std::string& line);

// A compiler directive (#If, #Else, #End If, #Const): it can carry no label.
bool IsDirective(const std::string& line);

// The lines of a text joined by CRLF (as CodeModule::Lines gives them).
std::vector<std::string> SplitLines(const std::string& text, std::size_t expected);

}  // namespace scrivener::text
