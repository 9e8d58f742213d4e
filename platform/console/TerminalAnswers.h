#pragma once
// The interactive host's terminal: prompts on the output, reads UTF-8 lines from the input.
#include <istream>
#include <ostream>

#include "platform/console/AnswerSource.h"

namespace console {

class TerminalAnswers : public AnswerSource {
public:
    TerminalAnswers(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    bool ReadLine(const std::string& prompt, std::string& line) override;
    bool AtEnd() const override { return ended_; }

private:
    bool ended_ = false;
    std::istream& in_;
    std::ostream& out_;
};

}  // namespace console
