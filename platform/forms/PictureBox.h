/*
 * Holds a picture and a border style as plain fields; ScaleWidth and ScaleHeight report the
 * control's own Width and Height, and the box counts as a container.
 */
#pragma once
// A picture box: a container that can show a picture.
#include "platform/forms/Control.h"
#include "platform/win/Picture.h"

namespace forms {

class PictureBox : public Control {
public:
    PictureBox() : Control("PictureBox", "ThunderPictureBox") {}
    const win::PicturePtr& Picture() const { return picture_; }
    void Picture(win::PicturePtr p) { picture_ = std::move(p); }
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int v) { borderStyle_ = v; }
    long ScaleWidth() const { return Width(); }
    long ScaleHeight() const { return Height(); }
    bool IsContainer() const override { return true; }

protected:
    // Renders as "picture " followed by the picture's name, or as an empty text when no picture is
    // set.
    std::string RenderValue() const override { return picture_ ? "picture " + picture_->Name() : ""; }

private:
    win::PicturePtr picture_;
    int borderStyle_ = 1;
};

}  // namespace forms
