#pragma once
// Ctrl-C while a command runs at the prompt.  The command stops at its next safe point (a wait
// checks between steps) with a message, and the prompt goes on; a command without such a point
// finishes.  A second Ctrl-C ends the program, as a terminal's user expects of a program that no
// longer listens.  Outside a guard (scripts) nothing is caught.
namespace host {

class CommandInterrupt {
  public:
    CommandInterrupt();
    ~CommandInterrupt();
    CommandInterrupt(const CommandInterrupt&) = delete;
    CommandInterrupt& operator=(const CommandInterrupt&) = delete;

    // A guard is in place: the running command may be asked to stop.
    static bool Active();
    // Ctrl-C was pressed since the guard was put in place.
    static bool Requested();
};

}  // namespace host
