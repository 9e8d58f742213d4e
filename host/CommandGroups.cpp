#include "host/CommandTable.h"

namespace host {

// A new group of commands is one more row here.
const std::vector<CommandGroup>& CommandGroups() {
    static const std::vector<CommandGroup> groups = {
        &IdeCommands,
        &InputCommands,
        &ShowCommands,
    };
    return groups;
}

}  // namespace host
