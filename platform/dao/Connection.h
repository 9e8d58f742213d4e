#pragma once
// One open SQLite file, shared by a Database and the recordsets opened on it.  After Close every
// use raises 3420, so a recordset that outlives its database fails cleanly.
#include <memory>
#include <string>

struct sqlite3;

namespace dao {

// The suite's own text order and comparison (without letter case over all Windows-1252 letters),
// known to this layer's connections only: the layer names it in the SQL it writes, while the file
// declares its text columns with SQLite's built-in NOCASE, so that any SQLite tool reads, sorts and
// filters the file.
inline constexpr const char* kTextCollation = "JET_NOCASE";

class Connection {
  public:
    // Long enough for another program's short write to finish; a stuck writer ends in 3218.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens an existing file (never creates one unless `create`); see OpenDatabase for the errors.
    // `readOnly`, or a file nobody may write: nothing is ever written to it, and an earlier schema
    // is read as it is.
    Connection(const std::string& path, bool create, bool readOnly = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& Path() const { return path_; }
    // True when the path names another file than the one opened (another program put a copy in its
    // place, `mv backup Ziruduzoda.dov`): this connection still reads the old one and cannot write.
    bool Replaced() const;
    bool IsOpen() const { return db_ != nullptr; }
    // False when opened for reading only (asked for, or the file's own permissions).
    bool Updatable() const { return updatable_; }
    void Close();

    // The handle, or 3420 when closed.
    sqlite3* Handle() const;

    // Runs fixed SQL (no values) to completion: transaction control and the like.
    void Exec(const char* sql);

    // Raises the Jet error that fits a SQLite result code; `item` names the object involved.
    [[noreturn]] void Fail(int rc, const std::string& item = std::string()) const;
    // A table gone from an open file is most often the whole file emptied (a tool or a full disk
    // truncated it): that is raised as such, before the missing table would be.
    void FailIfEmptied() const;

  private:
    std::string path_;
    sqlite3* db_ = nullptr;
    bool updatable_ = false;
    // The system's error that kept the write-ahead log from being made (no room on the disk), when
    // that is why the file is read as it is: a write is refused with it.
    int noRoomError_ = 0;
    // The file opened, as the system names it.
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

}  // namespace dao
