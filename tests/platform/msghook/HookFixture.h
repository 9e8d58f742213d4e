#pragma once
// A fresh desktop with one visible window of class "Target", whose procedure records each message
// it receives and answers 100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/msghook/MsgHook.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"

class HookTest : public ::testing::Test {
  protected:
    void SetUp() override { target_ = MakeWindow("target"); }

    win::HWND MakeWindow(const std::string& caption) {
        win::Desktop::Instance().RegisterClass("Target");
        const win::HWND h =
            win::CreateWindowExA(0, "Target", caption.c_str(), win::WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, 0);
        win::Desktop::Instance().SetWindowProc(
            h, [this, caption](win::HWND, win::UINT m, win::WPARAM, win::LPARAM) {
                reached_.push_back(caption + " " + std::to_string(m));
                return win::LRESULT{100};
            });
        return h;
    }

    // Hooks as the add-in core does: hWnd 0, the numbers slot by slot, the flags, then the window.
    static void Hook(msghook::MsgHook& hook, win::HWND h, const std::vector<std::pair<long, int>>& slots) {
        hook.hWnd(0);
        for (std::size_t i = 0; i < slots.size(); ++i)
            hook.MessageNumber(static_cast<int>(i), slots[i].first);
        for (std::size_t i = 0; i < slots.size(); ++i) hook.PassOn(static_cast<int>(i), slots[i].second);
        hook.hWnd(h);
    }

    test_support::FreshWorld world_{test_support::FreshWorld::User::None};
    vb::VirtualClock& clock_ = world_.clock;
    win::HWND target_ = 0;
    std::vector<std::string> reached_;  // "caption message" per message the window procedure got
};
