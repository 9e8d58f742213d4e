#pragma once
// Windows-1252 text at the SQLite boundary (the run time's converter), and the letter-case
// folding Jet applies to text keys.
#include <cstdint>
#include <string>
#include <string_view>

namespace dao::detail {

std::string Win1252ToUtf8(std::string_view text);
// A character Windows-1252 cannot hold becomes "?"; one outside the 16-bit range becomes "??",
// as its two UTF-16 units would.  Each byte of malformed UTF-8 becomes "?".
std::string Utf8ToWin1252(std::string_view text);

// Upper-case partner of a Windows-1252 letter as a Unicode code point ("é" -> "É", "ÿ" -> "Ÿ");
// anything else is returned unchanged.
char32_t FoldCase(char32_t c);

// Orders two UTF-8 texts without letter case (<0, 0, >0): the order text keys have.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace dao::detail
