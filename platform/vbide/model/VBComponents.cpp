/*
 * Keeps a project's components in order, with two lookup tables. byName_ maps NameKey to
 * component, and an entry counts only while that component still has the name. byFile_ maps each
 * IDE-form path to how many components hold it and the first of them in order. Append (loading)
 * and Insert (new components) file a component in both tables and count MDI forms. Insert also
 * lists the component in the project file and marks the project dirty, while Append reports its
 * file to the run's projects. Remove undoes each step and raises the removed event before the
 * component lets go of its collection.
 */
#include "platform/vbide/model/VBComponents.h"

#include <algorithm>
#include <new>

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/vb/Error.h"
#include "platform/vbide/files/ComponentTemplate.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

// The stem that UniqueName numbers for Add; any type not listed, a standard form included, gets
// "Form".
const char* BaseName(long type) {
    switch (type) {
        case vbext_ct_StdModule: return "Module";
        case vbext_ct_ClassModule: return "Class";
        case vbext_ct_VBMDIForm: return "MDIForm";
        case vbext_ct_PropPage: return "PropertyPage";
        case vbext_ct_UserControl: return "UserControl";
        case vbext_ct_DocObject: return "UserDocument";
        default: return "Form";
    }
}

}  // namespace

VBComponents::VBComponents(std::weak_ptr<VBProject> parent) : parent_(std::move(parent)) {}
VBComponents::~VBComponents() = default;

VBComponentPtr VBComponents::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

VBComponentPtr VBComponents::Item(const std::string& name) const {
    auto c = Find(name);
    if (!c) throw vb::Error(vb::kErrSubscript);
    return c;
}

// The index answers first, and only if its component still has the name. Otherwise the walk
// returns the first component of that name in order and rebuilds the index, since a match missed
// by the index means a rename. If hashing or rebuilding runs out of memory, a plain walk answers
// instead.
VBComponentPtr VBComponents::Find(const std::string& name) const noexcept {
    try {
        const auto it = byName_.find(NameKey(name));
        if (it != byName_.end() && SameName(it->second->Name(), name)) return it->second;
        for (const auto& c : items_) {
            if (!SameName(c->Name(), name)) continue;
            Reindex();  // renamed since the index was made
            return c;
        }
    } catch (const std::bad_alloc&) {
        for (const auto& c : items_) {
            if (SameName(c->Name(), name)) return c;
        }
    }
    return nullptr;
}

// Find ignores case, so "module1" conflicts with "Module1". A component being renamed finds
// itself, so it may keep its name or change only its case.
void VBComponents::CheckName(const std::string& name, const VBComponent* renamed) const {
    if (!IsIdentifier(name)) throw vb::Error(vb::kErrInvalidCall, "Invalid name '" + name + "'");
    const auto other = Find(name);
    if (other && other.get() != renamed) {
        throw vb::Error(vb::kErrInvalidCall, "Name conflicts with an existing component: '" + name + "'");
    }
}

// While the table is valid this is one hash lookup; after an out-of-memory clear it walks items_.
// The match is exact on the IDE form, with no case folding.
VBComponentPtr VBComponents::FindByFileName(const std::string& ideFileName) const noexcept {
    try {
        if (!byFileValid_) return FirstWithFile(ideFileName);
        const auto it = byFile_.find(ideFileName);
        return it == byFile_.end() ? nullptr : it->second.first;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

VBProjectsPtr VBComponents::Projects() const {
    const auto project = Parent();
    return project ? project->Collection() : nullptr;
}

// Components never saved have an empty path and are skipped, so no name matches them.
VBComponentPtr VBComponents::FirstWithFile(const std::string& ideFileName) const {
    for (const auto& c : items_) {
        if (!c->NativePath().empty() && ToIdePath(c->NativePath()) == ideFileName) return c;
    }
    return nullptr;
}

// For the first holder the count becomes 1 and `first` is that component; for later ones `first`
// comes from walking items_. Running out of memory after the count rose but before `first` was set
// would leave a wrong entry, so the whole table is dropped.
void VBComponents::FileHeld(const VBComponentPtr& component, const std::string& native) noexcept {
    if (native.empty() || !byFileValid_) return;
    try {
        const std::string name = ToIdePath(native);
        auto& holders = byFile_[name];
        // Appended at the end, a second holder comes after the first; moved, it may come before.
        holders.first = ++holders.count == 1 ? component : FirstWithFile(name);
    } catch (const std::bad_alloc&) {
        byFile_.clear();
        byFileValid_ = false;
    }
}

// In Remove the component has already left items_, so the walk finds the next holder in order.
// When the count reaches 0 the entry goes, and lookups then answer nullptr.
void VBComponents::FileReleased(const VBComponentPtr& component, const std::string& native) noexcept {
    if (native.empty() || !byFileValid_) return;
    try {
        const std::string name = ToIdePath(native);
        const auto it = byFile_.find(name);
        if (it == byFile_.end()) return;
        if (--it->second.count == 0) {
            byFile_.erase(it);
        } else if (it->second.first == component) {
            it->second.first = FirstWithFile(name);
        }
    } catch (const std::bad_alloc&) {
        byFile_.clear();
        byFileValid_ = false;
    }
}

// emplace keeps an existing key, so among components whose names share a NameKey the earliest in
// order wins.
void VBComponents::Reindex() const {
    byName_.clear();
    for (const auto& c : items_) byName_.emplace(NameKey(c->Name()), c);
}

// Tries base1, base2, ... and returns the first that Find misses. For example, with Module1 and
// Module3 present, "Module" gives "Module2".
std::string VBComponents::UniqueName(const std::string& base) const {
    for (long n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (!Find(name)) return name;
    }
}

// Unlike Insert, this leaves the project file's entries alone but reports the component's file to
// the run's projects. Table entries are made before push_back, so FileHeld's walk sees only
// earlier components.
void VBComponents::Append(VBComponentPtr component) {
    byName_.emplace(NameKey(component->Name()), component);
    FileHeld(component, component->NativePath());
    if (const auto projects = Projects()) projects->HoldFile(*component);
    if (component->Type() == vbext_ct_VBMDIForm) ++mdiForms_;
    items_.push_back(std::move(component));
}

// The single-MDI-form rule is checked only here; AddFromText leaves it to its caller.
VBComponentPtr VBComponents::Add(long componentType) {
    if (componentType == vbext_ct_VBMDIForm && HasMDIForm()) {
        throw vb::Error(vb::kErrInvalidCall, "A project can hold only one MDI form");
    }
    return AddFromText(componentType, NewComponentText(componentType, UniqueName(BaseName(componentType))));
}

// The component is listed before the added event is raised, so handlers find it in the collection.
// The event goes out only while a session is running.
VBComponentPtr VBComponents::AddFromText(long componentType, const std::string& fileText) {
    auto c = VBComponent::FromText(weak_from_this(), componentType, fileText);
    Insert(c);
    if (const auto project = Parent()) {
        if (const auto events = project->RaisingEvents()) events->ComponentAdded(project, c);
    }
    return c;
}

// No component-added event is raised for a document.
VBComponentPtr VBComponents::AddDocument(long componentType, const std::string& nativePath) {
    auto c = VBComponent::Document(weak_from_this(), componentType, nativePath);
    Insert(c);
    return c;
}

// The project-file line takes the component's name as both name and path. The entry keeps a link
// to the component, which Remove matches to drop the line. Without a parent project, only the
// collection changes.
void VBComponents::Insert(const VBComponentPtr& component) {
    byName_.emplace(NameKey(component->Name()), component);
    FileHeld(component, component->NativePath());
    if (component->Type() == vbext_ct_VBMDIForm) ++mdiForms_;
    items_.push_back(component);
    if (auto project = Parent()) {
        auto& file = project->MutableFile();
        const std::size_t at = file.ComponentInsertPoint();
        // The path is settled when the component is first saved; the line is rewritten then.
        file.Entries().insert(file.Entries().begin() + static_cast<std::ptrdiff_t>(at),
                              {ProjectFile::ComponentLine(component->Type(), component->Name(), component->Name()), component});
        project->MarkDirty();
    }
}

// Membership is checked first. Windows are closed while the component is still in its project, and
// only then are the tables, project entries and selection updated.
void VBComponents::Remove(const VBComponentPtr& component) {
    const auto it = std::find(items_.begin(), items_.end(), component);
    if (!component || it == items_.end()) throw vb::Error(vb::kErrInvalidCall, "The component is not in this project");
    const auto project = Parent();
    if (project) {
        const auto projects = project->Collection();
        const auto vbe = projects ? projects->VBE() : nullptr;
        if (vbe && vbe->HasSession()) vbe->Session()->CloseWindowsOf(*component);
    }
    items_.erase(it);
    if (component->Type() == vbext_ct_VBMDIForm) --mdiForms_;
    // Entries are matched by component, not by name, because the key an entry was filed under may
    // be an earlier name.
    std::erase_if(byName_, [&](const auto& entry) { return entry.second == component; });
    FileReleased(component, component->NativePath());
    if (const auto projects = Projects()) projects->ReleaseFile(*component);
    if (project) {
        auto& entries = project->MutableFile().Entries();
        std::erase_if(entries, [&](const ProjectFile::Entry& e) { return e.component.lock() == component; });
        project->MarkDirty();
        if (auto projects = project->Collection()) {
            // Clears the IDE's selection so that SelectedVBComponent no longer returns the removed
            // component.
            if (auto vbe = projects->VBE(); vbe && vbe->SelectedVBComponent() == component) vbe->selected_.reset();
        }
    }
    // The IDE's ItemRemoved hands over a component that still names its project; it lets go after.
    struct Detach {
        VBComponent& c;
        // Runs when Remove returns or when a removed-event handler throws. Either way the
        // component ends with no collection and caption inputs are marked changed.
        ~Detach() {
            c.collection_.reset();
            CaptionInputs::Changed();
        }
    } detach{*component};
    if (const auto events = project ? project->RaisingEvents() : nullptr) events->ComponentRemoved(project, component);
}

}  // namespace vbide
