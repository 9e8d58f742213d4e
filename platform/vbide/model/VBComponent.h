#pragma once
// One component of a project: a code module, class, designer (form, MDI form, user control,
// property page, user document, ActiveX designer), or a file the project only lists (resource file,
// related document).
//
// The component's file is its header (VERSION line, Object lines, designer block, module
// `Attribute VB_*` lines), kept aside exactly as read, and the code after it, which its CodeModule
// holds.  Saving writes both back with the line endings the file had, so an untouched component saves
// byte for byte.  Binary companions (.frx, .ctx, .RES, ...) are never rewritten.
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/files/DiskVersion.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class ComponentFile;

class VBComponent : public std::enable_shared_from_this<VBComponent> {
public:
    ~VBComponent();
    VBComponent(const VBComponent&) = delete;
    VBComponent& operator=(const VBComponent&) = delete;

    // Renaming changes the `VB_Name` attribute (and a designer's own name in its Begin line); a name
    // that is not an identifier, or that another component of the project has, raises error 5.
    // Resource files and related documents are named by their file and cannot be renamed (error 5).
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    long Type() const { return type_; }

    // FileNames(1): the file in the IDE's form (backslashes); "" when never saved.  Other indexes
    // raise error 9.
    std::string FileNames(short index) const;

    VBComponentsPtr Collection() const { return collection_.lock(); }
    // The VBE of the open project the component belongs to; nullptr when it is in none.
    VBEPtr ProjectVBE() const noexcept;

    // Error 91 for resource files and related documents (they have no code).
    CodeModulePtr CodeModule() const;
    // Error 91 for code-only components (modules, classes) and for resource files/related documents.
    DesignerPtr Designer() const;
    bool HasDesigner() const noexcept { return designer_ != nullptr; }

    // Makes this the selected component of the IDE and its project the active one; while the IDE
    // runs (a session), also shows its designer or code window and raises the IDE's events.
    void Activate();
    // Selects the component in the project window (its project becomes the active one).
    void Select();

    // The designer's control gets a new name (the IDE's Properties window): its Begin line in the
    // file changes, the code does not.  Error 5 for a name that is not an identifier or that another
    // control (not of the same control array) or the designer itself has, and for a control that is
    // not on this designer; 91 without a designer.  Raises the control-renamed event while the IDE
    // runs.
    void RenameControl(const VBControlPtr& control, const std::string& name);

    // Writes the component file as `fileName` (atomically) and makes it the component's file.  A
    // designer's binary companion (.frx, .ctx, ...) is copied beside it unchanged.  Resource files and
    // related documents are copied byte for byte.  Failure raises vb::Error (76, 75).  Its own file,
    // when another program changed it since it was read or saved here, is written only when the user
    // says so (kErrOverwriteDeclined otherwise: nothing written, the component still changed).
    void SaveAs(const std::string& fileName);
    // The files (native paths) a save of the component to its own file writes: its file and a
    // designer's binary companion; none for a resource file or related document, which are the
    // user's own, nor for a component never saved.
    std::vector<std::string> SavedFiles() const;
    bool IsDirty() const;

    // The bytes the component file would be saved with (header + code, the file's own line endings).
    // Raises error 75 when the file mixed line-ending forms and its line count changed: such a file
    // is never written back with endings guessed.
    std::string FileText() const;
    // The same, given even where no choice of line ends would read back as these lines (where a save
    // is refused): each line then keeps its own end, and `readsOtherwise` says how a later opening
    // would read the bytes ("" when as these lines).  For a copy a person reads, never for the file.
    std::string FileTextAsIs(std::string& readsOtherwise) const;

private:
    friend class VBComponents;
    friend class VBProject;
    friend class VBProjects;

    VBComponent(std::weak_ptr<VBComponents> collection, long type);

    // A component read from `nativePath`; raises vb::Error when the file is missing (53) or is not a
    // component file of that kind (321).
    // `nameInProject`: the name the project file gives it (module and class entries), used when the
    // file itself names none.
    static VBComponentPtr Load(std::weak_ptr<VBComponents> collection, long type,
                               const std::string& nativePath, const std::string& nameInProject = std::string());
    // A component from the text of its file, never saved (Add, AddFromText).
    static VBComponentPtr FromText(std::weak_ptr<VBComponents> collection, long type,
                                   const std::string& bytes);
    // A resource file or related document: only its path is known.
    static VBComponentPtr Document(std::weak_ptr<VBComponents> collection, long type,
                                   const std::string& nativePath);

    void Parse(const std::string& bytes, const std::string& where, const std::string& nameIfUnnamed = std::string());
    // The component's file is now `native` (its project then has changed).
    void MovedTo(const std::string& native, const VBProjectPtr& project);
    // The name of the project of this run whose copy of this file was saved over it after this copy
    // read it, while the file is still as that copy wrote it ("" for none).
    std::string SavedInThisRun(const std::string& native) const;
    // Another project's copy of this file (a module a group's projects share) was just written over
    // it: this one, unchanged, takes its text; with changes of its own it remembers who wrote.
    void SavedBy(const VBComponent& writer);
    // The VBE of the component's open project; error 5 when it is in none.
    VBEPtr OpenVBE() const;
    const std::string& NativePath() const { return nativePath_; }

    std::weak_ptr<VBComponents> collection_;
    long type_;
    std::string name_;
    std::string nativePath_;
    std::unique_ptr<ComponentFile> file_;
    CodeModulePtr code_;
    DesignerPtr designer_;
    bool headerDirty_ = false;
    DiskVersion disk_;  // of nativePath_, as last read or written here
    std::weak_ptr<const VBComponent> savedBy_;  // another project's copy saved over this one's file
    DiskVersion savedVersion_;                  // what it wrote
    bool tookSaved_ = false;  // holds the text another project's copy saved into its file (SavedBy)
};

}  // namespace vbide
