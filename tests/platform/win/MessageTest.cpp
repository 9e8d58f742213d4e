/*
 * Checks message delivery and input state on the simulated desktop. A sent message passes through
 * a window's hooks in the order they were added and then its procedure, unless a hook claims it. A
 * posted message waits in a queue until DoEvents. A focus change sends kill, deactivate, activate,
 * child-activate and set-focus notifications in a fixed order. Key, clipboard, mouse pointer and
 * shell-execute state all live on the Desktop instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopFixture.h"

using namespace win;

// A hook that returns false lets the message go on, and whatever it wrote to its result is
// dropped, so the first send returns the procedure's 100 although the second hook set 7. Once a
// hook returns true, delivery stops there and SendMessageA returns that hook's result.
TEST_F(DesktopTest, SendGoesThroughHooksInOrderThenTheProcedure) {
    std::vector<std::string> trail;
    desk().RegisterClass("Target", [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
        trail.push_back("proc " + std::to_string(m));
        return 100;
    });
    const HWND h = CreateWindowExA(0, "Target", "", 0, 0, 0, 1, 1, 0, 0, 0, 0);
    trail.clear();  // WM_CREATE
    bool stopAtSecond = false;
    auto first = desk().AddHook(h, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        trail.push_back("first " + std::to_string(m));
        return false;
    });
    auto second = desk().AddHook(h, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        trail.push_back("second " + std::to_string(m));
        r = 7;
        return stopAtSecond;
    });
    EXPECT_EQ(SendMessageA(h, 515, 0, 0), 100);
    stopAtSecond = true;
    EXPECT_EQ(SendMessageA(h, 515, 0, 0), 7);
    first.Disconnect();
    SendMessageA(h, 16, 0, 0);
    EXPECT_EQ(trail, (std::vector<std::string>{"first 515", "second 515", "proc 515", "first 515", "second 515",
                                               "second 16"}));
}

// Destroying the window inside a hook ends delivery: later hooks and the procedure never see the
// message, and SendMessageA returns 0.
TEST_F(DesktopTest, AHookMayDestroyItsWindow) {
    const HWND h = Make("W", "w");
    int procCalls = 0;
    desk().SetWindowProc(h, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return ++procCalls; });
    vb::Connection later;
    auto hook = desk().AddHook(h, [&](HWND hw, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_USER) DestroyWindow(hw);
        return false;
    });
    later = desk().AddHook(h, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_USER) ADD_FAILURE() << "a hook of a destroyed window ran";
        return false;
    });
    // Counting starts here so that only calls caused by the send below are counted.
    procCalls = 0;
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(procCalls, 1);  // WM_DESTROY reached the procedure; the message itself did not
    EXPECT_FALSE(IsWindow(h));
}

// Posting only queues a message; nothing is delivered until DoEvents. Messages for a window
// destroyed in the meantime are dropped, and a message posted during dispatch waits for the
// following DoEvents.
TEST_F(DesktopTest, PostedMessagesWaitForDoEventsAndGoToLiveWindowsOnly) {
    const HWND a = Make("W", "a");
    const HWND b = Make("W", "b");
    std::vector<std::pair<HWND, UINT>> got;
    for (HWND h : {a, b}) {
        desk().SetWindowProc(h, [&, h](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
            if (m >= WM_USER) {
                got.emplace_back(h, m);
                if (m == WM_USER + 1) PostMessageA(h, WM_USER + 9, 0, 0);  // waits for the next DoEvents
            }
            return 0;
        });
    }
    EXPECT_TRUE(PostMessageA(a, WM_USER + 1, 0, 0));
    EXPECT_TRUE(PostMessageA(b, WM_USER + 2, 0, 0));
    EXPECT_TRUE(PostMessageA(b, WM_USER + 3, 0, 0));
    // A handle that names no live window makes the post fail at once instead of queuing.
    EXPECT_FALSE(PostMessageA(0x999, WM_USER, 0, 0));
    EXPECT_TRUE(got.empty());
    DestroyWindow(b);
    DoEvents();
    EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{a, WM_USER + 1}}));
    DoEvents();
    EXPECT_EQ(got.back(), (std::pair<HWND, UINT>{a, WM_USER + 9}));
    EXPECT_EQ(desk().PendingMessages(), 0u);
}

// SetFocus returns the window that had the focus before, or 0. The old window is told it lost the
// focus first. Crossing to another top-level window then deactivates the old one and activates the
// new one. Entering a different MDI child sends that child WM_CHILDACTIVATE before the focused
// window gets WM_SETFOCUS.
TEST_F(DesktopTest, FocusMovesWithKillSetActivateAndChildActivate) {
    const HWND main = Make("Main", "main");
    const HWND mdiClient = Make("MDIClient", "", main, WS_CHILD | WS_VISIBLE);
    const HWND toolA = Make("DockingView", "A", mdiClient, WS_CHILD | WS_VISIBLE, WS_EX_MDICHILD);
    const HWND listA = Make("List", "", toolA, WS_CHILD | WS_VISIBLE);
    const HWND treeA = Make("Tree", "", toolA, WS_CHILD | WS_VISIBLE);
    const HWND other = Make("Other", "other");
    std::vector<std::string> trail;
    const std::vector<std::pair<HWND, std::string>> named = {
        {main, "main"}, {toolA, "toolA"}, {listA, "listA"}, {treeA, "treeA"}, {other, "other"}};
    std::vector<vb::Connection> hooks;
    for (const auto& entry : named) {
        const std::string name = entry.second;
        hooks.push_back(desk().AddHook(entry.first, [&trail, name](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
            if (m == WM_SETFOCUS) trail.push_back("set " + name);
            if (m == WM_KILLFOCUS) trail.push_back("kill " + name);
            if (m == WM_ACTIVATE) trail.push_back((w ? "activate " : "deactivate ") + name);
            if (m == WM_CHILDACTIVATE) trail.push_back("childactivate " + name);
            return false;
        }));
    }
    EXPECT_EQ(SetFocus(listA), 0);
    EXPECT_EQ(SetFocus(treeA), listA);  // same MDI child: no WM_CHILDACTIVATE
    EXPECT_EQ(SetFocus(other), treeA);
    EXPECT_EQ(GetFocus(), other);
    // A handle that names no window is refused: the call returns 0 and the focus stays where it
    // was.
    EXPECT_EQ(SetFocus(0x999), 0);
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(trail, (std::vector<std::string>{"activate main", "childactivate toolA", "set listA", "kill listA",
                                               "set treeA", "kill treeA", "deactivate main", "activate other",
                                               "set other"}));
}

// The WM_CHILDACTIVATE that SetFocus(form) sends comes before form's WM_SETFOCUS, so a handler
// there can send the focus elsewhere. The inner SetFocus wins, and form never gets WM_SETFOCUS.
TEST_F(DesktopTest, AChildActivateHandlerMayMoveTheFocusOn) {
    const HWND mdiClient = Make("MDIClient", "");
    const HWND tool = Make("DockingView", "tool", mdiClient, WS_CHILD | WS_VISIBLE, WS_EX_MDICHILD);
    const HWND form = Make("Form", "", tool, WS_CHILD | WS_VISIBLE);
    const HWND list = Make("List", "", form, WS_CHILD | WS_VISIBLE);
    auto hook = desk().AddHook(tool, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_CHILDACTIVATE) SetFocus(list);
        return false;
    });
    int formGotFocus = 0;
    auto formHook = desk().AddHook(form, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        formGotFocus += m == WM_SETFOCUS;
        return false;
    });
    SetFocus(form);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(formGotFocus, 0);
}

// A held key reads with its whole high byte set, so a mask test against 0xFF00 and a sign test
// both see it; a released or never pressed key sets neither. ShiftState reports only the control
// bit because shift was released.
TEST_F(DesktopTest, HeldKeysReadWithBothHighByteBits) {
    struct Case {
        int vk;
        bool held;
    };
    desk().SetKeyDown(VK_CONTROL, true);
    desk().SetKeyDown(VK_SHIFT, true);
    desk().SetKeyDown(VK_SHIFT, false);
    for (const Case c : {Case{VK_CONTROL, true}, Case{VK_SHIFT, false}, Case{VK_MENU, false}}) {
        const short r = GetKeyState(c.vk);
        EXPECT_EQ((r & 0xFF00) == 0xFF00, c.held) << c.vk;
        EXPECT_EQ(r < 0, c.held) << c.vk;  // and the sign bit, for callers that test that
    }
    EXPECT_EQ(desk().ShiftState(), vbCtrlMask);
}

// PressKey sends WM_KEYDOWN, WM_CHAR and WM_KEYUP to the focused window while the given shift keys
// are held. Without shift, 65 comes through as 'a'. With control held, no WM_CHAR is sent.
// TypeText sends only WM_CHAR.
TEST_F(DesktopTest, PressKeySendsDownCharUpToTheFocusWithTheShiftKeysHeld) {
    const HWND code = Make("VbaWindow", "");
    std::vector<std::string> trail;
    desk().SetWindowProc(code, [&](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0xFF00) == 0xFF00;
        if (m == WM_KEYDOWN) trail.push_back("down " + std::to_string(w) + (ctrl ? "+ctrl" : ""));
        if (m == WM_CHAR) trail.push_back("char " + std::string(1, static_cast<char>(w)));
        if (m == WM_KEYUP) trail.push_back("up " + std::to_string(w));
        return 0;
    });
    desk().PressKey('A');  // nothing has the focus: nothing happens
    SetFocus(code);
    desk().PressKey('A');
    desk().PressKey('A', vbShiftMask);
    desk().PressKey('Y', vbCtrlMask);
    desk().TypeText("x");
    EXPECT_EQ(trail, (std::vector<std::string>{"down 65", "char a", "up 65", "down 65", "char A", "up 65",
                                               "down 89+ctrl", "up 89", "char x"}));
    // Control was held only for its one press, so it reads as released afterwards.
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

// Text and picture formats are kept side by side, so setting a picture does not drop the text. A
// picture answers to the bitmap and DIB formats but not to metafile. Clear removes every format. A
// null picture, or text under a picture format, raises vb::Error.
TEST_F(DesktopTest, ClipboardKeepsTextAndPictureFormatsUntilCleared) {
    auto& cb = desk().Clipboard();
    EXPECT_FALSE(cb.GetFormat(vbCFText));
    cb.SetText("abc");
    auto pic = LoadPicture("imgSync");
    cb.SetData(pic);
    EXPECT_TRUE(cb.GetFormat(vbCFText));
    EXPECT_TRUE(cb.GetFormat(vbCFBitmap));
    EXPECT_TRUE(cb.GetFormat(vbCFDIB));
    EXPECT_FALSE(cb.GetFormat(vbCFMetafile));
    EXPECT_EQ(cb.GetText(), "abc");
    EXPECT_EQ(cb.GetData(), pic);
    EXPECT_EQ(cb.GetData(vbCFMetafile), nullptr);
    cb.Clear();
    EXPECT_FALSE(cb.GetFormat(vbCFText) || cb.GetFormat(vbCFBitmap));
    EXPECT_EQ(cb.GetText(), "");
    EXPECT_THROW(cb.SetData(nullptr), vb::Error);
    EXPECT_THROW(cb.SetText("x", vbCFBitmap), vb::Error);
}

// HourglassScope sets the hourglass and puts the previous pointer back when it is destroyed, here
// while unwinding from the thrown vb::Error. MousePointerHistory keeps each value in the order it
// was set.
TEST_F(DesktopTest, MousePointerHistoryShowsEveryHourglassPutBack) {
    auto& screen = desk().Screen();
    try {
        HourglassScope busy;
        EXPECT_EQ(screen.MousePointer(), vbHourglass);
        throw vb::Error(5);
    } catch (const vb::Error&) {
    }
    EXPECT_EQ(screen.MousePointer(), vbDefault);
    EXPECT_EQ(screen.MousePointerHistory(), (std::vector<int>{vbHourglass, vbDefault}));
    desk().App().Path("/opt/addin");
    desk().App().Title("Title");
    EXPECT_EQ(App().Path(), "/opt/addin");
    EXPECT_EQ(App().Title(), "Title");
}

// Without a handler, ShellExecuteA returns a fixed result and runs nothing. An installed handler
// receives the operation, file, directory and show command, and its return value is passed back; a
// null parameter string is accepted.
TEST_F(DesktopTest, ShellExecuteGoesToTheHandlerAndNeverRunsAnything) {
    EXPECT_EQ(ShellExecuteA(GetDesktopWindow(), "Open", "/tmp/x.txt", "", "/tmp", 1), 31);
    std::string seen;
    auto old = SetShellExecuteHandler([&](HWND, const std::string& op, const std::string& file, const std::string&,
                                          const std::string& dir, int show) -> HINSTANCE {
        seen = op + "|" + file + "|" + dir + "|" + std::to_string(show);
        return 42;
    });
    EXPECT_EQ(ShellExecuteA(GetDesktopWindow(), "Open", "doc.txt", nullptr, "/d", 1), 42);
    EXPECT_EQ(seen, "Open|doc.txt|/d|1");
    SetShellExecuteHandler(old);
}
