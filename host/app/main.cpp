// quorvane: the IDE stand-in with Quorvane connected, run from a script or at a prompt.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/HeapSettings.h"
#include "host/HostProgram.h"
#include "platform/console/EndSignals.h"
#include "platform/console/LineEditor.h"
#include "platform/console/OutputChannel.h"
#include "host/QuorvaneSuite.h"

int main(int argc, char** argv) {
    host::KeepFreedMemory();
    console::EndSignals::KeepUntilExit();
    const console::StandardChannels channels;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    // Line editing only where a person types.
    std::unique_ptr<console::LineEditor> editor;
    if (terminal && ::isatty(STDOUT_FILENO) == 1) editor = std::make_unique<console::LineEditor>("quorvane");
    host::HostConsole console{std::cin, std::cout, std::cerr, terminal, editor.get(), terminal && !editor};
    return host::RunHostProgram(args, host::QuorvaneSuite(), console);
}
