#include "host/HostProgram.h"

#include <fstream>

#include "host/CommandError.h"
#include "host/CommandInterpreter.h"
#include "host/HostInteraction.h"
#include "host/HostOptions.h"
#include "host/OutputRecorder.h"
#include "host/TerminalAnswers.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vbide/IdeOperations.h"
#include "platform/vbide/IdeSession.h"

namespace host {

namespace {

// The settings store chosen for this run, and the previous choice back afterwards.
class SettingsScope {
public:
    explicit SettingsScope(const std::string& file) : active_(!file.empty()) {
        if (active_) reg::SetSettingsFilePath(file);
    }
    ~SettingsScope() {
        if (active_) reg::SetSettingsFilePath("");
    }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

private:
    bool active_;
};

// Runs one step of the IDE's own life (start, save, end) and reports what the platform or an
// unanswered question stopped it with.
template <class Step>
bool Report(const char* what, std::ostream& err, Step&& step) {
    try {
        step();
        return true;
    } catch (const vb::Error& e) {
        err << "quorvane: " << what << ": error " << e.Number() << ": " << vb::Utf8FromAnsi(e.Description()) << "\n";
    } catch (const forms::InteractionFailure& e) {
        err << "quorvane: " << what << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    } catch (const CommandError& e) {
        err << "quorvane: " << what << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    }
    return false;
}

}  // namespace

int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    HostOptions options;
    try {
        options = ParseHostOptions(args);
    } catch (const CommandError& e) {
        err << "quorvane: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        out << HostUsage();
        return 0;
    }
    const bool interactive = options.scriptFile.empty();
    std::ifstream scriptFile;
    std::istream* script = &in;
    if (!interactive && options.scriptFile != "-") {
        scriptFile.open(options.scriptFile, std::ios::binary);
        if (!scriptFile) {
            err << "quorvane: cannot read the script \"" << options.scriptFile << "\"\n";
            return 2;
        }
        script = &scriptFile;
    }

    SettingsScope settings(options.settingsFile);
    OutputRecorder output(out);
    HostInteraction interaction(output.Stream(), ShellPolicy(interactive));
    TerminalAnswers terminal(in, output.Stream());
    if (interactive) interaction.SetTerminal(&terminal);
    forms::InteractionScope interactionScope(interaction);

    IdeHost ide(!interactive);
    bool ok = Report("start", err, [&] {
        ide.Install(installer);
        for (const auto& p : options.projects) {
            try {
                ide.Open(p);
            } catch (const vb::Error& e) {
                throw CommandError("cannot open \"" + vb::AnsiFromUtf8(p) + "\": " + e.Description());
            }
        }
        const std::string loadErrors = ide.Start();
        if (!loadErrors.empty()) throw CommandError("an add-in did not connect:\n" + loadErrors);
    });

    if (ok) {
        CommandInterpreter interpreter(ide, interaction, output);
        const std::string name = options.scriptFile == "-" ? "<stdin>" : options.scriptFile;
        ok = interactive ? interpreter.RunInteractive(terminal, err) : interpreter.RunScript(*script, name, err);
        if (ok && options.save) {
            ok = Report("save", err, [&] {
                if (!ide.Session().Operations().SaveAll()) throw CommandError("the save was cancelled");
            });
        }
    }
    if (ide.Started()) ok = Report("end", err, [&] { ide.Shutdown(); }) && ok;
    output.Stream().flush();
    return ok ? 0 : 1;
}

}  // namespace host
