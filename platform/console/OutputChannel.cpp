/*
 * A streambuf over one file descriptor, with an 8 KiB buffer flushed at each newline on a terminal
 * and only when full elsewhere. WriteOut keeps the errno of the first failed write in lost_, and
 * from then on every write is dropped. At the end LossOf and StatusAfterOutput read that state.
 * StandardChannels puts two channels under std::cout and std::cerr for its lifetime and restores
 * the old buffers and SIGPIPE handler afterwards.
 */
#include "platform/console/OutputChannel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <system_error>

namespace console {

namespace {

// True when `fd` was not open: /dev/null now holds its number.
bool TakeIfClosed(int fd, int flags) {
    // F_GETFD fails with EBADF only for a descriptor that is not open.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
    const int null = ::open("/dev/null", flags | O_CLOEXEC);
    // open returns the lowest free number, which may already be fd; otherwise dup2 moves /dev/null
    // there. The result is true even when /dev/null cannot be opened.
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    return true;
}

}  // namespace

OutputChannel::OutputChannel(int fd) : fd_(fd) {
    if (TakeIfClosed(fd_, O_WRONLY)) lost_ = EBADF;
    lineByLine_ = ::isatty(fd_) == 1;
    setp(buffer_, buffer_ + sizeof buffer_);
}

OutputChannel::~OutputChannel() {
    sync();
}

// Called when the buffer is full, so sync first makes room for `ch`. EOF only flushes.
OutputChannel::int_type OutputChannel::overflow(int_type ch) {
    sync();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    if (lineByLine_ && traits_type::to_char_type(ch) == '\n') sync();
    return ch;
}

std::streamsize OutputChannel::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    // With 5000 bytes and 4000 free, the buffer is flushed and then copied into. With 10000 bytes,
    // which is at least the buffer's size, they are written straight out.
    if (size > static_cast<std::size_t>(epptr() - pptr())) {
        sync();
        if (size >= sizeof buffer_) {
            WriteOut(s, size);
            return n;
        }
    }
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(n));
    if (lineByLine_ && std::memchr(s, '\n', size) != nullptr) sync();
    return n;
}

int OutputChannel::sync() {
    WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_, buffer_ + sizeof buffer_);
    // The stream goes bad with the channel, and skips what it is given from then on.
    return lost_ == 0 ? 0 : -1;
}

void OutputChannel::WriteOut(const char* s, std::size_t n) {
    // Loops over partial writes. A write of zero bytes counts as EIO, so the loop cannot spin
    // forever.
    while (n > 0 && lost_ == 0) {
        const ssize_t written = ::write(fd_, s, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            lost_ = written < 0 ? errno : EIO;
            return;
        }
        s += written;
        n -= static_cast<std::size_t>(written);
    }
}

std::string OutputChannel::LossOf(std::ostream& stream) {
    stream.flush();
    // Only streams on an OutputChannel have an errno to report. Any other stream is judged by its
    // bad bit.
    if (const auto* channel = dynamic_cast<const OutputChannel*>(stream.rdbuf()); channel && channel->Lost() != 0) {
        return channel->Lost() == EBADF ? "it is closed" : std::generic_category().message(channel->Lost());
    }
    return stream.bad() ? "it cannot be written" : "";
}

int StatusAfterOutput(int status, const std::string& program, std::ostream& out, std::ostream& err) {
    const std::string outLost = OutputChannel::LossOf(out);
    if (!outLost.empty()) {
        err << program << ": standard output could not be written (" << outLost
            << "): what the run printed from then on is lost\n";
    }
    const bool lost = !outLost.empty() || !OutputChannel::LossOf(err).empty();
    // Status 0 with lost output becomes 1, while status 2 stays 2.
    return lost && status == 0 ? 1 : status;
}

// out_ and err_ are declared before the saved pointers, so they are built before std::cout and
// std::cerr are given them.
StandardChannels::StandardChannels()
    : out_(STDOUT_FILENO),
      err_(STDERR_FILENO),
      previousOut_(std::cout.rdbuf(&out_)),
      previousErr_(std::cerr.rdbuf(&err_)),
      previousPipe_(std::signal(SIGPIPE, SIG_IGN)) {
    TakeIfClosed(STDIN_FILENO, O_RDONLY);
}

// The streams are flushed while they still use the channels. After the body, the members'
// destructors sync anything left.
StandardChannels::~StandardChannels() {
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(previousOut_);
    std::cerr.rdbuf(previousErr_);
    std::signal(SIGPIPE, previousPipe_);
}

}  // namespace console
