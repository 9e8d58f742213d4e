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

VBProjectPtr VBProjects::Open(const std::string& nativePath, const GroupOpening* group) {
    // A second copy of an open project would be saved over the first one's edits, and a project
    // file that is another project's component or the group file over that file's own text.
    {
        FileOwners held = Owners(true);
        if (group) held.Add(group->groupFile, "the project group");
        held.CheckFree(nativePath);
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
    // Other projects' components are left out: projects of a group often share one module file, and
    // each loads it as the IDE does (a save of one copy is asked about by the other's, as a change
    // made by another program is).
    FileOwners owners = Owners(false);
    if (group) owners.Add(group->groupFile, "the project group");
    owners.Add(nativePath, "project '" + project->Name() + "'");
    if (group) {
        for (const auto& other : group->projectFiles) owners.Add(other, "a project of the group");
    }
    project->LoadComponents(owners);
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

FileOwners VBProjects::Owners(bool components) const {
    FileOwners owners;
    if (group_) owners.Add(group_->NativePath(), "the project group");
    for (const auto& p : items_) {
        owners.Add(p->nativePath_, "project '" + p->Name() + "'");
        if (!components) continue;
        for (const auto& c : *p->VBComponents()) {
            if (!IsDocument(*c)) owners.Add(c->nativePath_, ComponentOwner(*c, *p), c->disk_.Stamp());
        }
    }
    return owners;
}

std::string VBProjects::HolderOf(const std::string& nativePath, const VBComponent* writer) const {
    // Project and group files are few: each is looked at on disk.  A component's file is known by
    // its identity as last read or written, without a call to the system for each of thousands.
    FileOwners files;
    if (group_) files.Add(group_->NativePath(), "the project group");
    for (const auto& p : items_) files.Add(p->nativePath_, "project '" + p->Name() + "'");
    if (const std::string* owner = files.Find(nativePath)) return *owner;
    const fso::FileStamp stamp = fso::StampOf(nativePath);
    const auto holds = [&](const VBComponent& c) {
        const fso::FileStamp& held = c.disk_.Stamp();
        return c.nativePath_ == nativePath || (stamp.exists && held.exists && held.dev == stamp.dev && held.ino == stamp.ino);
    };
    // A module shared by several projects is the writer's own file too: saving it there is no
    // taking of another's file.
    if (writer && !writer->nativePath_.empty() && holds(*writer)) return {};
    const auto writerCollection = writer ? writer->Collection() : nullptr;
    for (const auto& p : items_) {
        if (writerCollection && p->VBComponents() == writerCollection) continue;
        for (const auto& c : *p->VBComponents()) {
            if (IsDocument(*c) || c->nativePath_.empty()) continue;
            if (holds(*c)) return ComponentOwner(*c, *p);
        }
    }
    return {};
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
    for (auto& e : group->Entries()) {
        const bool isStart = GroupFile::IsStartupLine(e.text);
        if (!isStart && !GroupFile::IsProjectLine(e.text)) continue;
        try {
            auto p = Open(ResolvePath(folder, Unquote(ProjectFile::ValueOf(e.text))), &opening);
            e.project = p;
            e.linked = true;
            opened.push_back(p);
            if (!first) first = p;
            if (isStart && !startup) startup = p;
        } catch (const vb::Error& err) {
            errors.push_back(e.text + ": " + err.Description());
        }
    }
    group_ = std::move(group);
    groupDisk_ = seen;
    groupErrors_ = std::move(errors);
    if (startup) start_ = startup;
    Announce(opened);
    return startup ? startup : first;
}

void VBProjects::Remove(const VBProjectPtr& project) {
    const auto it = std::find(items_.begin(), items_.end(), project);
    if (!project || it == items_.end()) throw vb::Error(vb::kErrInvalidCall, "The project is not open");
    items_.erase(it);
    if (items_.empty()) {
        // With the last project the group is closed too: a later "save all" must not write the
        // projects opened next into the old group's file.
        group_.reset();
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

void VBProjects::SaveGroupAs(const std::string& fileName) {
    const std::string native = AbsolutePath(ToNativePath(fileName));
    for (const auto& p : items_) {
        if (p->FileName().empty()) throw vb::Error(vb::kErrInvalidCall, "Save project '" + p->Name() + "' first");
    }
    const bool sameFile = group_ && native == group_->NativePath();
    if (!sameFile) {
        if (const std::string holder = HolderOf(native); !holder.empty()) FileOwners::Refuse(native, holder);
    }
    if (!group_) {
        group_ = GroupFile::Parse("VBGROUP 5.0\r\n", native);
    }
    const std::string bytes = group_->Save(items_, start_.lock(), FolderOf(native));
    if (!fso::FolderExists(FolderOf(native))) throw vb::Error(vb::kErrPathNotFound);
    std::optional<fso::FileStamp> judged;
    if (sameFile) judged = ConfirmOverwrite(native, groupDisk_);
    const auto vbe = VBE();
    // The group file belongs to no one project: its events name Nothing.
    Events::WriteFile(vbe ? vbe->RaisingEvents() : nullptr, nullptr, vbext_ft_GroupProject, ToIdePath(native), [&] {
        WriteUserFile(native, bytes, &groupDisk_, judged);
        group_->SetNativePath(native);
    });
}

}  // namespace vbide
