#pragma once
// Everything that asks the user something goes through one Interaction: message boxes, modal forms,
// common dialogs and help, pop-up menus and ShellExecute.  Tests and scripts install a
// ScriptedInteraction; the host's interactive mode installs its own implementation (answers read
// from the terminal).  Nothing here ever blocks waiting for a person that is not there.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/Types.h"

namespace forms {

class Form;

// MsgBox buttons, icons and defaults.
inline constexpr long vbOKOnly = 0;
inline constexpr long vbOKCancel = 1;
inline constexpr long vbAbortRetryIgnore = 2;
inline constexpr long vbYesNoCancel = 3;
inline constexpr long vbYesNo = 4;
inline constexpr long vbRetryCancel = 5;
inline constexpr long vbCritical = 16;
inline constexpr long vbQuestion = 32;
inline constexpr long vbExclamation = 48;
inline constexpr long vbInformation = 64;
inline constexpr long vbDefaultButton1 = 0;
inline constexpr long vbDefaultButton2 = 256;
inline constexpr long vbDefaultButton3 = 512;
inline constexpr long vbApplicationModal = 0;
inline constexpr long vbSystemModal = 4096;
// MsgBox results.
inline constexpr long vbOK = 1;
inline constexpr long vbCancel = 2;
inline constexpr long vbAbort = 3;
inline constexpr long vbRetry = 4;
inline constexpr long vbIgnore = 5;
inline constexpr long vbYes = 6;
inline constexpr long vbNo = 7;

// The answers a box with these buttons can give, in button order.
std::vector<long> MsgBoxAnswers(long buttons);
// The answer of the default button (vbDefaultButton1..3 of the buttons shown).
long MsgBoxDefaultAnswer(long buttons);

struct MessageBoxRequest {
    std::string prompt;
    long buttons = vbOKOnly;
    std::string title;
};

// A file dialog (ShowOpen / ShowSave) as the common dialog control fills it in.
struct FileDialogRequest {
    bool save = false;
    std::string dialogTitle;
    std::string fileName;  // preset
    std::string filter;
    std::string defaultExt;
    std::string initDir;
    long flags = 0;
};

struct HelpRequest {
    std::string helpFile;
    long helpContext = 0;
    long helpCommand = 0;
    std::string helpKey;
};

// A pop-up menu: the entries the user may choose, each named by its caption path (the office
// layer decides how a submenu entry is named).  The answer is one of them, or "" when dismissed.
struct PopupRequest {
    std::string name;
    std::vector<std::string> entries;
    // The menu as the user sees it (each item with its state), when the caller can draw it.
    std::string rendering;
};

struct ShellExecuteRequest {
    win::HWND hwnd = 0;
    std::string operation;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand = 0;
};

// A script that does not fit what the program asked (no answer queued, an answer the box cannot
// give, a modal form left open).  Not a vb::Error: the program under test must never swallow it.
class InteractionFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Interaction {
public:
    virtual ~Interaction() = default;
    // Returns vbOK..vbNo, one of the answers the buttons allow.
    virtual long MsgBox(const MessageBoxRequest& box) = 0;
    // Called by a modal Show once the form is visible; returns when the form is hidden or unloaded.
    virtual void RunModal(Form& form) = 0;
    // true with `chosen` set when the user chose a file; false when cancelled.
    virtual bool FileDialog(const FileDialogRequest& request, std::string& chosen) = 0;
    virtual void ShowHelp(const HelpRequest& request) = 0;
    virtual std::string ShowPopup(const PopupRequest& request) = 0;
    // Never starts a program; > 32 means success.
    virtual win::HINSTANCE ShellExecute(const ShellExecuteRequest& request) = 0;
    // A shown form was repainted on request (`Refresh`): a window whose program keeps the message
    // loop waiting shows its state only then.
    virtual void Repaint(const Form& /*form*/) {}
};

// The installed interaction; never null (the default one fails every question).
Interaction& CurrentInteraction();
// nullptr restores the default.  Also routes win::ShellExecuteA here.
void SetInteraction(Interaction* interaction);

// Installs an interaction for one scope and puts the previous one back.
class InteractionScope {
public:
    explicit InteractionScope(Interaction& interaction);
    ~InteractionScope();
    InteractionScope(const InteractionScope&) = delete;
    InteractionScope& operator=(const InteractionScope&) = delete;

private:
    Interaction* previous_;
};

// `MsgBox` of the language; the title defaults to App.Title.
long MsgBox(const std::string& prompt, long buttons = vbOKOnly);
long MsgBox(const std::string& prompt, long buttons, const std::string& title);

// Answers queued by a test or script, and a record of every request.
class ScriptedInteraction : public Interaction {
public:
    using ModalAction = std::function<void(Form&)>;

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    // --- Answers, each used once, in order ---
    void AnswerMsgBox(long answer);
    // Runs when the next modal form opens (set controls, click, press keys).  `formName` (the
    // form's Name) when not empty must match, or the script fails.
    void OnModal(ModalAction action, const std::string& formName = "");
    void AnswerFileDialog(const std::string& fileName);
    void CancelFileDialog();
    void AnswerPopup(const std::string& entry);  // "" dismisses
    void AnswerShellExecute(win::HINSTANCE result);  // default answer is 42

    // An OK-only box needs no queued answer; any other box does.
    long MsgBox(const MessageBoxRequest& box) override;
    void RunModal(Form& form) override;
    bool FileDialog(const FileDialogRequest& request, std::string& chosen) override;
    void ShowHelp(const HelpRequest& request) override;
    std::string ShowPopup(const PopupRequest& request) override;
    win::HINSTANCE ShellExecute(const ShellExecuteRequest& request) override;
    void Repaint(const Form& form) override;

    // --- Records ---
    struct MsgBoxCall {
        MessageBoxRequest box;
        long answer = 0;
    };
    const std::vector<MsgBoxCall>& MsgBoxes() const { return msgBoxes_; }
    const std::vector<std::string>& ModalForms() const { return modalForms_; }  // form Names
    const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
    const std::vector<HelpRequest>& HelpCalls() const { return helpCalls_; }
    const std::vector<PopupRequest>& Popups() const { return popups_; }
    const std::vector<ShellExecuteRequest>& ShellRequests() const { return shellRequests_; }
    // One line per repaint of a shown form: "Name [Caption]" and each progress bar as
    // " bar=Value/Max" (not in Log: a long walk repaints often).
    const std::vector<std::string>& Repaints() const { return repaints_; }
    // One line per request of any kind, in order ("MsgBox [title] prompt (buttons) -> 6", ...).
    const std::vector<std::string>& Log() const { return log_; }
    // Answers and actions queued but not used.
    std::size_t Unused() const;

private:
    struct State;
    std::unique_ptr<State> s_;
    std::vector<MsgBoxCall> msgBoxes_;
    std::vector<std::string> modalForms_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::vector<HelpRequest> helpCalls_;
    std::vector<PopupRequest> popups_;
    std::vector<ShellExecuteRequest> shellRequests_;
    std::vector<std::string> repaints_;
    std::vector<std::string> log_;
};

}  // namespace forms
