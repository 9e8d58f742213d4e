#pragma once
// The host's command language (docs/script.md): one command per line, acting as the IDE's user
// acts and showing what the user sees.  A script stops at the first command that fails, with the
// script's name and line; the interactive prompt reports the failure and goes on.
//
// Failures are: CommandError (the script asks for something that is not there, or an "expect"
// that does not hold), vb::Error (the platform refused what the user did) and
// forms::InteractionFailure (a question the script did not answer).  Anything else is a bug and
// is not caught here.
#include <functional>
#include <istream>
#include <map>
#include <optional>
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

    // Runs the script's leading "answer" commands (and the blank and comment lines between them),
    // so that questions asked while the IDE starts have their answers; stops before the first
    // other command, which RunScript then runs first.
    bool RunScriptStart(std::istream& script, const std::string& name, std::ostream& err);

    // Runs every line (after those RunScriptStart ran) until the end or "quit"; on the first
    // failure reports "NAME:LINE: message" on `err` and returns false.  Then `atEnd` runs (the
    // final save, whose questions the script may answer).
    bool RunScript(std::istream& script, const std::string& name, std::ostream& err,
                   const std::function<bool()>& atEnd = {});
    // After the last question a script can answer (those the IDE asks as it closes included):
    // answers queued and never used fail the script, reported as at its last line.
    bool AllAnswersUsed(const std::string& name, std::ostream& err) const;

    // The prompt: reads commands until "quit" or the end of the input.  A failed command is reported
    // and the prompt goes on.  With changed files it asks whether to save them first, as the IDE
    // does when it closes.
    void RunInteractive(AnswerSource& terminal, std::ostream& err);

    // The words that may follow `lineBefore` (UTF-8) at the prompt, where `typed` is what stands of
    // the word so far: command words first, then the keywords of the command, the captions of the
    // windows when it takes a window, the paths that continue `typed` when it takes a file, and the
    // names of projects and components.
    std::vector<std::string> Completions(const std::string& lineBefore, const std::string& typed = "") const;

    // Ends the script or the prompt after the current command ("quit").
    void RequestQuit() { quitRequested_ = true; }

    // The command list ("help") or one command's help.
    std::string Help(const std::string& command = "") const;

    // The lines run so far (UTF-8), and what the last command other than a check printed.
    const std::vector<std::string>& History() const { return history_; }
    const std::string& LastShown() const { return lastShown_; }

  private:
    void Print(const std::string& ansi);
    bool RunLine(const std::string& line, const std::string& where, std::ostream& err);
    bool ReadScriptLine(std::istream& script, std::string& line);
    // At the prompt's end: false when the user chose to stay (Cancel, or a save that did not happen).
    bool MayLeave(AnswerSource& terminal);
    // Adds the caption of each of the IDE's windows (UTF-8) not yet among `words`.
    void WindowCaptions(std::vector<std::string>& words) const;

    IdeHost& ide_;
    HostInteraction& interaction_;
    OutputRecorder& output_;
    std::map<std::string, CommandSpec> commands_;
    std::vector<std::string> history_;
    std::string lastShown_;
    bool quitRequested_ = false;
    long scriptLine_ = 0;
    std::optional<std::string> heldLine_;  // read by RunScriptStart, run first by RunScript
};

}  // namespace host
