#pragma once
// What a check box and an option button share: a caption, and a left click or Space that changes
// the value.  How the value changes (cycle, or turn on and the group off) is the control's own.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class CaptionedToggle : public Control {
public:
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }

    void OnKeyDown(int& keyCode, int shift) override;

protected:
    // A left click or Space: the value the user's action gives.
    virtual void Toggle() = 0;
    void OnClick(int button, float x, float y) override;
    // The rendering: the value's mark ("[x] ", "(o) "...) before the quoted caption.
    std::string RenderWithMark(const char* mark) const;

private:
    std::string caption_;
};

}  // namespace forms
