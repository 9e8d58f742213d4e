// The IDE's project, component and control events: raised by the operation that causes them, after
// it took effect, in the IDE's order, and only to the event objects that are held and asked for
// that project or designer.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include "IdeFilesTestSupport.h"
#include "platform/vbide/model/CodePanes.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/VBControls.h"

namespace vbide::ide_testing {
namespace {

using files_testing::ScratchFolder;
using files_testing::Spit;
using Lines = std::vector<std::string>;

class IdeEvents : public IdeTest {
protected:
    // Two saved projects (Billing with modMain, Ledger with modBooks) and a group that starts Ledger.
    void WriteProjects() {
        Spit(dir_ / "Billing.vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n");
        Spit(dir_ / "modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n");
        Spit(dir_ / "Ledger.vbp", "Type=Exe\r\nModule=modBooks; modBooks.bas\r\nName=\"Ledger\"\r\n");
        Spit(dir_ / "modBooks.bas", "Attribute VB_Name = \"modBooks\"\r\n");
        // The group lists Billing as a project line and Ledger only as its start-up project; the
        // opening test expects both to load, Billing first, with Ledger active at the end.
        Spit(dir_ / "Both.vbg", "VBGROUP 5.0\r\nProject=Billing.vbp\r\nStartupProject=Ledger.vbp\r\n");
    }
    ScratchFolder dir_;
};

// Each step's lines are taken from the log before the next step, so each expectation sees only
// that step's events.
TEST_F(IdeEvents, OpeningProjectsAndGroups) {
    WriteProjects();
    Start(VBE::Create());
    EventLog log(*ide().Events());
    user().OpenProject(dir_ / "Billing.vbp");
    EXPECT_EQ(log.Take(), (Lines{"project added Billing", "project activated Billing"}));
    user().CloseAll();
    EXPECT_EQ(log.Take(), (Lines{"project removed Billing"}));
    // Opening the group raises both adds before any activation: Billing is activated first, then
    // Ledger, its start-up project.
    user().OpenProject(dir_ / "Both.vbg");
    EXPECT_EQ(log.Take(), (Lines{"project added Billing", "project added Ledger", "project activated Billing",
                                 "project activated Ledger"}))
        << "the group's projects come in file order; its start-up project ends active";
}

TEST_F(IdeEvents, ClosingEveryProjectClosesTheGroup) {
    WriteProjects();
    Start(VBE::Create());
    user().OpenProject(dir_ / "Both.vbg");
    EXPECT_NE(vbe_->VBProjects()->GroupFileName(), "");
    user().CloseAll();
    // CloseAll must clear the group file name, so a later Save All cannot write over the old group
    // file.
    EXPECT_EQ(vbe_->VBProjects()->GroupFileName(), "") << "a later save must not overwrite the old group";
}

TEST_F(IdeEvents, AddingAndClosingProjects) {
    Start(IdeBuilder().project("Billing").project("Ledger").build());
    EventLog log(*ide().Events());
    // A new Standard EXE comes with one form. It is added before the new project is activated, and
    // the project then stays active.
    const auto added = user().AddProject(vbext_pt_StandardExe);
    EXPECT_EQ(log.Take(), (Lines{"project added Project1", "component added Form1", "project activated Project1"}));
    EXPECT_EQ(added->VBComponents()->Count(), 1);
    // Closing the active Project1 makes Billing, the first project left, active again.
    user().CloseProject(added);
    EXPECT_EQ(log.Take(), (Lines{"project removed Project1", "project activated Billing"}));
    user().CloseProject(project("Ledger"));
    EXPECT_EQ(log.Take(), (Lines{"project removed Ledger"})) << "closing an inactive project activates nothing";
}

TEST_F(IdeEvents, RenamingProjectsAndComponents) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    EventLog log(*ide().Events());
    user().RenameProject(project("Billing"), "Ledger");
    // Renaming a project to its current name raises nothing, so the log shows only two renames.
    user().RenameProject(project("Ledger"), "Ledger");
    user().RenameComponent(component("Ledger", "modMain"), "modStart");
    EXPECT_EQ(log.Take(), (Lines{"project renamed Billing -> Ledger", "component renamed modMain -> modStart"}));
    // The IDE refuses both names by throwing vb::Error, and the name stays as it was.
    EXPECT_THROW(user().RenameProject(project("Ledger"), "1bad"), vb::Error);
    EXPECT_THROW(user().RenameComponent(component("Ledger", "modStart"), "no good"), vb::Error);
    EXPECT_TRUE(log.Lines().empty()) << "a refused rename raises nothing";
}

TEST_F(IdeEvents, AddingRemovingSelectingAndActivatingComponents) {
    Start(IdeBuilder().project("Billing").module("modMain").project("Ledger").build());
    EventLog log(*ide().Events());
    // Billing is already the active project, so adding to it raises no project activation; a new
    // module is selected, activated, and opened in a code pane.
    const auto module = user().AddComponent(project("Billing"), vbext_ct_StdModule);
    EXPECT_EQ(log.Take(), (Lines{"component added Module1", "component selected Module1", "component activated Module1"}));
    EXPECT_EQ(ide().ActiveCodePane()->CodeModule(), module->CodeModule()) << "a new module opens in its code window";

    // Adding to Ledger raises "project activated Ledger" between the add and the selection, and a
    // new form opens in its designer.
    const auto form = user().AddComponent(project("Ledger"), vbext_ct_VBForm);
    EXPECT_EQ(log.Take(), (Lines{"component added Form1", "project activated Ledger", "component selected Form1",
                                 "component activated Form1"}));
    EXPECT_TRUE(ide().DesignerWindow(form, false)) << "a new form opens in its designer";

    // Selecting a component of an inactive project activates that project first. Activate then
    // raises only the component's own event.
    component("Billing", "modMain")->Select();
    EXPECT_EQ(log.Take(), (Lines{"project activated Billing", "component selected modMain"}));
    EXPECT_EQ(vbe_->SelectedVBComponent(), component("Billing", "modMain"));
    component("Billing", "modMain")->Activate();
    EXPECT_EQ(log.Take(), (Lines{"component activated modMain"}));
    EXPECT_EQ(ide().ActiveCodePane()->CodeModule(), component("Billing", "modMain")->CodeModule());

    user().RemoveComponent(module);
    EXPECT_EQ(log.Take(), (Lines{"component removed Module1"}));
    // Before removal there were two panes, Module1's and modMain's. One is left, because removing
    // a component closes its code window.
    EXPECT_EQ(ide().CodePanes()->Count(), 1) << "the removed module's code window closed";
}

// Calls made straight on the object model raise the same lines as the user's commands, in the same
// order.
TEST_F(IdeEvents, TheObjectModelsOwnChangesRaiseTheSameEvents) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    EventLog log(*ide().Events());
    const auto c = project("Billing")->VBComponents()->Add(vbext_ct_ClassModule);
    c->SetName("CThing");
    project("Billing")->VBComponents()->Remove(c);
    project("Billing")->SetName("Ledger");
    const auto p = vbe_->VBProjects()->Add(vbext_pt_ActiveXDll);
    vbe_->SetActiveVBProject(p);
    // Removing the active project makes Ledger (Billing renamed) active again, just as closing it
    // in the IDE would.
    vbe_->VBProjects()->Remove(p);
    EXPECT_EQ(log.Take(), (Lines{"component added Class1", "component renamed Class1 -> CThing", "component removed CThing",
                                 "project renamed Billing -> Ledger", "project added Project1",
                                 "project activated Project1", "project removed Project1", "project activated Ledger"}));
}

TEST_F(IdeEvents, SinksHearOnlyTheirProjectAndOnlyWhileHeld) {
    Start(IdeBuilder().project("Billing").module("modMain").project("Ledger").module("modBooks").build());
    auto billing = ide().Events()->VBComponentsEvents(project("Billing"));
    std::vector<std::string> heard;
    // billing was asked for with Billing's project, so it hears only renames made there. all was
    // asked for with nullptr and hears every project.
    auto c1 = billing->ItemRenamed.Connect([&](VBComponentPtr c, std::string) { heard.push_back(c->Name()); });
    auto all = ide().Events()->VBComponentsEvents(nullptr);
    auto c2 = all->ItemRenamed.Connect([&](VBComponentPtr c, std::string) { heard.push_back("all " + c->Name()); });
    user().RenameComponent(component("Ledger", "modBooks"), "modLedger");
    user().RenameComponent(component("Billing", "modMain"), "modStart");
    // Ledger's rename reaches only the all sink. Billing's rename reaches billing first, because
    // it was asked for first.
    EXPECT_EQ(heard, (Lines{"all modLedger", "modStart", "all modStart"})) << "sinks hear in the order they were asked for";

    heard.clear();
    // The connection c1 is still held, but releasing the event object stops its events: only the
    // all sink hears the next rename.
    billing.reset();  // the add-in lets its event object go
    user().RenameComponent(component("Billing", "modStart"), "modMain");
    EXPECT_EQ(heard, (Lines{"all modMain"}));

    auto projects = ide().Events()->VBProjectsEvents();
    int removed = 0;
    auto c3 = projects->ItemRemoved.Connect([&](VBProjectPtr) { ++removed; });
    // The same holds for project events: with the event object released, the close is not heard,
    // even though c3 is still connected.
    projects.reset();
    user().CloseProject(project("Ledger"));
    EXPECT_EQ(removed, 0);
}

TEST_F(IdeEvents, ControlEventsFilterByProjectAndDesigner) {
    Start(IdeBuilder()
              .project("Billing")
              .form("frmMain", "", {Ctl("VB.CommandButton", "cmdOK"), Ctl("VB.TextBox", "txtName", 0)})
              .form("frmOther", "", {Ctl("VB.Label", "lblInfo")})
              .project("Ledger")
              .form("frmBooks", "", {Ctl("VB.Label", "lblBooks")})
              .build());
    const auto main = component("Billing", "frmMain")->Designer();
    // ofMain hears only frmMain's controls; ofBilling (designer nullptr) hears every designer of
    // Billing, and no sink hears Ledger.
    auto ofMain = ide().Events()->VBControlsEvents(project("Billing"), main);
    auto ofBilling = ide().Events()->VBControlsEvents(project("Billing"), nullptr);
    EventLog log(*ide().Events());
    std::vector<std::string> heard;
    auto c1 = ofMain->ItemRenamed.Connect([&](VBControlPtr c, std::string, long) { heard.push_back("main " + c->Name()); });
    auto c2 = ofBilling->ItemRenamed.Connect([&](VBControlPtr c, std::string, long) { heard.push_back("billing " + c->Name()); });

    user().RenameControl(component("Billing", "frmMain"), main->VBControls()->Item("txtName"), "txtCustomer");
    user().RenameControl(component("Billing", "frmOther"), component("Billing", "frmOther")->Designer()->VBControls()->Item("lblInfo"), "lblHint");
    user().RenameControl(component("Ledger", "frmBooks"), component("Ledger", "frmBooks")->Designer()->VBControls()->Item("lblBooks"), "lblLedger");
    EXPECT_EQ(heard, (Lines{"main txtCustomer", "billing txtCustomer", "billing lblHint"}));
    EXPECT_EQ(log.Take(), (Lines{"control renamed txtName(0) -> txtCustomer", "control renamed lblInfo(-1) -> lblHint",
                                 "control renamed lblBooks(-1) -> lblLedger"}));

    // The designer must belong to the project it is asked for with; Billing's designer with Ledger
    // throws.
    EXPECT_THROW(ide().Events()->VBControlsEvents(project("Ledger"), main), vb::Error)
        << "a designer of another project";
}

TEST_F(IdeEvents, RenamingAControlChangesTheDesignerAndTheFileButNotTheCode) {
    Start(IdeBuilder()
              .project("Billing")
              .form("frmMain", "Private Sub cmdOK_Click()\r\nEnd Sub\r\n", {Ctl("VB.CommandButton", "cmdOK")})
              .build());
    const auto form = component("Billing", "frmMain");
    const auto ok = form->Designer()->VBControls()->Item("cmdOK");
    // Renaming a control renames the same control object, which the designer then finds under its
    // new name.
    user().RenameControl(form, ok, "cmdSave");
    EXPECT_EQ(ok->Name(), "cmdSave");
    EXPECT_EQ(form->Designer()->VBControls()->Item("cmdSave"), ok);
    const std::string text = form->FileText();
    EXPECT_NE(text.find("Begin VB.CommandButton cmdSave"), std::string::npos);
    // "cmdOK " with its trailing space matches only a control declaration, not the handler name
    // cmdOK_Click that must stay.
    EXPECT_EQ(text.find("cmdOK "), std::string::npos);
    EXPECT_NE(text.find("Private Sub cmdOK_Click()"), std::string::npos) << "handlers keep their names";
    EXPECT_TRUE(form->IsDirty());
    // The IDE refuses the name "frm Main" and throws.
    EXPECT_THROW(user().RenameControl(form, ok, "frm Main"), vb::Error);
}

}  // namespace
}  // namespace vbide::ide_testing
