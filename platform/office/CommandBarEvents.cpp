#include "platform/office/CommandBarEvents.h"

#include "platform/office/CommandBarControl.h"
#include "platform/vb/Error.h"

namespace office {

CommandBarEventsPtr CommandBarEvents::Create(const CommandBarControlPtr& control) {
    if (!control) throw vb::Error(vb::kErrInvalidCall);
    control->CheckAlive();
    CommandBarEventsPtr sink(new CommandBarEvents());
    // The control holds only a weak reference: releasing the sink is what ends the events.
    std::weak_ptr<CommandBarEvents> weak = sink;
    sink->connection_ =
        control->click_.Connect([weak](CommandBarControlPtr c, bool& handled, bool& cancelDefault) {
            if (const auto s = weak.lock()) s->Click.Raise(std::move(c), handled, cancelDefault);
        });
    return sink;
}

}  // namespace office
