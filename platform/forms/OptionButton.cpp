/*
 * Sets an option button on or off; turning one on clears each sibling's value directly and raises
 * only this button's Click.
 */
#include "platform/forms/OptionButton.h"

#include "platform/forms/ControlHost.h"

namespace forms {

void OptionButton::Value(bool v) {
    if (v == value_) return;
    value_ = v;
    if (!v) return;
    // Siblings get value_ written directly rather than through Value, so turning them off raises
    // no Click on them.
    if (Host()) {
        for (Control* c : Host()->Siblings(*this)) {
            if (c != this) static_cast<OptionButton*>(c)->value_ = false;
        }
    }
    Click.Raise();
}

}  // namespace forms
