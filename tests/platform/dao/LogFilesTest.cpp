// What an opening that fails for lack of room leaves beside a write-ahead-log database: only the log
// files it began itself go; those another program uses (its log may hold its committed rows) stay.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "DaoTestDb.h"
#include "tests/support/SqliteShell.h"

namespace {

namespace fs = std::filesystem;

// SQLite's files as the default file system gives them, except that the first mapping of a log's
// shared-memory index fails as a full disk fails it; `atFailure` runs right before, in the instant
// another program may open the database.
class NoRoomForTheIndex {
public:
    explicit NoRoomForTheIndex(std::function<void()> atFailure) {
        Instance() = this;
        atFailure_ = std::move(atFailure);
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "qv-no-room-for-the-index";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.xGetLastError = &LastError;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~NoRoomForTheIndex() {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        Instance() = nullptr;
    }
    NoRoomForTheIndex(const NoRoomForTheIndex&) = delete;
    NoRoomForTheIndex& operator=(const NoRoomForTheIndex&) = delete;

    bool Failed() const { return failed_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static NoRoomForTheIndex*& Instance() {
        static NoRoomForTheIndex* instance = nullptr;
        return instance;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = Instance();
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        const int rc = self->real_->xOpen(self->real_, name, ours->real(), flags, outFlags);
        if (rc != SQLITE_OK || ours->real()->pMethods == nullptr) return rc;
        ours->methods = *ours->real()->pMethods;
        // Each call goes to the real file; only the index's mapping is ours.
        ours->methods.xClose = [](sqlite3_file* f) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xClose(real);
        };
        ours->methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xRead(real, b, n, at);
        };
        ours->methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xWrite(real, b, n, at);
        };
        ours->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xTruncate(real, size);
        };
        ours->methods.xSync = [](sqlite3_file* f, int flags) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xSync(real, flags);
        };
        ours->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xFileSize(real, size);
        };
        ours->methods.xLock = [](sqlite3_file* f, int level) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xLock(real, level);
        };
        ours->methods.xUnlock = [](sqlite3_file* f, int level) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xUnlock(real, level);
        };
        ours->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xCheckReservedLock(real, out);
        };
        ours->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xFileControl(real, op, arg);
        };
        ours->methods.xSectorSize = [](sqlite3_file* f) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xSectorSize(real);
        };
        ours->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xDeviceCharacteristics(real);
        };
        ours->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xShmLock(real, offset, n, flags);
        };
        ours->methods.xShmBarrier = [](sqlite3_file* f) {
            auto* real = reinterpret_cast<File*>(f)->real();
            real->pMethods->xShmBarrier(real);
        };
        ours->methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xShmUnmap(real, deleteFlag);
        };
        ours->methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xFetch(real, at, n, out);
        };
        ours->methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xUnfetch(real, at, p);
        };
        ours->methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            auto* self = Instance();
            if (!self->failed_) {
                self->failed_ = true;
                if (self->atFailure_) self->atFailure_();
                *out = nullptr;
                return SQLITE_IOERR_SHMSIZE;
            }
            auto* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xShmMap(real, region, size, extend, out);
        };
        ours->base.pMethods = &ours->methods;
        return rc;
    }

    static int LastError(sqlite3_vfs*, int, char*) { return ENOSPC; }

    std::function<void()> atFailure_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    bool failed_ = false;
};

// A database in write-ahead-log mode with a row, closed cleanly: nothing beside it.
void MakeWriteAheadLogDatabase(const std::string& file) {
    test_support::SqliteShell maker(file);
    EXPECT_EQ(maker.Run("PRAGMA journal_mode=WAL;\nCREATE TABLE t (x);\nINSERT INTO t VALUES (1);\n"), "wal\n");
}

// Another program opens the database in the instant this opening fails for lack of room, using the
// log this opening began, and commits a row into it: its log stays, with the row, and the opening
// still reads the file as it is.
TEST(LogFiles, AFailedOpeningLeavesTheLogAnotherProgramUses) {
    test_support::ScratchFolder dir;
    const std::string file = dir / "Ziruduzoda.dov";
    MakeWriteAheadLogDatabase(file);
    ASSERT_FALSE(fs::exists(file + "-wal"));
    test_support::SqliteShell other(file);
    {
        NoRoomForTheIndex noRoom([&] { EXPECT_EQ(other.Run("PRAGMA wal_autocheckpoint=0;\nSELECT count(*) FROM t;\n"), "0\n1\n"); });
        try {
            dao::OpenDatabase(file);
        } catch (const vb::Error&) {
            // Whether it opens as it is or is refused, the other program's files are the point here.
        }
        ASSERT_TRUE(noRoom.Failed());
    }
    ASSERT_TRUE(fs::exists(file + "-wal"));
    EXPECT_EQ(other.Run("INSERT INTO t VALUES (2);\nSELECT count(*) FROM t;\n"), "2\n");
    EXPECT_GT(fs::file_size(file + "-wal"), 0u) << "the other program's row is in the log by its name";
    EXPECT_EQ(test_support::SqliteShell(file).Run("SELECT count(*) FROM t;\n"), "2\n");
}

// Alone, the opening removes what it began: nothing is left beside the file.
TEST(LogFiles, AFailedOpeningRemovesTheLogFilesItBeganAlone) {
    test_support::ScratchFolder dir;
    const std::string file = dir / "Ziruduzoda.dov";
    MakeWriteAheadLogDatabase(file);
    {
        NoRoomForTheIndex noRoom(nullptr);
        try {
            dao::OpenDatabase(file);
        } catch (const vb::Error&) {
        }
        ASSERT_TRUE(noRoom.Failed());
    }
    EXPECT_FALSE(fs::exists(file + "-wal"));
    EXPECT_FALSE(fs::exists(file + "-shm"));
}

}  // namespace
