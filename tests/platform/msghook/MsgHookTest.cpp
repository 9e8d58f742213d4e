#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HookFixture.h"
#include "platform/forms/Interaction.h"

using namespace win;
using msghook::MsgHook;

namespace {

struct Raised {
    long msg;
    WPARAM w;
    LPARAM l;
    bool operator==(const Raised&) const = default;
};

}  // namespace

TEST_F(HookTest, EachListedMessageIsRaisedAndPassOnDecidesWhetherTheWindowGetsIt) {
    MsgHook hook;
    Hook(hook, target_, {{WM_SIZE, -1}, {WM_MOVE, 1}, {WM_CLOSE, 0}, {WM_CHILDACTIVATE, -1}});
    std::vector<Raised> raised;
    auto c = hook.Message.Connect([&](long msg, WPARAM w, LPARAM l, LRESULT& ret) {
        raised.push_back({msg, w, l});
        ret = 77;
    });
    struct Case {
        UINT msg;
        bool raised;
        bool reachesWindow;
        LRESULT result;
    };
    const Case cases[] = {
        {WM_SIZE, true, true, 100},   // -1 passes on; the window's own answer comes back
        {WM_MOVE, true, true, 100},   // so does any other non-zero flag
        {WM_CLOSE, true, false, 77},  // 0 keeps it; SendMessage gives the handler's retVal
        {WM_CHILDACTIVATE, true, true, 100}, {WM_KEYDOWN, false, true, 100},  // not listed: untouched
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.msg);
        raised.clear();
        reached_.clear();
        EXPECT_EQ(SendMessageA(target_, k.msg, 5, 6), k.result);
        const std::vector<Raised> expected =
            k.raised ? std::vector<Raised>{{static_cast<long>(k.msg), 5, 6}} : std::vector<Raised>{};
        EXPECT_EQ(raised, expected);
        EXPECT_EQ(reached_.size(), k.reachesWindow ? 1u : 0u);
    }
    EXPECT_TRUE(IsWindow(target_));  // the kept WM_CLOSE did not destroy it
}

TEST_F(HookTest, TheEventComesBeforeTheWindowHandlesAPassedMessageAndPostedMessagesAreCaughtToo) {
    MsgHook hook;
    Hook(hook, target_, {{WM_KEYDOWN, 1}});
    auto c = hook.Message.Connect(
        [&](long msg, WPARAM, LPARAM, LRESULT&) { reached_.push_back("hook " + std::to_string(msg)); });
    PostMessageA(target_, WM_KEYDOWN, 65, 0);
    EXPECT_TRUE(reached_.empty());
    DoEvents();
    EXPECT_EQ(reached_, (std::vector<std::string>{"hook 256", "target 256"}));
}

TEST_F(HookTest, HWndReadsTheLastValueSetAndEachValueReplacesTheWindow) {
    const HWND other = MakeWindow("other");
    MsgHook hook;
    EXPECT_EQ(hook.hWnd(), 0);
    Hook(hook, target_, {{WM_CLOSE, 0}});
    std::vector<std::string> seen;
    auto c =
        hook.Message.Connect([&](long, WPARAM w, LPARAM, LRESULT&) { seen.push_back(std::to_string(w)); });
    SendMessageA(target_, WM_CLOSE, 1, 0);
    hook.hWnd(other);
    EXPECT_EQ(hook.hWnd(), other);
    SendMessageA(target_, WM_CLOSE, 2, 0);  // the old window is free again: it closes
    SendMessageA(other, WM_CLOSE, 3, 0);
    hook.hWnd(0);
    EXPECT_EQ(hook.hWnd(), 0);
    SendMessageA(other, WM_CLOSE, 4, 0);
    hook.hWnd(0x7777);  // not a window: kept as the value, nothing hooked
    EXPECT_EQ(hook.hWnd(), 0x7777);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 16", "other 16"}));
}

TEST_F(HookTest, SlotsChangedWhileHookedApplyToTheNextMessage) {
    MsgHook hook;
    Hook(hook, target_, {{WM_KEYDOWN, 1}, {WM_CLOSE, 1}});
    int raised = 0;
    auto c = hook.Message.Connect([&](long, WPARAM, LPARAM, LRESULT&) { ++raised; });
    hook.PassOn(1, 0);
    SendMessageA(target_, WM_CLOSE, 0, 0);
    hook.MessageNumber(0, WM_SIZE);
    SendMessageA(target_, WM_KEYDOWN, 0, 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 256"}));
}

TEST_F(HookTest, SlotsReadBackAndRejectANegativeIndex) {
    MsgHook hook;
    EXPECT_EQ(hook.MessageNumber(3), 0);
    EXPECT_EQ(hook.PassOn(3), -1);  // an unset flag passes the message on
    hook.MessageNumber(3, 4127);
    hook.PassOn(3, 0);
    EXPECT_EQ(hook.MessageNumber(3), 4127);
    EXPECT_EQ(hook.PassOn(3), 0);
    for (auto step : std::vector<std::function<void()>>{
             [&] { hook.MessageNumber(-1); }, [&] { hook.MessageNumber(-1, 5); }, [&] { hook.PassOn(-1); },
             [&] { hook.PassOn(-1, 0); }})
        EXPECT_EQ(vb::TryStep(step), vb::kErrSubscript);
}

TEST_F(HookTest, AnUnsetSlotCatchesNothingNotEvenMessageZero) {
    MsgHook hook;
    hook.PassOn(0, 0);  // a flag alone lists no message
    hook.hWnd(target_);
    int raised = 0;
    auto c = hook.Message.Connect([&](long, WPARAM, LPARAM, LRESULT&) { ++raised; });
    SendMessageA(target_, 0, 0, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 0"}));
}

// A handler may pump messages, move the focus, show a modal dialog and send to its own window.
TEST_F(HookTest, AHandlerMayReenterThroughFocusModalDialogsAndItsOwnWindow) {
    const HWND other = MakeWindow("other");
    MsgHook hook;
    Hook(hook, target_, {{WM_KEYDOWN, 1}, {WM_USER, 0}, {WM_SETFOCUS, -1}});
    forms::ScriptedInteraction script;
    forms::InteractionScope scope(script);
    script.AnswerMsgBox(forms::vbYes);
    std::vector<std::string> trail;
    auto c = hook.Message.Connect([&](long msg, WPARAM w, LPARAM, LRESULT& ret) {
        trail.push_back("event " + std::to_string(msg) + "/" + std::to_string(w));
        if (msg == WM_KEYDOWN && w == 1) {
            SetFocus(other);
            SetFocus(target_);  // WM_SETFOCUS to the hooked window, inside the handler
            PostMessageA(target_, WM_KEYDOWN, 2, 0);
            DoEvents();  // the nested key is raised and handled before this one finishes
            trail.push_back("answer " + std::to_string(forms::MsgBox("Sure?", forms::vbYesNo)));
            ret = SendMessageA(target_, WM_USER, 0, 0);
        }
        if (msg == WM_USER) ret = 5;
    });
    EXPECT_EQ(SendMessageA(target_, WM_KEYDOWN, 1, 0), 100);
    EXPECT_EQ(trail, (std::vector<std::string>{"event 256/1", "event 7/" + std::to_string(other),
                                               "event 256/2", "answer 6", "event 1024/0"}));
    EXPECT_EQ(GetFocus(), target_);
    // The window got the focus, the nested key and then the outer one; never the kept WM_USER.
    std::vector<std::string> got;
    for (const auto& r : reached_)
        if (r == "target 7" || r == "target 256" || r == "target 1024") got.push_back(r);
    EXPECT_EQ(got, (std::vector<std::string>{"target 7", "target 256", "target 256"}));
}

// The keyboard processor re-hooks from inside a key's handler: the key being handled keeps the
// fate it had; the next one goes to the new window only.
TEST_F(HookTest, AHandlerMayMoveTheHookToAnotherWindow) {
    const HWND other = MakeWindow("other");
    MsgHook hook;
    Hook(hook, target_, {{WM_KEYDOWN, 0}});
    std::vector<std::string> events;
    auto c = hook.Message.Connect([&](long, WPARAM w, LPARAM, LRESULT&) {
        events.push_back(std::to_string(w));
        if (w == 1) Hook(hook, other, {{WM_KEYDOWN, 0}});
    });
    SendMessageA(target_, WM_KEYDOWN, 1, 0);
    SendMessageA(target_, WM_KEYDOWN, 2, 0);
    SendMessageA(other, WM_KEYDOWN, 3, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 256"}));  // only key 2, unhooked by then
}

TEST_F(HookTest, AHookedWindowMayBeDestroyedOutsideOrInsideTheHandler) {
    MsgHook outside;
    Hook(outside, target_, {{WM_CLOSE, 0}, {WM_DESTROY, -1}});
    std::vector<long> seen;
    auto c1 = outside.Message.Connect([&](long msg, WPARAM, LPARAM, LRESULT&) { seen.push_back(msg); });
    DestroyWindow(target_);
    EXPECT_EQ(seen, (std::vector<long>{WM_DESTROY}));  // the window's last message is still caught
    EXPECT_EQ(outside.hWnd(), target_);                // the value stays until set again
    EXPECT_EQ(SendMessageA(target_, WM_CLOSE, 0, 0), 0);

    // A code window closes while its WM_CLOSE (passed on) is being handled.
    const HWND code = MakeWindow("code");
    MsgHook inside;
    Hook(inside, code, {{WM_KEYDOWN, 1}, {WM_CLOSE, 1}});
    auto c2 = inside.Message.Connect([&](long msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_CLOSE) DestroyWindow(code);
    });
    reached_.clear();
    EXPECT_EQ(SendMessageA(code, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(code));
    EXPECT_EQ(reached_, (std::vector<std::string>{"code 2"}));  // WM_DESTROY only
    // Re-hooking the same value, or another window, works as on a fresh control.
    inside.hWnd(code);
    const HWND next = MakeWindow("next");
    Hook(inside, next, {{WM_KEYDOWN, 0}});
    EXPECT_EQ(SendMessageA(next, WM_KEYDOWN, 0, 0), 0);
}

// The processor window is unloaded with its hooks in place, possibly from inside a handler.
TEST_F(HookTest, TheControlMayGoAwayWhileHookedEvenInsideItsOwnHandler) {
    auto hook = std::make_unique<MsgHook>();
    Hook(*hook, target_, {{WM_CLOSE, 0}, {WM_KEYDOWN, 1}});
    int raised = 0;
    auto c = hook->Message.Connect([&](long, WPARAM, LPARAM, LRESULT& ret) {
        ++raised;
        ret = 9;
        hook.reset();
    });
    EXPECT_EQ(SendMessageA(target_, WM_CLOSE, 0, 0), 9);  // still kept from the window
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(reached_.empty());
    SendMessageA(target_, WM_KEYDOWN, 0, 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 256"}));

    auto kept = std::make_unique<MsgHook>();
    Hook(*kept, target_, {{WM_CLOSE, 0}});
    kept.reset();
    reached_.clear();
    SendMessageA(target_, WM_CLOSE, 0, 0);
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 16"}));
}

TEST_F(HookTest, SeveralHooksOnOneWindowChainInTheOrderTheyHooked) {
    MsgHook first;
    MsgHook second;
    Hook(first, target_, {{WM_CLOSE, 1}, {WM_SIZE, 0}});
    Hook(second, target_, {{WM_CLOSE, 0}, {WM_SIZE, 1}});
    std::vector<std::string> trail;
    auto c1 = first.Message.Connect([&](long m, WPARAM, LPARAM, LRESULT& r) {
        trail.push_back("first " + std::to_string(m));
        r = 1;
    });
    auto c2 = second.Message.Connect([&](long m, WPARAM, LPARAM, LRESULT& r) {
        trail.push_back("second " + std::to_string(m));
        r = 2;
    });
    EXPECT_EQ(SendMessageA(target_, WM_CLOSE, 0, 0), 2);  // passed by the first, kept by the second
    EXPECT_EQ(SendMessageA(target_, WM_SIZE, 0, 0), 1);   // kept by the first: the second never sees it
    EXPECT_EQ(trail, (std::vector<std::string>{"first 16", "second 16", "first 5"}));
    EXPECT_TRUE(reached_.empty());
    // Setting the same window again keeps a hook's place in the chain.
    first.hWnd(target_);
    trail.clear();
    SendMessageA(target_, WM_CLOSE, 0, 0);
    EXPECT_EQ(trail, (std::vector<std::string>{"first 16", "second 16"}));
    // Unhooking one leaves the other working.
    first.hWnd(0);
    trail.clear();
    SendMessageA(target_, WM_SIZE, 0, 0);
    EXPECT_EQ(trail, (std::vector<std::string>{"second 5"}));
    EXPECT_EQ(reached_, (std::vector<std::string>{"target 5"}));
}

TEST_F(HookTest, AControlOutlivingItsDesktopIsHarmless) {
    auto hook = std::make_unique<MsgHook>();
    Hook(*hook, target_, {{WM_CLOSE, 0}});
    Desktop::Reset();
    hook->hWnd(0);
    hook.reset();
    SUCCEED();
}
