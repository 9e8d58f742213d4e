#pragma once
// A timer on the desktop's clock.  It fires from DoEvents and Desktop::AdvanceTime only (there is one
// thread and no background loop).  Rules the callers rely on:
//  - turning Enabled on (from off) or changing Interval restarts the interval from now;
//  - Interval 0 never fires;
//  - a handler that disables its own timer is not called again, even from a DoEvents inside it;
//  - a DoEvents inside a handler never re-enters that same handler;
//  - due timers fire in time order, ties in the order the timers were made.
#include <cstdint>
#include <memory>

#include "platform/vb/Event.h"

namespace win {

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    long Interval() const { return interval_; }
    void Interval(long ms);
    bool Enabled() const { return enabled_; }
    void Enabled(bool on);

    // The `Timer` event.
    vb::Event<> Tick;

    // When the next firing is due (clock ticks), or -1 when the timer cannot fire.
    std::int64_t DueTick() const;
    bool Running() const { return running_; }

private:
    friend class Desktop;
    void Restart();
    void Fire();  // called by the desktop

    long interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    std::int64_t due_ = 0;
    std::uint64_t id_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t firedPass_ = 0;  // the desktop's firing pass that last fired it
    // A handler may destroy its own timer (its form unloads); Fire checks this before touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace win
