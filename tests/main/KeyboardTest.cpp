// The suite's keys in a code window: copying and pasting through the buffers, hot-key macros, the
// command keys, and the history booked while typing.
#include <gtest/gtest.h>

#include "SuiteMenuFixture.h"
#include "platform/forms/Timer.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Api.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Modifier flags for `PressKey`. They are separate bits, so they combine with `|`; for example,
// `kCtrl | kShift` is 3.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

constexpr const char* kCode =
    "Option Explicit\r\n"    // 1
    "Public Sub Alpha()\r\n"  // 2
    "    x = 1\r\n"           // 3
    "    y = 2\r\n"           // 4
    "End Sub\r\n"             // 5
    "Public Sub Beta()\r\n"   // 6
    "End Sub\r\n";            // 7

// Adds helpers for a single-module project, Billing, to the suite fixture. Every test in this
// fixture drives keys into that module's code window and then reads the code, the caret and the
// buffers back.
class KeyboardTest : public SuiteMenuTest {
protected:
    // The order of steps matters. The code window must be open before time advances, so that the
    // tracking has a focused window to hook. The assert checks that the suite's code-window hook
    // settled on this very window, which the key tests and the focus checks rely on.
    void StartBilling() {
        Start(IdeBuilder().project("Billing").module("modMain", kCode).build());
        ConnectAtStartup();
        window_ = user().ViewCode(component("Billing", "modMain"))->Window()->hWnd();
        desk().AdvanceTime(250);  // the tracking hooks the focused code window
        ASSERT_EQ(processor().msghkCodeWindow().hWnd(), window_);
    }
    // Sets the active pane's selection; a caret is a selection whose start equals its end.
    void Select(long sl, long sc, long el, long ec) { ide().ActiveCodePane()->SetSelection(sl, sc, el, ec); }
    std::string Caret() {
        long sl, sc, el, ec;
        ide().ActiveCodePane()->GetSelection(sl, sc, el, ec);
        return std::to_string(sl) + "," + std::to_string(sc) + "-" + std::to_string(el) + "," + std::to_string(ec);
    }
    void Press(int vk, int shift) { desk().PressKey(vk, shift); }
    // Reads back the whole text of Billing's `modMain`, so tests can compare it with `kCode` or
    // with `CodeWith`.
    std::string Code() { return SuiteMenuTest::Code("Billing", "modMain"); }
    // kCode with line `n` (1-based) replaced by `text` (several lines when it holds line breaks).
    static std::string CodeWith(long n, const std::string& text) {
        std::string out;
        long line = 1;
        std::string rest = kCode;
        for (auto at = rest.find("\r\n"); at != std::string::npos; at = rest.find("\r\n"), ++line) {
            out += (line == n ? text : rest.substr(0, at)) + "\r\n";
            rest.erase(0, at + 2);
        }
        // After the loop, `line` is 8, one past the last line, so `n == 8` appends `text` as a new
        // last line. Any other `n` outside 1..7 returns `kCode` unchanged.
        if (n == line) out += text + "\r\n";
        return out;
    }

    // The handle of Billing's code window. The key table checks that focus is back on it after
    // each key.
    win::HWND window_ = 0;
};

// One row of the key table: the selection before the key, the key and its modifiers, both buffers
// before, and what the code, caret and buffers must be afterwards. `lineAfter` replaces
// `changedLine` through `CodeWith`, so it may hold line breaks.
struct KeyCase {
    const char* name;
    long sl, sc, el, ec;
    int vk, shift;
    const char* quorv;   // the QUORV buffer before
    const char* buffer;  // additional buffer 1 before
    long changedLine;    // 0: the code stays as it was
    const char* lineAfter;
    const char* caretAfter;
    const char* quorvAfter;
    const char* bufferAfter;
};

class KeyTableTest : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

// Seeds the template buffer and additional buffer 1, places the selection, and presses exactly one
// key. It then checks the module text, the caret, both buffers, and that focus has returned to the
// code window.
TEST_P(KeyTableTest, KeyActsOnTheCodeAndTheBuffers) {
    const auto& c = GetParam();
    StartBilling();
    scrivener().SetQUORVCPBuffer(c.quorv);
    scrivener().SetAdditionalCPBuffer(1, c.buffer);
    Select(c.sl, c.sc, c.el, c.ec);
    Press(c.vk, c.shift);
    // A zero `changedLine` demands that the whole module still equals `kCode`.
    EXPECT_EQ(Code(), c.changedLine ? CodeWith(c.changedLine, c.lineAfter) : std::string(kCode));
    EXPECT_EQ(Caret(), c.caretAfter);
    EXPECT_EQ(scrivener().QUORVCPBuffer(), c.quorvAfter);
    EXPECT_EQ(scrivener().AdditionalCPBuffer(1), c.bufferAfter);
    EXPECT_EQ(desk().Focus(), window_);
}

// Worked example for PasteTemplate: the selection 3,5-3,10 lies in Alpha, so `' {MemberName}: `
// expands to `' Alpha: ` (9 characters). That text goes in at column 5, and the caret ends at 10 +
// 9 = 19. PastePastTheLinesEnd starts from column 40, which stands at the line's end, column 10,
// so the one-character `!` leaves the caret at 11. Row names become the test names.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        // Copies: the selection becomes a template (the member's name a macro) or is kept as it is.
        KeyCase{"CopyTemplate", 2, 12, 2, 17, 'C', kCtrl | kShift, "", "", 0, "", "2,12-2,17", "{MemberName}", ""},
        KeyCase{"CopyToBuffer", 3, 5, 3, 10, '1', kCtrl | kShift, "", "old", 0, "", "3,5-3,10", "", "x = 1"},
        KeyCase{"CopyLinesEndingInColumnOne", 3, 1, 5, 1, '1', kCtrl | kShift, "", "", 0, "", "3,1-5,1", "",
                "    x = 1\r\n    y = 2\r\n"},
        KeyCase{"CopyNothingEmptiesTheBuffer", 3, 5, 3, 5, '1', kCtrl | kShift, "", "old", 0, "", "3,5-3,5", "", ""},
        // Pastes go in front of the selection; the caret ends past the selection's end.
        KeyCase{"PasteTemplate", 3, 5, 3, 10, 'V', kCtrl | kShift, "' {MemberName}: ", "", 3, "    ' Alpha: x = 1",
                "3,19-3,19", "' {MemberName}: ", ""},
        KeyCase{"PasteBufferAsItIs", 4, 5, 4, 5, '1', kCtrl, "", "' {MemberName}", 4, "    ' {MemberName}y = 2",
                "4,19-4,19", "", "' {MemberName}"},
        KeyCase{"PasteLines", 4, 5, 4, 5, '1', kCtrl, "", "z = 3\r\n    ", 4, "    z = 3\r\n    y = 2", "5,5-5,5", "",
                "z = 3\r\n    "},
        // A selection over several lines is not split at its last line: the text goes in at its start.
        KeyCase{"PasteOverSeveralLines", 3, 5, 4, 6, '1', kCtrl, "", "' a ", 3, "    ' a x = 1", "4,6-4,6", "", "' a "},
        // Below the module's last line the text becomes a new line.
        KeyCase{"PasteBelowTheLastLine", 8, 1, 8, 1, '1', kCtrl, "", "Sub Gamma()", 8, "Sub Gamma()", "8,12-8,12", "",
                "Sub Gamma()"},
        KeyCase{"TemplateBelowTheLastLine", 8, 1, 8, 1, 'V', kCtrl | kShift, "' end", "", 8, "' end", "8,6-8,6",
                "' end", ""},
        // A caret placed past the line's end stands at its end.
        KeyCase{"PastePastTheLinesEnd", 3, 40, 3, 40, '1', kCtrl, "", "!", 3, "    x = 1!", "3,11-3,11", "", "!"},
        // Hot keys: a macro of the database, one switched off, one of Ctrl+Alt.
        KeyCase{"Macro", 3, 5, 3, 5, 'A', kCtrl | kShift, "", "", 3, "    ' in Alphax = 1", "3,15-3,15", "", ""},
        KeyCase{"DisabledMacro", 3, 5, 3, 5, 'B', kCtrl | kShift, "", "", 0, "", "3,5-3,5", "", ""},
        KeyCase{"MissingMacro", 3, 5, 3, 5, 'D', kCtrl | kShift, "", "", 0, "", "3,5-3,5", "", ""},
        KeyCase{"AltMacro", 3, 5, 3, 5, 'A', kCtrl | kAlt, "", "", 3, "    ' altx = 1", "3,10-3,10", "", ""},
        // Keys that do nothing.
        KeyCase{"EmptyTemplate", 3, 5, 3, 5, 'V', kCtrl | kShift, "", "", 0, "", "3,5-3,5", "", ""},
        KeyCase{"EmptyBuffer", 3, 5, 3, 5, '1', kCtrl, "", "", 0, "", "3,5-3,5", "", ""},
        KeyCase{"CtrlShiftI", 3, 5, 3, 5, 'I', kCtrl | kShift, "x", "", 0, "", "3,5-3,5", "x", ""},
        KeyCase{"CtrlAltC", 3, 5, 3, 10, 'C', kCtrl | kAlt, "", "", 0, "", "3,5-3,10", "", ""},
        KeyCase{"CtrlAltV", 3, 5, 3, 5, 'V', kCtrl | kAlt, "x", "", 0, "", "3,5-3,5", "x", ""},
        KeyCase{"CtrlAltDigit", 3, 5, 3, 10, '1', kCtrl | kAlt, "", "old", 0, "", "3,5-3,10", "", "old"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// One command key. The test expects at most one logged call and at most one shown dialog from it.
struct CommandKey {
    const char* name;
    int vk, shift;
    const char* call;    // the call the key makes, "" for none
    const char* dialog;  // the parameter dialog it shows, "" for none
};

class CommandKeyTest : public KeyboardTest, public ::testing::WithParamInterface<CommandKey> {};

// The log is cleared after startup and after the selection, so only the key's own effect is
// compared. Each key must also leave the main timer enabled. The dialog strings are compared
// exactly as the doubles record them.
TEST_P(CommandKeyTest, KeyRunsItsCommand) {
    const auto& c = GetParam();
    StartBilling();
    dialogs_->begin = false;
    Select(3, 5, 3, 5);
    doubles_.log->calls.clear();
    Press(c.vk, c.shift);
    EXPECT_EQ(doubles_.log->calls, std::string(c.call).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{c.call});
    EXPECT_EQ(dialogs_->shown, std::string(c.dialog).empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.dialog});
    EXPECT_TRUE(processor().tmrMain()->Enabled());
}

// ShiftJ and the two history keys must log nothing here. Billing starts with empty back and next
// histories, so there is nothing to open; the same keys with seeded history are tested further
// down.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandKeyTest,
    ::testing::Values(CommandKey{"Explorer", 'Q', kCtrl, "Explorer.SetFocus", ""},
                      CommandKey{"Workbench", 'U', kCtrl, "Workbench.SetFocus", ""},
                      CommandKey{"History", 'K', kCtrl, "Scrivener.ShowHistory", ""},
                      CommandKey{"CodeDatabase", ' ', kCtrl | kShift, "Larder.SetFocus", ""},
                      CommandKey{"InsertErrorHandlers", 122, kCtrl, "", "InsertEH 5 3 -"},
                      CommandKey{"RemoveErrorHandlers", 122, kShift, "", "RemoveEH 5 3"},
                      CommandKey{"InsertCustomCode", 123, kCtrl, "", "InsertCC 5 3 -"},
                      CommandKey{"RemoveCustomCode", 123, kShift, "", "RemoveCC 5 3"},
                      CommandKey{"ShiftJ", 'J', kCtrl | kShift, "", ""},
                      CommandKey{"EmptyBackHistory", 219, kCtrl, "", ""},
                      CommandKey{"EmptyNextHistory", 221, kCtrl, "", ""}),
    [](const ::testing::TestParamInfo<CommandKey>& info) { return std::string(info.param.name); });

// One key makes two calls, in this order: first the sync, then the focus move to the explorer.
TEST_F(KeyboardTest, SyncSelectsTheMemberInTheExplorer) {
    StartBilling();
    doubles_.log->calls.clear();
    Press('M', kCtrl);
    EXPECT_EQ(doubles_.log->calls, (std::vector<std::string>{"Explorer.ClickedSync", "Explorer.SetFocus"}));
}

// One back item and one next item are seeded. The first key must open the back item and the second
// the next item, each tagged with its direction. The stored line and column values do not appear
// in the log.
TEST_F(KeyboardTest, BracketsGoBackAndForwardInTheProjectsHistory) {
    StartBilling();
    const auto history = entry("Billing")->HistItems();
    history->InsertHistBackItem("Billing/modMain/Beta", 6, 1);
    history->InsertHistNextItem("Billing/modMain/Alpha", 3, 1);
    doubles_.log->calls.clear();
    Press(219, kCtrl);
    Press(221, kCtrl);
    EXPECT_EQ(doubles_.log->calls, (std::vector<std::string>{"Explorer.OpenHistObject(Billing/modMain/Beta,Back)",
                                                             "Explorer.OpenHistObject(Billing/modMain/Alpha,Next)"}));
}

// A plain arrow key pressed inside Alpha makes Alpha the current item and asks the explorer to
// ensure it exists. A key pressed with Shift books nothing. The next plain key, now inside Beta,
// books Beta and pushes Alpha to the front of the project's back history.
TEST_F(KeyboardTest, TypingIntoAnotherMemberBooksTheOneLeft) {
    StartBilling();
    Select(3, 5, 3, 5);
    Press(win::VK_RIGHT, 0);
    EXPECT_EQ(G().CurrentHistItem(), "Billing/modMain/Alpha");
    EXPECT_EQ(doubles_.log->Starting("Explorer.InsureExist"), std::vector<std::string>{"Explorer.InsureExist(Billing/modMain/Alpha)"});

    Select(6, 1, 6, 1);
    Press(win::VK_RIGHT, kShift);  // with Shift held nothing is booked
    EXPECT_EQ(G().CurrentHistItem(), "Billing/modMain/Alpha");
    Press(win::VK_LEFT, 0);
    EXPECT_EQ(G().CurrentHistItem(), "Billing/modMain/Beta");
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "Billing/modMain/Alpha");

    // Outside every procedure the component alone is the place.
    Select(1, 1, 1, 1);
    Press(win::VK_RIGHT, 0);
    EXPECT_EQ(G().CurrentHistItem(), "Billing/modMain");
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "Billing/modMain/Beta");
}

// Project1 is the IDE's active project while the caret is in StockList's modMain; Project1 has a
// modMain of its own, so a path made with the wrong project still names a member that exists.
class CaretInAnotherProject : public KeyboardTest {
protected:
    // Builds its own two-project IDE in place of `StartBilling`. Both asserts are preconditions
    // for every test here: the hook must track StockList's window, while the IDE still reports
    // Project1 as active.
    void SetUp() override {
        Start(IdeBuilder()
                  .project("Project1").module("modMain", kCode).active()
                  .project("StockList").module("modMain", kCode)
                  .build());
        ConnectAtStartup();
        window_ = user().ViewCode(component("StockList", "modMain"))->Window()->hWnd();
        desk().AdvanceTime(250);
        ASSERT_EQ(processor().msghkCodeWindow().hWnd(), window_);
        ASSERT_EQ(ide().VBE()->ActiveVBProject()->Name(), "Project1");
    }
    // The newest back item of a project's history. The tests compare it with an empty string when
    // nothing has been booked.
    std::string Back(const std::string& project) { return entry(project)->HistItems()->HistBackItem(0); }
};

// Both bookings go under StockList, the project of the code window, and the active project's
// history stays untouched.
TEST_F(CaretInAnotherProject, TypingBooksUnderTheCodeWindowsProject) {
    Select(3, 5, 3, 5);
    Press(win::VK_RIGHT, 0);
    EXPECT_EQ(G().CurrentHistItem(), "StockList/modMain/Alpha");
    Select(6, 1, 6, 1);
    Press(win::VK_LEFT, 0);
    EXPECT_EQ(G().CurrentHistItem(), "StockList/modMain/Beta");
    EXPECT_EQ(Back("StockList"), "StockList/modMain/Alpha");
    EXPECT_EQ(Back("Project1"), "");
}

// The item left behind belongs to Project1: its companion file is the only one that keeps it.
TEST_F(CaretInAnotherProject, TypingBooksTheItemLeftIntoItsOwnProject) {
    // The current item starts in Project1. Moving into StockList's Alpha must push that Project1
    // item into Project1's own back list and leave StockList's back list empty.
    G().SetCurrentHistItem("Project1/modMain/Beta", nullptr);
    Select(3, 5, 3, 5);
    Press(win::VK_RIGHT, 0);
    EXPECT_EQ(G().CurrentHistItem(), "StockList/modMain/Alpha");
    EXPECT_EQ(Back("Project1"), "Project1/modMain/Beta");
    EXPECT_EQ(Back("StockList"), "");
}

// Project1 is seeded with a back item as well, so opening history from the wrong project would
// show up in the log. Only StockList's items may be opened.
TEST_F(CaretInAnotherProject, BracketsMoveInTheCodeWindowsProjectsHistory) {
    entry("StockList")->HistItems()->InsertHistBackItem("StockList/modMain/Beta", 1, 1);
    entry("StockList")->HistItems()->InsertHistNextItem("StockList/modMain/Alpha", 1, 1);
    entry("Project1")->HistItems()->InsertHistBackItem("Project1/modMain/Alpha", 1, 1);
    doubles_.log->calls.clear();
    Press(219, kCtrl);
    Press(221, kCtrl);
    EXPECT_EQ(doubles_.log->calls,
              (std::vector<std::string>{"Explorer.OpenHistObject(StockList/modMain/Beta,Back)",
                                        "Explorer.OpenHistObject(StockList/modMain/Alpha,Next)"}));
}

// Closing the window books the current item into the back history of StockList and clears the
// current item.
TEST_F(CaretInAnotherProject, ClosingTheCodeWindowBooksItsItemIntoItsProject) {
    G().SetCurrentHistItem("StockList/modMain/Alpha", nullptr);
    desk().Send(window_, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(Back("StockList"), "StockList/modMain/Alpha");
    EXPECT_EQ(Back("Project1"), "");
    EXPECT_EQ(G().CurrentHistItem(), "");
}

// `StartProgram` followed by `AdvanceTime` puts the IDE into run mode. There, the template paste
// key leaves the code unchanged even though the buffer is full, while closing the window still
// books Alpha and clears the current item.
TEST_F(KeyboardTest, RunModeStopsTheKeysButNotTheCloseBooking) {
    StartBilling();
    scrivener().SetQUORVCPBuffer("' pasted");
    G().SetCurrentHistItem("Billing/modMain/Alpha", nullptr);
    user().StartProgram();
    desk().AdvanceTime(10);
    Select(3, 5, 3, 5);
    Press('V', kCtrl | kShift);
    EXPECT_EQ(Code(), kCode);

    desk().Send(window_, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "Billing/modMain/Alpha");
    EXPECT_EQ(G().CurrentHistItem(), "");
}

}  // namespace
}  // namespace core_test
