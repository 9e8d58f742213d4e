#pragma once
// The ways a program is told to end from outside: SIGHUP (its terminal closed, also when the program
// only finds it hung up, or its output no longer reaches anyone), SIGTERM (the system shutting down)
// and Ctrl-C (the second within one command at the prompt, the first in a script or outside the
// prompt; see CommandInterrupt.h).  The handler
// only notes the signal; the program ends at its next safe point, on its own thread: the prompt and
// a script stop before their next line, a question is left unanswered (its "change nothing"
// answer), a wait stops between two steps.  The program then stores what it keeps of its own and
// exits with the signal's status, 128 + its number.
#include <csignal>

namespace console {

// Catches SIGHUP, SIGTERM and Ctrl-C for its lifetime (one at a time; the previous handlers back
// after).  One the program was started ignoring (nohup) stays ignored.  The request itself is
// vb::RunEnding's, which long tasks below the program consult.
//
// Ctrl-C that nobody else takes (the prompt takes it while it runs: CommandInterrupt.h) ends the
// run at its next safe point and says so on standard error: in a script at once (nobody is there to
// answer a question), and at the prompt before it starts and after it ends: while the program starts,
// and while it closes, storing what it keeps.  There a press turns the end into a way out, so
// a wait for another program's lock gives up within its bound.  Later presses never end the run
// before it has kept what it keeps (the way out is bounded); nothing puts back the default "end at
// once" while the handler lives.
class EndSignals {
  public:
    enum class Run {
        Script,  // the first press ends the script's run
        Prompt,  // the prompt takes the presses while it runs; the others end the run
    };
    explicit EndSignals(Run run);
    // The same in another program's words: what the press that ends the run says, and what a later
    // one says, once (each "\nPROGRAM: Ctrl-C: ...\n", outliving the handler).
    EndSignals(const char* firstPressSays, const char* laterPressSays);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    // For a program's own run: once the handler's lifetime ends, a signal no longer ends the program
    // (the previous "end at once" is not put back), so that nothing the program still does on its
    // way to exit, such as giving the terminal back its modes, is cut short, and the status is the
    // run's.  Tests that run many sessions in one process leave it off.
    static void KeepUntilExit();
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
    // Standard output no longer reaches anyone (a log's reader gone): nobody sees the prompt, and
    // the run ends as at SIGHUP, which OutputLost() then tells apart.
    static void RequestForLostOutput();
    static bool OutputLost();
};

}  // namespace console
