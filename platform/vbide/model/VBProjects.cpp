#include "platform/vbide/model/VBProjects.h"

#include <algorithm>

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/files/GroupFile.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/files/UserFiles.h"
#include "platform/vbide/model/VBProject.h"

namespace vbide {
namespace {

bool EndsWithNoCase(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && SameName(std::string_view(s).substr(s.size() - tail.size()), tail);
}

}  // namespace

VBProjects::VBProjects(std::weak_ptr<vbide::VBE> vbe) : vbe_(std::move(vbe)) {}
VBProjects::~VBProjects() = default;

VBProjectPtr VBProjects::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

VBProjectPtr VBProjects::Item(const std::string& name) const {
    auto p = Find(name);
    if (!p) throw vb::Error(vb::kErrSubscript);
    return p;
}

VBProjectPtr VBProjects::Find(const std::string& name) const noexcept {
    for (const auto& p : items_) {
        if (SameName(p->Name(), name)) return p;
    }
    return nullptr;
}

std::string VBProjects::UniqueProjectName() const {
    for (long n = 1;; ++n) {
        const std::string name = "Project" + std::to_string(n);
        if (!Find(name)) return name;
    }
}

VBProjectPtr VBProjects::Add(long projectType) {
    if (projectType < vbext_pt_StandardExe || projectType > vbext_pt_ActiveXControl) {
        throw vb::Error(vb::kErrInvalidCall);
    }
    auto project = std::make_shared<VBProject>(weak_from_this(), ProjectFile::New(projectType, UniqueProjectName()), "");
    project->components_ = std::make_shared<VBComponents>(project);
    project->MarkDirty();
    items_.push_back(project);
    if (!start_.lock()) start_ = project;
    Announce({project});
    return project;
}

VBProjectPtr VBProjects::Open(const std::string& nativePath, Since kept) {
    // A second copy of an open project would be saved over the first one's edits, and a project
    // file that is another project's component or the group file over that file's own text.
    RefreshKept(kept);
    for (const FileOwners::Holder* h : files_.HoldersOf(nativePath, fso::StampOf(nativePath))) {
        // The group's projects are listed before they open, this one among them.
        if (h->kind != FileOwners::Kind::ProjectOfGroup) FileOwners::Refuse(nativePath, OwnerName(*h));
    }
    DiskVersion seen;
    auto file = ProjectFile::Parse(ReadUserFile(nativePath, &seen));
    // The name goes into file names, keys and the project file itself: it must be one the IDE
    // would accept from the user.
    if (file->Has("Name") && !IsIdentifier(file->Value("Name"))) {
        throw vb::Error(kErrBadFileFormat,
                        "'" + ToIdePath(nativePath) + "': invalid project name '" + file->Value("Name") + "'");
    }
    auto project = std::make_shared<VBProject>(weak_from_this(), std::move(file), nativePath);
    project->disk_ = seen;
    project->components_ = std::make_shared<VBComponents>(project);
    // Held before its components load: none of them may be the project's own file.
    HoldFiles(*project);
    try {
        project->LoadComponents(*this);
    } catch (...) {
        ReleaseFiles(*project);
        throw;
    }
    items_.push_back(project);
    if (!start_.lock()) start_ = project;
    return project;
}

namespace {

bool IsDocument(const VBComponent& c) {
    return c.Type() == vbext_ct_ResFile || c.Type() == vbext_ct_RelatedDocument;
}

std::string ComponentOwner(const VBComponent& c, const VBProject& p) {
    return "component '" + c.Name() + "' of project '" + p.Name() + "'";
}

}  // namespace

std::string VBProjects::OwnerName(const FileOwners::Holder& h) const {
    switch (h.kind) {
        case FileOwners::Kind::Group: return "the project group";
        case FileOwners::Kind::ProjectOfGroup: return "a project of the group";
        case FileOwners::Kind::Project: return "project '" + static_cast<const VBProject*>(h.key)->Name() + "'";
        case FileOwners::Kind::Kept:
            return h.project ? h.what + " of project '" + static_cast<const VBProject*>(h.project)->Name() + "'" : h.what;
        case FileOwners::Kind::Component:
            return ComponentOwner(*static_cast<const VBComponent*>(h.key), *static_cast<const VBProject*>(h.project));
    }
    return h.what;
}

void VBProjects::HoldFiles(const VBProject& project) {
    files_.Hold({FileOwners::Kind::Project, &project, &project, {}}, project.nativePath_, project.disk_.Stamp());
    if (!companionOf_) return;
    const std::string companion = project.nativePath_.empty() ? std::string() : companionOf_(project.nativePath_);
    files_.Hold({FileOwners::Kind::Kept, &project, &project, companionWhat_}, companion,
                companion.empty() ? fso::FileStamp() : fso::StampOf(companion));
}

void VBProjects::HoldFile(const VBComponent& component) {
    const auto coll = component.Collection();
    const auto project = coll ? coll->Parent() : nullptr;
    if (!project || IsDocument(component)) return;
    files_.Hold({FileOwners::Kind::Component, &component, project.get(), {}}, component.nativePath_,
                component.disk_.Stamp());
}

void VBProjects::ReleaseFile(const VBComponent& component) {
    files_.Release(FileOwners::Kind::Component, &component);
}

void VBProjects::ReleaseFiles(const VBProject& project) {
    files_.Release(FileOwners::Kind::Project, &project);
    files_.Release(FileOwners::Kind::Kept, &project);
    for (const auto& c : *project.components_) ReleaseFile(*c);
}

void VBProjects::RefreshKept(Since since) const {
    const std::uint64_t writes = fso::FilesPutInPlace();
    if (since == Since::OurWrites && keptTakenAt_ == writes) return;
    keptTakenAt_ = writes;
    for (const FileOwners::Holder* h : files_.All(FileOwners::Kind::Kept)) {
        const std::string* path = files_.PathOf(FileOwners::Kind::Kept, h->key);
        if (!path) continue;
        const std::string where = *path;
        files_.Hold(FileOwners::Holder(*h), where, fso::StampOf(where));
    }
}

void VBProjects::KeepFile(const std::string& id, const std::string& nativePath, const std::string& what) {
    auto& kept = kept_[id];
    if (!kept) kept = std::make_unique<KeptFile>();
    kept->path = nativePath.empty() ? nativePath : AbsolutePath(nativePath);
    kept->what = what;
    files_.Hold({FileOwners::Kind::Kept, kept.get(), nullptr, what}, kept->path,
                kept->path.empty() ? fso::FileStamp() : fso::StampOf(kept->path));
}

void VBProjects::KeepBesideProjects(std::function<std::string(const std::string&)> companionOf,
                                    const std::string& what) {
    companionOf_ = std::move(companionOf);
    companionWhat_ = what;
    for (const auto& p : items_) HoldFiles(*p);
}

fso::FileStamp VBProjects::CheckFree(const std::string& nativePath, const VBProject& loading) const {
    const fso::FileStamp stamp = fso::StampOf(nativePath);
    for (const FileOwners::Holder* h : files_.HoldersOf(nativePath, stamp)) {
        // Projects of a group often share one module file, and each loads it as the IDE does (a
        // save of one copy is taken by the others, or asked about where they have changes).
        if (h->kind == FileOwners::Kind::Component && h->project != &loading) continue;
        FileOwners::Refuse(nativePath, OwnerName(*h));
    }
    return stamp;
}

std::string VBProjects::HolderOf(const std::string& nativePath, const VBComponent* writer) const {
    // A component saved where it is meets an add-in's file only by the path or identity it was
    // checked under as it opened.
    if (!writer || nativePath != writer->nativePath_) RefreshKept();
    const auto holders = files_.HoldersOf(nativePath, fso::StampOf(nativePath));
    // A module shared by several projects is the writer's own file too: saving it there is no
    // taking of another's file.  Nothing but components may share a file with it.
    const VBProject* writerProject = nullptr;
    if (writer) {
        const auto coll = writer->Collection();
        writerProject = coll ? coll->Parent().get() : nullptr;
    }
    bool own = false;
    for (const FileOwners::Holder* h : holders) {
        if (h->kind != FileOwners::Kind::Component) return OwnerName(*h);
        if (h->key == writer) own = true;
    }
    if (own) return {};
    for (const FileOwners::Holder* h : holders) {
        if (writer && h->project == writerProject) continue;
        return OwnerName(*h);
    }
    return {};
}

std::vector<VBComponentPtr> VBProjects::SharersOf(const VBComponent& writer, const std::string& nativePath,
                                                  const std::optional<fso::FileStamp>& stamp) const {
    const auto coll = writer.Collection();
    const VBProject* writerProject = coll ? coll->Parent().get() : nullptr;
    std::vector<const FileOwners::Holder*> holders =
        files_.HoldersOf(nativePath, stamp ? *stamp : fso::StampOf(nativePath));
    if (nativePath == writer.nativePath_) {
        const auto more = files_.HoldersOf(nativePath, writer.disk_.Stamp());
        holders.insert(holders.end(), more.begin(), more.end());
    }
    std::vector<VBComponentPtr> sharers;
    for (const FileOwners::Holder* h : holders) {
        if (h->kind != FileOwners::Kind::Component || h->project == writerProject) continue;
        auto c = const_cast<VBComponent*>(static_cast<const VBComponent*>(h->key))->shared_from_this();
        if (std::find(sharers.begin(), sharers.end(), c) == sharers.end()) sharers.push_back(std::move(c));
    }
    return sharers;
}

void VBProjects::Announce(const std::vector<VBProjectPtr>& added) {
    const auto vbe = VBE();
    if (!vbe) return;
    const auto events = vbe->RaisingEvents();
    if (events) {
        for (const auto& p : added) events->ProjectAdded(p);
    }
    // The first project open becomes the active one.
    if (!vbe->ActiveVBProject() && !added.empty()) {
        vbe->active_ = added.front();
        CaptionInputs::Changed();
        if (events) events->ProjectActivated(added.front());
    }
}

VBProjectPtr VBProjects::AddFromFile(const std::string& fileName) {
    const std::string native = AbsolutePath(ToNativePath(fileName));
    if (!EndsWithNoCase(native, ".vbg")) {
        auto project = Open(native);
        Announce({project});
        return project;
    }

    DiskVersion seen;
    auto group = GroupFile::Parse(ReadUserFile(native, &seen), native);
    const std::string folder = FolderOf(native);
    std::vector<std::string> errors;
    std::vector<VBProjectPtr> opened;
    VBProjectPtr first;
    VBProjectPtr startup;
    GroupOpening opening{native, {}};
    for (const auto& e : group->Entries()) {
        if (GroupFile::IsStartupLine(e.text) || GroupFile::IsProjectLine(e.text)) {
            opening.projectFiles.push_back(ResolvePath(folder, Unquote(ProjectFile::ValueOf(e.text))));
        }
    }
    // The group's files are taken before its projects open: a component must not be any of them,
    // even of a project the group opens later.
    struct Opening {
        FileOwners& files;
        const GroupOpening& group;
        ~Opening() {
            files.Release(FileOwners::Kind::Group, &group);
            for (const auto& file : group.projectFiles) files.Release(FileOwners::Kind::ProjectOfGroup, &file);
        }
    } held{files_, opening};
    files_.Hold({FileOwners::Kind::Group, &opening, nullptr, {}}, native, seen.Stamp());
    for (const auto& file : opening.projectFiles)
        files_.Hold({FileOwners::Kind::ProjectOfGroup, &file, nullptr, {}}, file, fso::StampOf(file));
    // Taken once for the whole group: every project opened would otherwise stat every add-in's
    // file again, the companion files of all projects opened before it among them.
    RefreshKept();
    for (auto& e : group->Entries()) {
        const bool isStart = GroupFile::IsStartupLine(e.text);
        if (!isStart && !GroupFile::IsProjectLine(e.text)) continue;
        try {
            auto p = Open(ResolvePath(folder, Unquote(ProjectFile::ValueOf(e.text))), Since::OurWrites);
            e.project = p;
            e.linked = true;
            opened.push_back(p);
            if (!first) first = p;
            if (isStart && !startup) startup = p;
        } catch (const vb::Error& err) {
            errors.push_back(ProjectFile::NotLoaded(e.text, err.Description()));
        }
    }
    group_ = std::move(group);
    groupDisk_ = seen;
    groupErrors_ = std::move(errors);
    files_.Hold({FileOwners::Kind::Group, this, nullptr, {}}, group_->NativePath(), groupDisk_.Stamp());
    if (startup) start_ = startup;
    // Projects open before the group are added to it: its save would write them in.
    group_->Settle(opened, startup ? startup : first);
    Announce(opened);
    return startup ? startup : first;
}

void VBProjects::Remove(const VBProjectPtr& project) {
    const auto it = std::find(items_.begin(), items_.end(), project);
    if (!project || it == items_.end()) throw vb::Error(vb::kErrInvalidCall, "The project is not open");
    items_.erase(it);
    ReleaseFiles(*project);
    if (items_.empty()) {
        // With the last project the group is closed too: a later "save all" must not write the
        // projects opened next into the old group's file.
        group_.reset();
        files_.Release(FileOwners::Kind::Group, this);
        groupDisk_ = DiskVersion();
        groupErrors_.clear();
    }
    if (start_.lock() == project) {
        start_.reset();
        if (!items_.empty()) start_ = items_.front();
    }
    const auto vbe = VBE();
    const auto wasActive = vbe ? vbe->ActiveVBProject() : nullptr;
    if (vbe && vbe->HasSession()) {
        for (const auto& c : *project->VBComponents()) vbe->Session()->CloseWindowsOf(*c);
    }
    if (vbe) vbe->Forget(*project);
    project->collection_.reset();
    CaptionInputs::Changed();
    if (const auto events = vbe ? vbe->RaisingEvents() : nullptr) {
        events->ProjectRemoved(project);
        // The IDE moves on to another project when the active one closes.
        const auto active = vbe->ActiveVBProject();
        if (active && active != wasActive) events->ProjectActivated(active);
    }
}

VBProjectPtr VBProjects::StartProject() const {
    return start_.lock();
}

void VBProjects::SetStartProject(const VBProjectPtr& project) {
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    if (std::find(items_.begin(), items_.end(), project) == items_.end()) {
        throw vb::Error(vb::kErrInvalidCall, "The project is not open");
    }
    start_ = project;
}

std::string VBProjects::GroupFileName() const {
    return group_ ? ToIdePath(group_->NativePath()) : std::string();
}

bool VBProjects::GroupIsDirty() const {
    if (items_.size() < 2) return false;
    return !group_ || group_->Changed(items_, start_.lock());
}

std::string VBProjects::GroupTextAsSaved() const {
    if (group_) return group_->Text(items_, start_.lock(), FolderOf(group_->NativePath()));
    return GroupFile::Parse("VBGROUP 5.0\r\n", "")->Text(items_, start_.lock(), "");
}

void VBProjects::SaveGroupAs(const std::string& fileName) {
    const std::string native = AbsolutePath(ToNativePath(fileName));
    for (const auto& p : items_) {
        if (p->FileName().empty()) throw vb::Error(vb::kErrInvalidCall, "Save project '" + p->Name() + "' first");
    }
    const bool sameFile = group_ && native == group_->NativePath();
    if (!sameFile) {
        if (const std::string holder = HolderOf(native); !holder.empty()) FileOwners::RefuseSave(native, holder);
    }
    const std::string folder = FolderOf(native);
    if (!fso::FolderExists(folder)) {
        throw vb::Error(vb::kErrPathNotFound, "Path not found: '" + ToIdePath(folder) +
                                                  "' (the folder does not exist: make it first, or give the group a "
                                                  "file in a folder that exists)");
    }
    // A group never saved takes its file once it is written: a save that fails leaves it as it was,
    // still never saved, and the next save asks for its file again.
    std::unique_ptr<GroupFile> fresh = group_ ? nullptr : GroupFile::Parse("VBGROUP 5.0\r\n", native);
    GroupFile& group = group_ ? *group_ : *fresh;
    const std::string bytes = group.Text(items_, start_.lock(), folder);
    std::optional<fso::FileStamp> judged;
    if (sameFile) judged = ConfirmOverwrite(native, groupDisk_);
    const auto vbe = VBE();
    // The group file belongs to no one project: its events name Nothing.
    Events::WriteFile(vbe ? vbe->RaisingEvents() : nullptr, nullptr, vbext_ft_GroupProject, ToIdePath(native), [&] {
        WriteUserFile(native, bytes, &groupDisk_, judged);
        group.Save(items_, start_.lock(), folder);
        group.SetNativePath(native);
        if (fresh) group_ = std::move(fresh);
        files_.Hold({FileOwners::Kind::Group, this, nullptr, {}}, native, groupDisk_.Stamp());
    });
}

}  // namespace vbide
