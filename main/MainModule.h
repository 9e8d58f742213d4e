#pragma once
// State of the add-in core that several of its classes share: the menu object, the IDE's run
// button and what the code-window tracking learns for the keyboard processor.  One per connection
// object, handed to the processor window.
#include <memory>
#include <string>

#include "platform/office/Fwd.h"

namespace contracts {
class CMainCommandbar;
}

namespace core {

struct MainModule {
    // The suite's menu and toolbar; created at start-up, released at disconnection.
    std::shared_ptr<contracts::CMainCommandbar> oMainCommandbar;
    // The IDE's button with Id 228: enabled exactly while the user's program runs.
    office::CommandBarControlPtr cbcRunMode;
    // While true the keyboard processor leaves key presses alone.
    bool fRunMode = false;
    // The class of the focused window last examined, cut to nine characters.
    std::string sFocusClass;
};

using MainModulePtr = std::shared_ptr<MainModule>;

}  // namespace core
