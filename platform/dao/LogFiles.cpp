#include "platform/dao/LogFiles.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <sstream>
#include <utility>
#include <vector>

namespace dao {

namespace {

// SQLite makes a region of its shared-memory index at a time, 32 KiB: a smaller one never held an index.
constexpr std::int64_t kShmRegionBytes = 32768;

bool SomethingAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A file as the kernel's list of locks names it: "MAJOR:MINOR:INODE", the device's numbers in hex.
struct LockedFile {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long ino = 0;
    bool operator==(const LockedFile&) const = default;
};

bool ParseLockedFile(const std::string& word, LockedFile& file) {
    char colon1 = 0, colon2 = 0;
    std::istringstream parts(word);
    return parts >> std::hex >> file.major >> colon1 >> file.minor >> colon2 >> std::dec >> file.ino && colon1 == ':' &&
           colon2 == ':' && parts.peek() == std::char_traits<char>::eof();
}

// Whether any process, this one included, holds a lock on one of `files`: every SQLite connection
// that uses a log holds one on its index for as long as it is open.  True as well when the list
// cannot be read: then nobody can tell, and the files stay.
bool AnyLocked(const std::vector<fso::FileStamp>& files) {
    std::vector<LockedFile> wanted;
    for (const auto& f : files) {
        const auto dev = static_cast<dev_t>(f.dev);
        if (f.exists) wanted.push_back({::major(dev), ::minor(dev), f.ino});
    }
    if (wanted.empty()) return false;
    std::ifstream locks("/proc/locks");
    if (!locks) return true;
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        LockedFile locked;
        for (std::string word; words >> word;) {
            if (!ParseLockedFile(word, locked)) continue;
            for (const auto& w : wanted) {
                if (w == locked) return true;
            }
            break;
        }
    }
    return false;
}

}  // namespace

LogFiles::LogFiles(std::string path) : path_(std::move(path)) {
    walBefore_ = SomethingAt(path_ + "-wal");
    shmBefore_ = SomethingAt(path_ + "-shm");
}

void LogFiles::RemoveWhatTheOpeningBegan() const {
    const std::string wal = path_ + "-wal", shm = path_ + "-shm";
    // Looked at once: what is removed below is only ever the file judged here.
    const fso::FileStamp walNow = walBefore_ ? fso::FileStamp{} : fso::StampOf(wal);
    const fso::FileStamp shmNow = shmBefore_ ? fso::FileStamp{} : fso::StampOf(shm);
    const bool walBegun = walNow.exists && walNow.size == 0;
    const bool shmBegun = shmNow.exists && shmNow.size < kShmRegionBytes;
    if (!walBegun && !shmBegun) return;
    if (AnyLocked({fso::StampOf(path_), walNow, shmNow})) return;
    struct stat st {};
    if (walBegun && ::lstat(wal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && fso::StillAsStamped(wal, walNow))
        ::unlink(wal.c_str());
    if (shmBegun && ::lstat(shm.c_str(), &st) == 0 && S_ISREG(st.st_mode) && fso::StillAsStamped(shm, shmNow))
        ::unlink(shm.c_str());
}

}  // namespace dao
