// The folder chooser on real temporary folders: where it opens, what OK and Cancel return, the
// status line, and the layout of its control.
#include <gtest/gtest.h>

#include <filesystem>

#include "CarryoverFixture.h"
#include "carryover/FChooseDir.h"
#include "carryover/Folders.h"

namespace {

using carryover::FChooseDir;

class ChooseDirTest : public carryover_test::CarryoverTest {
protected:
    // Opens a chooser on `initial`; `act` runs while it is open (the status line is read first).
    std::string Choose(const std::string& initial, std::function<void(FChooseDir&)> act,
                       const std::string& caption = "") {
        auto chooser = std::make_shared<FChooseDir>();
        script_.OnModal(
            [&](forms::Form& f) {
                auto& d = static_cast<FChooseDir&>(f);
                status = d.txtFound->Caption();
                shownCaption = d.Caption();
                act(d);
            },
            "FChooseDir");
        // GetPath does not return until the dialog closes, so the scripted callback runs inside
        // this call while the dialog is open. Each act used in these tests ends with OK or Cancel,
        // and that ends this call.
        const std::string result = chooser->GetPath(initial, caption);
        forms::Unload(*chooser);
        return result;
    }
    // Clicking the control's main button is how a test answers OK.
    static void Ok(FChooseDir& d) { d.ChooseDir1->cmdMain->UserClick(); }

    // The hook fills these on each Choose, and the next Choose overwrites them, so read them right
    // after the call.
    std::string status, shownCaption;
};

// The process's current folder, which is the expected result when the initial path gives no folder
// to open.
std::string Cwd() {
    return std::filesystem::current_path().string();
}

TEST_F(ChooseDirTest, OpensWhereTheInitialPathSaysAndOkReturnsTheFolderShown) {
    const auto withDb = Database("with db");
    const auto without = Folder("without");
    // The application folder is pointed at a folder without a database, so the relative-path case
    // below is recognised by the status line it shows.
    carryover::SetAppPath(without);
    struct Case {
        const char* name;
        std::string initial;
        std::string opens;
        const char* status;
    };
    // For example, withDb + "/" opens withDb: the trailing separator is not in the returned path.
    // The missing and the empty cases both land on the current folder.
    const Case cases[] = {
        {"a folder with a database", withDb, withDb, carryover::kFolderHasDatabase},
        {"a trailing separator", withDb + "/", withDb, carryover::kFolderHasDatabase},
        {"a folder without", without, without, carryover::kFolderHasNoDatabase},
        {"a missing folder: the drive's current one", dir_.Path() + "/missing/deeper", Cwd(), nullptr},
        {"no drive: the application folder", "relative/folder", without, carryover::kFolderHasNoDatabase},
        {"empty: where it was loaded", "", Cwd(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Choose(c.initial, Ok), c.opens);
        // A null status leaves the line unchecked, because the test does not set up what the
        // current folder holds.
        if (c.status) {
            EXPECT_EQ(status, c.status);
        }
    }
}

TEST_F(ChooseDirTest, CancelReturnsNothingWhateverWasSelected) {
    const auto withDb = Database("with db");
    EXPECT_EQ(Choose(withDb, [](FChooseDir& d) { d.ChooseDir1->cmdCancel->UserClick(); }), "");
}

TEST_F(ChooseDirTest, MovingThroughFoldersUpdatesTheResultAndTheStatusLine) {
    const auto parent = Folder("parent");
    const auto withDb = Database("parent/child");
    std::vector<std::string> statuses;
    const auto chosen = Choose(parent, [&](FChooseDir& d) {
        statuses.push_back(d.txtFound->Caption());
        // The parent holds exactly one subfolder, child, so entry 0 of the folder list is that
        // folder.
        ASSERT_EQ(d.ChooseDir1->dirX->ListCount(), 1);
        d.ChooseDir1->dirX->UserOpen(0);
        statuses.push_back(d.txtFound->Caption());
        Ok(d);
    });
    // The result follows the folder opened in the list, not the initial path.
    EXPECT_EQ(chosen, withDb);
    EXPECT_EQ(statuses, (std::vector<std::string>{carryover::kFolderHasNoDatabase, carryover::kFolderHasDatabase}));
}

TEST_F(ChooseDirTest, TheCaptionIsTheCallersOrStaysChooseLocation) {
    Choose(Folder("x"), Ok, "Choose Target Location");
    EXPECT_EQ(shownCaption, "Choose Target Location");
    // With no caption argument the default is empty, and the dialog keeps its own caption.
    Choose(Folder("x"), Ok);
    EXPECT_EQ(shownCaption, "Choose Location");
}

TEST_F(ChooseDirTest, TheLayoutCentresTheButtonsUnderTheFolders) {
    forms::Form host("FHost");
    auto chooser = host.Add<carryover::ChooseDir>("ChooseDir1");
    forms::Load(host);
    // For a control 3075 wide and 3105 high: the drive box spans the full width and the folder
    // list starts at 390. The list is 3105 - 780 - 120 = 2205 high. Integer division puts the
    // centre at 1537, so the buttons sit 45 either side of it, at 382 and 1582.
    chooser->Move(0, 0, 3075, 3105);
    EXPECT_EQ(chooser->FoldersToButtonsDistance(), 120);
    EXPECT_EQ(chooser->driveX->Width(), 3075);
    EXPECT_EQ(chooser->dirX->Top(), 390);
    EXPECT_EQ(chooser->dirX->Height(), 3105 - 780 - 120);
    EXPECT_EQ(chooser->cmdMain->Left(), 3075 / 2 - 1110 - 45);
    EXPECT_EQ(chooser->cmdCancel->Left(), 3075 / 2 + 45);
    EXPECT_EQ(chooser->cmdMain->Top() + chooser->cmdMain->Height(), 3105) << "the buttons end at the bottom";
    // At distance 0 the buttons start right at the bottom of the list.
    chooser->FoldersToButtonsDistance(0);
    EXPECT_EQ(chooser->cmdMain->Top(), chooser->dirX->Top() + chooser->dirX->Height());
    // Too small for its folder list: the list keeps its last height and nothing is reported.
    const long kept = chooser->dirX->Height();
    // At a height of 500, the list would be 500 - 780 - 0, which is negative, so no new list
    // height is applied.
    chooser->Move(0, 0, 3075, 500);
    EXPECT_EQ(chooser->dirX->Height(), kept);
    EXPECT_TRUE(script_.MsgBoxes().empty());
}

TEST_F(ChooseDirTest, StoredPropertiesKeepOnlyWhatDiffersFromTheDefaults) {
    forms::Form host("FHost");
    auto chooser = host.Add<carryover::ChooseDir>("ChooseDir1");
    forms::Load(host);
    forms::PropertyBag bag;
    chooser->SaveTo(bag);
    // A freshly loaded control writes nothing, since every property still has its default.
    EXPECT_TRUE(bag.Values().empty());
    chooser->FoldersToButtonsDistance(360);
    forms::PropertyBag changed;
    chooser->SaveTo(changed);
    // The second argument is what comes back when the key is absent. It equals the default of 120,
    // so reading 360 proves the value was written.
    EXPECT_EQ(std::get<long>(changed.ReadProperty("FoldersToButtonsDistance", 120L)), 360);
    EXPECT_FALSE(changed.Contains("SelectedPath"));
}

// A stored value of another type converts as the language converts it on assignment, as every
// control's reading does, instead of ending the program.
TEST_F(ChooseDirTest, StoredValuesOfAnotherTypeConvertAsTheLanguageConverts) {
    forms::Form host("FHost");
    auto chooser = host.Add<carryover::ChooseDir>("ChooseDir1");
    forms::Load(host);
    const struct {
        forms::PropertyValue stored;
        long distance;
    } cases[] = {{360.5, 360}, {361.5, 362}, {std::string("400"), 400}};
    for (const auto& c : cases) {
        forms::PropertyBag bag;
        bag.WriteProperty("FoldersToButtonsDistance", c.stored, 120L);
        chooser->ReadFrom(bag);
        EXPECT_EQ(chooser->FoldersToButtonsDistance(), c.distance) << c.distance;
    }
    // The conversions raise no error box.
    EXPECT_TRUE(script_.MsgBoxes().empty());
}

}  // namespace
