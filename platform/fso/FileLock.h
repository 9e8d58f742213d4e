#pragma once
// An exclusive lock, held on an open file or folder for as long as the object lives, that makes the
// programs sharing a file take turns (flock: released when the descriptor closes, even at a kill).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/vb/RunEnding.h"

namespace fso {

class ExclusiveLock {
public:
    // How long a program on its way out (vb::RunEnding) waits for a lock another program holds: it
    // then keeps what it cannot store in another way, rather than wait without end.
    static constexpr std::chrono::seconds kWaitOnTheWayOut{5};

    // Takes `fd` (opened by the caller with the flags its file needs; -1 when it could not be
    // opened, and then nothing is locked) and waits for the lock: without end, or, once the program
    // is on its way out (also when it is asked to end during the wait), for `wayOutWait`.
    explicit ExclusiveLock(int fd, std::chrono::milliseconds wayOutWait = kWaitOnTheWayOut) : fd_(fd) {
        if (fd_ < 0) return;
        std::optional<std::chrono::steady_clock::time_point> until;
        for (;;) {
            if (!until && vb::RunEnding::Reason() != 0) until = std::chrono::steady_clock::now() + wayOutWait;
            if (!until) {
                // Asked to end during the wait, the program gets here again, and waits no longer.
                if (::flock(fd_, LOCK_EX) == 0 || errno != EINTR) return;
                continue;
            }
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            if (std::chrono::steady_clock::now() >= *until) {
                timedOut_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ExclusiveLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    // Another program held the lock past the wait a program on its way out allows: whoever wanted it
    // must not write what it guards.
    bool TimedOut() const { return timedOut_; }

private:
    int fd_ = -1;
    bool timedOut_ = false;
};

}  // namespace fso
