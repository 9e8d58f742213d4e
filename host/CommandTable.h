#pragma once
// One row per host command: its name, its usage (written here only: "help" and every "usage:"
// error show this text), a one-line summary and the function that runs it.  Commands come in
// groups, one file each (host/IdeCommands.cpp, ...); a new group is a function returning its rows,
// listed once in host/CommandGroups.cpp.
#include <string>
#include <vector>

#include "host/Console.h"

namespace host {

class CommandInterpreter;
class IdeHost;

// What a command runs with: the IDE, the questions' answers, the output, and its own words.
struct CommandCall {
    IdeHost& ide;
    HostInteraction& interaction;
    OutputRecorder& output;
    CommandInterpreter& interpreter;
    const std::vector<Word>& args;
    const char* usage;

    // Prints Windows-1252 text as the user sees it.
    void Print(const std::string& ansi) const;
    // CommandError with the usage unless there are `min`..`max` words after the command.
    void Need(std::size_t min, std::size_t max) const;
    [[noreturn]] void Usage() const;
};

using CommandHandler = void (*)(const CommandCall& call);

struct CommandSpec {
    const char* name;
    const char* usage;
    const char* summary;
    CommandHandler run;
    // A check of what the previous command printed: it keeps that output for the next check.
    bool checksOutput = false;
};

using CommandGroup = std::vector<CommandSpec> (*)();

// The groups, each in a file of its own.
std::vector<CommandSpec> IdeCommands();
std::vector<CommandSpec> InputCommands();
std::vector<CommandSpec> ShowCommands();

// Every group the interpreter offers (host/CommandGroups.cpp).
const std::vector<CommandGroup>& CommandGroups();

}  // namespace host
