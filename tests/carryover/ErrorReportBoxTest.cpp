// The error report box: its text, and Abort, Retry and Ignore on a failing step.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CarryoverFixture.h"
#include "carryover/ErrorReportBox.h"
#include "platform/vb/Error.h"

namespace {

using carryover::ErrorReportBox;
using carryover::Procedure;
using carryover_test::CarryoverTest;

TEST(ErrorReportBoxText, NamesTheErrorTheProcedureAndTheLine) {
    EXPECT_EQ(ErrorReportBox::Text(3024, "Could not find file 'x'.", "FImport", "cmdStart_Click", 100),
              "Error 3024: Could not find file 'x'.\r\nin Carryover.FImport.cmdStart_Click.\r\n"
              "The error occured at line: 100");
    EXPECT_EQ(ErrorReportBox::Text(5, "Invalid procedure call or argument", "ChooseDir", "SyncControls", 0),
              "Error 5: Invalid procedure call or argument\r\nin Carryover.ChooseDir.SyncControls.\r\n"
              "The error occured at line: 0");
}

class ErrorReportBoxTest : public CarryoverTest {};

TEST_F(ErrorReportBoxTest, RetryRunsTheStepAgainUntilItWorks) {
    int tries = 0;
    // The two queued Retry answers cover the first two failures. The third try succeeds, so no
    // third box appears.
    script_.AnswerMsgBox(forms::vbRetry);
    script_.AnswerMsgBox(forms::vbRetry);
    bool worked = false;
    // Procedure returns whether its body ran to the end. Step returns whether its step finally ran
    // without an error.
    const bool completed = Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
        worked = e.Step(20, [&] {
            if (++tries < 3) throw vb::Error(3218);
        });
    });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(worked);
    EXPECT_EQ(tries, 3);
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    const auto& box = script_.MsgBoxes()[0].box;
    EXPECT_EQ(box.title, "Error");
    // 18 is 2 (Abort/Retry/Ignore) plus 16 (critical icon) plus 0 (the first button is the
    // default).
    EXPECT_EQ(box.buttons, 18) << "Abort/Retry/Ignore, critical icon, Abort the default";
    EXPECT_NE(box.prompt.find("Error 3218: "), std::string::npos);
    EXPECT_NE(box.prompt.find("in Carryover.FImport.cmdStart_Click."), std::string::npos);
}

TEST_F(ErrorReportBoxTest, IgnoreGoesOnWithTheNextStep) {
    script_.AnswerMsgBox(forms::vbIgnore);
    std::vector<long> ran;
    Procedure("FImport", "Form_Load", [&](ErrorReportBox& e) {
        // Ignore makes Step return false, and the body carries on with step 20.
        EXPECT_FALSE(e.Step(10, [&] { throw vb::Error(76); }));
        e.Step(20, [&] { ran.push_back(20); });
    });
    EXPECT_EQ(ran, std::vector<long>{20});
}

TEST_F(ErrorReportBoxTest, AbortLeavesOnlyItsOwnProcedureAndPutsThePointerBack) {
    script_.AnswerMsgBox(forms::vbAbort);
    // The pointer is set to a non-zero value first, so the check below shows that Abort resets it
    // to 0.
    win::Screen().MousePointer(11);
    std::vector<std::string> ran;
    const bool outer = Procedure("FImport", "cmdChange_Click", [&](ErrorReportBox& e) {
        // Abort ends only this inner Procedure. It returns false and skips the rest of its body,
        // while the outer Procedure keeps running.
        const bool inner = Procedure("FChooseDir", "GetPath", [&](ErrorReportBox& f) {
            f.Step(10, [&] { throw vb::Error(68); });
            ran.push_back("after the aborted step");
        });
        ran.push_back(inner ? "inner completed" : "inner aborted");
        e.Step(20, [&] { ran.push_back("caller goes on"); });
    });
    // The outer procedure reaches its end, so it still reports completion.
    EXPECT_TRUE(outer);
    EXPECT_EQ(ran, (std::vector<std::string>{"inner aborted", "caller goes on"}));
    EXPECT_EQ(win::Screen().MousePointer(), 0);
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_NE(script_.MsgBoxes()[0].box.prompt.find("in Carryover.FChooseDir.GetPath."), std::string::npos);
}

TEST_F(ErrorReportBoxTest, OurOwnBugsAreNotReported) {
    // An exception that is not a vb::Error passes through Step and Procedure to the caller, and no
    // box is shown.
    EXPECT_THROW(Procedure("FImport", "cmdStart_Click",
                           [&](ErrorReportBox& e) { e.Step(10, [] { throw std::logic_error("bug"); }); }),
                 std::logic_error);
    EXPECT_TRUE(script_.MsgBoxes().empty());
}

}  // namespace
