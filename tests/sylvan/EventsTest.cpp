// The tree follows what the user does in the IDE: components added, renamed, removed and selected,
// projects closed; in both display models of the IDE.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include "holdings/ColoredItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

// Every test runs twice, with the parameter passed to Connect as the IDE's display model.
class ExplorerEvents : public ExplorerTest, public ::testing::WithParamInterface<long> {
protected:
    void Start(vbide::VBEPtr vbe) {
        // The setting is saved before connecting because the explorer reads its settings when it
        // is created.
        SaveSetting("Startup", "Underscore", "0");
        Connect(std::move(vbe), GetParam());
    }
    vbide::IdeOperations& user() { return ide().Operations(); }
    vbide::VBProjectPtr project(const std::string& name) { return vbe()->VBProjects()->Item(name); }
};

TEST_P(ExplorerEvents, AddedComponentIsShownOnceItsProjectIsFilled) {
    Start(IdeBuilder()
              .project("Filled")
              .form("frmMain")
              .project("Waiting")
              .module("modWait", "Sub A()\r\nEnd Sub\r\n")
              .project("Bare")
              .build());
    // Adding to a project whose tree is already filled creates the missing folder and the
    // component node at once.
    user().AddComponent(project("Filled"), vbide::vbext_ct_StdModule);
    EXPECT_TRUE(node("Filled/<Modules>")) << "a new folder for the first module";
    EXPECT_TRUE(node("Filled/Module1"));

    // Added without being selected (selecting it would fill its project).
    explorer().WrapAddComponent(project("Waiting")->VBComponents()->Add(vbide::vbext_ct_StdModule));
    // The add went through the explorer's wrapper on a project that still holds its placeholder,
    // so no node appears until the project is filled. ExpandAll fills it, which brings in both the
    // new module and the members of the existing one.
    EXPECT_FALSE(node("Waiting/Module1"));
    EXPECT_TRUE(node("Waiting/<Fake>"));
    ExpandAll();
    EXPECT_TRUE(node("Waiting/Module1"));
    EXPECT_TRUE(node("Waiting/modWait/A"));

    // A project with no components gets its first folder from the add.
    user().AddComponent(project("Bare"), vbide::vbext_ct_ClassModule);
    EXPECT_TRUE(node("Bare/<Class Modules>"));
    EXPECT_TRUE(node("Bare/Class1"));
}

TEST_P(ExplorerEvents, RemovingTheLastComponentOfAFolderRemovesTheFolder) {
    Start(IdeBuilder().project("P").module("modA").module("modB").form("frmMain").relatedDocument("Notes.txt").build());
    user().RemoveComponent(project("P")->VBComponents()->Item("modA"));
    EXPECT_FALSE(node("P/modA"));
    // With modB still in it, the Modules folder stays. Removing the only form then removes the
    // Forms folder as well.
    EXPECT_TRUE(node("P/<Modules>"));
    user().RemoveComponent(project("P")->VBComponents()->Item("frmMain"));
    EXPECT_FALSE(node("P/frmMain"));
    EXPECT_FALSE(node("P/<Forms>"));
    // A related document is found by its path.
    vbide::VBComponentPtr doc;
    // The related document is found by its type, because its key is built from its file path, not
    // from a component name.
    for (const auto& c : *project("P")->VBComponents()) {
        if (c->Type() == vbide::vbext_ct_RelatedDocument) doc = c;
    }
    ASSERT_TRUE(doc);
    // FileNames(1) gives the document's path, so its node key is the project, a slash and that
    // path.
    const std::string docKey = "P/" + doc->FileNames(1);
    ASSERT_TRUE(node(docKey));
    explorer().WrapRemoveComponent(doc);
    EXPECT_FALSE(node(docKey));
    EXPECT_FALSE(node("P/<Related Documents>"));
}

TEST_P(ExplorerEvents, RenamedComponentKeepsItsBranchExpansionSelectionAndMarks) {
    Start(IdeBuilder()
              .project("P")
              .module("modOld", "Dim mCount As Long\r\n\r\nSub Alpha()\r\nEnd Sub\r\n\r\nSub Beta()\r\nEnd Sub\r\n")
              .module("modLater", "Sub Gamma()\r\nEnd Sub\r\n")
              .build());
    ExpandAll();
    // Three things are set up before the renames to show that each one survives: a selected
    // member, a colour mark stored under the key the member will have after the rename, and a
    // component that is filled but collapsed.
    node("P/modOld/Beta")->Selected(true);
    oG().LoadedProjects()->Item("P")->ColoredItems()->TryToAdd("P/modNew/Alpha", 255);
    node("P/modLater")->Expanded(false);

    user().RenameComponent(project("P")->VBComponents()->Item("modOld"), "modNew");
    user().RenameComponent(project("P")->VBComponents()->Item("modLater"), "modLast");
    // In the expected tree, modLast stays collapsed with "+", while modNew keeps its expansion,
    // its members and its group node, with Alpha coloured and Beta still selected.
    EXPECT_EQ(Shown(),
              "- P\n"
              "  - Modules\n"
              "    + modLast\n"
              "    - modNew\n"
              "        Alpha {color 255}\n"
              "        Beta {selected}\n"
              "      - Vars and Consts\n"
              "          mCount\n");
    for (const char* gone : {"P/modOld", "P/modOld/Alpha", "P/modOld/mCount", "P/modLater/Gamma"}) {
        EXPECT_FALSE(node(gone)) << gone;
    }
    EXPECT_TRUE(node("P/modNew/mCount"));
    // modLater was filled and collapsed: its members come back filled, under the new key.
    EXPECT_TRUE(node("P/modLast/Gamma"));
}

TEST_P(ExplorerEvents, RenamedUnfilledComponentFillsUnderItsNewName) {
    Start(IdeBuilder().project("P").module("modOld", "Sub Alpha()\r\nEnd Sub\r\n").build());
    // A component that has not been filled holds a "<Fake>" placeholder child. The rename moves
    // that placeholder under the new key, and filling replaces it with members.
    ASSERT_TRUE(node("P/modOld/<Fake>"));
    user().RenameComponent(project("P")->VBComponents()->Item("modOld"), "modNew");
    EXPECT_FALSE(node("P/modOld/<Fake>"));
    EXPECT_TRUE(node("P/modNew/<Fake>"));
    ExpandAll();
    EXPECT_TRUE(node("P/modNew/Alpha"));
    EXPECT_FALSE(node("P/modNew/<Fake>"));
}

TEST_P(ExplorerEvents, SelectingAComponentInTheIdeSelectsItsNode) {
    Start(IdeBuilder()
              .project("First")
              .module("modA", "Sub A()\r\nEnd Sub\r\n")
              .project("Second")
              .module("modB")
              .build());
    ExpandAll();
    node("First/modA/A")->Selected(true);
    user().SelectComponent(project("First")->VBComponents()->Item("modA"));
    // Because the selection already lies inside the selected component, the member stays selected
    // instead of moving to the component.
    EXPECT_TRUE(node("First/modA/A")->Selected()) << "the selection already lies in the component";

    // Removing Second and adding it back leaves it unfilled with its placeholder, so the next step
    // shows that selecting in the IDE fills the project.
    explorer().WrapRemoveProject("Second");
    explorer().AddProject(project("Second"));
    ASSERT_TRUE(node("Second/<Fake>"));
    user().SelectComponent(project("Second")->VBComponents()->Item("modB"));
    EXPECT_TRUE(node("Second/modB")->Selected()) << "the project is filled for it";
    EXPECT_TRUE(node("Second/modB")->Visible()) << "and its branches open to show the selection";

    // A filled branch the user closed opens again for the node selected in it.
    node("First")->Expanded(false);
    node("First/<Modules>")->Expanded(false);
    user().SelectComponent(project("First")->VBComponents()->Item("modA"));
    EXPECT_TRUE(node("First/modA")->Selected());
    EXPECT_TRUE(node("First/modA")->Visible());
}

TEST_P(ExplorerEvents, ClosedAndRenamedProjectsFollow) {
    Start(IdeBuilder().project("First").module("modA").project("Second").module("modB").build());
    user().RenameProject(project("Second"), "Renamed");
    EXPECT_FALSE(node("Second"));
    EXPECT_TRUE(node("Renamed"));
    user().CloseProject(project("First"));
    EXPECT_FALSE(node("First"));
    EXPECT_FALSE(node("First/modA"));
    // Removing a project by an empty name leaves the remaining project in place.
    explorer().WrapRemoveProject("");
    EXPECT_TRUE(node("Renamed"));
}

// Test names end in "MDI" or "SDI" according to the display model.
INSTANTIATE_TEST_SUITE_P(DisplayModels, ExplorerEvents,
                         ::testing::Values(vbide::vbext_dm_MDI, vbide::vbext_dm_SDI),
                         [](const auto& info) { return info.param == vbide::vbext_dm_MDI ? "MDI" : "SDI"; });

}  // namespace
}  // namespace sylvan_test
