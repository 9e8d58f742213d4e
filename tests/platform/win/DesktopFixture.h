/*
 * Gives every window test the one shared desktop through desk(), a Make helper that registers a
 * class and then creates a window with fixed geometry, and the virtual clock that world_ supplies.
 */
#pragma once
// Each test starts with an empty desktop on a virtual clock.
#include <gtest/gtest.h>

#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"

class DesktopTest : public ::testing::Test {
protected:
    win::Desktop& desk() { return win::Desktop::Instance(); }

    win::HWND Make(const char* cls, const char* caption, win::HWND parent = 0, win::LONG style = win::WS_VISIBLE,
                   win::LONG exStyle = 0) {
        desk().RegisterClass(cls);
        return win::CreateWindowExA(exStyle, cls, caption, style, 10, 20, 300, 200, parent, 0, 0, 0);
    }

    test_support::FreshWorld world_{test_support::FreshWorld::User::None};
    // Declared after world_, so world_ is built before this reference binds to its clock.
    vb::VirtualClock& clock_ = world_.clock;
};
