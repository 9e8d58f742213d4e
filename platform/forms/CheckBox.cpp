#include "platform/forms/CheckBox.h"

#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace forms {

void CheckBox::Value(int v) {
    if (v < vbUnchecked || v > vbGrayed) throw vb::Error(kErrInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    Click.Raise();
}

void CheckBox::OnClick(int button, float, float) {
    if (button == win::vbLeftButton) Value(value_ == vbUnchecked ? vbChecked : vbUnchecked);
}

void CheckBox::OnKeyDown(int& keyCode, int) {
    if (keyCode == win::VK_SPACE) Value(value_ == vbUnchecked ? vbChecked : vbUnchecked);
}

std::string CheckBox::RenderValue() const {
    const char* mark = value_ == vbChecked ? "[x] " : value_ == vbGrayed ? "[-] " : "[ ] ";
    return mark + Quote(caption_);
}

}  // namespace forms
