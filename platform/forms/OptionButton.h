#pragma once
// An option button.  Option buttons in the same container form a group: setting one on sets the
// others off.  Turning one on, by code or by a click, raises its Click; a click on the one already
// on raises nothing.
#include <string>

#include "platform/forms/CaptionedToggle.h"

namespace forms {

class OptionButton : public CaptionedToggle {
public:
    OptionButton() : CaptionedToggle("OptionButton", "ThunderOptionButton") {}
    bool Value() const { return value_; }
    void Value(bool v);

protected:
    void Toggle() override { Value(true); }
    std::string RenderValue() const override { return RenderWithMark(value_ ? "(o) " : "( ) "); }

private:
    bool value_ = false;
};

}  // namespace forms
