#pragma once
// The command line of `quorvane`:
//   quorvane [--save] [--settings FILE] [--script FILE|-] PROJECT.vbp|GROUP.vbg ...
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::vector<std::string> projects;
    bool save = false;
    std::string settingsFile;  // "" keeps the environment's choice
    std::string scriptFile;    // "" for the interactive prompt; "-" for standard input
    bool help = false;
};

// Throws CommandError for an unknown option or one without its value.
HostOptions ParseHostOptions(const std::vector<std::string>& args);

// The usage text of --help.
std::string HostUsage();

}  // namespace host
