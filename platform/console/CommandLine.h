#pragma once
// Splits one command line into words.  Words are separated by blanks; a word in double quotes may
// hold blanks, and a doubled quote inside it stands for one quote (as in VB string literals), so
// code can be typed as it is written.  "#" starts a comment where a word could start.
#include <string>
#include <vector>

namespace console {

struct Word {
    std::string text;
    bool quoted = false;
};

// Throws CommandError for a quote left open.
std::vector<Word> SplitCommandLine(const std::string& line);

}  // namespace console
