#pragma once
// The core's processor window: loaded once per connection and never shown.  It holds the hook on
// the focused code window and the hooks on the floating windows of the explorer, the workbench and
// the task list, and the four timers: code-window tracking (250 ms), run mode (10 ms), autosave
// (one minute) and history recording (one second).  Each timer handler switches its own timer off
// while it runs.
#include <memory>
#include <string>

#include "contracts/FInvisibleProcessor.h"
#include "main/MainModule.h"
#include "platform/vbide/model/Fwd.h"
#include "platform/forms/Form.h"
#include "platform/msghook/MsgHook.h"

namespace contracts {
class ToolWindowFrame;
}

namespace core {

class FInvisibleProcessor : public forms::Form, public contracts::FInvisibleProcessor {
public:
    explicit FInvisibleProcessor(MainModulePtr module);
    ~FInvisibleProcessor() override;

    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override { oG_ = std::move(value); }
    bool fAutoSave() const override { return fAutoSave_; }
    void SetfAutoSave(bool value) override { fAutoSave_ = value; }
    bool fAskForConfirmation() const override { return fAskForConfirmation_; }
    void SetfAskForConfirmation(bool value) override { fAskForConfirmation_ = value; }
    short iAutoSaveInterval() const override { return iAutoSaveInterval_; }
    void SetiAutoSaveInterval(short value) override { iAutoSaveInterval_ = value; }
    short iMinutes() const override { return iMinutes_; }
    void SetiMinutes(short value) override { iMinutes_ = value; }

    // Settings, the floating-window hooks, the timers.
    void FormLoadHelper() override;
    // The start-up reopen: with "Remember what procedure was opened" on, the explorer goes to the
    // member that was current when the previous IDE session ended.  The connection calls it once
    // the projects' state is loaded and the explorer has its tree: before that there is nothing to
    // go to.
    void ReopenLastMember();

    std::shared_ptr<forms::Timer> tmrMain() const override { return tmrMain_; }
    std::shared_ptr<forms::CommonDialog> CommonDialog1() const override { return commonDialog1_; }
    std::shared_ptr<forms::Timer> tmrRunMode() const { return tmrRunMode_; }
    std::shared_ptr<forms::Timer> tmrAutoSave() const { return tmrAutoSave_; }
    std::shared_ptr<forms::Timer> tmrHistory() const { return tmrHistory_; }
    msghook::MsgHook& msghkCodeWindow() { return msghkCodeWindow_; }
    msghook::MsgHook& msghkSylvan() { return msghkSylvan_; }
    msghook::MsgHook& msghkWorkbench() { return msghkWorkbench_; }
    msghook::MsgHook& msghkAgenda() { return msghkAgenda_; }
    // The core's shared state (run mode and the focused class, for the keyboard processor).
    const MainModulePtr& Module() const { return module_; }

    // Switches every timer off and takes every hook off its window; unloading does the same.  The
    // connection calls it before it starts taking components down, so no tick or hooked message
    // reaches a component that is going.
    void StopTimersAndHooks();

    // Puts the code-window hook on the focused IDE code window (also after the keyboard processor's
    // Ctrl+K command).
    void TrackCodeWindow();

    // Timer events.
    void tmrMain_Timer();
    void tmrRunMode_Timer();
    void tmrAutoSave_Timer();
    void tmrHistory_Timer();
    void tmrAutoSave_Skipped(std::int64_t ticks);
    void tmrHistory_Skipped(std::int64_t ticks);
    void CountMinute();

    // Key-downs and the close of the hooked code window.
    void msghkCodeWindow_Message(long MsgVal, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT& lplRetVal);

    // Messages of the floating windows.
    void msghkSylvan_Message(long MsgVal, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT& lplRetVal);
    void msghkWorkbench_Message(long MsgVal, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT& lplRetVal);
    void msghkAgenda_Message(long MsgVal, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT& lplRetVal);

private:
    void HookFloatingWindow(msghook::MsgHook& hook, const std::shared_ptr<contracts::ToolWindowFrame>& component,
                            bool taskList);
    void FloatingWindowMessage(long MsgVal, const std::shared_ptr<contracts::ToolWindowFrame>& component,
                               const std::string& caption, win::HWND focusTarget);
    void StoreRectangle(const std::shared_ptr<contracts::ToolWindowFrame>& component, const std::string& caption);
    void SwitchMainTimer(bool on);

    // The keyboard processor's groups and shared steps.
    void DispatchKey(int key);
    void CtrlShiftKey(int key);
    void CtrlAltKey(int key);
    void CtrlKey(int key);
    void TypingKey();
    void BookClosedCodeWindow();
    void FocusReturn();
    std::string SelectedText();
    void InsertAtCaret(const std::string& text);
    void ExpandMacro(int hotKey);

    MainModulePtr module_;
    std::shared_ptr<globals::CGlobals> oG_;
    bool fAutoSave_ = false;
    bool fAskForConfirmation_ = false;
    short iAutoSaveInterval_ = 0;
    short iMinutes_ = 0;
    bool rememberMember_ = false;

    // History recorder: the member path of the previous tick with a member, and how many ticks
    // since then found the caret in it.
    std::string sLastMember;
    // The project of sLastMember: a same-named copy's member of the same path is another one.
    std::weak_ptr<vbide::VBProject> lastMemberProject_;
    short iTicks = 0;
    bool historyCounts_ = false;  // the last tick counted (ticks skipped after it count too)

    std::shared_ptr<forms::Timer> tmrMain_, tmrRunMode_, tmrAutoSave_, tmrHistory_;
    std::shared_ptr<forms::CommonDialog> commonDialog1_;
    msghook::MsgHook msghkCodeWindow_, msghkSylvan_, msghkWorkbench_, msghkAgenda_;
    vb::Connection ticks_[4], skipped_[2];
    vb::Connection floatingMessages_[3];
    vb::Connection codeWindowMessages_;
    vb::Connection unload_;
};

}  // namespace core
