#pragma once
// Where the interactive host reads a user's answer from (the terminal); scripts have none.
#include <string>

namespace console {

class AnswerSource {
public:
    virtual ~AnswerSource() = default;
    // Shows the prompt and reads one line (Windows-1252); false at the end of the input.
    virtual bool ReadLine(const std::string& prompt, std::string& line) = 0;
};

}  // namespace console
