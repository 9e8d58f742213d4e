// The IDE's project and component events, passed on in their fixed order.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "holdings/ColoredItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/TaskItems.h"

#include "holdings/TaskItems.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Fixture for the project and component event tests; it compares the calls that reach the
// explorer, agenda and workbench doubles with expected lists.
class ProjectEventsTest : public CoreTest {
protected:
    // Opens Billing and Stock, each with one module, then clears the log so later checks see only
    // the event under test.
    void StartTwoProjects() {
        Start(IdeBuilder()
                  .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n")
                  .project("Stock").module("modStock", "Sub Count()\r\nEnd Sub\r\n")
                  .build());
        ConnectAtStartup();
        calls().clear();
    }
    // The calls on the explorer, the task list and the workbench (no window calls).
    std::vector<std::string> Routed() const {
        std::vector<std::string> out;
        // Drops every logged call whose text contains "Show" or "SetFocus" anywhere, so window
        // handling does not disturb the order being checked.
        for (const auto& c : doubles_.log->calls) {
            if (c.find("Show") == std::string::npos && c.find("SetFocus") == std::string::npos) out.push_back(c);
        }
        return out;
    }
};

// After the scan, a rename checks that the node exists, removes the old node and combo entry, and
// adds the new one. Only then do the agenda and workbench see the removal followed by the
// addition. The state entry is re-keyed, and its history rewrites "Billing/modMain/Main" to
// "Invoices/modMain/Main".
TEST_F(ProjectEventsTest, RenameAfterTheScanMovesNodeStateTasksAndShortcuts) {
    StartTwoProjects();
    entry("Billing")->HistItems()->InsertHistBackItem("Billing/modMain/Main", 1, 1);
    user().RenameProject(project("Billing"), "Invoices");
    EXPECT_EQ(Routed(), (std::vector<std::string>{
                            "Explorer.NodeExists(Billing)", "Explorer.WrapRemoveProject(Billing)",
                            "Explorer.RemoveStringFromCombo(Billing)", "Explorer.AddProject(Invoices)",
                            "Agenda.ProjectRemoved(Billing)", "Workbench.ProjectRemoved(Billing)",
                            "Agenda.ProjectAdded(Invoices)", "Workbench.ProjectAdded(Invoices)"}));
    EXPECT_EQ(entry("Billing"), nullptr);
    ASSERT_NE(entry("Invoices"), nullptr);
    EXPECT_EQ(entry("Invoices")->Key(), "Invoices");
    EXPECT_EQ(entry("Invoices")->HistItems()->HistBackItem(0), "Invoices/modMain/Main");
}

TEST_F(ProjectEventsTest, RenameWithoutAnExplorerNodeStillRenamesTheState) {
    StartTwoProjects();
    // Erasing the node makes NodeExists fail, which skips the node and combo removal but still
    // adds the new name.
    doubles_.explorer->nodes.erase("Billing");  // kept pending by the explorer
    user().RenameProject(project("Billing"), "Invoices");
    EXPECT_EQ(Routed(), (std::vector<std::string>{
                            "Explorer.NodeExists(Billing)", "Explorer.AddProject(Invoices)",
                            "Agenda.ProjectRemoved(Billing)", "Workbench.ProjectRemoved(Billing)",
                            "Agenda.ProjectAdded(Invoices)", "Workbench.ProjectAdded(Invoices)"}));
    EXPECT_NE(entry("Invoices"), nullptr);
    EXPECT_EQ(entry("Billing"), nullptr);
}

// Before the first scan the explorer gets no calls at all, not even NodeExists, yet the state
// entry is still renamed.
TEST_F(ProjectEventsTest, RenameBeforeTheFirstScanRenamesTheStateButNotTheExplorer) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    ConnectAtStartup();
    doubles_.explorer->scanned = false;  // as if the scan had not run yet
    calls().clear();
    user().RenameProject(project("Billing"), "Invoices");
    EXPECT_EQ(Routed(), (std::vector<std::string>{
                            "Agenda.ProjectRemoved(Billing)", "Workbench.ProjectRemoved(Billing)",
                            "Agenda.ProjectAdded(Invoices)", "Workbench.ProjectAdded(Invoices)"}));
    EXPECT_NE(entry("Invoices"), nullptr);
}

// Closing a project notifies the agenda and workbench before the explorer drops its node and combo
// entry, and the state entry goes away.
TEST_F(ProjectEventsTest, RemovalStoresAndForgetsTheProject) {
    StartTwoProjects();
    user().CloseProject(project("Stock"));
    EXPECT_EQ(Routed(), (std::vector<std::string>{
                            "Agenda.ProjectRemoved(Stock)", "Workbench.ProjectRemoved(Stock)",
                            "Explorer.WrapRemoveProject(Stock)", "Explorer.RemoveStringFromCombo(Stock)"}));
    EXPECT_EQ(entry("Stock"), nullptr);
}

// Opens both projects from real files on disk, so each one has a companion .qvi file for the
// closing tests to read.
class ClosingWithAPendingMember : public ProjectEventsTest {
protected:
    void SetUp() override {
        WriteFile("Billing/Billing.vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n");
        WriteFile("Billing/modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n");
        WriteFile("Stock/Stock.vbp", "Type=Exe\r\nModule=modStock; modStock.bas\r\nName=\"Stock\"\r\n");
        WriteFile("Stock/modStock.bas", "Attribute VB_Name = \"modStock\"\r\nSub Count()\r\nEnd Sub\r\n");
        Start(IdeBuilder().build());
        ConnectAtStartup();
        user().OpenProject(Path("Billing/Billing.vbp"));
        user().OpenProject(Path("Stock/Stock.vbp"));
    }
};

// The project has left the IDE when the event comes, so its member cannot be found there any more:
// the entry goes into its own history unchecked, and reaches its companion file.
TEST_F(ClosingWithAPendingMember, ItsOwnMemberGoesIntoItsCompanionFile) {
    // Stock's own pending entry is cleared from the current item and written into Stock.qvi when
    // Stock closes.
    oG().SetCurrentHistItem("Stock/modStock/Count", nullptr);
    user().CloseProject(project("Stock"));
    EXPECT_EQ(oG().CurrentHistItem(), "");
    EXPECT_NE(ReadFile("Stock/Stock.qvi").find("Stock/modStock/Count"), std::string::npos)
        << ReadFile("Stock/Stock.qvi");
}

// A pending entry naming Billing is not written into Stock.qvi when Stock closes.
TEST_F(ClosingWithAPendingMember, AnotherProjectsMemberStaysPendingAndOutOfTheFile) {
    oG().SetCurrentHistItem("Billing/modMain/Main", nullptr);
    user().CloseProject(project("Stock"));
    EXPECT_EQ(ReadFile("Stock/Stock.qvi").find("Billing/modMain/Main"), std::string::npos);
    // Billing becomes the active project as Stock goes, and takes its own entry.
    EXPECT_EQ(oG().CurrentHistItem(), "");
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "Billing/modMain/Main");
}

// A copy of a project opened beside it: both are named StockList, each has its own companion file.
class SameNamedProjects : public ProjectEventsTest {
protected:
    void SetUp() override {
        for (const char* name : {"StockList", "StockA"}) {
            WriteFile(std::string(name) + ".vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"StockList\"\r\n");
            WriteFile(std::string(name) + ".qvi", std::string("[Agenda]\r\n0=") + (name[5] == 'L' ? "8    Original" : "4    Copy") +
                                                   "1    00    1    0\r\n");
        }
        WriteFile("modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n");
        Start(IdeBuilder().build());
        ConnectAtStartup();
        user().OpenProject(Path("StockList.vbp"));
        // The log is cleared between the two opens, so Routed reports only what the copy's opening
        // caused.
        calls().clear();
        user().OpenProject(Path("StockA.vbp"));
        // Projects are indexed in the order they were opened: 1 is StockList.vbp and 2 is
        // StockA.vbp.
        original = vbe_->VBProjects()->Item(1L);
        copy = vbe_->VBProjects()->Item(2L);
    }
    // Finds the state by project object rather than by name, since the two names collide. It
    // returns a marker unless exactly one task is present.
    std::string TaskOf(const vbide::VBProjectPtr& p) {
        const auto state = oG().LoadedProjects()->ItemFor(*p);
        if (!state || state->TaskItems()->Count() != 1) return "<not one task>";
        return state->TaskItems()->Item(1L)->Name();
    }
    vbide::VBProjectPtr original, copy;
};

// Lookup by name returns the original's state, while each project object still maps to its own
// tasks.
TEST_F(SameNamedProjects, EachKeepsItsOwnStateAndFile) {
    // The copy reaches the explorer, which shows the first of a name only; the lists keep the first's.
    EXPECT_EQ(Routed(), std::vector<std::string>{"Explorer.AddProject(StockList)"});
    EXPECT_EQ(TaskOf(original), "Original");
    EXPECT_EQ(TaskOf(copy), "Copy");
    EXPECT_EQ(entry("StockList")->TaskItems()->Item(1L)->Name(), "Original");

    // A task added to the copy and then saved reaches StockA.qvi only.
    oG().LoadedProjects()->ItemFor(*copy)->TaskItems()->Add("Added", "Added", "", 0, 0);
    copy->SetIsDirty(true);
    user().SaveProject(copy);
    EXPECT_NE(ReadFile("StockA.qvi").find("Added"), std::string::npos);
    EXPECT_EQ(ReadFile("StockList.qvi").find("Added"), std::string::npos);
    // Disconnecting writes both files, and neither project's task leaks into the other's file.
    Disconnect();
    EXPECT_NE(ReadFile("StockList.qvi").find("Original"), std::string::npos) << ReadFile("StockList.qvi");
    EXPECT_EQ(ReadFile("StockList.qvi").find("Copy"), std::string::npos);
    EXPECT_NE(ReadFile("StockA.qvi").find("Copy"), std::string::npos) << ReadFile("StockA.qvi");
}

// Closing the shown original removes StockList everywhere, then adds it back for the copy. The
// name lookup now yields the copy's state, and the original's task is kept in its own file.
TEST_F(SameNamedProjects, ClosingTheShownOneShowsTheOther) {
    calls().clear();
    user().CloseProject(original);
    EXPECT_EQ(Routed(), (std::vector<std::string>{
                            "Agenda.ProjectRemoved(StockList)", "Workbench.ProjectRemoved(StockList)",
                            "Explorer.WrapRemoveProject(StockList)", "Explorer.RemoveStringFromCombo(StockList)",
                            "Explorer.AddProject(StockList)", "Agenda.ProjectAdded(StockList)",
                            "Workbench.ProjectAdded(StockList)"}));
    ASSERT_NE(entry("StockList"), nullptr);
    EXPECT_EQ(entry("StockList")->TaskItems()->Item(1L)->Name(), "Copy");
    EXPECT_NE(ReadFile("StockList.qvi").find("Original"), std::string::npos);
}

// Closing the hidden copy sends no calls, and both files keep their own tasks.
TEST_F(SameNamedProjects, ClosingTheHiddenOneLeavesTheShownOneAlone) {
    calls().clear();
    user().CloseProject(copy);
    EXPECT_EQ(Routed(), std::vector<std::string>{});
    EXPECT_EQ(TaskOf(original), "Original");
    EXPECT_NE(ReadFile("StockA.qvi").find("Copy"), std::string::npos);
    EXPECT_NE(ReadFile("StockList.qvi").find("Original"), std::string::npos);
}

// A project opened after the scan reaches the explorer first, then the agenda and workbench, and
// gets a state entry.
TEST_F(ProjectEventsTest, AddedProjectReachesTheExplorerOnceScanned) {
    StartTwoProjects();
    WriteFile("Extra/Extra.vbp", "Type=Exe\r\nModule=modExtra; modExtra.bas\r\nName=\"Extra\"\r\n");
    WriteFile("Extra/modExtra.bas", "Attribute VB_Name = \"modExtra\"\r\nSub Go()\r\nEnd Sub\r\n");
    user().OpenProject(Path("Extra/Extra.vbp"));
    EXPECT_EQ(Routed(), (std::vector<std::string>{"Explorer.AddProject(Extra)", "Agenda.ProjectAdded(Extra)",
                                                  "Workbench.ProjectAdded(Extra)"}));
    EXPECT_NE(entry("Extra"), nullptr);
}

// Activating a project moves a pending entry naming it into that project's history and clears the
// current item. Billing, activated afterwards, receives nothing.
TEST_F(ProjectEventsTest, ActivationMovesThePendingEntryIntoItsOwnProjectsHistory) {
    StartTwoProjects();
    oG().SetCurrentHistItem("Stock/modStock/Count", nullptr);
    user().ActivateProject(project("Stock"));
    user().ActivateProject(project("Billing"));
    EXPECT_EQ(oG().CurrentHistItem(), "");
    EXPECT_EQ(entry("Stock")->HistItems()->HistBackItem(0), "Stock/modStock/Count");
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "");

    // An entry with an empty project part matches no project, so activating a component leaves it
    // pending.
    oG().SetCurrentHistItem("/modStock/Count", nullptr);  // no project part: stays pending
    user().ActivateComponent(component("Billing", "modMain"));
    EXPECT_EQ(oG().CurrentHistItem(), "/modStock/Count");
}

// A rename also rebuilds the project's shortcut rows, whose keys name the component.
TEST_F(ProjectEventsTest, ComponentEventsGoToTheExplorerAndARenameToTheWorkbench) {
    // The class added with the component gets its name from the IDE, so it is read back before
    // being used in the expected calls.
    StartTwoProjects();
    const auto billing = project("Billing");
    const auto added = user().AddComponent(billing, vbide::vbext_ct_ClassModule);
    const std::string name = added->Name();
    user().RenameComponent(added, "CInvoice");
    user().SelectComponent(component("Billing", "modMain"));
    user().RemoveComponent(added);
    // Adding a component also selects it. A rename is bracketed by the workbench's removal and
    // re-addition of the project, and the explorer receives the new name first, then the old one.
    EXPECT_EQ(Routed(), (std::vector<std::string>{
                            "Explorer.WrapAddComponent(" + name + ")", "Explorer.WrapSelectComponent(" + name + ")",
                            "Workbench.ProjectRemoved(Billing)", "Explorer.WrapRenameComponent(CInvoice," + name + ")",
                            "Workbench.ProjectAdded(Billing)", "Explorer.WrapSelectComponent(modMain)",
                            "Explorer.WrapRemoveComponent(CInvoice)"}));
}

// A component rename rewrites every key starting with "Billing/modMain", in the back and next
// history, the list-view rows, the colored items and the pending entry. Node text changes only for
// the component's own row, and task count is unchanged.
TEST_F(ProjectEventsTest, ComponentRenameCarriesItsStateToTheNewName) {
    StartTwoProjects();
    const auto state = entry("Billing");
    state->HistItems()->InsertHistBackItem("Billing/modMain/Main", 1, 1);
    state->HistItems()->InsertHistNextItem("Billing/modMain", 1, 1);
    state->ListViewItems()->Add("Billing/modMain", "modMain", "CompModule", 0);
    state->ListViewItems()->Add("Billing/modMain/Main", "Main", "Method", 0);
    state->ColoredItems()->Add("Billing/modMain", 255);
    state->TaskItems()->Add("Check modMain", "Check modMain", "", 0, 0);
    // Stock's item with the same component name stays as it is, which shows the rewrite is limited
    // to the renamed project's prefix.
    entry("Stock")->ColoredItems()->Add("Stock/modMain", 128);  // another project's component of that name
    oG().SetCurrentHistItem("Billing/modMain/Main", nullptr);

    user().RenameComponent(component("Billing", "modMain"), "modCore");

    EXPECT_EQ(state->HistItems()->HistBackItem(0), "Billing/modCore/Main");
    EXPECT_EQ(state->HistItems()->HistNextItem(0), "Billing/modCore");
    EXPECT_EQ(state->ListViewItems()->Item(1)->Key(), "Billing/modCore");
    EXPECT_EQ(state->ListViewItems()->Item(1)->NodeText(), "modCore");
    EXPECT_EQ(state->ListViewItems()->Item(2)->Key(), "Billing/modCore/Main");
    EXPECT_EQ(state->ListViewItems()->Item(2)->NodeText(), "Main");
    EXPECT_EQ(state->ColoredItems()->Item(1)->Key(), "Billing/modCore");
    EXPECT_EQ(state->TaskItems()->Count(), 1);
    EXPECT_EQ(entry("Stock")->ColoredItems()->Item(1)->Key(), "Stock/modMain");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modCore/Main");
}

// A pending entry names its project by the name it had when it was taken.
TEST_F(ProjectEventsTest, ProjectRenameCarriesThePendingEntry) {
    // The pending entry follows the project rename. When Stock is activated, it moves into the
    // renamed project's history under its new name.
    StartTwoProjects();
    oG().SetCurrentHistItem("Billing/modMain/Main", nullptr);
    user().RenameProject(project("Billing"), "Invoices");
    EXPECT_EQ(oG().CurrentHistItem(), "Invoices/modMain/Main");
    user().ActivateProject(project("Stock"));
    EXPECT_EQ(entry("Invoices")->HistItems()->HistBackItem(0), "Invoices/modMain/Main");
}

}  // namespace
}  // namespace core_test
