/*
 * Declares a progress bar with float Min, Max and Value starting at 0, 100 and 0; it never takes
 * the focus and renders as "value of min..max".
 */
#pragma once
// A progress bar.  A value outside Min..Max raises error 380.
#include "platform/forms/Control.h"

namespace forms {

class ProgressBar : public Control {
public:
    ProgressBar() : Control("ProgressBar", "ProgressBar20WndClass") {}
    float Min() const { return min_; }
    void Min(float v);
    float Max() const { return max_; }
    void Max(float v);
    float Value() const { return value_; }
    void Value(float v);
    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderValue() const override;

private:
    float min_ = 0;
    float max_ = 100;
    float value_ = 0;
};

}  // namespace forms
