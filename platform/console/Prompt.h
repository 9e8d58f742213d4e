#pragma once
// What the two programs (quorvane, carryover) share at their prompt: where they meet their user,
// the loop that reads a command line and runs it, the command list of "help" and the line of
// --version.  Each program brings its commands; the prompt's behaviour is one.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console/AnswerSource.h"

namespace console {

class LineEditor;

// Where a program meets its user.
struct ProgramConsole {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // False when the input is a file or a pipe: without --script its lines are then run as a
    // script, since nobody is there to see a prompt.
    bool inputIsTerminal = true;
    // The prompt's line reader on a terminal (line editing, history, completion); nullptr reads
    // `in` as it comes.
    LineEditor* lineEditor = nullptr;
    // `in` is standard input on a terminal read without line editing (the output goes elsewhere):
    // Ctrl-D there is a key, not the end of the input.
    bool keysFromTerminal = false;
};

// What a command line asked of the prompt.
enum class AfterLine {
    Stay,   // the next line
    Leave,  // "quit": leave if the program agrees (it may ask about changed files)
    End,    // the program has nothing left to do (its window closed): leave at once
};

struct PromptSteps {
    std::string prompt;  // "quorvane> "
    // Runs one line (Windows-1252 as typed, not blank) and reports its failure itself; "exit" is
    // taken as "quit" before it comes here.  Runs inside a CommandInterrupt guard.
    std::function<AfterLine(const std::string& line)> run;
    // At "quit", Ctrl-C and the end of the input: false stays at the prompt (not asked at the end
    // of the input, which leaves anyway).  Empty: always leave.
    std::function<bool()> mayLeave;
    // Before each line is read (what the last command posted reaches its windows).
    std::function<void()> beforeLine;
};

// Reads and runs lines until the user leaves.  Ctrl-C at the prompt drops the line being typed
// and leaves as "quit" does (so does Ctrl-D on an empty line); blank lines are skipped; each line
// run goes to the history.  A program asked to end (EndSignals.h) leaves without asking.
void RunPrompt(AnswerSource& terminal, const PromptSteps& steps);

struct HelpEntry {
    std::string name;
    std::string summary;
};

// "Commands (SOURCE has the details):" and one line per entry, the summaries in a column of
// their own however long a name is.
std::string HelpList(const std::string& source, const std::vector<HelpEntry>& entries);

// "PROGRAM 3.0\n".
std::string VersionLine(const std::string& program);

}  // namespace console
