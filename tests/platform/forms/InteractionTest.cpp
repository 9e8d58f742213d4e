/*
 * Checks the scripted interaction that answers for the user: message boxes answered from a queue,
 * the answers and default each button set allows, shell requests, nested interaction scopes and
 * popup menus. A question with no fitting queued answer throws InteractionFailure rather than
 * raising a platform error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FormsFixture.h"
#include "platform/forms/Form.h"

using namespace forms;

TEST_F(FormsTest, MsgBoxRecordsTextButtonsAndTitleExactly) {
    // The first box records buttons 36, vbYesNo plus vbQuestion, and takes the application title
    // when none is given; the log line shows title, prompt, buttons and answer.
    win::App().Title("Workbench");
    script_.AnswerMsgBox(vbYes);
    EXPECT_EQ(MsgBox("Delete the selected shortcut?", vbYesNo + vbQuestion), vbYes);
    EXPECT_EQ(MsgBox("This link points to an inexistent object. It will be deleted now.", vbInformation, "Larder"),
              vbOK);  // OK-only boxes need no answer
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, "Delete the selected shortcut?");
    EXPECT_EQ(script_.MsgBoxes()[0].box.buttons, 36);
    EXPECT_EQ(script_.MsgBoxes()[0].box.title, "Workbench");
    EXPECT_EQ(script_.MsgBoxes()[1].box.title, "Larder");
    EXPECT_EQ(script_.Log().front(), "MsgBox [Workbench] Delete the selected shortcut? (36) -> 6");
}

TEST_F(FormsTest, MsgBoxFailsTheScriptWhenItCannotBeAnswered) {
    // No answer is queued for the first box, and the queued Yes fits no button of the second, so
    // both throw.
    EXPECT_THROW(MsgBox("Save changes?", vbYesNoCancel + vbQuestion, "Save changes"), InteractionFailure);
    script_.AnswerMsgBox(vbYes);
    EXPECT_THROW(MsgBox("Retry?", vbAbortRetryIgnore + vbCritical, "Error"), InteractionFailure);  // no Yes button
    // The failure is not a platform error: "resume next" code cannot swallow it.
    EXPECT_THROW(vb::ResumeNext([] { MsgBox("x", vbYesNo); }), InteractionFailure);
}

TEST_F(FormsTest, MsgBoxAnswersAndDefaultsFollowTheButtons) {
    struct Case {
        long buttons;
        std::vector<long> answers;
        long defaultAnswer;
    };
    // Each set lists its answers in button order; a vbDefaultButtonN flag picks the Nth answer,
    // otherwise the first is the default.
    const std::vector<Case> cases = {
        {vbOKOnly, {vbOK}, vbOK},
        {vbOKCancel + vbDefaultButton2, {vbOK, vbCancel}, vbCancel},
        {vbAbortRetryIgnore + vbCritical, {vbAbort, vbRetry, vbIgnore}, vbAbort},
        {vbYesNoCancel + vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel},
        {vbYesNo + vbQuestion, {vbYes, vbNo}, vbYes},
        {vbRetryCancel, {vbRetry, vbCancel}, vbRetry},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MsgBoxAnswers(c.buttons), c.answers) << c.buttons;
        EXPECT_EQ(MsgBoxDefaultAnswer(c.buttons), c.defaultAnswer) << c.buttons;
    }
}

TEST_F(FormsTest, WithNoInteractionInstalledEveryQuestionFails) {
    // With no interaction installed MsgBox throws, while ShellExecute returns 31 instead of
    // throwing.
    SetInteraction(nullptr);
    EXPECT_THROW(MsgBox("x"), InteractionFailure);
    EXPECT_EQ(win::ShellExecuteA(0, "Open", "a.txt", "", "", 1), 31);
}

TEST_F(FormsTest, ShellExecuteIsRecordedAndAnsweredNeverRun) {
    // Without a queued answer ShellExecute returns 42; a queued 2 is returned as given, and both
    // requests are recorded but not run.
    EXPECT_EQ(win::ShellExecuteA(win::GetDesktopWindow(), "Open", "/docs/readme.txt", "", "/docs", 1), 42);
    script_.AnswerShellExecute(2);
    EXPECT_EQ(win::ShellExecuteA(win::GetDesktopWindow(), "Open", "/bin/sh", "", "/", 1), 2);
    ASSERT_EQ(script_.ShellRequests().size(), 2u);
    EXPECT_EQ(script_.ShellRequests()[0].file, "/docs/readme.txt");
    EXPECT_EQ(script_.ShellRequests()[0].directory, "/docs");
    EXPECT_EQ(script_.ShellRequests()[1].operation, "Open");
}

TEST_F(FormsTest, InteractionScopePutsThePreviousOneBack) {
    ScriptedInteraction inner;
    {
        // Inside the scope boxes go to inner; leaving it puts the fixture's script back, so each
        // records exactly one box.
        InteractionScope scope(inner);
        MsgBox("inner");
    }
    MsgBox("outer");
    EXPECT_EQ(inner.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes().size(), 1u);
}

TEST_F(FormsTest, PopupAnswersMustBeEntriesOfTheMenu) {
    // Answers are used in order: a menu entry is returned, an empty answer is returned as is, and
    // one not on the menu throws; Unused 0 shows all three were consumed.
    script_.AnswerPopup("&Hide");
    script_.AnswerPopup("");
    script_.AnswerPopup("Nope");
    const PopupRequest menu{"Bar", {"Dock&able", "&Hide"}, ""};
    EXPECT_EQ(CurrentInteraction().ShowPopup(menu), "&Hide");
    EXPECT_EQ(CurrentInteraction().ShowPopup(menu), "");
    EXPECT_THROW(CurrentInteraction().ShowPopup(menu), InteractionFailure);
    EXPECT_EQ(script_.Unused(), 0u);
}
