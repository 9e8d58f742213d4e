#include "main/CCmpHandler.h"

#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/IdeAccess.h"
#include "main/PendingHistItem.h"
#include "main/Required.h"
#include "platform/vb/Error.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/events/VBComponentsEvents.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"

namespace core {

void CCmpHandler::ConnectToEvents() {
    CmpHandler = Required(IdeEvents(Required(oG_).VBInstance())).VBComponentsEvents(nullptr);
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
    vb::ResumeNext([&] { Required(Required(oG_).Explorer()).WrapAddComponent(VBComponent); });
}

void CCmpHandler::CmpHandler_ItemRemoved(const vbide::VBComponentPtr& VBComponent) {
    vb::ResumeNext([&] { Required(Required(oG_).Explorer()).WrapRemoveComponent(VBComponent); });
}

// The component's shortcuts, colour marks and history follow it to its new name, as a project's do:
// under the old name the workbench would call its shortcut a link to nothing, the explorer would
// not colour its node and the history would clean its entries away.  Tasks name no component.
void CCmpHandler::CmpHandler_ItemRenamed(const vbide::VBComponentPtr& VBComponent, const std::string& OldName) {
    auto& oG = Required(oG_);
    std::string project, newName;
    const bool named = vb::ResumeNext([&] {
        newName = Required(VBComponent).Name();
        project = Required(Required(VBComponent->Collection()).Parent()).Name();
    });
    const bool moves = named && !OldName.empty() && OldName != newName;
    const auto state = [&]() -> holdings::LoadedProject& {
        return Required(Required(oG.LoadedProjects()).Item(project));
    };
    if (moves) {
        vb::ResumeNext([&] { Required(oG.Workbench()).ProjectRemoved(project); });
        vb::ResumeNext([&] { state().ComponentRenamed(project, OldName, newName, oG.PathSeparator()); });
        const std::string& sep = oG.PathSeparator();
        RenamePendingHistItem(oG, project + sep + OldName, project + sep + newName);
    }
    // The explorer colours the branch it builds anew from the marks, so it comes after them.
    vb::ResumeNext([&] { Required(oG.Explorer()).WrapRenameComponent(VBComponent, OldName); });
    if (moves) vb::ResumeNext([&] { Required(oG.Workbench()).ProjectAdded(project); });
}

void CCmpHandler::CmpHandler_ItemSelected(const vbide::VBComponentPtr& VBComponent) {
    vb::ResumeNext([&] { Required(Required(oG_).Explorer()).WrapSelectComponent(VBComponent); });
}

void CCmpHandler::CmpHandler_ItemActivated(const vbide::VBComponentPtr& /*VBComponent*/) {
    MovePendingHistItem(Required(oG_));
}

}  // namespace core
