/*
 * Implements the message-box answer rules, the process-wide slot for the installed interaction,
 * and the scripted interaction used by tests. The language's MsgBox and the ShellExecute hook both
 * resolve CurrentInteraction() at call time, so whatever is installed then answers; with nothing
 * installed, a default that fails each question answers. ScriptedInteraction takes answers from
 * one first-in-first-out queue per kind, records each request, and throws InteractionFailure when
 * a request and the script disagree.
 */
#include "platform/forms/Interaction.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "platform/forms/Form.h"
#include "platform/forms/ProgressBar.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

std::vector<long> MsgBoxAnswers(long buttons) {
    // Only the low four bits choose the buttons, so icon and default bits are ignored: vbQuestion
    // + vbYesNo = 36, and 36 & 0xF = 4 gives Yes and No; values 6 to 15 fall back to OK only.
    switch (buttons & 0xF) {
        case vbOKOnly: return {vbOK};
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

long MsgBoxDefaultAnswer(long buttons) {
    const auto answers = MsgBoxAnswers(buttons);
    // Bits 8 to 11 pick the button: vbYesNoCancel + vbDefaultButton2 = 259, and (259 & 0xF00) >> 8
    // = 1 gives vbNo; a choice past the last button, such as vbDefaultButton3 on Yes/No, gives the
    // first answer.
    const std::size_t which = static_cast<std::size_t>((buttons & 0xF00) >> 8);
    return which < answers.size() ? answers[which] : answers.front();
}

namespace {

// Fails every question: a program that asks something without an installed interaction is a bug
// of the test or host, not something to answer by guessing.
class NoInteraction : public Interaction {
public:
    long MsgBox(const MessageBoxRequest& box) override {
        throw InteractionFailure("message box with no interaction installed: " + box.prompt);
    }
    void RunModal(Form& form) override {
        throw InteractionFailure("modal form with no interaction installed: " + form.Name());
    }
    bool FileDialog(const FileDialogRequest&, std::string&) override {
        throw InteractionFailure("file dialog with no interaction installed");
    }
    // Help is the one request the default lets pass, doing nothing.
    void ShowHelp(const HelpRequest&) override {}
    std::string ShowPopup(const PopupRequest& request) override {
        throw InteractionFailure("pop-up menu with no interaction installed: " + request.name);
    }
    // 31 is not above 32, so a ShellExecute with no interaction installed reads as a failure to
    // its caller.
    win::HINSTANCE ShellExecute(const ShellExecuteRequest&) override { return 31; }
};

NoInteraction& DefaultInteraction() {
    static NoInteraction none;
    return none;
}

Interaction*& Installed() {
    static Interaction* current = nullptr;
    return current;
}

std::string ButtonsText(long buttons) { return std::to_string(buttons); }

}  // namespace

Interaction& CurrentInteraction() {
    Interaction* i = Installed();
    return i ? *i : DefaultInteraction();
}

void SetInteraction(Interaction* interaction) {
    Installed() = interaction;
    // Clearing the slot also clears the ShellExecute handler.
    if (!interaction) {
        win::SetShellExecuteHandler({});
        return;
    }
    // The handler captures nothing and asks CurrentInteraction on each call, so a later install
    // takes over without registering again.
    win::SetShellExecuteHandler([](win::HWND h, const std::string& op, const std::string& file,
                                   const std::string& params, const std::string& dir, int show) {
        return CurrentInteraction().ShellExecute(ShellExecuteRequest{h, op, file, params, dir, show});
    });
}

// Saves the raw slot, possibly null, so destruction puts back exactly what was there, the default
// included; nested scopes must end in reverse order for the outer one to come back.
InteractionScope::InteractionScope(Interaction& interaction) : previous_(Installed()) { SetInteraction(&interaction); }
InteractionScope::~InteractionScope() { SetInteraction(previous_); }

long MsgBox(const std::string& prompt, long buttons) { return MsgBox(prompt, buttons, win::App().Title()); }

long MsgBox(const std::string& prompt, long buttons, const std::string& title) {
    return CurrentInteraction().MsgBox(MessageBoxRequest{prompt, buttons, title});
}

// --- ScriptedInteraction ---

struct ScriptedInteraction::State {
    std::deque<long> msgBoxAnswers;
    std::deque<std::pair<ModalAction, std::string>> modalActions;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::string> popupAnswers;
    std::deque<win::HINSTANCE> shellAnswers;
};

ScriptedInteraction::ScriptedInteraction() : s_(std::make_unique<State>()) {}
ScriptedInteraction::~ScriptedInteraction() = default;

void ScriptedInteraction::AnswerMsgBox(long answer) { s_->msgBoxAnswers.push_back(answer); }
void ScriptedInteraction::OnModal(ModalAction action, const std::string& formName) {
    s_->modalActions.emplace_back(std::move(action), formName);
}
void ScriptedInteraction::AnswerFileDialog(const std::string& fileName) { s_->fileAnswers.emplace_back(fileName); }
void ScriptedInteraction::CancelFileDialog() { s_->fileAnswers.emplace_back(std::nullopt); }
void ScriptedInteraction::AnswerPopup(const std::string& entry) { s_->popupAnswers.push_back(entry); }
void ScriptedInteraction::AnswerShellExecute(win::HINSTANCE result) { s_->shellAnswers.push_back(result); }

std::size_t ScriptedInteraction::Unused() const {
    // Sums every queue, so a test can check that the whole script was used.
    return s_->msgBoxAnswers.size() + s_->modalActions.size() + s_->fileAnswers.size() + s_->popupAnswers.size() +
           s_->shellAnswers.size();
}

long ScriptedInteraction::MsgBox(const MessageBoxRequest& box) {
    const auto allowed = MsgBoxAnswers(box.buttons);
    long answer = 0;
    // A queued answer wins even for an OK-only box; with the queue empty, a box offering a single
    // button answers with it, such as OK for vbOKOnly.
    if (!s_->msgBoxAnswers.empty()) {
        answer = s_->msgBoxAnswers.front();
        s_->msgBoxAnswers.pop_front();
    } else if (allowed.size() == 1) {
        answer = allowed.front();
    } else {
        // The unanswered request is still logged, with "?" as its answer, before the failure.
        log_.push_back("MsgBox [" + box.title + "] " + box.prompt + " (" + ButtonsText(box.buttons) + ") -> ?");
        throw InteractionFailure("no answer queued for the message box: " + box.prompt);
    }
    log_.push_back("MsgBox [" + box.title + "] " + box.prompt + " (" + ButtonsText(box.buttons) + ") -> " +
                   std::to_string(answer));
    // Recorded before the check below, so a queued answer the buttons cannot give is consumed and
    // appears in MsgBoxes and Log even though the call throws.
    msgBoxes_.push_back(MsgBoxCall{box, answer});
    if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end())
        throw InteractionFailure("answer " + std::to_string(answer) + " is not a button of the box: " + box.prompt);
    return answer;
}

void ScriptedInteraction::RunModal(Form& form) {
    // The name is recorded before any check, so ModalForms also lists opens that then fail.
    modalForms_.push_back(form.Name());
    log_.push_back("Modal " + form.Name() + " [" + form.Caption() + "]");
    if (s_->modalActions.empty())
        throw InteractionFailure("modal form " + form.Name() + " opened with no scripted action");
    auto [action, expected] = std::move(s_->modalActions.front());
    s_->modalActions.pop_front();
    // An empty expected name matches any form.
    if (!expected.empty() && expected != form.Name())
        throw InteractionFailure("modal form " + form.Name() + " opened where the script expected " + expected);
    action(form);
    // What the real modal loop would deliver before the form went away.
    win::DoEvents();
    // Passes when the action, or the events it queued, hid or unloaded the form or left it no
    // longer modal.
    if (form.IsShownModal() && form.Loaded() && form.Visible())
        throw InteractionFailure("the script left modal form " + form.Name() + " open");
}

bool ScriptedInteraction::FileDialog(const FileDialogRequest& request, std::string& chosen) {
    fileDialogs_.push_back(request);
    if (s_->fileAnswers.empty())
        throw InteractionFailure("no answer queued for the file dialog: " + request.dialogTitle);
    auto answer = std::move(s_->fileAnswers.front());
    s_->fileAnswers.pop_front();
    log_.push_back(std::string(request.save ? "ShowSave" : "ShowOpen") + " [" + request.dialogTitle + "] " +
                   request.fileName + " -> " + (answer ? *answer : std::string("(cancel)")));
    // A cancel returns false and leaves chosen as the caller set it.
    if (!answer) return false;
    chosen = *answer;
    return true;
}

void ScriptedInteraction::Repaint(const Form& form) {
    // Only the form line and its progress bars, rounded to whole numbers: a bar at 2.5 of 10
    // appears as " bar=3/10".
    std::string line = form.Name() + " [" + form.Caption() + "]";
    for (const auto& control : form.Controls()) {
        if (const auto* bar = dynamic_cast<const ProgressBar*>(control.get())) {
            line += " " + bar->Name() + "=" + std::to_string(std::lround(bar->Value())) + "/" +
                    std::to_string(std::lround(bar->Max()));
        }
    }
    repaints_.push_back(line);
}

void ScriptedInteraction::ShowHelp(const HelpRequest& request) {
    helpCalls_.push_back(request);
    log_.push_back("Help " + request.helpFile + " command " + std::to_string(request.helpCommand) + " context " +
                   std::to_string(request.helpContext));
}

std::string ScriptedInteraction::ShowPopup(const PopupRequest& request) {
    popups_.push_back(request);
    if (s_->popupAnswers.empty()) throw InteractionFailure("no answer queued for the pop-up menu " + request.name);
    std::string answer = s_->popupAnswers.front();
    s_->popupAnswers.pop_front();
    // An empty answer means dismissed and skips the entry check; any other answer must be one of
    // the request's entries, checked only after it is popped and logged.
    log_.push_back("Popup " + request.name + " -> " + (answer.empty() ? std::string("(dismissed)") : answer));
    if (!answer.empty() && std::find(request.entries.begin(), request.entries.end(), answer) == request.entries.end())
        throw InteractionFailure("the pop-up menu " + request.name + " has no entry " + answer);
    return answer;
}

win::HINSTANCE ScriptedInteraction::ShellExecute(const ShellExecuteRequest& request) {
    shellRequests_.push_back(request);
    // 42 is above 32, so with no queued result each ShellExecute reports success without starting
    // anything.
    win::HINSTANCE answer = 42;
    if (!s_->shellAnswers.empty()) {
        answer = s_->shellAnswers.front();
        s_->shellAnswers.pop_front();
    }
    log_.push_back("ShellExecute " + request.operation + " " + request.file + " -> " + std::to_string(answer));
    return answer;
}

}  // namespace forms
