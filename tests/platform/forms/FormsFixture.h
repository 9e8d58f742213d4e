#pragma once
// Each test starts with an empty desktop on a virtual clock and a scripted interaction.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Interaction.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "tests/support/Numbered.h"

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::Desktop::Reset();
        vb::SetCurrentClock(&clock_);
        forms::SetInteraction(&script_);
    }
    void TearDown() override {
        forms::SetInteraction(nullptr);
        vb::SetCurrentClock(nullptr);
        win::Desktop::Reset();
    }
    win::Desktop& desk() { return win::Desktop::Instance(); }

    vb::VirtualClock clock_;
    forms::ScriptedInteraction script_;
};

// The error number a step raised, 0 for none.
template <class F>
long ErrOf(F&& f) {
    return vb::TryStep(std::forward<F>(f));
}

using test_support::Numbered;
