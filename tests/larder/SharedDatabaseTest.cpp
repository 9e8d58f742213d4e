// The add-in's code database window and the settings import tool, two programs, writing the same
// "Ziruduzoda.dov" at once: every write either of them stored is there afterwards.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "larder/CLarder.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Nodes.h"
#include "tests/support/CodeDbWindowFixture.h"

extern char** environ;

namespace {

class SharedDatabaseTest : public ::testing::Test, protected test_support::CodeDbWindowFixture {};

TEST_F(SharedDatabaseTest, TheWindowAndTheImportToolLoseNoWrite) {
    constexpr int kImported = 80;
    constexpr int kAdded = 40;
    auto source = Builder("source");
    for (int i = 0; i < kImported; ++i) source.Category("Imported " + std::to_string(i));
    for (int i = 1; i <= kImported; ++i) source.Chunk(i, "Piece", "x = " + std::to_string(i));
    source.Build();
    const std::string target = Open(Builder("target"));

    auto frame = Create<larder::CLarder>();
    auto& w = *frame->Form();
    frame->SetFocus();

    const std::string program = std::string(QV_BINARY_DIR) + "/carryover";
    const std::string settings = dir.Path() + "/carryover.ini";
    const std::string from = dir.Path() + "/source";
    const std::string to = dir.Path() + "/target";
    std::vector<std::string> args = {program, "--settings", settings, "--from-db", from, "--to", to, "--yes"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);

    // Meanwhile the user adds categories in the window.
    int shown = 0;
    for (int i = 0; i < kAdded; ++i) {
        const long before = w.TreeView1->Nodes().Count();
        w.Toolbar3->UserClickButton("btnAddFolder");
        w.TreeView1->UserKey(win::VK_ESCAPE);
        if (w.TreeView1->Nodes().Count() > before) ++shown;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // A category the window showed was stored; so was every one the import reported done.
    EXPECT_EQ(shown, kAdded);
    auto& db = *oG->CodeDatabase();
    auto categories = db.OpenRecordset("Categories", dao::dbOpenTable);
    EXPECT_EQ(categories->RecordCount(), kImported + kAdded);
    EXPECT_EQ(db.OpenRecordset("CodeChunks", dao::dbOpenTable)->RecordCount(), kImported);
    w.Toolbar2->UserClickButton("btnRefresh");
    EXPECT_EQ(w.TreeView1->Nodes().Count(), 2 * kImported + kAdded);
    (void)target;
}

}  // namespace
