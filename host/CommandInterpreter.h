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

#include "host/Console.h"
#include "platform/vbide/model/Fwd.h"

namespace host {

class IdeHost;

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

  private:
    using Args = std::vector<Word>;
    using Handler = void (CommandInterpreter::*)(const Args&);
    struct Command {
        Handler handler;
        const char* usage;
        const char* summary;
    };

    void Print(const std::string& ansi);
    bool RunLine(const std::string& line, const std::string& where, std::ostream& err);

    void CmdHelp(const Args& a);
    void CmdHistory(const Args& a);
    void CmdEcho(const Args& a);
    void CmdOpen(const Args& a);
    void CmdClose(const Args& a);
    void CmdAdd(const Args& a);
    void CmdRemove(const Args& a);
    void CmdRename(const Args& a);
    void CmdSelect(const Args& a);
    void CmdActivate(const Args& a);
    void CmdCode(const Args& a);
    void CmdSelectText(const Args& a);
    void CmdType(const Args& a);
    void CmdKey(const Args& a);
    void CmdFocus(const Args& a);
    void CmdMenu(const Args& a);
    void CmdToolbar(const Args& a);
    void CmdClick(const Args& a);
    void CmdDblClick(const Args& a);
    void CmdRightClick(const Args& a);
    void CmdAnswer(const Args& a);
    void CmdWait(const Args& a);
    void CmdRun(const Args& a);
    void CmdEnd(const Args& a);
    void CmdSave(const Args& a);
    void CmdShow(const Args& a);
    void CmdExpand(const Args& a);
    void CmdCollapse(const Args& a);
    void CmdCloseWindow(const Args& a);
    void CmdExpect(const Args& a);
    void CmdExpectNot(const Args& a);

    void ClickInWindow(const Args& a, int kind);
    void PickOnBar(const std::string& barName, const std::string& entry);
    void RenameControl(const vbide::VBComponentPtr& owner, const std::string& name, long index,
                       const std::string& newName);

    IdeHost& ide_;
    HostInteraction& interaction_;
    OutputRecorder& output_;
    std::map<std::string, Command> commands_;
    std::vector<std::string> history_;
    // What the last command other than "expect" printed (UTF-8).
    std::string lastShown_;
};

}  // namespace host
