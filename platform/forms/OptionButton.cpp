#include "platform/forms/OptionButton.h"

#include "platform/forms/ControlHost.h"
#include "platform/win/Types.h"

namespace forms {

void OptionButton::Value(bool v) {
    if (v == value_) return;
    value_ = v;
    if (!v) return;
    if (Host()) {
        for (Control* c : Host()->Siblings(*this)) {
            if (c != this) static_cast<OptionButton*>(c)->value_ = false;
        }
    }
    Click.Raise();
}

void OptionButton::OnClick(int button, float, float) {
    if (button == win::vbLeftButton) Value(true);
}

void OptionButton::OnKeyDown(int& keyCode, int) {
    if (keyCode == win::VK_SPACE) Value(true);
}

std::string OptionButton::RenderValue() const { return (value_ ? "(o) " : "( ) ") + Quote(caption_); }

}  // namespace forms
