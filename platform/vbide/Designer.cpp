/*
 * Constructs a Designer from a weak parent link and its controls.
 */
#include "platform/vbide/Designer.h"

namespace vbide {

Designer::Designer(std::weak_ptr<VBComponent> parent, VBControlsPtr controls)
    : parent_(std::move(parent)), controls_(std::move(controls)) {}

}  // namespace vbide
