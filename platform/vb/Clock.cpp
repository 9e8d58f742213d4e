/*
 * Supplies the process-wide clock. SystemClock gives monotonic ticks for timers and the local
 * wall-clock date. VirtualClock computes its date from a start date plus the ticks advanced since
 * the last SetDate. CurrentClock returns the installed clock, or else a system clock created on
 * first use, so callers never receive null.
 */
#include "platform/vb/Clock.h"

#include <chrono>
#include <ctime>

namespace vb {

std::int64_t SystemClock::TickMs() const {
    using namespace std::chrono;
    // The steady clock's epoch is unspecified, so only differences between two ticks mean
    // anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::NowDate() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // Breaking the time down as local time puts the zone offset and daylight saving into the date.
    localtime_r(&t, &local);
    // Seconds since the Unix epoch of the local wall-clock time, then shifted to the OLE epoch.
    const std::int64_t days = [&] {
        // days from civil (Howard Hinnant's algorithm)
        int y = local.tm_year + 1900;
        const unsigned m = static_cast<unsigned>(local.tm_mon + 1);
        const unsigned d = static_cast<unsigned>(local.tm_mday);
        // Counting years from March puts February 29 at a year's end, so January and February
        // count in the year before.
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
    }();
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. For example, 1970-01-01 12:00
    // local time gives days 0, so the result is 25569.5.
    return static_cast<double>(days + 25569) + secs / 86400.0;
}

VirtualClock::VirtualClock(double startDate) : startDate_(startDate) {}

double VirtualClock::NowDate() const {
    // Integer division truncates, so the date moves in whole seconds only: Advance(1500) after
    // SetDate adds 1/86400 of a day.
    const std::int64_t elapsedSecs = (tickMs_ - startTick_) / 1000;
    return startDate_ + static_cast<double>(elapsedSecs) / 86400.0;
}

void VirtualClock::SetDate(double oleDate) {
    startDate_ = oleDate;
    // Rebasing the start tick makes the new date count from the present tick rather than from tick
    // 0.
    startTick_ = tickMs_;
}

namespace {
SystemClock& systemClock() {
    static SystemClock c;
    return c;
}
// Not owned here: an installed clock must outlive its installation.
Clock* current = nullptr;
}  // namespace

Clock& CurrentClock() { return current ? *current : systemClock(); }
void SetCurrentClock(Clock* clock) { current = clock; }

}  // namespace vb
