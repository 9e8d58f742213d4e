/*
 * Builds and runs the IDE around one VBE. Create makes the frame, three fixed tool windows and the
 * command bars, ties the events' before-raise hook to Refresh and hands the session to the VBE.
 * Code and designer windows are made on demand on the frame's document parent. A code window's
 * procedure sends keys and characters to PaneEditor and focus to SetActiveCodePane. WindowClosed
 * keeps the window list, the code panes and the active pane in step. Startup connects add-ins
 * once; Shutdown disconnects them, sets ended_, which stops Refresh for good, and destroys the
 * windows.
 */
#include "platform/vbide/ide/IdeSession.h"

#include <algorithm>

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/BuiltInCommands.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/CodePanes.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeMainWindow.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/model/LinkedWindows.h"
#include "platform/vbide/ide/PaneEditor.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace vbide {

std::shared_ptr<IdeSession> IdeSession::Create(const VBEPtr& vbe, long displayModel) {
    // A VBE holds at most one session: a second Create on the same VBE fails with error 5 before
    // anything is made.
    if (!vbe) throw vb::Error(vb::kErrObjectRequired);
    if (vbe->session_) throw vb::Error(vb::kErrInvalidCall, "The IDE runs already");
    // The constructor is private, so plain new is used instead of make_shared.
    std::shared_ptr<IdeSession> s(new IdeSession());
    s->vbe_ = vbe;
    s->frame_ = std::make_unique<IdeMainWindow>();
    s->registry_ = std::make_unique<ClassRegistry>();
    // windows_ must exist before MakeFixedWindow, which appends to it; frame_ must exist before it
    // too, for the parent handle.
    s->operations_ = std::make_unique<IdeOperations>(s);
    s->commands_ = std::make_unique<BuiltInCommands>(s);
    s->events_ = std::make_shared<vbide::Events>();
    s->addIns_ = std::make_shared<vbide::AddIns>(s);
    s->windows_ = std::make_shared<vbide::Windows>(s);
    s->codePanes_ = std::make_shared<vbide::CodePanes>(s);
    s->linked_ = std::make_shared<vbide::LinkedWindows>(s);
    s->commandBars_ = office::CommandBars::Create();

    s->frame_->Create(displayModel, s->MainCaption());
    // The main window is not appended to windows_, so Refresh's caption loop, the destructor and
    // Shutdown's loop pass it by.
    s->mainWindow_ = std::make_shared<Window>(s, vbext_wt_MainWindow, s->frame_->hWnd());
    s->projectWindow_ = s->MakeFixedWindow(vbext_wt_ProjectWindow, kProjectWindowClass, true);
    s->MakeFixedWindow(vbext_wt_PropertyWindow, kPropertiesWindowClass, true);
    s->MakeFixedWindow(vbext_wt_Immediate, kImmediateWindowClass, false);
    s->commands_->Install(s->commandBars_);

    // A weak capture: events_ belongs to the session, so a strong one would keep the session alive
    // through its own member. A dead session makes the hook do nothing.
    std::weak_ptr<IdeSession> weak = s;
    s->events_->SetBeforeRaise([weak] {
        if (auto live = weak.lock()) live->Refresh();
    });
    // The VBE owns its session: the IDE's windows live as long as the IDE.
    vbe->session_ = s;
    s->Refresh();
    return s;
}

IdeSession::~IdeSession() {
    // Without Shutdown (a session dropped by a test), the windows still go; the add-ins are not
    // called from a destructor.  Windows of a desktop since reset are left alone (Window checks).
    if (windows_) {
        // Walks a copy, so the collection may change while its windows are destroyed.
        const std::vector<WindowPtr> all(windows_->begin(), windows_->end());
        for (const auto& w : all) w->Destroy();
    }
    if (frame_) frame_->Destroy();
}

VBEPtr IdeSession::VBE() const {
    return vbe_.lock();
}

// Needs the session already owned by a shared_ptr, since the Window gets weak_from_this(); Create
// calls it only after `s` exists.
WindowPtr IdeSession::MakeFixedWindow(long type, const char* className, bool visible) {
    win::WindowCreate p;
    p.className = className;
    p.style = win::WS_CHILD | win::WS_CAPTION | win::WS_SYSMENU | win::WS_CLIPCHILDREN |
              (visible ? win::WS_VISIBLE : 0);
    p.parent = frame_->hWnd();
    p.rect = win::RECT{0, 60, 200, 400};
    const win::HWND h = win::Desktop::Instance().Create(p);
    // A failed desktop Create is a programming error here, not a VB error.
    if (!h) throw std::logic_error("the IDE could not make its window of class " + std::string(className));
    auto w = std::make_shared<Window>(weak_from_this(), type, h);
    w->InstallWindowProc();
    windows_->Append(w);
    w->SetDocked(true);
    return w;
}

long IdeSession::DisplayModel() const {
    return frame_->DisplayModel();
}

void IdeSession::SetDisplayModel(long displayModel) {
    // Collects the handles of the code and designer windows, the ones made on the frame's document
    // parent, so the frame can move them for the new model.
    std::vector<win::HWND> documents;
    for (const auto& w : *windows_) {
        if (w->Type() == vbext_wt_CodeWindow || w->Type() == vbext_wt_Designer) documents.push_back(w->hWnd());
    }
    frame_->SetDisplayModel(displayModel, documents);
    Refresh();
}

// For example, an active project named Project1 outside run mode gives "Project1 - Microsoft
// Visual Basic [design]"; with no VBE or no active project, only the bracketed title is returned.
std::string IdeSession::MainCaption() const {
    const auto vbe = vbe_.lock();
    const auto active = vbe ? vbe->ActiveVBProject() : nullptr;
    const std::string title = std::string("Microsoft Visual Basic [") + (runMode_ ? "run" : "design") + "]";
    return active ? active->Name() + " - " + title : title;
}

void IdeSession::Refresh() {
    if (ended_) return;
    // Commands are refreshed even when the frame is on another desktop; only the captions wait for
    // it.
    commands_->Refresh();
    if (!frame_->OnCurrentDesktop()) return;
    win::Desktop& d = win::Desktop::Instance();
    // Nothing a caption is made of changed, and nobody set one since they were made: they stand.
    const CaptionsMade now{CaptionInputs::Count(), win::Desktop::CurrentGeneration(), d.CaptionChanges()};
    // Unchanged counters mean no caption input changed, the desktop is the same and nobody set a
    // caption, so the loop below is skipped.
    if (now == captionsMade_) return;
    frame_->SetCaption(MainCaption());
    for (const auto& w : *windows_) {
        // Windows already closed, or whose handle the desktop no longer knows, are left alone.
        if (w->Closed() || !d.IsWindow(w->hWnd())) continue;
        const std::string caption = w->CurrentCaption();
        // Sets a caption only when it differs, so unchanged windows add no caption changes.
        if (d.Caption(w->hWnd()) != caption) d.SetCaption(w->hWnd(), caption);
    }
    // Read again after the loop, so the captions set just now count as seen and the next Refresh
    // does not redo them.
    captionsMade_ = {CaptionInputs::Count(), win::Desktop::CurrentGeneration(), d.CaptionChanges()};
}

void IdeSession::SetRunMode(bool running) {
    runMode_ = running;
    // Bumps the inputs counter, or Refresh would treat the captions as current and keep the old
    // "[design]" or "[run]".
    CaptionInputs::Changed();
    Refresh();
}

// --- Code panes ---

CodePanePtr IdeSession::PaneOf(const CodeModulePtr& module) {
    if (!module) throw vb::Error(vb::kErrObjectRequired);
    // Drops entries whose module is gone before searching, so the list does not grow with dead
    // modules.
    std::erase_if(panes_, [](const auto& entry) { return entry.first.expired(); });
    for (const auto& [m, pane] : panes_) {
        if (m.lock() == module) return pane;
    }
    // Each live module gets exactly one pane, kept here for the session's life.
    auto pane = std::make_shared<CodePane>(weak_from_this(), module);
    panes_.emplace_back(module, pane);
    return pane;
}

CodePanePtr IdeSession::ActiveCodePane() const {
    auto pane = active_.lock();
    // active_ can still name a pane whose window has closed; that pane counts as no active pane.
    return pane && pane->OpenWindow() ? pane : nullptr;
}

void IdeSession::SetActiveCodePane(const CodePanePtr& pane) {
    active_ = pane;
    commands_->Refresh();
}

WindowPtr IdeSession::OpenCodeWindow(const CodePanePtr& pane) {
    // A pane has at most one code window: an open one is returned unchanged.
    if (auto open = pane->OpenWindow()) return open;
    const auto component = pane->CodeModule()->Parent();
    win::Desktop& d = win::Desktop::Instance();
    win::WindowCreate p;
    p.className = kCodeWindowClass;
    p.style = frame_->DocumentStyle();
    p.exStyle = frame_->DocumentExStyle();
    p.parent = frame_->DocumentParent();
    p.rect = win::RECT{0, 0, 640, 400};
    const win::HWND h = d.Create(p);
    if (!h) throw std::logic_error("the IDE could not make a code window");
    auto window = std::make_shared<Window>(weak_from_this(), vbext_wt_CodeWindow, h);
    window->SetComponent(component);

    // The procedure stays with the desktop under the handle; weak captures keep it from holding
    // the session, pane or window alive.
    std::weak_ptr<IdeSession> weakSession = weak_from_this();
    std::weak_ptr<CodePane> weakPane = pane;
    std::weak_ptr<Window> weakWindow = window;
    d.SetWindowProc(h,
                    [weakSession, weakPane, weakWindow](win::HWND hw, win::UINT msg, win::WPARAM wp,
                                                        win::LPARAM lp) -> win::LRESULT {
                        const auto pane = weakPane.lock();
                        const auto window = weakWindow.lock();
                        // Once the pane or window is gone, messages get the default handling.
                        if (!pane || !window) return win::DefWindowProcA(hw, msg, wp, lp);
                        switch (msg) {
                            case win::WM_KEYDOWN:
                                PaneEditor(*pane).KeyDown(static_cast<int>(wp),
                                                          win::Desktop::Instance().ShiftState());
                                return 0;
                            case win::WM_CHAR:
                                PaneEditor(*pane).Char(static_cast<int>(wp));
                                return 0;
                            case win::WM_SETFOCUS:
                                if (const auto session = weakSession.lock()) session->SetActiveCodePane(pane);
                                return 0;
                            // WM_CLOSE is kept from the default procedure, which would destroy the
                            // window; Window::Close decides instead.
                            case win::WM_CLOSE: window->Close();
                                return 0;
                            case win::WM_DESTROY:
                                window->DesktopDestroyed();
                                return 0;
                            default:
                                return win::DefWindowProcA(hw, msg, wp, lp);
                        }
                    });
    // The window is listed and bound to the pane before codePanes_ hears of it.
    windows_->Append(window);
    pane->SetWindow(window);
    codePanes_->Opened(pane);
    window->Caption();
    return window;
}

WindowPtr IdeSession::DesignerWindow(const VBComponentPtr& component, bool create) {
    for (const auto& w : *windows_) {
        // An existing designer is returned whatever `create` says.
        if (w->Type() == vbext_wt_Designer && w->Component() == component) return w;
    }
    if (!create) return nullptr;
    win::Desktop& d = win::Desktop::Instance();
    win::WindowCreate p;
    p.className = kDesignerWindowClass;
    p.style = frame_->DocumentStyle();
    p.exStyle = frame_->DocumentExStyle();
    p.parent = frame_->DocumentParent();
    p.rect = win::RECT{0, 0, 640, 480};
    const win::HWND h = d.Create(p);
    if (!h) throw std::logic_error("the IDE could not make a designer window");
    auto window = std::make_shared<Window>(weak_from_this(), vbext_wt_Designer, h);
    window->SetComponent(component);
    window->InstallWindowProc();
    windows_->Append(window);
    window->Caption();
    return window;
}

void IdeSession::CloseWindowsOf(const VBComponent& component) {
    // Collected first so windows_ is not walked while closing changes it.
    std::vector<WindowPtr> doomed;
    for (const auto& w : *windows_) {
        if ((w->Type() == vbext_wt_CodeWindow || w->Type() == vbext_wt_Designer) && w->Component().get() == &component) {
            doomed.push_back(w);
        }
    }
    for (const auto& w : doomed) w->Close();
}

void IdeSession::WindowClosed(Window& window) {
    // Holds the window alive through Forget, in case windows_ held its last reference.
    auto keep = window.shared_from_this();
    windows_->Forget(window);
    // Only code windows have panes, so other window types stop here.
    if (window.Type() != vbext_wt_CodeWindow) return;
    std::vector<CodePanePtr> closed;
    for (const auto& pane : *codePanes_) {
        if (!pane->OpenWindow()) closed.push_back(pane);
    }
    for (const auto& pane : closed) codePanes_->Closed(*pane);
    // The active pane passes to the code window opened last.
    if (!ActiveCodePane()) {
        active_.reset();
        if (codePanes_->Count() > 0) active_ = codePanes_->Item(codePanes_->Count());
    }
    commands_->Refresh();
}

bool IdeSession::DockingOf(const std::string& positionGuid) const {
    const auto it = docking_.find(positionGuid);
    // A position identifier never recorded counts as docked.
    return it == docking_.end() ? true : it->second;
}

void IdeSession::RememberDocking(const std::string& positionGuid, bool docked) {
    docking_[positionGuid] = docked;
}

void IdeSession::ImportToolWindowDocking(const std::map<std::string, bool>& docking) {
    // Merges: identifiers given overwrite known ones, the others keep their state.
    for (const auto& [guid, docked] : docking) docking_[guid] = docked;
}

// --- Start and end ---

void IdeSession::Startup(bool commandLine) {
    // Runs once, and never after Shutdown.
    if (started_ || ended_) return;
    started_ = true;
    const long mode = commandLine ? vbext_cm_CommandLine : vbext_cm_Startup;
    std::vector<std::shared_ptr<AddIn>> connected;
    const std::vector<std::shared_ptr<AddIn>> all(addIns_->begin(), addIns_->end());
    for (const auto& a : all) {
        if (!a->LoadAtStartup()) continue;
        try {
            a->ConnectWith(mode);
            connected.push_back(a);
        } catch (const vb::Error& e) {
            loadErrors_.push_back(a->ProgId() + ": " + e.Description());
        }
    }
    // Captions and commands are brought up to date before the add-ins hear that start-up is
    // complete.
    Refresh();
    for (const auto& a : connected) {
        // Only add-ins connected here, and with an object, get OnStartupComplete.
        if (const auto object = a->Object()) {
            CustomArgs custom;
            object->OnStartupComplete(custom);
        }
    }
}

void IdeSession::Shutdown() {
    if (ended_) return;
    const std::vector<std::shared_ptr<AddIn>> all(addIns_->begin(), addIns_->end());
    for (const auto& a : all) {
        // An add-in failing to disconnect does not keep the IDE from ending.
        vb::ResumeNext([&] { a->DisconnectWith(vbext_dm_HostShutdown); });
    }
    ended_ = true;
    runMode_ = false;
    CaptionInputs::Changed();
    commandBars_->EndSession();
    const std::vector<WindowPtr> open(windows_->begin(), windows_->end());
    for (const auto& w : open) {
        w->Destroy();
        // Forgotten after Destroy, so nothing is left in windows_ once the frame goes.
        windows_->Forget(*w);
    }
    frame_->Destroy();
    active_.reset();
}

}  // namespace vbide
