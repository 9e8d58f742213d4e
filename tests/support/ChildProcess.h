#pragma once
// A process forked from a test, its input and output on pipes the test holds, so that another
// program works on the same files while the test goes on: a program of the suite run in the child,
// or a stock tool it starts there.
#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <string>

namespace test_support {

class ChildProcess {
public:
    // Runs in the child with the read end of its input and the write end of its output; what it
    // returns is the child's exit status.
    using Body = std::function<int(int input, int output)>;
    // A program that reads and writes streams: its input is read line by line as the test sends it,
    // its output sent on at once.
    using Program = std::function<int(std::istream& in, std::ostream& out)>;
    static Body OnStreams(Program program);

    // `name` says who stopped reading or ended, in the errors.
    ChildProcess(std::string name, const Body& body);
    // Ends the child's input and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Send(const std::string& text);
    // Reads until the output from `from` on holds `text`; false: the child ended first.
    bool WaitFor(const std::string& text, std::size_t from = 0);
    // Ends the child's input, reads its output to the end and waits for it: its exit status, or -1
    // when a signal ended it.
    int Finish();
    const std::string& Output() const { return output_; }
    const std::string& Name() const { return name_; }

private:
    bool ReadSome();
    std::string name_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string output_;
};

}  // namespace test_support
