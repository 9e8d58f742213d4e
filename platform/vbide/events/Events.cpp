/*
 * Implements the event hub: the factory methods build sink objects that connect to this object's
 * private events, and the IDE's notification methods raise those events. Each notification method
 * runs Refresh first and then raises one event, which each connected sink filters and re-raises on
 * its own events. WriteFile wraps one file write between RequestWriteFile and AfterWriteFile
 * inside a OneSave, so a sink can cancel the write and hears its result.
 */
#include "platform/vbide/events/Events.h"

#include "platform/office/CommandBarEvents.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/events/FileControlEvents.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/events/VBComponentsEvents.h"
#include "platform/vbide/events/VBControlsEvents.h"
#include "platform/vbide/events/VBProjectsEvents.h"

namespace vbide {

Events::Events() = default;

std::shared_ptr<VBProjectsEvents> Events::VBProjectsEvents() {
    // Each call makes a new sink connected to this hub, so two calls give two objects that each
    // hear every project event.
    return std::make_shared<vbide::VBProjectsEvents>(*this);
}

std::shared_ptr<VBComponentsEvents> Events::VBComponentsEvents(const VBProjectPtr& project) {
    return std::make_shared<vbide::VBComponentsEvents>(*this, project);
}

std::shared_ptr<VBControlsEvents> Events::VBControlsEvents(const VBProjectPtr& project, const DesignerPtr& designer) {
    // The membership check runs only when both are given; Nothing for either needs no check.
    if (project && designer) {
        const auto component = designer->Parent();
        const auto collection = component ? component->Collection() : nullptr;
        // A designer whose parent component is null, or whose component has no collection, fails
        // here the same way as one that belongs to another project.
        if (!collection || collection->Parent() != project) {
            throw vb::Error(vb::kErrInvalidCall, "The designer is not part of the project");
        }
    }
    return std::make_shared<vbide::VBControlsEvents>(*this, project, designer);
}

std::shared_ptr<FileControlEvents> Events::FileControlEvents(const VBProjectPtr& project) {
    return std::make_shared<vbide::FileControlEvents>(*this, project);
}

office::CommandBarEventsPtr Events::CommandBarEvents(const office::CommandBarControlPtr& control) {
    // Command-bar click sinks come from the office layer and are not connected to any event of
    // this hub.
    return office::CommandBarEvents::Create(control);
}

void Events::Refresh() const {
    // With no callback set, Refresh does nothing and the event is raised straight away.
    if (beforeRaise_) beforeRaise_();
}

void Events::ProjectAdded(const VBProjectPtr& project) {
    // Refresh comes before Raise here and in every notification below, so the IDE's display is
    // current before any sink runs.
    Refresh();
    projectAdded_.Raise(project);
}

void Events::ProjectRemoved(const VBProjectPtr& project) {
    Refresh();
    projectRemoved_.Raise(project);
}

void Events::ProjectRenamed(const VBProjectPtr& project, const std::string& oldName) {
    Refresh();
    projectRenamed_.Raise(project, oldName);
}

void Events::ProjectActivated(const VBProjectPtr& project) {
    Refresh();
    projectActivated_.Raise(project);
}

void Events::ComponentAdded(const VBProjectPtr& project, const VBComponentPtr& component) {
    Refresh();
    componentAdded_.Raise(project, component);
}

void Events::ComponentRemoved(const VBProjectPtr& project, const VBComponentPtr& component) {
    Refresh();
    componentRemoved_.Raise(project, component);
}

void Events::ComponentRenamed(const VBProjectPtr& project, const VBComponentPtr& component, const std::string& oldName) {
    Refresh();
    componentRenamed_.Raise(project, component, oldName);
}

void Events::ComponentSelected(const VBProjectPtr& project, const VBComponentPtr& component) {
    Refresh();
    componentSelected_.Raise(project, component);
}

void Events::ComponentActivated(const VBProjectPtr& project, const VBComponentPtr& component) {
    Refresh();
    componentActivated_.Raise(project, component);
}

void Events::ControlAdded(const VBProjectPtr& project, const DesignerPtr& designer, const VBControlPtr& control) {
    Refresh();
    controlAdded_.Raise(project, designer, control);
}

void Events::ControlRemoved(const VBProjectPtr& project, const DesignerPtr& designer, const VBControlPtr& control) {
    Refresh();
    controlRemoved_.Raise(project, designer, control);
}

void Events::ControlRenamed(const VBProjectPtr& project, const DesignerPtr& designer, const VBControlPtr& control,
                            const std::string& oldName, long oldIndex) {
    Refresh();
    controlRenamed_.Raise(project, designer, control, oldName, oldIndex);
}

bool Events::RequestWriteFile(const VBProjectPtr& project, const std::string& fileName) {
    Refresh();
    // Every sink gets this same flag by reference, so a later sink sees, and may clear, what an
    // earlier one set; the value left after the last sink is returned.
    bool cancel = false;
    requestWrite_.Raise(project, fileName, cancel);
    return cancel;
}

void Events::AfterWriteFile(const VBProjectPtr& project, long fileType, const std::string& fileName, long result) {
    Refresh();
    afterWrite_.Raise(project, fileType, fileName, result);
}

void Events::AfterSave(const VBProjectPtr& project) {
    Refresh();
    afterSave_.Raise(project);
}

void Events::WriteFile(const std::shared_ptr<Events>& events, const VBProjectPtr& project, long fileType,
                       const std::string& fileName, const std::function<void()>& write) {
    // With no hub the file is written with no events and no OneSave.
    if (!events) return write();
    OneSave save(events);
    if (events->RequestWriteFile(project, fileName)) {
        // A cancel throws before Covers and before the write, so the file is left untouched.
        throw vb::Error(kErrWriteCancelled, "Writing '" + fileName + "' was cancelled");
    }
    save.Covers(project);
    try {
        write();
    } catch (const vb::Error& e) {
        // The sinks hear the failing write's error number, and then the same error goes on to the
        // caller.
        events->AfterWriteFile(project, fileType, fileName, e.Number());
        throw;
    }
    events->AfterWriteFile(project, fileType, fileName, 0);
    // End is reached only after a write that succeeded and was reported with 0.
    save.End();
}

}  // namespace vbide
