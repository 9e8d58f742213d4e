#pragma once
// The frame of a tool window that can float or dock in the IDE (explorer, workbench, task list).
#include "contracts/WindowFrame.h"

namespace contracts {

class ToolWindowFrame : public WindowFrame {
public:
    // The docked IDE tool window.
    virtual vbide::WindowPtr DockedWindow() const = 0;
    // 0 floating, 1 docked.
    virtual long WindowStyle() const = 0;
    // Hides the current window, stores and saves the style ("0", or "1" for any other value), shows
    // the window in the new style.
    virtual void ChangeStyle(long NewStyle) = 0;
    virtual void CreateCommandbars() = 0;
    virtual void DestroyCommandbars() = 0;
};

}  // namespace contracts
