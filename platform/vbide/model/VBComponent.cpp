#include "platform/vbide/model/VBComponent.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/files/CarriedFile.h"
#include "platform/vbide/files/ComponentFile.h"
#include "platform/vbide/files/FileOwners.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSaver.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/files/UserFiles.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

bool IsDesignerType(long type) {
    return type == vbext_ct_VBForm || type == vbext_ct_VBMDIForm || type == vbext_ct_PropPage ||
           type == vbext_ct_UserControl || type == vbext_ct_DocObject || type == vbext_ct_ActiveXDesigner;
}

bool IsDocumentType(long type) {
    return type == vbext_ct_ResFile || type == vbext_ct_RelatedDocument;
}

// The binary file a designer keeps its pictures and property blobs in.
const char* CompanionExtension(long type) {
    switch (type) {
        case vbext_ct_VBForm:
        case vbext_ct_VBMDIForm: return ".frx";
        case vbext_ct_PropPage: return ".pgx";
        case vbext_ct_UserControl: return ".ctx";
        case vbext_ct_DocObject: return ".dox";
        case vbext_ct_ActiveXDesigner: return ".dsx";
        default: return "";
    }
}

}  // namespace

VBComponent::VBComponent(std::weak_ptr<VBComponents> collection, long type)
    : collection_(std::move(collection)), type_(type) {}

VBComponent::~VBComponent() = default;

VBComponentPtr VBComponent::Load(std::weak_ptr<VBComponents> collection, long type, const std::string& nativePath,
                                 const std::string& nameInProject) {
    DiskVersion seen;
    const std::string bytes = ReadUserFile(nativePath, &seen);
    VBComponentPtr c(new VBComponent(std::move(collection), type));
    c->nativePath_ = nativePath;
    c->disk_ = seen;
    c->Parse(bytes, ToIdePath(nativePath), nameInProject);
    return c;
}

VBComponentPtr VBComponent::FromText(std::weak_ptr<VBComponents> collection, long type, const std::string& bytes) {
    VBComponentPtr c(new VBComponent(std::move(collection), type));
    c->Parse(bytes, "new component");
    return c;
}

VBComponentPtr VBComponent::Document(std::weak_ptr<VBComponents> collection, long type, const std::string& nativePath) {
    VBComponentPtr c(new VBComponent(std::move(collection), type));
    c->nativePath_ = nativePath;
    c->name_ = FileNameOf(nativePath);
    return c;
}

void VBComponent::Parse(const std::string& bytes, const std::string& where, const std::string& nameIfUnnamed) {
    // Views into `bytes`, copied once into the module's own text; sized for lines of a few dozen
    // characters, so that it seldom grows while the file is split.
    std::vector<std::string_view> body;
    std::vector<LineEnd> ends;
    body.reserve(bytes.size() / 24 + 16);
    ends.reserve(body.capacity());
    try {
        file_ = std::make_unique<ComponentFile>(ComponentFile::Split(bytes, body, ends, nameIfUnnamed));
    } catch (const vb::Error& e) {
        throw vb::Error(e.Number(), "'" + where + "': " + e.Description());
    }
    if (!IsIdentifier(file_->Name())) {
        throw vb::Error(kErrBadFileFormat, "'" + where + "': invalid component name '" + file_->Name() + "'");
    }
    if (IsDesignerType(type_)) {
        if (!file_->HasDesignerBlock()) {
            throw vb::Error(kErrBadFileFormat, "'" + where + "': the file has no designer block");
        }
        if (type_ == vbext_ct_VBForm && SameName(file_->RootProgId(), "VB.MDIForm")) type_ = vbext_ct_VBMDIForm;
        std::vector<VBControlPtr> controls;
        controls.reserve(file_->Controls().size());
        for (const auto& ctl : file_->Controls()) controls.push_back(std::make_shared<VBControl>(ctl.name, ctl.progId, ctl.index));
        designer_ = std::make_shared<vbide::Designer>(weak_from_this(), std::make_shared<VBControls>(std::move(controls)));
    } else if (file_->HasDesignerBlock()) {
        throw vb::Error(kErrBadFileFormat, "'" + where + "': a designer file listed as a code module");
    }
    name_ = file_->Name();
    CaptionInputs::Changed();
    code_ = std::make_shared<vbide::CodeModule>(weak_from_this());
    code_->LoadBody(body, ends, file_->Lines().Form());
}

void VBComponent::SetName(const std::string& name) {
    if (IsDocumentType(type_)) throw vb::Error(vb::kErrInvalidCall, "A file of the project cannot be renamed");
    if (const auto coll = Collection()) {
        coll->CheckName(name, this);
    } else if (!IsIdentifier(name)) {
        throw vb::Error(vb::kErrInvalidCall, "Invalid name '" + name + "'");
    }
    if (name == name_) return;
    const std::string oldName = name_;
    file_->Rename(name);
    name_ = name;
    CaptionInputs::Changed();
    headerDirty_ = true;
    if (const auto coll = Collection()) {
        if (auto project = coll->Parent()) {
            // The project names its start-up form and icon form by component name.
            auto& file = project->MutableFile();
            for (const char* key : {"Startup", "IconForm"}) {
                if (SameName(file.Value(key), oldName)) file.SetValue(key, "\"" + name + "\"");
            }
            project->MarkDirty();
            if (const auto events = project->RaisingEvents()) events->ComponentRenamed(project, shared_from_this(), oldName);
        }
    }
}

void VBComponent::RenameControl(const VBControlPtr& control, const std::string& name) {
    const auto controls = Designer()->VBControls();
    if (!control) throw vb::Error(vb::kErrObjectRequired);
    std::size_t ordinal = 0;
    bool found = false;
    for (const auto& c : *controls) {
        if (c == control) {
            found = true;
            break;
        }
        ++ordinal;
    }
    if (!found) throw vb::Error(vb::kErrInvalidCall, "The control is not on this designer");
    if (!IsIdentifier(name)) throw vb::Error(vb::kErrInvalidCall, "Invalid name '" + name + "'");
    if (name == control->Name()) return;
    if (SameName(name, name_)) throw vb::Error(vb::kErrInvalidCall, "Ambiguous name detected: '" + name + "'");
    for (const auto& c : *controls) {
        // A name taken by another control (or another control array) would merge them.
        if (c != control && SameName(c->Name(), name) && !SameName(c->Name(), control->Name())) {
            throw vb::Error(vb::kErrInvalidCall, "Ambiguous name detected: '" + name + "'");
        }
    }
    const std::string oldName = control->Name();
    const long oldIndex = control->IsInArray() ? control->Index() : -1;
    file_->RenameControl(ordinal, name);
    control->SetName(name);
    headerDirty_ = true;
    const auto coll = Collection();
    const auto project = coll ? coll->Parent() : nullptr;
    if (project) {
        if (const auto events = project->RaisingEvents()) {
            events->ControlRenamed(project, designer_, control, oldName, oldIndex);
        }
    }
}

std::vector<std::string> VBComponent::SavedFiles() const {
    if (nativePath_.empty() || IsDocumentType(type_)) return {};
    std::vector<std::string> files{nativePath_};
    if (const std::string ext = CompanionExtension(type_); !ext.empty()) {
        files.push_back(std::filesystem::path(nativePath_).replace_extension(ext).string());
    }
    return files;
}

std::string VBComponent::FileNames(short index) const {
    if (index != 1) throw vb::Error(vb::kErrSubscript);
    return ToIdePath(nativePath_);
}

CodeModulePtr VBComponent::CodeModule() const {
    if (!code_) throw vb::Error(vb::kErrObjectRequired, "The component has no code module");
    return code_;
}

DesignerPtr VBComponent::Designer() const {
    if (!designer_) throw vb::Error(vb::kErrObjectRequired, "The component has no designer");
    return designer_;
}

VBEPtr VBComponent::ProjectVBE() const noexcept {
    const auto coll = Collection();
    const auto project = coll ? coll->Parent() : nullptr;
    const auto projects = project ? project->Collection() : nullptr;
    return projects ? projects->VBE() : nullptr;
}

VBEPtr VBComponent::OpenVBE() const {
    const auto vbe = ProjectVBE();
    if (!vbe) throw vb::Error(vb::kErrInvalidCall, "The component is not part of an open project");
    return vbe;
}

void VBComponent::Activate() {
    const auto vbe = OpenVBE();
    // With the IDE running, activating shows the component's window and raises the IDE's events.
    if (vbe->HasSession() && !vbe->Session()->Ended()) {
        return vbe->Session()->Operations().ActivateComponent(shared_from_this());
    }
    vbe->Select(shared_from_this());
}

void VBComponent::Select() {
    const auto vbe = OpenVBE();
    if (vbe->HasSession() && !vbe->Session()->Ended()) {
        return vbe->Session()->Operations().SelectComponent(shared_from_this());
    }
    vbe->Select(shared_from_this());
}

bool VBComponent::IsDirty() const {
    if (IsDocumentType(type_)) return false;
    return nativePath_.empty() || headerDirty_ || (code_ && code_->IsDirty());
}

std::string VBComponent::FileText() const {
    if (!file_) throw vb::Error(vb::kErrInvalidCall, "The component has no text of its own");
    std::vector<LineEnd> ends;
    const std::vector<std::string> body = code_->SaveBody(&ends);
    return file_->Text(body, ends);
}

std::string VBComponent::FileTextAsIs(std::string& readsOtherwise) const {
    if (!file_) throw vb::Error(vb::kErrInvalidCall, "The component has no text of its own");
    std::vector<LineEnd> ends;
    const std::vector<std::string> body = code_->SaveBody(&ends);
    return file_->TextAsIs(body, ends, readsOtherwise);
}

void VBComponent::SaveAs(const std::string& fileName) {
    namespace fs = std::filesystem;
    const std::string native = AbsolutePath(ToNativePath(fileName));
    if (!fso::FolderExists(FolderOf(native))) {
        throw vb::Error(vb::kErrPathNotFound, "Path not found: '" + ToIdePath(FolderOf(native)) + "'");
    }
    const auto coll = Collection();
    const auto project = coll ? coll->Parent() : nullptr;
    const auto events = project ? project->RaisingEvents() : nullptr;
    const std::string ideName = ToIdePath(native);
    // A text is checked where it is saved too: a file an add-in keeps may have become known after
    // the component opened.  A document saved where it is is not written at all.
    const auto projects = project ? project->Collection() : nullptr;
    if (projects && (native != nativePath_ || !IsDocumentType(type_))) {
        if (const std::string holder = projects->HolderOf(native, this); !holder.empty())
            FileOwners::RefuseSave(native, holder);
    }
    if (IsDocumentType(type_)) {
        // Binary or foreign files are copied as they are, never rewritten.
        if (native != nativePath_) {
            Events::WriteFile(events, project, IdeSaver::FileTypeOf(type_), ideName, [&] {
                fso::FileCopy(nativePath_, native);
                MovedTo(native, project);
            });
        }
    } else {
        // Text first (it can refuse a file whose line ends cannot be kept); then the companion.
        std::string companionFrom;
        std::string companionTo;
        const std::string ext = CompanionExtension(type_);
        if (!ext.empty() && !nativePath_.empty()) {
            companionFrom = fs::path(nativePath_).replace_extension(ext).string();
            companionTo = fs::path(native).replace_extension(ext).string();
            if (companionFrom == companionTo || !fso::FileExists(companionFrom)) companionFrom.clear();
        }
        // A companion saved under a new name is referred to by that name (`"frmNew.frx":0000`).
        ComponentFile saved = *file_;
        if (!companionFrom.empty()) saved.RenameCompanion(FileNameOf(companionFrom), FileNameOf(companionTo));
        std::vector<LineEnd> ends;
        const std::vector<std::string> body = code_->SaveBody(&ends);
        std::string bytes;
        try {
            bytes = saved.Text(body, ends);
        } catch (const vb::Error& e) {
            // The lines cannot be written as they read: which file, of all a save writes, says so.
            throw vb::Error(e.Number(), "Cannot save '" + ideName + "': " + e.Description());
        }
        // Asked before the file events: a file the user keeps is not written, nor announced.
        std::optional<CarriedFile> carried;
        if (!companionFrom.empty()) carried.emplace(companionFrom, companionTo, native);
        std::optional<fso::FileStamp> judged;
        if (native == nativePath_)
            judged = ConfirmOverwrite(native, disk_, SavedInThisRun(native), project ? project->Name() : std::string());
        // A copy that took the text another project's copy saved here, unchanged since, with the
        // file still as that save left it: writing the same bytes again would change nothing but the
        // file's identity (and a backup of it would then hold the text just saved, not the one before).
        if (native == nativePath_ && tookSaved_ && !IsDirty() && disk_.Holds(bytes) &&
            disk_.Compare(native) == DiskVersion::Now::Same)
            return;
        // The copies other projects hold of this file (a module a group's projects share).
        const std::vector<VBComponentPtr> sharers =
            projects ? projects->SharersOf(*this, native, judged) : std::vector<VBComponentPtr>();
        Events::WriteFile(events, project, IdeSaver::FileTypeOf(type_), ideName, [&] {
            // Refused before the companion is copied: a file that cannot be saved changes nothing.
            CheckWritable(native);
            if (carried) carried->Write();
            WriteUserFile(native, bytes, &disk_, judged);
            // Before AfterWriteFile: its sinks read the component (and its file name) as saved.
            *file_ = std::move(saved);
            code_->ClearDirty();
            headerDirty_ = false;
            savedBy_.reset();
            tookSaved_ = false;
            MovedTo(native, project);
            if (projects) projects->HoldFile(*this);
            for (const auto& other : sharers) other->SavedBy(*this);
        });
    }
}

std::string VBComponent::SavedInThisRun(const std::string& native) const {
    const auto by = savedBy_.lock();
    const auto coll = by ? by->Collection() : nullptr;
    const auto project = coll ? coll->Parent() : nullptr;
    if (!project || savedVersion_.Compare(native) != DiskVersion::Now::Same) return {};
    return project->Name();
}

void VBComponent::SavedBy(const VBComponent& writer) {
    // A copy with changes of its own keeps them; its own save then asks, naming the writer.
    const bool sameShape = writer.name_ == name_ && writer.type_ == type_ &&
                           (!designer_ || writer.file_->Header() == file_->Header());
    if (IsDirty() || !sameShape) {
        savedBy_ = writer.weak_from_this();
        savedVersion_ = writer.disk_;
        return;
    }
    // An unchanged copy takes the text saved, as if it had read the file again.
    std::vector<LineEnd> ends;
    const std::vector<std::string> lines = writer.code_->SaveBody(&ends);
    *file_ = *writer.file_;
    code_->LoadBody(std::vector<std::string_view>(lines.begin(), lines.end()), ends, file_->Lines().Form());
    disk_ = writer.disk_;
    savedBy_.reset();
    tookSaved_ = true;
    const auto coll = Collection();
    const auto project = coll ? coll->Parent() : nullptr;
    if (const auto projects = project ? project->Collection() : nullptr) projects->HoldFile(*this);
    CaptionInputs::Changed();
}

void VBComponent::MovedTo(const std::string& native, const VBProjectPtr& project) {
    if (native == nativePath_) return;
    const std::string old = std::exchange(nativePath_, native);
    if (const auto coll = Collection()) {
        coll->FileReleased(shared_from_this(), old);
        coll->FileHeld(shared_from_this(), native);
    }
    if (project) project->MarkDirty();
}

}  // namespace vbide
