#pragma once
// The parts of the IDE that hang off its root object, reached the same way by every class of the
// core.  Each raises "Object required" for a missing root object.
#include "platform/office/Fwd.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {
class Events;
}

namespace core {

std::shared_ptr<vbide::Events> IdeEvents(const vbide::VBEPtr& vbe);
office::CommandBarsPtr IdeCommandBars(const vbide::VBEPtr& vbe);
vbide::WindowsPtr IdeWindows(const vbide::VBEPtr& vbe);
vbide::WindowPtr IdeMainWindow(const vbide::VBEPtr& vbe);
// Nothing while no code window is open.
vbide::CodePanePtr IdeActiveCodePane(const vbide::VBEPtr& vbe);
long IdeDisplayModel(const vbide::VBEPtr& vbe);

}  // namespace core
