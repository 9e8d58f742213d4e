#include "platform/console/CommandInterrupt.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/console/EndSignals.h"

namespace console {

namespace {

volatile std::sig_atomic_t pressed = 0;
volatile std::sig_atomic_t commandRunning = 0;
// Presses since the running command started, taken or not.
volatile std::sig_atomic_t pressesInCommand = 0;
// Catchers in place: more than one while a line is read for a question a command asks.
volatile std::sig_atomic_t catchers = 0;

const char* firstPressNote = nullptr;
const char* endingPressNote = nullptr;
volatile std::sig_atomic_t firstPressEnds = 0;
volatile std::sig_atomic_t endedInCommand = 0;
// Set while EndingWork runs: what its press says.
const char* volatile endingWorkNote = nullptr;
volatile std::sig_atomic_t secondPressEnded = 0;

// Written from the handler itself: the user sees the press taken while the command still works.
void TellPress(const char* note) {
    if (note == nullptr) return;
    for (std::size_t left = std::strlen(note); left > 0;) {
        const ssize_t written = ::write(STDERR_FILENO, note, left);
        if (written <= 0) return;
        note += written;
        left -= static_cast<std::size_t>(written);
    }
}

void OnInterrupt(int) {
    if (endingWorkNote != nullptr && catchers == 1) {
        // Later presses change nothing: the way out is bounded.
        if (EndSignals::Requested() == 0) {
            EndSignals::Request(SIGINT);
            TellPress(endingWorkNote);
        }
        return;
    }
    if (commandRunning) pressesInCommand = pressesInCommand + 1;
    // Where the first press ends the program, one that answers a question (read under a second
    // catcher) does not: the next press outside it does.
    const bool ends = firstPressEnds && catchers == 1 ? endedInCommand == 0 : pressesInCommand == 2;
    if (commandRunning && ends) {
        // The command went on after the first press: the program ends at its next safe point.
        endedInCommand = 1;
        if (EndSignals::Requested() == 0) secondPressEnded = 1;
        EndSignals::Request(SIGINT);
        TellPress(endingPressNote);
        return;
    }
    // A question's line editor shows the press as the answer it gives; only a command at work
    // would otherwise leave it unanswered until it ends.
    if (commandRunning && pressesInCommand == 1 && catchers == 1) TellPress(firstPressNote);
    // Later presses change nothing: the way out is bounded, and ending before it has kept what it
    // keeps would lose the user's work.
    if (commandRunning && pressesInCommand > 2) return;
    pressed = 1;
}

struct sigaction previous {};

}  // namespace

void SetInterruptNotes(const char* first, const char* ending) {
    firstPressNote = first;
    endingPressNote = ending;
}

void SetFirstPressEnds(bool ends) {
    firstPressEnds = ends ? 1 : 0;
}

bool EndedBySecondPress() {
    return secondPressEnded != 0;
}

EndingWork::EndingWork(const char* note) {
    endingWorkNote = note;
}

EndingWork::~EndingWork() {
    endingWorkNote = nullptr;
}

InterruptCatcher::InterruptCatcher() {
    catchers = catchers + 1;
    if (catchers > 1) return;
    // A new prompt (or a question before it) of a run not ending: an earlier run's press is not its.
    if (EndSignals::Requested() == 0) secondPressEnded = 0;
    struct sigaction onInterrupt {};
    onInterrupt.sa_handler = &OnInterrupt;
    ::sigemptyset(&onInterrupt.sa_mask);
    ::sigaction(SIGINT, &onInterrupt, &previous);
}

InterruptCatcher::~InterruptCatcher() {
    catchers = catchers - 1;
    if (catchers > 0) return;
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
    endedInCommand = 0;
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
