#include "carryover/CarryoverProgram.h"

#include <fstream>
#include <memory>

#include "carryover/CarryoverOptions.h"
#include "carryover/CommandLineImport.h"
#include "carryover/FImport.h"
#include "platform/console/AnswerCommand.h"
#include "platform/console/CommandError.h"
#include "platform/console/CommandLine.h"
#include "platform/console/DialogScript.h"
#include "platform/console/HostInteraction.h"
#include "platform/console/OutputRecorder.h"
#include "platform/console/TerminalAnswers.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"

namespace carryover {

namespace {

using console::CommandError;
using console::Word;

constexpr const char* kHelp =
    "Commands (docs/carryover.md has the details):\n"
    "  show                          print the window\n"
    "  set CONTROL VALUE             fill in a box or choose an option (e.g. set txtPath /data/db)\n"
    "  click CONTROL                 click a button or option (e.g. click cmdStart, click optSource(1))\n"
    "  key KEY...                    press keys (Enter starts, Esc cancels)\n"
    "  type TEXT                     type into the focused box\n"
    "  close                         close the window with its close box\n"
    "  answer msgbox|dialog|file|popup ...   answer the next question (give it before the command)\n"
    "  expect TEXT / expect-not TEXT fail unless / if the previous command printed TEXT\n"
    "  echo TEXT...                  print a line\n"
    "  help                          this list\n"
    "  quit                          leave (the window closes)\n";

bool IsOpen(const forms::Form& form) {
    return form.Loaded() && form.Visible();
}

class WindowSession {
public:
    WindowSession(FImport& window, console::HostInteraction& interaction, console::OutputRecorder& output)
        : window_(window), interaction_(interaction), output_(output) {}

    // Runs one command line (UTF-8 as written); throws what the command failed with.
    void Execute(const std::string& line) {
        const auto words = console::SplitCommandLine(line);
        if (words.empty()) return;
        const std::string name = vb::LCase(words[0].text);
        const bool isExpect = name == "expect" || name == "expect-not";
        if (!isExpect) output_.Clear();
        const std::vector<Word> args(words.begin() + 1, words.end());
        if (name == "help") {
            output_.Stream() << kHelp;
        } else if (name == "echo") {
            std::string text;
            for (const auto& w : args) text += (text.empty() ? "" : " ") + w.text;
            output_.Stream() << text << "\n";
        } else if (name == "answer") {
            console::QueueAnswer(interaction_, args);
        } else if (isExpect) {
            std::string text;
            for (const auto& w : args) text += (text.empty() ? "" : " ") + w.text;
            if (text.empty()) throw CommandError("usage: " + name + " TEXT");
            const bool shown = lastShown_.find(text) != std::string::npos;
            if (name == "expect" && !shown)
                throw CommandError("expected \"" + vb::AnsiFromUtf8(text) + "\" in what the previous command printed");
            if (name == "expect-not" && shown)
                throw CommandError("did not expect \"" + vb::AnsiFromUtf8(text) +
                                   "\" in what the previous command printed");
        } else {
            if (!IsOpen(window_)) throw CommandError("the window is closed");
            std::vector<Word> ansi;
            for (const auto& w : words) ansi.push_back(Word{vb::AnsiFromUtf8(w.text), w.quoted});
            console::DialogScript::Parse(ansi).Run(window_, output_.Stream());
        }
        // What the command posted reaches its windows before the next command.
        win::DoEvents();
        output_.Stream().flush();
        if (!isExpect) lastShown_ = output_.Recorded();
    }

    bool RunLine(const std::string& line, const std::string& where, std::ostream& err) {
        try {
            Execute(line);
            return true;
        } catch (const CommandError& e) {
            err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
        } catch (const vb::Error& e) {
            err << where << ": error " << e.Number() << ": " << vb::Utf8FromAnsi(e.Description()) << "\n";
        } catch (const forms::InteractionFailure& e) {
            err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
        }
        return false;
    }

    bool RunScript(std::istream& script, const std::string& name, std::ostream& err) {
        std::string line;
        long number = 0;
        while (IsOpen(window_) && std::getline(script, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!RunLine(line, name + ":" + std::to_string(number), err)) {
                err << "  in: " << line << "\n";
                return false;
            }
        }
        const std::string unused = interaction_.Unused();
        if (!unused.empty()) {
            err << name << ":" << number << ": the script ended with " << unused << " not used\n";
            return false;
        }
        return true;
    }

    bool RunInteractive(console::AnswerSource& terminal, std::ostream& err) {
        bool ok = true;
        output_.Stream() << vb::Utf8FromAnsi(window_.Render()) << "Type \"help\" for the commands, \"quit\" to leave.\n";
        output_.Stream().flush();
        std::string line;
        long number = 0;
        while (IsOpen(window_) && terminal.ReadLine("carryover> ", line)) {
            const std::string trimmed = vb::Trim(line);
            if (trimmed == "quit" || trimmed == "exit") break;
            if (trimmed.empty()) continue;
            if (!RunLine(vb::Utf8FromAnsi(line), "command " + std::to_string(++number), err)) ok = false;
            err.flush();
        }
        return ok;
    }

private:
    FImport& window_;
    console::HostInteraction& interaction_;
    console::OutputRecorder& output_;
    std::string lastShown_;
};

}  // namespace

int RunCarryover(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CarryoverOptions options;
    try {
        options = ParseCarryoverOptions(args);
    } catch (const CommandError& e) {
        err << "carryover: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        out << CarryoverUsage();
        return 0;
    }
    registry::SettingsFileScope settings(options.settingsFile);
    if (options.WithoutWindow()) return RunCommandLineImport(options, out, err);

    const bool interactive = options.scriptFile.empty();
    std::ifstream scriptFile;
    std::istream* script = &in;
    if (!interactive && options.scriptFile != "-") {
        scriptFile.open(options.scriptFile, std::ios::binary);
        if (!scriptFile) {
            err << "carryover: cannot read the script \"" << options.scriptFile << "\"\n";
            return 2;
        }
        script = &scriptFile;
    }

    console::OutputRecorder output(out);
    console::HostInteraction interaction(output.Stream());
    console::TerminalAnswers terminal(in, output.Stream());
    if (interactive) interaction.SetTerminal(&terminal);
    forms::InteractionScope interactionScope(interaction);
    win::App().Title("Carryover");

    bool ok = true;
    auto window = std::make_shared<FImport>();
    try {
        forms::Load(*window);
        window->Show();
    } catch (const forms::InteractionFailure& e) {
        // A question while the window loads (an error report box) that the script did not answer.
        err << "carryover: start: " << vb::Utf8FromAnsi(e.what()) << "\n";
        ok = false;
    }
    if (ok) {
        WindowSession session(*window, interaction, output);
        const std::string name = options.scriptFile == "-" ? "<stdin>" : options.scriptFile;
        ok = interactive ? session.RunInteractive(terminal, err) : session.RunScript(*script, name, err);
    }
    if (window->Loaded()) forms::Unload(*window);
    output.Stream().flush();
    return ok ? 0 : 1;
}

}  // namespace carryover
