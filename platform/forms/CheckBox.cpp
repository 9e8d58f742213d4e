/*
 * Rejects a Value outside 0..2 with error 380, raises Click only on an actual change, and renders
 * each state with its own mark.
 */
#include "platform/forms/CheckBox.h"

#include "platform/vb/Error.h"

namespace forms {

void CheckBox::Value(int v) {
    if (v < vbUnchecked || v > vbGrayed) throw vb::Error(kErrInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    Click.Raise();
}

std::string CheckBox::RenderValue() const {
    return RenderWithMark(value_ == vbChecked ? "[x] " : value_ == vbGrayed ? "[-] " : "[ ] ");
}

}  // namespace forms
