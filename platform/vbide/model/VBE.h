#pragma once
// The root of the IDE's extensibility model: the open projects, the active project and the
// component selected in the project window.
#include <memory>
#include <string>

#include "platform/office/Fwd.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class AddIns;
class Events;
class IdeSession;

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

    // --- The living IDE (its windows, bars, events and add-ins: see IdeSession) ---
    // The first of these made without a session starts one in the MDI display model.
    WindowsPtr Windows();
    WindowPtr MainWindow();
    CodePanesPtr CodePanes();
    // The pane of `module`'s code window (one per module, made on first use; CodeModule.CodePane).
    CodePanePtr CodePaneOf(const CodeModulePtr& module);
    // Nothing when no code window is open.  Setting a pane shows it and gives it the focus.
    CodePanePtr ActiveCodePane();
    void SetActiveCodePane(const CodePanePtr& pane);
    office::CommandBarsPtr CommandBars();
    std::shared_ptr<vbide::Events> Events();
    std::shared_ptr<vbide::AddIns> AddIns();
    // vbext_dm_SDI (0) or vbext_dm_MDI (1).
    long DisplayModel();

    // The session of this IDE (made on first use); IdeSession::Create attaches one.
    std::shared_ptr<IdeSession> Session();
    bool HasSession() const noexcept { return session_ != nullptr; }
    // The events to raise for a change of the model; Nothing while no session runs.
    std::shared_ptr<vbide::Events> RaisingEvents() const;

private:
    friend class vbide::VBProjects;
    friend class vbide::VBComponent;
    friend class vbide::VBComponents;
    friend class vbide::IdeSession;
    friend class IdeOperations;

    VBE();
    void Select(const VBComponentPtr& component);
    void Forget(const VBProject& project);

    std::string version_ = "6.00";
    VBProjectsPtr projects_;
    std::weak_ptr<VBProject> active_;
    std::weak_ptr<VBComponent> selected_;
    std::shared_ptr<IdeSession> session_;
};

}  // namespace vbide
