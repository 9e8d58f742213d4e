// quorvane: the IDE stand-in with Quorvane connected, run from a script or at a prompt.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/HeapSettings.h"
#include "host/HostProgram.h"
#include "host/LineEditor.h"
#include "host/QuorvaneSuite.h"
#include "platform/fso/FileSystem.h"

namespace {

// The add-in's folder (App.Path) is the program's own, where the build puts the empty code
// database that users' copies are made from.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return "";
    path.resize(static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    host::KeepFreedMemory();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string folder = ProgramFolder();
    if (!folder.empty()) fso::SetAppPath(folder);
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    // Line editing only where a person types.
    std::unique_ptr<host::LineEditor> editor;
    if (terminal && ::isatty(STDOUT_FILENO) == 1) editor = std::make_unique<host::LineEditor>();
    host::HostConsole console{std::cin, std::cout, std::cerr, terminal, editor.get()};
    return host::RunHostProgram(args, host::QuorvaneSuite(), console);
}
