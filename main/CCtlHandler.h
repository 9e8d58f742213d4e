#pragma once
// Renames a control's references in the code of the component that holds it, once the user has
// renamed the control in a form designer (when the user asked for it, optionally after a question).
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}
namespace vbide {
class VBControlsEvents;
}

namespace core {

class CCtlHandler {
public:
    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    void ConnectToEvents();
    void DisconnectFromEvents();

    void CtlHandler_ItemRenamed(const vbide::VBControlPtr& VBControl, const std::string& OldName, long OldIndex);

private:
    // The three passes of the code assistant's SearchAndReplace over lines 1 to lLines of the code of
    // the component that holds the control, in the control's own project.
    void RenameInCode(const std::string& sProjectName, const std::string& sComponentName, const std::string& sOldName,
                      const std::string& sNewName, long lLines);

    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<vbide::VBControlsEvents> CtlHandler;
    vb::Connection renamed_;
};

}  // namespace core
