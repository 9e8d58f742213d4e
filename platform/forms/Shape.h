#pragma once
// A shape drawn on its container; it never takes the focus.
#include "platform/forms/Control.h"

namespace forms {

class Shape : public Control {
public:
    Shape() : Control("Shape", "ThunderShape") {}
    int ShapeKind() const { return shape_; }  // the Shape property (0 rectangle ...)
    void ShapeKind(int v) { shape_ = v; }
    long BorderColor() const { return borderColor_; }
    void BorderColor(long v) { borderColor_ = v; }
    long FillColor() const { return fillColor_; }
    void FillColor(long v) { fillColor_ = v; }
    int FillStyle() const { return fillStyle_; }
    void FillStyle(int v) { fillStyle_ = v; }
    bool CanHaveFocus() const override { return false; }
    // Decoration: a person reading the window's text has no use for its twips.
    std::string Render(int indent = 0) const override {
        return CurrentRenderDetail() == RenderDetail::Full ? Control::Render(indent) : std::string();
    }

private:
    int shape_ = 0;
    long borderColor_ = 0;
    long fillColor_ = 0;
    int fillStyle_ = 1;
};

}  // namespace forms
