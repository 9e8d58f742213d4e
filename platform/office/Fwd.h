/*
 * Declares each command-bar class without defining it and gives each a shared_ptr alias, so
 * headers can hold and pass these objects by pointer without including their definitions; an empty
 * pointer stands for Nothing.
 */
#pragma once
// Forward declarations of the command-bar objects.  Objects are held by shared_ptr; "Nothing" is
// nullptr.
#include <memory>

namespace office {

class BuiltInCommand;
class CommandBars;
class CommandBar;
class CommandBarControls;
class CommandBarControl;
class CommandBarButton;
class CommandBarPopup;
class CommandBarComboBox;
class CommandBarEvents;

using BuiltInCommandPtr = std::shared_ptr<BuiltInCommand>;
using CommandBarsPtr = std::shared_ptr<CommandBars>;
using CommandBarPtr = std::shared_ptr<CommandBar>;
using CommandBarControlsPtr = std::shared_ptr<CommandBarControls>;
using CommandBarControlPtr = std::shared_ptr<CommandBarControl>;
using CommandBarButtonPtr = std::shared_ptr<CommandBarButton>;
using CommandBarPopupPtr = std::shared_ptr<CommandBarPopup>;
using CommandBarComboBoxPtr = std::shared_ptr<CommandBarComboBox>;
using CommandBarEventsPtr = std::shared_ptr<CommandBarEvents>;

}  // namespace office
