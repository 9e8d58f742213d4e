// Refresh by mark and sweep: filled branches follow the code, and what is still valid keeps its
// colour, expansion, selection and place.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include "holdings/ColoredItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

// Each test starts the explorer with the Underscore setting at 0, so only the designer rule
// decides whether a member with an underscore is an event. Mark stores colour marks for the
// project named P only, so every test that uses it must name its project P.
class ExplorerRefresh : public ExplorerTest {
protected:
    void Start(vbide::VBEPtr vbe) {
        SaveSetting("Startup", "Underscore", "0");
        Connect(std::move(vbe));
    }
    vbide::VBComponentPtr component(const std::string& project, const std::string& name) {
        return vbe()->VBProjects()->Item(project)->VBComponents()->Item(name);
    }
    void Mark(const std::string& key, long color) {
        oG().LoadedProjects()->Item("P")->ColoredItems()->TryToAdd(key, color);
    }
};

TEST_F(ExplorerRefresh, MembersFollowTheCodeAndKeepWhatTheUserSet) {
    Start(IdeBuilder()
              .project("P")
              .module("modMain",
                      "Dim mCount As Long\r\n"
                      "\r\n"
                      "Public Sub Alpha()\r\n"
                      "End Sub\r\n"
                      "\r\n"
                      "Public Sub Beta()\r\n"
                      "End Sub\r\n"
                      "\r\n"
                      "Public Sub Gone()\r\n"
                      "End Sub\r\n")
              .build());
    ExpandAll();
    // A mark may name a member that does not exist yet: the mark for Added waits and is shown once
    // a refresh finds the member.
    Mark("P/modMain/Alpha", 255);
    Mark("P/modMain/Beta", 32768);
    Mark("P/modMain/Added", 128);
    explorer().ScanIDE();  // colour marks appear when a branch is filled or refreshed
    // This first refresh, with no code changed yet, is what puts the marks on Alpha and Beta.
    // Alpha is selected afterwards so the second refresh has a selection to keep.
    explorer().RefreshComponent(component("P", "modMain"));
    node("P/modMain/Alpha")->Selected(true);

    const auto code = component("P", "modMain")->CodeModule();
    code->DeleteLines(9, 2);                                  // Gone
    code->ReplaceLine(6, "Private Sub Beta()");               // scope changes
    code->InsertLines(code->CountOfLines() + 1, "\r\nSub Added()\r\nEnd Sub");
    code->ReplaceLine(1, "Const MAXROWS = 10");               // the variable becomes a constant
    explorer().RefreshComponent(component("P", "modMain"));

    // Added sorts in ahead of Alpha. Beta keeps its node and colour although its scope changed,
    // and the variable group now holds only the new constant.
    EXPECT_EQ(Shown(),
              "- P\n"
              "  - Modules\n"
              "    - modMain\n"
              "        Added {color 128}\n"
              "        Alpha {selected} {color 255}\n"
              "        Beta {color 32768}\n"
              "      - Vars and Consts\n"
              "          MAXROWS\n");
    // The scope change shows only in the image of the node that was kept.
    EXPECT_EQ(sylvan::NodeImageKey(node("P/modMain/Beta")->Image()), "MembMethodPrivate");
    EXPECT_FALSE(node("P/modMain/Gone"));
    // After the refresh the status bar and the progress bar are back at rest.
    EXPECT_EQ(control().StatusBar()->SimpleText(), "Ready");
    EXPECT_EQ(control().ProgressBar()->Value(), 0);
}

TEST_F(ExplorerRefresh, LastVariableGoneTakesItsGroupAlong) {
    Start(IdeBuilder().project("P").module("modMain", "Dim mCount As Long\r\n\r\nSub A()\r\nEnd Sub\r\n").build());
    ExpandAll();
    ASSERT_TRUE(node("P/modMain/Vars and Consts"));
    component("P", "modMain")->CodeModule()->DeleteLines(1, 1);
    explorer().RefreshComponent(component("P", "modMain"));
    EXPECT_FALSE(node("P/modMain/Vars and Consts"));
    EXPECT_TRUE(node("P/modMain/A"));
}

// Only the first project is filled by the scan at start, and no branch here is expanded. So modA
// keeps its placeholder, and Q has no component nodes at all.
TEST_F(ExplorerRefresh, UnfilledBranchesAreLeftAlone) {
    Start(IdeBuilder()
              .project("P")
              .module("modA", "Sub A()\r\nEnd Sub\r\n")
              .project("Q")
              .module("modQ", "Sub Q()\r\nEnd Sub\r\n")
              .build());
    // modA still holds its placeholder; Q was never expanded.
    explorer().RefreshComponent(component("P", "modA"));
    EXPECT_TRUE(node("P/modA/<Fake>"));
    EXPECT_FALSE(node("P/modA/A"));
    // Refreshing a component whose node does not exist must not create it.
    explorer().RefreshComponent(component("Q", "modQ"));
    EXPECT_FALSE(node("Q/modQ"));
    // A batch whose selected node is unfilled does nothing.
    node("P/modA")->Selected(true);
    // WrapRefreshComponents works from the selected node, here the unfilled modA.
    explorer().WrapRefreshComponents();
    EXPECT_TRUE(node("P/modA/<Fake>"));
}

TEST_F(ExplorerRefresh, FolderRefreshCoversEveryComponentOfTheFolder) {
    Start(IdeBuilder()
              .project("P")
              .mdiForm("mdiShell", "Sub Old()\r\nEnd Sub\r\n")
              .form("frmMain", "Sub Old()\r\nEnd Sub\r\n")
              .module("modMain", "Sub Old()\r\nEnd Sub\r\n")
              .build());
    ExpandAll();
    // Each component gains Fresh above its old code, so a refreshed branch shows it and a branch
    // left alone does not.
    for (const char* name : {"mdiShell", "frmMain", "modMain"}) {
        component("P", name)->CodeModule()->InsertLines(1, "Sub Fresh()\r\nEnd Sub\r\n");
    }
    // The Forms folder holds both the MDI form and the form, so refreshing it reaches both but not
    // the module in the Modules folder.
    node("P/<Forms>")->Selected(true);
    explorer().WrapRefreshComponents();
    EXPECT_TRUE(node("P/mdiShell/Fresh"));
    EXPECT_TRUE(node("P/frmMain/Fresh"));
    EXPECT_FALSE(node("P/modMain/Fresh")) << "another folder";

    node("P")->Selected(true);
    // A project refresh walks all three components; the progress bar's maximum matches that count.
    explorer().WrapRefreshProject();
    EXPECT_TRUE(node("P/modMain/Fresh"));
    EXPECT_EQ(control().ProgressBar()->Max(), 3);
}

// The project is opened from a .vbp file so that each module has a file name the IDE knows. Both
// modules then get unsaved edits.
TEST_F(ExplorerRefresh, SavedFileRefreshesTheComponentOfThatFileOnly) {
    WriteFile("P/P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\nModule=modB; modB.bas\r\nName=\"P\"\r\n");
    WriteFile("P/modA.bas", "Attribute VB_Name = \"modA\"\r\nSub A()\r\nEnd Sub\r\n");
    WriteFile("P/modB.bas", "Attribute VB_Name = \"modB\"\r\nSub B()\r\nEnd Sub\r\n");
    Start(IdeBuilder().open(Path("P/P.vbp")).build());
    ExpandAll();
    const auto a = component("P", "modA");
    const auto b = component("P", "modB");
    a->CodeModule()->InsertLines(1, "Sub A2()\r\nEnd Sub\r\n");
    b->CodeModule()->InsertLines(1, "Sub B2()\r\nEnd Sub\r\n");
    const auto project = vbe()->VBProjects()->Item("P");
    std::string upper = b->FileNames(1);
    // Each char is cast to unsigned char first, as std::toupper requires for values outside that
    // range.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    explorer().WrapRefreshComponentAfterSave(project, 0, upper);
    EXPECT_FALSE(node("P/modB/B2")) << "file names compare with letter case";
    // With the exact name only modB is refreshed; modA's edit stays unseen.
    explorer().WrapRefreshComponentAfterSave(project, 0, b->FileNames(1));
    EXPECT_TRUE(node("P/modB/B2"));
    EXPECT_FALSE(node("P/modA/A2"));
}

TEST_F(ExplorerRefresh, RefreshButtonWorksOnTheSelectedBranch) {
    Start(IdeBuilder().project("P").module("modMain", "Sub A()\r\nEnd Sub\r\n").build());
    ExpandAll();
    component("P", "modMain")->CodeModule()->InsertLines(1, "Sub B()\r\nEnd Sub\r\n");
    node("P/modMain/A")->Selected(true);
    // The toolbar's refresh button acts on the branch of the selected member. It leaves the
    // selection and the component's expansion as they were.
    control().tbrMainX().UserClickButton("btnRefresh");
    EXPECT_TRUE(node("P/modMain/B"));
    EXPECT_TRUE(node("P/modMain/A")->Selected());
    EXPECT_TRUE(node("P/modMain")->Expanded());
}

}  // namespace
}  // namespace sylvan_test
