#pragma once
// The whole run of `quorvane`: the settings store, the user's code database, the IDE with the
// projects, the suite connected as at start-up, the script or the prompt, --save, and the IDE
// closed at the end (the add-ins disconnected, so their state reaches its files).  Returns the
// exit status: 0 when everything worked, 1 when a command, the start or the end failed, 2 for a
// bad command line.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "host/IdeHost.h"

namespace host {

class LineEditor;

// Where the program meets its user.
struct HostConsole {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // False when the input is a file or a pipe: without --script its lines are then run as a
    // script, since nobody is there to see a prompt.
    bool inputIsTerminal = true;
    // The prompt's line reader on a terminal (line editing, history); nullptr reads `in` as it comes.
    LineEditor* lineEditor = nullptr;
};

int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, const HostConsole& console);

// The prompt reads `in` as it comes.
int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace host
