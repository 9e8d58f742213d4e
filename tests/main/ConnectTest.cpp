// Connecting and disconnecting the suite: what is created when, in which order, and what a
// disconnection leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"
#include "main/FInvisibleProcessor.h"
#include "platform/forms/Timer.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Api.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Returns a copy of the log with every entry that begins with `prefix` removed. `rfind(prefix, 0)
// == 0` matches the prefix only at position 0. For example, "Explorer.Show" drops "Explorer.Show"
// but keeps "Menu.Explorer.Show". The vector is taken by value, so the caller's log is left as it
// was.
std::vector<std::string> Without(std::vector<std::string> calls, const std::string& prefix) {
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }),
                calls.end());
    return calls;
}

class ConnectTest : public CoreTest {};

// In Startup mode, OnConnection only hands the global object to the code assistant and starts its
// automation. The explorer double and the processor window stay null until OnStartupComplete runs
// the rest of the sequence.
TEST_F(ConnectTest, StartupModeBuildsEverythingOnlyWhenTheIdeHasStarted) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    ConnectInMode(vbide::vbext_cm_Startup);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Scrivener.SetoG", "Scrivener.InitCodeAutomation"}));
    EXPECT_EQ(doubles_.explorer, nullptr);
    EXPECT_EQ(oG().InvisibleProcessor(), nullptr);

    std::vector<std::string> none;
    // Calls OnStartupComplete with an empty custom array on the object the IDE holds for the
    // suite's add-in, as the IDE itself would.
    ide().AddIns()->Item(core::kConnectProgId)->Object()->OnStartupComplete(none);
    // Order expected: the menu first, then each component gets SetoG, its windows, then its bars
    // (Larder and Lexicon have no bars). Open projects are announced only after everything exists,
    // and the explorer scan comes last.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "Scrivener.SetoG", "Scrivener.InitCodeAutomation",
                           "Menu.SetoG", "Menu.CreateCommandbars", "Menu.ConnectToEvents",
                           "Explorer.SetoG", "Explorer.CreateWindows", "Explorer.CreateCommandbars",
                           "Workbench.SetoG", "Workbench.CreateWindows", "Workbench.CreateCommandbars",
                           "Larder.SetoG", "Larder.CreateWindows",
                           "Lexicon.SetoG", "Lexicon.CreateWindows",
                           "Agenda.SetoG", "Agenda.CreateWindows", "Agenda.CreateCommandbars",
                           // the projects open now reach the state store, task list and workbench
                           "Agenda.ProjectAdded(Billing)", "Workbench.ProjectAdded(Billing)",
                           "Explorer.ScanIDE"}));
    EXPECT_TRUE(doubles_.explorer->connectObjectGiven);
    ASSERT_NE(entry("Billing"), nullptr);
    EXPECT_TRUE(doubles_.explorer->nodes.count("Billing"));
    // The handle and process id are those of this IDE's main window and the desktop's current
    // process.
    EXPECT_EQ(oG().IDEWindowHandle(), static_cast<long>(ide().MainWindow()->hWnd()));
    EXPECT_EQ(oG().IDEProcessId(), static_cast<long>(desk().CurrentProcessId()));
    EXPECT_TRUE(processor().tmrMain()->Enabled());
}

// CommandLine mode behaves like Startup: no command bars exist until OnStartupComplete arrives.
TEST_F(ConnectTest, CommandLineModeWaitsForTheStartupToo) {
    Start(IdeBuilder().project("Billing").build());
    ConnectInMode(vbide::vbext_cm_CommandLine);
    EXPECT_EQ(doubles_.log->IndexOf("Menu.CreateCommandbars"), -1);
    std::vector<std::string> none;
    ide().AddIns()->Item(core::kConnectProgId)->Object()->OnStartupComplete(none);
    EXPECT_NE(doubles_.log->IndexOf("Menu.CreateCommandbars"), -1);
    EXPECT_NE(doubles_.log->IndexOf("Explorer.ScanIDE"), -1);
}

TEST_F(ConnectTest, HandlersHearTheIdeOnlyAfterTheStartupSequence) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    ConnectInMode(vbide::vbext_cm_Startup);
    // A module added before the start-up sequence finishes must not reach the explorer's handlers.
    user().AddComponent(project("Billing"), vbide::vbext_ct_StdModule);
    EXPECT_TRUE(doubles_.log->Starting("Explorer.Wrap").empty());

    ConnectAtStartup();  // OnStartupComplete for the connected add-in
    // The log is emptied so that only calls caused by the class module added next are checked.
    calls().clear();
    const auto added = user().AddComponent(project("Billing"), vbide::vbext_ct_ClassModule);
    // One added component gives two calls in this order: add, then select, both with the new
    // component's name.
    EXPECT_EQ(doubles_.log->Starting("Explorer.Wrap"),
              (std::vector<std::string>{"Explorer.WrapAddComponent(" + added->Name() + ")",
                                        "Explorer.WrapSelectComponent(" + added->Name() + ")"}));
}

struct DisplayCase {
    const char* name;
    // A negative mode makes the test use ConnectAtStartup instead of ConnectInMode.
    long mode;  // -1: the IDE's start-up (mode 1, then start-up complete)
    std::vector<std::string> expected;
};

class DisplayOnConnectTest : public CoreTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayOnConnectTest, StoredTrueDisplaysTheWindowInTheVariantsOrder) {
    // Every window stores DisplayOnConnect as "True" under a key named by its caption, so each
    // case shows which windows a mode displays and in what order.
    for (const char* caption : {"Quorvane - Project Explorer", "Quorvane - Workbench", "Quorvane - Task List",
                                "Quorvane - Code Database Manager", "Quorvane - Macrodefinitions Manager"}) {
        registry::SaveSetting(std::string("Quorvane\\") + caption, "Settings", "DisplayOnConnect", "True");
    }
    Start(IdeBuilder().project("Billing").build());
    if (GetParam().mode < 0) {
        ConnectAtStartup();
    } else {
        ConnectInMode(GetParam().mode);
    }
    std::vector<std::string> shown;
    // Only Show and SetFocus calls are kept, in the order they were logged.
    for (const auto& c : calls()) {
        if (c.find(".Show") != std::string::npos || c.find(".SetFocus") != std::string::npos) shown.push_back(c);
    }
    EXPECT_EQ(shown, GetParam().expected);
    // Displayed before the explorer scans.
    EXPECT_LT(doubles_.log->IndexOf(GetParam().expected.back()), doubles_.log->IndexOf("Explorer.ScanIDE"));
}

// Mode 0 shows three windows: explorer, workbench, task list. Mode 2 focuses the same three in
// reverse. The IDE's own start-up focuses all five, with Larder and Lexicon first. The case name
// becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, DisplayOnConnectTest,
    ::testing::Values(
        DisplayCase{"AfterStartupShows", 0, {"Explorer.Show", "Workbench.Show", "Agenda.Show"}},
        DisplayCase{"ExternalFocuses", 2, {"Agenda.SetFocus", "Workbench.SetFocus", "Explorer.SetFocus"}},
        DisplayCase{"IdeStartFocusesAllFive", -1,
                    {"Larder.SetFocus", "Lexicon.SetFocus", "Agenda.SetFocus", "Workbench.SetFocus",
                     "Explorer.SetFocus"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the exact text "True" counts: "true" and "1" leave their windows hidden.
TEST_F(ConnectTest, OnlyTheExactTextTrueDisplaysAWindow) {
    registry::SaveSetting("Quorvane\\Quorvane - Project Explorer", "Settings", "DisplayOnConnect", "true");
    registry::SaveSetting("Quorvane\\Quorvane - Workbench", "Settings", "DisplayOnConnect", "1");
    registry::SaveSetting("Quorvane\\Quorvane - Task List", "Settings", "DisplayOnConnect", "True");
    Start(IdeBuilder().project("Billing").build());
    ConnectInMode(vbide::vbext_cm_AfterStartup);
    EXPECT_EQ(doubles_.log->IndexOf("Explorer.Show"), -1);
    EXPECT_EQ(doubles_.log->IndexOf("Workbench.Show"), -1);
    EXPECT_NE(doubles_.log->IndexOf("Agenda.Show"), -1);
}

// Each Disconnect lets the next connection read AppPath again. A saved path to a folder that does
// not exist falls back to "addin". WriteFile creates the "suite" folder, after which the saved
// path is used.
TEST_F(ConnectTest, SuiteFolderComesFromTheSettingOnlyWhenThatFolderExists) {
    Start(IdeBuilder().project("Billing").build());
    ConnectInMode(vbide::vbext_cm_Startup);
    EXPECT_EQ(oG().AppPath(), Path("addin"));
    Disconnect();

    SaveSetting("Settings", "AppPath", Path("nowhere"));
    ConnectInMode(vbide::vbext_cm_Startup);
    EXPECT_EQ(oG().AppPath(), Path("addin"));
    Disconnect();

    WriteFile("suite/readme.txt", "x");
    SaveSetting("Settings", "AppPath", Path("suite"));
    ConnectInMode(vbide::vbext_cm_Startup);
    EXPECT_EQ(oG().AppPath(), Path("suite"));
}

// With no project open, no project is announced, but the explorer still scans.
TEST_F(ConnectTest, NoProjectOpenStillScans) {
    Start(vbide::VBE::Create());
    ConnectAtStartup();
    EXPECT_TRUE(doubles_.log->Starting("Agenda.ProjectAdded").empty());
    EXPECT_NE(doubles_.log->IndexOf("Explorer.ScanIDE"), -1);
}

TEST_F(ConnectTest, DisconnectionStoresStateAndTakesEverythingDownInOrder) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    // The IDE's bar count and the desktop's top-level windows are counted before connecting, so
    // the test can check that disconnection returns to exactly these numbers.
    const long barsBefore = ide().CommandBars()->Count();
    const auto windowsBefore = desk().Children(0).size();
    ConnectAtStartup();
    ASSERT_GT(desk().Children(0).size(), windowsBefore);
    // Showing the explorer makes its visibility differ from the missing stored value, so
    // disconnection has something to write for it.
    doubles_.explorer->Show();
    // The processor window, global object and explorer are held here so they can still be
    // inspected once Disconnect has released them.
    auto processorWindow = std::dynamic_pointer_cast<core::FInvisibleProcessor>(oG().InvisibleProcessor());
    auto globalObject = doubles_.scrivener->oG();
    auto explorer = doubles_.explorer;
    calls().clear();

    Disconnect();
    // Explorer.Show entries are filtered out. Code automation closes first, then the menu's and
    // components' bars, then the components' windows.
    EXPECT_EQ(Without(calls(), "Explorer.Show"),
              (std::vector<std::string>{"Scrivener.CloseCodeAutomation", "Menu.DestroyCommandbars",
                                        "Explorer.DestroyCommandbars", "Workbench.DestroyCommandbars",
                                        "Agenda.DestroyCommandbars", "Explorer.DestroyWindows",
                                        "Workbench.DestroyWindows", "Larder.DestroyWindows",
                                        "Lexicon.DestroyWindows", "Agenda.DestroyWindows"}));
    EXPECT_EQ(registry::GetSetting("Quorvane\\Quorvane - Project Explorer", "Settings", "DisplayOnConnect"), "True");
    // Hidden as they started, whose key was missing: nothing of theirs changed, so nothing is written.
    EXPECT_EQ(
        registry::GetSetting("Quorvane\\Quorvane - Workbench", "Settings", "DisplayOnConnect", "<none>"),
        "<none>");
    EXPECT_EQ(
        registry::GetSetting("Quorvane\\Quorvane - Task List", "Settings", "DisplayOnConnect", "<none>"),
        "<none>");
    EXPECT_EQ(registry::GetSetting("Quorvane\\Quorvane - Code Database Manager", "Settings", "DisplayOnConnect", "<none>"),
              "<none>");

    // Nothing left behind: components cleared, no timer, no hook, the processor window unloaded, no bar.
    EXPECT_EQ(globalObject->Explorer(), nullptr);
    EXPECT_EQ(globalObject->Agenda(), nullptr);
    EXPECT_FALSE(processorWindow->Loaded());
    // All four timers of the processor window are disabled.
    for (const auto& t : {processorWindow->tmrMain(), processorWindow->tmrRunMode(), processorWindow->tmrAutoSave(),
                          processorWindow->tmrHistory()}) {
        EXPECT_FALSE(t->Enabled());
    }
    EXPECT_EQ(processorWindow->msghkSylvan().hWnd(), 0);
    EXPECT_EQ(processorWindow->msghkCodeWindow().hWnd(), 0);
    EXPECT_EQ(ide().CommandBars()->Count(), barsBefore);
    EXPECT_EQ(desk().Children(0).size(), windowsBefore);

    // The handlers are gone: IDE events reach nobody.
    calls().clear();
    user().RenameProject(project("Billing"), "Invoices");
    user().AddComponent(project("Invoices"), vbide::vbext_ct_StdModule);
    EXPECT_TRUE(calls().empty());
    clock_.Advance(0);
    desk().AdvanceTime(120000);
    EXPECT_TRUE(calls().empty());
}

TEST_F(ConnectTest, TimersAndHooksStopBeforeComponentsAreTakenDown) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    ConnectAtStartup();
    auto processorWindow = std::dynamic_pointer_cast<core::FInvisibleProcessor>(oG().InvisibleProcessor());
    bool quiet = false;
    // onClose runs while code automation closes, which is the first step of disconnection. At that
    // moment every timer must already be off and both hooks released.
    doubles_.scrivener->onClose = [&] {
        quiet = !processorWindow->tmrMain()->Enabled() && !processorWindow->tmrHistory()->Enabled() &&
                !processorWindow->tmrAutoSave()->Enabled() && !processorWindow->tmrRunMode()->Enabled() &&
                processorWindow->msghkSylvan().hWnd() == 0 && processorWindow->msghkAgenda().hWnd() == 0;
        // Time passing now reaches nothing of the suite.
        doubles_.scrivener->memberName = "Main";
        const auto before = calls().size();
        desk().AdvanceTime(120000);
        quiet = quiet && calls().size() == before;
    };
    // An open code pane gives the timers and hooks something to react to.
    user().ViewCode(component("Billing", "modMain"));
    Disconnect();
    EXPECT_TRUE(quiet);
    // Disconnection leaves no current history item.
    EXPECT_EQ(oG().CurrentHistItem(), "");
}

TEST_F(ConnectTest, SelectAllStillDoesItsOwnWorkWithTheSuiteListening) {
    Start(IdeBuilder().project("Billing").module("modMain", "Sub Main()\r\n    x = 1\r\nEnd Sub\r\n").build());
    ConnectAtStartup();
    const auto pane = user().ViewCode(component("Billing", "modMain"));
    ide().CommandBars()->FindControl(std::nullopt, vbide::kCmdSelectAll)->Execute();
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sl, 1);
    EXPECT_EQ(el, 3);
}

// The workbench is hidden, but its visibility cannot be read. Disconnection then keeps the stored
// "True" instead of writing a new value.
TEST_F(ConnectTest, VisibilityThatCannotBeReadLeavesTheStoredValue) {
    registry::SaveSetting("Quorvane\\Quorvane - Workbench", "Settings", "DisplayOnConnect", "True");
    Start(IdeBuilder().project("Billing").build());
    ConnectAtStartup();
    doubles_.workbench->visibleFailure = true;
    doubles_.workbench->Hide();
    Disconnect();
    EXPECT_EQ(registry::GetSetting("Quorvane\\Quorvane - Workbench", "Settings", "DisplayOnConnect"), "True");
}

TEST_F(ConnectTest, MissingComponentsAreLeftOutAndTheRestRuns) {
    // The registry holds only the state store and the code assistant. It replaces components_
    // before Start, so every other component fails to be created.
    auto bare = std::make_shared<core::ComponentRegistry>();
    bare->Register<holdings::LoadedProjects>(core::kLoadedProjectsProgId,
                                             [] { return std::make_shared<holdings::LoadedProjects>(); });
    bare->Register<contracts::Scrivener>(core::kScrivenerProgId,
                                         [this] { return doubles_.scrivener = std::make_shared<ScrivenerDouble>(doubles_.log); });
    components_ = bare;
    Start(IdeBuilder().project("Billing").module("modMain").build());
    ConnectAtStartup();
    EXPECT_EQ(oG().Explorer(), nullptr);
    ASSERT_NE(entry("Billing"), nullptr);
    EXPECT_TRUE(processor().tmrMain()->Enabled());

    // Events still reach the state store; calls on the missing components are skipped.
    user().RenameProject(project("Billing"), "Invoices");
    EXPECT_NE(entry("Invoices"), nullptr);
    user().CloseProject(project("Invoices"));
    EXPECT_EQ(oG().LoadedProjects()->Count(), 0);
    // Time is advanced so the timers fire with components missing before disconnection unloads the
    // processor window.
    desk().AdvanceTime(61000);
    Disconnect();
    EXPECT_FALSE(processor().Loaded());
}

TEST_F(ConnectTest, DockedProjectWindowGetsTheFocusAndTheLayoutMessageAroundTheComponents) {
    Start(IdeBuilder().project("Billing").build());
    int layoutMessages = 0;
    // The hook counts messages with this message id and wParam sent to the IDE's main window. It
    // only counts and returns false.
    auto hook = desk().AddHook(ide().MainWindow()->hWnd(),
                               [&](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM, win::LRESULT&) {
                                   if (msg == 4164 && w == 181) ++layoutMessages;
                                   return false;
                               });
    ConnectAtStartup();
    // Exactly two such messages arrive during connection, and the project window ends visible.
    EXPECT_EQ(layoutMessages, 2);
    EXPECT_TRUE(ide().ProjectWindow()->Visible());
}

TEST_F(ConnectTest, ClosedProjectWindowIsOpenedForTheCreationAndClosedAgain) {
    Start(IdeBuilder().project("Billing").build());
    bool openWhileCreating = false;
    ide().ProjectWindow()->Close();
    ASSERT_FALSE(ide().ProjectWindow()->Visible());
    // The explorer factory is replaced to record whether the project window is open at the moment
    // the explorer is created.
    components_->Register<contracts::CSylvan>(core::kSylvanProgId, [this, &openWhileCreating] {
        openWhileCreating = ide().ProjectWindow()->Visible();
        return doubles_.explorer = std::make_shared<SylvanDouble>(doubles_.log);
    });
    ConnectAtStartup();
    EXPECT_TRUE(openWhileCreating);
    // Once creation is done, the project window is closed again, as the user left it.
    EXPECT_FALSE(ide().ProjectWindow()->Visible());
}

// A project window that is not docked ends up minimized after connection.
TEST_F(ConnectTest, FloatingProjectWindowEndsMinimized) {
    Start(IdeBuilder().project("Billing").build());
    ide().ProjectWindow()->SetDocked(false);
    ConnectAtStartup();
    EXPECT_EQ(ide().ProjectWindow()->WindowState(), vbide::vbext_ws_Minimize);
}

TEST_F(ConnectTest, MainWindowOfAnotherIdeWithTheSameCaptionIsNotTaken) {
    // Another IDE, started before ours, showing the same caption.
    desk().RegisterClass("wndclass_desked_gsk", [](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
        return msg == win::WM_CLOSE ? win::LRESULT{0} : win::DefWindowProcA(h, msg, w, l);
    });
    win::WindowCreate other;
    other.className = "wndclass_desked_gsk";
    const win::HWND decoy = desk().Create(other);
    desk().SetProcessId(decoy, 9999);
    Start(IdeBuilder().project("Billing").build());
    desk().SetCaption(decoy, ide().MainWindow()->Caption());
    ASSERT_EQ(win::FindWindowA("wndclass_desked_gsk", ide().MainWindow()->Caption().c_str()), decoy);

    ConnectAtStartup();
    // The suite still records our IDE's main window and process, not the decoy's.
    EXPECT_EQ(oG().IDEWindowHandle(), static_cast<long>(ide().MainWindow()->hWnd()));
    EXPECT_EQ(oG().IDEProcessId(), static_cast<long>(desk().CurrentProcessId()));
}

TEST_F(ConnectTest, WaitForAMainWindowThatNeverAppearsEnds) {
    Start(IdeBuilder().project("Billing").build());
    // The main window is destroyed before connecting. The wait for it gives up with handle 0, and
    // the start-up still reaches the explorer scan.
    desk().Destroy(ide().MainWindow()->hWnd());
    ConnectAtStartup();
    EXPECT_EQ(oG().IDEWindowHandle(), 0);
    EXPECT_NE(doubles_.log->IndexOf("Explorer.ScanIDE"), -1);
}

}  // namespace
}  // namespace core_test
