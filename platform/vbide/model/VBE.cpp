/*
 * The IDE root: the open projects, weak links to the active project and the selected component,
 * and a session made on first use. Select, Forget and SetActiveVBProject keep these links
 * consistent and mark caption inputs changed. RaisingEvents gives events only while a session
 * exists and has not ended. The window, pane, command bar, event, add-in and display accessors go
 * through Session(), which creates it.
 */
#include "platform/vbide/model/VBE.h"

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {

VBE::VBE() = default;

VBE::~VBE() = default;

// Built in two steps because the projects collection is given the VBE's own shared pointer, which
// exists only once vbe holds it.
VBEPtr VBE::Create() {
    VBEPtr vbe(new VBE());
    vbe->projects_ = std::make_shared<vbide::VBProjects>(vbe);
    return vbe;
}

VBProjectPtr VBE::ActiveVBProject() const {
    return active_.lock();
}

// An already-active project returns early, so ProjectActivated is not raised twice.
void VBE::SetActiveVBProject(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    if (project->Collection() != projects_) throw vb::Error(vb::kErrInvalidCall, "The project is not open in this IDE");
    if (active_.lock() == project) return;
    active_ = project;
    CaptionInputs::Changed();
    if (const auto events = RaisingEvents()) events->ProjectActivated(project);
}

VBComponentPtr VBE::SelectedVBComponent() const {
    return selected_.lock();
}

void VBE::Select(const VBComponentPtr& component) {
    CaptionInputs::Changed();
    selected_ = component;
    if (const auto coll = component->Collection()) {
        if (auto project = coll->Parent()) active_ = project;
    }
}

// If the forgotten project was active, the collection's first project becomes active, or none when
// the collection is empty. A selection with no collection, or in that project, is dropped.
void VBE::Forget(const VBProject& project) {
    CaptionInputs::Changed();
    if (active_.lock().get() == &project) {
        active_.reset();
        if (projects_->Count() > 0) active_ = projects_->Item(1);
    }
    if (const auto sel = selected_.lock()) {
        const auto coll = sel->Collection();
        if (!coll || coll->Parent().get() == &project) selected_.reset();
    }
}

// Uses shared_from_this, so the VBE must be owned by a shared_ptr, as Create makes it.
std::shared_ptr<IdeSession> VBE::Session() {
    if (!session_) IdeSession::Create(shared_from_this(), vbext_dm_MDI);
    return session_;
}

std::shared_ptr<Events> VBE::RaisingEvents() const {
    return session_ && !session_->Ended() ? session_->Events() : nullptr;
}

WindowsPtr VBE::Windows() { return Session()->Windows(); }
WindowPtr VBE::MainWindow() { return Session()->MainWindow(); }
CodePanesPtr VBE::CodePanes() { return Session()->CodePanes(); }
CodePanePtr VBE::CodePaneOf(const CodeModulePtr& module) { return Session()->PaneOf(module); }
CodePanePtr VBE::ActiveCodePane() { return Session()->ActiveCodePane(); }
office::CommandBarsPtr VBE::CommandBars() { return Session()->CommandBars(); }
std::shared_ptr<Events> VBE::Events() { return Session()->Events(); }
std::shared_ptr<AddIns> VBE::AddIns() { return Session()->AddIns(); }
long VBE::DisplayModel() { return Session()->DisplayModel(); }

// Session() is called to make sure a session exists before the pane is shown.
void VBE::SetActiveCodePane(const CodePanePtr& pane) {
    if (!pane) throw vb::Error(vb::kErrObjectRequired);
    Session();
    pane->Show();
}

}  // namespace vbide
