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
#include "platform/console/Prompt.h"

namespace host {

// Where the program meets its user.
using HostConsole = console::ProgramConsole;

int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, const HostConsole& console);

// The prompt reads `in` as it comes.
int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace host
