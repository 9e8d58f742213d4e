#include "host/HostOptions.h"

#include "host/Console.h"

namespace host {

HostOptions ParseHostOptions(const std::vector<std::string>& args) {
    HostOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* option) -> std::string {
            if (i + 1 >= args.size()) throw CommandError(std::string(option) + " needs a file name");
            return args[++i];
        };
        if (a == "--save") {
            o.save = true;
        } else if (a == "--settings") {
            o.settingsFile = value("--settings");
        } else if (a == "--script") {
            o.scriptFile = value("--script");
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a.size() > 1 && a[0] == '-') {
            throw CommandError("unknown option \"" + a + "\" (see --help)");
        } else {
            o.projects.push_back(a);
        }
    }
    return o;
}

std::string HostUsage() {
    return "usage: quorvane [options] PROJECT.vbp|GROUP.vbg ...\n"
           "\n"
           "Starts the IDE with the projects, connects Quorvane as the IDE does at start-up, runs\n"
           "commands, then disconnects and closes the IDE.\n"
           "\n"
           "  --script FILE    run the commands of FILE (\"-\": standard input) instead of the prompt\n"
           "  --save           at the end, save the changed projects through the IDE\n"
           "  --settings FILE  use FILE as the settings store\n"
           "  --help           this text\n"
           "\n"
           "At the prompt, \"help\" lists the commands; docs/script.md describes them.\n";
}

}  // namespace host
