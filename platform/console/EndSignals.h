#pragma once
// The ways a program is told to end from outside: SIGHUP (its terminal closed, also when the program
// only finds it hung up), SIGTERM (the system shutting down) and Ctrl-C (the second within one
// command at the prompt, the first in a script; see CommandInterrupt.h).  The handler
// only notes the signal; the program ends at its next safe point, on its own thread: the prompt and
// a script stop before their next line, a question is left unanswered (its "change nothing"
// answer), a wait stops between two steps.  The program then stores what it keeps of its own and
// exits with the signal's status, 128 + its number.
#include <csignal>

namespace console {

// Catches SIGHUP and SIGTERM for its lifetime (one at a time; the previous handlers back after).  One
// the program was started ignoring (nohup) stays ignored.  The request itself is vb::RunEnding's,
// which long tasks below the program consult.
class EndSignals {
  public:
    // `ctrlCEnds`: Ctrl-C is taken too (a script: nobody is there to answer a question).  Its first
    // press ends the run at the next safe point, and says so on standard error; later presses never
    // end it before it has kept what it keeps (the way out is bounded).
    explicit EndSignals(bool ctrlCEnds = false);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that asked the program to end (SIGINT for Ctrl-C); 0 when none did.
    static int Requested();
    // Notes signal `number` as the program's end; safe inside a signal handler.  The first one counts.
    static void Request(int number);
    // The signals the handlers take, for a wait that must wake up when one comes.
    static void AddTo(sigset_t& set);
    // A read from terminal `fd` gave nothing or failed: true when the terminal hung up (it reports
    // POLLHUP, or is no terminal any more), and that ends the run as SIGHUP does.  A closed window
    // hands its program the end of the input before the shell's SIGHUP comes, if it comes at all.
    static bool NoteHangUp(int fd);

  private:
    bool ctrlCEnds_;
};

}  // namespace console
