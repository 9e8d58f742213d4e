#pragma once
// The stock `sqlite3` program, run as a process of its own on one file and fed statements as a test
// goes: another program holding a transaction, or rows in a write-ahead log, while the suite works.
#include <sys/types.h>

#include <string>

namespace test_support {

class SqliteShell {
public:
    explicit SqliteShell(const std::string& file);
    // Ends the program (its open transaction, if any, is rolled back) and waits for it.
    ~SqliteShell();
    SqliteShell(const SqliteShell&) = delete;
    SqliteShell& operator=(const SqliteShell&) = delete;

    // Runs the statements (and dot commands) and returns what they printed, errors included, once
    // they are done.  The program waits up to five seconds for a lock another holds.
    std::string Run(const std::string& sql);

private:
    void Send(const std::string& text);
    pid_t pid_ = -1;
    int toShell_ = -1;
    int fromShell_ = -1;
};

}  // namespace test_support
