// The explorer's poller: what it keeps in step four times a second without an event of the IDE.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include "platform/forms/Toolbar.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

class ExplorerPoller : public ExplorerTest {
protected:
    // 250 ms of simulated time is one period of the poller, which runs four times a second.
    void Tick() { win::Desktop::Instance().AdvanceTime(250); }
    // One letter per button, Back, Next, Refresh and Sync, or "-" when it is disabled: "--R-"
    // means only Refresh is enabled.
    std::string Buttons() {
        auto& c = control();
        std::string s;
        s += c.tbrMain().Buttons("btnBack")->Enabled() ? "B" : "-";
        s += c.tbrMain().Buttons("btnNext")->Enabled() ? "N" : "-";
        s += c.tbrMainX().Buttons("btnRefresh")->Enabled() ? "R" : "-";
        s += c.tbrMainXX().Buttons("btnSync")->Enabled() ? "S" : "-";
        return s;
    }
    vbide::VBProjectPtr project(const std::string& name) { return vbe()->VBProjects()->Item(name); }
};

// Nothing to go back or forward to and no code window yet: the buttons say so from the start, not
// only from the poller's first tick.
TEST_F(ExplorerPoller, ButtonsAreRightBeforeTheFirstTick) {
    Connect(IdeBuilder().project("P").module("modMain", "Sub A()\r\nEnd Sub\r\n").build());
    // No tick has run yet; Refresh is enabled because there is a project to refresh.
    EXPECT_EQ(Buttons(), "--R-");
    EndSession();
    Connect(IdeBuilder().build());
    // An IDE with no projects leaves every button disabled.
    EXPECT_EQ(Buttons(), "----");
}

TEST_F(ExplorerPoller, ButtonsFollowHistoryCodeWindowAndProjects) {
    Connect(IdeBuilder().project("P").module("modMain", "Sub A()\r\nEnd Sub\r\n\r\nSub B()\r\nEnd Sub\r\n").build());
    ExpandAll();
    Tick();
    EXPECT_EQ(Buttons(), "--R-");
    node("P/modMain/A")->Selected(true);
    // Opening two members in a row gives the history an entry to go back to.
    explorer().OpenDefaultView();
    node("P/modMain/B")->Selected(true);
    explorer().OpenDefaultView();
    // An active code window is what Sync needs to be enabled.
    oG().SetCodeWindowActive(true);
    Tick();
    EXPECT_EQ(Buttons(), "B-RS");
    explorer().OpenHistObject("P/modMain/A", "Back");
    Tick();
    // Only the first three are compared; after going back, Next is enabled and Back is not.
    EXPECT_EQ(Buttons().substr(0, 3), "-NR");
}

TEST_F(ExplorerPoller, StartupProjectIsBoldFromVersionSixOn) {
    Connect(IdeBuilder().project("First").project("Second").startup().build());
    Tick();
    EXPECT_EQ(oG().StartupProject(), "Second");
    EXPECT_TRUE(node("Second")->Bold());
    EXPECT_FALSE(node("First")->Bold());
    // Changing the start project outside the explorer reaches the tree only on the next tick.
    vbe()->VBProjects()->SetStartProject(project("First"));
    Tick();
    EXPECT_TRUE(node("First")->Bold());
    EXPECT_FALSE(node("Second")->Bold());
}

TEST_F(ExplorerPoller, VersionFiveKnowsNoStartupProject) {
    Connect(IdeBuilder().version("5.00").project("First").project("Second").startup().build());
    Tick();
    EXPECT_EQ(oG().StartupProject(), "");
    EXPECT_FALSE(node("Second")->Bold());
}

TEST_F(ExplorerPoller, SelectionFollowsTheActiveProjectAndPendingProjectsArrive) {
    // Late's type is not available yet, so Connect gives it no node and leaves it pending.
    Connect(IdeBuilder().project("First").module("modA").project("Second").project("Late").typeNotYetAvailable().build());
    ASSERT_FALSE(node("Late"));
    node("First/modA")->Selected(true);
    vbe()->SetActiveVBProject(project("Second"));
    project("Late")->SetTypeAvailable(true);
    // One tick moves the selection to the newly active project, adds Late's node and clears the
    // pending name.
    Tick();
    EXPECT_TRUE(node("Second")->Selected());
    EXPECT_TRUE(node("Late"));
    EXPECT_EQ(oG().PendingProject(), "");
}

TEST_F(ExplorerPoller, SyncSelectsTheMemberAtTheCaret) {
    SaveSetting("Startup", "Underscore", "0");
    Connect(IdeBuilder()
                .project("First")
                .project("P")
                .module("modMain", "Dim x As Long\r\n\r\nSub A()\r\nEnd Sub\r\n\r\nSub B()\r\n    x = 1\r\nEnd Sub\r\n")
                .build());
    vbe()->SetActiveVBProject(project("P"));
    const auto pane = ide().Operations().ViewCode(project("P")->VBComponents()->Item("modMain"));
    pane->SetSelection(7, 5, 7, 5);
    control().ClickedSync();
    ASSERT_TRUE(node("P/modMain/B"));
    EXPECT_TRUE(node("P/modMain/B")->Selected());
    // Sync selects the node without changing the IDE's active project.
    EXPECT_EQ(vbe()->ActiveVBProject()->Name(), "P");
    pane->SetSelection(1, 1, 1, 1);
    control().ClickedSync();
    EXPECT_TRUE(node("P/modMain")->Selected()) << "outside every procedure: the component";
}

}  // namespace
}  // namespace sylvan_test
