/*
 * Keys are lower-cased ProgIDs, so Foo.Bar and FOO.BAR share one entry.
 */
#include "main/ComponentRegistry.h"

#include "platform/vb/Strings.h"

namespace core {

std::string ComponentRegistry::Key(const std::string& progId) { return vb::LCase(progId); }

}  // namespace core
