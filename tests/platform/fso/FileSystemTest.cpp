#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/fso/FileSystem.h"
#include "platform/fso/NumberedCopies.h"
#include "platform/fso/WriteBatch.h"
#include "platform/fso/WriteSteps.h"
#include "tests/support/NoFileOpens.h"
#include "tests/support/OtherProgramAtRename.h"
#include "tests/support/ScratchFolder.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"

namespace {

using test_support::ScratchFolder;

void Put(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(fso::WriteFileAtomic(path, bytes));
}

std::string Get(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(fso::ReadFile(path, bytes)) << path;
    return bytes;
}

// How another program saves a file the suite has read: in place (truncate and write) or by a
// temporary renamed over it; before the suite looks at it again, or in the instant after.
struct OtherSave {
    const char* name;
    bool afterTheLook;  // the other program saves once the look has found the file as read
    bool inPlace;
};
constexpr OtherSave kOtherSaves[] = {
    {"saved in place before the look", false, true},
    {"renamed over before the look", false, false},
    {"saved in place right after the look", true, true},
    {"renamed over right after the look", true, false},
};

void SaveAsAnotherProgram(const std::string& file, bool inPlace, const std::string& text) {
    if (inPlace) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return;
    }
    const std::filesystem::path temp = std::filesystem::path(file).parent_path() / "other.tmp";
    std::ofstream(temp, std::ios::binary) << text;
    std::filesystem::rename(temp, file);
}

long ErrorOf(const std::function<void()>& step) {
    return vb::TryStep(step);
}

// The number of a process that has ended: a writer that was killed.
long long GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The name this system's writer `pid` gives its temporary number `n` of `file`.
std::string TempOf(const std::string& file, long long pid, unsigned n = 0) {
    return fso::TempNameOf(file, pid, n);
}

// Sets a file's times `seconds` into the past.
void Age(const std::string& path, long long seconds) {
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(FileSystem, FilesAndFoldersAreTellApart) {
    ScratchFolder dir;
    Put(dir / "a.txt", "x");
    std::filesystem::create_directory(dir / "sub");
    struct Case {
        std::string path;
        bool file;
        bool folder;
    } cases[] = {
        {dir / "a.txt", true, false},        {dir / "sub", false, true}, {dir / "missing", false, false},
        {dir / "a.txt/inner", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fso::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(fso::FolderExists(c.path), c.folder) << c.path;
    }
}

TEST(FileSystem, KillRemovesAFileAndRaises53ForWhatIsNoFile) {
    ScratchFolder dir;
    Put(dir / "a.txt", "x");
    fso::Kill(dir / "a.txt");
    EXPECT_FALSE(fso::FileExists(dir / "a.txt"));
    std::filesystem::create_directory(dir / "sub");
    for (const std::string& path : {dir / "a.txt", dir / "sub", std::string()}) {
        EXPECT_EQ(ErrorOf([&] { fso::Kill(path); }), vb::kErrFileNotFound) << path;
    }
    EXPECT_TRUE(fso::FolderExists(dir / "sub"));
}

TEST(FileSystem, FileCopyCopiesAndReplacesTheTarget) {
    ScratchFolder dir;
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    Put(dir / "src.bin", big);
    fso::FileCopy(dir / "src.bin", dir / "dst.bin");
    EXPECT_EQ(Get(dir / "dst.bin"), big);
    Put(dir / "src.bin", "short");
    fso::FileCopy(dir / "src.bin", dir / "dst.bin");
    EXPECT_EQ(Get(dir / "dst.bin"), "short");
    fso::FileCopy(dir / "src.bin", dir / "src.bin");
    EXPECT_EQ(Get(dir / "src.bin"), "short");
    EXPECT_EQ(dir.Count(), 2u);  // no temporary file left behind
}

TEST(FileSystem, FileCopyKeepsTheSourcePermissions) {
    ScratchFolder dir;
    Put(dir / "tool.sh", "#!/bin/sh\n");
    ASSERT_EQ(::chmod((dir / "tool.sh").c_str(), 0751), 0);
    fso::FileCopy(dir / "tool.sh", dir / "copy.sh");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "copy.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0751u);
}

TEST(FileSystem, FileCopyFailuresRaiseAndLeaveTheTargetAlone) {
    ScratchFolder dir;
    Put(dir / "src", "new");
    Put(dir / "dst", "old");
    Put(dir / "ro", "old");
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0444), 0);
    std::filesystem::create_directory(dir / "sub");
    struct Case {
        std::string source, target;
        long error;
    } cases[] = {
        {dir / "missing", dir / "dst", vb::kErrFileNotFound},
        {dir / "sub", dir / "dst", vb::kErrFileNotFound},
        {"", dir / "dst", vb::kErrFileNotFound},
        {dir / "src", dir / "nofolder/dst", vb::kErrPathNotFound},
        {dir / "src", dir / "sub", 75},
        {"/dev/zero", dir / "dst", vb::kErrFileNotFound},
        {dir / "src", "/dev/null", 75},
        {dir / "src", dir / "ro", vb::kErrPermission},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { fso::FileCopy(c.source, c.target); }), c.error)
            << c.source << " -> " << c.target;
    }
    EXPECT_EQ(Get(dir / "dst"), "old");
    EXPECT_EQ(Get(dir / "ro"), "old");
}

TEST(FileSystem, FileCopyReplacesALinkRatherThanWritingThroughIt) {
    ScratchFolder dir;
    Put(dir / "src", "new");
    Put(dir / "victim", "precious");
    std::filesystem::create_symlink(dir / "victim", dir / "dst");
    fso::FileCopy(dir / "src", dir / "dst");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "dst"));
    EXPECT_EQ(Get(dir / "dst"), "new");
    EXPECT_EQ(Get(dir / "victim"), "precious");
}

TEST(FileSystem, FileCopyIntoAFolderThatRefusesNewFilesRaises) {
    ScratchFolder dir;
    Put(dir / "src", "new");
    const long error = ErrorOf([&] { fso::FileCopy(dir / "src", "/proc/qv-copy"); });
    EXPECT_TRUE(error == vb::kErrPermission || error == 75) << error;
}

TEST(FileSystem, FileCopyIntoAnUnwritableFolderKeepsTheOldTarget) {
    if (test_support::RunningAsRoot()) GTEST_SKIP() << "root writes anywhere";
    ScratchFolder dir;
    Put(dir / "src", "new");
    std::filesystem::create_directory(dir / "ro");
    Put(dir / "ro/dst", "old");
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
    EXPECT_EQ(ErrorOf([&] { fso::FileCopy(dir / "src", dir / "ro/dst"); }), vb::kErrPermission);
    ::chmod((dir / "ro").c_str(), 0755);
    EXPECT_EQ(Get(dir / "ro/dst"), "old");
}

TEST(FileSystem, GetDriveName) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Projects\\Billing.vbp", "C:"},
        {"d:", "d:"},
        {"\\\\server\\share\\dir\\f.txt", "\\\\server\\share"},
        {"//server/share", "//server/share"},
        {"\\\\server", ""},
        {"/home/user/Billing.vbp", ""},
        {"relative\\f.txt", ""},
        {"1:\\x", ""},
        {"", ""},
    };
    for (const auto& [path, drive] : cases) EXPECT_EQ(fso::GetDriveName(path), drive) << path;
}

TEST(FileSystem, JoinPath) {
    struct Case {
        std::string folder, name, joined;
    } cases[] = {
        {"/home/u/proj", "Billing.qvi", "/home/u/proj/Billing.qvi"},
        {"/home/u/proj/", "Billing.qvi", "/home/u/proj/Billing.qvi"},
        {"/home/u/proj\\", "Billing.qvi", "/home/u/proj/Billing.qvi"},
        {"/home/u/proj", "\\Billing.qvi", "/home/u/proj/Billing.qvi"},
        {"/home/u/proj/", "/Billing.qvi", "/home/u/proj/Billing.qvi"},
        {"/home/u", "sub\\Billing.qvi", "/home/u/sub/Billing.qvi"},
        {"rel\\dir", "f", "rel/dir/f"},
        {"/", "f", "/f"},
        {"\\", "f", "/f"},
        {"", "f", "f"},
        {"/home/u", "", "/home/u"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fso::JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(FileSystem, ToBackslashes) {
    EXPECT_EQ(fso::ToBackslashes("/home/u/Billing.vbp"), "\\home\\u\\Billing.vbp");
    EXPECT_EQ(fso::ToBackslashes("C:\\already"), "C:\\already");
    EXPECT_EQ(fso::ToBackslashes(""), "");
}

TEST(FileSystem, WriteFileAtomicReplacesWholeAndReadFileReadsBack) {
    ScratchFolder dir;
    const std::string binary("a\0b\r\n\xff", 6);
    for (const std::string& bytes : {std::string("first"), binary, std::string()}) {
        ASSERT_TRUE(fso::WriteFileAtomic(dir / "f", bytes));
        EXPECT_EQ(Get(dir / "f"), bytes);
    }
    EXPECT_EQ(dir.Count(), 1u);
}

// Another program saves the file while the write that looks again is under way: before its look
// (an editor's save in place, or by a new file renamed over it), or in the instant after its look,
// before its own rename.  Each time nothing of the other program's is replaced, no temporary is
// left, and the write says so; with the file as it was read, the write goes through.
TEST(FileSystem, WriteFileLookingAgainNeverReplacesWhatAnotherProgramSavedMeanwhile) {
    for (const auto& c : kOtherSaves) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string file = dir / "settings.ini";
        Put(file, "as read\n");
        fso::FileStamp read;
        std::string bytes;
        ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
        const auto otherSaves = [&] { SaveAsAnotherProgram(file, c.inPlace, "the editor's\n"); };
        if (!c.afterTheLook) otherSaves();
        int looks = 0;
        bool changed = false;
        const bool written = fso::WriteFileLookingAgain(
            file, "ours\n",
            [&](const std::string& at) {
                const bool same = fso::StillAsRead(at, read, bytes);
                if (++looks == 1 && c.afterTheLook) otherSaves();
                return same;
            },
            changed);
        EXPECT_FALSE(written);
        EXPECT_TRUE(changed);
        EXPECT_EQ(Get(file), "the editor's\n");
        EXPECT_EQ(dir.Count(), 1u);
    }
    ScratchFolder dir;
    const std::string file = dir / "settings.ini";
    Put(file, "as read\n");
    fso::FileStamp read;
    std::string bytes;
    ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
    bool changed = true;
    EXPECT_TRUE(fso::WriteFileLookingAgain(
        file, "ours\n", [&](const std::string& at) { return fso::StillAsRead(at, read, bytes); }, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Get(file), "ours\n");
    EXPECT_EQ(dir.Count(), 1u);
}

// While one lives, the renames numbered in `failing` (1 for the first) fail with `err`, as they
// would in a folder made read-only at that instant or on a failing disk; the others are made.
struct RenamesFail : test_support::OtherProgramAtRename {
    RenamesFail(std::vector<int> failing, int err) : OtherProgramAtRename({}, std::move(failing), err) {}
};

// The names in a folder, sorted.
std::vector<std::string> Names(const ScratchFolder& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Dir())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `step` in a process of its own, which has ended when this returns (as a run of the suite
// that wrote and went): what it says on standard error, through the notices, comes back.
std::string InAnotherRun(const std::function<void(std::string& said)>& step) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string said;
        vb::NoticeScope notices([&](const std::string& text) { said += text + "\n"; });
        step(said);
        (void)!::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// The exchange put ours in place and found another program's save displaced, and putting that back
// failed as well: its text is kept beside the file under a name that says what it is (past a
// look-alike of the user's, which stays), both paths are said, the write fails, and the cleanup of
// leftover temporaries a later run makes never removes it.
TEST(FileSystem, AnotherProgramsSaveThatCannotBePutBackIsKeptAndSaid) {
    for (const int err : {EROFS, EIO}) {
        SCOPED_TRACE(fso::SystemErrorText(err));
        ScratchFolder dir;
        const std::string file = dir / "settings.ini";
        Put(file, "as read\n");
        Put(file + ".saved-by-another-program", "the user's own\n");
        fso::FileStamp read;
        std::string bytes;
        ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
        std::string written = "?";
        const std::string said = InAnotherRun([&](std::string& out) {
            int looks = 0;
            // The exchange is the first rename; both ways back (exchanging again, renaming over) fail.
            RenamesFail renames({2, 3}, err);
            bool changed = false;
            const bool ok = fso::WriteFileLookingAgain(file, "ours\n", [&](const std::string& at) {
                const bool same = fso::StillAsRead(at, read, bytes);
                if (++looks == 1) {
                    std::ofstream(dir / "other.tmp", std::ios::binary) << "the editor's\n";
                    std::filesystem::rename(dir / "other.tmp", file);
                }
                return same;
            }, changed);
            out += std::string("written ") + (ok ? "yes" : "no") + (changed ? " changed" : "") + "\n";
        });
        EXPECT_NE(said.find("written no\n"), std::string::npos) << said;
        EXPECT_NE(said.find(file + " "), std::string::npos) << said;
        EXPECT_NE(said.find("kept as " + file + ".saved-by-another-program2."), std::string::npos) << said;
        fso::RemoveStaleTemporaries(dir.Path(), [](const std::string&) { return true; });
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"settings.ini", "settings.ini.saved-by-another-program",
                                                        "settings.ini.saved-by-another-program2"}));
        EXPECT_EQ(Get(file + ".saved-by-another-program2"), "the editor's\n");
        EXPECT_EQ(Get(file + ".saved-by-another-program"), "the user's own\n");
        EXPECT_EQ(Get(file), "ours\n");
    }
}

// When even the name that keeps another program's save cannot be given, its text stays under the
// temporary's name of a writer that is gone by the next run.  Neither that run's cleanup of the
// folder nor a later write of the file removes it: it is kept under the name that says what it is
// and named, while a killed writer's half-written temporary beside it still goes.
TEST(FileSystem, AnotherProgramsSaveLeftUnderATemporarysNameOutlivesEveryCleanup) {
    const std::vector<std::pair<const char*, std::function<void(const std::string& dir, const std::string& file)>>>
        cleanups = {
            {"the next opening's", [](const std::string& dir, const std::string&) {
                 fso::RemoveStaleTemporaries(dir, [](const std::string&) { return true; });
             }},
            {"a later write's", [](const std::string&, const std::string& file) {
                 EXPECT_TRUE(fso::WriteFileAtomic(file, "ours again\n"));
             }},
        };
    for (const auto& [name, cleanup] : cleanups) {
        SCOPED_TRACE(name);
        ScratchFolder dir;
        const std::string file = dir / "settings.ini";
        Put(file, "as read\n");
        fso::FileStamp read;
        std::string bytes;
        ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
        const std::string said = InAnotherRun([&](std::string&) {
            Put(dir / fso::TempNameOf("settings.ini", ::getpid(), 999), "half a write\n");
            // The exchange is the first rename; the ways back and the kept name's are refused.
            RenamesFail renames({2, 3, 4}, EROFS);
            int looks = 0;
            bool changed = false;
            EXPECT_FALSE(fso::WriteFileLookingAgain(file, "ours\n", [&](const std::string& at) {
                const bool same = fso::StillAsRead(at, read, bytes);
                if (++looks == 1) {
                    std::ofstream(dir / "other.tmp", std::ios::binary) << "the editor's\n";
                    std::filesystem::rename(dir / "other.tmp", file);
                }
                return same;
            }, changed));
        });
        ASSERT_NE(said.find("it is still at "), std::string::npos) << said;
        ASSERT_EQ(Names(dir).size(), 3u);

        std::string named;
        {
            vb::NoticeScope notices([&](const std::string& text) { named += text + "\n"; });
            cleanup(dir.Path(), file);
        }
        const std::string kept = file + ".saved-by-another-program";
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"settings.ini", "settings.ini.saved-by-another-program"}));
        EXPECT_EQ(Get(kept), "the editor's\n");
        EXPECT_NE(named.find("kept as " + kept + "."), std::string::npos) << named;
    }
}

// A removal that looks again: the file goes only while it is still the one read.  Another
// program's save before the look, or in the instant between the look and the removal, stays, and
// the removal says so; one it cannot put back is kept and said as a write's is.
TEST(FileSystem, RemoveFileLookingAgainNeverRemovesWhatAnotherProgramSavedMeanwhile) {
    for (const auto& c : kOtherSaves) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string file = dir / "Billing.qvi";
        Put(file, "as read\n");
        fso::FileStamp read;
        std::string bytes;
        ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
        const auto otherSaves = [&] { SaveAsAnotherProgram(file, c.inPlace, "the other's\n"); };
        if (!c.afterTheLook) otherSaves();
        int looks = 0;
        bool changed = false;
        EXPECT_FALSE(fso::RemoveFileLookingAgain(file, [&](const std::string& at) {
            const bool same = fso::StillAsRead(at, read, bytes);
            if (++looks == 1 && c.afterTheLook) otherSaves();
            return same;
        }, changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(Get(file), "the other's\n");
        EXPECT_EQ(Names(dir), std::vector<std::string>{"Billing.qvi"});
    }
    ScratchFolder dir;
    const std::string file = dir / "Billing.qvi";
    Put(file, "as read\n");
    Put(dir / "Billing.qvi.bak", "a look-alike\n");
    fso::FileStamp read;
    std::string bytes;
    ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
    const auto asRead = [&](const std::string& at) { return fso::StillAsRead(at, read, bytes); };
    bool changed = true;
    EXPECT_TRUE(fso::RemoveFileLookingAgain(file, asRead, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(fso::RemoveFileLookingAgain(file, [](const std::string& at) { return !fso::StampOf(at).exists; },
                                            changed))
        << "none there is removed already";
    EXPECT_EQ(Names(dir), std::vector<std::string>{"Billing.qvi.bak"});

    // Another program saves in the instant after the look, and the way back is refused: its save is
    // kept beside the file and said, and the removal fails with the reason.
    Put(file, "as read\n");
    ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
    std::string said;
    vb::NoticeScope notices([&](const std::string& text) { said += text; });
    RenamesFail renames({2}, EROFS);
    std::string why;
    int looks = 0;
    EXPECT_FALSE(fso::RemoveFileLookingAgain(file, [&](const std::string& at) {
        const bool same = fso::StillAsRead(at, read, bytes);
        if (++looks == 1) {
            std::ofstream(dir / "other.tmp", std::ios::binary) << "the other's\n";
            std::filesystem::rename(dir / "other.tmp", file);
        }
        return same;
    }, changed, &why));
    EXPECT_FALSE(changed);
    EXPECT_EQ(why, fso::SystemErrorText(EROFS));
    EXPECT_NE(said.find("kept as " + file + ".saved-by-another-program."), std::string::npos) << said;
    EXPECT_EQ(Get(file + ".saved-by-another-program"), "the other's\n");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"Billing.qvi.bak", "Billing.qvi.saved-by-another-program"}));
}

// A numbered copy takes the number past the highest, and only while no file stands under that name:
// one another program (another run keeping its own copy, the user) puts there in the instant
// before the rename survives, and the copy takes the next number.  Look-alike names count for
// nothing and stay.
TEST(FileSystem, ANumberedCopyNeverReplacesAFileThatTookItsNameMeanwhile) {
    ScratchFolder dir;
    const std::string file = dir / "modMain.bas";
    Put(file, "the module\n");
    Put(file + ".recovered", "first copy\n");
    Put(file + ".recovered01", "a look-alike\n");
    Put(file + ".recoveredX", "another look-alike\n");
    test_support::OtherProgramAtRename other(test_support::OnceAtRenameTo(file + ".recovered2", [&] {
        std::ofstream(file + ".recovered2", std::ios::binary) << "the other program's copy\n";
    }));
    const std::string copy = fso::NumberedCopies::WriteNext(file, ".recovered", "ours\n");
    EXPECT_EQ(copy, file + ".recovered3");
    EXPECT_EQ(Get(file + ".recovered2"), "the other program's copy\n");
    EXPECT_EQ(Get(file + ".recovered3"), "ours\n");
    EXPECT_EQ(Get(file + ".recovered01"), "a look-alike\n");
    EXPECT_EQ(Get(file + ".recoveredX"), "another look-alike\n");
    EXPECT_EQ(Get(file + ".recovered"), "first copy\n");
    EXPECT_EQ(Names(dir).size(), 6u) << "a temporary left";
}

// The look before a rename reads the file only where its stamp cannot tell a rewrite in place: a
// file whose time lies a tick before it was read is judged by its stamp (no file may be opened
// then), one written within that tick by its content too.
TEST(FileSystem, StillAsReadReadsTheFileOnlyWhereTheStampCannotDecide) {
    struct Case {
        const char* name;
        std::int64_t ageNs;  // how long before the read the file was last written
        bool takenKnown;     // the caller says when it read
        bool rewritten;      // rewritten in place, same size, its time put back as it was
        bool stillAsRead;
    };
    const std::int64_t second = 1000000000;
    const Case cases[] = {
        {"an old file, as read", 10 * second, true, false, true},
        {"an old file, read at an unknown time", 10 * second, false, false, false},
        {"a file just written, as read", 0, true, false, false},
        {"a file just written, rewritten within the tick", 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string file = dir / "state.qvi";
        Put(file, "as read\n");
        const std::int64_t when = fso::NowNs() - c.ageNs;
        const timespec times[2] = {{when / second, when % second}, {when / second, when % second}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        const std::int64_t taken = c.takenKnown ? fso::NowNs() : fso::kTakenUnknown;
        fso::FileStamp read;
        std::string bytes;
        ASSERT_TRUE(fso::ReadFile(file, bytes, nullptr, true, &read));
        if (c.rewritten) {
            std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << "as ours\n";
            ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
            EXPECT_FALSE(fso::StillAsRead(file, read, bytes, taken));
            continue;
        }
        // A read would fail here: only a judgement by the stamp alone says "still as read".
        const test_support::NoFileOpens closed;
        EXPECT_EQ(fso::StillAsRead(file, read, bytes, taken), c.stillAsRead);
    }
}

TEST(FileSystem, WriteFileAtomicKeepsTheOldFilePermissions) {
    ScratchFolder dir;
    Put(dir / "f", "old");
    ASSERT_EQ(::chmod((dir / "f").c_str(), 0640), 0);
    Put(dir / "f", "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// What a project from someone else's archive may hold where the suite writes: each is refused (or,
// where the caller asks, a link is replaced), and what was there is never written through.
TEST(FileSystem, WriteFileAtomicNeverWritesThroughLinksOrOntoSpecialFiles) {
    ScratchFolder dir;
    Put(dir / "victim", "precious");
    Put(dir / "ro", "read-only");
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0444), 0);
    std::filesystem::create_symlink(dir / "victim", dir / "link");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "sub");
    // A second name of a file (a dotfiles folder's): a rename would part the two.
    Put(dir / "shared", "both names");
    std::filesystem::create_hard_link(dir / "shared", dir.Path() + "/sub/shared");
    struct Case {
        std::string path;
        fso::LinkRule links;
        bool written;
        fso::FileProblem problem;
    } cases[] = {
        {dir / "link", fso::LinkRule::Refuse, false, fso::FileProblem::Link},
        {dir / "dangling", fso::LinkRule::Refuse, false, fso::FileProblem::Link},
        {dir / "shared", fso::LinkRule::Refuse, false, fso::FileProblem::HardLinked},
        {dir / "link", fso::LinkRule::Replace, true, fso::FileProblem::None},
        {dir / "dangling", fso::LinkRule::Replace, true, fso::FileProblem::None},
        {dir / "fifo", fso::LinkRule::Replace, false, fso::FileProblem::NotRegular},
        {dir / "sub", fso::LinkRule::Replace, false, fso::FileProblem::NotRegular},
        {"/dev/null", fso::LinkRule::Replace, false, fso::FileProblem::NotRegular},
        {dir / "ro", fso::LinkRule::Replace, false, fso::FileProblem::ReadOnly},
    };
    for (const auto& c : cases) {
        fso::FileProblem problem = fso::FileProblem::Failed;
        EXPECT_EQ(fso::WriteProblem(c.path, c.links), c.problem) << c.path;
        EXPECT_EQ(fso::WriteFileAtomic(c.path, "new", &problem, c.links), c.written) << c.path;
        EXPECT_EQ(problem, c.problem) << c.path;
        if (c.written) {
            EXPECT_FALSE(std::filesystem::is_symlink(c.path)) << c.path;
            EXPECT_EQ(Get(c.path), "new");
        }
    }
    EXPECT_EQ(Get(dir / "victim"), "precious");
    EXPECT_EQ(Get(dir / "ro"), "read-only");
    EXPECT_TRUE(std::filesystem::equivalent(dir / "shared", dir.Path() + "/sub/shared"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "ro").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(FileSystem, ReadFileReadsOnlyRegularFilesOfBoundedSize) {
    ScratchFolder dir;
    Put(dir / "f", "text");
    std::filesystem::create_symlink(dir / "f", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A sparse file: as large as the limit allows and one byte more, without the disk space.
    for (const auto& [name, size] : {std::pair{"limit", fso::kMaxReadBytes}, {"over", fso::kMaxReadBytes + 1}}) {
        const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
    }
    struct Case {
        std::string path;
        bool read;
        fso::FileProblem problem;
    } cases[] = {
        {dir / "f", true, fso::FileProblem::None},
        {dir / "link", true, fso::FileProblem::None},
        {dir / "missing", false, fso::FileProblem::Missing},
        {dir.Path(), false, fso::FileProblem::NotRegular},
        {dir / "fifo", false, fso::FileProblem::NotRegular},  // would wait for a writer forever
        {"/dev/zero", false, fso::FileProblem::NotRegular},   // would never end
        {dir / "over", false, fso::FileProblem::TooLarge},
        {"", false, fso::FileProblem::Missing},
    };
    for (const auto& c : cases) {
        std::string bytes = "untouched";
        fso::FileProblem problem = fso::FileProblem::Failed;
        EXPECT_EQ(fso::ReadFile(c.path, bytes, &problem), c.read) << c.path;
        EXPECT_EQ(problem, c.problem) << c.path;
        if (!c.read) {
            EXPECT_EQ(bytes, "untouched") << c.path;
        }
    }
    EXPECT_NE(fso::ProblemText(fso::FileProblem::TooLarge).find("MB"), std::string::npos);
}

TEST(FileSystem, ASuccessfulWriteRemovesTheTemporaryFilesOfKilledWriters) {
    ScratchFolder dir;
    Put(dir / "f.bas", "old");
    // A writer that runs keeps its own.
    const long long gone = GonePid();
    const std::string dead = dir / TempOf("f.bas", gone);
    const std::string live = dir / TempOf("f.bas", ::getppid(), 3);
    const std::string other = dir / TempOf("g.bas", gone);
    const std::string lookalike = dir / ".f.bas.notapid-0.tmp";
    for (const auto& f : {dead, live, other, lookalike}) Put(f, "partial");
    Put(dir / "f.bas", "new");
    EXPECT_FALSE(std::filesystem::exists(dead));
    for (const auto& f : {live, other, lookalike}) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    // A failed write removes nothing.
    Put(dead, "partial");
    ASSERT_EQ(::chmod((dir / "f.bas").c_str(), 0444), 0);
    EXPECT_FALSE(fso::WriteFileAtomic(dir / "f.bas", "newer"));
    EXPECT_TRUE(std::filesystem::exists(dead));
    ASSERT_EQ(::chmod((dir / "f.bas").c_str(), 0644), 0);
    fso::FileCopy(dir / "f.bas", dir / "f.bas.bak");
    Put(dir / TempOf("f.bas.bak", gone, 9), "partial");
    fso::FileCopy(dir / "f.bas", dir / "f.bas.bak");
    EXPECT_FALSE(std::filesystem::exists(dir / TempOf("f.bas.bak", gone, 9)));
}

// A process number tells whether a writer is gone only among the processes of this system (this
// boot, this pid namespace); another system's temporary, and one named before systems were, is left
// until it is older than any write lasts.  A name no writer of ours can have made is never touched.
TEST(FileSystem, AWritersTemporaryGoesOnlyOnceItsWriterIsProvablyGone) {
    ScratchFolder dir;
    ASSERT_EQ(fso::WriterSystem().size(), 12u) << "this system does not tell its boot or its pid namespace";
    const long long gone = GonePid();
    const std::string g = std::to_string(gone);
    const long long day = fso::kLongestWriteSeconds;
    struct Case {
        std::string name;
        long long age;
        bool removed;
    };
    const std::vector<Case> cases = {
        {TempOf("f.bas", gone, 1), 0, true},                       // this system's, its writer gone
        {TempOf("f.bas", ::getppid(), 2), 0, false},               // this system's, its writer runs
        {TempOf("f.bas", ::getppid(), 3), day + 60, true},         // a day old: a new process bears the number
        {TempOf("f.bas", ::getpid(), 4), 0, false},                // this program's own
        {".f.bas." + g + "-5-0123456789ab.tmp", 0, false},         // another system's: the number means nothing here
        {".f.bas." + g + "-6-0123456789ab.tmp", day + 60, true},   // ... until no write can still be going
        {".f.bas." + g + "-7.tmp", 0, false},                      // named before systems were: a writer anywhere
        {".f.bas." + g + "-8.tmp", day + 60, true},
        {".f.bas.0-5.tmp", day + 60, false},                       // no writer has the number 0
        {TempOf("f.bas", 0, 9), day + 60, false},
        {".f.bas.999999999-3.tmp", day + 60, false},               // above any process number the system gives
        {".f.bas.4194304-3-0123456789ab.tmp", day + 60, true},     // the kernel's highest, whatever pid_max is here
        {".f.bas.4194305-3-0123456789ab.tmp", day + 60, false},
        {".f.bas." + g + "-9-0123456789AB.tmp", day + 60, false},  // no system's name
        {".f.bas." + g + "-9-x.tmp", day + 60, false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / c.name) << "partial";
        if (c.age > 0) Age(dir / c.name, c.age);
    }
    fso::RemoveStaleTemporaries(dir.Path(), [](const std::string& file) { return file == "f.bas"; });
    for (const auto& c : cases) EXPECT_EQ(!std::filesystem::exists(dir / c.name), c.removed) << c.name;
    // Only the temporaries of files the caller writes there.
    const std::string notOurs = dir / TempOf("notes.txt", gone);
    std::ofstream(notOurs) << "partial";
    fso::RemoveStaleTemporaries(dir.Path(), [](const std::string& file) { return file == "f.bas"; });
    EXPECT_TRUE(std::filesystem::exists(notOurs));
}

// A save of many files lists each folder once, at its first write, and still takes every stale
// temporary of each file it writes; one left after that listing goes with the next save.
TEST(FileSystem, AWriteBatchRemovesTheStaleTemporariesOfEveryFileItWrites) {
    ScratchFolder dir;
    const auto plant = [&](const std::string& name) {
        std::ofstream(dir / name) << "partial";  // as a killed writer leaves it, without a write of ours
        return dir / name;
    };
    for (const char* f : {"a.bas", "b.bas", "c.bas"}) Put(dir / f, "old");
    const long long gone = GonePid();
    const std::string deadA = plant(TempOf("a.bas", gone, 0));
    const std::string liveA = plant(TempOf("a.bas", ::getppid(), 1));
    const std::string deadB = plant(TempOf("b.bas", gone, 2));
    const std::string deadBak = plant(TempOf("b.bas.bak", gone, 3));
    const std::string deadC = plant(TempOf("c.bas", gone, 4));
    std::string lateB;
    {
        const fso::WriteBatch batch;
        const fso::WriteBatch nested;  // the inner one shares the outer one's listing
        ASSERT_TRUE(fso::WriteFileAtomic(dir / "a.bas", "new"));
        lateB = plant(TempOf("b.bas", gone, 5));
        fso::FileCopy(dir / "b.bas", dir / "b.bas.bak");
        ASSERT_TRUE(fso::WriteFileAtomic(dir / "b.bas", "new"));
    }
    for (const auto& gone : {deadA, deadB, deadBak}) EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
    EXPECT_TRUE(std::filesystem::exists(liveA)) << "its writer still runs";
    EXPECT_TRUE(std::filesystem::exists(deadC)) << "c.bas was not written";
    EXPECT_TRUE(std::filesystem::exists(lateB)) << "left after the folder was listed";
    Put(dir / "b.bas", "newer");
    EXPECT_FALSE(std::filesystem::exists(lateB));
    EXPECT_EQ(Get(dir / "a.bas"), "new");
    EXPECT_EQ(Get(dir / "b.bas.bak"), "old");
}

// Only the folders' syncing and the freeing of the replaced files wait for the batch's end: each
// file is in place as soon as its write returns, a folder gone by the end (the user removed it)
// ends the batch quietly, and the replaced files are let go of, every one.
TEST(FileSystem, AWriteBatchPutsEachFileInPlaceAtOnce) {
    ScratchFolder dir;
    const auto sub = dir.Dir() / "gone";
    std::filesystem::create_directories(sub);
    for (const char* f : {"a.bas", "c.bas"}) Put(dir / f, "old");
    Put((sub / "b.bas").string(), "old");
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openFiles();
    {
        const fso::WriteBatch batch;
        ASSERT_TRUE(fso::WriteFileAtomic(dir / "a.bas", "new"));
        ASSERT_TRUE(fso::WriteFileAtomic((sub / "b.bas").string(), "new"));
        fso::FileCopy(dir / "a.bas", dir / "c.bas");
        ASSERT_TRUE(fso::WriteFileAtomic(dir / "a.bas", "newer"));
        EXPECT_EQ(Get(dir / "a.bas"), "newer");
        EXPECT_EQ(Get(dir / "c.bas"), "new");
        EXPECT_EQ(Get((sub / "b.bas").string()), "new");
        std::filesystem::remove_all(sub);
    }
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(Get(dir / "a.bas"), "newer");
}

// A save hears "saved" only once its folders are synced: the batch's end gives back each folder
// written or copied into with FolderSync::AtBatchEnd that could not be, and only the outermost batch
// syncs.
TEST(FileSystem, AWriteBatchsEndReportsEveryFolderItCouldNotSync) {
    ScratchFolder dir;
    std::filesystem::create_directory(dir / "sub");
    const auto write = [](const std::string& path, fso::FolderSync sync) {
        return fso::WriteFileAtomic(path, "new", nullptr, fso::LinkRule::Refuse, nullptr, sync);
    };
    {
        fso::WriteBatch batch;
        {
            fso::WriteBatch inner;
            ASSERT_TRUE(write(dir / "a.bas", fso::FolderSync::AtBatchEnd));
            ASSERT_TRUE(write(dir / "sub/b.bas", fso::FolderSync::AtBatchEnd));
            fso::FileCopy(dir / "a.bas", dir / "sub/c.bas", fso::FolderSync::AtBatchEnd);
            EXPECT_TRUE(inner.End().empty()) << "the outermost batch syncs";
        }
        std::vector<std::string> unsynced;
        {
            const test_support::NoFileOpens closed;
            unsynced = batch.End();
        }
        EXPECT_EQ(unsynced, (std::vector<std::string>{dir.Path(), dir / "sub"}));
        EXPECT_TRUE(batch.End().empty()) << "a batch ends once";
    }
    {
        fso::WriteBatch batch;
        ASSERT_TRUE(write(dir / "a.bas", fso::FolderSync::Now));
        const test_support::NoFileOpens closed;
        EXPECT_TRUE(batch.End().empty()) << "a write that synced at once leaves nothing to sync";
    }
    fso::WriteBatch batch;
    ASSERT_TRUE(write(dir / "a.bas", fso::FolderSync::AtBatchEnd));
    EXPECT_TRUE(batch.End().empty());
    EXPECT_EQ(Get(dir / "sub/c.bas"), "new");
}

TEST(FileSystem, WriteFileAtomicFailuresReturnFalseAndKeepTheOldFile) {
    ScratchFolder dir;
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(fso::WriteFileAtomic(dir / "nofolder/f", "x"));
    EXPECT_FALSE(fso::WriteFileAtomic(dir / "sub", "x"));
    EXPECT_FALSE(fso::WriteFileAtomic("", "x"));
    EXPECT_FALSE(fso::WriteFileAtomic("/proc/qv-unwritable", "x"));  // a folder nobody can create in
    EXPECT_TRUE(fso::FolderExists(dir / "sub"));
    if (test_support::RunningAsRoot()) return;
    Put(dir / "sub/f", "old");
    ASSERT_EQ(::chmod((dir / "sub").c_str(), 0555), 0);
    EXPECT_FALSE(fso::WriteFileAtomic(dir / "sub/f", "new"));
    ::chmod((dir / "sub").c_str(), 0755);
    EXPECT_EQ(Get(dir / "sub/f"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1);
}

TEST(FileSystem, AppPathDefaultsToTheProgramFolderAndCanBeSet) {
    const std::string own = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(fso::AppPath(), own);
    fso::SetAppPath("/opt/quorvane");
    EXPECT_EQ(fso::AppPath(), "/opt/quorvane");
    fso::SetAppPath("");
    EXPECT_EQ(fso::AppPath(), own);
}

}  // namespace
