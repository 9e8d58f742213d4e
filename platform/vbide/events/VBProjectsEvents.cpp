/*
 * Forwards each of the hub's four project events, unfiltered, to the matching Item event; the Item
 * events are declared before the connections, so they are built first and outlive them.
 */
#include "platform/vbide/events/VBProjectsEvents.h"

#include "platform/vbide/events/Events.h"

namespace vbide {

VBProjectsEvents::VBProjectsEvents(Events& source)
    : added_(source.projectAdded_.Connect([this](VBProjectPtr p) { ItemAdded.Raise(p); })),
      removed_(source.projectRemoved_.Connect([this](VBProjectPtr p) { ItemRemoved.Raise(p); })),
      renamed_(source.projectRenamed_.Connect([this](VBProjectPtr p, std::string old) { ItemRenamed.Raise(p, old); })),
      activated_(source.projectActivated_.Connect([this](VBProjectPtr p) { ItemActivated.Raise(p); })) {}

}  // namespace vbide
