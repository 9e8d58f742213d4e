#pragma once
// A frame: a captioned container.  Its controls hide and show with it.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class Frame : public Control {
public:
    Frame() : Control("Frame", "ThunderFrame") {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int v) { borderStyle_ = v; }
    bool IsContainer() const override { return true; }
    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderValue() const override { return Quote(caption_); }

private:
    std::string caption_;
    int borderStyle_ = 1;
};

}  // namespace forms
