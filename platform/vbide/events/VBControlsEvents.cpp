/*
 * Re-raises the hub's control events on its own Item events, without the project and designer,
 * when both filters pass; each filter is either "all" or one object held weakly.
 */
#include "platform/vbide/events/VBControlsEvents.h"

#include "platform/vbide/events/Events.h"

namespace vbide {

VBControlsEvents::VBControlsEvents(Events& source, const VBProjectPtr& project, const DesignerPtr& designer)
    : allProjects_(project == nullptr), allDesigners_(designer == nullptr), project_(project), designer_(designer) {
    added_ = source.controlAdded_.Connect([this](VBProjectPtr p, DesignerPtr d, VBControlPtr c) {
        if (Wants(p, d)) ItemAdded.Raise(c);
    });
    removed_ = source.controlRemoved_.Connect([this](VBProjectPtr p, DesignerPtr d, VBControlPtr c) {
        if (Wants(p, d)) ItemRemoved.Raise(c);
    });
    renamed_ = source.controlRenamed_.Connect(
        [this](VBProjectPtr p, DesignerPtr d, VBControlPtr c, std::string oldName, long oldIndex) {
            if (Wants(p, d)) ItemRenamed.Raise(c, oldName, oldIndex);
        });
}

bool VBControlsEvents::Wants(const VBProjectPtr& project, const DesignerPtr& designer) const {
    // The project filter is checked first: a sink for project P and Nothing hears every designer
    // of P, and one for Nothing and designer D hears D in whatever project holds it.
    if (!allProjects_ && (!project || project_.lock() != project)) return false;
    return allDesigners_ || (designer && designer_.lock() == designer);
}

}  // namespace vbide
