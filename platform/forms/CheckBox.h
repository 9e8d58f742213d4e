#pragma once
// A check box.  Value 0/1/2 (vbUnchecked, vbChecked, vbGrayed); a change of Value, by code or by
// a click or Space, raises Click.
#include <string>

#include "platform/forms/CaptionedToggle.h"

namespace forms {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CheckBox : public CaptionedToggle {
public:
    CheckBox() : CaptionedToggle("CheckBox", "ThunderCheckBox") {}
    int Value() const { return value_; }
    void Value(int v);

protected:
    // A user's click or Space leaves a grayed box unchecked, not checked.
    void Toggle() override { Value(value_ == vbUnchecked ? vbChecked : vbUnchecked); }
    std::string RenderValue() const override;

private:
    int value_ = vbUnchecked;
};

}  // namespace forms
