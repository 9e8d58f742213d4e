#pragma once
// The host's output stream: everything goes on to the real output, and what the current command
// printed is kept so that "expect" can check it (whoever printed it: the command, or a message
// box or dialog the command made the suite show).
#include <ostream>
#include <streambuf>
#include <string>

namespace console {

class OutputRecorder : private std::streambuf {
public:
    explicit OutputRecorder(std::ostream& target) : stream_(this), target_(target) {}
    OutputRecorder(const OutputRecorder&) = delete;
    OutputRecorder& operator=(const OutputRecorder&) = delete;

    std::ostream& Stream() { return stream_; }
    // The real output, whose state tells whether what was printed arrived.
    std::ostream& Target() { return target_; }
    // Starts a new record (a new command).
    void Clear() { recorded_.clear(); }
    const std::string& Recorded() const { return recorded_; }

private:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

    std::ostream stream_;
    std::ostream& target_;
    std::string recorded_;
};

}  // namespace console
