#pragma once
// Passes the IDE's project events on to the state store, the explorer, the task list and the
// workbench, in a fixed order.  The explorer hears of added, removed and renamed projects only once
// it has scanned the IDE; the state store, the task list and the workbench always do.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}
namespace vbide {
class VBProjectsEvents;
}

namespace core {

class CPrjHandler {
public:
    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    void ConnectToEvents();
    void DisconnectFromEvents();

    void PrjHandler_ItemAdded(const vbide::VBProjectPtr& VBProject);
    void PrjHandler_ItemRemoved(const vbide::VBProjectPtr& VBProject);
    void PrjHandler_ItemRenamed(const vbide::VBProjectPtr& VBProject, const std::string& OldName);
    void PrjHandler_ItemActivated(const vbide::VBProjectPtr& VBProject);

private:
    void RemoveProjectFromCombo(const std::string& sName);
    void ShowState(const std::string& name);
    void ShowNextOfName(const std::string& name);
    bool ExplorerScanned() const;

    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<vbide::VBProjectsEvents> PrjHandler;
    vb::Connection added_, removed_, renamed_, activated_;
};

}  // namespace core
