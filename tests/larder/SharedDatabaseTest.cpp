// The add-in's code database window and the settings import tool, two programs, writing the same
// "Ziruduzoda.dov" at once: every write either of them stored is there afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "larder/CLarder.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Nodes.h"
#include "tests/support/CodeDbWindowFixture.h"

namespace {

class SharedDatabaseTest : public ::testing::Test, protected test_support::CodeDbWindowFixture {};

TEST_F(SharedDatabaseTest, TheWindowAndTheImportToolLoseNoWrite) {
    constexpr int kImported = 80;
    constexpr int kAdded = 40;
    auto source = Builder("source");
    for (int i = 0; i < kImported; ++i) source.Category("Imported " + std::to_string(i));
    for (int i = 1; i <= kImported; ++i) source.Piece(i, "Piece", "x = " + std::to_string(i));
    source.Build();
    const std::string target = Open(Builder("target"));

    auto frame = Create<larder::CLarder>();
    auto& w = *frame->Form();
    frame->SetFocus();

    const pid_t child = StartCarryover({"--from-db", dir.Path() + "/source", "--to", dir.Path() + "/target", "--yes"});
    ASSERT_NE(child, 0);

    // Meanwhile the user adds categories in the window.
    int shown = 0;
    for (int i = 0; i < kAdded; ++i) {
        const long before = w.TreeView1->Nodes().Count();
        w.Toolbar3->UserClickButton("btnAddFolder");
        w.TreeView1->UserKey(win::VK_ESCAPE);
        if (w.TreeView1->Nodes().Count() > before) ++shown;
    }
    EXPECT_EQ(WaitFor(child), 0);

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
