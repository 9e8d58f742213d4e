#include "platform/win/Screen.h"

#include "platform/win/Desktop.h"

namespace win {

void ScreenObject::MousePointer(int value) {
    pointer_ = value;
    history_.push_back(value);
}

HourglassScope::HourglassScope() : previous_(Screen().MousePointer()) { Screen().MousePointer(vbHourglass); }

HourglassScope::~HourglassScope() { Screen().MousePointer(previous_); }

}  // namespace win
