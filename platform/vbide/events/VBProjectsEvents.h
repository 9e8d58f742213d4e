#pragma once
// The IDE's project events, as `VBE.Events.VBProjectsEvents` hands them out.  The events reach the
// object only while it is held: releasing it disconnects it.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Events;

class VBProjectsEvents {
public:
    explicit VBProjectsEvents(Events& source);
    VBProjectsEvents(const VBProjectsEvents&) = delete;
    VBProjectsEvents& operator=(const VBProjectsEvents&) = delete;

    vb::Event<VBProjectPtr> ItemAdded;
    vb::Event<VBProjectPtr> ItemRemoved;
    // ItemRenamed(VBProject, OldName)
    vb::Event<VBProjectPtr, std::string> ItemRenamed;
    vb::Event<VBProjectPtr> ItemActivated;

private:
    vb::Connection added_, removed_, renamed_, activated_;
};

using VBProjectsEventsPtr = std::shared_ptr<VBProjectsEvents>;

}  // namespace vbide
