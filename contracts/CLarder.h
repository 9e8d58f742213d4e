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

    // Before the database the window edits is closed for another one: a pending edit is stored
    // or dropped as the user answers; false when the user cancels (the database must stay).
    virtual bool SettlePendingEdit() = 0;
    // The global object holds another database (or none): the window shows and edits that one.
    virtual void DatabaseChanged() = 0;
};

}  // namespace contracts
