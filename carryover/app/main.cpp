// carryover: the settings import tool, its window run at a prompt or from a script, or one import
// straight from the command line.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "carryover/CarryoverProgram.h"
#include "platform/console/EndSignals.h"
#include "platform/console/LineEditor.h"
#include "platform/console/OutputChannel.h"

int main(int argc, char** argv) {
    console::EndSignals::KeepUntilExit();
    const console::StandardChannels channels;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    // Line editing only where a person types.
    std::unique_ptr<console::LineEditor> editor;
    if (terminal && ::isatty(STDOUT_FILENO) == 1) editor = std::make_unique<console::LineEditor>("carryover");
    const console::ProgramConsole console{std::cin, std::cout, std::cerr, terminal, editor.get()};
    return carryover::RunCarryover(args, console);
}
