// The explorer's right-click menu: what it offers for each kind of node, and what its items do to
// the IDE's projects and to the state store.  Two projects that both hold a Module1 must never be
// confused.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include <sstream>

#include "holdings/ColoredItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Clipboard.h"
#include "sylvan/CSylvanCommandbars.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

class ExplorerPopup : public ExplorerTest {
protected:
    // Two projects, each with a Module1; the first also with a form, a class, members and a document.
    void Start(const std::string& version = "6.00") {
        Connect(IdeBuilder()
                    .version(version)
                    .project("First")
                    .module("Module1", "Dim mCount As Long\r\n\r\nPublic Sub Alpha()\r\nEnd Sub\r\n")
                    .form("frmMain", "Private Sub Form_Load()\r\nEnd Sub\r\n")
                    .classModule("CItem")
                    .relatedDocument("Notes.txt")
                    .project("Second")
                    .module("Module1", "Public Sub Beta()\r\nEnd Sub\r\n")
                    .build());
        ExpandAll();
    }
    sylvan::CSylvanCommandbars& bar() { return *explorer().Commandbars(); }
    // What the menu shows for the node (the menu dismissed).
    std::string MenuFor(const std::string& key) {
        script_.AnswerPopup("");
        ClickNode(key, 2);
        return office::RenderBar(*bar().cbMain);
    }
    // Right-clicks the node and picks the entry.
    void Pick(const std::string& key, const std::string& entry) {
        script_.AnswerPopup(entry);
        ClickNode(key, 2);
    }
    vbide::VBComponentsPtr components(const std::string& project) {
        return vbe()->VBProjects()->Item(project)->VBComponents();
    }
    bool Has(const std::string& project, const std::string& component) {
        for (const auto& c : *components(project)) {
            if (c->Name() == component) return true;
        }
        return false;
    }
    holdings::LoadedProject& stored(const std::string& project) { return *oG().LoadedProjects()->Item(project); }
};

// The top-level items the menu shows, as the user reads them ("--" where a group starts).
std::string TopItems(const office::CommandBar& bar) {
    std::string rendered = office::RenderBar(bar), out, line;
    std::istringstream lines(rendered);
    std::getline(lines, line);  // the bar's own name
    while (std::getline(lines, line)) {
        if (line.rfind("    ", 0) == 0) continue;  // inside a submenu
        line = line.substr(2);
        if (const auto face = line.find("  {"); face != std::string::npos) line.erase(face);
        if (const auto list = line.find(" ["); list != std::string::npos) line.erase(list);
        if (line == "----") line = "--";
        if (!out.empty()) out += " | ";
        out += line;
    }
    return out;
}

TEST_F(ExplorerPopup, OffersWhatSuitsEachKindOfNode) {
    Start();
    const std::string notes = node("First/<Related Documents>")->Child()->Key();
    const std::string tail = " | -- | Startup Project: | First Properties | -- | Dockable | Hide";
    const struct {
        std::string key;
        std::string items;
    } cases[] = {
        {"First", "Add Project | Save First As... | Remove First | -- | Add > | -- | Refresh First"},
        {"First/<Modules>", "Add > | -- | Refresh Components"},
        {"First/<Forms>", "Add > | -- | Refresh Components"},
        {"First/frmMain",
         "View Object | View Code | -- | Set color... > | Add To Workbench | -- | Add > | Save frmMain As... | "
         "Remove frmMain | -- | Refresh frmMain"},
        {"First/Module1",
         "View Code | -- | Set color... > | Add To Workbench | -- | Add > | Save Module1 As... | Remove Module1 | -- | "
         "Refresh Module1"},
        {"First/CItem",
         "View Code | -- | Set color... > | Add To Workbench | -- | Add > | Save CItem As... | Remove CItem | -- | "
         "Refresh CItem"},
        {"First/Module1/Alpha",
         "Go To Definition Code | -- | Set color... > | Add To Workbench | -- | Add > | Save Module1 As... | "
         "Remove Module1 | -- | Refresh Module1"},
        {"First/frmMain/Form_Load",
         "View Container Object | Go To Definition Code | -- | Set color... > | Add To Workbench | -- | Add > | "
         "Save frmMain As... | Remove frmMain | -- | Refresh frmMain"},
        {"First/Module1/Vars and Consts",
         "Go To <General> Section | -- | Add > | Save Module1 As... | Remove Module1 | -- | Refresh Module1"},
        {"First/Module1/mCount",
         "Go To Definition Code | -- | Add > | Save Module1 As... | Remove Module1 | -- | Refresh Module1"},
        {notes, "Open Document | -- | Set color... > | Add To Workbench | -- | Add > | Remove Notes.txt"},
        {"Second/Module1",
         "View Code | -- | Set color... > | Add To Workbench | -- | Add > | Save Module1 As... | Remove Module1 | -- | "
         "Refresh Module1"},
    };
    for (const auto& c : cases) {
        MenuFor(c.key);
        const std::string project = c.key.substr(0, c.key.find('/'));
        std::string expected = c.items + tail;
        if (project != "First") expected.replace(expected.find("First Properties"), 5, project);
        EXPECT_EQ(TopItems(*bar().cbMain), expected) << c.key;
    }

    // Below the last node there is no node: only the window's own items.
    node("First")->Expanded(false);
    node("Second")->Expanded(false);
    tree().SelectedItem(nullptr);
    script_.AnswerPopup("");
    tree().UserMouseMove(100, static_cast<float>(tree().Height() - 20));
    tree().UserClickAt(100, static_cast<float>(tree().Height() - 20), 2);
    EXPECT_EQ(TopItems(*bar().cbMain), "Dockable | Hide");
}

TEST_F(ExplorerPopup, TheResourceFolderOffersNoRefreshOfItsComponents) {
    Connect(IdeBuilder().project("P").module("Module1").resourceFile("App.res").build());
    ExpandAll();
    const std::string folder = "P/<" + oG().ComponentFolderName(3) + ">";
    ASSERT_TRUE(node(folder));
    MenuFor(folder);
    EXPECT_EQ(TopItems(*bar().cbMain), "Add > | P Properties | -- | Dockable | Hide");
}

// A project holds one MDI form at most: the copy of the IDE's command follows the IDE's own for the
// project of the node clicked.
TEST_F(ExplorerPopup, AddMdiFormIsOfferedOnlyToAProjectWithoutOne) {
    Connect(IdeBuilder()
                .project("WithMdi")
                .mdiForm("mdiMain")
                .project("Plain")
                .module("Module1")
                .build());
    ExpandAll();
    MenuFor("WithMdi");
    EXPECT_FALSE(bar().cbcAddMDIForm->Enabled());
    MenuFor("Plain/<Modules>");
    EXPECT_TRUE(bar().cbcAddMDIForm->Enabled());
    MenuFor("WithMdi/mdiMain");
    EXPECT_FALSE(bar().cbcAddMDIForm->Enabled()) << "a component's menu follows the IDE as well";
}

TEST_F(ExplorerPopup, SavedItemsOfferToSaveUnderTheirFile) {
    Start();
    vbe()->VBProjects()->Item("First")->SaveAs(Path("First.vbp"));
    MenuFor("First");
    EXPECT_EQ(bar().cbcSaveProject->Caption(), "Sa&ve First [First.vbp]");
    EXPECT_TRUE(bar().cbcSaveProject->Visible());
    MenuFor("First/Module1/Alpha");
    EXPECT_EQ(bar().cbcSaveComponent->Caption(), "Sa&ve Module1 [Module1.bas]");
    EXPECT_TRUE(bar().cbcSaveComponent->Visible());
    // Second was never saved: its Module1 has no file, whatever First's Module1 has.
    MenuFor("Second/Module1");
    EXPECT_FALSE(bar().cbcSaveComponent->Visible());
    MenuFor("Second");
    EXPECT_FALSE(bar().cbcSaveProject->Visible());
}

TEST_F(ExplorerPopup, TheStartupListIsOfferedWithSeveralProjectsInAnIdeThatHasOne) {
    Start("5.00");
    MenuFor("First");
    EXPECT_FALSE(bar().cbcStartupProject->Visible());
    EXPECT_EQ(bar().cbcStartupProject->ListCount(), 0);
}

TEST_F(ExplorerPopup, ASingleProjectOffersNoStartupList) {
    Connect(IdeBuilder().project("Only").module("Module1").build());
    MenuFor("Only");
    EXPECT_FALSE(bar().cbcStartupProject->Visible());
}

// A node's commands act on the node's own project, also when another project became the active one
// while the menu was open (a tick of the poller).
TEST_F(ExplorerPopup, CommandsActOnTheProjectOfTheNodeClicked) {
    Start();
    class TickDuringMenu : public forms::ScriptedInteraction {
    public:
        std::function<void()> during;
        std::string ShowPopup(const forms::PopupRequest& request) override {
            if (during) during();
            return ScriptedInteraction::ShowPopup(request);
        }
    } user;
    forms::InteractionScope scope(user);
    user.during = [&] {
        vbe()->SetActiveVBProject(vbe()->VBProjects()->Item("First"));
        explorer().CallTimerNow();
    };

    user.AnswerPopup("Set color... > Bright Red");
    ClickNode("Second/Module1", 2);
    user.AnswerPopup("Add To Workbench");
    ClickNode("Second/Module1", 2);
    EXPECT_EQ(stored("Second").ColoredItems()->Count(), 1);
    EXPECT_EQ(stored("First").ColoredItems()->Count(), 0);
    EXPECT_EQ(stored("Second").ListViewItems()->Count(), 1);
    EXPECT_EQ(stored("First").ListViewItems()->Count(), 0);
    EXPECT_EQ(node("Second/Module1")->ForeColor(), 255);
    EXPECT_EQ(node("First/Module1")->ForeColor(), 0);

    // Second's Module1 holds changes never saved: the removal asks first.
    user.AnswerPopup("Remove Module1");
    user.AnswerMsgBox(forms::vbYes);
    ClickNode("Second/Module1", 2);
    EXPECT_FALSE(Has("Second", "Module1"));
    EXPECT_TRUE(Has("First", "Module1"));
    ASSERT_EQ(user.MsgBoxes().size(), 1u);
    EXPECT_EQ(user.MsgBoxes()[0].box.prompt, "Module1 has changes that are not saved.\r\nRemove it anyway?");
}

TEST_F(ExplorerPopup, ColourMarksAreKeptOncePerNodeAndShownWhenTheMenuOpens) {
    Start();
    Pick("First/Module1", "Set color... > Red");
    Pick("First/Module1", "Set color... > Green");
    auto& marks = *stored("First").ColoredItems();
    ASSERT_EQ(marks.Count(), 1);
    EXPECT_EQ(marks.Item(1L)->Color(), 32768);
    EXPECT_EQ(node("First/Module1")->ForeColor(), 32768);

    node("First/frmMain")->ForeColor(255);
    MenuFor("First/frmMain");
    EXPECT_EQ(bar().cbcColorXRed->State(), office::msoButtonDown);
    EXPECT_EQ(bar().cbcColorDefault->State(), office::msoButtonUp);
    MenuFor("First/Module1/Alpha");
    EXPECT_EQ(bar().cbcColorDefault->State(), office::msoButtonDown);
    EXPECT_EQ(bar().cbcColorGreen->State(), office::msoButtonUp);

    Pick("First/Module1", "Set color... > Default");
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_EQ(node("First/Module1")->ForeColor(), 0);
    Pick("First/CItem", "Set color... > Default");
    EXPECT_EQ(marks.Count(), 0);
}

TEST_F(ExplorerPopup, AddToWorkbenchKeepsAKeyOnce) {
    Start();
    Pick("First/Module1/Alpha", "Add To Workbench");
    Pick("First/Module1/Alpha", "Add To Workbench");
    auto& shortcuts = *stored("First").ListViewItems();
    ASSERT_EQ(shortcuts.Count(), 1);
    const auto item = shortcuts.Item(1L);
    EXPECT_EQ(item->Key(), "First/Module1/Alpha");
    EXPECT_EQ(item->NodeText(), "Alpha");
    EXPECT_EQ(item->Image(), "MembMethodPublic");
    EXPECT_EQ(item->ItemColor(), 0);
}

TEST_F(ExplorerPopup, ChoosingTheStartupProjectMakesItBold) {
    Start();
    Pick("First", "Startup Project: > Second");
    EXPECT_EQ(vbe()->VBProjects()->StartProject()->Name(), "Second");
    EXPECT_EQ(oG().StartupProject(), "Second");
    EXPECT_TRUE(node("Second")->Bold());
    EXPECT_FALSE(node("First")->Bold());
    MenuFor("First");
    EXPECT_EQ(bar().cbcStartupProject->Text(), "Second");
}

// The list holds each open project once: the second host's scan adds every project anew, and a
// removed project leaves the list.
TEST_F(ExplorerPopup, TheStartupListNamesEachOpenProjectOnce) {
    Start();
    Pick("First", "Dockable");
    Pick("First", "Dockable");
    const auto list = [&] {
        std::string s;
        for (long i = 1; i <= bar().cbcStartupProject->ListCount(); ++i) s += bar().cbcStartupProject->List(i) + ";";
        return s;
    };
    EXPECT_EQ(list(), "First;Second;");
    vbe()->VBProjects()->Remove(vbe()->VBProjects()->Item("Second"));
    EXPECT_EQ(list(), "First;");
}

TEST_F(ExplorerPopup, CopiesOfIdeCommandsRunTheirCommandOnce) {
    Start();
    const long before = components("First")->Count();
    Pick("First/<Modules>", "Add > Add Form");
    EXPECT_EQ(components("First")->Count(), before + 1);
    Pick("First", "Add Project");
    EXPECT_EQ(vbe()->VBProjects()->Count(), 3);
}

TEST_F(ExplorerPopup, DockableMovesTheTreeToTheOtherHostAndHideHidesIt) {
    Start();
    ASSERT_EQ(explorer().WindowStyle(), 0);
    Pick("First", "Dockable");
    EXPECT_EQ(explorer().WindowStyle(), 1);
    EXPECT_TRUE(explorer().fIDEScanned());
    EXPECT_TRUE(node("Second")) << "the docked host's tree was filled";
    MenuFor("First");
    EXPECT_EQ(bar().cbcDockable->State(), office::msoButtonDown);

    Pick("First", "Hide");
    EXPECT_FALSE(explorer().Visible());
}

// The hidden host hears none of the IDE's events: the one that becomes current is built again from
// the IDE, open where the user left the other one, and nothing of what went on meanwhile is lost.
TEST_F(ExplorerPopup, ADockableRoundTripShowsTheIdeAsItIsNow) {
    Start();
    node("Second")->Expanded(false);
    Pick("First", "Dockable");
    auto& user = ide().Operations();
    user.RemoveComponent(components("First")->Item("frmMain"));
    user.RenameComponent(components("First")->Item("CItem"), "CStock");
    user.CloseProject(vbe()->VBProjects()->Item("Second"));
    user.AddComponent(vbe()->VBProjects()->Item("First"), vbide::vbext_ct_StdModule);
    Pick("First", "Dockable");
    ASSERT_EQ(explorer().WindowStyle(), 0);
    EXPECT_EQ(Shown(),
              "- First {selected}\n"
              "  - Class Modules\n"
              "      CStock\n"
              "  - Modules\n"
              "    - Module1\n"
              "        Alpha\n"
              "      - Vars and Consts\n"
              "          mCount\n"
              "      Module2\n"
              "  - Related Documents\n"
              "      Notes.txt\n");
    for (const char* gone : {"First/frmMain", "First/CItem", "Second"}) EXPECT_FALSE(node(gone)) << gone;
}

// A node whose object left the IDE without the tree hearing of it stores nothing: the entry would
// name nothing and come back from the companion file at every start.
TEST_F(ExplorerPopup, CommandsOnANodeOfSomethingGoneStoreNothing) {
    Start();
    for (const char* entry : {"Add To Workbench", "Set color... > Bright Red"}) {
        tree().Nodes().Add("First/<Modules>", forms::tvwChild, "First/modGone", "modGone", "CompModule");
        Pick("First/modGone", entry);
        EXPECT_FALSE(node("First/modGone")) << entry << ": the tree shows the IDE again";
        ASSERT_FALSE(script_.MsgBoxes().empty()) << entry;
        EXPECT_NE(script_.MsgBoxes().back().box.prompt.find("modGone is no longer in the project"), std::string::npos);
    }
    EXPECT_EQ(stored("First").ListViewItems()->Count(), 0);
    EXPECT_EQ(stored("First").ColoredItems()->Count(), 0);

    Pick("First/Module1/Alpha", "Add To Workbench");
    EXPECT_EQ(stored("First").ListViewItems()->Count(), 1) << "what is there is stored as before";
}

// Hiding the control stops the poller; showing it again starts it, so its buttons follow the IDE
// again and a project the IDE was still loading gets its node.
TEST_F(ExplorerPopup, HideThenShowKeepsThePollerRunning) {
    Start();
    control().Visible(false);
    EXPECT_FALSE(control().tmrMain().Enabled());
    control().Visible(true);
    EXPECT_TRUE(control().tmrMain().Enabled());
    tree().Nodes().Remove("Second");
    oG().SetPendingProject("Second");
    win::Desktop::Instance().AdvanceTime(250);
    EXPECT_TRUE(node("Second"));
}

TEST_F(ExplorerPopup, BuildingTheMenuKeepsTheUsersClipboardAndDisconnectingRemovesIt) {
    win::Desktop::Reset();
    win::Clipboard().SetText("the user's text");
    Start();
    EXPECT_EQ(win::Clipboard().GetText(), "the user's text");
    ASSERT_TRUE(vbe()->CommandBars()->Find("Quorvane - Project Explorer CommandBar"));
    Disconnect();
    EXPECT_FALSE(vbe()->CommandBars()->Find("Quorvane - Project Explorer CommandBar"));
}

}  // namespace
}  // namespace sylvan_test
