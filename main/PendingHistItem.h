#pragma once
// The pending history entry (`oG.CurrentHistItem`) on its way into a project's back history.  An
// entry goes only into the history of the project it names: the companion file of any other
// project leaves it out, so booked elsewhere it would be kept nowhere.
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}

namespace core {

// Enters `item` at the front of the back history of `project`, the project it was made in (of a
// same-named copy, that copy); without one, of the project its name means.  An entry naming no open
// project is entered nowhere.
void BookHistItem(globals::CGlobals& oG, const std::string& item, const vbide::VBProjectPtr& project, long line,
                  long column);

// The activation step the project and component handlers share: the pending entry goes into its
// project's history, and nothing is pending any more.  An entry without a project part stays.
void MovePendingHistItem(globals::CGlobals& oG);

// After a project or a component is renamed, the pending entry names it by its new path; under the
// old one it would be found nowhere, neither when it is booked nor at the next start.
void RenamePendingHistItem(globals::CGlobals& oG, const std::string& oldPath, const std::string& newPath);

}  // namespace core
