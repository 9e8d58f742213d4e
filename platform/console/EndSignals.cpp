#include "platform/console/EndSignals.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/vb/RunEnding.h"

namespace console {

namespace {

void OnEndSignal(int number) {
    EndSignals::Request(number);
}

constexpr int kEndSignals[] = {SIGHUP, SIGTERM};
struct sigaction previousHandlers[std::size(kEndSignals)] {};

volatile std::sig_atomic_t scriptPresses = 0;
struct sigaction previousInterrupt {};

void Say(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Ctrl-C while a script runs: the user is there and wants out, but the edits the script made and the
// suite's state are kept as at the script's end.  The way out is bounded (every wait on it is), so
// no later press is needed to get out, and none ends the run before it has kept what it keeps.
void OnScriptInterrupt(int) {
    scriptPresses = scriptPresses + 1;
    if (scriptPresses == 1) {
        EndSignals::Request(SIGINT);
        Say("\nquorvane: Ctrl-C: the script ends at its next safe point, as at its end: the changes not saved are "
            "lost, their files listed\n");
        return;
    }
    if (scriptPresses == 2) Say("\nquorvane: Ctrl-C: already ending; what the run keeps is being kept\n");
}

}  // namespace

EndSignals::EndSignals(bool ctrlCEnds) : ctrlCEnds_(ctrlCEnds) {
    vb::RunEnding::Clear();
    if (ctrlCEnds_) {
        scriptPresses = 0;
        struct sigaction onInterrupt {};
        onInterrupt.sa_handler = &OnScriptInterrupt;
        ::sigemptyset(&onInterrupt.sa_mask);
        // No SA_RESTART: a wait the press must end (the script's next line from a pipe) returns,
        // and the program sees the request; writes go on by themselves (OutputChannel).
        ::sigaction(SIGINT, &onInterrupt, &previousInterrupt);
        if (previousInterrupt.sa_handler == SIG_IGN) ::sigaction(SIGINT, &previousInterrupt, nullptr);
    }
    struct sigaction onEnd {};
    onEnd.sa_handler = &OnEndSignal;
    ::sigemptyset(&onEnd.sa_mask);
    // No SA_RESTART: a read waiting for a line returns, and the reader sees the request.
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        ::sigaction(kEndSignals[i], &onEnd, &previousHandlers[i]);
        // A signal the program was started ignoring (nohup) stays ignored.
        if (previousHandlers[i].sa_handler == SIG_IGN) ::sigaction(kEndSignals[i], &previousHandlers[i], nullptr);
    }
}

EndSignals::~EndSignals() {
    if (ctrlCEnds_) ::sigaction(SIGINT, &previousInterrupt, nullptr);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) ::sigaction(kEndSignals[i], &previousHandlers[i], nullptr);
    vb::RunEnding::Clear();
}

int EndSignals::Requested() {
    return vb::RunEnding::Reason();
}

void EndSignals::Request(int number) {
    vb::RunEnding::Request(number);
}

void EndSignals::AddTo(sigset_t& set) {
    for (const int s : kEndSignals) ::sigaddset(&set, s);
}

bool EndSignals::NoteHangUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    bool hungUp = ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    // After the hang-up the system takes the terminal away: it answers no terminal request.
    if (!hungUp && ::isatty(fd) == 0) hungUp = errno == EIO || errno == EBADF;
    if (hungUp) Request(SIGHUP);
    return hungUp;
}

}  // namespace console
