#include "main/CPrjHandler.h"

#include "contracts/CAgenda.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/IdeAccess.h"
#include "main/PendingHistItem.h"
#include "main/Required.h"
#include "platform/vb/Error.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/events/VBProjectsEvents.h"

namespace core {

namespace {

holdings::LoadedProject& Entry(globals::CGlobals& oG, const std::string& name) {
    return Required(Required(oG.LoadedProjects()).Item(name));
}

}  // namespace

void CPrjHandler::ConnectToEvents() {
    PrjHandler = Required(IdeEvents(Required(oG_).VBInstance())).VBProjectsEvents();
    added_ = PrjHandler->ItemAdded.Connect([this](vbide::VBProjectPtr p) { PrjHandler_ItemAdded(p); });
    removed_ = PrjHandler->ItemRemoved.Connect([this](vbide::VBProjectPtr p) { PrjHandler_ItemRemoved(p); });
    renamed_ = PrjHandler->ItemRenamed.Connect(
        [this](vbide::VBProjectPtr p, std::string oldName) { PrjHandler_ItemRenamed(p, oldName); });
    activated_ =
        PrjHandler->ItemActivated.Connect([this](vbide::VBProjectPtr p) { PrjHandler_ItemActivated(p); });
}

void CPrjHandler::DisconnectFromEvents() {
    added_.Disconnect();
    removed_.Disconnect();
    renamed_.Disconnect();
    activated_.Disconnect();
    PrjHandler.reset();
}

bool CPrjHandler::ExplorerScanned() const {
    bool scanned = false;
    vb::ResumeNext([&] { scanned = Required(Required(oG_).Explorer()).fIDEScanned(); });
    return scanned;
}

void CPrjHandler::PrjHandler_ItemAdded(const vbide::VBProjectPtr& VBProject) {
    auto& oG = Required(oG_);
    std::string name;
    if (!vb::ResumeNext([&] { name = Required(VBProject).Name(); })) return;
    vb::ResumeNext([&] { Required(oG.LoadedProjects()).Add(name); });
    vb::ResumeNext([&] { Entry(oG, name).GetFromFile(); });
    if (ExplorerScanned()) vb::ResumeNext([&] { Required(oG.Explorer()).AddProject(VBProject); });
    vb::ResumeNext([&] { Required(oG.Agenda()).ProjectAdded(name); });
    vb::ResumeNext([&] { Required(oG.Workbench()).ProjectAdded(name); });
    vb::ResumeNext([&] { Required(Entry(oG, name).ColoredItems()).ApplyColor(oG.Explorer()); });
}

void CPrjHandler::PrjHandler_ItemRemoved(const vbide::VBProjectPtr& VBProject) {
    auto& oG = Required(oG_);
    std::string name;
    if (!vb::ResumeNext([&] { name = Required(VBProject).Name(); })) return;
    // The project's own pending entry goes into its own history, unchecked: the project has left the
    // IDE already, so its members no longer exist there.  An entry of another project stays pending.
    const std::string pending = oG.CurrentHistItem();
    std::string sProject, sComponent, sMember;
    globals::CMemberPath::ParsePath(pending, sProject, sComponent, sMember, oG.PathSeparator());
    if (!pending.empty() && vbide::SameName(sProject, name)) {
        vb::ResumeNext([&] { Required(Entry(oG, name).HistItems()).PushHistBackItem(pending, 1, 1); });
        oG.SetCurrentHistItem("");
    }
    vb::ResumeNext([&] { Entry(oG, name).StoreToFile(); });
    vb::ResumeNext([&] { Required(oG.Agenda()).ProjectRemoved(name); });
    vb::ResumeNext([&] { Required(oG.Workbench()).ProjectRemoved(name); });
    vb::ResumeNext([&] { Required(oG.LoadedProjects()).Remove(name); });
    if (!ExplorerScanned()) return;
    vb::ResumeNext([&] { Required(oG.Explorer()).WrapRemoveProject(name); });
    RemoveProjectFromCombo(name);
}

// The state store, the task list and the workbench follow every rename, scanned or not and with an
// explorer node or not: a project renamed early would otherwise keep its tasks, shortcuts, colours
// and history under a name that no later lookup, save or removal uses.
void CPrjHandler::PrjHandler_ItemRenamed(const vbide::VBProjectPtr& VBProject, const std::string& OldName) {
    if (OldName.empty()) return;
    auto& oG = Required(oG_);
    std::string newName;
    if (!vb::ResumeNext([&] { newName = Required(VBProject).Name(); })) return;

    if (ExplorerScanned()) {
        bool hasNode = false;
        vb::ResumeNext([&] { hasNode = Required(oG.Explorer()).NodeExists(OldName); });
        if (hasNode) {
            vb::ResumeNext([&] { Required(oG.Explorer()).WrapRemoveProject(OldName); });
            RemoveProjectFromCombo(OldName);
        }
        vb::ResumeNext([&] { Required(oG.Explorer()).AddProject(VBProject); });
    }

    vb::ResumeNext([&] { Required(oG.Agenda()).ProjectRemoved(OldName); });
    vb::ResumeNext([&] { Required(oG.Workbench()).ProjectRemoved(OldName); });
    vb::ResumeNext([&] { Entry(oG, OldName).ProjectRenamed(OldName, newName, oG.PathSeparator()); });
    vb::ResumeNext([&] { Entry(oG, OldName).SetKey(newName); });
    RenamePendingHistItem(oG, OldName, newName);
    vb::ResumeNext([&] { Required(oG.Agenda()).ProjectAdded(newName); });
    vb::ResumeNext([&] { Required(oG.Workbench()).ProjectAdded(newName); });
    vb::ResumeNext([&] { Required(Entry(oG, newName).ColoredItems()).ApplyColor(oG.Explorer()); });
}

void CPrjHandler::PrjHandler_ItemActivated(const vbide::VBProjectPtr& /*VBProject*/) {
    MovePendingHistItem(Required(oG_));
}

void CPrjHandler::RemoveProjectFromCombo(const std::string& sName) {
    vb::ResumeNext([&] { Required(Required(oG_).Explorer()).RemoveStringFromCombo(sName); });
}

}  // namespace core
