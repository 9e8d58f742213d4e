// The IDE's main window, display model and fixed windows, as an add-in finds them on the desktop
// and in VBE.Windows.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include "platform/vbide/model/LinkedWindows.h"

namespace vbide::ide_testing {
namespace {

using namespace win;

// An empty fixture. Each test starts its own session with the projects and display model it needs.
class IdeWindows : public IdeTest {};

TEST_F(IdeWindows, MainWindowIsFoundByClassAndCaptionAndBelongsToThisProcess) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    const auto main = ide().MainWindow();
    EXPECT_EQ(main->Type(), vbext_wt_MainWindow);
    EXPECT_EQ(main->Caption(), "Billing - Microsoft Visual Basic [design]");
    // The main window is found the way an add-in finds it: by window class and the exact caption.
    // The window's process id must then match this process.
    const HWND found = FindWindowA("wndclass_desked_gsk", main->Caption().c_str());
    EXPECT_EQ(found, main->hWnd());
    DWORD pid = 0;
    GetWindowThreadProcessId(found, &pid);
    EXPECT_EQ(pid, GetCurrentProcessId());
    EXPECT_TRUE(IsWindowVisible(found));
}

TEST_F(IdeWindows, CaptionFollowsTheActiveProjectItsNameAndRunMode) {
    Start(IdeBuilder().project("Billing").project("Ledger").build());
    const HWND main = ide().MainWindow()->hWnd();
    // Reads the caption straight from the desktop into a 128-byte buffer, not through the Window
    // object.
    auto caption = [&] {
        char buf[128] = {};
        GetWindowTextA(main, buf, sizeof buf);
        return std::string(buf);
    };
    EXPECT_EQ(caption(), "Billing - Microsoft Visual Basic [design]");
    user().ActivateProject(project("Ledger"));
    EXPECT_EQ(caption(), "Ledger - Microsoft Visual Basic [design]");
    user().RenameProject(project("Ledger"), "Accounts");
    EXPECT_EQ(caption(), "Accounts - Microsoft Visual Basic [design]");
    user().StartProgram();
    EXPECT_EQ(caption(), "Accounts - Microsoft Visual Basic [run]");
    user().EndProgram();
    // After CloseAll no project is active, so the caption loses its "<project> - " prefix.
    user().CloseAll();
    EXPECT_EQ(caption(), "Microsoft Visual Basic [design]");
}

// In MDI the code window is a child of the MDIClient, and no IDEOwner window exists. Switching to
// SDI removes the client and creates an IDEOwner window with the main caption. The code window
// becomes top-level and owned by the main window, and it stays the active pane.
TEST_F(IdeWindows, DisplayModelGivesAnMdiClientOrAnOwnerWindow) {
    Start(IdeBuilder().project("Billing").module("modMain").build(), vbext_dm_MDI);
    const HWND main = ide().MainWindow()->hWnd();
    EXPECT_EQ(ide().DisplayModel(), vbext_dm_MDI);
    const HWND client = FindWindowExA(main, 0, "MDIClient", nullptr);
    ASSERT_NE(client, 0);
    const auto pane = user().ViewCode(component("Billing", "modMain"));
    const HWND code = pane->Window()->hWnd();
    EXPECT_EQ(GetParent(code), client);
    EXPECT_EQ(FindWindowA("IDEOwner", nullptr), 0);

    user().SetDisplayModel(vbext_dm_SDI);
    EXPECT_EQ(ide().DisplayModel(), vbext_dm_SDI);
    EXPECT_EQ(FindWindowExA(main, 0, "MDIClient", nullptr), 0);
    const HWND owner = FindWindowA("IDEOwner", ide().MainWindow()->Caption().c_str());
    EXPECT_NE(owner, 0);
    // The code window survived the switch and now stands on its own.
    ASSERT_TRUE(IsWindow(code));
    EXPECT_EQ(desk().Parent(code), 0);
    EXPECT_EQ(desk().Owner(code), main);
    EXPECT_EQ(ide().ActiveCodePane(), pane);

    user().SetDisplayModel(vbext_dm_MDI);
    // The MDIClient is looked up again after switching back, because the test takes no earlier
    // handle of it as given.
    EXPECT_EQ(GetParent(code), FindWindowExA(main, 0, "MDIClient", nullptr));
    EXPECT_EQ(FindWindowA("IDEOwner", nullptr), 0);
}

TEST_F(IdeWindows, OwnerWindowKeepsTheMainCaptionInSdi) {
    Start(IdeBuilder().project("Billing").build(), vbext_dm_SDI);
    user().RenameProject(project("Billing"), "Ledger");
    // The owner window is found by the renamed caption, so its text follows the project rename.
    EXPECT_NE(FindWindowA("IDEOwner", "Ledger - Microsoft Visual Basic [design]"), 0);
}

TEST_F(IdeWindows, AddInsCanMakeDockingViewWindows) {
    Start(IdeBuilder().project("Billing").build());
    // A raw Win32 CreateWindowExA call with the "DockingView" class, parented to the main window,
    // must succeed. This means the session has that class registered on the desktop.
    const HWND h = CreateWindowExA(0x100, "DockingView", "Tool", 0x86CF0000, 0, 0, 300, 200,
                                   ide().MainWindow()->hWnd(), 0, 0, 0);
    EXPECT_NE(h, 0);
}

TEST_F(IdeWindows, FixedWindowsAreListedDockedAndTheImmediateWindowStartsHidden) {
    Start(IdeBuilder().project("Billing").build());
    const auto projectWindow = windowOfType(vbext_wt_ProjectWindow);
    ASSERT_TRUE(projectWindow);
    EXPECT_TRUE(projectWindow->Visible());
    EXPECT_EQ(projectWindow->LinkedWindowFrame(), ide().MainWindow());
    EXPECT_EQ(projectWindow->Caption(), "Project - Billing");
    ASSERT_TRUE(windowOfType(vbext_wt_PropertyWindow));
    ASSERT_TRUE(windowOfType(vbext_wt_Immediate));
    EXPECT_FALSE(windowOfType(vbext_wt_Immediate)->Visible());
    EXPECT_EQ(ide().MainWindow()->LinkedWindowFrame(), nullptr);
    // The three docked windows are the project, property and immediate windows. The main window
    // itself is linked to no frame.
    EXPECT_EQ(ide().MainWindow()->LinkedWindows()->Count(), 3);
}

TEST_F(IdeWindows, ProjectWindowClosesMinimisesFloatsAndComesBackWithCommand2557) {
    Start(IdeBuilder().project("Billing").build());
    const auto w = windowOfType(vbext_wt_ProjectWindow);
    w->Close();
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(windowOfType(vbext_wt_ProjectWindow), w) << "a closed project window stays listed";
    // Runs the Project Explorer command button. It must show the closed project window again and
    // give it the focus.
    control(kCmdProjectExplorer)->Execute();
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(GetFocus(), w->hWnd());

    ide().MainWindow()->LinkedWindows()->Remove(w);
    EXPECT_EQ(w->LinkedWindowFrame(), nullptr);
    EXPECT_EQ(desk().Parent(w->hWnd()), 0);
    EXPECT_EQ(desk().Owner(w->hWnd()), ide().MainWindow()->hWnd());
    // Minimising is only tried while the window floats. The Win32 IsIconic check confirms that the
    // desktop window was really minimised.
    w->WindowState(vbext_ws_Minimize);
    EXPECT_EQ(w->WindowState(), vbext_ws_Minimize);
    EXPECT_TRUE(IsIconic(w->hWnd()));
    w->WindowState(vbext_ws_Normal);
    EXPECT_EQ(w->WindowState(), vbext_ws_Normal);
    ide().MainWindow()->LinkedWindows()->Add(w);
    EXPECT_EQ(GetParent(w->hWnd()), ide().MainWindow()->hWnd());
}

TEST_F(IdeWindows, WindowErrors) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    // Each of these calls must throw: closing the main window, window state 7, index 0 of the
    // 1-based Windows collection, and docking a code window.
    EXPECT_THROW(ide().MainWindow()->Close(), vb::Error);
    EXPECT_THROW(windowOfType(vbext_wt_ProjectWindow)->WindowState(7), vb::Error);
    EXPECT_THROW(ide().Windows()->Item(0), vb::Error);
    const auto code = user().ViewCode(component("Billing", "modMain"))->Window();
    EXPECT_THROW(ide().MainWindow()->LinkedWindows()->Add(code), vb::Error) << "code windows never dock";
    code->Close();
    // A try/catch is used instead of EXPECT_THROW so that the error number can also be checked.
    // After Close, any use of the code window must raise "object required".
    try {
        (void)code->Visible();
        FAIL() << "a closed code window answered";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrObjectRequired);
    }
}

TEST_F(IdeWindows, ShutdownTakesTheWindowsAway) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    user().ViewCode(component("Billing", "modMain"));
    const HWND main = ide().MainWindow()->hWnd();
    ide().Shutdown();
    // After Shutdown the main window and every "VbaWindow" window are gone and Windows is empty.
    // Operations that need a live session must then throw.
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(FindWindowA("VbaWindow", nullptr), 0);
    EXPECT_EQ(ide().Windows()->Count(), 0);
    EXPECT_THROW(user().StartProgram(), vb::Error);
}

TEST_F(IdeWindows, ASessionOutlivingItsDesktopLeavesTheNewDesktopAlone) {
    auto vbe = IdeBuilder().project("Billing").module("modMain").build();
    auto session = IdeSession::Create(vbe);
    session->Operations().ViewCode(vbe->VBProjects()->Item(1)->VBComponents()->Item(1));
    // Replaces the desktop while the session built on the old one is still alive. The session's
    // later rename and its destruction must then leave the windows made on the new desktop
    // untouched.
    win::Desktop::Reset();
    desk().RegisterClass("Other");
    std::vector<HWND> made;
    for (int i = 0; i < 12; ++i) made.push_back(CreateWindowExA(0, "Other", "x", WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, 0));
    session->Operations().RenameProject(vbe->VBProjects()->Item(1), "Ledger");
    session.reset();
    vbe.reset();
    // Each window made on the new desktop must still exist and still have the caption "x". The
    // 8-byte buffer is enough to read that caption.
    for (HWND h : made) {
        EXPECT_TRUE(IsWindow(h));
        char caption[8] = {};
        GetWindowTextA(h, caption, sizeof caption);
        EXPECT_STREQ(caption, "x");
    }
}

}  // namespace
}  // namespace vbide::ide_testing
