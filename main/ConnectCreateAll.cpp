// Building the suite up when the IDE has started: the IDE's main window, its project window, the
// menu and the components, the processor window and the event handlers.
#include "contracts/CAgenda.h"
#include "contracts/CLarder.h"
#include "contracts/CLexicon.h"
#include "contracts/CMainCommandbar.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "main/CCbrHandler.h"
#include "main/CCmpHandler.h"
#include "main/CCtlHandler.h"
#include "main/CFileHandler.h"
#include "main/CPrjHandler.h"
#include "main/Connect.h"
#include "main/FInvisibleProcessor.h"
#include "main/IdeAccess.h"
#include "main/ProgIds.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace core {

namespace {

// Each node below is sent the project window's command-bar control through this id; the IDE's own
// numbers are used as they stand.
constexpr long kProjectWindowCommandId = 2557;
constexpr long vbext_wt_ProjectWindow = 6;
constexpr long vbext_ws_Minimize = 1;
constexpr win::UINT kDockedWindowMessage = 4164;
constexpr win::WPARAM kDockedWindowParam = 181;
constexpr const char* kMainWindowClass = "wndclass_desked_gsk";

// The IDE lays its docked windows out again on this message.
void SendDockedWindowMessage(const globals::CGlobals& oG) {
    // SendMessageA returns only after the IDE window has handled the message, so the address of
    // this local stays valid for as long as the message needs it.
    short zero = 0;
    win::SendMessageA(static_cast<win::HWND>(oG.IDEWindowHandle()), kDockedWindowMessage, kDockedWindowParam,
                      reinterpret_cast<win::LPARAM>(&zero));
}

}  // namespace

// The IDE main window of this process: another IDE running with the same caption must not be
// taken for it.  The wait is bounded, so an IDE whose window cannot be found does not hang.
void Connect::FindIdeMainWindow() {
    // The handle is cleared first so that the loop below runs at least once and a handle from an
    // earlier connection is not kept; if no pass finds a window it stays 0, and StartupSequence
    // then keeps this process's own id as the IDE's.
    oG->SetIDEWindowHandle(0);
    const win::DWORD self = win::GetCurrentProcessId();
    // Walks every top-level window of the main-window class with this caption, each search
    // starting after the last match, and returns the first one owned by this process, or 0 when
    // there is none; a null caption matches any caption.
    const auto ownWindow = [&](const char* caption) -> win::HWND {
        for (win::HWND h = win::FindWindowExA(0, 0, kMainWindowClass, caption); h != 0;
             h = win::FindWindowExA(0, h, kMainWindowClass, caption)) {
            win::DWORD pid = 0;
            win::GetWindowThreadProcessId(h, &pid);
            if (pid == self) return h;
        }
        return 0;
    };
    // The loop ends at the first pass that finds a window, or after kMainWindowWaitPasses (100)
    // passes.
    for (int pass = 0; pass < kMainWindowWaitPasses && oG->IDEWindowHandle() == 0; ++pass) {
        std::string caption;
        // The caption is read again on each pass, since it may change between passes; if reading
        // it fails, the caption stays empty and the fallback below still searches by class alone.
        vb::ResumeNext([&] { caption = vb::Need(IdeMainWindow(oG->VBInstance())).Caption(); });
        win::HWND h = ownWindow(caption.c_str());
        // The IDE may be changing its caption while it starts; its own main window is the one.
        if (h == 0) h = ownWindow(nullptr);
        oG->SetIDEWindowHandle(static_cast<long>(h));
        // Lets the IDE handle its pending messages, so a window that is still being made can exist
        // by the next pass.
        win::DoEvents();
    }
}

void Connect::CreateAll() {
    FindIdeMainWindow();

    // The IDE's project window must be open while the components make their docked windows.
    vbide::WindowPtr projectWindow;
    // Records whether the user already had the project window open, so that it is closed again at
    // the end only when this method opened it.
    bool wasOpen = false;
    bool docked = false;
    vb::ResumeNext([&] {
        for (const auto& w : vb::Need(IdeWindows(oG->VBInstance()))) {
            // Only a visible project window counts as open; otherwise the window is opened through
            // the command below.
            if (w->Visible() && w->Type() == vbext_wt_ProjectWindow) {
                projectWindow = w;
                wasOpen = true;
                docked = w->LinkedWindowFrame() != nullptr;
                break;
            }
        }
    });
    // Running the IDE's project-window command opens the window; DoEvents lets it appear before
    // the second search, which no longer requires it to be visible.
    if (!projectWindow) {
        vb::ResumeNext([&] {
            vb::Need(vb::Need(IdeCommandBars(oG->VBInstance())).FindControl(std::nullopt, kProjectWindowCommandId))
                .Execute();
        });
        win::DoEvents();
        vb::ResumeNext([&] {
            for (const auto& w : vb::Need(IdeWindows(oG->VBInstance()))) {
                if (w->Type() == vbext_wt_ProjectWindow) {
                    projectWindow = w;
                    docked = w->LinkedWindowFrame() != nullptr;
                    break;
                }
            }
        });
    }
    // A docked project window is focused and the IDE is told to lay out its docked windows;
    // otherwise pending messages are only let through.
    if (projectWindow && docked) {
        vb::ResumeNext([&] { projectWindow->SetFocus(); });
        SendDockedWindowMessage(*oG);
    } else {
        win::DoEvents();
    }

    // Null when no shared_ptr owns this object; the same value is passed as the connect object to
    // every component's CreateWindows.
    const std::shared_ptr<void> connectObject = weak_from_this().lock();
    // Each step is wrapped on its own, so a failure skips only that step; the command bar gets the
    // global object before it builds its bars, and connects to events only after that.
    vb::ResumeNext([&] { module_->oMainCommandbar = CreateComponent<contracts::CMainCommandbar>(kMainCommandbarProgId); });
    vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).SetoG(oG); });
    vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).CreateCommandbars(); });
    vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).ConnectToEvents(); });

    // The explorer, the workbench and the task list also get command bars, which OnDisconnection
    // destroys; the code database and macro managers make windows only.
    vb::ResumeNext([&] { oG->SetExplorer(CreateComponent<contracts::CSylvan>(kSylvanProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->Explorer()).SetoG(oG); });
    vb::ResumeNext([&] { vb::Need(oG->Explorer()).CreateWindows(addIn_, connectObject); });
    vb::ResumeNext([&] { vb::Need(oG->Explorer()).CreateCommandbars(); });

    vb::ResumeNext([&] { oG->SetWorkbench(CreateComponent<contracts::CWorkbench>(kWorkbenchProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->Workbench()).SetoG(oG); });
    vb::ResumeNext([&] { vb::Need(oG->Workbench()).CreateWindows(addIn_, connectObject); });
    vb::ResumeNext([&] { vb::Need(oG->Workbench()).CreateCommandbars(); });

    vb::ResumeNext([&] { oG->SetLarder(CreateComponent<contracts::CLarder>(kLarderProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->Larder()).SetoG(oG); });
    vb::ResumeNext([&] { vb::Need(oG->Larder()).CreateWindows(addIn_, connectObject); });

    vb::ResumeNext([&] { oG->SetLexicon(CreateComponent<contracts::CLexicon>(kLexiconProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->Lexicon()).SetoG(oG); });
    vb::ResumeNext([&] { vb::Need(oG->Lexicon()).CreateWindows(addIn_, connectObject); });

    vb::ResumeNext([&] { oG->SetAgenda(CreateComponent<contracts::CAgenda>(kAgendaProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->Agenda()).SetoG(oG); });
    vb::ResumeNext([&] { vb::Need(oG->Agenda()).CreateWindows(addIn_, connectObject); });
    vb::ResumeNext([&] { vb::Need(oG->Agenda()).CreateCommandbars(); });

    // Once the components have made their windows, the project window is put back: re-laid out
    // when docked, minimized when floating, and closed if it was opened above.
    if (projectWindow) {
        if (docked) {
            vb::ResumeNext([&] { projectWindow->SetFocus(); });
            SendDockedWindowMessage(*oG);
        } else {
            vb::ResumeNext([&] { projectWindow->WindowState(vbext_ws_Minimize); });
        }
        if (!wasOpen) vb::ResumeNext([&] { projectWindow->Close(); });
    }

    // The processor is loaded, then given the global object before FormLoadHelper runs, and only
    // then registered in the global object.
    processor_ = std::make_shared<FInvisibleProcessor>(module_);
    vb::ResumeNext([&] { forms::Load(*processor_); });
    processor_->SetoG(oG);
    vb::ResumeNext([&] { processor_->FormLoadHelper(); });
    oG->SetInvisibleProcessor(processor_);

    // The handlers are made and given the global object but are not connected here:
    // StartupSequence connects them only after the projects already open have been taken in and
    // the last member has been reopened.
    fileHandler_ = std::make_shared<CFileHandler>();
    fileHandler_->SetoG(oG);
    cmpHandler_ = std::make_shared<CCmpHandler>();
    cmpHandler_->SetoG(oG);
    ctlHandler_ = std::make_shared<CCtlHandler>();
    ctlHandler_->SetoG(oG);
    cbrHandler_ = std::make_shared<CCbrHandler>();
    cbrHandler_->SetoG(oG);
    prjHandler_ = std::make_shared<CPrjHandler>();
    prjHandler_->SetoG(oG);
}

// Called once per start, from StartupSequence; each connection is wrapped on its own, so one
// handler failing to connect leaves the others connected.
void Connect::ConnectHandlers() {
    vb::ResumeNext([&] { vb::Need(fileHandler_).ConnectToEvents(); });
    vb::ResumeNext([&] { vb::Need(cmpHandler_).ConnectToEvents(); });
    vb::ResumeNext([&] { vb::Need(ctlHandler_).ConnectToEvents(); });
    vb::ResumeNext([&] { vb::Need(prjHandler_).ConnectToEvents(); });
    vb::ResumeNext([&] { vb::Need(cbrHandler_).ConnectToEvents(); });
}

}  // namespace core
