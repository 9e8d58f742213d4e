#pragma once
// The program has been asked to end (the system shutting down, its terminal closed or gone, Ctrl-C
// while a script runs).  Whoever notes it only marks it (safe inside a signal handler); the program
// ends on its own thread at its next safe point.  A long task (a walk over every component, a save
// of many files) is such a point between two components: it leaves the rest undone, so that the
// end comes soon and keeps what the user has, rather than after the whole task, or by force.
#include <chrono>
#include <csignal>

namespace vb {

class RunEnding {
public:
    // The signal that asked the program to end; 0 while none did.
    static int Reason();
    // Notes `signal` as the end; the first one counts.  Async-signal-safe.
    static void Request(int signal);
    // The moment a program on its way out stops waiting for other programs (their locks): fixed at
    // the first wait after the request, `allowed` later, and the same for every wait after it, so
    // that the way out as a whole is bounded however many locks it meets.
    static std::chrono::steady_clock::time_point WaitsEndBy(std::chrono::milliseconds allowed);
    // Forgets the request (a new run in the same process).
    static void Clear();
};

}  // namespace vb
