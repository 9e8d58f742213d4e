#pragma once
// The window members every component with a window of its own offers the add-in core: the code
// database and macro windows have only these; the explorer, workbench and task list add the
// docking members of ToolWindowFrame.  Every member continues past failures and reports none.
#include <memory>

#include "platform/vbide/model/Fwd.h"
#include "platform/win/Types.h"

namespace globals {
class CGlobals;
}
namespace vbide {
class AddIn;
}
namespace forms {
class Form;
}

namespace contracts {

class WindowFrame {
public:
    virtual ~WindowFrame() = default;

    // Set by the add-in core right after creation, before any other call.
    virtual std::shared_ptr<globals::CGlobals> oG() const = 0;
    virtual void SetoG(std::shared_ptr<globals::CGlobals> value) = 0;
    // Creates the component's windows; `AddIn` is the IDE's add-in object, `ConnectObject` the core's
    // connection object (not every component uses them).
    virtual void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                               const std::shared_ptr<void>& ConnectObject) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void DestroyWindows() = 0;
    // Brings the window forward with the focus in it.
    virtual void SetFocus() = 0;
    // The floating window (kept for the whole connection).
    virtual win::HWND NormalWindowHandle() const = 0;
    // The form the floating window hosts.
    virtual std::shared_ptr<forms::Form> NormalWindow() = 0;
    virtual bool Visible() const = 0;
};

}  // namespace contracts
