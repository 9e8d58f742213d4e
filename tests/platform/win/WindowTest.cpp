/*
 * Checks how the simulated Win32 window functions keep a tree of windows on the shared Desktop and
 * answer queries about it. Creating a window needs a registered class and a living parent.
 * Lookups, text copies and window longs read the tree; show, move, reparent and destroy change it
 * and send the matching notifications through hooks. Class names and captions compare without
 * regard to case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DesktopFixture.h"

using namespace win;

// Class names ignore case: a lower-case name finds the registered class, and registering an
// upper-case spelling returns false. A parent handle that names no window yields 0.
TEST_F(DesktopTest, CreationNeedsARegisteredClassAndAnExistingParent) {
    EXPECT_EQ(CreateWindowExA(0, "DockingView", "x", 0, 0, 0, 10, 10, 0, 0, 0, 0), 0);
    desk().RegisterClass("DockingView");
    const HWND h = CreateWindowExA(0, "dockingview", "x", 0, 0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_NE(h, 0);
    EXPECT_EQ(CreateWindowExA(0, "DockingView", "y", WS_CHILD, 0, 0, 10, 10, 0x7777, 0, 0, 0), 0);
    EXPECT_FALSE(desk().RegisterClass("DOCKINGVIEW"));  // already there
}

// A parent of 0 searches only top-level windows. A null class or caption matches any, but a given
// caption must match whole, so the prefix Project1 finds nothing.
TEST_F(DesktopTest, FindWindowMatchesClassAndCaptionIgnoringCase) {
    const HWND main = Make("wndclass_desked_gsk", "Project1 - Microsoft Visual Basic [design]");
    const HWND mdi = Make("MDIClient", "", main, WS_CHILD | WS_VISIBLE);
    const HWND other = Make("MDIClient", "named", main, WS_CHILD | WS_VISIBLE);
    struct Case {
        HWND parent;
        const char* cls;
        const char* caption;
        HWND expected;
    };
    const std::vector<Case> cases = {
        {0, "wndclass_desked_gsk", "Project1 - Microsoft Visual Basic [design]", main},
        {0, "WNDCLASS_DESKED_GSK", "project1 - microsoft visual basic [DESIGN]", main},
        {0, "wndclass_desked_gsk", nullptr, main},
        {0, nullptr, "Project1 - Microsoft Visual Basic [design]", main},
        {0, "wndclass_desked_gsk", "Project1", 0},
        {0, "#32770", "Save File As", 0},
        {0, "MDIClient", nullptr, 0},  // children are not top-level windows
        {main, "MDIClient", nullptr, mdi},
        {main, "MDIClient", "", mdi},
        {main, "MDIClient", "named", other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindWindowExA(c.parent, 0, c.cls, c.caption), c.expected)
            << (c.cls ? c.cls : "(null)") << " / " << (c.caption ? c.caption : "(null)");
    }
    // The second argument resumes the search after that child; past the last match the result is
    // 0.
    EXPECT_EQ(FindWindowExA(main, mdi, "MDIClient", nullptr), other);
    EXPECT_EQ(FindWindowExA(main, other, "MDIClient", nullptr), 0);
}

// The buffer size counts the terminator, so at most nine characters are copied and their count is
// returned; a longer name is cut without error. An unknown handle gives 0.
TEST_F(DesktopTest, GetClassNameCutsAtTheCallersBuffer) {
    const HWND code = Make("VbaWindow", "Module1 (Code)");
    char buf[10];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetClassNameA(code, buf, 10), 9);
    EXPECT_STREQ(buf, "VbaWindow");
    const HWND longer = Make("VbaWindowX", "");
    EXPECT_EQ(GetClassNameA(longer, buf, 10), 9);
    EXPECT_STREQ(buf, "VbaWindow");  // so a longer class reads the same when cut
    EXPECT_EQ(GetClassNameA(0x1234, buf, 10), 0);
    char small[4];
    EXPECT_EQ(GetWindowTextA(code, small, 4), 3);
    EXPECT_STREQ(small, "Mod");
}

// SetWindowLongA returns the value it replaced, and user data starts at 0, so a style can be
// changed by reading it and writing it back. The instance reads back what CreateWindowExA was
// given.
TEST_F(DesktopTest, WindowLongsReadAndWriteStyleExStyleAndUserData) {
    const HWND h = Make("ThunderForm", "f", 0, WS_VISIBLE);
    EXPECT_EQ(SetWindowLongA(h, GWL_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongA(h, GWL_USERDATA), 77);
    const LONG s = GetWindowLongA(h, GWL_STYLE);
    EXPECT_EQ(SetWindowLongA(h, GWL_STYLE, s | WS_CHILD), s);
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE), s | WS_CHILD);
    SetWindowLongA(h, GWL_EXSTYLE, WS_EX_NOPARENTNOTIFY | WS_EX_WINDOWEDGE);
    SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY);
    EXPECT_EQ(GetWindowLongA(h, GWL_EXSTYLE), WS_EX_WINDOWEDGE);
    const HWND withInstance = CreateWindowExA(0, "ThunderForm", "", 0, 0, 0, 1, 1, 0, 0, 0x400000, 0);
    EXPECT_EQ(GetWindowLongA(withInstance, GWL_HINSTANCE), 0x400000);
    EXPECT_EQ(GetWindowLongA(0x999, GWL_STYLE), 0);
}

// A child is visible only while its parent is, and ShowWindow returns whether the window was
// visible before the call. Only the changes to and from the minimised state send WM_SIZE; showing
// and hiding send none.
TEST_F(DesktopTest, ShowWindowDrivesVisibilityAndMinimisedStateAndReportsSizeChanges) {
    const HWND parent = Make("Parent", "p", 0, 0);
    const HWND child = Make("Child", "c", parent, WS_CHILD | WS_VISIBLE);
    std::vector<std::pair<UINT, WPARAM>> seen;
    auto hook = desk().AddHook(parent, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
        if (m == WM_SIZE) seen.emplace_back(m, w);
        return false;
    });
    EXPECT_FALSE(IsWindowVisible(child));  // parent hidden
    EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    ShowWindow(parent, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(parent));
    EXPECT_TRUE(ShowWindow(parent, SW_RESTORE));
    EXPECT_FALSE(IsIconic(parent));
    EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(parent));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, SIZE_MINIMIZED);
    EXPECT_EQ(seen[1].second, SIZE_RESTORED);
}

// The call fails until length is set. Right and bottom are the origin plus the size: -5+320 = 315
// and 7+240 = 247.
TEST_F(DesktopTest, PlacementNeedsItsLengthAndGivesTheRectangle) {
    const HWND h = Make("DockingView", "d");
    MoveWindow(h, -5, 7, 320, 240, 1);
    WINDOWPLACEMENT wp;
    EXPECT_FALSE(GetWindowPlacement(h, &wp));
    wp.length = 44;
    ASSERT_TRUE(GetWindowPlacement(h, &wp));
    EXPECT_EQ(wp.rcNormalPosition, (RECT{-5, 7, 315, 247}));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

// WM_MOVE is sent only if the origin changed and WM_SIZE only if the size changed, so a repeated
// call sends nothing. A negative width is refused.
TEST_F(DesktopTest, MovingSendsMoveAndSizeOnlyForWhatChanged) {
    const HWND h = Make("W", "w");
    std::vector<UINT> seen;
    auto hook = desk().AddHook(h, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_MOVE || m == WM_SIZE) seen.push_back(m);
        return false;
    });
    MoveWindow(h, 50, 20, 300, 200, 1);  // moved only
    MoveWindow(h, 50, 20, 310, 200, 1);  // sized only
    MoveWindow(h, 50, 20, 310, 200, 1);  // nothing
    EXPECT_EQ(seen, (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    EXPECT_FALSE(MoveWindow(h, 0, 0, -1, 10, 1));
}

// SetParent returns the former parent, which is the desktop window for a top-level window, and a
// reparented window drops out of the top-level search. Putting dv under inner is refused because
// inner sits under form, which now sits under dv.
TEST_F(DesktopTest, SetParentMovesAWindowAndRefusesCycles) {
    const HWND dv = Make("DockingView", "tool");
    const HWND form = Make("ThunderForm", "form");
    const HWND inner = Make("Inner", "", form, WS_CHILD);
    EXPECT_EQ(SetParent(form, dv), GetDesktopWindow());
    EXPECT_EQ(GetParent(form), dv);
    EXPECT_EQ(FindWindowA("ThunderForm", nullptr), 0);
    EXPECT_EQ(FindWindowExA(dv, 0, "ThunderForm", nullptr), form);
    EXPECT_EQ(SetParent(dv, inner), 0);  // would put dv under itself
    EXPECT_EQ(SetParent(form, 0), dv);
    EXPECT_EQ(FindWindowA("ThunderForm", "form"), form);
}

// A window made with a parent but without WS_CHILD is owned, yet GetParent still returns top.
// Destroying top also destroys its child and owned windows, sends WM_DESTROY once to the child's
// hook, and clears the child's focus.
TEST_F(DesktopTest, DestroyTakesChildrenAndOwnedWindowsAndTheirHooks) {
    const HWND top = Make("Top", "t");
    const HWND child = Make("Child", "", top, WS_CHILD);
    const HWND owned = Make("Owned", "", top, 0);  // not a child: owned
    EXPECT_EQ(GetParent(owned), top);
    int destroyed = 0;
    auto hook = desk().AddHook(child, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        destroyed += m == WM_DESTROY;
        return false;
    });
    SetFocus(child);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(IsWindow(top) || IsWindow(child) || IsWindow(owned));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(DestroyWindow(top));
    hook.Disconnect();  // after the window is gone: harmless
}

// WM_CLOSE that reaches the default procedure destroys the window; a hook that returns true keeps
// the message from it.
TEST_F(DesktopTest, CloseThroughTheDefaultProcedureDestroysUnlessAHookKeepsIt) {
    const HWND h = Make("W", "w");
    bool keep = true;
    auto hook = desk().AddHook(h, [&](HWND hw, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_CLOSE && keep) {
            ShowWindow(hw, SW_HIDE);
            return true;
        }
        return false;
    });
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_FALSE(IsWindowVisible(h));
    keep = false;
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
}

// WM_GETICON returns the icon stored with SetIcon. WM_SETICON returns 0 here and stores only the
// small icon, so the big icon stays unset.
TEST_F(DesktopTest, IconMessagesCopyTheSmallIconBetweenWindows) {
    const HWND form = Make("ThunderForm", "f");
    const HWND dv = Make("DockingView", "d");
    desk().SetIcon(form, ICON_SMALL, 0x5150);
    const LRESULT icon = SendMessageA(form, WM_GETICON, ICON_SMALL, 0);
    EXPECT_EQ(icon, 0x5150);
    EXPECT_EQ(SendMessageA(dv, WM_SETICON, ICON_SMALL, icon), 0);
    EXPECT_EQ(desk().SmallIcon(dv), 0x5150);
    EXPECT_EQ(desk().Icon(dv, ICON_BIG), 0);
}

// SetProcessId applies to windows created after it, so ours reports the current process and theirs
// reports 999. An unknown handle returns 0 and sets the id to 0.
TEST_F(DesktopTest, ProcessIdsTellOurWindowsFromOthers) {
    const HWND ours = Make("W", "ours");
    desk().SetProcessId(0, 999);
    const HWND theirs = Make("W", "theirs");
    DWORD pid = 0;
    EXPECT_NE(GetWindowThreadProcessId(ours, &pid), 0u);
    EXPECT_EQ(pid, GetCurrentProcessId());
    GetWindowThreadProcessId(theirs, &pid);
    EXPECT_EQ(pid, 999u);
    EXPECT_EQ(GetWindowThreadProcessId(0x4444, &pid), 0u);
    EXPECT_EQ(pid, 0u);
}

// Reset removes windows and registered classes and clears the clipboard, the mouse pointer and
// held keys.
TEST_F(DesktopTest, ResetLeavesNothingBehind) {
    const HWND h = Make("W", "w");
    desk().Clipboard().SetText("x");
    desk().Screen().MousePointer(vbHourglass);
    desk().SetKeyDown(VK_SHIFT, true);
    Desktop::Reset();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(desk().IsClassRegistered("W"));
    EXPECT_FALSE(desk().Clipboard().GetFormat(1));
    EXPECT_EQ(desk().Screen().MousePointer(), vbDefault);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

// SetCapture returns the window that held the capture before; destroying the capturing window
// releases it.
TEST_F(DesktopTest, CaptureStaysWithItsWindowUntilReleasedOrDestroyed) {
    const HWND a = Make("W", "a");
    const HWND b = Make("W", "b");
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), 0);
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), 0);
}

// Mapping adds each window's origin up the chain: 100+10+5+1 = 116 and 50+20+5+2 = 77. Top's
// origin maps to (100, 50), which in child gives 100-110 = -10 and 50-70 = -20.
TEST_F(DesktopTest, PointsMapBetweenNestedWindowsThroughTheScreen) {
    const HWND top = Make("W", "top");
    const HWND child = Make("W", "child", top, WS_CHILD | WS_VISIBLE);
    const HWND grandchild = Make("W", "grandchild", child, WS_CHILD | WS_VISIBLE);
    desk().SetRect(top, RECT{100, 50, 600, 450});
    desk().SetRect(child, RECT{10, 20, 310, 220});
    desk().SetRect(grandchild, RECT{5, 5, 105, 105});
    EXPECT_EQ(desk().ClientToScreen(grandchild, POINT{1, 2}), (POINT{116, 77}));
    EXPECT_EQ(desk().ScreenToClient(grandchild, POINT{116, 77}), (POINT{1, 2}));
    // Left of and above a window's origin come out negative.
    EXPECT_EQ(desk().ScreenToClient(child, desk().ClientToScreen(top, POINT{0, 0})), (POINT{-10, -20}));
}
