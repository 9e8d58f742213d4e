#pragma once
// One project: its .vbp file (every key kept in order, so an untouched file saves identically),
// its name and type, and its components.
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/files/DiskVersion.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Events;
class IdeSaver;
class ProjectFile;

class VBProject : public std::enable_shared_from_this<VBProject> {
public:
    // Projects come from VBProjects::Add / AddFromFile.
    VBProject(std::weak_ptr<VBProjects> collection, std::unique_ptr<ProjectFile> file,
              std::string nativePath);
    ~VBProject();
    VBProject(const VBProject&) = delete;
    VBProject& operator=(const VBProject&) = delete;

    // Name: a valid identifier (error 5 otherwise); renaming marks the project dirty.
    std::string Name() const;
    void SetName(const std::string& name);

    // vbext_pt_* (0 standard EXE .. 3 ActiveX control).  While the project is "not yet available"
    // (SetTypeAvailable(false), as while the IDE is still loading it) reading Type raises error 5.
    long Type() const;
    void SetType(long projectType);
    void SetTypeAvailable(bool available) { typeAvailable_ = available; }

    // The .vbp path in the IDE's form (backslashes); "" when the project was never saved.
    std::string FileName() const;

    VBComponentsPtr VBComponents() const { return components_; }
    VBProjectsPtr Collection() const { return collection_.lock(); }

    // Writes the .vbp as `fileName` (atomically) and every component file that is dirty or was never
    // saved; component paths in the .vbp are written relative to the new folder.  Untouched keys and
    // lines are written back as read.  Failure raises vb::Error (76 path not found, 75 access).  A
    // file another program changed since it was read or saved here is written only when the user
    // says so; one the user keeps leaves its component (or the project) changed, the other files are
    // still written, and kErrOverwriteDeclined is raised at the end.  A component file that cannot be
    // written (its line ends, a link in its place) is passed over too: the others are written, then
    // one error lists every such file with its reason (the project file among them when it would
    // name no file for a component never written).  A program asked to end
    // (vb::RunEnding) stops between two files with kErrWriteCancelled, the project file unwritten.
    void SaveAs(const std::string& fileName);
    // True when the project or any of its components changed since it was read or saved.
    bool IsDirty() const;
    void SetIsDirty(bool dirty) { dirty_ = dirty; }
    // The project file itself changed (its components aside).
    bool FileDirty() const { return dirty_; }

    // Problems met while loading (a missing or malformed component file), one line each, as the IDE
    // writes them to its load log.  Such components are not in VBComponents; their lines in the .vbp
    // are kept as read.
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

    // The parsed .vbp: every key and section in file order (startup object, references, ...).
    const ProjectFile& File() const { return *file_; }
    // The text SaveAs would write to the project's own file (a project never saved: to a file in no
    // folder): every component listed where it is, or, never saved, where SaveAs puts it.
    std::string TextAsSaved() const;
    // Whether a save would write other text than the project's file holds now (a project never
    // saved has no file to hold it).
    bool FileDiffersFromSave() const;

    // The events to raise for a change of this project; Nothing while no IDE session runs.
    std::shared_ptr<Events> RaisingEvents() const;

private:
    friend class vbide::VBProjects;
    friend class vbide::VBComponents;
    friend class vbide::VBComponent;
    friend class vbide::IdeSaver;

    // Loads the components the project file lists, each file the project lists, checked against the files `projects` hold
    // already (this project's own file among them).
    void LoadComponents(const VBProjects& projects);
    std::string FolderPath() const;  // native folder of the .vbp ("" when never saved)
    ProjectFile& MutableFile() { return *file_; }
    void MarkDirty() { dirty_ = true; }
    // SaveAs without the components: writes the project file alone (`native`: absolute), its
    // component lines brought up to date.  The IDE's save, which has written (or kept) every component first, ends with it.
    void WriteProjectFile(const std::string& native);

    std::weak_ptr<VBProjects> collection_;
    std::unique_ptr<ProjectFile> file_;
    std::string nativePath_;
    // The "Name" key's value, asked for on every lookup of a project by name.  Only SetName changes
    // that key: the other edits of the file rewrite or add keys of other names.
    std::string name_;
    VBComponentsPtr components_;
    std::vector<std::string> loadErrors_;
    bool typeAvailable_ = true;
    bool dirty_ = false;
    DiskVersion disk_;  // of nativePath_, as last read or written here
};

}  // namespace vbide
