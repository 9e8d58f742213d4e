#pragma once
// Which open project a project name means.  The components name projects by name, and two open
// projects may share one (a copy of a project opened beside it): a name is read against the project
// the user acts in, the one a command works in or an IDE event came from, so that neither project
// ever receives the other's edits or state.  Outside such an action a name means the first open
// project of that name, the one the explorer, the workbench and the task list show.
#include <memory>
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace globals {

class CGlobals;

class ProjectResolver {
public:
    // The acting project (CGlobals::ActingProject), while it lives: a name the project bears means
    // that project.  Whoever starts an action in one project (a walk of its code, the handling of an
    // event it raised) opens one; they nest, and the innermost wins.  A null project leaves the name
    // as the scopes around it read it.  Where the project is at hand, pass it on instead: a scope
    // is for a call that takes only names.
    class ActingProjectScope {
    public:
        ActingProjectScope(CGlobals& oG, const vbide::VBProjectPtr& project);
        ~ActingProjectScope();
        ActingProjectScope(const ActingProjectScope&) = delete;
        ActingProjectScope& operator=(const ActingProjectScope&) = delete;

    private:
        CGlobals& oG_;
        std::weak_ptr<vbide::VBProject> previous_;
    };

    // The project `name` means; the IDE's error 9 when no open project has that name.
    static vbide::VBProjectPtr Project(const CGlobals& oG, const std::string& name);
    // The same without the error: null when no open project has that name, or there is no IDE.
    static vbide::VBProjectPtr Find(const CGlobals& oG, const std::string& name);
    // The project the explorer, the workbench and the task list show for the name, whatever project
    // the user acts in: of two with one name, the one opened first.  The IDE's error 9 when none is
    // open; FindShown gives null instead.
    static vbide::VBProjectPtr Shown(const CGlobals& oG, const std::string& name);
    static vbide::VBProjectPtr FindShown(const CGlobals& oG, const std::string& name);
    // Whether the windows show this project under its name (a copy opened beside a same-named
    // project has no node, rows or marks of its own there).
    static bool IsShown(const CGlobals& oG, const vbide::VBProjectPtr& project);

private:
    // The acting project's only setter, for the scope.
    static void SetActing(CGlobals& oG, const vbide::VBProjectPtr& project);
};

}  // namespace globals
