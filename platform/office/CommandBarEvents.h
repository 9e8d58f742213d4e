#pragma once
// The click sink of one command-bar control, as the IDE hands it out
// (`VBE.Events.CommandBarEvents(control)`).  Click is raised when a user clicks the control and
// when code calls its Execute, with the control, `handled` and `cancelDefault` (both by reference,
// both False at first and passed from sink to sink).  Setting cancelDefault keeps a built-in
// command from running.  The sink raises nothing once it is released.
#include <memory>

#include "platform/office/Fwd.h"
#include "platform/vb/Event.h"

namespace office {

class CommandBarEvents {
  public:
    // Error 5 for Nothing; error 91 for a deleted control.
    static CommandBarEventsPtr Create(const CommandBarControlPtr& control);
    CommandBarEvents(const CommandBarEvents&) = delete;
    CommandBarEvents& operator=(const CommandBarEvents&) = delete;

    // Click(CommandBarControl, handled, CancelDefault)
    vb::Event<CommandBarControlPtr, bool&, bool&> Click;

  private:
    CommandBarEvents() = default;
    vb::Connection connection_;
};

}  // namespace office
