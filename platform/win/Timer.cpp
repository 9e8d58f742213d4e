#include "platform/win/Timer.h"

#include <algorithm>
#include <limits>

#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/win/Desktop.h"

namespace win {

Timer::Timer() = default;

Timer::~Timer() {
    *alive_ = false;
    if (generation_ != 0 && generation_ == Desktop::CurrentGeneration()) {
        if (Desktop* d = Desktop::Existing()) {
            auto& list = d->timers_;
            const auto at = std::lower_bound(list.begin(), list.end(), id_,
                                             [](const auto& entry, std::uint64_t id) { return entry.first < id; });
            if (at != list.end() && at->first == id_) list.erase(at);
        }
    }
}

void Timer::Restart() {
    // A timer belongs to the desktop that was current when it was last started.
    if (generation_ != Desktop::CurrentGeneration()) {
        Desktop& d = Desktop::Instance();
        generation_ = Desktop::CurrentGeneration();
        id_ = d.nextTimerId_++;
        d.timers_.emplace_back(id_, this);
    }
    due_ = vb::CurrentClock().TickMs() + interval_;
}

void Timer::Interval(long ms) {
    if (ms < 0) throw vb::Error(vb::kErrInvalidCall);
    if (ms != interval_) Unsettled();
    interval_ = ms;
    if (enabled_) Restart();
}

void Timer::Enabled(bool on) {
    // A handler pausing its own timer for the length of its tick changes nothing; anyone else
    // switching a timer may change what the other handlers see.
    if (on != enabled_ && !running_) Unsettled();
    if (on && !enabled_) {
        enabled_ = true;
        Restart();
    } else if (!on) {
        enabled_ = false;
    }
}

void Timer::Quiet(std::int64_t firings) {
    if (running_ && firings >= 0) quietFirings_ = firings;
}

void Timer::Unsettled() {
    quietFirings_ = -1;
    quietSince_ = 0;
    if (generation_ == Desktop::CurrentGeneration()) {
        if (Desktop* d = Desktop::Existing()) d->Changed();
    }
}

std::int64_t Timer::DueTick() const {
    if (!enabled_ || interval_ <= 0 || generation_ != Desktop::CurrentGeneration()) return -1;
    return due_;
}

void Timer::Fire() {
    running_ = true;
    struct Done {
        Timer* timer;
        std::shared_ptr<bool> alive;
        ~Done() {
            if (*alive) timer->running_ = false;
        }
    } done{this, alive_};
    // Counted from now, not from the missed due time: a late timer fires once, not once per interval.
    due_ = vb::CurrentClock().TickMs() + interval_;
    Desktop* desktop = Desktop::Existing();
    const std::uint64_t generation = Desktop::CurrentGeneration();
    const std::uint64_t changes = desktop ? desktop->changes_ : 0;
    quietFirings_ = -1;
    quietSince_ = 0;
    Tick.Raise();
    // Gone with its form, or the desktop with it: either way that was no quiet tick.
    if (!*done.alive || generation != Desktop::CurrentGeneration()) return;
    desktop = Desktop::Existing();
    if (quietFirings_ >= 0 && enabled_ && interval_ > 0 && desktop && desktop->changes_ == changes) {
        quietSince_ = changes;
        const std::int64_t room = (std::numeric_limits<std::int64_t>::max() - due_) / interval_;
        quietUntil_ = quietFirings_ >= room ? std::numeric_limits<std::int64_t>::max() : due_ + quietFirings_ * interval_;
    } else if (desktop) {
        desktop->Changed();
    }
    quietFirings_ = -1;
}

}  // namespace win
