#pragma once
// The macro definitions window component: the reduced window frame around FLexicon.  Interface
// order: oG, CreateWindows, Show, Hide, DestroyWindows, SetFocus, NormalWindowHandle, NormalWindow,
// Visible.
#include "contracts/CLexicon.h"
#include "lexicon/FLexicon.h"
#include "shared/ReducedFrame.h"

namespace lexicon {

class CLexicon : public shared::ReducedFrame<contracts::CLexicon, FLexicon> {
public:
    bool SettlePendingEdit() override { return !Form() || Form()->SettlePendingEdit(); }
    void DatabaseChanged() override {
        if (Form()) Form()->DatabaseChanged();
    }
};

}  // namespace lexicon
