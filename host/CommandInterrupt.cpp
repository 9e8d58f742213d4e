#include "host/CommandInterrupt.h"

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t pressed = 0;
bool active = false;
struct sigaction previous {};

void OnInterrupt(int) {
    pressed = 1;
}

}  // namespace

CommandInterrupt::CommandInterrupt() {
    pressed = 0;
    struct sigaction once {};
    once.sa_handler = &OnInterrupt;
    ::sigemptyset(&once.sa_mask);
    // The first Ctrl-C is ours; the handler then falls back to the default, so a second one ends
    // a command that never reaches a point where it could stop.
    once.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &once, &previous);
    active = true;
}

CommandInterrupt::~CommandInterrupt() {
    ::sigaction(SIGINT, &previous, nullptr);
    active = false;
    pressed = 0;
}

bool CommandInterrupt::Active() {
    return active;
}

bool CommandInterrupt::Requested() {
    return active && pressed != 0;
}

}  // namespace host
