#pragma once
// The command line of `carryover`:
//   carryover [--settings FILE] [--detail] [--script FILE|-]
//   carryover --version | --help
//   carryover [--settings FILE] --from-settings | --from-db FOLDER  --to FOLDER  [--yes|--no]
#include <string>
#include <vector>

namespace carryover {

struct CarryoverOptions {
    std::string settingsFile;  // "" keeps the environment's choice
    std::string scriptFile;    // "" for the interactive prompt; "-" for standard input
    // The form without the window.
    bool fromSettings = false;
    bool fromDatabase = false;
    std::string sourceFolder;
    std::string targetFolder;
    bool targetGiven = false;
    int overwrite = 0;  // 1 --yes, -1 --no, 0 neither
    bool help = false;
    bool version = false;
    bool detail = false;  // the window printed with every attribute, as tests check it

    bool WithoutWindow() const { return fromSettings || fromDatabase || targetGiven; }
};

// Throws console::CommandError for an unknown option, one without its value, or a mix that does
// not make one import (both sources, no target, --script with an import, --yes with --no).
CarryoverOptions ParseCarryoverOptions(const std::vector<std::string>& args);

std::string CarryoverUsage();

}  // namespace carryover
