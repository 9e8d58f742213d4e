#pragma once
// The designer of a form, MDI form, user control, property page, user document or ActiveX
// designer, as far as the add-ins look at it: its controls.
#include <memory>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Designer {
public:
    // Each control of `controls` then finds this designer as its Parent.
    Designer(std::weak_ptr<VBComponent> parent, VBControlsPtr controls);

    VBControlsPtr VBControls() const { return controls_; }
    VBComponentPtr Parent() const { return parent_.lock(); }

private:
    std::weak_ptr<VBComponent> parent_;
    VBControlsPtr controls_;
};

}  // namespace vbide
