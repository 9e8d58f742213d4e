// The processor window: code-window tracking, run mode, the floating-window hooks and the settings
// it loads.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "contracts/CtlSylvan.h"
#include "contracts/SylvanHost.h"
#include "contracts/AgendaHost.h"
#include "contracts/CtlAgenda.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Api.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Fixture with helpers that start a one-project IDE, find the code window the processor hooks, and
// make stand-alone windows to move the focus to.
class ProcessorTest : public CoreTest {
protected:
    // Builds an IDE with the single project Billing holding modMain and starts it in the given
    // display model, MDI unless told otherwise, then connects the add-in as at IDE startup.
    void StartBilling(long displayModel = vbide::vbext_dm_MDI) {
        Start(IdeBuilder().project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").build(), displayModel);
        ConnectAtStartup();
    }
    // Opens modMain's code view as the user would and returns its window handle, which is the
    // handle the hook tests compare against.
    win::HWND CodeWindow() { return user().ViewCode(component("Billing", "modMain"))->Window()->hWnd(); }
    // Handle the processor's code-window hook is attached to; the tests read 0 as no window
    // hooked.
    win::HWND Hooked() { return processor().msghkCodeWindow().hWnd(); }
    // Registers the class and creates a visible top-level window of it; a nonzero pid moves the
    // window into another process, while 0 leaves it in the default one.
    win::HWND PlainWindow(const std::string& className, win::DWORD pid = 0) {
        desk().RegisterClass(className);
        win::WindowCreate params;
        params.className = className;
        params.style = static_cast<win::LONG>(win::WS_VISIBLE);
        const win::HWND h = desk().Create(params);
        if (pid != 0) desk().SetProcessId(h, pid);
        return h;
    }
    // Focus changes are only acted on once time passes, so every test advances 250 ms after moving
    // the focus before checking the hook.
    void Tick() { desk().AdvanceTime(250); }
};

// The hook follows the focus, with one exception: the explorer's tree leaves it on the code
// window. Windows of any other class, whether in the IDE or in another process, drop it to 0 and
// clear the code-window flag.
TEST_F(ProcessorTest, FocusedCodeWindowIsHookedAndOtherWindowsUnhookIt) {
    StartBilling();
    const win::HWND code = CodeWindow();
    ASSERT_EQ(desk().Focus(), code);
    Tick();
    EXPECT_EQ(Hooked(), code);
    EXPECT_TRUE(oG().CodeWindowActive());
    EXPECT_EQ(processor().Module()->sFocusClass, "VbaWindow");

    // The explorer's tree: the code window stays hooked.
    const win::HWND tree = doubles_.explorer->oContainer()->SylvanControl()->TreeView()->hWnd();
    desk().SetFocus(tree);
    Tick();
    EXPECT_EQ(Hooked(), code);
    EXPECT_TRUE(oG().CodeWindowActive());

    // A window of the IDE of another class.
    desk().SetFocus(ide().ProjectWindow()->hWnd());
    // The project window belongs to the IDE but is not of the code window's class, so it unhooks.
    Tick();
    EXPECT_EQ(Hooked(), 0);
    EXPECT_FALSE(oG().CodeWindowActive());

    // Refocusing the code window hooks it again, so the next step starts from a hooked state.
    desk().SetFocus(code);
    Tick();
    EXPECT_EQ(Hooked(), code);

    // A window of another program.
    desk().SetFocus(PlainWindow("Notepad", 777));
    Tick();
    EXPECT_EQ(Hooked(), 0);
    EXPECT_FALSE(oG().CodeWindowActive());
}

// When nothing has the focus, the code-window flag drops but the last hooked window stays hooked.
TEST_F(ProcessorTest, NoFocusClearsTheFlagButKeepsTheHook) {
    StartBilling();
    const win::HWND code = CodeWindow();
    Tick();
    // Creating, focusing and then destroying a window is how the test reaches a focus of 0.
    const win::HWND gone = PlainWindow("Transient");
    desk().SetFocus(gone);
    desk().Destroy(gone);
    ASSERT_EQ(desk().Focus(), 0);
    Tick();
    EXPECT_EQ(Hooked(), code);
    EXPECT_FALSE(oG().CodeWindowActive());
}

// The class match is a prefix test: VbaWindowEx starts with VbaWindow, so it is hooked like a real
// code window.
TEST_F(ProcessorTest, LongerClassStartingWithVbaWindowCountsAsACodeWindow) {
    StartBilling();
    const win::HWND other = PlainWindow("VbaWindowEx");
    desk().SetFocus(other);
    Tick();
    EXPECT_EQ(Hooked(), other);
    EXPECT_TRUE(oG().CodeWindowActive());
}

// Runs under both display models. It counts WM_SETFOCUS reaching the main window across three
// ticks, which shows the focus is handed back at most once and not on every tick.
TEST_F(ProcessorTest, SeparateWindowsGetTheFocusBackOnceWhenHooked) {
    for (long model : {vbide::vbext_dm_SDI, vbide::vbext_dm_MDI}) {
        SCOPED_TRACE(model);
        StartBilling(model);
        int mainFocus = 0;
        // The hook only counts messages; returning false lets each one go on to the main window.
        auto watch = desk().AddHook(ide().MainWindow()->hWnd(),
                                    [&](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM, win::LRESULT&) {
                                        if (msg == win::WM_SETFOCUS) ++mainFocus;
                                        return false;
                                    });
        const win::HWND code = CodeWindow();
        Tick();
        Tick();
        Tick();
        EXPECT_EQ(Hooked(), code);
        EXPECT_EQ(desk().Focus(), code);
        // Only SDI sends the main window one WM_SETFOCUS; under MDI it gets none, and in both
        // models the code window keeps the focus.
        EXPECT_EQ(mainFocus, model == vbide::vbext_dm_SDI ? 1 : 0);
        // Disconnecting and shutting the IDE down ends each iteration, so the next model starts
        // from a fresh IDE.
        Disconnect();
        ide().Shutdown();
    }
}

// Run mode is set on start and cleared on end, and 10 ms of clock time is enough for each change
// to show.
TEST_F(ProcessorTest, RunModeFollowsTheIdesEndButton) {
    StartBilling();
    EXPECT_FALSE(processor().Module()->fRunMode);
    user().StartProgram();
    desk().AdvanceTime(10);
    EXPECT_TRUE(processor().Module()->fRunMode);
    user().EndProgram();
    desk().AdvanceTime(10);
    EXPECT_FALSE(processor().Module()->fRunMode);
}

// Closing the floating explorer only hides it, and a move stores its rectangle as left, top, width
// and height. For example, left -20 and right 280 give a width of 300, and top 30 and bottom 430
// give a height of 400. The negative left is stored as it is.
TEST_F(ProcessorTest, FloatingWindowCloseHidesItAndMovesAreStored) {
    StartBilling();
    const win::HWND floating = doubles_.explorer->NormalWindowHandle();
    ASSERT_EQ(processor().msghkSylvan().hWnd(), floating);
    doubles_.explorer->Show();

    desk().Send(floating, win::WM_CLOSE);
    EXPECT_TRUE(desk().IsWindow(floating));
    EXPECT_FALSE(desk().IsVisible(floating));

    win::RECT r;
    r.left = -20;
    r.top = 30;
    r.right = 280;
    r.bottom = 430;
    desk().SetRect(floating, r);
    const std::string section = "Quorvane - Project Explorer\\Normal";
    EXPECT_EQ(Setting(section, "Left"), "-20");
    EXPECT_EQ(Setting(section, "Top"), "30");
    EXPECT_EQ(Setting(section, "Width"), "300");
    EXPECT_EQ(Setting(section, "Height"), "400");
    // The main timer is still running after the close and the move.
    EXPECT_TRUE(processor().tmrMain()->Enabled());
}

// WM_CHILDACTIVATE on a floating window sends the focus to its main control: the tree for the
// explorer and the list for the agenda.
TEST_F(ProcessorTest, ActivatedFloatingWindowsHandTheFocusToTheirTreeOrList) {
    StartBilling();
    const win::HWND tree = doubles_.explorer->oContainer()->SylvanControl()->TreeView()->hWnd();
    desk().Send(doubles_.explorer->NormalWindowHandle(), win::WM_CHILDACTIVATE);
    EXPECT_EQ(desk().Focus(), tree);
    desk().Send(doubles_.agenda->NormalWindowHandle(), win::WM_CHILDACTIVATE);
    EXPECT_EQ(desk().Focus(), doubles_.agenda->oContainer()->AgendaControl()->ListView()->hWnd());
    EXPECT_EQ(processor().msghkAgenda().MessageNumber(3), 4127);
}

// Stored text for AutoSave/Enabled and the autosave state it must produce.
struct FlagCase {
    const char* stored;
    bool autoSave;
};

class AutoSaveFlagTest : public CoreTest, public ::testing::WithParamInterface<FlagCase> {};

// Of the cases "1", "2", "0" and "True", only "1" turns autosave on.
TEST_P(AutoSaveFlagTest, OnlyTheNumberOneTurnsAutosaveOn) {
    SaveSetting("AutoSave", "Enabled", GetParam().stored);
    Start(IdeBuilder().project("Billing").build());
    ConnectAtStartup();
    EXPECT_EQ(processor().fAutoSave(), GetParam().autoSave);
}

INSTANTIATE_TEST_SUITE_P(Stored, AutoSaveFlagTest,
                         ::testing::Values(FlagCase{"1", true}, FlagCase{"2", false}, FlagCase{"0", false},
                                           FlagCase{"True", false}));

// Stored numbers are read: "3" gives an update interval of 3 and "0" is kept as 0. Text that is
// not a number, "many", leaves the autosave interval at 0. Unstored values keep their defaults, so
// AutoRefresh stays 1 and confirmation stays on.
TEST_F(ProcessorTest, SettingsAreLoadedAndTextThatIsNoNumberLeavesTheValue) {
    SaveSetting("History", "UpdateInterval", "3");
    SaveSetting("AutoSave", "Interval", "many");
    SaveSetting("Settings", "RefreshAfterSave", "0");
    StartBilling();
    EXPECT_EQ(oG().HistoryUpdateInterval(), 3);
    EXPECT_EQ(oG().RefreshAfterSave(), 0);
    EXPECT_EQ(oG().AutoRefresh(), 1);
    EXPECT_EQ(processor().iAutoSaveInterval(), 0);
    EXPECT_TRUE(processor().fAskForConfirmation());
    EXPECT_EQ(processor().iMinutes(), 0);
}

// On a later connection, the member that was current in the last session is reopened through the
// explorer, unless Startup/RememberMember is 0.
TEST_F(ProcessorTest, LastMemberOfThePreviousSessionIsReopenedWhenRemembered) {
    StartBilling();
    oG().SetCurrentHistItem("Billing/modMain/Main", nullptr);
    Disconnect();
    // The log is cleared before each reconnect, so the checks only see that connection's calls.
    calls().clear();
    ConnectInMode(vbide::vbext_cm_AfterStartup);
    EXPECT_NE(doubles_.log->IndexOf("Explorer.OpenHistObject(Billing/modMain/Main,)"), -1);

    Disconnect();
    SaveSetting("Startup", "RememberMember", "0");
    calls().clear();
    ConnectInMode(vbide::vbext_cm_AfterStartup);
    EXPECT_TRUE(doubles_.log->Starting("Explorer.OpenHistObject").empty());
}

}  // namespace
}  // namespace core_test
