#include "platform/dao/Connection.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dao/Errors.h"
#include "platform/dao/LogFiles.h"
#include "platform/dao/SchemaUpgrade.h"
#include "platform/dao/Win1252.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"

namespace dao {
namespace {

int Collate(void*, int la, const void* a, int lb, const void* b) {
    return detail::CompareNoCase(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                                 std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

bool IsRegularFile(const std::string& path, long long& size, bool& writable, int& statError) {
    struct stat st {};
    statError = ::stat(path.c_str(), &st) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<long long>(st.st_size);
    // A file nobody may write is read-only whoever runs, root included, as the suite's other files are.
    writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return true;
}

// The primary result of a statement run to its end, and whether each row it gave read `expected`
// (when given).
int RunCheck(sqlite3* db, const char* sql, bool& ok, const char* expected = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc & 0xFF;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!expected) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = ok && text != nullptr && std::string_view(text) == expected;
    }
    sqlite3_finalize(st);
    return (rc == SQLITE_DONE ? SQLITE_OK : rc) & 0xFF;
}

// The URI that opens `path` as it is, for reading only, trusting that nobody writes it meanwhile.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A write-ahead log with rows in it beside the file: reading the file alone would miss them.
bool HasWriteAheadRows(const std::string& path) {
    struct stat st {};
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

// Why the system would not open a file that is there (the user may not read it, say), in its own
// number: SQLite's when it kept one, else what a plain opening for reading meets.
int OpenRefusal(sqlite3* db, const std::string& path) {
    const int kept = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (kept != 0) return kept;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// A failure of the system that says the disk (or the user's quota on it) has no room.
bool IsNoRoom(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT;
}

// A database whose write-ahead log holds rows but whose log files cannot be made or opened beside
// it.  SQLite's own number then is often that of its last try, opening an index that is not there
// (ENOENT), which is no reason: a folder the user may not write is said as such.
[[noreturn]] void RaiseLogUnreadable(const std::string& path, int systemError) {
    std::string reason;
    if (IsNoRoom(systemError)) {
        reason = fso::SystemErrorText(systemError);
    } else {
        const auto slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        if (::access(folder.c_str(), W_OK) != 0)
            reason = "the folder is read-only";
        else if (systemError != 0 && systemError != ENOENT)
            reason = fso::SystemErrorText(systemError);
        else
            reason = "the folder is read-only or the disk is full";
    }
    throw vb::Error(kErrDaoNoPermission,
                    "Cannot open the file '" + path + "': its write-ahead log cannot be read beside it (" + reason + ").");
}

// The first folder on the way to `path` that this user may not search (enter), "" when none is.
std::string UnsearchableFolder(const std::string& path) {
    std::string folder;
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        folder = path.substr(0, at);
        if (::access(folder.c_str(), X_OK) != 0 && errno == EACCES) return folder;
    }
    return "";
}

// A file the system would not even look at: its reason, and which folder stops the user when one does.
[[noreturn]] void RaiseUnreachable(const std::string& path, int systemError) {
    const std::string folder = systemError == EACCES ? UnsearchableFolder(path) : std::string();
    if (folder.empty()) RaiseSystemError(kErrDaoNoPermission, systemError, path);
    throw vb::Error(kErrDaoNoPermission, "Cannot open the file '" + path + "' (" + fso::SystemErrorText(systemError) +
                                             ": this user may not search the folder '" + folder + "').");
}

// Where a symbolic link at `path` points when nothing is there ("" when `path` is no such link).
std::string DanglingTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string target(buffer, static_cast<std::size_t>(n));
    // A relative target is read from the link's folder, and named so.
    if (target.front() != '/') {
        const auto slash = path.find_last_of('/');
        if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
    }
    return target;
}

[[noreturn]] void RaiseEmpty(const std::string& path) {
    // Not "not a database": a file emptied by a tool or a full disk is the user's to restore.
    throw vb::Error(kErrDaoUnrecognizedFormat, "Unrecognized database format '" + path +
                                                   "': it is empty (0 bytes): restore it from a copy.");
}

}  // namespace

Connection::Connection(const std::string& path, bool create, bool readOnly) : path_(path) {
    long long size = 0;
    bool writable = true;
    int statError = 0;
    const bool exists = IsRegularFile(path, size, writable, statError);
    readOnly = readOnly || (exists && !writable);
    if (create) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) Raise(kErrDaoDatabaseExists);
    } else {
        if (!exists) {
            // Something else by that name (a folder, a pipe) is there: not what was looked for.
            struct stat st {};
            if (::stat(path.c_str(), &st) == 0) Raise(kErrDaoNotAFile, path);
            // A file the user may not reach (a folder on its way that the user may not enter) is
            // not missing: the system's reason, never "not found", which invites replacing it.
            if (statError != ENOENT && statError != ENOTDIR && statError != 0) RaiseUnreachable(path, statError);
            // A link whose file is gone names both: the link is what is there.
            if (const std::string target = DanglingTarget(path); !target.empty())
                throw vb::Error(kErrDaoFileNotFound, "Could not find file '" + path + "': it is a symbolic link to '" +
                                                         target + "', which does not exist.");
            Raise(kErrDaoFileNotFound, path);
        }
        // SQLite takes an empty file for an empty database; Jet does not, and writing to it
        // here would turn a stray file into a database.
        if (size == 0) RaiseEmpty(path);
    }
    // One thread uses a connection (the suite has one): SQLite's lock around every call of it,
    // several per field read, is not needed.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int refusal = (rc & 0xFF) == SQLITE_CANTOPEN && !create ? OpenRefusal(db_, path) : 0;
        sqlite3_close(db_);
        db_ = nullptr;
        // The file was there a moment ago: the system says why it could not be opened (a file the
        // user may not read), and only a file gone meanwhile is "not found".
        if (refusal != 0 && refusal != ENOENT) RaiseSystemError(kErrDaoNoPermission, refusal, path);
        if ((rc & 0xFF) == SQLITE_CANTOPEN) Raise(create ? kErrDaoInvalidArgument : kErrDaoFileNotFound, path);
        Raise(kErrDaoUnrecognizedFormat, path);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_create_collation(db_, kTextCollation, SQLITE_UTF8, nullptr, &Collate);
    // Reading the schema now makes a file that is not a database fail here, as in Jet, rather
    // than at its first use; a file whose pages are broken inside fails here too, before anything
    // reads a part of it as if it were whole or writes into it.
    bool whole = true;
    LogFiles logFiles(path);
    int check = RunCheck(db_, "SELECT count(*) FROM sqlite_master", whole);
    // SQLite tells a full disk met while making the log's index as an input/output error; the
    // system's own error says which it was.
    const int systemError = check == SQLITE_OK ? 0 : sqlite3_system_errno(db_);
    const bool noRoom = check == SQLITE_FULL || (check == SQLITE_IOERR && IsNoRoom(systemError));
    if ((check == SQLITE_READONLY || check == SQLITE_CANTOPEN || noRoom) && !create) {
        // A sound file in write-ahead-log mode whose log and shared-memory index cannot be made
        // beside it (a read-only folder, a full disk): without a log holding rows, it is read as
        // it is, never written; with one, that is the reason it cannot be opened here.
        sqlite3_close(db_);
        db_ = nullptr;
        logFiles.RemoveWhatTheOpeningBegan();
        if (HasWriteAheadRows(path)) RaiseLogUnreadable(path, systemError);
        readOnly = true;
        if (noRoom) noRoomError_ = systemError != 0 ? systemError : ENOSPC;
        if (sqlite3_open_v2(ImmutableUri(path).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            RaiseLogUnreadable(path, systemError);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_create_collation(db_, kTextCollation, SQLITE_UTF8, nullptr, &Collate);
        check = RunCheck(db_, "SELECT count(*) FROM sqlite_master", whole);
    }
    if (check == SQLITE_OK && !create) check = RunCheck(db_, "PRAGMA integrity_check(1)", whole, "ok");
    if (check != SQLITE_OK || !whole) {
        sqlite3_close(db_);
        db_ = nullptr;
        if (!create) logFiles.RemoveWhatTheOpeningBegan();
        if (check == SQLITE_BUSY || check == SQLITE_LOCKED) Raise(kErrDaoLocked);
        // A database whose own pages are broken is damaged, not something else: the user is told so.
        if (check == SQLITE_CORRUPT || check == SQLITE_OK) Raise(kErrDaoDatabaseDamaged, path);
        // The system failed to read or make a file: its own words, never "not a database".
        if (check == SQLITE_IOERR || check == SQLITE_FULL) RaiseSystemError(kErrDaoDiskError, systemError, path);
        Raise(kErrDaoUnrecognizedFormat, path);
    }
    updatable_ = !readOnly && sqlite3_db_readonly(db_, "main") != 1;
    struct stat opened {};
    if (::stat(path.c_str(), &opened) == 0) {
        device_ = static_cast<unsigned long long>(opened.st_dev);
        inode_ = static_cast<unsigned long long>(opened.st_ino);
    }
    if (!create && updatable_) {
        try {
            detail::UpgradeTextCollation(*this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

Connection::~Connection() {
    Close();
}

void Connection::Close() {
    if (db_ == nullptr) return;
    // Every statement of this layer is finalized before its call returns, so this closes.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Connection::Replaced() const {
    struct stat st {};
    if (db_ == nullptr || inode_ == 0 || ::stat(path_.c_str(), &st) != 0) return false;
    return static_cast<unsigned long long>(st.st_dev) != device_ || static_cast<unsigned long long>(st.st_ino) != inode_;
}

sqlite3* Connection::Handle() const {
    if (db_ == nullptr) Raise(kErrDaoObjectInvalid);
    return db_;
}

void Connection::Exec(const char* sql) {
    const int rc = sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

void Connection::FailIfEmptied() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) RaiseEmpty(path_);
}

void Connection::Fail(int rc, const std::string& item) const {
    FailIfEmptied();
    switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            Raise(kErrDaoDuplicateKey);
        case SQLITE_CONSTRAINT_NOTNULL:
            Raise(kErrDaoRequired, item);
        case SQLITE_READONLY_DBMOVED:
            Raise(kErrDaoReplaced, path_);
        default:
            break;
    }
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            Raise(kErrDaoLocked);
        case SQLITE_READONLY:
            // Opened for reading only because the disk had no room for its log: that is the reason.
            if (noRoomError_ != 0) RaiseSystemError(kErrDaoDiskFull, noRoomError_, path_);
            Raise(kErrDaoReadOnly);
        case SQLITE_FULL: {
            // SQLite keeps no number of the system's for a write that found the disk full (a
            // rollback journal's, say): that is ENOSPC all the same.
            const int systemError = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
            RaiseSystemError(kErrDaoDiskFull, systemError != 0 ? systemError : ENOSPC);
        }
        case SQLITE_NOTADB:
            Raise(kErrDaoUnrecognizedFormat, path_);
        case SQLITE_CORRUPT:
            Raise(kErrDaoDatabaseDamaged, path_);
        case SQLITE_TOOBIG:
            Raise(kErrDaoFieldTooSmall);
        default:
            break;
    }
    const char* msg = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw vb::Error(3000, "Reserved error; there is no message for this error. (" +
                              detail::Utf8ToWin1252(msg ? msg : "") + ")");
}

}  // namespace dao
