/*
 * Builds the processor window's four timers, its common dialog and four message hooks, and
 * connects them to their handlers; every timer starts off. FormLoadHelper then reads the settings,
 * hooks the explorer, workbench and task-list windows and starts the timers, so oG must be set
 * before it runs. The three floating-window hooks route their messages through one shared handler.
 * That handler pauses the main timer around its work, stores the window's restored rectangle under
 * the window's caption, and hides the window instead of closing it. StopTimersAndHooks undoes the
 * wiring on unload and again in the destructor.
 */
#include "main/FInvisibleProcessor.h"

#include "contracts/AgendaHost.h"
#include "contracts/CAgenda.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/CtlAgenda.h"
#include "contracts/CtlSylvan.h"
#include "contracts/CtlWorkbench.h"
#include "contracts/WorkbenchHost.h"
#include "globals/CGlobals.h"
#include "main/CoreSettings.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Api.h"

namespace core {

namespace {

// An extra message number that is hooked only on the task-list window, after the shared three and
// before 34.
constexpr long kTaskListMessage = 4127;

}  // namespace

FInvisibleProcessor::FInvisibleProcessor(MainModulePtr module)
    : forms::Form("FInvisibleProcessor"), module_(std::move(module)) {
    Caption("Quorvane Invisible Processor");
    // Makes a named timer with the given interval and leaves it off, so no tick runs before oG and
    // the settings are in place.
    const auto timer = [this](const char* name, long interval) {
        auto t = Add<forms::Timer>(name);
        t->Interval(interval);
        t->Enabled(false);  // started by FormLoadHelper
        return t;
    };
    tmrMain_ = timer("tmrMain", 250);
    tmrRunMode_ = timer("tmrRunMode", 10);
    tmrAutoSave_ = timer("tmrAutoSave", 60000);
    tmrHistory_ = timer("tmrHistory", 1000);
    commonDialog1_ = Add<forms::CommonDialog>("CommonDialog1");
    // Each connection is held in a member for the form's lifetime; every lambda captures this.
    ticks_[0] = tmrMain_->Tick.Connect([this] { tmrMain_Timer(); });
    ticks_[1] = tmrRunMode_->Tick.Connect([this] { tmrRunMode_Timer(); });
    ticks_[2] = tmrAutoSave_->Tick.Connect([this] { tmrAutoSave_Timer(); });
    ticks_[3] = tmrHistory_->Tick.Connect([this] { tmrHistory_Timer(); });
    // Only these two timers have their skipped ticks handled; the handler receives the number of
    // ticks that were missed.
    skipped_[0] = tmrAutoSave_->Skipped.Connect([this](std::int64_t n) { tmrAutoSave_Skipped(n); });
    skipped_[1] = tmrHistory_->Skipped.Connect([this](std::int64_t n) { tmrHistory_Skipped(n); });
    // The code-window hook gets its handler here but no window; TrackCodeWindow attaches it later.
    codeWindowMessages_ = msghkCodeWindow_.Message.Connect(
        [this](long m, win::WPARAM w, win::LPARAM l, win::LRESULT& r) { msghkCodeWindow_Message(m, w, l, r); });
    floatingMessages_[0] = msghkSylvan_.Message.Connect(
        [this](long m, win::WPARAM w, win::LPARAM l, win::LRESULT& r) { msghkSylvan_Message(m, w, l, r); });
    floatingMessages_[1] = msghkWorkbench_.Message.Connect(
        [this](long m, win::WPARAM w, win::LPARAM l, win::LRESULT& r) { msghkWorkbench_Message(m, w, l, r); });
    floatingMessages_[2] = msghkAgenda_.Message.Connect(
        [this](long m, win::WPARAM w, win::LPARAM l, win::LRESULT& r) { msghkAgenda_Message(m, w, l, r); });
    // Unloading ends the hooks and timers.
    unload_ = Unload.Connect([this](int& cancel) {
        // A cancelled unload leaves the timers and hooks running.
        if (!cancel) StopTimersAndHooks();
    });
}

// Stops again on destruction. A repeated call only switches the timers off once more and skips
// hooks whose window is already 0.
FInvisibleProcessor::~FInvisibleProcessor() { StopTimersAndHooks(); }

void FInvisibleProcessor::FormLoadHelper() {
    auto& oG = vb::Need(oG_);
    // Each read has its own ResumeNext, so one failed read skips only that setting and the load
    // goes on.
    vb::ResumeNext([&] { oG.SetAutoRefresh(ReadShort(keys::AutoRefresh)); });
    vb::ResumeNext([&] { oG.SetHistoryUpdateInterval(ReadShort(keys::HistoryUpdateInterval)); });
    vb::ResumeNext([&] { oG.SetRefreshAfterSave(ReadShort(keys::RefreshAfterSave)); });
    vb::ResumeNext([&] { fAutoSave_ = ReadFlag(keys::AutoSaveEnabled); });
    vb::ResumeNext([&] { fAskForConfirmation_ = ReadFlag(keys::AutoSaveConfirmation); });
    vb::ResumeNext([&] { iAutoSaveInterval_ = ReadShort(keys::AutoSaveInterval); });
    // Cleared first, so a failed read leaves the reopen off instead of keeping a value from an
    // earlier load.
    rememberMember_ = false;
    vb::ResumeNext([&] { rememberMember_ = ReadFlag(keys::RememberMember); });

    // The autosave minute count restarts at zero on every load.
    iMinutes_ = 0;

    HookFloatingWindow(msghkSylvan_, oG.Explorer(), false);
    HookFloatingWindow(msghkWorkbench_, oG.Workbench(), false);
    // Only the task-list hook is passed true, which adds kTaskListMessage to its message list.
    HookFloatingWindow(msghkAgenda_, oG.Agenda(), true);

    // The timers start last, after the settings and hooks are ready, so their first ticks see the
    // loaded values.
    tmrMain_->Enabled(true);
    tmrAutoSave_->Enabled(true);
    tmrHistory_->Enabled(true);
    tmrRunMode_->Enabled(true);
}

void FInvisibleProcessor::ReopenLastMember() {
    auto& oG = vb::Need(oG_);
    // Nothing happens when the setting is off or there is no current history item; a failed open
    // is ignored.
    if (!rememberMember_ || oG.CurrentHistItem().empty()) return;
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).OpenHistObject(oG.CurrentHistItem(), ""); });
}

void FInvisibleProcessor::StopTimersAndHooks() {
    for (const auto& t : {tmrMain_, tmrRunMode_, tmrAutoSave_, tmrHistory_}) {
        if (t) t->Enabled(false);
    }
    for (auto* hook : {&msghkCodeWindow_, &msghkSylvan_, &msghkWorkbench_, &msghkAgenda_}) {
        // Hooks already at window 0 are left alone, so stopping twice is harmless.
        if (hook->hWnd() != 0) hook->hWnd(0);
    }
}

// WM_CLOSE alone is kept from the window: a floating tool window is hidden instead of closed, so
// it lives for the whole connection.
void FInvisibleProcessor::HookFloatingWindow(msghook::MsgHook& hook,
                                             const std::shared_ptr<contracts::ToolWindowFrame>& component,
                                             bool taskList) {
    vb::ResumeNext([&] {
        // Unhooks first, so a repeated call rebuilds the list from empty. If anything below fails
        // before the last step, the hook stays off any window.
        hook.hWnd(0);
        int slot = 0;
        // Slots fill in order: 5, 3 and 16, then the optional task-list message, then 34. This
        // leaves slot at 4, or at 5 with taskList.
        for (long message : {5L, 3L, 16L}) hook.MessageNumber(slot++, message);
        if (taskList) hook.MessageNumber(slot++, kTaskListMessage);
        hook.MessageNumber(slot++, 34);
        // Passes 0 for message 16 and -1 for all others. With taskList on, slots 0 to 4 hold 5, 3,
        // 16, 4127 and 34, and only slot 2 gets 0.
        for (int i = 0; i < slot; ++i) hook.PassOn(i, hook.MessageNumber(i) == 16 ? 0 : -1);
        // The window is attached only after every slot is set.
        hook.hWnd(vb::Need(component).NormalWindowHandle());
    });
}

void FInvisibleProcessor::msghkSylvan_Message(long MsgVal, win::WPARAM, win::LPARAM, win::LRESULT&) {
    // With no oG the component is null and the message still goes to FloatingWindowMessage.
    const auto explorer = oG_ ? oG_->Explorer() : nullptr;
    win::HWND target = 0;
    // For message 34 the explorer's tree window becomes the focus target. If the container chain
    // cannot be followed, target stays 0 and no focus moves.
    if (MsgVal == 34) {
        vb::ResumeNext([&] {
            target = vb::Need(vb::Need(vb::Need(vb::Need(explorer).oContainer()).SylvanControl()).TreeView()).hWnd();
        });
    }
    FloatingWindowMessage(MsgVal, explorer, kExplorerCaption, target);
}

void FInvisibleProcessor::msghkWorkbench_Message(long MsgVal, win::WPARAM, win::LPARAM, win::LRESULT&) {
    // Same as the explorer handler, with the workbench's bench list view as the focus target.
    const auto workbench = oG_ ? oG_->Workbench() : nullptr;
    win::HWND target = 0;
    if (MsgVal == 34) {
        vb::ResumeNext([&] {
            target = vb::Need(vb::Need(vb::Need(vb::Need(workbench).oContainer()).WorkbenchControl()).ListViewBench())
                         .hWnd();
        });
    }
    FloatingWindowMessage(MsgVal, workbench, kWorkbenchCaption, target);
}

void FInvisibleProcessor::msghkAgenda_Message(long MsgVal, win::WPARAM, win::LPARAM, win::LRESULT&) {
    // Same as the explorer handler, with the task list's list view as the focus target.
    const auto agenda = oG_ ? oG_->Agenda() : nullptr;
    win::HWND target = 0;
    if (MsgVal == 34) {
        vb::ResumeNext([&] {
            target = vb::Need(vb::Need(vb::Need(vb::Need(agenda).oContainer()).AgendaControl()).ListView()).hWnd();
        });
    }
    FloatingWindowMessage(MsgVal, agenda, kAgendaCaption, target);
}

void FInvisibleProcessor::FloatingWindowMessage(long MsgVal,
                                                const std::shared_ptr<contracts::ToolWindowFrame>& component,
                                                const std::string& caption, win::HWND focusTarget) {
    // Every handled case switches the main timer off before its work and back on after it, so no
    // main tick runs between the steps.
    switch (MsgVal) {
    case 5:  // WM_SIZE: the hosted form is laid out again by hiding and showing it
        SwitchMainTimer(false);
        // The hide and the show each have their own ResumeNext, so a failed hide still tries the
        // show. The rectangle is stored after the show.
        vb::ResumeNext([&] { vb::Need(vb::Need(component).NormalWindow()).Visible(false); });
        vb::ResumeNext([&] { vb::Need(vb::Need(component).NormalWindow()).Visible(true); });
        StoreRectangle(component, caption);
        SwitchMainTimer(true);
        break;
    case 3:  // WM_MOVE
        SwitchMainTimer(false);
        StoreRectangle(component, caption);
        SwitchMainTimer(true);
        break;
    case 34:  // WM_CHILDACTIVATE: the focus goes to the window's tree or list
        SwitchMainTimer(false);
        if (focusTarget != 0) win::SetFocus(focusTarget);
        SwitchMainTimer(true);
        break;
    case 16:  // WM_CLOSE
        SwitchMainTimer(false);
        // The hook passes nothing on for 16, so this hide is the only effect the close has.
        vb::ResumeNext([&] { win::ShowWindow(vb::Need(component).NormalWindowHandle(), win::SW_HIDE); });
        SwitchMainTimer(true);
        break;
    // Other hooked messages, kTaskListMessage among them, get no action here.
    default:
        break;
    }
}

// The restored rectangle, so a window closed while minimised or maximised comes back at its place.
void FInvisibleProcessor::StoreRectangle(const std::shared_ptr<contracts::ToolWindowFrame>& component,
                                         const std::string& caption) {
    vb::ResumeNext([&] {
        win::WINDOWPLACEMENT placement;
        // GetWindowPlacement needs length set before the call.
        placement.length = win::kWindowPlacementSize;
        // If the placement cannot be read, nothing is written and the stored rectangle keeps its
        // last values.
        if (!win::GetWindowPlacement(vb::Need(component).NormalWindowHandle(), &placement)) return;
        const auto& r = placement.rcNormalPosition;
        WriteSetting(keys::NormalLeft, vb::CStr(static_cast<long>(r.left)), caption);
        WriteSetting(keys::NormalTop, vb::CStr(static_cast<long>(r.top)), caption);
        // Width and height come from the edges; for example, left 100 and right 600 store a width
        // of 500.
        WriteSetting(keys::NormalWidth, vb::CStr(static_cast<long>(r.right - r.left)), caption);
        WriteSetting(keys::NormalHeight, vb::CStr(static_cast<long>(r.bottom - r.top)), caption);
    });
}

// Called in off and on pairs by FloatingWindowMessage.
void FInvisibleProcessor::SwitchMainTimer(bool on) { tmrMain_->Enabled(on); }

}  // namespace core
