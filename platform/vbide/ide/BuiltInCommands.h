#pragma once
// The IDE's built-in commands in its command bars: each registered under its identifier with its
// caption, face and action, and placed on the IDE's "Menu Bar" and "Standard" toolbar, so that
// FindControl finds it and a copy an add-in makes carries it.  Enabled states follow the IDE:
//
//   3     Save Project          a project is active and the program is not running
//   186   Start                 a project is open and the program is not running
//   228   End                   exactly while the program runs
//   756   Select All            a code pane is active
//   2557  Project Explorer      always
//   2578  Project Properties    a project is active and the program is not running
//   3038.. Add Form, Module, MDI Form (only while the active project has none), User Control,
//   3044  Property Page, User Document; 2579 Add Class Module: as Save Project
//   3196  Add Project           the program is not running
#include <memory>

#include "platform/office/Fwd.h"

namespace vbide {

class IdeSession;

class BuiltInCommands {
public:
    explicit BuiltInCommands(std::weak_ptr<IdeSession> session);

    // Registers the commands in the bars and builds the IDE's own bars.
    void Install(const office::CommandBarsPtr& bars);
    // Sets every command's Enabled state from the IDE's state now.
    void Refresh();
    // What the command with this identifier does.
    void Run(long id);

private:
    std::shared_ptr<IdeSession> Session() const;

    std::weak_ptr<IdeSession> session_;
    office::CommandBarsPtr bars_;
};

}  // namespace vbide
