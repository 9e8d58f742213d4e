/*
 * Sequences the user control's life events. Initialize fires once per object, on the first window
 * creation, while Resize and Show repeat on every creation once the inner control windows exist.
 * SaveTo clears the changed-property marks after the WriteProperties handlers run.
 */
#include "platform/forms/UserControl.h"

namespace forms {

UserControl::UserControl() : UserControl("UserControl") {}
UserControl::UserControl(std::string typeName) : Control(std::move(typeName), "ThunderUserControlDC") {}

void UserControl::OnWindowCreated() {
    if (!initialized_) {
        initialized_ = true;
        Initialize.Raise();
    }
    CreateControlWindows();
    Resize.Raise();
    if (Visible()) Show.Raise();
}

void UserControl::Visible(bool v) {
    const bool was = Visible();
    Control::Visible(v);
    if (!hWnd() || was == v) return;
    if (v)
        Show.Raise();
    else
        Hide.Raise();
}

std::vector<Control*> UserControl::ContainedControls() const {
    std::vector<Control*> out;
    if (!Host()) return out;
    for (const auto& c : Host()->Controls()) {
        // Only controls whose Container is this one are listed, in the host's order.
        if (c->Container() == this) out.push_back(c.get());
    }
    return out;
}

void UserControl::InitNew() { InitProperties.Raise(); }
void UserControl::ReadFrom(const PropertyBag& bag) { ReadProperties.Raise(bag); }

void UserControl::SaveTo(PropertyBag& bag) {
    WriteProperties.Raise(bag);
    changed_.clear();
}

std::string UserControl::Render(int indent) const { return Control::Render(indent) + RenderControls(indent + 2); }

}  // namespace forms
