#include "main/CCmpHandler.h"

#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/IdeAccess.h"
#include "main/PendingHistItem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/events/VBComponentsEvents.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"

namespace core {

namespace {

vbide::VBProjectPtr ProjectOf(const vbide::VBComponentPtr& component) {
    vbide::VBProjectPtr project;
    vb::ResumeNext([&] { project = vb::Need(vb::Need(component).Collection()).Parent(); });
    return project;
}

}  // namespace

void CCmpHandler::ConnectToEvents() {
    CmpHandler = vb::Need(IdeEvents(vb::Need(oG_).VBInstance())).VBComponentsEvents(nullptr);
    using C = vbide::VBComponentPtr;
    added_ = CmpHandler->ItemAdded.Connect([this](C c) { CmpHandler_ItemAdded(c); });
    removed_ = CmpHandler->ItemRemoved.Connect([this](C c) { CmpHandler_ItemRemoved(c); });
    renamed_ = CmpHandler->ItemRenamed.Connect([this](C c, std::string old) { CmpHandler_ItemRenamed(c, old); });
    selected_ = CmpHandler->ItemSelected.Connect([this](C c) { CmpHandler_ItemSelected(c); });
    activated_ = CmpHandler->ItemActivated.Connect([this](C c) { CmpHandler_ItemActivated(c); });
}

void CCmpHandler::DisconnectFromEvents() {
    added_.Disconnect();
    removed_.Disconnect();
    renamed_.Disconnect();
    selected_.Disconnect();
    activated_.Disconnect();
    CmpHandler.reset();
}

void CCmpHandler::CmpHandler_ItemAdded(const vbide::VBComponentPtr& VBComponent) {
    auto& oG = vb::Need(oG_);
    const globals::ProjectResolver::ActingProjectScope acting(oG, ProjectOf(VBComponent));
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapAddComponent(VBComponent); });
}

void CCmpHandler::CmpHandler_ItemRemoved(const vbide::VBComponentPtr& VBComponent) {
    auto& oG = vb::Need(oG_);
    const globals::ProjectResolver::ActingProjectScope acting(oG, ProjectOf(VBComponent));
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapRemoveComponent(VBComponent); });
}

// The component's shortcuts, colour marks and history follow it to its new name, as a project's do:
// under the old name the workbench would call its shortcut a link to nothing, the explorer would
// not colour its node and the history would clean its entries away.  Tasks name no component.
// All of it is the renamed component's own project's: a same-named project open beside it keeps
// its state, and the windows, which show only the first of a name, change only for that one.
void CCmpHandler::CmpHandler_ItemRenamed(const vbide::VBComponentPtr& VBComponent, const std::string& OldName) {
    auto& oG = vb::Need(oG_);
    const auto owner = ProjectOf(VBComponent);
    const globals::ProjectResolver::ActingProjectScope acting(oG, owner);
    std::string project, newName;
    const bool named = vb::ResumeNext([&] {
        newName = vb::Need(VBComponent).Name();
        project = vb::Need(owner).Name();
    });
    const bool moves = named && !OldName.empty() && OldName != newName;
    const bool shown = globals::ProjectResolver::IsShown(oG, owner);
    const auto state = [&]() -> holdings::LoadedProject& {
        return vb::Need(vb::Need(oG.LoadedProjects()).ItemFor(vb::Need(owner)));
    };
    if (moves) {
        if (shown) vb::ResumeNext([&] { vb::Need(oG.Workbench()).ProjectRemoved(project); });
        vb::ResumeNext([&] { state().ComponentRenamed(project, OldName, newName, oG.PathSeparator()); });
        const std::string& sep = oG.PathSeparator();
        const auto pending = oG.CurrentHistProject();
        if (pending == owner || (!pending && shown)) {
            RenamePendingHistItem(oG, project + sep + OldName, project + sep + newName);
        }
    }
    // The explorer colours the branch it builds anew from the marks, so it comes after them.
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapRenameComponent(VBComponent, OldName); });
    if (moves && shown) vb::ResumeNext([&] { vb::Need(oG.Workbench()).ProjectAdded(project); });
}

void CCmpHandler::CmpHandler_ItemSelected(const vbide::VBComponentPtr& VBComponent) {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Explorer()).WrapSelectComponent(VBComponent); });
}

void CCmpHandler::CmpHandler_ItemActivated(const vbide::VBComponentPtr& /*VBComponent*/) {
    MovePendingHistItem(vb::Need(oG_));
}

}  // namespace core
