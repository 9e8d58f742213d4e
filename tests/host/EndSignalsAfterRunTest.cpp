// A signal that comes after the run, on the program's way to exit (the terminal's modes being given
// back), must not end the program at once: its status is the run's, and nothing is cut short.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/console/EndSignals.h"

namespace {

// The status of a child that runs a session, then gets `signal` as the program would on its way
// out, then exits 7; -signal when the signal ended it.
int StatusAfterASignalPastTheRun(bool keepUntilExit, int signal) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (keepUntilExit) console::EndSignals::KeepUntilExit();
        { const console::EndSignals session(console::EndSignals::Run::Script); }
        ::raise(signal);
        ::_exit(7);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : 0;
}

TEST(EndSignalsAfterRun, ASignalOnTheWayToExitLeavesTheRunsStatus) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(StatusAfterASignalPastTheRun(true, signal), 7);
        // Sessions run one after another in one process (the tests) get the previous handlers back.
        EXPECT_EQ(StatusAfterASignalPastTheRun(false, signal), -signal);
    }
}

}  // namespace
