#pragma once
// A program of the suite in a process of its own (forked from the test), fed its input through a
// pipe as the test goes, so that two programs run at once on the same files.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "host/HostProgram.h"
#include "tests/support/ChildProcess.h"

namespace host_test {

// `quorvane ARGS` in a process of its own, fed its input as the test goes: a script, or, with
// `terminal`, what a user types at the prompt (a dialog without an answer then waits at its own
// prompt for the next lines).
class SecondProgram {
public:
    SecondProgram(const std::vector<std::string>& args, const host::SuiteInstaller& installer, bool terminal = false)
        : child_("the second program",
                 test_support::ChildProcess::OnStreams([&args, &installer, terminal](std::istream& in, std::ostream& out) {
                     return host::RunHostProgram(args, installer, host::HostConsole{in, out, out, terminal});
                 })) {}

    // Sends commands and waits until the program has run them: the last one echoes `marker`.
    void Run(const std::string& commands, const std::string& marker) {
        child_.Send(commands + "echo " + marker + "\n");
        child_.WaitFor(marker + "\n");
    }
    // Sends input without waiting: the test acts while the program runs it.
    void Send(const std::string& input) { child_.Send(input); }
    // Sends input and waits until the output, from the start, holds `shown` (false: the program
    // ended first).
    bool Type(const std::string& input, const std::string& shown) {
        child_.Send(input);
        return child_.WaitFor(shown);
    }
    // The same, for output that follows what the program had shown before the input (the next prompt).
    bool TypeAndWaitForNew(const std::string& input, const std::string& shown) {
        const std::size_t from = child_.Output().size();
        child_.Send(input);
        return child_.WaitFor(shown, from);
    }
    // Sends the last commands, ends the script and waits for the program's end.
    int Finish(const std::string& commands) {
        child_.Send(commands);
        return child_.Finish();
    }
    const std::string& Output() const { return child_.Output(); }

private:
    test_support::ChildProcess child_;
};

}  // namespace host_test
