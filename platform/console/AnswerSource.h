#pragma once
// Where the interactive host reads a user's answer from (the terminal); scripts have none.
#include <string>

namespace console {

class AnswerSource {
public:
    virtual ~AnswerSource() = default;
    // Shows the prompt and reads one line (Windows-1252); false at the end of the input.
    virtual bool ReadLine(const std::string& prompt, std::string& line) = 0;
    // True once the input has ended: nobody is left to answer.
    virtual bool AtEnd() const = 0;
    // A command line worth keeping in the prompt's history (Windows-1252).
    virtual void Remember(const std::string& line) { (void)line; }
    // True (once) when the user pressed Ctrl-C during the last ReadLine (or Ctrl-D on an empty line,
    // which means the same at a terminal): the line read is empty.
    virtual bool TakeInterrupt() { return false; }
    // The key of that press, as the user is told it ("Ctrl-C").
    virtual std::string InterruptKey() const { return "Ctrl-C"; }
};

}  // namespace console
