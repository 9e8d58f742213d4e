#include "platform/win/Screen.h"

#include "platform/win/Desktop.h"

namespace win {

void ScreenObject::MousePointer(int value) {
    pointer_ = value;
    // A long session sets the pointer millions of times; only the recent past is worth keeping.
    constexpr std::size_t kKept = 4096;
    if (history_.size() >= 2 * kKept) history_.erase(history_.begin(), history_.end() - kKept);
    history_.push_back(value);
}

HourglassScope::HourglassScope() : previous_(Screen().MousePointer()) { Screen().MousePointer(vbHourglass); }

HourglassScope::~HourglassScope() { Screen().MousePointer(previous_); }

}  // namespace win
