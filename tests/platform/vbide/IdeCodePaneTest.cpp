// Code panes: the code window on the desktop, the focus, the selection, and the keys a user types
// into the focused code window.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include "platform/msghook/MsgHook.h"
#include "platform/vbide/model/CodePanes.h"
#include "platform/vbide/model/Members.h"

namespace vbide::ide_testing {
namespace {

using namespace win;

class IdeCodePane : public IdeTest {
protected:
    // Every test starts the IDE through here. modMain's module is kept, and its pane is shown,
    // which gives it the focus.
    CodePanePtr Open(const std::string& code) {
        Start(IdeBuilder().project("Billing").module("modMain", code).module("modOther", "' other\r\n").build());
        module_ = component("Billing", "modMain")->CodeModule();
        auto pane = ide().PaneOf(module_);
        pane->Show();
        return pane;
    }
    // An empty module reads as "" instead of calling Lines with a count of zero.
    std::string Code() const { return module_->CountOfLines() ? module_->Lines(1, module_->CountOfLines()) : ""; }
    // Formats the selection as "startLine,startCol-endLine,endCol".
    static std::string Selection(const CodePane& pane) {
        long sl, sc, el, ec;
        pane.GetSelection(sl, sc, el, ec);
        return std::to_string(sl) + "," + std::to_string(sc) + "-" + std::to_string(el) + "," + std::to_string(ec);
    }

    CodeModulePtr module_;
};

TEST_F(IdeCodePane, ShowOpensAFocusedVbaWindowThatBecomesTheActivePane) {
    const auto pane = Open("Sub Main()\r\nEnd Sub\r\n");
    const HWND h = pane->Window()->hWnd();
    char cls[10] = {};
    // The 10-byte buffer holds "VbaWindow" and its terminator; a longer class name would be cut
    // off and fail the compare.
    GetClassNameA(GetFocus(), cls, sizeof cls);
    EXPECT_STREQ(cls, "VbaWindow");
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(ide().ActiveCodePane(), pane);
    EXPECT_EQ(pane->Window()->Type(), vbext_wt_CodeWindow);
    EXPECT_EQ(pane->Window()->Caption(), "Billing - modMain (Code)");
    EXPECT_EQ(pane->CodeModule(), module_);
    EXPECT_EQ(ide().CodePanes()->Count(), 1);
    EXPECT_EQ(ide().PaneOf(module_), pane) << "one pane per module";
}

TEST_F(IdeCodePane, ActivePaneFollowsTheFocusAndTheClosing) {
    const auto first = Open("");
    const auto second = ide().PaneOf(component("Billing", "modOther")->CodeModule());
    second->Show();
    EXPECT_EQ(ide().ActiveCodePane(), second);
    SetFocus(first->Window()->hWnd());
    EXPECT_EQ(ide().ActiveCodePane(), first);
    // A user closing the window: its WM_CLOSE reaches the code window.
    SendMessageA(first->Window()->hWnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(ide().ActiveCodePane(), second);
    EXPECT_EQ(ide().CodePanes()->Count(), 1);
    second->Window()->Close();
    EXPECT_EQ(ide().ActiveCodePane(), nullptr);
    EXPECT_EQ(ide().CodePanes()->Count(), 0);
    EXPECT_EQ(FindWindowA("VbaWindow", nullptr), 0);
}

TEST_F(IdeCodePane, SelectionIsOneBasedWithAnExclusiveEndColumn) {
    const auto pane = Open("Dim a\r\nDim bb\r\n");
    EXPECT_EQ(Selection(*pane), "1,1-1,1") << "a new pane has its caret at the start";
    pane->SetSelection(2, 5, 1, 2);
    EXPECT_EQ(Selection(*pane), "1,2-2,5") << "a backwards selection reads start first";
    // "Dim bb" has 6 characters, so column 99 is clamped to 7, one past the last character,
    // because the end column is exclusive.
    pane->SetSelection(2, 99, 2, 99);
    EXPECT_EQ(Selection(*pane), "2,7-2,7") << "a column past the end stops at the end";
    pane->SetSelection(3, 1, 3, 1);
    EXPECT_EQ(Selection(*pane), "3,1-3,1") << "the line after the last is where new code goes";
    for (auto bad : {std::array<long, 4>{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 4, 1}, {1, 1, 1, -1}}) {
        EXPECT_THROW(pane->SetSelection(bad[0], bad[1], bad[2], bad[3]), vb::Error);
    }
}

TEST_F(IdeCodePane, TopLineScrollsToTheCaretAndCountsVisibleLines) {
    std::string code;
    for (int i = 1; i <= 100; ++i) code += "' line " + std::to_string(i) + "\r\n";
    const auto pane = Open(code);
    const long visible = pane->CountOfVisibleLines();
    EXPECT_GT(visible, 5);
    EXPECT_EQ(pane->TopLine(), 1);
    pane->SetSelection(80, 1, 80, 1);
    EXPECT_EQ(pane->TopLine(), 80 - visible + 1);
    pane->TopLine(10);
    EXPECT_EQ(pane->TopLine(), 10);
    pane->TopLine(500);
    // A top line past the end is clamped to the last line, 100, while 0 throws.
    EXPECT_EQ(pane->TopLine(), 100);
    EXPECT_THROW(pane->TopLine(0), vb::Error);
}

TEST_F(IdeCodePane, TypedTextGoesInAtTheCaret) {
    const auto pane = Open("");
    desk().TypeText("Sub Main()");
    desk().PressKey(VK_RETURN);
    desk().TypeText("x = 1");
    desk().PressKey(VK_RETURN);
    desk().TypeText("End Sub");
    EXPECT_EQ(Code(), "Sub Main()\r\nx = 1\r\nEnd Sub");
    // "End Sub" is 7 characters, so the exclusive caret sits at column 8.
    EXPECT_EQ(Selection(*pane), "3,8-3,8");
    EXPECT_TRUE(component("Billing", "modMain")->IsDirty());
    // The typed Sub is parsed into one member.
    EXPECT_EQ(module_->Members()->Count(), 1);
}

struct KeyCase {
    const char* name;
    const char* code;
    long line, column;  // caret before
    // Each key is paired with a shift mask of vbShiftMask and vbCtrlMask bits.
    std::vector<std::pair<int, int>> keys;  // vk, shift
    const char* text;  // typed after the keys ("" for none)
    const char* expected;
    const char* caret;
};

class IdeCodePaneKeys : public IdeCodePane, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(IdeCodePaneKeys, EditAsTheIdeDoes) {
    const KeyCase& k = GetParam();
    const auto pane = Open(k.code);
    pane->SetSelection(k.line, k.column, k.line, k.column);
    // All keys are pressed before the text is typed.
    for (const auto& [vk, shift] : k.keys) desk().PressKey(vk, shift);
    desk().TypeText(k.text);
    EXPECT_EQ(Code(), k.expected);
    EXPECT_EQ(Selection(*pane), k.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IdeCodePaneKeys,
    ::testing::Values(
        KeyCase{"EnterSplits", "abcd", 1, 3, {{VK_RETURN, 0}}, "", "ab\r\ncd", "2,1-2,1"},
        KeyCase{"BackspaceDeletes", "abcd", 1, 3, {{VK_BACK, 0}}, "", "acd", "1,2-1,2"},
        KeyCase{"BackspaceJoins", "ab\r\ncd", 2, 1, {{VK_BACK, 0}}, "", "abcd", "1,3-1,3"},
        KeyCase{"BackspaceAtStartDoesNothing", "ab", 1, 1, {{VK_BACK, 0}}, "", "ab", "1,1-1,1"},
        KeyCase{"DeleteDeletes", "abcd", 1, 2, {{VK_DELETE, 0}}, "", "acd", "1,2-1,2"},
        KeyCase{"DeleteJoins", "ab\r\ncd", 1, 3, {{VK_DELETE, 0}}, "", "abcd", "1,3-1,3"},
        KeyCase{"TabPadsToTheNextStop", "ab", 1, 2, {{VK_TAB, 0}}, "", "a   b", "1,5-1,5"},
        KeyCase{"ArrowsMoveAcrossLines", "ab\r\ncd", 1, 3, {{VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_LEFT, 0}, {VK_UP, 0}, {VK_LEFT, 0}},
                "X", "aXb\r\ncd", "1,3-1,3"},
        KeyCase{"HomeAndEnd", "abc", 1, 2, {{VK_END, 0}}, "!", "abc!", "1,5-1,5"},
        KeyCase{"CtrlHomeCtrlEnd", "ab\r\ncd", 2, 2, {{VK_HOME, vbCtrlMask}}, "<", "<ab\r\ncd", "1,2-1,2"},
        KeyCase{"ShiftSelectsAndTypingReplaces", "abcd", 1, 2, {{VK_RIGHT, vbShiftMask}, {VK_RIGHT, vbShiftMask}}, "X",
                "aXd", "1,3-1,3"},
        KeyCase{"SelectionOverLinesDeletes", "ab\r\ncd\r\nef", 1, 2, {{VK_DOWN, vbShiftMask}, {VK_DOWN, vbShiftMask}, {VK_BACK, 0}},
                "", "af", "1,2-1,2"},
        KeyCase{"CtrlYDeletesTheLine", "ab\r\ncd\r\nef", 2, 2, {{'Y', vbCtrlMask}}, "", "ab\r\nef", "2,1-2,1"},
        KeyCase{"CtrlLettersTypeNothing", "ab", 1, 1, {{'C', vbCtrlMask | vbShiftMask}}, "", "ab", "1,1-1,1"},
        KeyCase{"TypingOnTheLineAfterTheLast", "ab", 2, 1, {}, "cd", "ab\r\ncd", "2,3-2,3"},
        KeyCase{"PageDownMovesByAPage", "a\r\nb\r\nc", 1, 1, {{VK_NEXT, 0}}, "", "a\r\nb\r\nc", "4,1-4,1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hook returns true only for Ctrl+Y's key-down, which keeps it from the editor; End still
// passes and moves the caret.
TEST_F(IdeCodePane, KeysReachTheEditorOnlyAfterTheHooksLetThemThrough) {
    const auto pane = Open("ab");
    std::vector<UINT> seen;
    // A hook like the message-hook control's: it sees every key first and keeps Ctrl+Y away.
    auto hook = desk().AddHook(pane->Window()->hWnd(), [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT&) {
        if (msg == WM_KEYDOWN) seen.push_back(static_cast<UINT>(wp));
        return msg == WM_KEYDOWN && wp == 'Y';
    });
    desk().PressKey('Y', vbCtrlMask);
    EXPECT_EQ(Code(), "ab");
    desk().PressKey(VK_END);
    desk().TypeText("c");
    EXPECT_EQ(Code(), "abc");
    EXPECT_EQ(seen, (std::vector<UINT>{'Y', VK_END}));
}

// The caret at 2,4 outlives its line: once the module shrinks to "ab", it reads 2,1, the line
// after the last. A caret at 1,3 on "a" (at most column 2) types at the end.
TEST_F(IdeCodePane, TypingAfterCodeShortenedTheModuleUnderTheCaret) {
    const auto pane = Open("abcdef\r\nghi\r\n");
    pane->SetSelection(2, 4, 2, 4);
    module_->DeleteLines(2, 1);
    module_->ReplaceLine(1, "ab");
    EXPECT_EQ(Selection(*pane), "2,1-2,1") << "the caret reads inside the text";
    pane->SetSelection(1, 3, 1, 3);
    module_->ReplaceLine(1, "a");
    desk().TypeText("Z");
    EXPECT_EQ(Code(), "aZ");
}

// With passing off, the kept End leaves the caret at 1,1, so "c" goes in first; the F11 handler's
// inserted line still lands. Once passing is on, End moves the caret. Typed characters never show
// up in keys, only pressed keys do.
TEST_F(IdeCodePane, TheMessageHookControlSeesKeysFirstAndItsPassOnRules) {
    const auto pane = Open("ab");
    msghook::MsgHook hook;
    hook.hWnd(0);
    hook.MessageNumber(0, WM_KEYDOWN);
    hook.PassOn(0, 0);
    hook.hWnd(GetFocus());
    std::vector<long> keys;
    auto c = hook.Message.Connect([&](long, WPARAM wp, LPARAM, LRESULT&) {
        keys.push_back(static_cast<long>(wp));
        // A handler may edit the code and move the caret itself, as the suite's commands do.
        if (wp == VK_F11) pane->CodeModule()->InsertLines(2, "' added");
    });
    desk().PressKey(VK_END);
    desk().PressKey(VK_F11);
    desk().TypeText("c");
    EXPECT_EQ(Code(), "cab\r\n' added") << "the kept End key never moved the caret";
    hook.PassOn(0, 1);
    desk().PressKey(VK_END);
    desk().TypeText("!");
    EXPECT_EQ(keys, (std::vector<long>{VK_END, VK_F11, VK_END}));
    EXPECT_EQ(Code(), "cab!\r\n' added");
}

// With the project window focused, typed text reaches no code window, yet the pane stays the
// active one.
TEST_F(IdeCodePane, KeysGoToTheFocusedWindowOnly) {
    const auto pane = Open("ab");
    ide().ProjectWindow()->SetFocus();
    desk().TypeText("zz");
    EXPECT_EQ(Code(), "ab");
    EXPECT_EQ(ide().ActiveCodePane(), pane) << "the pane stays active while another window has the focus";
}

TEST_F(IdeCodePane, SelectAllCommandSelectsTheWholeModule) {
    const auto pane = Open("ab\r\ncdef\r\n");
    control(kCmdSelectAll)->Execute();
    // The two lines end at column 5, one past "cdef"; typing then replaces the whole module with
    // "x".
    EXPECT_EQ(Selection(*pane), "1,1-2,5");
    desk().TypeText("x");
    EXPECT_EQ(Code(), "x");
}

}  // namespace
}  // namespace vbide::ide_testing
