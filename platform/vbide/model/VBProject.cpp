#include "platform/vbide/model/VBProject.h"

#include <filesystem>
#include <optional>
#include <unordered_set>

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vb/RunEnding.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/files/FileOwners.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/files/RefusedFiles.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/files/UserFiles.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

const char* ExtensionOf(long type) {
    switch (type) {
        case vbext_ct_StdModule: return ".bas";
        case vbext_ct_ClassModule: return ".cls";
        case vbext_ct_PropPage: return ".pag";
        case vbext_ct_UserControl: return ".ctl";
        case vbext_ct_DocObject: return ".dob";
        case vbext_ct_ActiveXDesigner: return ".dsr";
        default: return ".frm";
    }
}

// Where SaveAs of a project into `folder` puts a component never saved.
std::string PathOfNew(const std::string& folder, const VBComponent& c) {
    return (std::filesystem::path(folder) / (c.Name() + ExtensionOf(c.Type()))).string();
}

// The line `e` reads in a project file in `folder` once its component `c` is at `path`: rewritten
// only when its name or path no longer say what they said.
std::string LineFor(const ProjectFile::Entry& e, const VBComponent& c, const std::string& folder,
                    const std::string& path) {
    const std::string_view key = ProjectFile::KeyOf(e.text);
    const std::string_view value = ProjectFile::ValueOf(e.text);
    const bool named = c.Type() == vbext_ct_StdModule || c.Type() == vbext_ct_ClassModule;
    const bool sameName = !named || ProjectFile::NameOfValue(key, value) == c.Name();
    const auto wasAt = (std::filesystem::path(folder) / ToNativePath(ProjectFile::PathOfValue(key, value))).lexically_normal();
    const bool samePath = SameName(wasAt.string(), path);
    if (sameName && samePath) return e.text;
    return ProjectFile::ComponentLine(c.Type(), c.Name(), folder.empty() ? ToIdePath(path) : RelativeIdePath(folder, path));
}

}  // namespace

VBProject::VBProject(std::weak_ptr<VBProjects> collection, std::unique_ptr<ProjectFile> file, std::string nativePath)
    : collection_(std::move(collection)),
      file_(std::move(file)),
      nativePath_(std::move(nativePath)),
      name_(file_->Value("Name")) {}

VBProject::~VBProject() = default;

std::string VBProject::Name() const {
    return name_.empty() ? "Project1" : name_;
}

void VBProject::SetName(const std::string& name) {
    if (!IsIdentifier(name)) throw vb::Error(vb::kErrInvalidCall, "Invalid project name '" + name + "'");
    if (name == Name()) return;
    const std::string oldName = Name();
    file_->SetValue("Name", "\"" + name + "\"");
    name_ = file_->Value("Name");
    CaptionInputs::Changed();
    dirty_ = true;
    if (const auto events = RaisingEvents()) events->ProjectRenamed(shared_from_this(), oldName);
}

std::shared_ptr<Events> VBProject::RaisingEvents() const {
    const auto projects = Collection();
    const auto vbe = projects ? projects->VBE() : nullptr;
    return vbe ? vbe->RaisingEvents() : nullptr;
}

long VBProject::Type() const {
    if (!typeAvailable_) throw vb::Error(vb::kErrInvalidCall, "The project's type is not available yet");
    return ProjectFile::ProjectTypeOfWord(file_->Value("Type"));
}

void VBProject::SetType(long projectType) {
    if (projectType < vbext_pt_StandardExe || projectType > vbext_pt_ActiveXControl) {
        throw vb::Error(vb::kErrInvalidCall);
    }
    if (file_->Has("Type") && ProjectFile::ProjectTypeOfWord(file_->Value("Type")) == projectType) return;
    file_->SetValue("Type", ProjectFile::TypeWord(projectType));
    dirty_ = true;
}

std::string VBProject::FileName() const {
    return ToIdePath(nativePath_);
}

std::string VBProject::FolderPath() const {
    return nativePath_.empty() ? std::string() : FolderOf(nativePath_);
}

bool VBProject::IsDirty() const {
    if (dirty_) return true;
    for (const auto& c : *components_) {
        if (c->IsDirty()) return true;
    }
    return false;
}

void VBProject::LoadComponents(const VBProjects& projects) {
    const std::string folder = FolderPath();
    auto& entries = file_->Entries();
    const std::size_t end = file_->SectionStart();
    std::unordered_set<std::string> names;  // a project of thousands of components must not look up linearly
    for (std::size_t i = 0; i < end; ++i) {
        const std::string_view key = ProjectFile::KeyOf(entries[i].text);
        const long type = ProjectFile::ComponentTypeOfKey(key);
        if (type == 0) continue;
        const std::string_view value = ProjectFile::ValueOf(entries[i].text);
        const std::string relative = ProjectFile::PathOfValue(key, value);
        try {
            VBComponentPtr c;
            if (type == vbext_ct_ResFile || type == vbext_ct_RelatedDocument) {
                const std::string path = ResolvePath(folder, relative);
                projects.CheckFree(path, *this);
                c = VBComponent::Document(components_, type, path);
            } else {
                // A file open already is refused before it is read: this component's saves would
                // write over that file's own text.
                const std::string name = ProjectFile::NameOfValue(key, value);
                const std::string direct = DirectPath(folder, relative);
                try {
                    projects.CheckFree(direct, *this);
                    c = VBComponent::Load(components_, type, direct, name);
                } catch (const vb::Error& e) {
                    // Only a file not found under the name as written is looked for without case.
                    const std::string found = e.Number() == vb::kErrFileNotFound ? ResolvePath(folder, relative) : direct;
                    if (found == direct) throw;
                    projects.CheckFree(found, *this);
                    c = VBComponent::Load(components_, type, found, name);
                }
            }
            if (!names.insert(NameKey(c->Name())).second) {
                throw vb::Error(vb::kErrInvalidCall, "Name conflicts with an existing component: '" + c->Name() + "'");
            }
            entries[i].component = c;
            components_->Append(std::move(c));
        } catch (const vb::Error& e) {
            loadErrors_.push_back(ProjectFile::NotLoaded(entries[i].text, e.Description()));
        }
    }
}

void VBProject::SaveAs(const std::string& fileName) {
    const std::string native = AbsolutePath(ToNativePath(fileName));
    const std::string folder = FolderOf(native);
    if (!fso::FolderExists(folder)) throw vb::Error(vb::kErrPathNotFound, "Path not found: '" + ToIdePath(folder) + "'");

    // Components are written first so that the project file names the files that exist.  One the
    // user keeps as another program left it still exists, under its old name.
    std::optional<vb::Error> kept;
    // One that cannot be written is listed, and the save goes on with the others.
    RefusedFiles refused;
    for (const auto& c : *components_) {
        // A program asked to end stops between two files: the project file, written last, is left
        // to name the files as they were, and what is left changed is kept as the way out keeps it.
        if (vb::RunEnding::Reason() != 0)
            throw vb::Error(kErrWriteCancelled, "The save stopped: the program is ending");
        try {
            if (c->NativePath().empty()) {
                c->SaveAs(ToIdePath(PathOfNew(folder, *c)));
            } else if (c->IsDirty()) {
                c->SaveAs(ToIdePath(c->NativePath()));
            }
        } catch (const vb::Error& e) {
            if (e.Number() == kErrWriteCancelled) throw;
            if (e.Number() == kErrOverwriteDeclined) {
                if (!kept) kept = e;
            } else {
                refused.Add(c->FileNames(1).empty() ? ToIdePath(PathOfNew(folder, *c)) : c->FileNames(1), c->Name(), e);
            }
        }
    }
    // The project file names each component's file: one that has none yet cannot be named.
    std::string unnamed;
    for (const auto& c : *components_) {
        if (c->NativePath().empty() && c->Type() != vbext_ct_ResFile && c->Type() != vbext_ct_RelatedDocument)
            unnamed = c->Name();
    }
    if (unnamed.empty()) {
        WriteProjectFile(native);
    } else {
        refused.Add(ToIdePath(native), Name(),
                    vb::Error(vb::kErrInvalidCall, "The project file of " + Name() + " is not written: its " + unnamed +
                                                       " has not been saved yet, and it would name no file for it"));
    }
    if (!refused.Empty()) throw refused.AsError();
    if (kept) throw *kept;
}

std::string VBProject::TextAsSaved() const {
    const std::string folder = FolderPath();
    ProjectFile saved = *file_;
    for (auto& e : saved.Entries()) {
        const auto c = e.component.lock();
        if (!c) continue;
        e.text = LineFor(e, *c, folder, c->NativePath().empty() ? PathOfNew(folder, *c) : c->NativePath());
    }
    return saved.Save();
}

bool VBProject::FileDiffersFromSave() const {
    if (nativePath_.empty()) return true;
    const std::string text = TextAsSaved();
    // While the file is still the version last read or written here, that version's hash answers:
    // no read of the file, which a list of a group's changed projects would pay once per project.
    if (disk_.Known() && disk_.Compare(nativePath_) == DiskVersion::Now::Same) return !disk_.Holds(text);
    // Another program saved it (or it is gone): what it holds now is all that can tell.
    std::string onDisk;
    return !fso::ReadFile(nativePath_, onDisk) || onDisk != text;
}

void VBProject::WriteProjectFile(const std::string& native) {
    const std::string folder = FolderOf(native);
    if (!fso::FolderExists(folder)) throw vb::Error(vb::kErrPathNotFound, "Path not found: '" + ToIdePath(folder) + "'");
    if (native != nativePath_) {
        if (const auto projects = Collection()) {
            if (const std::string holder = projects->HolderOf(native); !holder.empty())
                FileOwners::RefuseSave(native, holder);
        }
    }
    for (auto& e : file_->Entries()) {
        if (const auto c = e.component.lock()) e.text = LineFor(e, *c, folder, c->NativePath());
    }
    std::optional<fso::FileStamp> judged;
    if (native == nativePath_) judged = ConfirmOverwrite(native, disk_);
    Events::WriteFile(RaisingEvents(), shared_from_this(), vbext_ft_Project, ToIdePath(native), [&] {
        WriteUserFile(native, file_->Save(), &disk_, judged);
        // Before AfterWriteFile: its sinks read the project's new FileName.
        nativePath_ = native;
        dirty_ = false;
        if (const auto projects = Collection()) projects->HoldFiles(*this);
    });
}

}  // namespace vbide
