// The workbench and the task list driven by a script of `quorvane`: rows read from the project's
// companion file, shown, sorted and deleted, and written back when the project is stored.
#include <gtest/gtest.h>

#include "SpineThroughHostSupport.h"

namespace {

using spinehost::SpineFolder;

constexpr const char* kCompanion =
    "[Workbench]\r\n"
    "0=15   Billing/modMain7    modMain10   CompModule1    03    255\r\n"
    "1=21   Billing/modMain/Alpha5    Alpha16   MembMethodPublic1    01    0\r\n"
    "[Agenda]\r\n"
    "0=6    Review5    3276804   Read17   1/5/2026 9:00 AM\r\n"
    "1=5    Build1    00    17   1/5/2026 9:00 AM\r\n";

TEST(ListWindowsThroughHost, RowsComeFromTheCompanionFileAndGoBackToIt) {
    SpineFolder folder("lists-roundtrip");
    folder.Write("Billing.qvi", kCompanion);
    const auto r = folder.Quorvane(
        "menu \"Quorvane > Workbench\"\n"
        "show window Workbench\n"
        "menu \"Quorvane > Task List\"\n"
        "click \"Task List\" \"Task name\"\n"
        "show window \"Task List\"\n"
        "focus \"Task List\"\n"
        "click \"Task List\" Build\n"
        "answer msgbox Yes\n"
        "key Delete\n"
        "show window \"Task List\"\n"
        "close Billing\n"
        "show window \"Task List\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Quorvane - Workbench  [tool window, shown, floating]\n"
                         "  [Object | Project ^ | Full path]\n"
                         "  modMain | Billing | Billing/modMain  {Bright Red}\n"
                         "  Alpha | Billing | Billing/modMain/Alpha\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  [Task name v | Project | Notes | Added]\n"
                         "  Review | Billing | Read | 1/5/2026 9:00:00 AM  {Green}\n"
                         "  Build | Billing |  | 1/5/2026 9:00:00 AM\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Delete the selected task?"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  [Task name v | Project | Notes | Added]\n"
                         "  Review | Billing | Read | 1/5/2026 9:00:00 AM  {Green}\n"
                         "Quorvane"),
              std::string::npos)
        << r.out;
    const std::string stored = folder.Read("Billing.qvi");
    EXPECT_NE(stored.find("Review"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("Build"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Billing/modMain/Alpha"), std::string::npos) << stored;
}

TEST(ListWindowsThroughHost, ADamagedCompanionFileKeepsTheRestOfTheState) {
    SpineFolder folder("lists-damaged");
    // A stray line the store cannot take in.
    folder.Write("Billing.qvi", std::string(kCompanion) + "this line is no entry\r\n");
    const auto r = folder.Quorvane(
        "menu \"Quorvane > Task List\"\n"
        "show window \"Task List\"\n"
        "menu \"Quorvane > Workbench\"\n"
        "show window Workbench\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Review | Billing | Read"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Build | Billing"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Alpha | Billing | Billing/modMain/Alpha"), std::string::npos) << r.out;
    EXPECT_TRUE(folder.Exists("Billing.qvi.damaged"));
}

TEST(ListWindowsThroughHost, UnknownRowsAreReported) {
    SpineFolder folder("lists-errors");
    const auto r = folder.Quorvane("menu \"Quorvane > Task List\"\nclick \"Task List\" Nothing\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("has no row or column \"Nothing\""), std::string::npos) << r.err;
}

}  // namespace

namespace {

// A copy of the project (another .vbp, the same Name) opened beside it: each keeps its own tasks in
// its own companion file, and closing the one shown shows the other.
TEST(ListWindowsThroughHost, ACopyOfTheProjectKeepsItsOwnState) {
    SpineFolder folder("lists-same-name");
    folder.Write("Copy/Billing2.vbp", spinehost::kBillingVbp);
    folder.Write("Copy/modMain.bas", spinehost::kModMain);
    folder.Write("Copy/frmMain.frm", spinehost::FormFile("frmMain", spinehost::kFormCode));
    folder.Write("Billing.qvi", "[Agenda]\r\n0=8    Original1    00    1    0\r\n");
    folder.Write("Copy/Billing2.qvi", "[Agenda]\r\n0=4    Copy1    00    1    0\r\n");
    const auto r = folder.Quorvane("open " + folder.Path("Copy/Billing2.vbp") +
                                   "\n"
                                   "menu \"Quorvane > Task List\"\n"
                                   "show window \"Task List\"\n"
                                   "close Billing\n"
                                   "show window \"Task List\"\n"
                                   "show window \"Project Explorer\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto second = r.out.find("  [Task name");
    ASSERT_NE(second, std::string::npos) << r.out;
    const auto closed = r.out.find("  [Task name", second + 1);
    ASSERT_NE(closed, std::string::npos) << r.out;
    const std::string before = r.out.substr(second, closed - second);
    const std::string after = r.out.substr(closed);
    EXPECT_NE(before.find("  Original | Billing"), std::string::npos) << r.out;
    EXPECT_EQ(before.find("Copy"), std::string::npos) << r.out;
    EXPECT_NE(after.find("  Copy | Billing"), std::string::npos) << r.out;
    EXPECT_EQ(after.find("Original"), std::string::npos) << r.out;
    EXPECT_NE(after.find("  + Billing"), std::string::npos) << r.out;
    EXPECT_NE(folder.Read("Billing.qvi").find("Original"), std::string::npos) << folder.Read("Billing.qvi");
    EXPECT_EQ(folder.Read("Billing.qvi").find("Copy"), std::string::npos);
    EXPECT_NE(folder.Read("Copy/Billing2.qvi").find("Copy"), std::string::npos) << folder.Read("Copy/Billing2.qvi");
}

// A companion file written with CR alone ending its lines (as some tools do) is read whole, and kept.
TEST(ListWindowsThroughHost, ACompanionFileWithCrLineEndsIsReadAndKept) {
    SpineFolder folder("lists-cr");
    folder.Write("Billing.qvi", "[Agenda]\r0=6    Review3    2551    n10   12/13/1999\r");
    const auto r = folder.Quorvane("menu \"Quorvane > Task List\"\nshow window \"Task List\"\nsave --all\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Review | Billing | n | "), std::string::npos) << r.out;
    EXPECT_NE(folder.Read("Billing.qvi").find("Review"), std::string::npos) << folder.Read("Billing.qvi");
    EXPECT_FALSE(folder.Exists("Billing.qvi.damaged"));
}

// "show windows" says of each suite window what "show window" says of it, whichever host (docked
// or floating) it stands in.
TEST(WindowNames, TheListShowsEachWindowAsItStands) {
    SpineFolder folder("window-list");
    const auto r = folder.Quorvane(
        "menu \"Quorvane > Project Explorer\"\n"
        "menu \"Quorvane > Workbench\"\n"
        "show windows\n"
        "show window \"Project Explorer\"\n"
        "show window Workbench\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"  Quorvane - Project Explorer  [tool window, shown, floating]\n",
                             "  Quorvane - Workbench  [tool window, shown, floating]\n",
                             "  Quorvane - Task List  [tool window, hidden, floating]\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST(WindowNames, ANameThatFitsSeveralWindowsIsRefusedAndAnExactCaptionWins) {
    struct Case {
        const char* command;
        const char* error;  // "" when the command works
    };
    const Case cases[] = {
        {"show window Quorvane",
         "\"Quorvane\" fits several windows: \"Quorvane - Project Explorer\", \"Quorvane - Workbench\", "
         "\"Quorvane - Task List\""},
        {"show window Code", "\"Code\" fits several windows: \"Billing - modMain (Code)\", \"Code Database Manager\""},
        {"close-window Manager", "\"Manager\" fits several windows"},
        {"show window \"Quorvane - Project Explorer\"", ""},
        {"show window \"code database manager\"", ""},
        {"close-window Macrodefinitions", ""},
    };
    for (const auto& c : cases) {
        SpineFolder folder("window-names");
        const auto r = folder.Quorvane(std::string("code modMain 1 1\n"
                                                   "menu \"Quorvane > Code Database Manager\"\n"
                                                   "menu \"Quorvane > Macrodefinitions Manager\"\n") +
                                       c.command + "\n");
        if (*c.error == '\0') {
            EXPECT_EQ(r.status, 0) << c.command << "\n" << r.err;
        } else {
            EXPECT_EQ(r.status, 1) << c.command;
            EXPECT_NE(r.err.find(c.error), std::string::npos) << c.command << "\n" << r.err;
        }
    }
}

}  // namespace
