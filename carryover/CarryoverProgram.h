#pragma once
// The whole run of `carryover`: the settings store, then either the import from the command line
// or the import window, driven at the carryover> prompt or by a script.  The window's commands are
// what its user does (set, click, key, type, close, show) and the host's "answer" for the questions
// it asks; the program ends when the window closes.  The prompt is the one quorvane has (line
// editing, its own history, Tab completion, help).  Returns the exit status: 0 when everything
// worked, 1 when a command of a script or the import failed, 2 for a bad command line.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console/Prompt.h"

namespace carryover {

int RunCarryover(const std::vector<std::string>& args, const console::ProgramConsole& console);

// The prompt reads `in` as it comes.
int RunCarryover(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace carryover
