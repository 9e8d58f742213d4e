#pragma once
// Standard output or standard error as a program writes them.  An output that can no longer be
// written (a pipe whose reader has gone, a descriptor the program was started without, a full disk)
// never ends the program nor stops a step: the failure is noted, what follows is dropped, and the
// program asks Lost() at its end to say so and fail.  A write a signal interrupts goes on.
#include <csignal>
#include <ostream>
#include <streambuf>
#include <string>

namespace console {

class OutputChannel : public std::streambuf {
public:
    // Writes to `fd`, line by line where a person reads it (a terminal), else in blocks.  A descriptor
    // the program was started without is taken by /dev/null, so that no file the program opens later
    // gets its number (and what is printed lands in it); it counts as lost from the start.
    explicit OutputChannel(int fd);
    ~OutputChannel() override;
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // The error of the write that failed (errno); 0 while everything was written.
    int Lost() const { return lost_; }

    // Why what was printed on `stream` from some point on is lost ("" while it is not): the stream's
    // channel's error, or a stream that went bad otherwise.
    static std::string LossOf(std::ostream& stream);

private:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    void WriteOut(const char* s, std::size_t n);

    int fd_;
    bool lineByLine_ = false;
    int lost_ = 0;
    char buffer_[8192];
};

// A run's exit status once its output is known: when what it printed on `out` could not all be
// written, `program` says so on `err` (if that still can be written), and a status that told success
// tells failure (1); a status that tells more (a failure, a signal) is kept.
int StatusAfterOutput(int status, const std::string& program, std::ostream& out, std::ostream& err);

// A program's standard streams for its run: std::cout and std::cerr write through channels of their
// own (std::cerr still at once), standard input it was started without reads as empty (its number
// taken, as above), and SIGPIPE is ignored, so that a write to a pipe whose reader has gone fails
// and is noted rather than killing the program.  All back as they were afterwards.
class StandardChannels {
public:
    StandardChannels();
    ~StandardChannels();
    StandardChannels(const StandardChannels&) = delete;
    StandardChannels& operator=(const StandardChannels&) = delete;

private:
    OutputChannel out_;
    OutputChannel err_;
    std::streambuf* previousOut_;
    std::streambuf* previousErr_;
    void (*previousPipe_)(int);
};

}  // namespace console
