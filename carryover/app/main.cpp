// carryover: the settings import tool, its window run at a prompt or from a script, or one import
// straight from the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "carryover/CarryoverProgram.h"
#include "platform/fso/FileSystem.h"

namespace {

// The tool's own folder (App.Path) is the program's.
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string folder = ProgramFolder();
    if (!folder.empty()) fso::SetAppPath(folder);
    return carryover::RunCarryover(args, std::cin, std::cout, std::cerr);
}
