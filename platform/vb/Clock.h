#pragma once
// Time for timers and `Now`.  The system clock in the interactive host; VirtualClock in tests,
// where time moves only when a test (or the host's "wait" command) advances it.
#include <cstdint>
#include <functional>

namespace vb {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale, for timers.
    virtual std::int64_t TickMs() const = 0;
    // The local date and time as an OLE date (days since 1899-12-30, fraction = time of day).
    virtual double NowDate() const = 0;
};

class SystemClock : public Clock {
public:
    std::int64_t TickMs() const override;
    double NowDate() const override;
};

class VirtualClock : public Clock {
public:
    // Starts at the given local date-time (an OLE date); default 2026-01-05 09:00:00.
    explicit VirtualClock(double startDate = 46027.375);
    std::int64_t TickMs() const override { return tickMs_; }
    double NowDate() const override;
    // Moves time forward; the desktop's timer loop fires due timers as it advances (see win::Desktop).
    void Advance(std::int64_t ms) { tickMs_ += ms; }
    void SetDate(double oleDate);

private:
    std::int64_t tickMs_ = 0;
    double startDate_;
    std::int64_t startTick_ = 0;
};

// The clock the process uses; tests install a VirtualClock.  Never null.
Clock& CurrentClock();
void SetCurrentClock(Clock* clock);  // nullptr restores the system clock

}  // namespace vb
