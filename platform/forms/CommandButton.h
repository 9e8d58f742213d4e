#pragma once
// A command button.  The default button answers Enter anywhere on its form, the cancel button Esc
// (even when hidden, as long as it is enabled); a focused button answers Enter and Space itself.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class CommandButton : public Control {
public:
    CommandButton() : Control("CommandButton", "ThunderCommandButton") {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    // Only one default (one cancel) button per host: setting it clears the others.
    bool Default() const { return default_; }
    void Default(bool v);
    bool Cancel() const { return cancel_; }
    void Cancel(bool v);
    // Setting Value to True clicks the button.
    void Value(bool v) {
        if (v) Press();
    }

    bool TakesEnter() const override { return true; }
    bool IsDefaultButton() const override { return default_; }
    bool IsCancelButton() const override { return cancel_; }
    void OnKeyDown(int& keyCode, int shift) override;

protected:
    std::string RenderValue() const override;
    std::string RenderStates() const override;

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace forms
