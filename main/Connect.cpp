#include "main/Connect.h"

#include <vector>

#include "contracts/CAgenda.h"
#include "contracts/CLarder.h"
#include "contracts/CLexicon.h"
#include "contracts/CMainCommandbar.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/Scrivener.h"
#include "globals/CGlobals.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/CCbrHandler.h"
#include "main/CCmpHandler.h"
#include "main/CCtlHandler.h"
#include "main/CFileHandler.h"
#include "main/CPrjHandler.h"
#include "main/CoreSettings.h"
#include "main/FInvisibleProcessor.h"
#include "main/IdeAccess.h"
#include "main/ProgIds.h"
#include "platform/fso/FileSystem.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "platform/win/Types.h"

namespace core {

namespace {

using win::vbDefault;
using win::vbHourglass;
constexpr long kRunModeId = 228;

}  // namespace

Connect::Connect(std::shared_ptr<const ComponentRegistry> components)
    : components_(std::move(components)), module_(std::make_shared<MainModule>()),
      oG(std::make_shared<globals::CGlobals>()) {
    vb::ResumeNext([&] { oG->SetLoadedProjects(CreateComponent<holdings::LoadedProjects>(kLoadedProjectsProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->LoadedProjects()).SetoG(oG); });
    vb::ResumeNext([&] { oG->SetScrivener(CreateComponent<contracts::Scrivener>(kScrivenerProgId)); });
    vb::ResumeNext([&] { vb::Need(oG->Scrivener()).SetoG(oG); });
}

// Termination: the state store and the code assistant hold the global object, so they go first.
// The processor window, unloaded at disconnection, holds it too.
Connect::~Connect() {
    oG->SetLoadedProjects(nullptr);
    oG->SetScrivener(nullptr);
    if (processor_) processor_->SetoG(nullptr);
}

void Connect::OnConnection(const vbide::VBEPtr& VBInst, long ConnectMode, const vbide::AddInPtr& AddInInst,
                           vbide::CustomArgs& /*custom*/) {
    auto& screen = win::Screen();
    screen.MousePointer(vbHourglass);
    oG->SetVBInstance(VBInst);
    addIn_ = AddInInst;
    vb::ResumeNext([&] {
        module_->cbcRunMode = vb::Need(IdeCommandBars(VBInst)).FindControl(1, kRunModeId);
    });
    vb::ResumeNext([&] { vb::Need(oG->Scrivener()).InitCodeAutomation(); });

    std::string appPath;
    vb::ResumeNext([&] { appPath = ReadText(keys::AppPath); });
    if (!appPath.empty() && fso::FolderExists(appPath)) {
        oG->SetAppPath(appPath);
    } else {
        oG->SetAppPath(fso::AppPath());
    }

    if (ConnectMode == vbext_cm_AfterStartup) {
        StartupSequence(Startup::Mode0);
    } else if (ConnectMode == vbext_cm_External) {
        StartupSequence(Startup::Mode2);
    }
    screen.MousePointer(vbDefault);
}

void Connect::OnStartupComplete(vbide::CustomArgs& /*custom*/) {
    auto& screen = win::Screen();
    screen.MousePointer(vbHourglass);
    StartupSequence(Startup::IdeStart);
    screen.MousePointer(vbDefault);
}

void Connect::OnAddInsUpdate(vbide::CustomArgs& /*custom*/) {}

void Connect::StartupSequence(Startup variant) {
    // The IDE may report its start-up complete to an add-in it has already started (connected
    // after start-up): the suite is built once.
    if (started_) return;
    started_ = true;
    CreateAll();

    // No handler is connected yet, so the projects open now are taken in directly; the explorer has
    // not scanned, and adds their nodes when it does.
    std::vector<vbide::VBProjectPtr> projects;
    vb::ResumeNext([&] {
        const auto collection = vb::Need(oG->VBInstance()).VBProjects();
        projects.assign(collection->begin(), collection->end());
    });
    for (const auto& project : projects) {
        vb::ResumeNext([&] { prjHandler_->PrjHandler_ItemAdded(project); });
    }

    // The IDE is this process: the add-in runs inside it.
    win::DWORD pid = win::GetCurrentProcessId();
    if (oG->IDEWindowHandle() != 0) {
        win::GetWindowThreadProcessId(static_cast<win::HWND>(oG->IDEWindowHandle()), &pid);
    }
    oG->SetIDEProcessId(static_cast<long>(pid));

    struct ToolWindow {
        const char* caption;
        std::shared_ptr<contracts::WindowFrame> component;
    };
    const ToolWindow explorer{kExplorerCaption, oG->Explorer()};
    const ToolWindow workbench{kWorkbenchCaption, oG->Workbench()};
    const ToolWindow agenda{kAgendaCaption, oG->Agenda()};
    std::vector<ToolWindow> windows;
    switch (variant) {
    case Startup::Mode0: windows = {explorer, workbench, agenda}; break;
    case Startup::Mode2: windows = {agenda, workbench, explorer}; break;
    case Startup::IdeStart:
        windows = {{kLarderCaption, oG->Larder()}, {kLexiconCaption, oG->Lexicon()}, agenda, workbench, explorer};
        break;
    }
    for (const auto& window : windows) {
        bool display = false;
        vb::ResumeNext([&] { display = ReadFlag(keys::DisplayOnConnect, window.caption); });
        if (!display) continue;
        if (variant == Startup::Mode0) {
            vb::ResumeNext([&] { vb::Need(window.component).Show(); });
        } else {
            vb::ResumeNext([&] { vb::Need(window.component).SetFocus(); });
        }
    }

    win::DoEvents();
    vb::ResumeNext([&] { vb::Need(oG->Explorer()).ScanIDE(); });
    // Before the handlers: going there activates its project, which must not move the member into
    // the history as if the user had left it.
    if (processor_) vb::ResumeNext([&] { processor_->ReopenLastMember(); });
    ConnectHandlers();
    // The processor follows the focus at its timer's tick, which has not come yet: the window the
    // start-up left focused (the member gone back to) is taken now, so that a key pressed there at
    // once reaches the suite, as it does after a start that went back to no member.
    if (processor_) vb::ResumeNext([&] { processor_->TrackCodeWindow(); });
}

void Connect::OnDisconnection(long /*RemoveMode*/, vbide::CustomArgs& /*custom*/) {
    auto& screen = win::Screen();
    screen.MousePointer(vbHourglass);

    // Nothing of the processor window may run once the teardown has begun: a tick or a hooked
    // message would change state after it was stored, or reach a component that is gone.
    if (processor_) processor_->StopTimersAndHooks();

    std::vector<std::shared_ptr<holdings::LoadedProject>> entries;
    vb::ResumeNext([&] { entries = vb::Need(oG->LoadedProjects()).NewEnum(); });
    for (const auto& entry : entries) {
        vb::ResumeNext([&] { vb::Need(entry).StoreToFile(); });
    }

    const std::pair<const char*, std::shared_ptr<contracts::WindowFrame>> shown[] = {
        {kExplorerCaption, oG->Explorer()}, {kWorkbenchCaption, oG->Workbench()}, {kAgendaCaption, oG->Agenda()}};
    for (const auto& window : shown) {
        vb::ResumeNext([&] {
            WriteSetting(keys::DisplayOnConnect, vb::Need(window.second).Visible() ? "True" : "False", window.first);
        });
    }

    module_->cbcRunMode.reset();

    const auto release = [](auto& handler) {
        if (handler) vb::ResumeNext([&] { handler->DisconnectFromEvents(); });
        handler.reset();
    };
    release(cbrHandler_);
    release(fileHandler_);
    release(cmpHandler_);
    release(ctlHandler_);
    release(prjHandler_);

    vb::ResumeNext([&] { vb::Need(oG->Scrivener()).CloseCodeAutomation(); });

    vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).DestroyCommandbars(); });
    module_->oMainCommandbar.reset();

    vb::ResumeNext([&] { vb::Need(oG->Explorer()).DestroyCommandbars(); });
    vb::ResumeNext([&] { vb::Need(oG->Workbench()).DestroyCommandbars(); });
    vb::ResumeNext([&] { vb::Need(oG->Agenda()).DestroyCommandbars(); });

    vb::ResumeNext([&] { vb::Need(oG->Explorer()).DestroyWindows(); });
    oG->SetExplorer(nullptr);
    vb::ResumeNext([&] { vb::Need(oG->Workbench()).DestroyWindows(); });
    oG->SetWorkbench(nullptr);
    vb::ResumeNext([&] { vb::Need(oG->Larder()).DestroyWindows(); });
    oG->SetLarder(nullptr);
    vb::ResumeNext([&] { vb::Need(oG->Lexicon()).DestroyWindows(); });
    oG->SetLexicon(nullptr);
    vb::ResumeNext([&] { vb::Need(oG->Agenda()).DestroyWindows(); });
    oG->SetAgenda(nullptr);

    if (processor_) vb::ResumeNext([&] { forms::Unload(*processor_); });
    started_ = false;
    // The state the settings store keeps in memory (where the caret was) is in the file before the
    // add-in goes; a failure has been told as one.
    registry::FlushSettings();

    screen.MousePointer(vbDefault);
}

}  // namespace core
