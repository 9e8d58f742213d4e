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
#include "platform/vb/Error.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/events/VBProjectsEvents.h"

namespace core {

namespace {

holdings::LoadedProject& ShownEntry(globals::CGlobals& oG, const std::string& name) {
    return vb::Need(vb::Need(oG.LoadedProjects()).ShownItem(name));
}

}  // namespace

void CPrjHandler::ConnectToEvents() {
    PrjHandler = vb::Need(IdeEvents(vb::Need(oG_).VBInstance())).VBProjectsEvents();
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
    vb::ResumeNext([&] { scanned = vb::Need(vb::Need(oG_).Explorer()).fIDEScanned(); });
    return scanned;
}

// Two open projects may share a name (a copy of a project opened beside it).  Each keeps its own
// state and companion file; the windows know projects by name, so they show the one loaded first,
// as the explorer does, and the other once that one goes.
void CPrjHandler::PrjHandler_ItemAdded(const vbide::VBProjectPtr& VBProject) {
    auto& oG = vb::Need(oG_);
    std::string name;
    if (!vb::ResumeNext([&] { name = vb::Need(VBProject).Name(); })) return;
    std::shared_ptr<holdings::LoadedProject> entry;
    vb::ResumeNext([&] { entry = vb::Need(oG.LoadedProjects()).Add(VBProject); });
    if (entry) vb::ResumeNext([&] { entry->GetFromFile(); });
    if (ExplorerScanned()) vb::ResumeNext([&] { vb::Need(oG.Explorer()).AddProject(VBProject); });
    if (entry && !oG.LoadedProjects()->Shown(*entry)) return;
    ShowState(name);
}

void CPrjHandler::PrjHandler_ItemRemoved(const vbide::VBProjectPtr& VBProject) {
    auto& oG = vb::Need(oG_);
    std::string name;
    if (!vb::ResumeNext([&] { name = vb::Need(VBProject).Name(); })) return;
    const auto projects = oG.LoadedProjects();
    const auto entry = projects ? projects->ItemFor(*VBProject) : nullptr;
    // Without state of its own, the project is shown only when no other state has its name.
    const bool shown = entry ? projects->Shown(*entry) : !(projects && projects->ShownItem(name));
    // The project's own pending entry goes into its own history, unchecked: the project has left the
    // IDE already, so its members no longer exist there.  An entry of another project stays pending,
    // and so does one of a same-named project that stays open.
    const std::string pending = oG.CurrentHistItem();
    std::string sProject, sComponent, sMember;
    globals::CMemberPath::ParsePath(pending, sProject, sComponent, sMember, oG.PathSeparator());
    const auto madeIn = oG.CurrentHistProject();
    const bool ownPending =
        !pending.empty() && vbide::SameName(sProject, name) && (madeIn ? madeIn == VBProject : shown);
    if (entry && ownPending) {
        vb::ResumeNext([&] { vb::Need(entry->HistItems()).PushHistBackItem(pending, 1, 1); });
        oG.SetCurrentHistItem("", nullptr);
    }
    if (entry) vb::ResumeNext([&] { entry->StoreToFile(); });
    if (shown) {
        vb::ResumeNext([&] { vb::Need(oG.Agenda()).ProjectRemoved(name); });
        vb::ResumeNext([&] { vb::Need(oG.Workbench()).ProjectRemoved(name); });
    }
    if (entry) projects->Remove(*entry);
    if (!shown) return;
    if (ExplorerScanned()) {
        vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapRemoveProject(name); });
        RemoveProjectFromCombo(name);
    }
    ShowNextOfName(name);
}

// The state store, the task list and the workbench follow every rename, scanned or not and with an
// explorer node or not: a project renamed early would otherwise keep its tasks, shortcuts, colours
// and history under a name that no later lookup, save or removal uses.
void CPrjHandler::PrjHandler_ItemRenamed(const vbide::VBProjectPtr& VBProject, const std::string& OldName) {
    if (OldName.empty()) return;
    auto& oG = vb::Need(oG_);
    std::string newName;
    if (!vb::ResumeNext([&] { newName = vb::Need(VBProject).Name(); })) return;
    const auto projects = oG.LoadedProjects();
    std::shared_ptr<holdings::LoadedProject> entry;
    if (projects) entry = projects->ItemFor(*VBProject);
    if (projects && !entry) entry = projects->ShownItem(OldName);
    const bool wasShown = !entry || projects->Shown(*entry);

    if (ExplorerScanned()) {
        bool hasNode = false;
        if (wasShown) vb::ResumeNext([&] { hasNode = vb::Need(oG.Explorer()).NodeExists(OldName); });
        if (hasNode) {
            vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapRemoveProject(OldName); });
            RemoveProjectFromCombo(OldName);
        }
        vb::ResumeNext([&] { vb::Need(oG.Explorer()).AddProject(VBProject); });
    }

    if (wasShown) {
        vb::ResumeNext([&] { vb::Need(oG.Agenda()).ProjectRemoved(OldName); });
        vb::ResumeNext([&] { vb::Need(oG.Workbench()).ProjectRemoved(OldName); });
    }
    if (entry) {
        vb::ResumeNext([&] { entry->ProjectRenamed(OldName, newName, oG.PathSeparator()); });
        vb::ResumeNext([&] { entry->SetKey(newName); });
    }
    // The pending entry follows only when it was made in this very project, not in a copy of it.
    const auto pending = oG.CurrentHistProject();
    if (pending == VBProject || (!pending && wasShown)) RenamePendingHistItem(oG, OldName, newName);
    if (!entry || projects->Shown(*entry)) ShowState(newName);
    // A name changed in letter case only is the same name: the project keeps its place.
    if (wasShown && !vbide::SameName(OldName, newName)) ShowNextOfName(OldName);
}

// The task list and the workbench take the shown state of the name in, and its colour marks reach
// the explorer.
void CPrjHandler::ShowState(const std::string& name) {
    auto& oG = vb::Need(oG_);
    vb::ResumeNext([&] { vb::Need(oG.Agenda()).ProjectAdded(name); });
    vb::ResumeNext([&] { vb::Need(oG.Workbench()).ProjectAdded(name); });
    vb::ResumeNext([&] { vb::Need(ShownEntry(oG, name).ColoredItems()).ApplyColor(oG.Explorer()); });
}

// The shown project of a name has gone (closed or renamed): a project of that name still open takes
// its place in the explorer and the lists.
void CPrjHandler::ShowNextOfName(const std::string& name) {
    auto& oG = vb::Need(oG_);
    const auto projects = oG.LoadedProjects();
    const auto next = projects ? projects->ShownItem(name) : nullptr;
    if (!next) return;
    if (ExplorerScanned()) {
        if (const auto project = next->Project()) vb::ResumeNext([&] { vb::Need(oG.Explorer()).AddProject(project); });
    }
    ShowState(name);
}

void CPrjHandler::PrjHandler_ItemActivated(const vbide::VBProjectPtr& /*VBProject*/) {
    MovePendingHistItem(vb::Need(oG_));
}

void CPrjHandler::RemoveProjectFromCombo(const std::string& sName) {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Explorer()).RemoveStringFromCombo(sName); });
}

}  // namespace core
