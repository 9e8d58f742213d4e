#pragma once
// A program of the suite in a process of its own (forked from the test), fed its input through a
// pipe as the test goes, so that two programs run at once on the same files.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "tests/support/Pipes.h"
#include "host/HostProgram.h"

namespace host_test {

// `quorvane ARGS` in a process of its own, fed its input as the test goes: a script, or, with
// `terminal`, what a user types at the prompt (a dialog without an answer then waits at its own
// prompt for the next lines).
class SecondProgram {
public:
    SecondProgram(const std::vector<std::string>& args, const host::SuiteInstaller& installer, bool terminal = false) {
        int script[2];
        int output[2];
        if (::pipe(script) != 0 || ::pipe(output) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::close(script[1]);
            ::close(output[0]);
            test_support::PipeReader in(script[0]);
            test_support::PipeWriter out(output[1]);
            std::istream inStream(&in);
            std::ostream outStream(&out);
            ::_exit(host::RunHostProgram(args, installer, host::HostConsole{inStream, outStream, outStream, terminal}));
        }
        ::close(script[0]);
        ::close(output[1]);
        toChild_ = script[1];
        fromChild_ = output[0];
    }
    ~SecondProgram() {
        if (toChild_ >= 0) ::close(toChild_);
        if (fromChild_ >= 0) ::close(fromChild_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    // Sends commands and waits until the program has run them: the last one echoes `marker`.
    void Run(const std::string& commands, const std::string& marker) {
        Send(commands + "echo " + marker + "\n");
        WaitFor(marker + "\n");
    }
    // Sends input and waits until the output, from the start, holds `shown` (false: the program
    // ended first).
    bool Type(const std::string& input, const std::string& shown) {
        Send(input);
        return WaitFor(shown);
    }
    // Sends the last commands, ends the script and waits for the program's end.
    int Finish(const std::string& commands) {
        Send(commands);
        ::close(toChild_);
        toChild_ = -1;
        while (ReadSome()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return output_; }

private:
    bool WaitFor(const std::string& shown) {
        while (!Has(output_, shown)) {
            if (!ReadSome()) return false;
        }
        return true;
    }
    void Send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t w = ::write(toChild_, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) throw std::runtime_error("the second program stopped reading its script");
            done += static_cast<std::size_t>(w);
        }
    }
    bool ReadSome() {
        char buffer[4096];
        ssize_t n = 0;
        do {
            n = ::read(fromChild_, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string output_;
};

}  // namespace host_test
