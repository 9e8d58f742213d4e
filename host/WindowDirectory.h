#pragma once
// Every window a user can name in a command, as the user sees it: the IDE's main window and its
// windows, the suite's tool windows (explorer, workbench, task list) in whichever host they stand
// (docked in the IDE or floating), and the code database and macro definitions windows.  One list,
// so that "show windows" says of each window what "show window" says of it, and so that a name
// that fits several windows is refused rather than read as the first one.
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace forms {
class Form;
}
namespace vbide {
class IdeSession;
}

namespace host {

struct NamedWindow {
    enum class Kind { Ide, Explorer, List, CodeDb };
    Kind kind = Kind::Ide;
    std::string caption;             // Windows-1252
    std::string state;               // "tool window, shown, floating"
    vbide::WindowPtr ide;            // the IDE's own window, where there is one
    forms::Form* form = nullptr;     // Kind::CodeDb
};

// The main window first, then the IDE's windows in their order, then the suite's own.
std::vector<NamedWindow> AllWindows(vbide::IdeSession& session);

// The window NAME names, without letter case: the one whose caption it is ("main": the main
// window), else the only one whose caption holds it.  CommandError when none does, or when several
// do (the message lists them).
NamedWindow FindWindow(vbide::IdeSession& session, const std::string& name);

// "show windows": the main window's line, then "  CAPTION  [STATE]" for each other window.
std::string WindowList(vbide::IdeSession& session);

}  // namespace host
