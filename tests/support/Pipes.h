#pragma once
// Both ends of a pipe as C++ streams, for a program of the suite run in a process forked from a test:
// its input read as the test sends it, its output sent on at once.
#include <unistd.h>

#include <cerrno>
#include <streambuf>

namespace test_support {

// A script read from a pipe line by line as the program asks for it, so that the program waits
// between its commands for the test to send the next ones.
class PipeReader : public std::streambuf {
public:
    explicit PipeReader(int fd) : fd_(fd) {}

private:
    int_type underflow() override {
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(*gptr());
    }
    int fd_;
    char buffer_[4096];
};

// Output sent on at once, so that the test sees each command's output when it is printed.
class PipeWriter : public std::streambuf {
public:
    explicit PipeWriter(int fd) : fd_(fd) {}

private:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = ::write(fd_, s + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return done;
            done += w;
        }
        return done;
    }
    int fd_;
};

}  // namespace test_support
