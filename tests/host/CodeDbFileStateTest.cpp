// A code database file in a state another program left it in: a sound write-ahead-log file in a
// folder nobody may write here, a pipe by its name, a folder nobody may search, a link to nothing,
// an emptied file.  Each is read as it is or named for what it is, never called "not a database"
// (which would send the user to restore a copy) nor missing (which would ask for one).
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/SqliteShell.h"

namespace {

using host_test::Has;
namespace fs = std::filesystem;

constexpr int kCannotTest = 77;

// The program run by a user who may not write the database's folder.  Root may write any folder,
// so a test run as root runs the program as the unprivileged user "nobody" (65534); `kCannotTest`
// when even then the folder can be written.
int RunWithoutWriteAccess(const corehost::CoreFolder& folder, const std::string& script, std::string& output) {
    test_support::ChildProcess child(
        "quorvane without write access", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return kCannotTest;
            if (::access(folder.Path("db").c_str(), W_OK) == 0) return kCannotTest;
            return host::RunHostProgram({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                                        host::QuorvaneSuite(), host::HostConsole{in, out, out, false});
        }));
    child.Send(script);
    const int status = child.Finish();
    output = child.Output();
    return status;
}

// The database in write-ahead-log mode, holding a macro, closed cleanly by the other program (no log
// beside it).
void MakeSoundWriteAheadLogFile(const std::string& file) {
    test_support::SqliteShell other(file);
    EXPECT_EQ(other.Run("PRAGMA journal_mode=WAL;"), "wal\n");
    EXPECT_EQ(other.Run("INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (168, 'Beep', 1);"), "");
}

// A sound database in write-ahead-log mode, its folder read-only: SQLite cannot make the log beside
// it, and the file is read as it is, at start-up (the macro it holds is typed by its key) and by
// `show database`.
TEST(CodeDbFileState, AWriteAheadLogDatabaseInAReadOnlyFolderIsReadAsItIs) {
    corehost::CoreFolder folder("wal-read-only");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    MakeSoundWriteAheadLogFile(file);
    ASSERT_FALSE(fs::exists(file + "-wal"));
    // Everything but the database's folder is the user's to write (the settings, the project's state).
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path("")))
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder.Path(""), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder.Path("db"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    std::string out;
    const int status = RunWithoutWriteAccess(folder,
                                             "show database " + file + "\nmenu \"Quorvane > Macrodefinitions Manager\"\n"
                                             "show window \"Macrodefinitions Manager\"\n",
                                             out);
    fs::permissions(folder.Path("db"), fs::perms::owner_all, fs::perm_options::add);
    if (status == kCannotTest) GTEST_SKIP() << "no user here is kept from writing a folder";
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(Has(out, "MacroDefs (1 row)\n  168 (Ctrl+Alt+D)  on  \"Beep\"\n")) << out;
    EXPECT_TRUE(Has(out, "    [x] Ctrl+Alt+D  Beep\n")) << out;
    EXPECT_FALSE(Has(out, "could not be opened")) << out;
    EXPECT_FALSE(Has(out, "Unrecognized database format")) << out;
}

// A sound database in write-ahead-log mode on a disk with no room left: SQLite cannot make the log's
// index beside it, and the file is read as it is, at start-up, by `show database` and in the macro
// window; a macro saved there is refused for what it is, a full disk, and the openings leave nothing
// beside the file.
TEST(CodeDbFileState, AWriteAheadLogDatabaseOnAFullDiskIsReadAsItIs) {
    corehost::CoreFolder folder("wal-full-disk");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    MakeSoundWriteAheadLogFile(file);
    ASSERT_FALSE(fs::exists(file + "-wal"));
    test_support::ChildProcess child(
        "quorvane on a full disk", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (!test_support::MakeFullFileSystem(folder.Path("db"))) return kCannotTest;
            const int status =
                host::RunHostProgram({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                                     host::QuorvaneSuite(), host::HostConsole{in, out, out, false});
            out << "left in the folder:\n" << test_support::FolderNames(folder.Path("db"));
            return status;
        }));
    child.Send("show database " + file + "\nmenu \"Quorvane > Macrodefinitions Manager\"\n"
               "show window \"Macrodefinitions Manager\"\n"
               "click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Alt+D\nclick \"Macrodefinitions Manager\" txtCode\n"
               "key Ctrl+End\ntype \" more\"\nwait 200ms\nkey Ctrl+S\n");
    const int status = child.Finish();
    const std::string& out = child.Output();
    if (status == kCannotTest) GTEST_SKIP() << "no process here may make a file system of its own";
    EXPECT_TRUE(Has(out, "MacroDefs (1 row)\n  168 (Ctrl+Alt+D)  on  \"Beep\"\n")) << out;
    EXPECT_TRUE(Has(out, "    [x] Ctrl+Alt+D  Beep\n")) << out;
    EXPECT_TRUE(Has(out, "Not enough space on disk (No space left on device).")) << out;
    EXPECT_EQ(status, 1) << out;
    EXPECT_FALSE(Has(out, "not a database")) << out;
    EXPECT_FALSE(Has(out, "Unrecognized database format")) << out;
    EXPECT_TRUE(Has(out, "left in the folder:\nZiruduzoda.dov\nfiller\n")) << out;
}

// A database without write-ahead logging on a disk with no room left: it opens, and a macro saved
// there is refused with the system's reason, in a sentence of its own (no stop inside parentheses).
TEST(CodeDbFileState, AMacroSavedOnAFullDiskIsRefusedWithTheSystemsReason) {
    corehost::CoreFolder folder("journal-full-disk");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    ASSERT_EQ(test_support::SqliteShell(file).Run("PRAGMA journal_mode;"), "delete\n");
    test_support::ChildProcess child(
        "quorvane on a full disk", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (!test_support::MakeFullFileSystem(folder.Path("db"))) return kCannotTest;
            return host::RunHostProgram({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                                        host::QuorvaneSuite(), host::HostConsole{in, out, out, false});
        }));
    child.Send("menu \"Quorvane > Macrodefinitions Manager\"\n"
               "click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Alt+D\nclick \"Macrodefinitions Manager\" txtCode\n"
               "type \"Beep\"\nwait 200ms\nkey Ctrl+S\n");
    const int status = child.Finish();
    const std::string& out = child.Output();
    if (status == kCannotTest) GTEST_SKIP() << "no process here may make a file system of its own";
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "The macros of Ctrl+Alt+D could not be saved: Not enough space on disk (No space left on "
                         "device). Their changes are kept, unsaved.")) << out;
    EXPECT_FALSE(Has(out, ").)")) << out;
}

// A database whose write-ahead log holds rows, without its shared-memory index, in a folder the user
// may not write: the index cannot be made, and the reason given is the folder's, not the missing
// index's "No such file or directory".
TEST(CodeDbFileState, ALogWithoutItsIndexInAReadOnlyFolderNamesTheFolder) {
    corehost::CoreFolder folder("wal-no-index-read-only");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    {
        const std::string other = folder.Path("other.dov");
        fs::copy_file(file, other);
        test_support::SqliteShell wal(other);
        ASSERT_EQ(wal.Run("PRAGMA journal_mode=WAL;\nPRAGMA wal_autocheckpoint=0;\n"
                          "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (168, 'logged', 1);"),
                  "wal\n0\n");
        fs::copy_file(other, file, fs::copy_options::overwrite_existing);
        fs::copy_file(other + "-wal", file + "-wal");
    }
    ASSERT_FALSE(fs::exists(file + "-shm"));
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path("")))
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder.Path(""), fs::perms::all, fs::perm_options::add);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.Path("db"), readOnly);
    std::string out;
    const int status = RunWithoutWriteAccess(folder, "show database " + file + "\n", out);
    fs::permissions(folder.Path("db"), fs::perms::owner_all, fs::perm_options::add);
    if (status == kCannotTest) GTEST_SKIP() << "no user here is kept from writing a folder";
    const std::string reason = "its write-ahead log cannot be read beside it (the folder is read-only)";
    EXPECT_TRUE(Has(out, "The code database '" + file + "' could not be opened: " + reason + ".")) << out;
    EXPECT_TRUE(Has(out, "error 3051: Cannot open the file '" + file + "': " + reason + ".")) << out;
    EXPECT_FALSE(Has(out, "No such file or directory")) << out;
    EXPECT_FALSE(fs::exists(file + "-shm"));
}

// A pipe by the database's name is said to be no regular file: at start-up, and by `show database`.
TEST(CodeDbFileState, APipeByTheDatabasesNameIsNotARegularFile) {
    corehost::CoreFolder folder("db-fifo");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    const auto r = folder.Quorvane("show database " + file + "\n");
    EXPECT_TRUE(Has(r.out, "The code database '" + file + "' could not be opened: it is not a regular file"))
        << r.out;
    EXPECT_TRUE(Has(r.out + r.err, "'" + file + "' is not a regular file.")) << r.out << r.err;
    EXPECT_FALSE(Has(r.out + r.err, "Could not find file")) << r.out << r.err;
}

}  // namespace

namespace {

// The program run as the unprivileged user "nobody" (65534) when run as root, so that a folder's
// permissions stop it; `kCannotTest` when the file can still be looked at (a user the permissions do
// not stop) or the test's own folder cannot be reached.  `dataHome` (when given) is the run's
// XDG_DATA_HOME.
int RunAsUser(const corehost::CoreFolder& folder, const std::string& file, const std::string& dataHome,
              const std::string& script, std::string& output) {
    test_support::ChildProcess child(
        "quorvane as an unprivileged user", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return kCannotTest;
            struct stat st {};
            if (::access(folder.Path("").c_str(), W_OK | X_OK) != 0 || ::lstat(file.c_str(), &st) == 0)
                return kCannotTest;
            if (!dataHome.empty()) ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            return host::RunHostProgram({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                                        host::QuorvaneSuite(), host::HostConsole{in, out, out, false});
        }));
    child.Send(script);
    const int status = child.Finish();
    output = child.Output();
    return status;
}

// Everything in the test's folder is anyone's to read, write and enter.
void OpenToAll(const corehost::CoreFolder& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path("")))
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder.Path(""), fs::perms::all, fs::perm_options::add);
}

}  // namespace

// The code database is there but cannot be opened for a reason other than its absence: a folder the
// user may not search (mode 666, the file 666), the stored one or the user's data folder; a link
// whose target is gone; a file emptied to 0 bytes.  The start-up names the file and the reason, and
// never asks the user to locate the database, which would invite a fresh copy over their macros and
// pieces; the database is left as it was.
TEST(CodeDbFileState, ADatabaseThatIsThereButCannotBeOpenedIsNotAskedFor) {
    const auto searchOnlyRemoved = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    struct Case {
        const char* name;
        bool asUser;         // the permissions must stop the user
        bool dataFolder;     // in the user's data folder, no folder stored in the settings
        std::string reason;  // after "could not be opened: "
    } cases[] = {
        {"unsearchable-stored", true, false,
         std::string(std::strerror(EACCES)) + ": this user may not search the folder '%F'"},
        {"unsearchable-data", true, true,
         std::string(std::strerror(EACCES)) + ": this user may not search the folder '%F'"},
        {"dangling-link", false, false, "it is a symbolic link to '%T', which does not exist"},
        {"emptied", false, false, "it is empty (0 bytes): restore it from a copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder(std::string("db-there-") + c.name);
        std::string dbFolder = folder.Path("db");
        if (c.dataFolder) {
            dbFolder = folder.Path("data/quorvane");
            fs::create_directories(dbFolder);
            fs::rename(folder.Path("db/Ziruduzoda.dov"), dbFolder + "/Ziruduzoda.dov");
            folder.Write("settings.ini", "");
        }
        const std::string file = dbFolder + "/Ziruduzoda.dov";
        const std::string target = folder.Path("db/moved.dov");
        if (std::string(c.name) == "dangling-link") {
            fs::remove(file);
            fs::create_symlink(target, file);
        } else if (std::string(c.name) == "emptied") {
            fs::resize_file(file, 0);
        }
        std::string out;
        int status = 0;
        if (c.asUser) {
            OpenToAll(folder);
            fs::permissions(dbFolder, searchOnlyRemoved);
            status = RunAsUser(folder, file, c.dataFolder ? folder.Path("data") : "", "show settings Assistants\n", out);
            fs::permissions(dbFolder, fs::perms::all, fs::perm_options::add);
            if (status == kCannotTest) GTEST_SKIP() << "no user here is kept from searching a folder";
        } else {
            const auto r = folder.Quorvane("show settings Assistants\n");
            status = r.status;
            out = r.out + r.err;
        }
        std::string reason = c.reason;
        if (const auto at = reason.find("%F"); at != std::string::npos) reason.replace(at, 2, dbFolder);
        if (const auto at = reason.find("%T"); at != std::string::npos) reason.replace(at, 2, target);
        EXPECT_TRUE(Has(out, "The code database '" + file + "' could not be opened: " + reason + ".")) << out;
        EXPECT_FALSE(Has(out, "Locate the Code Database")) << out;
        EXPECT_FALSE(Has(out, "a file dialog needs an answer")) << out;
        EXPECT_FALSE(Has(out, "Reserved error")) << out;
        EXPECT_FALSE(Has(out, "cannot write")) << out;
        // The next start finds it where it was: the stored folder stays, and nothing was put in its place.
        if (!c.dataFolder) {
            EXPECT_TRUE(Has(out, "CodeDbPath=" + dbFolder + "\n")) << out;
        }
        EXPECT_EQ(status, 0) << out;
        if (std::string(c.name) == "dangling-link") {
            EXPECT_TRUE(fs::is_symlink(file));
        } else if (std::string(c.name) == "emptied") {
            EXPECT_EQ(fs::file_size(file), 0u);
        } else {
            EXPECT_EQ(fs::file_size(file), fs::file_size(fs::path(test_support::BinaryDir()) / "Ziruduzoda.dov"));
        }
        EXPECT_FALSE(fs::exists(dbFolder + "/Ziruduzoda.dov.bak"));
    }
}
