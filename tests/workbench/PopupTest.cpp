// The workbench's pop-up menu: how it is built, what it offers for the list's state, and what each
// item does, driven as the user drives it (a right click on the list, then an entry).
#include <gtest/gtest.h>

#include "tests/support/ToolWindowsFixture.h"

#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "workbench/CWorkbenchCommandbars.h"

namespace {

using test_support::ToolWindowsTest;
using vbide::IdeBuilder;

// The caption under which the workbench registers its pop-up bar in the IDE's CommandBars; the
// tests look the bar up by it.
constexpr const char* kBarName = "Quorvane - Workbench CommandBar";

// Start connects an IDE whose project Alpha holds a module and a form, then shows the workbench.
// Fill stores two shortcuts for Alpha, the form's with colour 255, and BuildList fills the list
// from them.
class WorkbenchPopupTest : public ToolWindowsTest {
protected:
    void Start() {
        Connect(IdeBuilder().project("Alpha").module("modMain").form("frmMain").build());
        bench().Show();
    }
    void Shortcut(const std::string& key, const std::string& text, const std::string& image, long color = 0) {
        state("Alpha")->ListViewItems()->Add(key, text, image, color);
    }
    void Fill() {
        Shortcut("Alpha/frmMain", "frmMain", "CompForm", 255);
        Shortcut("Alpha/modMain", "modMain", "CompModule");
        bench().BuildList();
    }
    workbench::CWorkbenchCommandbars& bar() { return *bench().Commandbars(); }
    // An empty key right-clicks blank space in the list. The entry names the menu item to pick,
    // with " > " leading into a submenu.
    void RightClick(const std::string& key, const std::string& entry = "") { RightClickRow(benchList(), key, entry); }
    std::string Drawn() { return office::RenderBar(*bar().cbMain); }
};

TEST_F(WorkbenchPopupTest, TheBarIsBuiltOnceAtStartWithItsItemsInMenuOrder) {
    Start();
    const auto bars = ide().VBE()->CommandBars();
    const auto made = bars->Item(kBarName);
    EXPECT_EQ(made, bar().cbMain);
    EXPECT_EQ(made->Type(), office::msoBarTypePopup);
    // (down) marks a pressed button: here Default in the colour submenu and List View.
    EXPECT_EQ(WithoutColourItems(office::RenderBar(*made, true)),
              "Quorvane - Workbench CommandBar (pop-up)\n"
              "  View Object  {face 2553}\n"
              "  View Code  {face 2558}\n"
              "  Select In Project Explorer  {picture imgSync}\n"
              "  ----\n"
              "  Set color... >\n"
              "    Default  (down)\n"
              "  ----\n"
              "  Delete shortcut  {face 478}\n"
              "  ----\n"
              "  List View  (down)\n"
              "  Detail View\n"
              "  ----\n"
              "  Dockable\n"
              "  Hide\n");
    // The bar count is taken before a second Show so the check catches any extra bar.
    const long count = bars->Count();
    bench().Show();
    EXPECT_EQ(bars->Count(), count) << "showing the window builds no second bar";
}

TEST_F(WorkbenchPopupTest, TheMenuFollowsTheRightClickedRowTheViewAndTheStyle) {
    Start();
    Fill();
    RightClick("Alpha/frmMain");
    EXPECT_EQ(WithoutColourItems(ShownMenu()),
              "View Object; View Code; Select In Project Explorer; Set color...; Delete shortcut; List View; "
              "Detail View; Dockable; Hide");
    // The form's colour 255 is shown as Bright Red in the submenu.
    EXPECT_EQ(WithoutColourItems(Drawn()),
              "Quorvane - Workbench CommandBar (pop-up)\n"
              "  View Object  {face 2553}\n"
              "  View Code  {face 2558}\n"
              "  Select In Project Explorer  {picture imgSync}\n"
              "  ----\n"
              "  Set color... >\n"
              "    Bright Red  (down)\n"
              "  ----\n"
              "  Delete shortcut  {face 478}\n"
              "  ----\n"
              "  List View\n"
              "  Detail View  (down)\n"
              "  ----\n"
              "  Dockable\n"
              "  Hide\n")
        << "a form's row, bright red, in the report view, floating";

    // Docking, selecting the module row with a left click and switching to list view all change
    // what the next pop-up shows. AnswerPopup with an empty string closes it without picking an
    // item.
    bench().ChangeStyle(1);
    ClickRow(benchList(), "Alpha/modMain");
    benchList().View(forms::lvwList);
    script_.AnswerPopup("");
    bench().ShowPopup();
    const std::string drawn = Drawn();
    EXPECT_EQ(drawn.find("View Object"), std::string::npos) << "a module has no designer";
    EXPECT_NE(drawn.find("    Default  (down)"), std::string::npos);
    EXPECT_NE(drawn.find("  List View  (down)\n  Detail View\n"), std::string::npos);
    EXPECT_NE(drawn.find("  Dockable  (down)"), std::string::npos);
}

TEST_F(WorkbenchPopupTest, AnEmptyListOffersOnlyTheWindowsItems) {
    Start();
    // With nothing in the list and no row selected, only the view, docking and hide items are
    // offered.
    RightClick("");
    EXPECT_EQ(ShownMenu(), "List View; Detail View; Dockable; Hide");

    Fill();
    RightClick("Alpha/modMain");
    RightClick("");
    EXPECT_EQ(WithoutColourItems(ShownMenu()), "View Code; Select In Project Explorer; Set color...; "
                       "Delete shortcut; List View; Detail View; Dockable; Hide")
        << "a click on empty space keeps the selected row";
}

TEST_F(WorkbenchPopupTest, ColourItemsMarkTheRowAndTheStoredShortcut) {
    Start();
    Fill();
    // The colour goes on the row's text, its second sub item and the shortcut stored for the
    // project.
    RightClick("Alpha/modMain", "Set color... > Bright Green");
    EXPECT_EQ(benchList().ListItems().Item("Alpha/modMain")->ForeColor(), 65280);
    EXPECT_EQ(benchList().ListItems().Item("Alpha/modMain")->ListSubItems(2)->ForeColor(), 65280);
    EXPECT_EQ(state("Alpha")->ListViewItems()->Item("Alpha/modMain")->ItemColor(), 65280);

    // Default puts the stored colour back to 0.
    RightClick("Alpha/modMain", "Set color... > Default");
    EXPECT_EQ(state("Alpha")->ListViewItems()->Item("Alpha/modMain")->ItemColor(), 0);
    EXPECT_EQ(state("Alpha")->ListViewItems()->Item("Alpha/frmMain")->ItemColor(), 255) << "only the clicked row";
}

TEST_F(WorkbenchPopupTest, OpeningItemsActOnTheRightClickedRow) {
    Start();
    Fill();
    RightClick("Alpha/modMain", "View Code");
    // The explorer stub records each call with its arguments, so the test reads what the menu
    // asked of it.
    EXPECT_EQ(explorer_->calls.back(), "ViewCodeEx Alpha|modMain|");

    RightClick("Alpha/frmMain", "Select In Project Explorer");
    ASSERT_GE(explorer_->calls.size(), 2u);
    // Synchronize is checked as the second-to-last call, so one more call follows it.
    EXPECT_EQ(explorer_->calls[explorer_->calls.size() - 2], "Synchronize Alpha|frmMain|");

    // View Object selects the form's component in the IDE.
    RightClick("Alpha/frmMain", "View Object");
    const auto selected = ide().VBE()->SelectedVBComponent();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->Name(), "frmMain");
}

TEST_F(WorkbenchPopupTest, DeleteShortcutAsksThenRemovesTheRowAndTheStoredShortcut) {
    Start();
    Fill();
    // AnswerMsgBox scripts the reply to the confirmation box. No keeps the row; Yes removes the
    // row and the stored shortcut and leaves the other row.
    script_.AnswerMsgBox(forms::vbNo);
    RightClick("Alpha/modMain", "Delete shortcut");
    EXPECT_TRUE(benchList().ListItems().Exists("Alpha/modMain"));

    script_.AnswerMsgBox(forms::vbYes);
    RightClick("Alpha/modMain", "Delete shortcut");
    EXPECT_EQ(script_.MsgBoxes().back().box.prompt, "Delete the selected shortcut?");
    EXPECT_FALSE(benchList().ListItems().Exists("Alpha/modMain"));
    EXPECT_FALSE(state("Alpha")->ListViewItems()->Item("Alpha/modMain"));
    EXPECT_TRUE(benchList().ListItems().Exists("Alpha/frmMain"));
}

TEST_F(WorkbenchPopupTest, ViewItemsSwitchTheListAndAreRemembered) {
    Start();
    Fill();
    // Each view item presses its own button, lets the other one up and stores the view under
    // ViewMode.
    RightClick("Alpha/modMain", "List View");
    EXPECT_EQ(benchList().View(), forms::lvwList);
    EXPECT_EQ(Setting("Quorvane - Workbench", "ViewMode"), "2");
    EXPECT_TRUE(bar().cbcListView->State() == office::msoButtonDown);
    EXPECT_TRUE(bar().cbcDetailView->State() == office::msoButtonUp);

    bench().ChangeStyle(1);
    EXPECT_EQ(benchList().View(), forms::lvwList) << "the docked list shows the view chosen in the floating one";

    // Picking Detail View from the pop-up switches back to the report view and stores 3.
    script_.AnswerPopup("Detail View");
    bench().ShowPopup();
    EXPECT_EQ(benchList().View(), forms::lvwReport);
    EXPECT_EQ(Setting("Quorvane - Workbench", "ViewMode"), "3");
}

TEST_F(WorkbenchPopupTest, DockableMovesTheWindowWithItsRowsAndHideHidesIt) {
    Start();
    Fill();
    // Dockable toggles the window style between 0 and 1 and saves it. The docked list is filled
    // with the same two shortcuts.
    RightClick("Alpha/modMain", "Dockable");
    EXPECT_EQ(bench().WindowStyle(), 1);
    EXPECT_EQ(Setting("Quorvane - Workbench", "WindowStyle"), "1");
    EXPECT_EQ(benchList().ListItems().Count(), 2) << "the docked list shows the shortcuts too";

    RightClick("Alpha/modMain", "Dockable");
    EXPECT_EQ(bench().WindowStyle(), 0);

    // Hide is offered from blank space too.
    RightClick("", "Hide");
    EXPECT_FALSE(bench().Visible());
}

TEST_F(WorkbenchPopupTest, DisconnectingRemovesTheBar) {
    Start();
    const auto bars = ide().VBE()->CommandBars();
    Disconnect();
    // Once disconnected, looking up the bar by name through ResumeNext must come back false.
    EXPECT_FALSE(vb::ResumeNext([&] { bars->Item(kBarName); })) << "no bar of that name is left";
}

}  // namespace
