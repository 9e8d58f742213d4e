#pragma once
// The components of one project, in .vbp order.  Items are 1-based; names compare without letter
// case.  A bad index or name raises error 9.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class VBComponents : public std::enable_shared_from_this<VBComponents> {
public:
    using const_iterator = std::vector<VBComponentPtr>::const_iterator;

    explicit VBComponents(std::weak_ptr<VBProject> parent);
    ~VBComponents();
    VBComponents(const VBComponents&) = delete;
    VBComponents& operator=(const VBComponents&) = delete;

    long Count() const { return static_cast<long>(items_.size()); }
    VBComponentPtr Item(long index) const;
    VBComponentPtr Item(const std::string& name) const;
    // Non-throwing lookup: nullptr when there is no such component.
    VBComponentPtr Find(const std::string& name) const noexcept;
    // The first component, in order, whose FileNames(1) is `ideFileName` exactly (nullptr for none).
    // The IDE's file events name only the file written; answering them by walking every component
    // made a save of every file cost the square of the project's size.
    VBComponentPtr FindByFileName(const std::string& ideFileName) const noexcept;
    // Whether one of the components is the project's MDI form (a project holds one at most).
    bool HasMDIForm() const { return mdiForms_ > 0; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // A new, never saved component of type vbext_ct_* (module, class, form, MDI form, property page,
    // user control, user document), named as the IDE names it ("Module1", "Class2", "Form1", ...).
    // Other types raise error 5; a second MDI form raises error 5 as well.
    VBComponentPtr Add(long componentType);
    // A new, never saved component of type vbext_ct_* made from the text of a component file of that
    // type (header and code), exactly as loading that file would make it; Add's checks are the
    // caller's.  The project lists it and, while the IDE runs, raises the component-added event.
    VBComponentPtr AddFromText(long componentType, const std::string& fileText);
    // A resource file or related document (vbext_ct_ResFile, vbext_ct_RelatedDocument) the project
    // lists by its path; the file need not exist.
    VBComponentPtr AddDocument(long componentType, const std::string& nativePath);
    // Throws what renaming a component of this project to `name` would (error 5: not a name, or the
    // name of another component); `renamed` is the component being renamed, if any.
    void CheckName(const std::string& name, const VBComponent* renamed = nullptr) const;
    // Takes the component out of the project (its file stays on disk).  Error 5 for a component
    // of another project.
    void Remove(const VBComponentPtr& component);

    VBProjectPtr Parent() const { return parent_.lock(); }

private:
    friend class VBProject;
    friend class VBComponent;

    // Who holds one file name: the first component in order, and how many do (more than one only
    // when the user saved two components into one file).
    struct FileHolders {
        VBComponentPtr first;
        std::size_t count = 0;
    };

    // Adds an already built component at the end (loading).
    void Append(VBComponentPtr component);
    // Adds a new component at the end and lists it in the project file.
    void Insert(const VBComponentPtr& component);
    std::string UniqueName(const std::string& base) const;
    void Reindex() const;
    // Keep byFile_ in step: a component's file `native` ("" for none) is now held, or no longer.
    void FileHeld(const VBComponentPtr& component, const std::string& native) noexcept;
    void FileReleased(const VBComponentPtr& component, const std::string& native) noexcept;
    // The run's open projects, whose owner table follows this project's files (null for none).
    VBProjectsPtr Projects() const;
    // The first of items_ whose file is `ideFileName`, by walking them.
    VBComponentPtr FirstWithFile(const std::string& ideFileName) const;

    std::weak_ptr<VBProject> parent_;
    std::vector<VBComponentPtr> items_;
    // The components by NameKey of their name, the first of a name in order.  A component renames
    // itself without telling the collection, so an entry is trusted only while the component still
    // has that name, and a name not found here is looked for in `items_` before it counts as absent.
    mutable std::unordered_map<std::string, VBComponentPtr> byName_;
    // The components by FileNames(1), never-saved ones not filed.  Cleared for good, and lookups walk
    // items_, once an update ran out of memory half-way.
    std::unordered_map<std::string, FileHolders> byFile_;
    bool byFileValid_ = true;
    // Counted as components come and go (a component's type is settled before it is added): the IDE
    // asks before every event it raises, and a walk there made each save cost the project's size.
    long mdiForms_ = 0;
};

}  // namespace vbide
