#include "tests/support/SqliteShell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace test_support {

namespace {

constexpr const char* kDone = "-- done --";

}  // namespace

SqliteShell::SqliteShell(const std::string& file) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[0]);
        ::close(in[1]);
        ::close(out[0]);
        ::close(out[1]);
        ::execlp("sqlite3", "sqlite3", "-batch", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toShell_ = in[1];
    fromShell_ = out[0];
    Run(".timeout 5000");
}

SqliteShell::~SqliteShell() {
    ::close(toShell_);
    ::close(fromShell_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

void SqliteShell::Send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t w = ::write(toShell_, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw std::runtime_error("sqlite3 stopped reading");
        done += static_cast<std::size_t>(w);
    }
}

std::string SqliteShell::Run(const std::string& sql) {
    Send(sql + "\n.print '" + kDone + "'\n");
    const std::string marker = std::string(kDone) + "\n";
    std::string output;
    while (output.size() < marker.size() || output.compare(output.size() - marker.size(), marker.size(), marker) != 0) {
        char buffer[4096];
        const ssize_t n = ::read(fromShell_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("sqlite3 ended: " + output);
        output.append(buffer, static_cast<std::size_t>(n));
    }
    return output.substr(0, output.size() - marker.size());
}

}  // namespace test_support
