#pragma once
// The IDE the host runs: a fresh desktop, the clock (a virtual one for scripts, so that "wait 5s"
// is exact and instant; the system clock at the interactive prompt), the VBE with its living
// session, and the add-ins the suite installer registers.  Start connects them as the IDE does at
// start-up (vbext_cm_Startup, then OnStartupComplete); Shutdown disconnects them and closes the IDE.
//
// The lookups name things as a user does: a project by name, a component as "Component" (the
// active project first, then the only project that has it) or "Project.Component", a control as
// "Component.Control", "Project.Component.Control", with "(Index)" for an element of an array.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/Clock.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {
class IdeOperations;
class IdeSession;
class RefusedFiles;
}

namespace host {

// Registers the suite's classes in the IDE's class registry and lists its add-ins with the IDE.
using SuiteInstaller = std::function<void(vbide::IdeSession&)>;

class IdeHost {
public:
    explicit IdeHost(bool virtualTime);
    ~IdeHost();
    IdeHost(const IdeHost&) = delete;
    IdeHost& operator=(const IdeHost&) = delete;

    vbide::IdeSession& Session() { return *session_; }
    const vbide::VBEPtr& VBE() const { return vbe_; }
    bool VirtualTime() const { return virtualClock_ != nullptr; }

    void Install(const SuiteInstaller& installer);
    // Opens a .vbp or .vbg (a UTF-8 path as the user wrote it) as the user's "Open Project" does;
    // CommandError naming that path when it cannot.  What an earlier run left of the projects opened
    // is cleared (its writers' temporaries) or told of (its recovery copies, line by line to the sink
    // set here; to the notices without one).
    vbide::VBProjectPtr Open(const std::string& path);
    void SetKeptCopiesSink(std::function<void(const std::string& line)> sink) { tellKept_ = std::move(sink); }
    // Connects the add-ins that load at start-up.  The errors of add-ins that failed to connect
    // are returned, one per line ("" when none).
    std::string Start();
    bool Started() const { return started_; }
    // Disconnects the add-ins and closes the IDE; runs once.
    void Shutdown();
    bool Ended() const;

    // Lets time pass: the virtual clock moves on (timers fire at their times); with the system
    // clock the host sleeps while it delivers messages and timers.
    void Wait(std::int64_t ms);
    // Delivers the queued messages and due timers (between commands at the prompt).
    void Pump();
    // After a command that moved the keyboard focus.  The suite follows the focus at a tick of a
    // quarter second (its keys in a code window go to the window it has seen there), as a user
    // never notices: with the virtual clock that quarter second passes here, so that a script's
    // next key reaches the window the user would see.  The system clock passes it by itself.
    void LetFocusSettle();

    // The files the IDE would offer to save at its end: each changed component, and each project
    // file a save would write with other text than it holds, by its path, or "NAME (never saved)"
    // for one that has no file yet, then the group file when the group has changes ("Group1 (never
    // saved)" for a new one).  Projects come before their components.
    std::vector<std::string> UnsavedFiles() const;
    // The same walk with what each file is: a project file (`component` null), a component's file,
    // or the group file (`group`, with neither); `path` is "" for one never saved.  Every end that
    // tells of unsaved files takes them from here.
    struct UnsavedFile {
        std::string shown;
        std::string path;
        vbide::VBProjectPtr project;
        vbide::VBComponentPtr component;
        bool group = false;
    };
    std::vector<UnsavedFile> Unsaved() const;
    // What to tell of a save that did not succeed: each file the user kept as another program changed
    // it (the IDE's names in `kept`), one line each, or that the save was cancelled (or stopped, the
    // program being on its way out).
    // `why` says, by file, why it was kept (another program's change is taken where it says nothing).
    static std::string SaveFailure(const std::vector<std::string>& kept,
                                   const std::map<std::string, std::string>& why = {});
    // What a save the program's end stopped says: how far it got (of the files with changes,
    // `changedBefore` of them before it, how many it saved and how many it left), then the files it
    // could not write and those the user kept as another program changed them (`why` by file).
    std::string StoppedSave(std::size_t changedBefore, const vbide::RefusedFiles& refused,
                            const std::vector<std::string>& kept,
                            const std::map<std::string, std::string>& why = {}) const;
    // The same for the last save of `ops`, the files it could not write listed first with their
    // reasons and number.
    static std::string SaveFailure(const vbide::IdeOperations& ops);
    // The files a save could not write, with their reasons and number ("" for none); `othersSaved`
    // when the save wrote every other file.
    static std::string RefusedText(const vbide::RefusedFiles& refused, bool othersSaved = true);

    // --- Lookups (CommandError when there is no such thing) ---
    vbide::VBProjectPtr Project(const std::string& name) const;
    vbide::VBComponentPtr Component(const std::string& target) const;
    // The component part is looked up as Component does; the rest names the control.
    vbide::VBComponentPtr ControlOwner(const std::string& target, std::string& controlName, long& index) const;

private:
    std::unique_ptr<vb::VirtualClock> virtualClock_;
    vbide::VBEPtr vbe_;
    std::shared_ptr<vbide::IdeSession> session_;
    bool started_ = false;
    std::function<void(const std::string&)> tellKept_;
};

}  // namespace host
