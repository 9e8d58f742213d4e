#pragma once
// The suite as the host installs it into the IDE: every component class that is built so far
// registered for the add-in core to create, the core's Connect registered with the IDE, and
// Quorvane listed among the IDE's add-ins to load at start-up.
#include "host/IdeHost.h"

namespace host {

SuiteInstaller QuorvaneSuite();

}  // namespace host
