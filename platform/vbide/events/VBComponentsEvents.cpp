/*
 * Connects to the hub's five component events and re-raises each one on the matching Item event
 * without its project argument, for the one project it was asked for, or for any project when
 * asked with Nothing. The Item events are declared before the connections, so they are built first
 * and destroyed last.
 */
#include "platform/vbide/events/VBComponentsEvents.h"

#include "platform/vbide/events/Events.h"

namespace vbide {

VBComponentsEvents::VBComponentsEvents(Events& source, const VBProjectPtr& project)
    : all_(project == nullptr), project_(project) {
    added_ = source.componentAdded_.Connect([this](VBProjectPtr p, VBComponentPtr c) {
        if (Wants(p)) ItemAdded.Raise(c);
    });
    removed_ = source.componentRemoved_.Connect([this](VBProjectPtr p, VBComponentPtr c) {
        if (Wants(p)) ItemRemoved.Raise(c);
    });
    renamed_ = source.componentRenamed_.Connect([this](VBProjectPtr p, VBComponentPtr c, std::string old) {
        if (Wants(p)) ItemRenamed.Raise(c, old);
    });
    selected_ = source.componentSelected_.Connect([this](VBProjectPtr p, VBComponentPtr c) {
        if (Wants(p)) ItemSelected.Raise(c);
    });
    activated_ = source.componentActivated_.Connect([this](VBProjectPtr p, VBComponentPtr c) {
        if (Wants(p)) ItemActivated.Raise(c);
    });
}

// The weak reference does not keep the project alive; the `project &&` test stops a null project
// from matching after lock() turns null.
bool VBComponentsEvents::Wants(const VBProjectPtr& project) const {
    // An object asked for one project hears nothing more once that project is gone.
    return all_ || (project && project_.lock() == project);
}

}  // namespace vbide
