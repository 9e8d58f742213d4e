#pragma once
// An exclusive lock, held on an open file or folder for as long as the object lives, that makes the
// programs sharing a file take turns (flock: released when the descriptor closes, even at a kill).
#include <chrono>
#include <string>

namespace fso {

class ExclusiveLock {
public:
    // How long a program on its way out (vb::RunEnding) waits for the locks other programs hold, all
    // of them together: it then keeps what it cannot store in another way, rather than wait on.
    static constexpr std::chrono::seconds kWaitOnTheWayOut{5};
    // How long a wait goes on before the user is told what the program waits for.
    static constexpr std::chrono::seconds kToldAfter{1};

    // Takes `fd` (opened by the caller with the flags its file needs; -1 when it could not be
    // opened, and then nothing is locked) and waits for the lock: without end, or, once the program
    // is on its way out (also when it is asked to end during the wait), until the way out's time for
    // waiting is over.  A wait that lasts is told (vb::NotifyWaiting), naming `what` ("the folder
    // /home/ann/Billing"), so that a program that seems to hang says why.
    ExclusiveLock(int fd, const std::string& what);
    ~ExclusiveLock();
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
