#pragma once
// The interactive host's terminal: prompts on the output, reads UTF-8 lines from the input.  On a
// terminal read without line editing (`keysFromTerminal`: the input is standard input), Ctrl-D at
// the start of a line is a key like Ctrl-C (TakeInterrupt), not the end of the input; the input ends
// when the terminal is gone or the program is asked to end.  A line holding a key of line editing
// (an arrow's escape sequence, a control character) is never handed on: the user is told, and the
// line is read again.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "platform/console/AnswerSource.h"

namespace console {

class TerminalAnswers : public AnswerSource {
public:
    TerminalAnswers(std::istream& in, std::ostream& out, bool keysFromTerminal = false)
        : in_(in), out_(out), keysFromTerminal_(keysFromTerminal) {}
    bool ReadLine(const std::string& prompt, std::string& line) override;
    bool AtEnd() const override { return ended_; }
    bool TakeInterrupt() override;
    std::string InterruptKey() const override { return "Ctrl-D"; }
    // On a terminal: what the program does while it waits for a line, as LineEditor::SetIdle.
    void SetIdle(std::function<long long()> idle) { idle_ = std::move(idle); }

private:
    bool ended_ = false;
    bool interrupted_ = false;
    std::istream& in_;
    std::ostream& out_;
    bool keysFromTerminal_;
    std::function<long long()> idle_;

    bool WaitForKeys();
    bool ReadOneLine(const std::string& prompt, std::string& line);
};

}  // namespace console
