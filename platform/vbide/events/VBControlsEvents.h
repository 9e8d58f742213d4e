#pragma once
// The IDE's control events of one designer, of every designer of one project, or of every designer
// of every project (`VBE.Events.VBControlsEvents(project, designer)`, Nothing for "all").
// Connected only while held.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Events;

class VBControlsEvents {
public:
    VBControlsEvents(Events& source, const VBProjectPtr& project, const DesignerPtr& designer);
    VBControlsEvents(const VBControlsEvents&) = delete;
    VBControlsEvents& operator=(const VBControlsEvents&) = delete;

    vb::Event<VBControlPtr> ItemAdded;
    vb::Event<VBControlPtr> ItemRemoved;
    // ItemRenamed(VBControl, OldName, OldIndex); OldIndex is -1 for a control not in an array.
    vb::Event<VBControlPtr, std::string, long> ItemRenamed;

private:
    bool Wants(const VBProjectPtr& project, const DesignerPtr& designer) const;

    bool allProjects_;
    bool allDesigners_;
    std::weak_ptr<VBProject> project_;
    std::weak_ptr<Designer> designer_;
    vb::Connection added_, removed_, renamed_;
};

using VBControlsEventsPtr = std::shared_ptr<VBControlsEvents>;

}  // namespace vbide
