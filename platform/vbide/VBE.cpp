/*
 * Keeps the IDE root's project collection and weak links to the active project and selected
 * component, so the root owns neither. Create puts the VBE in a shared_ptr before the collection
 * takes its back reference. Select also makes the selected component's project active; Forget
 * drops links to a project being closed, falling back to item 1 of the collection when it is not
 * empty.
 */
#include "platform/vbide/VBE.h"

#include "platform/vb/Error.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace vbide {

VBE::VBE() = default;
VBE::~VBE() = default;

VBEPtr VBE::Create() {
    VBEPtr vbe(new VBE());
    vbe->projects_ = std::make_shared<vbide::VBProjects>(vbe);
    return vbe;
}

VBProjectPtr VBE::ActiveVBProject() const {
    return active_.lock();
}

void VBE::SetActiveVBProject(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    if (project->Collection() != projects_) throw vb::Error(vb::kErrInvalidCall, "The project is not open in this IDE");
    active_ = project;
}

VBComponentPtr VBE::SelectedVBComponent() const {
    return selected_.lock();
}

void VBE::Select(const VBComponentPtr& component) {
    selected_ = component;
    if (const auto coll = component->Collection()) {
        if (auto project = coll->Parent()) active_ = project;
    }
}

void VBE::Forget(const VBProject& project) {
    if (active_.lock().get() == &project) {
        active_.reset();
        if (projects_->Count() > 0) active_ = projects_->Item(1);
    }
    if (const auto sel = selected_.lock()) {
        const auto coll = sel->Collection();
        // A selection whose collection is gone is dropped too.
        if (!coll || coll->Parent().get() == &project) selected_.reset();
    }
}

}  // namespace vbide
