// What a save keeps of the suite's state (the project's companion file), driven through `quorvane`:
// every save stores it when it changed, also one with no file to write, and says "saved" only when
// it was stored; and what a save that cannot write says of why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"

namespace {

using corehost::CoreFolder;
using corehost::RunResult;
using host_test::Has;
using host_test::SecondProgram;

namespace fs = std::filesystem;

const char* const kAddTask =
    "menu \"Quorvane > Task List\"\n"
    "answer popup \"New Task\"\n"
    "answer dialog FTaskEdit set txtName \"Print report\" ; click cmdStart\n"
    "rightclick \"Task List\" --empty\n";

// A task added, then a save with no file changed: the companion file holds the task as soon as the
// save says so, while the program still runs (a kill, a crash or a power loss then loses nothing).
TEST(SaveThroughHost, ASaveWithNothingToWriteStoresTheStateThatChanged) {
    const char* const saves[] = {"save\n", "save --all\n", "save Billing\n", "menu \"File > Save Project\"\n"};
    int n = 0;
    for (const char* save : saves) {
        SCOPED_TRACE(save);
        CoreFolder folder("save-nothing-" + std::to_string(n++));
        folder.Settings("[AutoSave]\nEnabled=0\n");
        SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        q.Run(std::string(kAddTask) + save, "after-the-save");
        const std::string stored = folder.Read("Billing.qvi");
        EXPECT_TRUE(Has(stored, "Print report")) << stored << q.Output();
        EXPECT_EQ(q.Finish(""), 0) << q.Output();
    }
}

// What stands where the companion file goes and cannot take the state (a folder, a FIFO, a link,
// which is never written through nor replaced): a save after a task was added fails on standard
// error, naming the file and why, and the script stops there.  With nothing new to store the same
// save is saved.
TEST(SaveThroughHost, ASaveThatCannotStoreTheStateFails) {
    struct Case {
        const char* name;
        void (*make)(const std::string& file);
        const char* why;
    };
    const Case cases[] = {
        {"folder", [](const std::string& f) { fs::create_directory(f); }, "is not a regular file"},
        {"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a regular file"},
        {"link", [](const std::string& f) { fs::create_symlink(fs::path(f).parent_path() / "elsewhere.txt", f); },
         "is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("save-unstored-") + c.name);
        folder.Settings("[AutoSave]\nEnabled=0\n");
        folder.Write("elsewhere.txt", "the user's\n");
        c.make(folder.Path("Billing.qvi"));
        const auto type = fs::symlink_status(folder.Path("Billing.qvi")).type();

        const RunResult quiet = folder.Quorvane("save\n");
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_TRUE(Has(quiet.out, "saved\n")) << quiet.out;

        const RunResult r = folder.Quorvane(std::string(kAddTask) + "save\necho not-reached\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, folder.Path("Billing.qvi") + " " + c.why)) << r.err;
        EXPECT_TRUE(Has(r.err, "not stored")) << r.err;
        EXPECT_FALSE(Has(r.out, "saved\n")) << r.out;
        EXPECT_FALSE(Has(r.out, "not-reached")) << r.out;
        EXPECT_EQ(fs::symlink_status(folder.Path("Billing.qvi")).type(), type);
        EXPECT_EQ(folder.Read("elsewhere.txt"), "the user's\n");
    }
}

// A file the system refuses to write is named with the system's reason.  (The tests may run as
// root, whom a read-only folder does not stop: a name too long for the file system is refused
// whoever runs.)
TEST(SaveThroughHost, AWriteTheSystemRefusesSaysWhy) {
    CoreFolder folder("save-refused");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    const std::string tooLong = folder.Path(std::string(300, 'm') + ".bas");
    const RunResult r = folder.Quorvane("add module modNew\nanswer file \"" + tooLong + "\"\nsave\n");
    EXPECT_TRUE(Has(r.out + r.err, "Path/File access error: '")) << r.out << r.err;
    EXPECT_TRUE(Has(r.out + r.err, "' cannot be written: File name too long")) << r.out << r.err;

    // The companion file beside a project whose file's name leaves no room for a temporary name.
    CoreFolder longName("save-refused-companion");
    longName.Settings("[AutoSave]\nEnabled=0\n");
    const std::string stem = std::string(250, 'b');
    longName.Write(stem + ".vbp", corehost::kBillingVbp);
    const RunResult c = longName.Quorvane(std::string(kAddTask) + "save\n", {longName.Path(stem + ".vbp")});
    EXPECT_EQ(c.status, 1) << c.out << c.err;
    EXPECT_TRUE(Has(c.err, stem + ".qvi cannot be written: File name too long")) << c.err;
}

}  // namespace
