#include "main/CCmpHandler.h"

#include "contracts/CSylvan.h"
#include "globals/CGlobals.h"
#include "main/CPrjHandler.h"
#include "main/IdeAccess.h"
#include "main/Required.h"
#include "platform/vb/Error.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/events/VBComponentsEvents.h"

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

void CCmpHandler::CmpHandler_ItemRenamed(const vbide::VBComponentPtr& VBComponent, const std::string& OldName) {
    vb::ResumeNext([&] { Required(Required(oG_).Explorer()).WrapRenameComponent(VBComponent, OldName); });
}

void CCmpHandler::CmpHandler_ItemSelected(const vbide::VBComponentPtr& VBComponent) {
    vb::ResumeNext([&] { Required(Required(oG_).Explorer()).WrapSelectComponent(VBComponent); });
}

void CCmpHandler::CmpHandler_ItemActivated(const vbide::VBComponentPtr& /*VBComponent*/) {
    MovePendingHistItem(Required(oG_));
}

}  // namespace core
