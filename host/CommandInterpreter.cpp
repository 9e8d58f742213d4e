#include "host/CommandInterpreter.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "host/CommandArgs.h"
#include "host/Console.h"
#include "host/IdeHost.h"
#include "host/UnsavedWindowText.h"
#include "host/WindowDirectory.h"
#include "platform/console/CommandInterrupt.h"
#include "platform/console/EndSignals.h"
#include "platform/console/OutputChannel.h"
#include "platform/console/Prompt.h"
#include "platform/forms/Interaction.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Desktop.h"

namespace host {

void CommandCall::Print(const std::string& ansi) const {
    output.Stream() << vb::Utf8FromAnsi(ansi);
}

void CommandCall::Need(std::size_t min, std::size_t max) const {
    if (args.size() < min || args.size() > max) Usage();
}

void CommandCall::Usage() const {
    throw CommandError(std::string("usage: ") + usage);
}

namespace {

void HelpCommand(const CommandCall& c) {
    c.Need(0, 1);
    c.Print(c.interpreter.Help(c.args.empty() ? "" : A(c.args[0])));
}

void HistoryCommand(const CommandCall& c) {
    c.Need(0, 0);
    const auto& history = c.interpreter.History();
    for (std::size_t i = 0; i < history.size(); ++i) c.output.Stream() << "  " << i + 1 << "  " << history[i] << "\n";
}

void EchoCommand(const CommandCall& c) {
    c.output.Stream() << JoinWords(c.args, 0) << "\n";
}

void QuitCommand(const CommandCall& c) {
    c.Need(0, 0);
    c.interpreter.RequestQuit();
}

}  // namespace

CommandInterpreter::CommandInterpreter(IdeHost& ide, HostInteraction& interaction, OutputRecorder& output)
    : ide_(ide), interaction_(interaction), output_(output) {
    const CommandSpec general[] = {
        {"help", "help [COMMAND]", "list the commands, or explain one", &HelpCommand},
        {"history", "history", "list the commands entered so far", &HistoryCommand},
        {"echo", "echo TEXT...", "print a line of text", &EchoCommand},
        {"quit", "quit", "leave (the prompt first offers to save changed files; a script ends here)", &QuitCommand},
    };
    for (const auto& c : general) commands_.emplace(c.name, c);
    for (const auto group : CommandGroups()) {
        for (const auto& c : group()) {
            // Two groups claiming one word is a mistake of ours, found by the first test that starts a host.
            if (!commands_.emplace(c.name, c).second) throw std::logic_error(std::string("two commands \"") + c.name + "\"");
        }
    }
}

void CommandInterpreter::Print(const std::string& ansi) {
    output_.Stream() << vb::Utf8FromAnsi(ansi);
}

void CommandInterpreter::Execute(const std::string& line) {
    const auto words = SplitCommandLine(line);
    if (words.empty()) return;
    const auto it = commands_.find(vb::LCase(words[0].text));
    if (it == commands_.end()) throw CommandError("unknown command \"" + A(words[0]) + "\" (\"help\" lists them)");
    const CommandSpec& command = it->second;
    if (!command.checksOutput) output_.Clear();
    const std::vector<Word> args(words.begin() + 1, words.end());
    const win::HWND focus = win::Desktop::Instance().Focus();
    command.run(CommandCall{ide_, interaction_, output_, *this, args, command.usage});
    // What the command posted reaches its windows before the next command, as in a message loop.
    ide_.Pump();
    if (win::Desktop::Instance().Focus() != focus) ide_.LetFocusSettle();
    output_.Stream().flush();
    if (!command.checksOutput) lastShown_ = output_.Recorded();
}

bool CommandInterpreter::RunLine(const std::string& line, const std::string& where, std::ostream& err) {
    try {
        Execute(line);
        return true;
    } catch (const CommandError& e) {
        err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    } catch (const vb::Error& e) {
        err << where << ": " << vb::Utf8FromAnsi(ErrorText(e)) << "\n";
    } catch (const forms::InteractionFailure& e) {
        err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    }
    return false;
}

bool CommandInterpreter::ReadScriptLine(std::istream& script, std::string& line) {
    if (heldLine_) {
        line = std::move(*heldLine_);
        heldLine_.reset();
        return true;
    }
    if (!std::getline(script, line)) return false;
    ++scriptLine_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool CommandInterpreter::RunScriptStart(std::istream& script, const std::string& name, std::ostream& err) {
    std::string line;
    while (ReadScriptLine(script, line)) {
        std::vector<Word> words;
        try {
            words = SplitCommandLine(line);
        } catch (const CommandError&) {
            // Reported with its line when RunScript runs it.
        }
        if (!words.empty() && vb::LCase(words[0].text) != "answer") {
            heldLine_ = line;
            return true;
        }
        history_.push_back(line);
        if (!RunLine(line, name + ":" + std::to_string(scriptLine_), err)) {
            err << "  in: " << line << "\n";
            return false;
        }
    }
    return true;
}

bool CommandInterpreter::RunScript(std::istream& script, const std::string& name, std::ostream& err,
                                   const std::function<bool()>& atEnd) {
    std::string line;
    while (!quitRequested_ && console::EndSignals::Requested() == 0 && ReadScriptLine(script, line)) {
        history_.push_back(line);
        const std::string where = name + ":" + std::to_string(scriptLine_);
        if (!RunLine(line, where, err)) {
            err << "  in: " << line << "\n";
            return false;
        }
    }
    // Asked to end from outside, the script stops where it is: nothing more of it runs.
    if (console::EndSignals::Requested() != 0) return false;
    return !atEnd || atEnd();
}

bool CommandInterpreter::AllAnswersUsed(const std::string& name, std::ostream& err) const {
    const std::string unused = interaction_.Unused();
    if (unused.empty()) return true;
    err << name << ":" << scriptLine_ << ": the script ended with " << unused << " not used\n";
    return false;
}

namespace {

constexpr const char* kLeavingSavePress =
    "\nquorvane: Ctrl-C: the save stops at its next file and quorvane ends, keeping each file it has not "
    "written as a recovery copy\n";

}  // namespace

bool CommandInterpreter::MayLeave(AnswerSource& terminal) {
    const auto files = ide_.UnsavedFiles();
    // What the code database windows hold unsaved goes with the IDE's end as a file's changes do.
    const auto texts = UnsavedWindowText::List();
    if (files.empty() && texts.empty()) return true;
    std::string prompt = texts.empty() ? "Save changes to the following files?\r\n" : "Save changes to the following?\r\n";
    for (const auto& f : files) prompt += "\r\n" + vb::AnsiFromUtf8(f);
    for (const auto& t : texts) prompt += "\r\n" + t.shown;
    const long answer = forms::MsgBox(prompt, forms::vbYesNoCancel | forms::vbExclamation, "Microsoft Visual Basic");
    if (answer == forms::vbNo) return true;
    if (answer == forms::vbYes) {
        bool saved = true;
        // The user is leaving: a press during this save ends the run at its next file, and the way
        // out that follows tells of what is left and keeps it.
        const console::EndingWork leaving(kLeavingSavePress);
        try {
            auto& ops = ide_.Session().Operations();
            if (!files.empty() && !ops.SaveAll()) {
                Print((console::EndSignals::Requested() != 0
                           ? ide_.StoppedSave(files.size(), ops.Refused(), ops.KeptFiles())
                           : IdeHost::SaveFailure(ops)) +
                      "\n");
                saved = false;
            }
        } catch (const vb::Error& e) {
            Print(ErrorText(e) + "\n");
            saved = false;
        }
        if (console::EndSignals::Requested() != 0) return true;
        // The windows say themselves what they could not store.
        if (!texts.empty() && !UnsavedWindowText::Save()) saved = false;
        if (saved || console::EndSignals::Requested() != 0) return true;
    }
    if (!terminal.AtEnd()) return false;
    // Nobody is left to ask: the files stay as they are on disk, and the user is told which.
    Print("Not saved:\n");
    for (const auto& f : ide_.UnsavedFiles()) Print("  " + vb::AnsiFromUtf8(f) + "\n");
    for (const auto& t : UnsavedWindowText::List()) Print("  " + t.shown + "\n");
    return true;
}

void CommandInterpreter::RunInteractive(AnswerSource& terminal, std::ostream& err) {
    Print("Type \"help\" for the commands, \"quit\" to leave.\n");
    output_.Stream().flush();
    console::PromptSteps steps;
    steps.prompt = "quorvane> ";
    steps.beforeLine = [this] {
        ide_.Pump();
        // Output that no longer reaches anyone (the pipe to a log's reader gone with the window) is a
        // terminal that has gone: the user sees neither prompt nor answers, and the session ends as
        // at a hang-up, keeping what the user has.  Standard error alone lost leaves the session.
        if (!console::OutputChannel::LossOf(output_.Target()).empty()) console::EndSignals::RequestForLostOutput();
    };
    steps.run = [&](const std::string& line) {
        history_.push_back(vb::Utf8FromAnsi(line));
        // The terminal hands over Windows-1252; the commands take what a script file holds.  A
        // failed command was reported where the user saw it; it says nothing about the session.
        RunLine(vb::Utf8FromAnsi(line), "command " + std::to_string(history_.size()), err);
        err.flush();
        return std::exchange(quitRequested_, false) ? console::AfterLine::Leave : console::AfterLine::Stay;
    };
    steps.mayLeave = [&] { return MayLeave(terminal); };
    console::SetInterruptNotes(
        "\nquorvane: Ctrl-C taken: the command stops at a wait, gives a question it asks the answer that changes "
        "nothing, and otherwise runs to its end (Ctrl-C again ends quorvane at the command's next safe point, "
        "keeping each file with changes not saved as a recovery copy)\n",
        "\nquorvane: Ctrl-C again: quorvane ends at the command's next safe point, keeping each file with changes "
        "not saved as a recovery copy\n");
    console::RunPrompt(terminal, steps);
    console::SetInterruptNotes(nullptr, nullptr);
    output_.Stream().flush();
}

void CommandInterpreter::WindowCaptions(std::vector<std::string>& words) const {
    for (const auto& w : AllWindows(ide_.Session())) {
        const std::string caption = vb::Utf8FromAnsi(w.caption);
        if (!caption.empty() && std::find(words.begin(), words.end(), caption) == words.end()) words.push_back(caption);
    }
}

namespace {

// The placeholder of the usage's forms ("a | b | c" after the command) that stands where the next
// word goes, after the form's keywords typed as they stand: "WINDOW", "FILE.vbp|FILE.vbg", ...; ""
// where none does.  A form may name the command again ("answer file FILE | answer popup ...").
std::vector<std::string> PlaceholdersAfter(std::string_view usage, const std::vector<Word>& typed) {
    std::vector<std::vector<std::string>> forms{{}};
    std::string word;
    for (char ch : std::string(usage) + " ") {
        if (ch != ' ') {
            if (ch != '[' && ch != ']') word += ch;
            continue;
        }
        if (word == "|") forms.push_back({forms.front().front()});
        else if (!word.empty() && !(forms.back().size() == 1 && forms.size() > 1 && word == forms.back().front()))
            forms.back().push_back(word);
        word.clear();
    }
    std::vector<std::string> found;
    const std::size_t at = typed.size();
    for (const auto& form : forms) {
        if (at >= form.size()) continue;
        bool keywordsMatch = true;
        for (std::size_t i = 1; i < at; ++i) {
            const bool keyword = form[i].find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
            if (keyword && vb::LCase(typed[i].text) != form[i]) keywordsMatch = false;
        }
        if (!keywordsMatch) continue;
        found.push_back(form[at] == "NAME" && form[at - 1] == "window" ? "WINDOW" : form[at]);
    }
    return found;
}

// A placeholder for a file ("FILE", "PATH", "FILE.vbp|FILE.vbg", "FILE|--cancel"): the extensions it
// names ("" for any file) and the keywords it allows instead.  False when it is no file.
bool FilePlaceholder(const std::string& placeholder, std::vector<std::string>& extensions,
                     std::vector<std::string>& keywords) {
    bool file = false;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = placeholder.find('|', from);
        const std::string one = placeholder.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (one.starts_with("FILE") || one.starts_with("PATH")) {
            file = true;
            const std::size_t dot = one.find('.');
            extensions.push_back(dot == std::string::npos ? "" : vb::LCase(one.substr(dot)));
        } else if (one.starts_with("-")) {
            keywords.push_back(one);
        }
        if (bar == std::string::npos) return file;
        from = bar + 1;
    }
}

// The paths that continue `typed`: the folders in its folder (with "/", to go on in) and the files
// of one of `extensions` ("" for any).  Hidden entries only when the name typed starts with a dot.
std::vector<std::string> PathsContinuing(const std::string& typed, const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    const std::size_t slash = typed.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
    const std::string start = slash == std::string::npos ? typed : typed.substr(slash + 1);
    std::vector<std::string> paths;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder),
                              fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(start) || (name.starts_with(".") && !start.starts_with("."))) continue;
        std::error_code kind;
        if (it->is_directory(kind)) {
            paths.push_back(folder + name + "/");
            continue;
        }
        const std::string lower = vb::LCase(name);
        for (const std::string& ext : extensions) {
            if (ext.empty() || lower.ends_with(ext)) {
                paths.push_back(folder + name);
                break;
            }
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::vector<std::string> CommandInterpreter::Completions(const std::string& lineBefore, const std::string& typed) const {
    std::vector<std::string> words;
    std::vector<Word> before;
    try {
        before = SplitCommandLine(lineBefore);
    } catch (const CommandError&) {
        return words;  // inside a quoted text
    }
    if (before.empty()) {
        for (const auto& [name, c] : commands_) words.push_back(name);
        return words;
    }
    // The command's keywords are the lower-case words of its usage.
    const auto it = commands_.find(vb::LCase(before[0].text));
    if (it != commands_.end()) {
        const std::string_view usage = it->second.usage;
        const std::vector<std::string> placeholders = PlaceholdersAfter(usage, before);
        // Where a window goes, only windows (hidden ones too: they can be shown, focused, clicked).
        if (std::find(placeholders.begin(), placeholders.end(), "WINDOW") != placeholders.end()) {
            WindowCaptions(words);
            return words;
        }
        // Where a file goes, only paths (and the keywords allowed instead): a name there is no file.
        std::vector<std::string> extensions;
        std::vector<std::string> keywords;
        bool file = false;
        for (const std::string& p : placeholders) file = FilePlaceholder(p, extensions, keywords) || file;
        if (file) {
            words = PathsContinuing(typed, extensions);
            words.insert(words.end(), keywords.begin(), keywords.end());
            return words;
        }
        if (it->first == "menu" && before.size() == 1) {
            if (const auto bar = ide_.Session().CommandBars()->Find("Menu Bar"))
                for (const auto& entry : bar->Entries()) words.push_back(vb::Utf8FromAnsi(entry));
            return words;
        }
        std::string word;
        for (char ch : std::string(usage) + " ") {
            if ((ch >= 'a' && ch <= 'z') || ch == '-') {
                word += ch;
                continue;
            }
            if (ch >= 'A' && ch <= 'Z') {
                word = "\x01";  // part of a placeholder or an answer
                continue;
            }
            if (!word.empty() && word[0] != '\x01' && word != it->first && word != "-" &&
                std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
            word.clear();
        }
    }
    for (const auto& p : *ide_.VBE()->VBProjects()) {
        words.push_back(vb::Utf8FromAnsi(p->Name()));
        for (const auto& c : *p->VBComponents()) {
            words.push_back(vb::Utf8FromAnsi(c->Name()));
            words.push_back(vb::Utf8FromAnsi(p->Name() + "." + c->Name()));
        }
    }
    return words;
}

std::string CommandInterpreter::Help(const std::string& command) const {
    if (!command.empty()) {
        const auto it = commands_.find(vb::LCase(command));
        if (it == commands_.end()) throw CommandError("unknown command \"" + command + "\"");
        return std::string(it->second.usage) + "\n  " + it->second.summary + "\n";
    }
    std::vector<console::HelpEntry> entries;
    for (const auto& [name, c] : commands_) entries.push_back({name, c.summary});
    return console::HelpList("docs/script.md", entries);
}

}  // namespace host
