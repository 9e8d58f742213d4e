#pragma once
// The write-ahead log and shared-memory index beside a database file, as an opening that failed
// (no room for the index) may have begun them.  Only what that opening began goes: not what was there
// before it, nor what another program (or another connection of this one) uses, since another
// program's log can hold rows it committed.
#include <string>

#include "platform/fso/FileSystem.h"

namespace dao {

class LogFiles {
public:
    // Looked at before the opening.
    explicit LogFiles(std::string path);

    // After the failed opening's connection is closed: removes the empty log and the index too
    // small to hold one that were not there before, each only while no process holds a lock on the
    // database's files (every connection that uses a log holds one on its index) and while it is
    // still the file judged so.
    void RemoveWhatTheOpeningBegan() const;

private:
    std::string path_;
    bool walBefore_ = false;
    bool shmBefore_ = false;
};

}  // namespace dao
