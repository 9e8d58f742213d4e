#pragma once
// The host's command language (docs/script.md): one command per line, acting as the IDE's user
// acts and showing what the user sees.  A script stops at the first command that fails, with the
// script's name and line; the interactive prompt reports the failure and goes on.
//
// Failures are: CommandError (the script asks for something that is not there, or an "expect"
// that does not hold), vb::Error (the platform refused what the user did) and
// forms::InteractionFailure (a question the script did not answer).  Anything else is a bug and
// is not caught here.
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "host/CommandTable.h"

namespace host {

class CommandInterpreter {
  public:
    CommandInterpreter(IdeHost& ide, HostInteraction& interaction, OutputRecorder& output);

    // Runs one command line (UTF-8 as written); throws what the command failed with.
    void Execute(const std::string& line);

    // Runs every line; on the first failure reports "NAME:LINE: message" on `err` and returns false.
    // Answers queued and never used fail the script too.
    bool RunScript(std::istream& script, const std::string& name, std::ostream& err);

    // The prompt: reads commands until "quit" or the end of the input; false when any command failed.
    bool RunInteractive(AnswerSource& terminal, std::ostream& err);

    // The command list ("help") or one command's help.
    std::string Help(const std::string& command = "") const;

    // The lines run so far (UTF-8), and what the last command other than a check printed.
    const std::vector<std::string>& History() const { return history_; }
    const std::string& LastShown() const { return lastShown_; }

  private:
    void Print(const std::string& ansi);
    bool RunLine(const std::string& line, const std::string& where, std::ostream& err);

    IdeHost& ide_;
    HostInteraction& interaction_;
    OutputRecorder& output_;
    std::map<std::string, CommandSpec> commands_;
    std::vector<std::string> history_;
    std::string lastShown_;
};

}  // namespace host
