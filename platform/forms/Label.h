/*
 * A static text control that holds a caption and an alignment, never takes the focus, and renders
 * as its caption in quotes.
 */
#pragma once
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class Label : public Control {
public:
    Label() : Control("Label", "ThunderLabel") {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    int Alignment() const { return alignment_; }
    void Alignment(int v) { alignment_ = v; }
    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderValue() const override { return Quote(caption_); }

private:
    std::string caption_;
    int alignment_ = 0;
};

}  // namespace forms
