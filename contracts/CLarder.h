#pragma once
// The code database window component as the other components see it (oG->Larder()).  Interface
// order: oG, CreateWindows, Show, Hide, DestroyWindows, SetFocus, NormalWindowHandle, NormalWindow,
// Visible (from WindowFrame), StartHook, StopHook.
#include "contracts/WindowFrame.h"

namespace contracts {

class CLarder : public WindowFrame {
public:
    virtual void StartHook() = 0;
    virtual void StopHook() = 0;
};

}  // namespace contracts
