#pragma once
// The IDE's component events for one project, or for every project when it was asked for with
// Nothing (`VBE.Events.VBComponentsEvents(project)`).  Connected only while held.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Events;

class VBComponentsEvents {
public:
    VBComponentsEvents(Events& source, const VBProjectPtr& project);
    VBComponentsEvents(const VBComponentsEvents&) = delete;
    VBComponentsEvents& operator=(const VBComponentsEvents&) = delete;

    vb::Event<VBComponentPtr> ItemAdded;
    vb::Event<VBComponentPtr> ItemRemoved;
    // ItemRenamed(VBComponent, OldName)
    vb::Event<VBComponentPtr, std::string> ItemRenamed;
    vb::Event<VBComponentPtr> ItemSelected;
    vb::Event<VBComponentPtr> ItemActivated;

private:
    bool Wants(const VBProjectPtr& project) const;

    bool all_;
    std::weak_ptr<VBProject> project_;
    vb::Connection added_, removed_, renamed_, selected_, activated_;
};

using VBComponentsEventsPtr = std::shared_ptr<VBComponentsEvents>;

}  // namespace vbide
