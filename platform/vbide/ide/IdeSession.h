#pragma once
// The living IDE around one VBE: its main window and display model, its windows and code panes,
// its command bars with the built-in commands, its events, its add-ins and the classes it can
// create, and run mode.  The program that runs the IDE makes one with Create, registers classes and
// add-ins, calls Startup (which connects the add-ins that load at start-up and tells them when the
// IDE has started) and ends it with Shutdown (add-ins disconnected, temporary bars gone, windows
// destroyed).  What a user does in the IDE goes through Operations().
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Fwd.h"
#include "platform/vbide/model/Fwd.h"
#include "platform/vbide/model/IdeConstants.h"

namespace vbide {

class AddIn;
class AddIns;
class BuiltInCommands;
class ClassRegistry;
class Events;
class IdeMainWindow;
class IdeOperations;
class LinkedWindows;

class IdeSession : public std::enable_shared_from_this<IdeSession> {
public:
    // Makes the main window (visible), the project window (docked, shown), the properties window
    // (docked, shown) and the immediate window (docked, hidden), and the command bars, and attaches
    // the session to the VBE, which keeps it (error 5 when the VBE has one already).
    static std::shared_ptr<IdeSession> Create(const VBEPtr& vbe, long displayModel = vbext_dm_MDI);
    ~IdeSession();
    IdeSession(const IdeSession&) = delete;
    IdeSession& operator=(const IdeSession&) = delete;

    VBEPtr VBE() const;

    // --- What VBE shows ---
    WindowPtr MainWindow() const { return mainWindow_; }
    WindowsPtr Windows() const { return windows_; }
    CodePanesPtr CodePanes() const { return codePanes_; }
    // The pane of the code window last activated while it is open; Nothing otherwise.
    CodePanePtr ActiveCodePane() const;
    // Records the pane as active (the code window gained the focus); VBE.ActiveCodePane shows it.
    void SetActiveCodePane(const CodePanePtr& pane);
    office::CommandBarsPtr CommandBars() const { return commandBars_; }
    std::shared_ptr<vbide::Events> Events() const { return events_; }
    std::shared_ptr<vbide::AddIns> AddIns() const { return addIns_; }
    long DisplayModel() const;
    // The pane of a code module (made on first use; one per module).
    CodePanePtr PaneOf(const CodeModulePtr& module);

    // --- The program that runs the IDE ---
    ClassRegistry& Registry() { return *registry_; }
    IdeOperations& Operations() { return *operations_; }
    BuiltInCommands& Commands() { return *commands_; }
    // Connects every add-in that loads at start-up (vbext_cm_Startup, or vbext_cm_CommandLine when
    // the IDE was started from a command line), then calls their OnStartupComplete.  An add-in whose
    // connection fails stays disconnected; its error is kept in LoadErrors.
    void Startup(bool commandLine = false);
    // OnDisconnection(vbext_dm_HostShutdown) for every connected add-in, in list order; then the
    // temporary command bars go and the IDE's windows are destroyed.  Runs once.
    void Shutdown();
    bool Ended() const { return ended_; }
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

    // --- The IDE's own state ---
    bool RunMode() const { return runMode_; }
    void SetRunMode(bool running);
    // "<active project> - Microsoft Visual Basic [design]" ("[run]" while the program runs).
    std::string MainCaption() const;
    // Brings the captions and the built-in commands' Enabled state up to date.
    void Refresh();
    IdeMainWindow& Frame() { return *frame_; }
    std::shared_ptr<vbide::LinkedWindows> Linked() const { return linked_; }
    void SetDisplayModel(long displayModel);

    // --- Windows ---
    WindowPtr ProjectWindow() const { return projectWindow_; }
    // Opens the pane's code window (hidden); the one open is returned as it is.
    WindowPtr OpenCodeWindow(const CodePanePtr& pane);
    // The open designer window of a component; with `create`, one is opened (hidden) if none is.
    WindowPtr DesignerWindow(const VBComponentPtr& component, bool create);
    // Closes the code window and designer of a component (removed or closed with its project).
    void CloseWindowsOf(const VBComponent& component);
    void WindowClosed(Window& window);
    // Whether the tool window of a position identifier was last docked (true for a new one).
    bool DockingOf(const std::string& positionGuid) const;
    void RememberDocking(const std::string& positionGuid, bool docked);
    // The docking state of every position identifier known, for the program that runs the IDE to
    // keep from session to session (as the IDE keeps it), and to give back to the next session.
    const std::map<std::string, bool>& ToolWindowDocking() const { return docking_; }
    void ImportToolWindowDocking(const std::map<std::string, bool>& docking);

private:
    IdeSession() = default;
    WindowPtr MakeFixedWindow(long type, const char* className, bool visible);

    std::weak_ptr<vbide::VBE> vbe_;
    std::unique_ptr<IdeMainWindow> frame_;
    std::unique_ptr<ClassRegistry> registry_;
    std::unique_ptr<IdeOperations> operations_;
    std::unique_ptr<BuiltInCommands> commands_;
    std::shared_ptr<vbide::Events> events_;
    std::shared_ptr<vbide::AddIns> addIns_;
    office::CommandBarsPtr commandBars_;
    WindowPtr mainWindow_;
    WindowPtr projectWindow_;
    WindowsPtr windows_;
    CodePanesPtr codePanes_;
    std::shared_ptr<vbide::LinkedWindows> linked_;
    std::vector<std::pair<std::weak_ptr<CodeModule>, CodePanePtr>> panes_;
    std::weak_ptr<CodePane> active_;
    std::map<std::string, bool> docking_;
    std::vector<std::string> loadErrors_;
    bool runMode_ = false;
    bool started_ = false;
    bool ended_ = false;
    // What the captions were last made from: CaptionInputs' count, the desktop and its caption
    // changes.  All zero: never made.
    struct CaptionsMade {
        std::uint64_t inputs = 0;
        std::uint64_t desktop = 0;
        std::uint64_t captions = 0;
        bool operator==(const CaptionsMade&) const = default;
    };
    CaptionsMade captionsMade_;
};

using IdeSessionPtr = std::shared_ptr<IdeSession>;

}  // namespace vbide
