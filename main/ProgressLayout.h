#pragma once
// What the two progress windows share: a fixed dialog frame in Tahoma, and bars sitting in sunken
// panels.  The bars' Tag names what they count, so whoever shows the window can say it in words.
#include <memory>
#include <string>

#include "platform/forms/Form.h"

namespace forms {
class ProgressBar;
}  // namespace forms
namespace shared {
class DBPanel;
}

namespace core {

void LayOutProgressWindow(forms::Form& form, long clientWidth, long clientHeight);

// A panel at (left, top, width, height) with a bar at (30, 30) inside it, `counts` in its Tag.
std::shared_ptr<forms::ProgressBar> AddProgressBar(forms::Form& form, const std::string& panelName,
                                                   const std::string& barName, long left, long top, long width,
                                                   long height, const std::string& counts,
                                                   std::shared_ptr<shared::DBPanel>& panel);

}  // namespace core
