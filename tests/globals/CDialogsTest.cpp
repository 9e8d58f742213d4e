// The shared dialogs, answered the way a user would answer them.
#include <gtest/gtest.h>

#include "globals/CDialogs.h"
#include "platform/forms/Interaction.h"

using globals::CDialogs;

// user_ is declared before scope_, so it exists when scope_ takes it. For each test, scope_ sends
// the dialogs to the scripted answers.
class Dialogs : public ::testing::Test {
protected:
    forms::ScriptedInteraction user_;
    forms::InteractionScope scope_{user_};
};

// The queued answers are used in order, one per message box: yes and no for the two auto-save
// questions, then yes and no for the two renames.
TEST_F(Dialogs, ConfirmationsFollowTheAnswer) {
    user_.AnswerMsgBox(forms::vbYes);
    user_.AnswerMsgBox(forms::vbNo);
    user_.AnswerMsgBox(forms::vbYes);
    user_.AnswerMsgBox(forms::vbNo);
    EXPECT_TRUE(CDialogs::ConfirmAutoSave());
    EXPECT_FALSE(CDialogs::ConfirmAutoSave());
    EXPECT_TRUE(CDialogs::ConfirmRename("cmdOld", "cmdNew"));
    EXPECT_FALSE(CDialogs::ConfirmRename("cmdOld", "cmdNew"));
    ASSERT_EQ(user_.MsgBoxes().size(), 4u);
    EXPECT_NE(user_.MsgBoxes()[2].box.prompt.find("cmdNew"), std::string::npos);
    // Masking with 7 keeps only the button-set part of the style value.
    EXPECT_EQ(user_.MsgBoxes()[0].box.buttons & 7, forms::vbYesNo);
}

TEST_F(Dialogs, AboutBoxNeedsOnlyOk) {
    CDialogs::ShowAbout();
    ASSERT_EQ(user_.MsgBoxes().size(), 1u);
    EXPECT_EQ(user_.MsgBoxes()[0].box.buttons & 7, forms::vbOKOnly);
}

TEST_F(Dialogs, FolderQuestions) {
    // The user picks a file, and the folder holding it comes back without the file name. The
    // dialog opens in the folder that was passed in.
    user_.AnswerFileDialog("C:\\data\\Ziruduzoda.dov");
    EXPECT_EQ(CDialogs::LocateCodeDatabase("C:\\start"), "C:\\data");
    EXPECT_EQ(user_.FileDialogs().back().initDir, "C:\\start");
    user_.CancelFileDialog();
    EXPECT_EQ(CDialogs::LocateCodeDatabase("C:\\start"), "");

    // A trailing separator on the chosen folder is dropped from the result.
    user_.AnswerFileDialog("/home/u/db/");
    EXPECT_EQ(CDialogs::BrowseForFolder("/home/u"), "/home/u/db");
    user_.CancelFileDialog();
    EXPECT_EQ(CDialogs::BrowseForFolder("/home/u"), "");
    // Zero means every scripted answer was used by some dialog.
    EXPECT_EQ(user_.Unused(), 0u);
}
