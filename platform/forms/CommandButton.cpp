/*
 * Keeps one default and one cancel button per host, turns Enter and Space into a press, and adds
 * the caption and default/cancel flags to the rendering.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/ControlHost.h"
#include "platform/win/Types.h"

namespace forms {

void CommandButton::Default(bool v) {
    if (v && Host()) {
        for (const auto& c : Host()->Controls()) {
            // The loop clears this button too; its own flag is set after it, and clearing a flag
            // leaves the others alone.
            if (auto* b = dynamic_cast<CommandButton*>(c.get())) b->default_ = false;
        }
    }
    default_ = v;
}

void CommandButton::Cancel(bool v) {
    if (v && Host()) {
        for (const auto& c : Host()->Controls()) {
            if (auto* b = dynamic_cast<CommandButton*>(c.get())) b->cancel_ = false;
        }
    }
    cancel_ = v;
}

void CommandButton::OnKeyDown(int& keyCode, int) {
    if (keyCode == win::VK_RETURN || keyCode == win::VK_SPACE) Press();
}

std::string CommandButton::RenderValue() const {
    std::string out = "[";
    out += Quote(caption_);
    out += ']';
    return out;
}

std::string CommandButton::RenderStates() const {
    std::string s = Control::RenderStates();
    if (default_) s += " default";
    if (cancel_) s += " cancel";
    return s;
}

}  // namespace forms
