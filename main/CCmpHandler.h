#pragma once
// Passes the IDE's component events of every project on to the explorer; an activation moves the
// pending history entry into its project's history.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}
namespace vbide {
class VBComponentsEvents;
}

namespace core {

class CCmpHandler {
public:
    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    void ConnectToEvents();
    void DisconnectFromEvents();

    void CmpHandler_ItemAdded(const vbide::VBComponentPtr& VBComponent);
    void CmpHandler_ItemRemoved(const vbide::VBComponentPtr& VBComponent);
    void CmpHandler_ItemRenamed(const vbide::VBComponentPtr& VBComponent, const std::string& OldName);
    void CmpHandler_ItemSelected(const vbide::VBComponentPtr& VBComponent);
    void CmpHandler_ItemActivated(const vbide::VBComponentPtr& VBComponent);

private:
    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<vbide::VBComponentsEvents> CmpHandler;
    vb::Connection added_, removed_, renamed_, selected_, activated_;
};

}  // namespace core
