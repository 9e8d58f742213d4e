#include "platform/console/EndSignals.h"

#include <iterator>

namespace console {

namespace {

volatile std::sig_atomic_t endRequested = 0;

void OnEndSignal(int number) {
    EndSignals::Request(number);
}

constexpr int kEndSignals[] = {SIGHUP, SIGTERM};
struct sigaction previousHandlers[std::size(kEndSignals)] {};

}  // namespace

EndSignals::EndSignals() {
    endRequested = 0;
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
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) ::sigaction(kEndSignals[i], &previousHandlers[i], nullptr);
    endRequested = 0;
}

int EndSignals::Requested() {
    return endRequested;
}

void EndSignals::Request(int number) {
    if (endRequested == 0) endRequested = number;
}

void EndSignals::AddTo(sigset_t& set) {
    for (const int s : kEndSignals) ::sigaddset(&set, s);
}

}  // namespace console
