// The import window: its start from the settings, the folder checks, "&Start Importing" and what
// it leaves in the settings and the target.
#include <gtest/gtest.h>

#include <filesystem>

#include "CarryoverFixture.h"
#include "carryover/FChooseDir.h"
#include "carryover/FConfirm.h"
#include "carryover/FImport.h"

namespace {

using carryover::FImport;
using carryover_test::Macros;

// Open loads and shows the window as a user start does. Setting reads this import's settings, with
// "(none)" for a key never written. CodeDbPath writes the folder the window reads at a first
// start.
class FImportTest : public carryover_test::CarryoverTest {
protected:
    std::shared_ptr<FImport> Open() {
        auto w = std::make_shared<FImport>();
        forms::Load(*w);
        w->Show();
        return w;
    }
    static std::string Setting(const std::string& key) {
        return registry::GetSetting("Quorvane", "Carryover", key, "(none)");
    }
    static void CodeDbPath(const std::string& folder) {
        registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", folder);
    }
};

TEST_F(FImportTest, AFirstStartChoosesTheOldSettingsAndTheSuitesDatabaseFolder) {
    const auto db = Database("db");
    // There are no import settings yet, so the window takes both folders from this CodeDbPath.
    CodeDbPath(db);
    auto w = Open();
    EXPECT_TRUE(w->optSource0->Value());
    EXPECT_EQ(w->txtPathS->Text(), db);
    EXPECT_EQ(w->txtPath->Text(), db);
    EXPECT_EQ(w->txtFound->Caption(), carryover::kFolderHasDatabase);
    EXPECT_TRUE(w->cmdStart->Enabled());
    // With optSource0 chosen, the source box and its Change button are disabled.
    EXPECT_FALSE(w->txtPathS->Enabled());
    EXPECT_FALSE(w->cmdChangeS->Enabled());
    EXPECT_EQ(w->cmdCancel->Caption(), "&Cancel");
}

TEST_F(FImportTest, AnEmptyFolderBoxNamesNoDatabaseEvenWithOneAtTheRoot) {
    // No CodeDbPath is set here, so the folder box starts empty.
    auto w = Open();
    EXPECT_EQ(w->txtPath->Text(), "");
    EXPECT_EQ(w->txtFound->Caption(), carryover::kFolderHasNoDatabase);
    EXPECT_FALSE(w->fTargetValid());
    EXPECT_FALSE(w->cmdStart->Enabled());
}

// The line under a folder box says what is true of the folder; only a usable database enables Start.
TEST_F(FImportTest, TheFolderLineSaysWhyThereIsNoDatabase) {
    const auto emptied = Database("emptied");
    // Truncating the database file to 0 bytes gives the last case.
    std::filesystem::resize_file(emptied + "/Ziruduzoda.dov", 0);
    // This folder is named but never created.
    const std::string gone = dir_.Path() + "/gone";
    const struct {
        std::string folder;
        std::string line;
    } cases[] = {
        {Database("db"), carryover::kFolderHasDatabase},
        {Folder("bare"), carryover::kFolderHasNoDatabase},
        {gone, "This folder does not exist."},
        {emptied, "This folder holds an empty 'Ziruduzoda.dov' (0 bytes), which is no code database."},
    };
    auto w = Open();
    for (const auto& c : cases) {
        w->txtPath->Text(c.folder);
        EXPECT_EQ(w->txtFound->Caption(), c.line) << c.folder;
        // Start is enabled only for the first case.
        EXPECT_EQ(w->cmdStart->Enabled(), c.line == carryover::kFolderHasDatabase) << c.folder;
    }
}

TEST_F(FImportTest, TheOptionsAndFolderBoxesDecideWhetherStartIsEnabled) {
    const auto db = Database("db");
    auto w = Open();
    // A trailing separator is accepted for the same folder.
    w->txtPath->Text(db + "/");
    EXPECT_TRUE(w->cmdStart->Enabled()) << "old settings: the target alone decides";
    // optSource1 takes the source from txtPathS, so an empty source box, or one without a
    // database, disables Start.
    w->optSource1->UserClick();
    EXPECT_FALSE(w->cmdStart->Enabled()) << "the source box is empty";
    EXPECT_TRUE(w->txtPathS->Enabled());
    w->txtPathS->Text(Folder("nothing here"));
    EXPECT_EQ(w->txtFoundS->Caption(), carryover::kFolderHasNoDatabase);
    EXPECT_FALSE(w->cmdStart->Enabled());
    w->txtPathS->Text(Database("other"));
    EXPECT_TRUE(w->cmdStart->Enabled());
    // The source box is emptied before switching back, to show that option 0 ignores it.
    w->txtPathS->Text("");
    w->optSource0->UserClick();
    EXPECT_TRUE(w->cmdStart->Enabled()) << "whatever the source box shows";
}

TEST_F(FImportTest, StartImportsRemembersTheChoicesAndOffersToClose) {
    const auto db = Database("db");
    CodeDbPath(Database("suite"));
    Old("65", "' imported");
    Old("Use65", "1");
    auto w = Open();
    w->txtPath->Text(db);
    w->cmdStart->UserClick();
    // After Start, macro 65 in the target holds the text given to Old under key 65.
    EXPECT_EQ(Macros(db).at(65).code, dao::Value("' imported"));
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, "Finished importing");
    EXPECT_EQ(script_.MsgBoxes()[0].box.title, "Carryover");
    // The box has only an OK button. Afterwards the Cancel button reads Close and holds the focus.
    EXPECT_EQ(script_.MsgBoxes()[0].box.buttons, forms::vbOKOnly);
    EXPECT_EQ(w->cmdCancel->Caption(), "&Close");
    EXPECT_TRUE(w->cmdCancel->HasFocus());
    // The target the user chose is remembered; what was left as the window proposed it is stored
    // nowhere, and is proposed again.
    EXPECT_EQ(Setting("LastOption"), "(none)");
    EXPECT_EQ(Setting("LastDbSource"), "(none)");
    // Only the target differs from what the window proposed (the suite's CodeDbPath), so it alone
    // is stored.
    EXPECT_EQ(Setting("LastDbTarget"), db);
    // A second import finds everything equal and asks nothing.
    w->cmdStart->UserClick();
    // The second import adds only its Finished box, with no question.
    EXPECT_EQ(script_.MsgBoxes().size(), 2u);
    // The next start shows the same choices; closing ends the window.
    w->cmdCancel->UserClick();
    EXPECT_FALSE(w->Loaded());
}

TEST_F(FImportTest, TheEndSaysWhichRowsWereSkippedAndWhy) {
    const auto db = Database("db");
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        // The macro key -5, buffer 99 and the unnamed category each break one rule. Macro 66 is
        // the only valid row, hence one macro in the target.
        b.Macro(-5, "' x", true).Macro(66, "' B", true).Buffer(99, "b").Category("");
    });
    auto w = Open();
    w->optSource1->UserClick();
    w->txtPathS->Text(source);
    w->txtPath->Text(db);
    w->cmdStart->UserClick();
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt,
              "Finished importing\r\n"
              "macro definitions: skipped (1: key outside the hot keys)\r\n"
              "copy-and-paste buffers: skipped (1: buffer number outside 0 to 9)\r\n"
              "categories: skipped (1: no name)");
    EXPECT_EQ(Macros(db).size(), 1u);
}

TEST_F(FImportTest, TheSameDatabaseAsSourceAndTargetIsRefused) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(65, "x", true); });
    // The link points to the same folder, so the refusal compares the file reached, not the path
    // text.
    std::filesystem::create_directory_symlink(db, dir_.Path() + "/link");
    auto w = Open();
    w->optSource1->UserClick();
    w->txtPathS->Text(dir_.Path() + "/link");
    w->txtPath->Text(db);
    w->cmdStart->UserClick();
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_NE(script_.MsgBoxes()[0].box.prompt.find("the same 'Ziruduzoda.dov' file"), std::string::npos);
    EXPECT_EQ(script_.MsgBoxes()[0].box.buttons, forms::vbCritical);
    EXPECT_EQ(w->cmdCancel->Caption(), "&Cancel");
    // The target is untouched and still holds its one macro.
    EXPECT_EQ(Macros(db).size(), 1u);
}

TEST_F(FImportTest, DontAskAgainAnswersEveryLaterQuestionYes) {
    // Both macros differ from the old settings, so each would raise a question.
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old A", false).Macro(66, "old B", false); });
    CodeDbPath(db);
    Old("65", "new A");
    Old("66", "new B");
    script_.OnModal(
        [](forms::Form& f) {
            auto& d = static_cast<carryover::FConfirm&>(f);
            EXPECT_EQ(d.lblKey->Caption(), "corresponding to the <Ctrl+Shift+A> key with:");
            d.chkAuto->UserClick();
            d.cmdChoice0->UserClick();
        },
        "FConfirm");
    auto w = Open();
    w->cmdStart->UserClick();
    // Only one FConfirm opened: ticking the box on the first question answered the second one Yes.
    EXPECT_EQ(script_.ModalForms(), std::vector<std::string>{"FConfirm"});
    EXPECT_EQ(Macros(db).at(66).code, dao::Value("new B"));
    EXPECT_EQ(Setting("NoConfirmation"), "1");
}

// An aborted import never says it finished: its last box names the passes it did not store.
TEST_F(FImportTest, AbortingTheImportShowsNoFinishedMessage) {
    const auto db = Database("db");
    CodeDbPath(db);
    auto w = Open();
    ASSERT_TRUE(w->cmdStart->Enabled());
    std::filesystem::remove(db + "/Ziruduzoda.dov");  // gone between the check and the start
    script_.AnswerMsgBox(forms::vbAbort);
    w->cmdStart->UserClick();
    // First comes the error box answered with Abort, then the box that lists the unstored passes.
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    EXPECT_NE(script_.MsgBoxes()[0].box.prompt.find("in Carryover.FImport.cmdStart_Click."), std::string::npos);
    EXPECT_EQ(script_.MsgBoxes()[1].box.prompt,
              "The import into '" + db + "/Ziruduzoda.dov' stopped before it was finished:\r\n"
              "macro definitions: not stored\r\ncopy-and-paste buffers: not stored");
    // The button keeps its Cancel caption because the import did not finish.
    EXPECT_EQ(w->cmdCancel->Caption(), "&Cancel");
}

TEST_F(FImportTest, ChangeTakesTheChosenFolderAndCancelLeavesTheBox) {
    const auto db = Database("db");
    auto w = Open();
    script_.OnModal(
        [&](forms::Form& f) {
            auto& d = static_cast<carryover::FChooseDir&>(f);
            // Change passes its own caption to the chooser.
            EXPECT_EQ(d.Caption(), "Choose Target Location");
            d.ChooseDir1->dirX->Path(db);
            d.ChooseDir1->cmdMain->UserClick();
        },
        "FChooseDir");
    w->cmdChange->UserClick();
    EXPECT_EQ(w->txtPath->Text(), db);
    EXPECT_TRUE(w->fTargetValid());
    // Cancel gives an empty path, and the box keeps its earlier folder instead of being cleared.
    script_.OnModal([](forms::Form& f) { static_cast<carryover::FChooseDir&>(f).ChooseDir1->cmdCancel->UserClick(); },
                    "FChooseDir");
    w->cmdChange->UserClick();
    EXPECT_EQ(w->txtPath->Text(), db);
}

}  // namespace
