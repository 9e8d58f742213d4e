// The IDE's built-in commands in its command bars: found by identifier, enabled as the IDE's state
// allows, doing the IDE's work on Execute, and carried by the copies add-ins make.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/model/CodePanes.h"

namespace vbide::ide_testing {
namespace {

using Lines = std::vector<std::string>;

// Adds nothing to IdeTest; it gives the command tests their own suite name, and IdeAddCommands
// builds on it.
class IdeCommands : public IdeTest {};

TEST_F(IdeCommands, EndIsEnabledExactlyWhileTheProgramRuns) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    const auto end = control(kCmdEnd);
    const auto start = control(kCmdStart);
    ASSERT_TRUE(end);
    ASSERT_TRUE(start);
    EXPECT_EQ(end->Id(), kCmdEnd);
    EXPECT_FALSE(end->Enabled());
    EXPECT_TRUE(start->Enabled());
    // TryStep yields the error number the call raised, so this checks that Execute on a disabled
    // command fails with kErrMethodFailed instead of doing nothing quietly.
    EXPECT_EQ(vb::TryStep([&] { end->Execute(); }), office::kErrMethodFailed) << "a disabled command cannot run";

    // Running Start puts the IDE in run mode, which flips the enabled state of every command
    // checked below: End on, and Start, Save Project and Add Form off.
    start->Execute();
    EXPECT_TRUE(ide().RunMode());
    EXPECT_TRUE(end->Enabled());
    EXPECT_FALSE(start->Enabled());
    EXPECT_FALSE(control(kCmdSaveProject)->Enabled()) << "nothing is saved while the program runs";
    EXPECT_FALSE(control(kCmdAddForm)->Enabled());

    // End leaves run mode, and each state goes back to what it was before Start ran.
    end->Execute();
    EXPECT_FALSE(ide().RunMode());
    EXPECT_FALSE(end->Enabled());
    EXPECT_TRUE(start->Enabled());
    EXPECT_TRUE(control(kCmdSaveProject)->Enabled());
}

// VBE::Create() makes an IDE with no project: Start and Save Project are off, Add Project is on,
// and starting the program through the user throws.
TEST_F(IdeCommands, StartNeedsAProject) {
    Start(VBE::Create());
    EXPECT_FALSE(control(kCmdStart)->Enabled());
    EXPECT_FALSE(control(kCmdSaveProject)->Enabled());
    EXPECT_TRUE(control(kCmdAddProject)->Enabled());
    EXPECT_THROW(user().StartProgram(), vb::Error);
    control(kCmdAddProject)->Execute();
    EXPECT_EQ(vbe_->VBProjects()->Count(), 1);
    EXPECT_TRUE(control(kCmdStart)->Enabled());
}

// One row per add command: the command's identifier, the component type it should create, and the
// name the first such component should get.
struct AddCase {
    long id;
    long componentType;
    const char* name;
};

class IdeAddCommands : public IdeCommands, public ::testing::WithParamInterface<AddCase> {};

TEST_P(IdeAddCommands, AddTheirComponentToTheActiveProject) {
    const AddCase& a = GetParam();
    // Ledger is made active after Billing, so the command must add to Ledger, and Item(1) of
    // Ledger is the new component; Billing is left untouched.
    Start(IdeBuilder().project("Billing").project("Ledger").active().build());
    EventLog log(*ide().Events());
    control(a.id)->Execute();
    const auto added = project("Ledger")->VBComponents()->Item(1);
    EXPECT_EQ(added->Type(), a.componentType);
    EXPECT_EQ(added->Name(), a.name);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front(), std::string("component added ") + a.name);
    EXPECT_EQ(vbe_->SelectedVBComponent(), added);
}

// The last argument names each instance after its expected component name, for example
// Ids/IdeAddCommands.Form1.
INSTANTIATE_TEST_SUITE_P(Ids, IdeAddCommands,
                         ::testing::Values(AddCase{kCmdAddForm, vbext_ct_VBForm, "Form1"},
                                           AddCase{kCmdAddModule, vbext_ct_StdModule, "Module1"},
                                           AddCase{kCmdAddMDIForm, vbext_ct_VBMDIForm, "MDIForm1"},
                                           AddCase{kCmdAddClassModule, vbext_ct_ClassModule, "Class1"},
                                           AddCase{kCmdAddUserControl, vbext_ct_UserControl, "UserControl1"},
                                           AddCase{kCmdAddPropertyPage, vbext_ct_PropPage, "PropertyPage1"},
                                           AddCase{kCmdAddUserDocument, vbext_ct_DocObject, "UserDocument1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The MDI form belongs to Ledger, the last project built; the command is on for Billing, off once
// Ledger is active, and off again after it adds Billing's one MDI form.
TEST_F(IdeCommands, AddMdiFormIsDisabledOnceTheProjectHasOne) {
    Start(IdeBuilder().project("Billing").project("Ledger").mdiForm("mdiMain").build());
    EXPECT_TRUE(control(kCmdAddMDIForm)->Enabled());
    user().ActivateProject(project("Ledger"));
    EXPECT_FALSE(control(kCmdAddMDIForm)->Enabled());
    user().ActivateProject(project("Billing"));
    control(kCmdAddMDIForm)->Execute();
    EXPECT_FALSE(control(kCmdAddMDIForm)->Enabled());
}

TEST_F(IdeCommands, ProjectPropertiesRenamesTheProjectOnOk) {
    Start(IdeBuilder().project("Billing").build());
    EventLog log(*ide().Events());
    std::string caption;
    // The script answers the modal form named frmProjectProperties: it reads its caption, types
    // the new name and presses OK.
    script_.OnModal([&](forms::Form& f) {
        caption = f.Caption();
        f.Get<forms::TextBox>("txtProjectName")->Text("Ledger");
        f.Get<forms::CommandButton>("cmdOK")->Value(true);
    }, "frmProjectProperties");
    control(kCmdProjectProperties)->Execute();
    EXPECT_EQ(caption, "Billing - Project Properties");
    EXPECT_EQ(log.Take(), (Lines{"project renamed Billing -> Ledger"}));

    // This second answer presses Cancel after typing a name, so the project keeps the name Ledger
    // and no event is logged.
    script_.OnModal([&](forms::Form& f) {
        f.Get<forms::TextBox>("txtProjectName")->Text("Other");
        f.Get<forms::CommandButton>("cmdCancel")->Value(true);
    });
    control(kCmdProjectProperties)->Execute();
    EXPECT_EQ(vbe_->ActiveVBProject()->Name(), "Ledger");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IdeCommands, SinksHearClicksAndCanCancelTheCommand) {
    // The module holds the one line "abc", so Select All ends its selection at column 4, just past
    // the third character.
    Start(IdeBuilder().project("Billing").module("modMain", "abc\r\n").build());
    user().ViewCode(component("Billing", "modMain"));
    const auto selectAll = control(kCmdSelectAll);
    auto sink = vbe_->Events()->CommandBarEvents(selectAll);
    int clicks = 0;
    bool cancel = false;
    // cancelDefault is set from cancel on each click, so the same handler lets the command run the
    // first time and stops it the second time.
    auto c = sink->Click.Connect([&](office::CommandBarControlPtr ctl, bool&, bool& cancelDefault) {
        EXPECT_EQ(ctl, selectAll);
        ++clicks;
        cancelDefault = cancel;
    });
    long sl, sc, el, ec;
    selectAll->Execute();
    ide().ActiveCodePane()->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(clicks, 1);
    // An end column of 4 means Select All still ran after the handler returned without cancelling.
    EXPECT_EQ(ec, 4) << "the command ran after the sink";

    cancel = true;
    ide().ActiveCodePane()->SetSelection(1, 1, 1, 1);
    selectAll->Execute();
    ide().ActiveCodePane()->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(clicks, 2);
    // The selection was reset to 1,1,1,1 before the click; end column 1 shows the cancelled
    // command never ran.
    EXPECT_EQ(ec, 1) << "the sink cancelled the command";
}

TEST_F(IdeCommands, ACopyOfABuiltInCommandRunsItOncePerClick) {
    Start(IdeBuilder().project("Billing").build());
    const auto bar = ide().CommandBars()->Add("Tools", office::msoBarPopup, false, true);
    // Adding a control with a built-in identifier makes a copy that carries the command's caption
    // and follows its enabled state.
    const auto copy = bar->Controls()->Add(office::msoControlButton, kCmdAddModule, "", {}, true);
    EXPECT_EQ(copy->Caption(), control(kCmdAddModule)->Caption());
    auto sink = vbe_->Events()->CommandBarEvents(copy);
    int clicks = 0;
    auto c = sink->Click.Connect([&](office::CommandBarControlPtr, bool&, bool&) {
        ++clicks;
        // As an add-in's handler does: run the IDE's command by its identifier.
        control(kCmdAddModule)->Execute();
    });
    EXPECT_TRUE(copy->UserClick());
    EXPECT_EQ(clicks, 1);
    // One module after one click means the handler's Execute was the only thing that added a
    // module.
    EXPECT_EQ(project("Billing")->VBComponents()->Count(), 1) << "one click, one module";

    user().StartProgram();
    EXPECT_FALSE(copy->Enabled()) << "the copy follows the command's state";
}

TEST_F(IdeCommands, TheVbeHandsOutTheSessionsObjects) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    // Each VBE accessor must return the session's own object, not a second one.
    EXPECT_EQ(vbe_->CommandBars(), ide().CommandBars());
    EXPECT_EQ(vbe_->Windows(), ide().Windows());
    EXPECT_EQ(vbe_->MainWindow(), ide().MainWindow());
    EXPECT_EQ(vbe_->Events(), ide().Events());
    EXPECT_EQ(vbe_->AddIns(), ide().AddIns());
    EXPECT_EQ(vbe_->DisplayModel(), vbext_dm_MDI);
    EXPECT_EQ(vbe_->ActiveCodePane(), nullptr);
    const auto pane = component("Billing", "modMain")->CodeModule()->CodePane();
    vbe_->SetActiveCodePane(pane);
    EXPECT_EQ(vbe_->ActiveCodePane(), pane);
    EXPECT_EQ(vbe_->CodePanes()->Current(), pane);
    EXPECT_EQ(win::GetFocus(), pane->Window()->hWnd());
    // A VBE that already has a session refuses a second IdeSession::Create.
    EXPECT_THROW(IdeSession::Create(vbe_), vb::Error) << "one session per IDE";
    EXPECT_EQ(ide().CommandBars()->Item("Menu Bar")->Name(), "Menu Bar");
}

TEST_F(IdeCommands, AVbeWithoutASessionStartsOneOnFirstUse) {
    // The VBE is built without Start, so no session exists yet.
    vbe_ = IdeBuilder().project("Billing").build();
    EXPECT_FALSE(vbe_->HasSession());
    // Asking for the main window is what starts the session; the window is then found on the
    // desktop by its class and its design-mode caption.
    ASSERT_TRUE(vbe_->MainWindow());
    EXPECT_TRUE(vbe_->HasSession());
    EXPECT_NE(win::FindWindowA("wndclass_desked_gsk", "Billing - Microsoft Visual Basic [design]"), 0);
    // Stores the session that MainWindow started in the fixture's session_ member.
    session_ = vbe_->Session();
}

}  // namespace
}  // namespace vbide::ide_testing
