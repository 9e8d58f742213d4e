#include "host/HostProgram.h"

#include <sys/stat.h>

#include <sstream>

#include "host/CommandInterpreter.h"
#include "host/Console.h"
#include "host/HostOptions.h"
#include "host/ShellPolicy.h"
#include "host/ScreenText.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"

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

// What stands in the way of using `file` as the settings store: a link, a FIFO or a device is
// refused here, before anything reads it or writes beside it ("" when it can be used).
std::string SettingsFileProblem(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return "";
    if (S_ISLNK(st.st_mode)) return fso::ProblemText(fso::FileProblem::Link);
    if (!S_ISREG(st.st_mode)) return fso::ProblemText(fso::FileProblem::NotRegular);
    return "";
}

int RunHost(const std::vector<std::string>& args, const SuiteInstaller& installer, std::istream& in,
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
    std::istringstream scriptFile;
    std::istream* script = &in;
    if (!interactive && options.scriptFile != "-") {
        std::string text;
        fso::FileProblem problem = fso::FileProblem::None;
        if (!fso::ReadFile(options.scriptFile, text, &problem)) {
            err << "quorvane: cannot read the script \"" << options.scriptFile << "\": it " << fso::ProblemText(problem)
                << "\n";
            return 2;
        }
        scriptFile.str(std::move(text));
        script = &scriptFile;
    }
    if (!options.settingsFile.empty()) {
        if (const std::string problem = SettingsFileProblem(options.settingsFile); !problem.empty()) {
            err << "quorvane: the settings file \"" << options.settingsFile << "\" " << problem
                << "; name a regular file, or one that does not exist yet\n";
            return 2;
        }
    }

    SettingsScope settings(options.settingsFile);
    OutputRecorder output(out);
    // What the platform or the suite tells the user about their files is shown with the rest.
    vb::NoticeScope notices([&](const std::string& text) { output.Stream() << vb::Utf8FromAnsi(text) << "\n"; });
    const ShellPolicy shell(interactive);
    HostInteraction interaction(output.Stream(), [shell](const forms::ShellExecuteRequest& request, std::ostream& o) {
        return shell.Execute(request, o);
    });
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
        // Each file the projects name but that did not load, as the IDE reports them at load.
        output.Stream() << vb::Utf8FromAnsi(RenderLoadErrors(ide.VBE()));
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

}  // namespace

int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    // Whatever escapes (a fault of ours, memory running out) ends the run with a message and a
    // status, never with an abort.
    try {
        return RunHost(args, installer, in, out, err);
    } catch (const std::exception& e) {
        err << "quorvane: internal error: " << vb::Utf8FromAnsi(e.what()) << "\n";
    } catch (...) {
        err << "quorvane: internal error\n";
    }
    return 3;
}

}  // namespace host
