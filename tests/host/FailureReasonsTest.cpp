// A file the system refuses is named, with the system's own reason, on standard error, and the run
// fails: a project or module the user may not read, the settings file on a full disk.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

using host_test::Has;
namespace fs = std::filesystem;

constexpr int kNoSuchSetUp = 77;

// `quorvane ARGS` fed `script`, in a process of its own that `prepare` sets up first (false:
// `kNoSuchSetUp`).  Standard error's lines start with the program's name.
int RunPrepared(const std::vector<std::string>& args, const std::string& script, const std::function<bool()>& prepare,
                std::string& output) {
    test_support::ChildProcess child(
        "quorvane", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (!prepare()) return kNoSuchSetUp;
            return host::RunHostProgram(args, host::QuorvaneSuite(), host::HostConsole{in, out, out, false});
        }));
    child.Send(script);
    const int status = child.Finish();
    output = child.Output();
    return status;
}

// The program as a user who may not read `file`: root reads anything, so a test run as root runs
// it as the unprivileged user "nobody" (65534).
bool WithoutReadAccess(const std::string& file) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return false;
    return ::access(file.c_str(), R_OK) != 0;
}

// Everything in the folder is anyone's to read and write but `file`, which no one may read.
void OnlyUnreadable(const corehost::CoreFolder& folder, const std::string& file) {
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path("")))
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder.Path(""), fs::perms::all, fs::perm_options::add);
    fs::permissions(file, fs::perms::none);
}

// The project file, a module it names or the script, unreadable to the user: standard error names
// the file with "Permission denied", nothing of it is told as a mere notice, and the run fails.  (A
// module the project names is not loaded; the IDE goes on with the others.)
TEST(FailureReasons, AFileTheUserMayNotReadIsNamedWithTheSystemsReason) {
    struct Case {
        const char* name;
        int status;
        std::string told;  // after the file's path
    } cases[] = {
        {"Billing.vbp", 1, "' cannot be read: "},
        {"modMain.bas", 1, "' cannot be read: "},
        {"run.qvs", 2, "\": it cannot be accessed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder(std::string("unreadable-") + c.name);
        folder.Write("run.qvs", "echo ran\n");
        const std::string file = folder.Path(c.name);
        OnlyUnreadable(folder, file);
        std::string out;
        const int status =
            RunPrepared({"--settings", folder.Path("settings.ini"), "--script", folder.Path("run.qvs"), folder.Vbp()},
                        "", [&] { return WithoutReadAccess(file); }, out);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        if (status == kNoSuchSetUp) GTEST_SKIP() << "no user here is kept from reading a file";
        EXPECT_EQ(status, c.status) << out;
        ASSERT_TRUE(Has(out, "quorvane: ")) << out;
        const std::string told = out.substr(out.find("quorvane: "));
        EXPECT_TRUE(Has(told, file + c.told + std::strerror(EACCES))) << out;
        EXPECT_FALSE(out.starts_with("not loaded") || Has(out, "\nnot loaded")) << out;
    }
}

// The code database unreadable to the user: it is there, so the box at start-up and `show database`
// give the system's reason, never "not found", which would invite replacing a file that is there.
TEST(FailureReasons, ACodeDatabaseTheUserMayNotReadIsNotSaidToBeMissing) {
    corehost::CoreFolder folder("unreadable-code-database");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    OnlyUnreadable(folder, file);
    std::string out;
    const int status = RunPrepared({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                                   "show database " + file + "\n", [&] { return WithoutReadAccess(file); }, out);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (status == kNoSuchSetUp) GTEST_SKIP() << "no user here is kept from reading a file";
    EXPECT_TRUE(Has(out, "The code database '" + file + "' could not be opened: " + std::strerror(EACCES) + ".\n"))
        << out;
    EXPECT_TRUE(Has(out, "error 3051: Cannot open the file '" + file + "' (" + std::strerror(EACCES) + ")."))
        << out;
    EXPECT_FALSE(Has(out, "not found")) << out;
    EXPECT_FALSE(Has(out, "Could not find file")) << out;
    EXPECT_NE(status, 0) << out;
}

// A filesystem of 256 KB, filled: made where the test may mount one (root), else the same refusal
// forced on the program's file writes (a file-size limit: "File too large").
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder) : folder_(folder) {
        fs::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Takes the room left.
    void Fill() const {
        std::ofstream filler(folder_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 1024 && filler.write(block.data(), block.size()); ++i) filler.flush();
    }
    // In the program's process, when no filesystem was mounted: no file it writes may grow.
    bool LimitWrites() const {
        if (mounted_) return true;
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    std::string Reason() const { return std::strerror(mounted_ ? ENOSPC : EFBIG); }

private:
    std::string folder_;
    bool mounted_ = false;
};

// OK in the options dialog with the settings file on a full disk: standard error names the file and
// the system's reason, the file keeps what it held, and the script fails.
TEST(FailureReasons, TheSettingsFileOnAFullDiskIsNamedWithTheSystemsReason) {
    corehost::CoreFolder folder("settings-full-disk");
    const SmallDisk disk(folder.Path("disk"));
    const std::string settings = folder.Path("disk/settings.ini");
    const std::string before = folder.Read("settings.ini") + "[Quorvane\\Settings]\nBackup=False\n";
    std::ofstream(settings, std::ios::binary) << before;
    if (disk.Mounted()) disk.Fill();
    std::string out;
    const int status = RunPrepared(
        {"--settings", settings, "--script", "-", folder.Vbp()},
        "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; click cmdMain(0)\n"
        "menu \"Quorvane > Configure Quorvane\"\n",
        [&] { return disk.LimitWrites(); }, out);
    ASSERT_NE(status, kNoSuchSetUp) << "neither a small filesystem nor a file-size limit could be had";
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "quorvane: The settings file " + settings + " cannot be written: " + disk.Reason())) << out;
    EXPECT_EQ(folder.Read("disk/settings.ini"), before);
}

}  // namespace
