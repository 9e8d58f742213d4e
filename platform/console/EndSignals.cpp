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

// After the run: the program is on its way to exit with the run's status.
void OnAfterRun(int) {}

bool keepUntilExit = false;

constexpr int kEndSignals[] = {SIGHUP, SIGTERM};
struct sigaction previousHandlers[std::size(kEndSignals)] {};

volatile std::sig_atomic_t toldAlreadyEnding = 0;
volatile std::sig_atomic_t outputLost = 0;
const char* firstPressSays = nullptr;
const char* laterPressSays = nullptr;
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

// The user is there and wants out, but what the run keeps is kept (the edits as recovery copies, the
// suite's state): the way out is bounded (every wait on it is), so no later press is needed to
// get out, and none ends the run before it has kept what it keeps.
void OnUntakenInterrupt(int) {
    if (vb::RunEnding::Reason() == 0) {
        EndSignals::Request(SIGINT);
        Say(firstPressSays);
        return;
    }
    if (toldAlreadyEnding) return;
    toldAlreadyEnding = 1;
    Say(laterPressSays);
}

constexpr const char* kScriptPressSays =
    "\nquorvane: Ctrl-C: the script ends at its next safe point; the changes not saved are kept as recovery "
    "copies, named as it ends\n";
constexpr const char* kLaterPressSays = "\nquorvane: Ctrl-C: already ending; what the run keeps is being kept\n";
constexpr const char* kPromptPressSays =
    "\nquorvane: Ctrl-C: quorvane ends once it has kept what it keeps (a wait for another program's lock gives up "
    "within about 5 seconds, keeping what it could not store as a recovery copy)\n";

}  // namespace

EndSignals::EndSignals(Run run)
    : EndSignals(run == Run::Script ? kScriptPressSays : kPromptPressSays, kLaterPressSays) {}

EndSignals::EndSignals(const char* firstPress, const char* laterPress) {
    vb::RunEnding::Clear();
    toldAlreadyEnding = 0;
    outputLost = 0;
    firstPressSays = firstPress;
    laterPressSays = laterPress;
    struct sigaction onInterrupt {};
    onInterrupt.sa_handler = &OnUntakenInterrupt;
    ::sigemptyset(&onInterrupt.sa_mask);
    // No SA_RESTART: a wait the press must end (the script's next line from a pipe) returns, and the
    // program sees the request; writes go on by themselves (OutputChannel).
    ::sigaction(SIGINT, &onInterrupt, &previousInterrupt);
    if (previousInterrupt.sa_handler == SIG_IGN) ::sigaction(SIGINT, &previousInterrupt, nullptr);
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
    if (keepUntilExit) {
        struct sigaction afterRun {};
        afterRun.sa_handler = &OnAfterRun;
        ::sigemptyset(&afterRun.sa_mask);
        // One the program was started ignoring stays ignored.
        if (previousInterrupt.sa_handler != SIG_IGN) ::sigaction(SIGINT, &afterRun, nullptr);
        for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
            if (previousHandlers[i].sa_handler != SIG_IGN) ::sigaction(kEndSignals[i], &afterRun, nullptr);
        }
        return;
    }
    ::sigaction(SIGINT, &previousInterrupt, nullptr);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) ::sigaction(kEndSignals[i], &previousHandlers[i], nullptr);
    vb::RunEnding::Clear();
}

void EndSignals::KeepUntilExit() {
    keepUntilExit = true;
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

void EndSignals::RequestForLostOutput() {
    if (vb::RunEnding::Reason() == 0) outputLost = 1;
    Request(SIGHUP);
}

bool EndSignals::OutputLost() {
    return outputLost != 0;
}

}  // namespace console
