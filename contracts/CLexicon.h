#pragma once
// The macro definitions window component as the add-in core sees it (oG->Lexicon()).  Interface
// order: oG, CreateWindows, Show, Hide, DestroyWindows, SetFocus, NormalWindowHandle, NormalWindow,
// Visible, all from WindowFrame.
#include "contracts/WindowFrame.h"

namespace contracts {

class CLexicon : public WindowFrame {
public:
    // As CLarder's: unsaved macro changes are saved or dropped as the user answers before the
    // database is closed for another one (false: the user cancelled); then the new one is read.
    virtual bool SettlePendingEdit() = 0;
    virtual void DatabaseChanged() = 0;
};

}  // namespace contracts
