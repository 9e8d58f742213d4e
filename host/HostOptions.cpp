/*
 * Parses the program's command line into HostOptions and supplies the --help text and the
 * --version line. Words that are not options become projects, and after "--" every word does.
 * Options that take a value take it after "=" or from the next word; flags refuse a value, and
 * unknown options fail with a CommandError.
 */
#include "host/HostOptions.h"

#include "host/Console.h"
#include "platform/console/Prompt.h"

namespace host {

HostOptions ParseHostOptions(const std::vector<std::string>& args) {
    HostOptions o;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-", a one-character word, or a word not starting with "-" is a project, so "-"
        // and "x" both go to projects.
        if (optionsEnded || a == "-" || a.size() < 2 || a[0] != '-') {
            o.projects.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // For "--script=tour.qvs" the name is "--script" and the value follows "=". Without "="
        // the whole word is the name, and value() takes the next word, moving i past it.
        const auto equals = a.find('=');
        const std::string name = a.substr(0, equals);
        auto value = [&]() -> std::string {
            if (equals != std::string::npos) {
                // "--script=" with nothing after "=" fails instead of giving an empty value.
                if (equals + 1 == a.size()) throw CommandError(name + " needs a file name");
                return a.substr(equals + 1);
            }
            if (i + 1 >= args.size()) throw CommandError(name + " needs a file name");
            return args[++i];
        };
        auto flag = [&](bool& target) {
            // "--save=yes" fails with "takes no value".
            if (equals != std::string::npos) throw CommandError(name + " takes no value");
            target = true;
        };
        if (name == "--save") {
            flag(o.save);
        } else if (name == "--detail") {
            flag(o.detail);
        } else if (name == "--settings") {
            // When a value option is given more than once, the last one wins.
            o.settingsFile = value();
        } else if (name == "--script") {
            o.scriptFile = value();
        } else if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else {
            // The error quotes the whole word, value included, e.g. "--sav=1".
            throw CommandError("unknown option \"" + a + "\" (see --help)");
        }
    }
    return o;
}

std::string HostUsage() {
    return "usage: quorvane [options] [PROJECT.vbp|GROUP.vbg ...]\n"
           "\n"
           "Starts the IDE with the projects (if any), connects Quorvane as the IDE does at start-up,\n"
           "runs commands, then disconnects and closes the IDE.\n"
           "\n"
           "  --script FILE    run the commands of FILE (\"-\": standard input) instead of the prompt;\n"
           "                   without it, commands come from the prompt on a terminal and from\n"
           "                   standard input otherwise\n"
           "  --save           at the end, save the changed projects through the IDE\n"
           "  --settings FILE  use FILE as the settings store\n"
           "  --detail         print windows and menus with every attribute (faces, pictures,\n"
           "                   system colours, lines and shapes with their twips, texts quoted)\n"
           "  --               what follows are projects, also a name that starts with \"-\"\n"
           "  --version        the version\n"
           "  --help, -h       this text\n"
           "\n"
           "At the prompt, \"help\" lists the commands; docs/script.md describes them and\n"
           "docs/files.md what Quorvane writes.\n";
}

std::string HostVersion() {
    return console::VersionLine("quorvane");
}

}  // namespace host
