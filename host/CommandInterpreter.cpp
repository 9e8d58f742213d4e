#include "host/CommandInterpreter.h"

#include <stdexcept>

#include "host/CommandArgs.h"
#include "host/Console.h"
#include "host/IdeHost.h"
#include "platform/forms/Interaction.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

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

}  // namespace

CommandInterpreter::CommandInterpreter(IdeHost& ide, HostInteraction& interaction, OutputRecorder& output)
    : ide_(ide), interaction_(interaction), output_(output) {
    const CommandSpec general[] = {
        {"help", "help [COMMAND]", "list the commands, or explain one", &HelpCommand},
        {"history", "history", "list the commands entered so far", &HistoryCommand},
        {"echo", "echo TEXT...", "print a line of text", &EchoCommand},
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
    command.run(CommandCall{ide_, interaction_, output_, *this, args, command.usage});
    // What the command posted reaches its windows before the next command, as in a message loop.
    ide_.Pump();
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
        err << where << ": error " << e.Number() << ": " << vb::Utf8FromAnsi(e.Description()) << "\n";
    } catch (const forms::InteractionFailure& e) {
        err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    }
    return false;
}

bool CommandInterpreter::RunScript(std::istream& script, const std::string& name, std::ostream& err) {
    std::string line;
    long number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        history_.push_back(line);
        const std::string where = name + ":" + std::to_string(number);
        if (!RunLine(line, where, err)) {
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

bool CommandInterpreter::RunInteractive(AnswerSource& terminal, std::ostream& err) {
    bool ok = true;
    Print("Type \"help\" for the commands, \"quit\" to leave.\n");
    output_.Stream().flush();
    std::string line;
    while (true) {
        ide_.Pump();
        if (!terminal.ReadLine("quorvane> ", line)) break;
        const std::string trimmed = vb::Trim(line);
        if (trimmed == "quit" || trimmed == "exit") break;
        if (trimmed.empty()) continue;
        history_.push_back(vb::Utf8FromAnsi(line));
        // The terminal hands over Windows-1252; the commands take what a script file holds.
        if (!RunLine(vb::Utf8FromAnsi(line), "command " + std::to_string(history_.size()), err)) ok = false;
        err.flush();
    }
    return ok;
}

std::string CommandInterpreter::Help(const std::string& command) const {
    if (!command.empty()) {
        const auto it = commands_.find(vb::LCase(command));
        if (it == commands_.end()) throw CommandError("unknown command \"" + command + "\"");
        return std::string(it->second.usage) + "\n  " + it->second.summary + "\n";
    }
    std::string s = "Commands (docs/script.md has the details):\n";
    for (const auto& [name, c] : commands_) {
        std::string padded = name;
        padded.resize(12, ' ');
        s += "  " + padded + c.summary + "\n";
    }
    return s;
}

}  // namespace host
