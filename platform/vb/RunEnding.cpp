/*
 * Holds the first end request in a flag a signal handler may set, and one wait deadline shared
 * until Clear resets both.
 */
#include "platform/vb/RunEnding.h"

#include <optional>

namespace vb {

namespace {

volatile std::sig_atomic_t requested = 0;
std::optional<std::chrono::steady_clock::time_point> waitsEndBy;

}  // namespace

int RunEnding::Reason() {
    return requested;
}

void RunEnding::Request(int signal) {
    if (requested == 0) requested = signal;
}

std::chrono::steady_clock::time_point RunEnding::WaitsEndBy(std::chrono::milliseconds allowed) {
    // Only the first call fixes the deadline; a later call's `allowed` is ignored.
    if (!waitsEndBy) waitsEndBy = std::chrono::steady_clock::now() + allowed;
    return *waitsEndBy;
}

void RunEnding::Clear() {
    requested = 0;
    waitsEndBy.reset();
}

}  // namespace vb
