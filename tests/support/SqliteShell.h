#pragma once
// The stock `sqlite3` program, run as a process of its own on one file and fed statements as a test
// goes: another program holding a transaction, or rows in a write-ahead log, while the suite works.
#include <string>

#include "tests/support/ChildProcess.h"

namespace test_support {

class SqliteShell {
public:
    explicit SqliteShell(const std::string& file);
    SqliteShell(const SqliteShell&) = delete;
    SqliteShell& operator=(const SqliteShell&) = delete;

    // Runs the statements (and dot commands) and returns what they printed, errors included, once
    // they are done.  The program waits up to five seconds for a lock another holds.  Its end (the
    // object's) rolls back its open transaction, if any.
    std::string Run(const std::string& sql);

private:
    ChildProcess shell_;
};

}  // namespace test_support
