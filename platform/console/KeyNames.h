#pragma once
// Key names as a user writes them ("Ctrl+Shift+C", "F12", "Enter", "Shift+Tab") to the virtual
// key and the vbShiftMask/vbCtrlMask/vbAltMask state the desktop presses them with.
#include <string>

namespace console {

struct KeyStroke {
    int vk = 0;
    int shift = 0;
};

// Letter case does not matter.  Throws CommandError for a name that is no key.
KeyStroke ParseKey(const std::string& name);

}  // namespace console
