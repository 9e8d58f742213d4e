#pragma once
// The command line of `quorvane`:
//   quorvane [--save] [--detail] [--settings FILE] [--script FILE|-] [PROJECT.vbp|GROUP.vbg ...]
// Options with a value take it as the next word or after "=" (--script=tour.qvs).
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::vector<std::string> projects;
    bool save = false;
    bool detail = false;  // renderings with every attribute, as tests check them
    std::string settingsFile;  // "" keeps the environment's choice
    std::string scriptFile;    // "" for the interactive prompt; "-" for standard input
    bool help = false;
    bool version = false;
};

// Throws CommandError for an unknown option or one without its value.
HostOptions ParseHostOptions(const std::vector<std::string>& args);

// The usage text of --help, and the line of --version.
std::string HostUsage();
std::string HostVersion();

}  // namespace host
