/*
 * Turns the argument list of `carryover` into a CarryoverOptions, throwing console::CommandError
 * at the first argument it cannot take and on combinations that do not make one import. The parse
 * walks the arguments once, left to right, and an option that takes a value consumes the argument
 * after it. The checks of the whole combination run only after the walk, so the order of the
 * options does not matter to them. CarryoverUsage returns the fixed help text for the same
 * options.
 */
#include "carryover/CarryoverOptions.h"

#include "platform/console/CommandError.h"

namespace carryover {

using console::CommandError;

CarryoverOptions ParseCarryoverOptions(const std::vector<std::string>& args) {
    CarryoverOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the argument after the option as its value and moves i past it; an option that
        // comes last has no value and throws. The value is taken as it stands, even when it starts
        // with a dash, so "--to --yes" sets the target folder to "--yes".
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= args.size()) throw CommandError(a + " needs " + what);
            return args[++i];
        };
        if (a == "--settings") {
            o.settingsFile = value("a file name");
        } else if (a == "--script") {
            o.scriptFile = value("a file name");
        } else if (a == "--from-settings") {
            o.fromSettings = true;
        } else if (a == "--from-db") {
            o.fromDatabase = true;
            o.sourceFolder = value("a folder");
        } else if (a == "--to") {
            o.targetGiven = true;
            o.targetFolder = value("a folder");
        } else if (a == "--yes" || a == "--no") {
            const int answer = a == "--yes" ? 1 : -1;
            // A repeated answer is accepted, and only the opposite of an answer already given
            // throws: "--no --no" leaves -1, while "--yes --no" throws at the second option.
            if (o.overwrite != 0 && o.overwrite != answer) throw CommandError("--yes and --no exclude each other");
            o.overwrite = answer;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--detail") {
            o.detail = true;
        } else if (a.empty() || a[0] != '-' || a == "-") {
            // A file or folder named on its own: the tool takes each after the option that says
            // what it is.
            throw CommandError("\"" + a + "\" is no option: name a script with --script FILE, the settings with " +
                               "--settings FILE, the folders of an import with --from-db FOLDER and --to FOLDER " +
                               "(see --help)");
        } else {
            throw CommandError("unknown option \"" + a + "\" (see --help)");
        }
    }
    // --help or --version returns before the combination checks, so an incomplete import given
    // beside them is not reported.
    if (o.help || o.version) return o;
    // Any import option, or --yes or --no on its own, selects the form without the window, which
    // then needs exactly one source, a target and no script.
    if (o.WithoutWindow() || o.overwrite != 0) {
        // Equal flags mean that both sources or neither were given, and either case throws.
        if (o.fromSettings == o.fromDatabase) throw CommandError("give one source: --from-settings or --from-db FOLDER");
        if (!o.targetGiven) throw CommandError("give the target: --to FOLDER");
        if (!o.scriptFile.empty()) throw CommandError("--script runs the window; an import from the command line has none");
    }
    return o;
}

std::string CarryoverUsage() {
    return "usage: carryover [--settings FILE] [--detail] [--script FILE|-]\n"
           "       carryover [--settings FILE] --from-settings | --from-db FOLDER  --to FOLDER  [--yes|--no]\n"
           "       carryover --version | --help\n"
           "\n"
           "Imports macro definitions and copy-and-paste buffers from the old settings, or macro\n"
           "definitions, buffers, categories and code pieces from another 'Ziruduzoda.dov', into the\n"
           "code database of the target folder.\n"
           "\n"
           "Without an import on the command line it runs its window: at the carryover> prompt, or\n"
           "from the commands of --script FILE (\"-\": standard input; standard input also when it is\n"
           "no terminal).  \"help\" lists the commands.\n"
           "\n"
           "  --from-settings    import from the old settings (section CodeAutomation)\n"
           "  --from-db FOLDER   import from the 'Ziruduzoda.dov' of FOLDER\n"
           "  --to FOLDER        into the 'Ziruduzoda.dov' of FOLDER\n"
           "  --yes | --no       replace differing code, or keep it (the default); with the setting\n"
           "                     Carryover/NoConfirmation = 1 differing code is replaced either way\n"
           "  --settings FILE    use FILE as the settings store\n"
           "  --detail           print the window with every attribute (lines and shapes, texts quoted)\n"
           "  --version          the version\n"
           "  --help             this text\n"
           "\n"
           "It prints what it imported, a line per pass, and exits non-zero when the import failed.\n";
}

}  // namespace carryover
