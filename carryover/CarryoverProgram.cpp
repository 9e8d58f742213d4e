#include "carryover/CarryoverProgram.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "carryover/CarryoverOptions.h"
#include "carryover/CommandLineImport.h"
#include "carryover/FImport.h"
#include "carryover/Folders.h"
#include "carryover/RunEnd.h"
#include "codedb/UserCodeDatabase.h"
#include "platform/console/AnswerCommand.h"
#include "platform/console/CommandError.h"
#include "platform/console/CommandInterrupt.h"
#include "platform/console/CommandLine.h"
#include "platform/console/DialogScript.h"
#include "platform/console/EndSignals.h"
#include "platform/console/ErrorText.h"
#include "platform/console/HostInteraction.h"
#include "platform/console/LineEditor.h"
#include "platform/console/OutputChannel.h"
#include "platform/console/OutputRecorder.h"
#include "platform/console/TerminalAnswers.h"
#include "platform/forms/Control.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"

namespace carryover {

namespace {

using console::CommandError;
using console::Word;

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    bool step;  // a step of the window, run as a dialog step is
};

constexpr Command kCommands[] = {
    {"show", "show", "print the window", true},
    {"set", "set CONTROL VALUE", "fill in a box or choose an option (set txtPath /data/db)", true},
    {"click", "click CONTROL [ITEM]", "click a button or option (click cmdStart, click optSource(1))", true},
    {"dblclick", "dblclick CONTROL [ITEM]", "double-click a control", true},
    {"rightclick", "rightclick CONTROL [ITEM]", "right-click a control", true},
    {"key", "key KEY...", "press keys in the focused control (Enter starts, Esc cancels)", true},
    {"type", "type TEXT", "type into the focused box", true},
    {"close", "close", "close the window with its close box", true},
    {"answer", console::kAnswerUsage, "answer the next question (give it before the command that asks)", false},
    {"expect", "expect TEXT", "fail unless the previous command printed TEXT", false},
    {"expect-not", "expect-not TEXT", "fail if the previous command printed TEXT", false},
    {"echo", "echo TEXT...", "print a line of text", false},
    {"help", "help [COMMAND]", "list the commands, or explain one", false},
    {"quit", "quit", "leave (the window closes; a script ends here)", false},
};

const Command* FindCommand(const std::string& word) {
    const std::string name = vb::LCase(word);
    for (const auto& c : kCommands) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

std::string Help(const std::string& command) {
    if (!command.empty()) {
        const Command* c = FindCommand(command);
        if (!c) throw CommandError("unknown command \"" + command + "\"");
        return std::string(c->usage) + "\n  " + c->summary + "\n";
    }
    std::vector<console::HelpEntry> entries;
    for (const auto& c : kCommands) entries.push_back({c.name, c.summary});
    return console::HelpList("docs/carryover.md", entries);
}

std::string Joined(const std::vector<Word>& words) {
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w.text;
    return text;
}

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
        const Command* command = FindCommand(words[0].text);
        if (!command) throw CommandError("unknown command \"" + vb::AnsiFromUtf8(words[0].text) + "\" (\"help\" lists them)");
        const std::string name = command->name;
        const bool isExpect = name == "expect" || name == "expect-not";
        if (!isExpect) output_.Clear();
        const std::vector<Word> args(words.begin() + 1, words.end());
        if (name == "help") {
            if (args.size() > 1) throw CommandError(std::string("usage: ") + command->usage);
            output_.Stream() << vb::Utf8FromAnsi(Help(args.empty() ? "" : vb::AnsiFromUtf8(args[0].text)));
        } else if (name == "echo") {
            output_.Stream() << Joined(args) << "\n";
        } else if (name == "quit") {
            quitRequested_ = true;
        } else if (name == "answer") {
            console::QueueAnswer(interaction_, args);
        } else if (isExpect) {
            const std::string text = Joined(args);
            if (text.empty()) throw CommandError(std::string("usage: ") + command->usage);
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
            err << where << ": " << vb::Utf8FromAnsi(console::ErrorText(e)) << "\n";
        } catch (const forms::InteractionFailure& e) {
            err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
        }
        return false;
    }

    bool RunScript(std::istream& script, const std::string& name, std::ostream& err) {
        std::string line;
        long number = 0;
        while (!quitRequested_ && IsOpen(window_) && console::EndSignals::Requested() == 0 &&
               std::getline(script, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!RunLine(line, name + ":" + std::to_string(number), err)) {
                err << "  in: " << line << "\n";
                return false;
            }
        }
        // Asked to end from outside, the script stops where it is: nothing more of it runs.
        if (console::EndSignals::Requested() != 0) return false;
        const std::string unused = interaction_.Unused();
        if (!unused.empty()) {
            err << name << ":" << number << ": the script ended with " << unused << " not used\n";
            return false;
        }
        return true;
    }

    // A failed command is reported and the prompt goes on: it says nothing about the session.
    void RunInteractive(console::AnswerSource& terminal, std::ostream& err) {
        output_.Stream() << vb::Utf8FromAnsi(window_.Render()) << "Type \"help\" for the commands, \"quit\" to leave.\n";
        output_.Stream().flush();
        long number = 0;
        console::PromptSteps steps;
        steps.prompt = "carryover> ";
        steps.run = [&](const std::string& line) {
            RunLine(vb::Utf8FromAnsi(line), "command " + std::to_string(++number), err);
            err.flush();
            if (quitRequested_) return console::AfterLine::Leave;
            return IsOpen(window_) ? console::AfterLine::Stay : console::AfterLine::End;
        };
        // A command has nothing to stop at but the program's end (an import, a wait for another
        // program's lock): the first Ctrl-C while it works ends the program at its next safe point.
        console::SetInterruptNotes(nullptr, kEndingPressSays);
        console::SetFirstPressEnds(true);
        console::RunPrompt(terminal, steps);
        console::SetFirstPressEnds(false);
        console::SetInterruptNotes(nullptr, nullptr);
    }

    // The words that may follow `lineBefore` (UTF-8): command words, then the controls of the
    // window where a command takes one, the kinds of answer after "answer", commands after "help".
    std::vector<std::string> Completions(const std::string& lineBefore) const {
        std::vector<std::string> words;
        std::vector<Word> before;
        try {
            before = console::SplitCommandLine(lineBefore);
        } catch (const CommandError&) {
            return words;  // inside a quoted text
        }
        const std::string command = before.empty() ? "" : vb::LCase(before[0].text);
        if (before.empty() || (command == "help" && before.size() == 1)) {
            for (const auto& c : kCommands) words.push_back(c.name);
        } else if (command == "answer" && before.size() == 1) {
            words = {"msgbox", "dialog", "file", "popup"};
        } else if ((command == "set" || command == "click" || command == "dblclick" || command == "rightclick") &&
                   before.size() == 1) {
            for (const auto& control : window_.Controls()) {
                if (control->Name().empty()) continue;
                std::string id = vb::Utf8FromAnsi(control->Name());
                // Appended piece by piece: the joined form trips a false -Wrestrict in GCC 12.
                if (control->Index() >= 0) id.append("(").append(std::to_string(control->Index())).append(")");
                words.push_back(std::move(id));
            }
            std::sort(words.begin(), words.end());
        }
        return words;
    }

private:
    FImport& window_;
    console::HostInteraction& interaction_;
    console::OutputRecorder& output_;
    std::string lastShown_;
    bool quitRequested_ = false;
};

class SuiteFolderScope {
public:
    explicit SuiteFolderScope(std::ostream& err) {
        const auto stored = [](const char* section, const char* key) {
            std::string value;
            vb::ResumeNext([&] { value = registry::GetSetting("Quorvane", section, key, ""); });
            return !value.empty();
        };
        if (stored("Assistants", "CodeDbPath") || stored("Carryover", "LastDbTarget")) return;
        std::string problem;
        const std::string folder = codedb::PrepareUserCodeDatabase(fso::AppPath(), problem);
        if (folder.empty()) err << "carryover: " << problem << "\n";
        SetSuiteDatabaseFolder(folder);
    }
    ~SuiteFolderScope() { SetSuiteDatabaseFolder(""); }
    SuiteFolderScope(const SuiteFolderScope&) = delete;
    SuiteFolderScope& operator=(const SuiteFolderScope&) = delete;
};

// The import, from the command line or in the window, with the settings file chosen.
int RunImport(CarryoverOptions& options, const console::ProgramConsole& console) {
    std::ostream& out = console.out;
    std::ostream& err = console.err;
    if (options.WithoutWindow()) return RunCommandLineImport(options, out, err);

    if (options.scriptFile.empty() && !console.inputIsTerminal) options.scriptFile = "-";
    const bool interactive = options.scriptFile.empty();
    std::istringstream scriptFile;
    std::istream* script = &console.in;
    if (!interactive && options.scriptFile != "-") {
        std::string text;
        fso::FileProblem problem = fso::FileProblem::None;
        std::string why;
        if (!fso::ReadFile(options.scriptFile, text, &problem, true, nullptr, &why)) {
            err << "carryover: cannot read the script \"" << options.scriptFile << "\": it "
                << fso::ProblemText(problem, why) << "\n";
            return 2;
        }
        scriptFile.str(std::move(text));
        script = &scriptFile;
    }

    const forms::RenderDetailScope detail(options.detail ? forms::RenderDetail::Full : forms::RenderDetail::Plain);
    console::OutputRecorder output(out);
    console::HostInteraction interaction(output.Stream());
    console::TerminalAnswers plainTerminal(console.in, output.Stream());
    console::AnswerSource& terminal =
        console.lineEditor ? static_cast<console::AnswerSource&>(*console.lineEditor) : plainTerminal;
    if (interactive) interaction.SetTerminal(&terminal);
    forms::InteractionScope interactionScope(interaction);
    win::App().Title("Carryover");

    // A first start with no folder stored imports into the code database the add-in then uses, its
    // copy in the user's data folder (made now from the one shipped beside this program, if the
    // add-in has not made it yet).
    const SuiteFolderScope suiteFolder(err);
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
        if (interactive) {
            if (console.lineEditor) {
                console.lineEditor->SetCompleter(
                    [&session](const std::string& before, const std::string&) { return session.Completions(before); });
            }
            session.RunInteractive(terminal, err);
            if (console.lineEditor) console.lineEditor->SetCompleter(nullptr);
        } else {
            ok = session.RunScript(*script, name, err);
        }
    }
    const bool importEnded = window->ImportEnded();
    if (window->Loaded()) forms::Unload(*window);
    output.Stream().flush();
    // Told to end from outside (Ctrl-C, SIGTERM, SIGHUP): the import said what it stored; otherwise
    // the user hears that there was nothing to stop.
    if (const int ending = console::EndSignals::Requested(); ending != 0) {
        if (!importEnded) err << "carryover: " << EndedBy() << "; no import was under way\n";
        return 128 + ending;
    }
    return ok ? 0 : 1;
}

}  // namespace

int RunCarryover(const std::vector<std::string>& args, const console::ProgramConsole& console) {
    std::ostream& out = console.out;
    std::ostream& err = console.err;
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
    if (options.version) {
        out << console::VersionLine("carryover");
        return 0;
    }
    // Ctrl-C, SIGTERM and SIGHUP end the run at its next safe point rather than kill it: an import
    // stops between two passes, a wait for another program's lock gives up within its bound and the
    // settings not stored are kept as a copy, and the status is 128 + the signal.  Made before the
    // settings file is chosen, so that the last write when it is let go is bounded too.
    const console::EndSignals endSignals(kEndingPressSays, kLaterPressSays);
    registry::SettingsFileScope settings(options.settingsFile);
    // A wait for another program is told at once, apart from what the window prints.
    const vb::WaitingNoticeScope waiting([&](const std::string& text) {
        out.flush();
        err << "carryover: " << vb::Utf8FromAnsi(text) << std::endl;
    });
    // Something of the user's that could not be stored (a setting, the code database) fails the run,
    // whatever the steps around it made of it.
    bool notStored = false;
    const vb::FailureNoticeScope failures([&](const std::string& text) {
        out.flush();
        err << "carryover: " << vb::Utf8FromAnsi(text) << "\n";
        notStored = true;
    });
    // A problem of the user's file that lost nothing yet (a damaged settings file) goes with the errors.
    const vb::ProblemNoticeScope problems([&](const std::string& text) {
        out.flush();
        err << "carryover: " << vb::Utf8FromAnsi(text) << "\n";
    });
    int status = RunImport(options, console);
    // What the store still keeps in memory is written while a failure can still change the status.
    registry::FlushSettings();
    if (const int ending = console::EndSignals::Requested(); ending != 0) status = 128 + ending;
    return console::StatusAfterOutput(notStored && status != 1 && status < 128 ? 1 : status, "carryover", out, err);
}

int RunCarryover(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    return RunCarryover(args, console::ProgramConsole{in, out, err});
}

}  // namespace carryover
