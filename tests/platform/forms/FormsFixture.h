#pragma once
// Each test starts with an empty desktop on a virtual clock and a scripted interaction.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Interaction.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/Numbered.h"

class FormsTest : public ::testing::Test {
protected:
    win::Desktop& desk() { return win::Desktop::Instance(); }

    test_support::FreshWorld world_;
    vb::VirtualClock& clock_ = world_.clock;
    forms::ScriptedInteraction& script_ = world_.user;
};

// The error number a step raised, 0 for none.
template <class F>
long ErrOf(F&& f) {
    return vb::TryStep(std::forward<F>(f));
}

using test_support::Numbered;
