/*
 * Routes a left click or the Space key to the subclass's Toggle, and renders a mark before the
 * quoted caption.
 */
#include "platform/forms/CaptionedToggle.h"

#include "platform/win/Types.h"

namespace forms {

void CaptionedToggle::OnClick(int button, float, float) {
    if (button == win::vbLeftButton) Toggle();
}

void CaptionedToggle::OnKeyDown(int& keyCode, int) {
    if (keyCode == win::VK_SPACE) Toggle();
}

std::string CaptionedToggle::RenderWithMark(const char* mark) const { return mark + Quote(caption_); }

}  // namespace forms
