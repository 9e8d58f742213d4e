/*
 * Wraps a desktop timer: Interval and Enabled are stored and pushed to it by Sync, which runs it
 * only while the control has a window, and its Tick and Skipped events are forwarded.
 */
#include "platform/forms/Timer.h"

namespace forms {

Timer::Timer() : Control("Timer", "ThunderTimer") {
    tick_ = timer_.Tick.Connect([this] { Tick.Raise(); });
    skipped_ = timer_.Skipped.Connect([this](std::int64_t count) { Skipped.Raise(count); });
}

void Timer::Interval(long ms) {
    interval_ = ms;
    timer_.Interval(ms);
    Sync();
}

void Timer::Enabled(bool v) {
    enabled_ = v;
    Sync();
}

void Timer::Sync() {
    if (timer_.Interval() != interval_) timer_.Interval(interval_);
    // A timer enabled before its window exists stays stopped until the window is created.
    timer_.Enabled(enabled_ && hWnd() != 0);
}

std::string Timer::RenderValue() const {
    return std::to_string(interval_) + " ms" + (enabled_ ? "" : " off");
}

}  // namespace forms
