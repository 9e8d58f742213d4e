#pragma once
// The platform's renames, as a test sees them for as long as one of these lives: another program
// acting in the instant before a rename (saving a file, taking a name), or a rename failing as it
// would in a folder made read-only at that instant or on a failing disk.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fso/WriteSteps.h"

namespace test_support {

class OtherProgramAtRename {
public:
    using Before = std::function<void(const std::string& from, const std::string& to)>;
    // `before` runs ahead of each rename; the renames numbered in `failing` (1 for the first made
    // while this lives) fail with `err`, the others are made.
    explicit OtherProgramAtRename(Before before, std::vector<int> failing = {}, int err = 0)
        : previous_(fso::SetRenameCall(
              [this, before = std::move(before), failing = std::move(failing), err](const char* from, const char* to,
                                                                                    unsigned flags) {
                  ++calls_;
                  if (before) before(from, to);
                  if (std::find(failing.begin(), failing.end(), calls_) != failing.end()) {
                      errno = err;
                      return -1;
                  }
                  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
              })) {}
    ~OtherProgramAtRename() { fso::SetRenameCall(std::move(previous_)); }
    OtherProgramAtRename(const OtherProgramAtRename&) = delete;
    OtherProgramAtRename& operator=(const OtherProgramAtRename&) = delete;

private:
    fso::RenameCall previous_;
    int calls_ = 0;
};

// The first time a rename is about to put a file at `name`, `act` runs (another program saving its
// own file there, say).
inline OtherProgramAtRename::Before OnceAtRenameTo(std::string name, std::function<void()> act) {
    return [name = std::move(name), act = std::move(act), done = false](const std::string&, const std::string& to) mutable {
        if (done || to != name) return;
        done = true;
        act();
    };
}

}  // namespace test_support
