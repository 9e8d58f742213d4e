#pragma once
// What a user does in the IDE (and what the program running the IDE does in a user's place), each
// raising the IDE's events in the IDE's order after the change has taken effect:
//
//   open a project or group     ItemAdded (each project), ItemActivated (the project opened)
//   add a project               ItemAdded, [component ItemAdded "Form1"], ItemActivated
//   close a project             ItemRemoved, ItemActivated (the new active project, if any)
//   rename a project            ItemRenamed(project, old name)
//   add a component             ItemAdded, [project ItemActivated], ItemSelected, ItemActivated
//   remove / rename a component ItemRemoved / ItemRenamed(component, old name)
//   rename a control            ItemRenamed(control, old name, old index)
//   select a component          [project ItemActivated], ItemSelected
//   activate a component        [project ItemActivated], [ItemSelected], ItemActivated
//   save                        RequestWriteFile / AfterWriteFile around every file written
//
// The square brackets mark events raised only when the thing changed (or, for "Form1", only for a
// standard EXE).  The object model's own Add, Remove, name setters, SaveAs and SetActiveVBProject
// raise the same events, so an add-in's change and a user's change look alike to the sinks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/files/RefusedFiles.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSaver;

class IdeSession;

class IdeOperations {
public:
    explicit IdeOperations(std::weak_ptr<IdeSession> session);

    // --- Projects ---
    // A .vbp or .vbg; the project opened (a group's start-up project) becomes the active one.
    VBProjectPtr OpenProject(const std::string& fileName);
    // A new project as the IDE's "Add Project" makes it (a standard EXE comes with "Form1").
    VBProjectPtr AddProject(long projectType);
    void CloseProject(const VBProjectPtr& project);
    // Closes every project (the group).
    void CloseAll();
    void RenameProject(const VBProjectPtr& project, const std::string& newName);
    void ActivateProject(const VBProjectPtr& project);

    // --- Components ---
    // The new component is selected in the project window and its designer (or code window) shown.
    VBComponentPtr AddComponent(const VBProjectPtr& project, long componentType);
    // Project > Remove.  A component with changes not saved is asked about first, as the IDE asks
    // about a changed file it closes: Yes saves it, No drops the changes, Cancel (or a save that
    // did not happen) keeps it; false when it stays.
    bool RemoveComponent(const VBComponentPtr& component);
    void RenameComponent(const VBComponentPtr& component, const std::string& newName);
    // Selects the component in the project window.
    void SelectComponent(const VBComponentPtr& component);
    // Shows the component's designer, or its code window when it has none, and gives it the focus.
    void ActivateComponent(const VBComponentPtr& component);
    // Renames a control on the component's designer (the Properties window's Name).
    void RenameControl(const VBComponentPtr& component, const VBControlPtr& control, const std::string& newName);
    // Opens the component's code window and gives it the focus ("View Code").
    CodePanePtr ViewCode(const VBComponentPtr& component);

    // --- Saving: false when the user cancelled a "Save File As" dialog or a sink a write, or kept a
    // file another program changed (see KeptFiles) ---
    bool SaveProject(const VBProjectPtr& project);
    bool SaveComponent(const VBComponentPtr& component);
    // Every project, then (with more than one project) the group file.
    bool SaveAll();
    // A project's file alone, not its components, and the group file alone: for a program that saves
    // the components one by one itself and goes on past one that cannot be written.
    bool SaveProjectFile(const VBProjectPtr& project);
    bool SaveGroupFile();
    // The files (in the IDE's form) the last save left unwritten because the user kept another
    // program's change to them.
    const std::vector<std::string>& KeptFiles() const { return kept_; }
    // Why each was kept, in a few words ("another program changed it").
    const std::map<std::string, std::string>& KeptWhy() const { return keptWhy_; }
    // The files the last save could not write, each with its error: it went on with the others.
    const RefusedFiles& Refused() const { return refused_; }

    // --- The user's program ---
    // Error 5 while running or with no project open.
    void StartProgram();
    // Error 5 when not running.
    void EndProgram();

    // --- The IDE's frame ---
    void SetDisplayModel(long displayModel);
    void ShowProjectWindow();

private:
    std::shared_ptr<IdeSession> Session() const;
    void ChangeActiveProject(const VBProjectPtr& project);
    std::vector<VBProjectPtr> OpenProjects() const;
    // One save: `step` writes with a saver of its own; the projects `covered` hear of its end.
    bool RunSave(const std::vector<VBProjectPtr>& covered, const std::function<bool(IdeSaver&)>& step);

    std::weak_ptr<IdeSession> session_;
    std::vector<std::string> kept_;
    std::map<std::string, std::string> keptWhy_;
    RefusedFiles refused_;
};

}  // namespace vbide
