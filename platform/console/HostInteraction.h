#pragma once
// A text host's side of every question a program asks its user (the quorvane host, the carryover
// program).  Each message box, dialog, file dialog, pop-up menu and help call is printed as the
// user would see it.  The answer is the next one the script queued for that kind of question
// ("answer ..." commands come before the command that makes the program ask); without one, the
// interactive host asks at the terminal, and a script fails (an OK-only box needs no answer).
// Ctrl-C (or Ctrl-D) at any of these questions gives the answer that changes nothing: Cancel or No,
// Esc in a dialog, the file dialog cancelled, the menu dismissed; so does every question once the
// program has been asked to end (EndSignals.h), without being asked, and whatever answer a script
// queued for it.
// ShellExecute goes to the host's shell handler; without one nothing is opened.
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/console/AnswerSource.h"
#include "platform/console/DialogScript.h"
#include "platform/forms/Interaction.h"

namespace console {

class HostInteraction : public forms::Interaction {
public:
    // What the host does with a ShellExecute; it prints what it did on the stream it is given.
    using ShellHandler = std::function<win::HINSTANCE(const forms::ShellExecuteRequest&, std::ostream&)>;

    explicit HostInteraction(std::ostream& out, ShellHandler shell = {});

    // The interactive host's terminal (nullptr: a script, which never waits for a person).
    void SetTerminal(AnswerSource* terminal) { terminal_ = terminal; }

    // --- Answers queued by a script, each used once, in order ---
    void QueueMsgBox(long answer);
    // `formName` "" accepts any dialog.
    void QueueDialog(DialogScript steps, std::string formName);
    // std::nullopt cancels the dialog.
    void QueueFile(std::optional<std::string> fileName);
    // "" dismisses the menu.
    void QueuePopup(std::string entry);
    // Where a script puts the answer to a question asked now, for the message when it has none
    // ("before the command" while commands run; the IDE's start and end are not commands).
    void SetAnswerPlace(std::string where) { where_ = std::move(where); }
    // What was queued and not used, for the script's end ("" when nothing).
    std::string Unused() const;

    // "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No" or its first letter (any letter case) to
    // vbOK..vbNo; 0 for none.
    static long AnswerCode(const std::string& name);
    static std::string AnswerName(long code);

    long MsgBox(const forms::MessageBoxRequest& box) override;
    void RunModal(forms::Form& form) override;
    bool FileDialog(const forms::FileDialogRequest& request, std::string& chosen) override;
    void ShowHelp(const forms::HelpRequest& request) override;
    std::string ShowPopup(const forms::PopupRequest& request) override;
    win::HINSTANCE ShellExecute(const forms::ShellExecuteRequest& request) override;
    // A window with progress bars prints one line: its caption and how far each bar is
    // ("Inserting error handlers...: 120 of 2,000 components, 3 of 12 members").
    void Repaint(const forms::Form& form) override;

private:
    struct QueuedDialog {
        DialogScript steps;
        std::string formName;
    };
    // A line typed at the terminal; Ctrl-C and the end of the input are told apart from it, since
    // both mean "change nothing" whatever the question.
    enum class Reply { Typed, Interrupted, Ended };
    Reply Ask(const std::string& prompt, std::string& line);
    long AskMsgBox(const forms::MessageBoxRequest& box);

    std::ostream& out_;
    ShellHandler shell_;
    AnswerSource* terminal_ = nullptr;
    std::string where_ = "before the command";
    std::deque<long> msgBoxes_;
    std::deque<QueuedDialog> dialogs_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::string> popups_;
};

}  // namespace console
