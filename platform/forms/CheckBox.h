#pragma once
// A check box.  Value 0/1/2 (vbUnchecked, vbChecked, vbGrayed); a change of Value, by code or by
// a click or Space, raises Click.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CheckBox : public Control {
public:
    CheckBox() : Control("CheckBox", "ThunderCheckBox") {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    int Value() const { return value_; }
    void Value(int v);

    void OnKeyDown(int& keyCode, int shift) override;

protected:
    void OnClick(int button, float x, float y) override;
    std::string RenderValue() const override;

private:
    std::string caption_;
    int value_ = vbUnchecked;
};

}  // namespace forms
