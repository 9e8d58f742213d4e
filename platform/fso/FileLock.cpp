#include "platform/fso/FileLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/vb/Notices.h"
#include "platform/vb/RunEnding.h"

namespace fso {

ExclusiveLock::ExclusiveLock(int fd, const std::string& what) : fd_(fd) {
    if (fd_ < 0) return;
    // Tried again and again rather than waited for in flock: a blocking flock goes on through a
    // signal whose handler restarts calls, and it could neither say what it waits for nor stop
    // when the way out's time is over.
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        const auto now = std::chrono::steady_clock::now();
        if (vb::RunEnding::Reason() != 0 && now >= vb::RunEnding::WaitsEndBy(kWaitOnTheWayOut)) {
            timedOut_ = true;
            return;
        }
        if (!told && now - start >= kToldAfter) {
            told = true;
            vb::NotifyWaiting("Waiting for another program to release its lock on " + what + ".");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(now - start < kToldAfter ? 10 : 50));
    }
}

ExclusiveLock::~ExclusiveLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace fso
