#pragma once
// The files Quorvane keeps for itself, made known to the IDE before any project opens: the
// settings file, the code database and the companion file beside each project file.  A project
// that lists one of them as a component opens without it, saying why, as it does for its own
// project file, and no save writes a component's text over one.
#include "platform/vbide/model/Fwd.h"

namespace host {

void KeepSuiteFiles(vbide::VBProjects& projects);

}  // namespace host
