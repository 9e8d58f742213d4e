#pragma once
// The open projects, in the order the IDE shows them (load order).  Items are 1-based; names
// compare without letter case.  A bad index or name raises error 9.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vbide/files/DiskVersion.h"
#include "platform/vbide/files/FileOwners.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class GroupFile;

class VBProjects : public std::enable_shared_from_this<VBProjects> {
public:
    using const_iterator = std::vector<VBProjectPtr>::const_iterator;

    explicit VBProjects(std::weak_ptr<vbide::VBE> vbe);
    ~VBProjects();
    VBProjects(const VBProjects&) = delete;
    VBProjects& operator=(const VBProjects&) = delete;

    long Count() const { return static_cast<long>(items_.size()); }
    VBProjectPtr Item(long index) const;
    VBProjectPtr Item(const std::string& name) const;
    // Non-throwing lookup: nullptr when there is no such project.
    VBProjectPtr Find(const std::string& name) const noexcept;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // A new, never saved project of the given type (vbext_pt_*), named "Project<n>".
    VBProjectPtr Add(long projectType);
    // Opens a project (.vbp) or a group (.vbg: every project of it, the group's start-up project
    // becomes StartProject).  Returns the project opened; for a group its start-up project (the first
    // one when the group names none).  A file that cannot be read or is not a project raises
    // vb::Error (53 missing, 321 not a project/group file).  Component files that fail to load leave
    // a partially loaded project (see VBProject::LoadErrors).
    VBProjectPtr AddFromFile(const std::string& fileName);
    void Remove(const VBProjectPtr& project);

    // Nothing when no project is open.  Setting a project that is not in the collection raises 5.
    VBProjectPtr StartProject() const;
    void SetStartProject(const VBProjectPtr& project);

    VBEPtr VBE() const { return vbe_.lock(); }

    // The group file the projects were opened from ("" when none); SaveGroupAs writes it (keys other
    // than the projects and the start-up project are kept as read).  The group file, when another
    // program changed it since it was read or saved here, is written only when the user says so
    // (kErrOverwriteDeclined otherwise).
    std::string GroupFileName() const;
    void SaveGroupAs(const std::string& fileName);
    // The name of a group never saved, as the IDE proposes its file ("Group1.vbg").
    static constexpr const char* kNewGroupName = "Group1";
    // Whether the group has changes that a save of it would write: two projects or more open and no
    // group file yet, or projects added, closed, saved under another name or made the start-up one
    // since the group file was read or written.  One project alone is no group: no save writes it.
    bool GroupIsDirty() const;
    // What a save of the group would write now (a group never saved names its projects by their
    // whole paths, as it has no folder yet).
    std::string GroupTextAsSaved() const;
    // Projects of the group that could not be opened, one line each (their lines stay in the group).
    const std::vector<std::string>& GroupLoadErrors() const { return groupErrors_; }

    // What holds the file at `nativePath` in this run, as FileOwners names it ("" for nothing): a
    // project's file, the group file, a file an add-in keeps, or a component's file of code (a
    // resource file or related document is only ever copied, so several may share one), the
    // components of `writer`'s own project aside when a component writes (two of one project may be
    // saved into one file), and those sharing `writer`'s own file (a module of several projects
    // saved where it is).  A save under a new name writes none of them: a component's text over a
    // project file, say, would be written over again by the project's own save, or keep it from
    // saving.
    std::string HolderOf(const std::string& nativePath, const VBComponent* writer = nullptr) const;

    // A file an add-in keeps for itself (its settings, its database), known to the add-in as `id`
    // (a second call with the same id moves it; an empty path lets it go): no project or component
    // opens it, and no save writes it.  `what` names it where it is refused ("the add-in's
    // settings file").
    void KeepFile(const std::string& id, const std::string& nativePath, const std::string& what);
    // The file an add-in keeps beside every project file: `companionOf` gives it for a project file
    // ("" for none), and `what` names it ("the add-in's companion file", said "... of project 'X'").
    void KeepBesideProjects(std::function<std::string(const std::string&)> companionOf, const std::string& what);

private:
    friend class VBProject;
    friend class VBComponents;
    friend class VBComponent;

    // The files of a group being opened, taken before its projects are: a component must not be
    // any of them, even of a project the group opens later.
    struct GroupOpening {
        std::string groupFile;
        std::vector<std::string> projectFiles;
    };

    enum class Since { Start, OurWrites };  // see RefreshKept
    VBProjectPtr Open(const std::string& nativePath, Since kept = Since::Start);
    // The owner table kept in step with the projects: what `project` (its file and the add-ins' file
    // beside it) and `component` hold now, or no longer.
    void HoldFiles(const VBProject& project);
    void HoldFile(const VBComponent& component);
    void ReleaseFile(const VBComponent& component);
    void ReleaseFiles(const VBProject& project);
    // The file at `nativePath`, about to be a component of `loading`, when nothing holds it but other
    // projects' components (a module a group's projects share); its stamp, for the component.
    fso::FileStamp CheckFree(const std::string& nativePath, const VBProject& loading) const;
    // The components of other projects than `writer`'s that hold the file `writer` is about to write
    // at `nativePath`; `stamp`, that file's stamp when the caller has just taken it.
    std::vector<VBComponentPtr> SharersOf(const VBComponent& writer, const std::string& nativePath,
                                          const std::optional<fso::FileStamp>& stamp = std::nullopt) const;
    std::string OwnerName(const FileOwners::Holder& holder) const;
    // The add-ins' files are written anew under the same name (a new inode each time): their
    // identity is taken again before a check that may meet them under another path.  `Since::Start`
    // takes it whatever happened (another program may have saved one since the last command);
    // `Since::OurWrites` only when this program has put a file in place since it was last taken,
    // for the checks of one command after its first (each project a group opens).
    void RefreshKept(Since since = Since::Start) const;

    // Raises ItemAdded for projects just opened (when the IDE runs) and makes the first of them the
    // active project when there was none (ItemActivated).
    void Announce(const std::vector<VBProjectPtr>& added);
    std::string UniqueProjectName() const;

    std::weak_ptr<vbide::VBE> vbe_;
    std::vector<VBProjectPtr> items_;
    std::weak_ptr<VBProject> start_;
    std::unique_ptr<GroupFile> group_;
    std::vector<std::string> groupErrors_;
    DiskVersion groupDisk_;  // of the group file, as last read or written here
    struct KeptFile {
        std::string path;
        std::string what;
    };
    std::map<std::string, std::unique_ptr<KeptFile>> kept_;
    std::function<std::string(const std::string&)> companionOf_;
    std::string companionWhat_;
    mutable FileOwners files_;  // who holds what, for the whole run
    mutable std::optional<std::uint64_t> keptTakenAt_;  // FilesPutInPlace() when RefreshKept last looked
};

}  // namespace vbide
