// The workbench and the task list driven by a script of `quorvane`: rows read from the project's
// companion file, shown, sorted and deleted, and written back when the project is stored.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "CoreThroughHostSupport.h"

namespace {

using ::testing::HasSubstr;

using corehost::CoreFolder;

// Companion-file text with a [Workbench] section and an [Agenda] section, two numbered rows each,
// every line ending in CRLF. The tests below expect window text built from these rows, so changing
// a row means changing those expectations too.
constexpr const char* kCompanion =
    "[Workbench]\r\n"
    "0=15   Billing/modMain7    modMain10   CompModule1    03    255\r\n"
    "1=21   Billing/modMain/Alpha5    Alpha16   MembMethodPublic1    01    0\r\n"
    "[Agenda]\r\n"
    "0=6    Review5    3276804   Read17   1/5/2026 9:00 AM\r\n"
    "1=5    Build1    00    17   1/5/2026 9:00 AM\r\n";

// Round trip: the file written before the run feeds both windows, a delete in the task list
// reaches the stored file when the project closes, and the workbench row survives that write.
TEST(ListWindowsThroughHost, RowsComeFromTheCompanionFileAndGoBackToIt) {
    CoreFolder folder("lists-roundtrip");
    folder.Write("Billing.qvi", kCompanion);
    // Order matters here: clicking the "Task name" header sorts the list before it is first shown,
    // "answer msgbox Yes" is queued before "key Delete" so the confirmation the delete raises is
    // answered, and "close Billing" makes the store that the later read checks.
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
    // The workbench listing is sorted up on Project (^), and its colour mark is printed after the
    // row it belongs to.
    EXPECT_THAT(r.out, HasSubstr("Quorvane - Workbench  [tool window, shown, floating]\n"
                         "  [Object | Project ^ | Full path]\n"
                         "  modMain | Billing | Billing/modMain  {Bright Red}\n"
                         "  Alpha | Billing | Billing/modMain/Alpha\n"))
        << r.out;
    // After the header click the list sorts down on Task name (v), so Review comes before Build;
    // the Added time is shown with seconds added.
    EXPECT_THAT(r.out, HasSubstr("  [Task name v | Project | Notes | Added]\n"
                         "  Review | Billing | Read | 1/5/2026 9:00:00 AM  {Green}\n"
                         "  Build | Billing |  | 1/5/2026 9:00:00 AM\n"))
        << r.out;
    EXPECT_THAT(r.out, HasSubstr("Delete the selected task?")) << r.out;
    // Review is followed directly by the next window heading, which shows that Build is gone from
    // the list after the delete.
    EXPECT_THAT(r.out, HasSubstr("  [Task name v | Project | Notes | Added]\n"
                         "  Review | Billing | Read | 1/5/2026 9:00:00 AM  {Green}\n"
                         "Quorvane"))
        << r.out;
    // The file is read after the run has ended, so it holds what was written when Billing closed.
    const std::string stored = folder.Read("Billing.qvi");
    EXPECT_THAT(stored, HasSubstr("Review")) << stored;
    EXPECT_EQ(stored.find("Build"), std::string::npos) << stored;
    // The workbench row is still stored, so writing back the tasks keeps the other section.
    EXPECT_THAT(stored, HasSubstr("Billing/modMain/Alpha")) << stored;
}

// A line the store cannot read does not cost the rows before it: both windows still show them, and
// the file is set aside under a ".damaged" name.
TEST(ListWindowsThroughHost, ADamagedCompanionFileKeepsTheRestOfTheState) {
    CoreFolder folder("lists-damaged");
    // A stray line the store cannot take in.
    folder.Write("Billing.qvi", std::string(kCompanion) + "this line is no entry\r\n");
    const auto r = folder.Quorvane(
        "menu \"Quorvane > Task List\"\n"
        "show window \"Task List\"\n"
        "menu \"Quorvane > Workbench\"\n"
        "show window Workbench\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("  Review | Billing | Read")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("  Build | Billing")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("  Alpha | Billing | Billing/modMain/Alpha")) << r.out;
    EXPECT_TRUE(folder.Exists("Billing.qvi.damaged"));
}

// Clicking text that matches no row or column ends the run with a nonzero status and an error that
// quotes the text.
TEST(ListWindowsThroughHost, UnknownRowsAreReported) {
    CoreFolder folder("lists-errors");
    const auto r = folder.Quorvane("menu \"Quorvane > Task List\"\nclick \"Task List\" Nothing\n");
    EXPECT_NE(r.status, 0);
    EXPECT_THAT(r.err, HasSubstr("has no row or column \"Nothing\"")) << r.err;
}

}  // namespace

namespace {

// A copy of the project (another .vbp, the same Name) opened beside it: each keeps its own tasks in
// its own companion file, and closing the one shown shows the other.
TEST(ListWindowsThroughHost, ACopyOfTheProjectKeepsItsOwnState) {
    // A second project under Copy/ with another file name but the sample's contents, so both open
    // projects are named Billing.
    CoreFolder folder("lists-same-name");
    folder.Write("Copy/Billing2.vbp", corehost::kBillingVbp);
    folder.Write("Copy/modMain.bas", corehost::kModMain);
    folder.Write("Copy/frmMain.frm", corehost::FormFile("frmMain", corehost::kFormCode));
    folder.Write("Billing.qvi", "[Agenda]\r\n0=8    Original1    00    1    0\r\n");
    folder.Write("Copy/Billing2.qvi", "[Agenda]\r\n0=4    Copy1    00    1    0\r\n");
    // Both Billing projects are open at once, so the close names the sample's project file by its
    // full path and not by the shared name.
    const auto r = folder.Quorvane("open " + folder.Path("Copy/Billing2.vbp") +
                                   "\n"
                                   "menu \"Quorvane > Task List\"\n"
                                   "show window \"Task List\"\n"
                                   "close " + folder.Path("Billing.vbp") + "\n"
                                   "show window \"Task List\"\n"
                                   "show window \"Project Explorer\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // second holds the first task-list heading, from the listing while both projects are open. The
    // next search starts one past it and finds the listing shown after the close, so before spans
    // the first listing and after runs to the end of the output.
    const auto second = r.out.find("  [Task name");
    ASSERT_NE(second, std::string::npos) << r.out;
    const auto closed = r.out.find("  [Task name", second + 1);
    ASSERT_NE(closed, std::string::npos) << r.out;
    const std::string before = r.out.substr(second, closed - second);
    const std::string after = r.out.substr(closed);
    EXPECT_THAT(before, HasSubstr("  Original | Billing")) << r.out;
    EXPECT_EQ(before.find("Copy"), std::string::npos) << r.out;
    EXPECT_THAT(after, HasSubstr("  Copy | Billing")) << r.out;
    EXPECT_EQ(after.find("Original"), std::string::npos) << r.out;
    // The "+ Billing" node in the Project Explorer listing shows that the copy is still open after
    // the other project closed.
    EXPECT_THAT(after, HasSubstr("  + Billing")) << r.out;
    // Each companion file ends the run holding only its own project's task.
    EXPECT_THAT(folder.Read("Billing.qvi"), HasSubstr("Original")) << folder.Read("Billing.qvi");
    EXPECT_EQ(folder.Read("Billing.qvi").find("Copy"), std::string::npos);
    EXPECT_THAT(folder.Read("Copy/Billing2.qvi"), HasSubstr("Copy")) << folder.Read("Copy/Billing2.qvi");
}

// A companion file written with CR alone ending its lines (as some tools do) is read whole, and kept.
TEST(ListWindowsThroughHost, ACompanionFileWithCrLineEndsIsReadAndKept) {
    CoreFolder folder("lists-cr");
    // Every line ends in CR alone, and the row's last field is a date with no time.
    folder.Write("Billing.qvi", "[Agenda]\r0=6    Review3    2551    n10   12/13/1999\r");
    const auto r = folder.Quorvane("menu \"Quorvane > Task List\"\nshow window \"Task List\"\nsave --all\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The pattern stops after "n | ", so the way a date-only Added value is shown is not pinned.
    EXPECT_THAT(r.out, HasSubstr("  Review | Billing | n | ")) << r.out;
    EXPECT_THAT(folder.Read("Billing.qvi"), HasSubstr("Review")) << folder.Read("Billing.qvi");
    // No .damaged file appears, so CR endings are not taken for damage.
    EXPECT_FALSE(folder.Exists("Billing.qvi.damaged"));
}

// "show windows" says of each suite window what "show window" says of it, whichever host (docked
// or floating) it stands in.
TEST(WindowNames, TheListShowsEachWindowAsItStands) {
    CoreFolder folder("window-list");
    const auto r = folder.Quorvane(
        "menu \"Quorvane > Project Explorer\"\n"
        "menu \"Quorvane > Workbench\"\n"
        "show windows\n"
        "show window \"Project Explorer\"\n"
        "show window Workbench\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The Task List, which the script never opens, is still listed, as hidden.
    for (const char* line : {"  Quorvane - Project Explorer  [tool window, shown, floating]\n",
                             "  Quorvane - Workbench  [tool window, shown, floating]\n",
                             "  Quorvane - Task List  [tool window, hidden, floating]\n"})
        EXPECT_THAT(r.out, HasSubstr(line)) << line << r.out;
}

// Every case runs in a fresh folder with the same preamble, which opens modMain's code window and
// both manager windows, so "Code" and "Manager" each fit more than one caption.
TEST(WindowNames, ANameThatFitsSeveralWindowsIsRefusedAndAnExactCaptionWins) {
    struct Case {
        const char* command;
        // The empty string marks a case that must succeed.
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
        CoreFolder folder("window-names");
        const auto r = folder.Quorvane(std::string("code modMain 1 1\n"
                                                   "menu \"Quorvane > Code Database Manager\"\n"
                                                   "menu \"Quorvane > Macrodefinitions Manager\"\n") +
                                       c.command + "\n");
        // Success cases need status 0. Failing cases need status 1 and the message. "code database
        // manager" succeeds although its letter case differs from the caption, and
        // "Macrodefinitions" succeeds because it fits one window only.
        if (*c.error == '\0') {
            EXPECT_EQ(r.status, 0) << c.command << "\n" << r.err;
        } else {
            EXPECT_EQ(r.status, 1) << c.command;
            EXPECT_THAT(r.err, HasSubstr(c.error)) << c.command << "\n" << r.err;
        }
    }
}

}  // namespace
