#pragma once
// The macro definitions window component as the add-in core sees it (oG->Lexicon()).  Interface
// order: oG, CreateWindows, Show, Hide, DestroyWindows, SetFocus, NormalWindowHandle, NormalWindow,
// Visible, all from WindowFrame.
#include "contracts/WindowFrame.h"

namespace contracts {

class CLexicon : public WindowFrame {};

}  // namespace contracts
