#pragma once
// A line drawn on its container; it never takes the focus.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class Line : public Control {
public:
    Line() : Control("Line", "ThunderLine") {}
    long X1() const { return x1_; }
    void X1(long v) { x1_ = v; }
    long Y1() const { return y1_; }
    void Y1(long v) { y1_ = v; }
    long X2() const { return x2_; }
    void X2(long v) { x2_ = v; }
    long Y2() const { return y2_; }
    void Y2(long v) { y2_ = v; }
    long BorderColor() const { return borderColor_; }
    void BorderColor(long v) { borderColor_ = v; }
    bool CanHaveFocus() const override { return false; }
    // Decoration: a person reading the window's text has no use for its twips.
    std::string Render(int indent = 0) const override {
        return CurrentRenderDetail() == RenderDetail::Full ? Control::Render(indent) : std::string();
    }

protected:
    std::string RenderValue() const override {
        return std::to_string(x1_) + "," + std::to_string(y1_) + " - " + std::to_string(x2_) + "," + std::to_string(y2_);
    }

private:
    long x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    long borderColor_ = 0;
};

}  // namespace forms
