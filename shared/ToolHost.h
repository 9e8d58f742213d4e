#pragma once
// Either host of a tool window's control, the docked user document or the floating form: what the
// frame needs of it beyond the window itself.
#include <memory>

namespace globals {
class CGlobals;
}
namespace forms {
class Control;
}

namespace shared {

class ToolHost {
public:
    virtual ~ToolHost() = default;
    // Hands the global object to the host and to the control it holds.
    virtual void SetoG(const std::shared_ptr<globals::CGlobals>& oG) = 0;
    // The control's part that takes the focus when the window is brought forward.
    virtual forms::Control* FocusTarget() const = 0;
};

}  // namespace shared
