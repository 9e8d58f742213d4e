#pragma once
// Member paths: project, component and member names joined by the separator (oG->PathSeparator()).
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace globals {

class CGlobals;

class CMemberPath {
public:
    // Writes the first, second and third part of `sPath` split at `sSeparator`; a part the path lacks
    // comes back empty.  With an empty separator the whole path is the project part.
    static void ParsePath(const std::string& sPath, std::string& sProject, std::string& sComponent,
                          std::string& sMember, const std::string& sSeparator);

    // True when the project and component named exist in the IDE, and the member too when the path
    // names one: a component path ("P/C") exists as long as the component does.  The project is the
    // one its name means to the user's action (ProjectResolver).  An empty path, a missing IDE or a
    // failing lookup give False.
    static bool PathExists(const std::string& sPath, const CGlobals& oG, const std::string& sSeparator);
    // The same in that very project (a same-named copy's members say nothing about it): False when the
    // path's project part is not the project's name.
    static bool PathExists(const std::string& sPath, const vbide::VBProjectPtr& project, const std::string& sSeparator);

    // A path at `sOldPath` or below it moves to `sNewPath` after a rename; True when `sPath` changed.
    // Paths that merely begin with the same letters ("Proj2/..." under "Proj") are another node's.
    // `nodeToo` False leaves a path equal to `sOldPath` alone.
    static bool RenamePath(std::string& sPath, const std::string& sOldPath, const std::string& sNewPath,
                           const std::string& sSeparator, bool nodeToo = true);

    // A path of the project named `sProjectName` (in any letter case), spelled as the project names
    // its parts now: the project part as `sProjectName`, and, when `project` is given, the component
    // and member parts as the IDE names them (names compare without letter case, so a path written
    // otherwise names the same place, and must meet the explorer's keys).  True when `sPath` changed;
    // another project's path, and a part the project does not have, stay as they are.
    static bool Respell(std::string& sPath, const std::string& sProjectName, const vbide::VBProjectPtr& project,
                        const std::string& sSeparator);

    // The component whose code window holds the caret (the IDE's active code pane); null without one.
    static vbide::VBComponentPtr CaretComponent(const vbide::VBEPtr& vbe);
    // The project of that code window, whichever project the IDE calls active: the project a member
    // path at the caret begins with, and the one a command on "the current project" works on.
    // Without a code window, the IDE's active project; null when there is neither.
    static vbide::VBProjectPtr CaretProject(const vbide::VBEPtr& vbe);
};

}  // namespace globals
