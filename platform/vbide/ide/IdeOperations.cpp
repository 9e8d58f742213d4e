/*
 * Carries out the IDE's user actions on the object model of a session it holds only weakly. Each
 * public method first gets the session through Session(), which raises invalid call once the
 * session is gone or has ended, then works through the VBE. Project and most component changes are
 * left to VBProjects and VBComponents, while selecting and activating raise ProjectActivated,
 * ComponentSelected and ComponentActivated here by comparing state before and after. Every save
 * passes through RunSave, which wraps one IdeSaver in a OneSave covering the projects involved and
 * copies the saver's kept and refused files into members read afterwards.
 */
#include "platform/vbide/ide/IdeOperations.h"

#include <functional>
#include <vector>

#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/ide/IdeSaver.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/Window.h"

namespace vbide {
namespace {

VBProjectPtr ProjectOf(const VBComponentPtr& component) {
    // A null component raises object required, and one whose collection has no parent project
    // raises invalid call, so component operations work only on components of an open project.
    if (!component) throw vb::Error(vb::kErrObjectRequired);
    const auto coll = component->Collection();
    const auto project = coll ? coll->Parent() : nullptr;
    if (!project) throw vb::Error(vb::kErrInvalidCall, "The component is not part of an open project");
    return project;
}

}  // namespace

IdeOperations::IdeOperations(std::weak_ptr<IdeSession> session) : session_(std::move(session)) {}

std::shared_ptr<IdeSession> IdeOperations::Session() const {
    auto s = session_.lock();
    // A destroyed session and one that has ended are both refused, so any operation after the IDE
    // ends raises invalid call instead of touching the old model.
    if (!s || s->Ended()) throw vb::Error(vb::kErrInvalidCall, "The IDE has ended");
    return s;
}

void IdeOperations::ChangeActiveProject(const VBProjectPtr& project) {
    // A null project leaves the active project as it is.
    if (project) Session()->VBE()->SetActiveVBProject(project);
}

// --- Projects ---

VBProjectPtr IdeOperations::OpenProject(const std::string& fileName) {
    const auto opened = Session()->VBE()->VBProjects()->AddFromFile(fileName);
    ChangeActiveProject(opened);
    return opened;
}

VBProjectPtr IdeOperations::AddProject(long projectType) {
    const auto project = Session()->VBE()->VBProjects()->Add(projectType);
    // The IDE's template for a standard EXE starts with a form.
    if (projectType == vbext_pt_StandardExe) project->VBComponents()->Add(vbext_ct_VBForm);
    ChangeActiveProject(project);
    return project;
}

void IdeOperations::CloseProject(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    Session()->VBE()->VBProjects()->Remove(project);
}

void IdeOperations::CloseAll() {
    const auto projects = Session()->VBE()->VBProjects();
    while (projects->Count() > 0) CloseProject(projects->Item(1));
}

void IdeOperations::RenameProject(const VBProjectPtr& project, const std::string& newName) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    // Called only to check that the IDE has not ended; its result is not needed.
    Session();
    project->SetName(newName);
}

void IdeOperations::ActivateProject(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    ChangeActiveProject(project);
}

// --- Components ---

VBComponentPtr IdeOperations::AddComponent(const VBProjectPtr& project, long componentType) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    Session();
    const auto component = project->VBComponents()->Add(componentType);
    ActivateComponent(component);
    return component;
}

bool IdeOperations::RemoveComponent(const VBComponentPtr& component) {
    const auto project = ProjectOf(component);
    Session();
    // FileNames(1) is empty for a component that was never saved.
    const std::string file = component->FileNames(1);
    // A new component the user never typed into holds nothing a save would keep.
    const auto code = component->CodeModule();
    // For example, a newly added module with no file and unchanged code is removed without a
    // question, even when the component is dirty.
    if (component->IsDirty() && (!file.empty() || (code && code->IsDirty()))) {
        // Named as the IDE names a file it closes: the file's own name, a new one by its name.
        const std::string shown = file.empty() ? component->Name() : file.substr(file.find_last_of("\\/") + 1);
        const long answer = forms::MsgBox("Save changes to the following files?\r\n\r\n" + shown,
                                          forms::vbYesNoCancel | forms::vbExclamation, kIdeMessageTitle);
        if (answer == forms::vbCancel) return false;
        // Cancel keeps the component, and so does a Yes whose save returns false; No falls through
        // and removes it with its changes.
        if (answer == forms::vbYes && !SaveComponent(component)) return false;
    }
    project->VBComponents()->Remove(component);
    return true;
}

void IdeOperations::RenameComponent(const VBComponentPtr& component, const std::string& newName) {
    ProjectOf(component);
    Session();
    component->SetName(newName);
}

void IdeOperations::SelectComponent(const VBComponentPtr& component) {
    const auto project = ProjectOf(component);
    const auto session = Session();
    const auto vbe = session->VBE();
    // Compared before Select, since Select itself makes the component's project the active one.
    const bool projectChanges = vbe->ActiveVBProject() != project;
    // Selecting in the project window makes the component's project the active one.
    vbe->Select(component);
    // The project event is raised only when the project changed, but ComponentSelected is raised
    // every time, even when the component was already selected.
    if (projectChanges) session->Events()->ProjectActivated(project);
    session->Events()->ComponentSelected(project, component);
}

void IdeOperations::ActivateComponent(const VBComponentPtr& component) {
    const auto project = ProjectOf(component);
    const auto session = Session();
    const auto vbe = session->VBE();
    const bool projectChanges = vbe->ActiveVBProject() != project;
    // Unlike SelectComponent, this raises ComponentSelected only when the selection really
    // changes.
    const bool selectionChanges = vbe->SelectedVBComponent() != component;
    vbe->Select(component);
    if (component->HasDesigner()) {
        session->DesignerWindow(component, true)->SetFocus();
    } else {
        // A resource file or related document has no window of the IDE's own.
        if (component->Type() == vbext_ct_StdModule || component->Type() == vbext_ct_ClassModule) {
            session->PaneOf(component->CodeModule())->Show();
        }
    }
    if (projectChanges) session->Events()->ProjectActivated(project);
    if (selectionChanges) session->Events()->ComponentSelected(project, component);
    // ComponentActivated is raised on every call, after the conditional project and selection
    // events.
    session->Events()->ComponentActivated(project, component);
}

void IdeOperations::RenameControl(const VBComponentPtr& component, const VBControlPtr& control,
                                  const std::string& newName) {
    ProjectOf(component);
    Session();
    component->RenameControl(control, newName);
}

CodePanePtr IdeOperations::ViewCode(const VBComponentPtr& component) {
    ProjectOf(component);
    // The pane is shown even for a component that has a designer.
    const auto pane = Session()->PaneOf(component->CodeModule());
    pane->Show();
    return pane;
}

// --- Saving ---

// Each save writes its files as one batch, so that finding what killed saves left behind reads each
// folder once, not once per file, and each folder is synced once, before the save returns.  The
// projects it covers hear of its end even when it had nothing to write: what the suite keeps of them
// is stored then.
bool IdeOperations::SaveProject(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    // The lambda holds project by reference; RunSave calls it before returning, so the reference
    // stays valid.
    return RunSave({project}, [&](IdeSaver& saver) { return saver.SaveProject(project); });
}

bool IdeOperations::SaveComponent(const VBComponentPtr& component) {
    const auto project = ProjectOf(component);
    // Only the component's own project is covered, so only it hears of this save's end.
    return RunSave({project}, [&](IdeSaver& saver) { return saver.SaveComponent(project, component); });
}

bool IdeOperations::SaveAll() {
    // Every project open at the call is covered, including ones with nothing to write.
    return RunSave(OpenProjects(), [](IdeSaver& saver) { return saver.SaveAll(); });
}

bool IdeOperations::SaveProjectFile(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    return RunSave({project}, [&](IdeSaver& saver) { return saver.SaveProjectFile(project); });
}

bool IdeOperations::SaveGroupFile() {
    return RunSave(OpenProjects(), [](IdeSaver& saver) { return saver.SaveGroupFile(); });
}

std::vector<VBProjectPtr> IdeOperations::OpenProjects() const {
    std::vector<VBProjectPtr> projects;
    // The projects are copied into a vector, so the covered list is fixed before the save step
    // runs.
    for (const auto& project : *Session()->VBE()->VBProjects()) projects.push_back(project);
    return projects;
}

// The files kept and refused are those of the last save only.
bool IdeOperations::RunSave(const std::vector<VBProjectPtr>& covered, const std::function<bool(IdeSaver&)>& step) {
    const auto session = Session();
    OneSave save(session->Events());
    for (const auto& project : covered) save.Covers(project);
    IdeSaver saver(*session);
    // The previous save's results are cleared before the step, so if the step throws, the members
    // hold empty lists rather than an older save's files.
    kept_.clear();
    keptWhy_.clear();
    refused_ = RefusedFiles();
    const bool saved = step(saver);
    kept_ = saver.Kept();
    keptWhy_ = saver.KeptWhy();
    refused_ = saver.Refused();
    // Reached only when the step returns without throwing, after the saver's results have been
    // copied.
    save.End();
    return saved;
}

// --- The user's program ---

void IdeOperations::StartProgram() {
    const auto session = Session();
    // A running program is refused before an empty project list is checked.
    if (session->RunMode()) throw vb::Error(vb::kErrInvalidCall, "The program is running");
    if (session->VBE()->VBProjects()->Count() == 0) throw vb::Error(vb::kErrInvalidCall, "No project is open");
    session->SetRunMode(true);
}

void IdeOperations::EndProgram() {
    const auto session = Session();
    if (!session->RunMode()) throw vb::Error(vb::kErrInvalidCall, "The program is not running");
    session->SetRunMode(false);
}

// --- The frame ---

void IdeOperations::SetDisplayModel(long displayModel) {
    // The session switches the model itself; this adds only the ended check.
    Session()->SetDisplayModel(displayModel);
}

void IdeOperations::ShowProjectWindow() {
    // The project window is shown by giving it the focus.
    Session()->ProjectWindow()->SetFocus();
}

}  // namespace vbide
