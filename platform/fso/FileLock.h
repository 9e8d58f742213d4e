#pragma once
// An exclusive lock, held on an open file or folder for as long as the object lives, that makes the
// programs sharing a file take turns (flock: released when the descriptor closes, even at a kill).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace fso {

class ExclusiveLock {
public:
    // Takes `fd` (opened by the caller with the flags its file needs; -1 when it could not be
    // opened, and then nothing is locked) and waits for the lock.
    explicit ExclusiveLock(int fd) : fd_(fd) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~ExclusiveLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace fso
