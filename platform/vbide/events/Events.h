#pragma once
// `VBE.Events`: hands out the IDE's event objects, and is where the IDE raises them.
//
// Each event object the IDE hands out is connected to this hub while it is held, and filters what
// reaches it (by project, by designer).  The IDE raises an event once, after the operation that
// caused it has taken effect; every connected object that wants it receives it, in the order the
// objects were asked for.  Before any object hears of a change, the IDE brings its own display up
// to date (the main window's caption, which commands are enabled), so a sink reads a consistent IDE.
#include <functional>
#include <memory>
#include <string>

#include "platform/office/Fwd.h"
#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class VBProjectsEvents;
class VBComponentsEvents;
class VBControlsEvents;
class FileControlEvents;

class Events {
public:
    Events();
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    std::shared_ptr<vbide::VBProjectsEvents> VBProjectsEvents();
    // Nothing: the events of every project.
    std::shared_ptr<vbide::VBComponentsEvents> VBComponentsEvents(const VBProjectPtr& project);
    // Nothing for either: every project / every designer of the project.  A designer of another
    // project than the one given raises error 5.
    std::shared_ptr<vbide::VBControlsEvents> VBControlsEvents(const VBProjectPtr& project,
                                                              const DesignerPtr& designer);
    std::shared_ptr<vbide::FileControlEvents> FileControlEvents(const VBProjectPtr& project);
    // The click sink of one command-bar control (error 5 for Nothing, 91 for a deleted control).
    office::CommandBarEventsPtr CommandBarEvents(const office::CommandBarControlPtr& control);

    // --- The IDE's side ---
    // Runs before every event reaches the sinks.
    void SetBeforeRaise(std::function<void()> refresh) { beforeRaise_ = std::move(refresh); }

    void ProjectAdded(const VBProjectPtr& project);
    void ProjectRemoved(const VBProjectPtr& project);
    void ProjectRenamed(const VBProjectPtr& project, const std::string& oldName);
    void ProjectActivated(const VBProjectPtr& project);

    // The component's project is given apart, since a removed component no longer knows it.
    void ComponentAdded(const VBProjectPtr& project, const VBComponentPtr& component);
    void ComponentRemoved(const VBProjectPtr& project, const VBComponentPtr& component);
    void ComponentRenamed(const VBProjectPtr& project, const VBComponentPtr& component, const std::string& oldName);
    void ComponentSelected(const VBProjectPtr& project, const VBComponentPtr& component);
    void ComponentActivated(const VBProjectPtr& project, const VBComponentPtr& component);

    void ControlAdded(const VBProjectPtr& project, const DesignerPtr& designer, const VBControlPtr& control);
    void ControlRemoved(const VBProjectPtr& project, const DesignerPtr& designer, const VBControlPtr& control);
    void ControlRenamed(const VBProjectPtr& project, const DesignerPtr& designer, const VBControlPtr& control,
                        const std::string& oldName, long oldIndex);

    // Returns whether a sink cancelled the write.
    bool RequestWriteFile(const VBProjectPtr& project, const std::string& fileName);
    void AfterWriteFile(const VBProjectPtr& project, long fileType, const std::string& fileName, long result);
    // A save (OneSave) that covered the project has ended: once per save, however many of the
    // project's files it wrote, also when it wrote none.
    void AfterSave(const VBProjectPtr& project);
    // One file written by the IDE: RequestWriteFile, then `write` unless a sink cancelled (error
    // 32755 then, and nothing is written), then AfterWriteFile with 0 or the number of the error
    // the write raised, which is raised again.  The write belongs to the save open, or is a save of
    // its own (AfterSave follows it).  Without `events` the file is just written.
    static void WriteFile(const std::shared_ptr<Events>& events, const VBProjectPtr& project, long fileType,
                          const std::string& fileName, const std::function<void()>& write);

private:
    friend class vbide::VBProjectsEvents;
    friend class vbide::VBComponentsEvents;
    friend class vbide::VBControlsEvents;
    friend class vbide::FileControlEvents;

    void Refresh() const;

    std::function<void()> beforeRaise_;

    vb::Event<VBProjectPtr> projectAdded_, projectRemoved_, projectActivated_;
    vb::Event<VBProjectPtr, std::string> projectRenamed_;

    vb::Event<VBProjectPtr, VBComponentPtr> componentAdded_, componentRemoved_, componentSelected_,
        componentActivated_;
    vb::Event<VBProjectPtr, VBComponentPtr, std::string> componentRenamed_;

    vb::Event<VBProjectPtr, DesignerPtr, VBControlPtr> controlAdded_, controlRemoved_;
    vb::Event<VBProjectPtr, DesignerPtr, VBControlPtr, std::string, long> controlRenamed_;

    vb::Event<VBProjectPtr, std::string, bool&> requestWrite_;
    vb::Event<VBProjectPtr, long, std::string, long> afterWrite_;
    vb::Event<VBProjectPtr> afterSave_;
};

using EventsPtr = std::shared_ptr<Events>;

}  // namespace vbide
