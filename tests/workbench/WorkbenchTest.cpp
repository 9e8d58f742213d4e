// The workbench: rows built from the shortcuts the state store keeps for the open projects, their
// colours, deletion, and what double clicks and keys open.
#include <gtest/gtest.h>

#include "tests/support/ToolWindowsFixture.h"

#include <fstream>

#include "platform/vbide/lang/IdeText.h"
#include "shared/NodeImages.h"

#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/VBE.h"

namespace {

using test_support::ToolWindowsTest;
using vbide::IdeBuilder;

// Each test builds the same two-project IDE through Start, then fills the state store with
// Shortcut and rebuilds the list. Rows appear in the order the shortcuts were stored.
class WorkbenchTest : public ToolWindowsTest {
protected:
    void Start() {
        // Alpha and Beta both hold a form named frmMain, so only a key's project part decides
        // which designer a shortcut opens.
        Connect(IdeBuilder()
                    .project("Alpha")
                    .module("modMain", "Sub Main()\r\nEnd Sub\r\n")
                    .form("frmMain")
                    .project("Beta")
                    .form("frmMain")
                    .classModule("CItem")
                    .build());
        bench().Show();
    }
    void Shortcut(const std::string& project, const std::string& key, const std::string& text,
                  const std::string& image, long color = 0) {
        // Writes straight to the project's stored shortcuts. The list shows the entry only after
        // BuildList, Show or AddItem.
        state(project)->ListViewItems()->Add(key, text, image, color);
    }
    void Fill() {
        // There are four stored entries: three in Alpha (a component, a member coloured 255 and
        // the project itself) and one in Beta. Their key levels are 2, 3, 1 and 2.
        Shortcut("Alpha", "Alpha/modMain", "modMain", "CompModule");
        Shortcut("Alpha", "Alpha/modMain/Main", "Main", "MembMethodPublic", 255);
        Shortcut("Alpha", "Alpha", "Alpha", "ProjStandardExe");
        Shortcut("Beta", "Beta/frmMain", "frmMain", "CompForm");
        bench().BuildList();
    }
    std::string Image(const std::string& key) {
        // Turns the row's small icon index back into its node image key.
        return shared::NodeImageKey(benchList().ListItems().Item(key)->SmallIcon());
    }
    void Select(const std::string& key) { ClickRow(benchList(), key); }
};

TEST_F(WorkbenchTest, RowsFollowTheStoreAsProjectsOpenCloseAndAreRenamed) {
    Start();
    Fill();
    // Subitem 1 is the project parsed from the key and subitem 2 the full key. The colour 255
    // prints as &HFF.
    EXPECT_EQ(Rows(benchList()),
              "modMain | Alpha | Alpha/modMain\n"
              "Main | Alpha | Alpha/modMain/Main {color &HFF}\n"
              "Alpha | Alpha | Alpha\n"
              "frmMain | Beta | Beta/frmMain\n");
    EXPECT_EQ(Image("Beta/frmMain"), "CompForm");

    // AddRow skips keys that are already listed, so repeating Alpha adds none of its three rows
    // again.
    bench().ProjectAdded("Alpha");
    EXPECT_EQ(benchList().ListItems().Count(), 4) << "a project added twice lists each shortcut once";

    // Closing Beta drops its only row and leaves Alpha's three.
    ops().CloseProject(ide().VBE()->VBProjects()->Item("Beta"));
    EXPECT_FALSE(benchList().ListItems().Exists("Beta/frmMain"));
    EXPECT_EQ(benchList().ListItems().Count(), 3);

    // The project's own shortcut shows its new name.
    ops().RenameProject(ide().VBE()->VBProjects()->Item("Alpha"), "Gamma");
    // The rows keep their store order after the rename.
    EXPECT_EQ(Rows(benchList()),
              "modMain | Gamma | Gamma/modMain\n"
              "Main | Gamma | Gamma/modMain/Main {color &HFF}\n"
              "Gamma | Gamma | Gamma\n");
}

TEST_F(WorkbenchTest, ASecondShortcutWithAListedKeyLeavesTheRowAsItWas) {
    Start();
    Fill();
    // AddRow checks only the key, so the later entry's text, image and colour are all ignored.
    auto later = std::make_shared<holdings::ListViewItem>();
    later->SetKey("Alpha/modMain");
    later->SetNodeText("other");
    later->SetImage("CompClass");
    later->SetItemColor(128);
    bench().AddItem(later);
    EXPECT_NE(Rows(benchList()).find("modMain | Alpha | Alpha/modMain\n"), std::string::npos);
    EXPECT_EQ(Image("Alpha/modMain"), "CompModule");
}

TEST_F(WorkbenchTest, AColourReachesTheRowAndEveryStoredEntryOfItsKey) {
    Start();
    Fill();
    // The explorer may have filed a shortcut under the active project rather than its own.
    Shortcut("Alpha", "Beta/frmMain", "frmMain", "CompForm");
    // The same key is now stored in both projects. The colour must reach both entries, or a
    // rebuild could show the uncoloured one.
    Select("Beta/frmMain");
    bench().ApplyColorToSelectedItem(32768);
    const auto row = benchList().ListItems().Item("Beta/frmMain");
    EXPECT_EQ(row->ForeColor(), 32768);
    EXPECT_EQ(row->ListSubItems(1)->ForeColor(), 32768);
    EXPECT_EQ(row->ListSubItems(2)->ForeColor(), 32768);
    EXPECT_EQ(state("Beta")->ListViewItems()->Item("Beta/frmMain")->ItemColor(), 32768);
    EXPECT_EQ(state("Alpha")->ListViewItems()->Item("Beta/frmMain")->ItemColor(), 32768);
}

TEST_F(WorkbenchTest, DeletingAShortcutAsksAndRemovesEveryStoredEntrySoItNeverComesBack) {
    Start();
    Fill();
    // Alpha now stores four entries, three from Fill plus this duplicate, which is the count
    // checked after the No answer.
    Shortcut("Alpha", "Alpha/modMain", "modMain", "CompModule");  // a duplicate entry
    Shortcut("Beta", "Alpha/modMain", "modMain", "CompModule");   // and one filed elsewhere
    Select("Alpha/modMain");

    // Answers are used in order. This vbNo makes DeleteShortcut return before it reads the
    // selection, so neither the list nor the store changes.
    script_.AnswerMsgBox(forms::vbNo);
    // 46 reaches the VK_DELETE branch of lvwBench_KeyDown.
    benchList().UserKey(46);
    EXPECT_TRUE(benchList().ListItems().Exists("Alpha/modMain"));
    EXPECT_EQ(state("Alpha")->ListViewItems()->Count(), 4);

    script_.AnswerMsgBox(forms::vbYes);
    benchList().UserKey(46);
    // Both prompts are recorded: the No one at index 0 and the Yes one at index 1.
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    EXPECT_EQ(script_.MsgBoxes()[1].box.prompt, "Delete the selected shortcut?");
    EXPECT_EQ(script_.MsgBoxes()[1].box.buttons, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(script_.MsgBoxes()[1].box.title, "Workbench");
    EXPECT_FALSE(benchList().ListItems().Exists("Alpha/modMain"));
    // DeleteShortcut's loop also removes Alpha's duplicate. One left behind would bring the row
    // back on the next build.
    EXPECT_FALSE(state("Alpha")->ListViewItems()->Item("Alpha/modMain"));
    EXPECT_FALSE(state("Beta")->ListViewItems()->Item("Alpha/modMain"));
    // Show rebuilds from the store, because AfterShow calls BuildList, so a missing row here
    // proves nothing stayed stored.
    bench().Show();
    EXPECT_FALSE(benchList().ListItems().Exists("Alpha/modMain"));
}

// What a double click (or Enter) does, by the row's kind and the "DoubleClick" setting.
struct OpenCase {
    // The row to double click, by its key.
    const char* key;
    // The stored DoubleClick setting. "0" opens by the row's kind, and any other number selects
    // the item in the explorer.
    const char* doubleClick;
    const char* calls;  // the explorer's calls, joined by "; "
    const char* selected;  // the IDE's selected component afterwards, as Project.Component, or ""
};

// Each OpenCase runs on a fresh fixture with the rows from Fill.
class WorkbenchOpen : public WorkbenchTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(WorkbenchOpen, DoubleClickOpensWhatTheRowStandsFor) {
    const auto& c = GetParam();
    Start();
    Fill();
    // Saved before the click, because lvwBench_DblClick reads the setting on every double click.
    SaveSetting("Quorvane - Workbench", "DoubleClick", c.doubleClick);
    ClickRow(benchList(), c.key, 1, true);
    std::string calls;
    // The recorded explorer calls are joined with "; ", so no calls at all gives "".
    for (const auto& call : explorer_->calls) calls += (calls.empty() ? "" : "; ") + call;
    EXPECT_EQ(calls, c.calls);
    const auto selected = ide().VBE()->SelectedVBComponent();
    // An empty expected selection skips the check, since those cases open no designer.
    if (*c.selected) {
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->Collection()->Parent()->Name() + "." + selected->Name(), c.selected);
    }
}

// A module at level 2 and a member at level 3 both run InsureExistEx and then ViewCodeEx, the
// module with an empty member. The project row at level 1 does nothing, and setting "1"
// synchronizes and focuses the explorer instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkbenchOpen,
    ::testing::Values(OpenCase{"Alpha/modMain", "0", "InsureExistEx Alpha/modMain; ViewCodeEx Alpha|modMain|", ""},
                      OpenCase{"Alpha/modMain/Main", "0", "InsureExistEx Alpha/modMain/Main; ViewCodeEx Alpha|modMain|Main", ""},
                      OpenCase{"Alpha", "0", "", ""},
                      // The designer of the shortcut's own project, not of the active one.
                      OpenCase{"Beta/frmMain", "0", "InsureExistEx Beta/frmMain", "Beta.frmMain"},
                      OpenCase{"Alpha/modMain/Main", "1", "Synchronize Alpha|modMain|Main; SetFocus", ""}));

TEST_F(WorkbenchTest, EnterOpensAndAMissingItemIsReportedThenOfferedForDeletion) {
    Start();
    Fill();
    Select("Alpha/modMain/Main");
    // 13 reaches the VK_RETURN branch, which handles the key as a double click on the selected
    // member row.
    benchList().UserKey(13);
    EXPECT_EQ(explorer_->calls.back(), "ViewCodeEx Alpha|modMain|Main");

    // With the explorer reporting the item missing, ReportMissing shows its notice (answered OK)
    // and then DeleteShortcut's own prompt (answered No).
    explorer_->exists = false;
    script_.AnswerMsgBox(forms::vbOK);
    script_.AnswerMsgBox(forms::vbNo);
    benchList().UserKey(13);
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, "This link points to an inexistent object. It will be deleted now.");
    EXPECT_EQ(script_.MsgBoxes()[0].box.buttons, forms::vbInformation);
    EXPECT_EQ(script_.MsgBoxes()[1].box.prompt, "Delete the selected shortcut?");
    EXPECT_TRUE(benchList().ListItems().Exists("Alpha/modMain/Main")) << "No keeps the shortcut";
}

TEST_F(WorkbenchTest, ARelatedDocumentThatExistsOpensAndAMissingOneIsReported) {
    Start();
    // A real file, so FileExists succeeds for it, while gone.doc is never created.
    const std::string present = (Dir() / "notes.txt").string();
    std::ofstream(present) << "notes";
    const std::string ideForm = vbide::ToIdePath(present);
    const std::string missing = vbide::ToIdePath((Dir() / "gone.doc").string());
    // Document shortcuts are keyed as the project, the separator, then the IDE form of the path.
    // Their CompRD image sends them down ViewCode's document branch.
    Shortcut("Alpha", "Alpha/" + ideForm, "notes.txt", "CompRDTXT");
    Shortcut("Alpha", "Alpha/" + missing, "gone.doc", "CompRDDOC");
    bench().BuildList();

    ClickRow(benchList(), "Alpha/" + ideForm, 1, true);
    ASSERT_EQ(explorer_->calls.size(), 1u);
    // The explorer receives the IDE form of the path, not the native form used for the existence
    // check.
    EXPECT_EQ(explorer_->calls[0], "LibShellExecute " + ideForm);
    EXPECT_TRUE(script_.MsgBoxes().empty());

    // OK acknowledges the missing notice, and Yes confirms the deletion offered after it.
    script_.AnswerMsgBox(forms::vbOK);
    script_.AnswerMsgBox(forms::vbYes);
    ClickRow(benchList(), "Alpha/" + missing, 1, true);
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, "This link points to an inexistent object. It will be deleted now.");
    EXPECT_FALSE(benchList().ListItems().Exists("Alpha/" + missing));
}

TEST_F(WorkbenchTest, KeyLevelsCountSeparators) {
    // "" has no separator and counts 1, while "P/C/M/x" has three and counts 4.
    const std::pair<const char*, long> cases[] = {{"P", 1}, {"P/C", 2}, {"P/C/M", 3}, {"", 1}, {"P/C/M/x", 4}};
    for (const auto& [key, level] : cases) EXPECT_EQ(workbench::CtlWorkbench::GetKeyLevel(key, "/"), level) << key;
}

TEST_F(WorkbenchTest, RightClickAsksForTheMenuOnceAndALeftClickDoesNot) {
    Start();
    Fill();
    int asked = 0;
    const auto c = bench().Control()->MenuPopupAsked.Connect([&] { ++asked; });
    // A left click records button 1 in lvwBench_MouseDown, so MouseUp raises nothing.
    ClickRow(benchList(), "Alpha/modMain");
    EXPECT_EQ(asked, 0);
    script_.AnswerPopup("");
    // MouseDown keeps vbRightButton, and MouseUp then raises MenuPopupAsked exactly once.
    ClickRow(benchList(), "Alpha/modMain", win::vbRightButton);
    EXPECT_EQ(asked, 1);
}

TEST_F(WorkbenchTest, ARebuiltListKeepsTheSelectedRowAndDropsWhatIsNoLongerStored) {
    Start();
    Fill();
    Select("Alpha/modMain/Main");
    // Removed from the store only. The listed row stays until BuildList runs.
    state("Beta")->ListViewItems()->Remove("Beta/frmMain");
    bench().BuildList();
    // The rebuild drops Beta/frmMain, which is no longer stored, while the Main row stays
    // selected.
    EXPECT_EQ(Rows(benchList()),
              "modMain | Alpha | Alpha/modMain\n"
              "Main | Alpha | Alpha/modMain/Main {selected} {color &HFF}\n"
              "Alpha | Alpha | Alpha\n");
}

TEST_F(WorkbenchTest, AHostThatBecomesCurrentShowsTheStoreAsItIsNow) {
    Start();
    Fill();
    const auto floating = bench().Control();
    // Style 1 makes a different control current, and it lists the store's four rows once shown.
    bench().ChangeStyle(1);
    ASSERT_NE(bench().Control(), floating);
    EXPECT_EQ(benchList().ListItems().Count(), 4) << "the docked list is built when it is shown";
    // The deletion, the colour and the closed project all change the store while the docked
    // control is current. The floating list has not seen any of them.
    Select("Alpha/modMain");
    script_.AnswerMsgBox(forms::vbYes);
    bench().DeleteShortcut();
    Select("Beta/frmMain");
    bench().ApplyColorToSelectedItem(128);
    ops().CloseProject(ide().VBE()->VBProjects()->Item("Alpha"));

    // Back at style 0, the floating control is reused and rebuilt. Alpha's rows left with its
    // project, and Beta/frmMain carries colour 128 from the store.
    bench().ChangeStyle(0);
    EXPECT_EQ(bench().Control(), floating);
    EXPECT_EQ(Rows(benchList()), "frmMain | Beta | Beta/frmMain {color &H80}\n");
    bench().ChangeStyle(2);
    EXPECT_EQ(bench().WindowStyle(), 1) << "any style but 0 docks, as it is stored";
    EXPECT_EQ(Setting("Quorvane - Workbench", "WindowStyle"), "1");
}

TEST_F(WorkbenchTest, ViewModeIsChosenFromTheMenuAndRestoredWhenTheListIsShown) {
    // Saved before Start, so UserControl_Show reads it when the list is first shown. The number
    // goes straight to View, so "2" gives lvwList.
    SaveSetting("Quorvane - Workbench", "ViewMode", "2");
    Start();
    EXPECT_EQ(benchList().View(), forms::lvwList);
    // SetView changes the view and stores "3" beside it.
    bench().oCommandbars_ClickedDetailView();
    EXPECT_EQ(benchList().View(), forms::lvwReport);
    EXPECT_EQ(Setting("Quorvane - Workbench", "ViewMode"), "3");
    bench().oCommandbars_ClickedListView();
    EXPECT_EQ(Setting("Quorvane - Workbench", "ViewMode"), "2");
}

}  // namespace
