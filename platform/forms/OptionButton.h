#pragma once
// An option button.  Option buttons in the same container form a group: setting one on sets the
// others off.  Turning one on, by code or by a click, raises its Click; a click on the one already
// on raises nothing.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class OptionButton : public Control {
public:
    OptionButton() : Control("OptionButton", "ThunderOptionButton") {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    bool Value() const { return value_; }
    void Value(bool v);

    void OnKeyDown(int& keyCode, int shift) override;

protected:
    void OnClick(int button, float x, float y) override;
    std::string RenderValue() const override;

private:
    std::string caption_;
    bool value_ = false;
};

}  // namespace forms
