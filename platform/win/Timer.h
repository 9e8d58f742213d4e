#pragma once
// A timer on the desktop's clock.  It fires from DoEvents and Desktop::AdvanceTime only (there is one
// thread and no background loop).  Rules the callers rely on:
//  - turning Enabled on (from off) or changing Interval restarts the interval from now;
//  - Interval 0 never fires;
//  - a handler that disables its own timer is not called again, even from a DoEvents inside it;
//  - a DoEvents inside a handler never re-enters that same handler;
//  - due timers fire in time order, ties in the order the timers were made.
//
// On the virtual clock a long wait would fire the periodic timers thousands of times to no effect.
// A handler may therefore say its tick was quiet (Quiet): the desktop then skips that timer's
// firings up to the next one at which some handler could act, and tells the timer how many it
// skipped (Skipped).  Any doubt fires the timer as before.
#include <cstdint>
#include <limits>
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

    // Said by a Tick handler during its own tick: the tick changed nothing another handler or the
    // user can see, and neither will the next `firings` ticks (by default every one) while nothing
    // else happens, beyond what a handler that counts its ticks catches up from Skipped.
    static constexpr std::int64_t kEveryTick = std::numeric_limits<std::int64_t>::max();
    void Quiet(std::int64_t firings = kEveryTick);
    // Raised in place of the ticks the desktop skipped, with their number.
    vb::Event<std::int64_t> Skipped;

    // When the next firing is due (clock ticks), or -1 when the timer cannot fire.
    std::int64_t DueTick() const;
    bool Running() const { return running_; }

private:
    friend class Desktop;
    void Restart();
    // The timer was switched or its interval changed: what its last tick said no longer holds.
    void Unsettled();
    void Fire();  // called by the desktop

    long interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    std::int64_t due_ = 0;
    std::uint64_t id_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t firedPass_ = 0;  // the desktop's firing pass that last fired it
    // What the running tick said (Quiet), -1 for nothing.
    std::int64_t quietFirings_ = -1;
    // The desktop's count of changes when the last tick ended quietly (0: it did not); while the
    // count stays, the firings due before quietUntil_ would do nothing.
    std::uint64_t quietSince_ = 0;
    std::int64_t quietUntil_ = 0;
    // A handler may destroy its own timer (its form unloads); Fire checks this before touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace win
