#pragma once
// The code database window component: the reduced window frame around FLarder.  Interface order:
// oG, CreateWindows, Show, Hide, DestroyWindows, SetFocus, NormalWindowHandle, NormalWindow,
// Visible, StartHook, StopHook.
#include "contracts/CLarder.h"
#include "larder/FLarder.h"
#include "shared/ReducedFrame.h"

namespace larder {

class CLarder : public shared::ReducedFrame<contracts::CLarder, FLarder> {
public:
    // Kept in the interface; the window needs no hook of its own.
    void StartHook() override {}
    void StopHook() override {}

    bool SettlePendingEdit() override { return !Form() || Form()->SettlePendingEdit(); }
    void DatabaseChanged() override {
        if (Form()) Form()->DatabaseChanged();
    }
};

}  // namespace larder
