#include "platform/console/CommandInterrupt.h"

#include <csignal>

#include "platform/console/EndSignals.h"

namespace console {

namespace {

volatile std::sig_atomic_t pressed = 0;
volatile std::sig_atomic_t commandRunning = 0;
// Presses since the running command started, taken or not.
volatile std::sig_atomic_t pressesInCommand = 0;

void OnInterrupt(int) {
    if (commandRunning) pressesInCommand = pressesInCommand + 1;
    if (commandRunning && pressesInCommand == 2) {
        // The command went on after the first press: the program ends at its next safe point.
        EndSignals::Request(SIGINT);
        return;
    }
    // Later presses change nothing: the way out is bounded, and ending before it has kept what it
    // keeps would lose the user's work.
    if (commandRunning && pressesInCommand > 2) return;
    pressed = 1;
}

struct sigaction previous {};
int catchers = 0;

}  // namespace

InterruptCatcher::InterruptCatcher() {
    if (catchers++ > 0) return;
    struct sigaction onInterrupt {};
    onInterrupt.sa_handler = &OnInterrupt;
    ::sigemptyset(&onInterrupt.sa_mask);
    ::sigaction(SIGINT, &onInterrupt, &previous);
}

InterruptCatcher::~InterruptCatcher() {
    if (--catchers > 0) return;
    ::sigaction(SIGINT, &previous, nullptr);
    pressed = 0;
}

bool TakeInterruptPress() {
    if (!pressed) return false;
    pressed = 0;
    return true;
}

CommandInterrupt::CommandInterrupt() {
    pressesInCommand = pressed ? 1 : 0;
    commandRunning = 1;
}

CommandInterrupt::~CommandInterrupt() {
    commandRunning = 0;
    pressesInCommand = 0;
    // A press while the command ran was meant for it, whether it stopped or finished.
    pressed = 0;
}

bool CommandInterrupt::Active() {
    return commandRunning != 0;
}

bool CommandInterrupt::Requested() {
    return commandRunning != 0 && pressed != 0;
}

}  // namespace console
