#pragma once
// The ways a program is told to end from outside: SIGHUP (its terminal closed), SIGTERM (the system
// shutting down) and the second Ctrl-C within one command (see CommandInterrupt.h).  The handler
// only notes the signal; the program ends at its next safe point, on its own thread: the prompt and
// a script stop before their next line, a question is left unanswered (its "change nothing"
// answer), a wait stops between two steps.  The program then stores what it keeps of its own and
// exits with the signal's status, 128 + its number.
#include <csignal>

namespace console {

// Catches SIGHUP and SIGTERM for its lifetime (one at a time; the previous handlers back after).  One
// the program was started ignoring (nohup) stays ignored.
class EndSignals {
  public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that asked the program to end (SIGINT for the second Ctrl-C); 0 when none did.
    static int Requested();
    // Notes signal `number` as the program's end; safe inside a signal handler.  The first one counts.
    static void Request(int number);
    // The signals the handlers take, for a wait that must wake up when one comes.
    static void AddTo(sigset_t& set);
};

}  // namespace console
