#pragma once
// Ctrl-C in an interactive program.  One handler catches it for as long as the prompt runs (an
// InterruptCatcher), so a press between two lines or between a line and its command is never the
// default "end the program"; whoever is at work takes it:
//  - the line editor, while a line is read (the prompt's own line or the answer to a question):
//    the line ends unrun, and the reader says it was Ctrl-C;
//  - a running command (inside a CommandInterrupt guard): it stops at its next safe point (a wait
//    checks between steps) with a message, or finishes when it has none.
// A second press within the same command, wherever it was taken, ends the program, as a
// terminal's user expects of a program that no longer listens: at its next safe point, as SIGTERM
// does (EndSignals.h); later presses change nothing, since the way out is bounded.  Outside a
// catcher (a script, the program's start and end) the press is EndSignals' (EndSignals.h).
namespace console {

class InterruptCatcher {
  public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;
};

// Whether Ctrl-C was pressed since the last call; the press is used up.
bool TakeInterruptPress();

// What a press taken by a running command says at once on standard error, in the program's own
// words (nothing while unset): `first` for the first press (the command may run on), `ending` for
// the press that ends the program.  The texts must outlive the prompt.
void SetInterruptNotes(const char* first, const char* ending);

// For a program whose commands have nothing to stop at but the program's end (carryover: an import,
// a wait for another program's lock): the first press while a command works ends the program, as a
// second does elsewhere, and says `ending`.  A press at a question the command asks still answers it.
void SetFirstPressEnds(bool ends);

// Whether the program's end was asked by a second press within one command.
bool EndedBySecondPress();

// Work the user asked for on the way out (the save offered at "quit"): there is nothing left to
// come back to, so the first press that no question takes ends the program at the work's next safe
// point, said at once with `note` (which must outlive the scope).  A press while a question is read
// is that question's answer, as everywhere.
class EndingWork {
  public:
    explicit EndingWork(const char* note);
    ~EndingWork();
    EndingWork(const EndingWork&) = delete;
    EndingWork& operator=(const EndingWork&) = delete;
};

class CommandInterrupt {
  public:
    CommandInterrupt();
    ~CommandInterrupt();
    CommandInterrupt(const CommandInterrupt&) = delete;
    CommandInterrupt& operator=(const CommandInterrupt&) = delete;

    // A command runs inside a guard: it may be asked to stop.
    static bool Active();
    // Ctrl-C was pressed while the command ran (or just before it started).
    static bool Requested();
};

}  // namespace console
