#include "platform/vb/RunEnding.h"

namespace vb {

namespace {

volatile std::sig_atomic_t requested = 0;

}  // namespace

int RunEnding::Reason() {
    return requested;
}

void RunEnding::Request(int signal) {
    if (requested == 0) requested = signal;
}

void RunEnding::Clear() {
    requested = 0;
}

}  // namespace vb
