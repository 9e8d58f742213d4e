#pragma once
// Ctrl-C in the interactive program.  One handler catches it for as long as the prompt runs (an
// InterruptCatcher), so a press between two lines or between a line and its command is never the
// default "end the program"; whoever is at work takes it:
//  - the line editor, while a line is read: the line ends unrun and the prompt asks as "quit" does;
//  - a running command (inside a CommandInterrupt guard): it stops at its next safe point (a wait
//    checks between steps) with a message, or finishes when it has none.  A second press while the
//    same command runs ends the program, as a terminal's user expects of a program that no longer
//    listens.
// Outside a catcher (scripts) nothing is caught.
namespace host {

class InterruptCatcher {
  public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;
};

// Whether Ctrl-C was pressed since the last call; the press is used up.
bool TakeInterruptPress();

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

}  // namespace host
