#pragma once
// A small add-in for the host's tests, doing what a real add-in does through the IDE: a temporary
// "Tools" menu with "Greet" (a Yes/No message box), "Ask..." (a modal dialog) and "Later" (which
// nothing handles), a tool window
// with a tree, a timer, and file events.  Everything it sees goes into a shared log.
#include <memory>
#include <string>
#include <vector>

#include "host/IdeHost.h"

namespace host_test {

using Log = std::shared_ptr<std::vector<std::string>>;

inline constexpr const char* kTestAddInProgId = "QvTest.Connect";
inline constexpr const char* kTestDocumentProgId = "QvTest.Tool";

// Registers the add-in (loaded at start-up) and its tool window's document; the add-ins it makes
// write to `log`.
host::SuiteInstaller TestSuite(const Log& log);

}  // namespace host_test
