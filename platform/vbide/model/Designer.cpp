/*
 * Holds a component's controls and links each control back to that component.
 */
#include "platform/vbide/model/Designer.h"

#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"

namespace vbide {

Designer::Designer(std::weak_ptr<VBComponent> parent, VBControlsPtr controls)
    : parent_(std::move(parent)), controls_(std::move(controls)) {
    // Null lists and null entries are skipped.
    if (!controls_) return;
    for (const auto& control : *controls_) {
        if (control) control->holder_ = parent_;
    }
}

}  // namespace vbide
