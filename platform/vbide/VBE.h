#pragma once
// The root of the IDE's extensibility model: the open projects, the active project and the
// component selected in the project window.
#include <memory>
#include <string>

#include "platform/vbide/Fwd.h"

namespace vbide {

class VBE : public std::enable_shared_from_this<VBE> {
public:
    // The collections hold a back reference to the VBE, so it only lives in a shared_ptr.
    static VBEPtr Create();
    ~VBE();
    VBE(const VBE&) = delete;
    VBE& operator=(const VBE&) = delete;

    // "6.00" by default; settable so that tests can play the version 5 IDE.
    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    VBProjectsPtr VBProjects() const { return projects_; }

    // Nothing (nullptr) when no project is open.  Setting a project of another VBE raises error 5.
    VBProjectPtr ActiveVBProject() const;
    void SetActiveVBProject(const VBProjectPtr& project);

    // The component selected in the project window; Nothing when none.
    VBComponentPtr SelectedVBComponent() const;

    // ActiveCodePane, CodePanes, Windows, CommandBars, Events and MainWindow come with the IDE's
    // windows (a later step); they will hang off this object.

private:
    friend class vbide::VBProjects;
    friend class vbide::VBComponent;
    friend class vbide::VBComponents;

    VBE();
    void Select(const VBComponentPtr& component);
    void Forget(const VBProject& project);

    std::string version_ = "6.00";
    VBProjectsPtr projects_;
    std::weak_ptr<VBProject> active_;
    std::weak_ptr<VBComponent> selected_;
};

}  // namespace vbide
