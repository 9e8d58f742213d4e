/*
 * Forks a child that runs a body on two pipes while the test keeps the other ends. Send writes the
 * child's input; WaitFor and Finish gather its output into output_ through ReadSome. A
 * process-wide set records the ends the test holds, so each later fork closes them in its child.
 * Finish and the destructor close the input before waiting, so the child sees its input end.
 */
#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <utility>

#include "tests/support/Pipes.h"

namespace test_support {

namespace {

// The ends the test holds of every child's pipes.  A child forked later closes them, or it would
// keep an earlier child's input open, and that child would never see the end of it.
std::set<int>& HeldEnds() {
    static std::set<int> ends;
    return ends;
}

void Close(int& fd) {
    if (fd < 0) return;
    HeldEnds().erase(fd);
    ::close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::Body ChildProcess::OnStreams(Program program) {
    return [program = std::move(program)](int input, int output) {
        PipeReader in(input);
        PipeWriter out(output);
        std::istream inStream(&in);
        std::ostream outStream(&out);
        return program(inStream, outStream);
    };
}

ChildProcess::ChildProcess(std::string name, const Body& body) : name_(std::move(name)) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // In the child, this closes the ends held for earlier children; this child's own ends join
        // the set only after the fork.
        for (const int fd : HeldEnds()) ::close(fd);
        ::close(input[1]);
        ::close(output[0]);
        ::_exit(body(input[0], output[1]));
    }
    ::close(input[0]);
    ::close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    HeldEnds().insert({toChild_, fromChild_});
}

ChildProcess::~ChildProcess() {
    Close(toChild_);
    Close(fromChild_);
    // Finish sets pid_ to -1, so a child that was already reaped is not waited for again.
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

void ChildProcess::Send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t w = ::write(toChild_, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw std::runtime_error(name_ + " stopped reading its input");
        done += static_cast<std::size_t>(w);
    }
}

bool ChildProcess::WaitFor(const std::string& text, std::size_t from) {
    // Output already read stays in output_, so a test can pass `from` to match only text that
    // comes after an earlier match.
    while (output_.find(text, from) == std::string::npos) {
        if (!ReadSome()) return false;
    }
    return true;
}

int ChildProcess::Finish() {
    // The input closes first so the child reaches its end and exits, which lets the read loop
    // below stop.
    Close(toChild_);
    while (ReadSome()) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::ReadSome() {
    char buffer[4096];
    ssize_t n = 0;
    do {
        n = ::read(fromChild_, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    // Zero means the child closed its output; an error is treated the same way.
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

}  // namespace test_support
