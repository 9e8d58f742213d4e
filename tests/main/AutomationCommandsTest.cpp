// The four code-automation commands: what they ask the dialog, which procedures each scope walks,
// what the progress windows show, and that the code comes back as it was after insert and remove.
#include <gtest/gtest.h>

#include "SuiteMenuFixture.h"
#include "main/FProgress.h"
#include "main/FProgressG.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/vbide/model/Window.h"
#include "shared/DBPanel.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Three procedures after an Option Explicit line: Alpha and the Get and Let of Size, which a walk
// counts as two separate procedures, so the project scope puts three markers here.
constexpr const char* kBillingA =
    "Option Explicit\r\n"
    "Public Sub Alpha()\r\n"
    "    x = 1\r\n"
    "End Sub\r\n"
    "Public Property Get Size() As Long\r\n"
    "    Size = 1\r\n"
    "End Property\r\n"
    "Public Property Let Size(v As Long)\r\n"
    "    x = v\r\n"
    "End Property\r\n";
// The module the code window shows, with two procedures; the caret sits in Alpha, so the procedure
// scope reaches only Alpha and the module scope reaches Alpha and Beta.
constexpr const char* kBillingB =
    "Public Sub Alpha()\r\n"
    "    y = 2\r\n"
    "End Sub\r\n"
    "Private Function Beta() As Long\r\n"
    "    Beta = 2\r\n"
    "End Function\r\n";
// No walk started from Billing's code window reaches this module, so its count stays 0 in every
// case below.
constexpr const char* kPayrollA =
    "Public Sub Alpha()\r\n"
    "    z = 3\r\n"
    "End Sub\r\n";
// The first line of each inserted handler; counting it tells how many procedures received one.
constexpr const char* kMarker = "' QVErrorHandler begin";

// Counts every match, overlapping ones included, because the search resumes one character after
// the last hit: Count("aaa", "aa") is 2. An empty `what` matches at each position and gives size()
// + 1.
long Count(const std::string& text, const std::string& what) {
    long n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Two projects.  The code window shows Billing's modB with the caret in Alpha, while the IDE's
// selected component is Billing's modA, which has an Alpha of its own; Payroll has one too.
class AutomationCommandsTest : public SuiteMenuTest {
protected:
    // The view comes first and the component selection second, so the caret (modB) and the
    // selected component (modA) differ; the ASSERT makes sure of that, so a test can tell which of
    // the two a command follows.
    void StartTwoProjects() {
        Start(IdeBuilder()
                  .project("Billing")
                  .module("modA", kBillingA)
                  .module("modB", kBillingB)
                  .module("modEmpty", "")
                  .relatedDocument("notes.txt")
                  .resourceFile("Billing.res")
                  .active()
                  .project("Payroll")
                  .module("modA", kPayrollA)
                  .build());
        ConnectAtStartup();
        user().ViewCode(component("Billing", "modB"))->SetSelection(2, 5, 2, 5);
        user().SelectComponent(component("Billing", "modA"));
        ASSERT_EQ(ide().VBE()->SelectedVBComponent()->Name(), "modA");
    }
    // Every entry is looked up under the suite's own menu; a missing entry fails with its name.
    void Pick(const std::string& entry) {
        ASSERT_TRUE(ide().CommandBars()->Item("Menu Bar")->UserPick("Quorvane > " + entry)) << entry;
    }
    // The order matches ScopeWalk::handlers, so the two vectors compare directly.
    std::vector<long> Handlers() {
        return {Count(Code("Billing", "modA"), kMarker), Count(Code("Billing", "modB"), kMarker),
                Count(Code("Payroll", "modA"), kMarker)};
    }
};

// One case: the value given to the dialog's scope, the expected marker counts and the expected
// repaints in order, which is empty when no progress window appears.
struct ScopeWalk {
    short scope;
    std::vector<long> handlers;  // Billing.modA, Billing.modB, Payroll.modA
    std::vector<std::string> progress;
};

class ScopeWalkTest : public AutomationCommandsTest, public ::testing::WithParamInterface<ScopeWalk> {};

TEST_P(ScopeWalkTest, EachScopeWalksTheCodeWindowsProcedureModuleOrProject) {
    StartTwoProjects();
    dialogs_->scope = GetParam().scope;
    Pick("Insert Error Handlers/Line Numbers");
    EXPECT_EQ(Handlers(), GetParam().handlers);
    EXPECT_EQ(script_.Repaints(), GetParam().progress);

    // Removing over the same scope gives every procedure back as it was, apart from the error
    // trap that the remover leaves switched off.
    Pick("Remove Error Handlers/Line Numbers");
    // No marker is left after removal at any scope.
    EXPECT_EQ(Handlers(), (std::vector<long>{0, 0, 0}));
    // Payroll lies outside every scope, so not even the switched-off trap is written there.
    EXPECT_EQ(Count(Code("Payroll", "modA"), "On Error"), 0);
}

// Scope 1 handles only the caret's procedure and shows no window. Scope 2 handles modB's two
// procedures under FProgress (0/2, then 2/2). Scope 3 handles Billing's five components (three
// modules, the document and the resource file) under FProgressG, whose component bar ends at 5/5.
// Test names become Scope1, Scope2 and Scope3.
INSTANTIATE_TEST_SUITE_P(
    Scopes, ScopeWalkTest,
    ::testing::Values(
        ScopeWalk{1, {0, 1, 0}, {}},
        ScopeWalk{2,
                  {0, 2, 0},
                  {"FProgress [Inserting error handlers...] pbrMain=0/2",
                   "FProgress [Inserting error handlers...] pbrMain=2/2"}},
        // Related documents and resource files count on the component bar, their member bar full.
        ScopeWalk{3,
                  {3, 2, 0},
                  {"FProgressG [Inserting error handlers...] pbrComp=0/5 pbrMain=0/100",
                   "FProgressG [Inserting error handlers...] pbrComp=0/5 pbrMain=0/100",
                   "FProgressG [Inserting error handlers...] pbrComp=1/5 pbrMain=2/2",
                   "FProgressG [Inserting error handlers...] pbrComp=1/5 pbrMain=0/2",
                   "FProgressG [Inserting error handlers...] pbrComp=2/5 pbrMain=2/2",
                   "FProgressG [Inserting error handlers...] pbrComp=2/5 pbrMain=0/2",
                   "FProgressG [Inserting error handlers...] pbrComp=3/5 pbrMain=0/2",
                   "FProgressG [Inserting error handlers...] pbrComp=3/5 pbrMain=0/2",
                   "FProgressG [Inserting error handlers...] pbrComp=4/5 pbrMain=2/2",
                   "FProgressG [Inserting error handlers...] pbrComp=4/5 pbrMain=0/2",
                   "FProgressG [Inserting error handlers...] pbrComp=5/5 pbrMain=2/2"}}),
    [](const ::testing::TestParamInfo<ScopeWalk>& info) { return "Scope" + std::to_string(info.param.scope); });

// Another project made active (a click in the project window) leaves the code window where it
// was: "the current project" is still the one whose code the user sees, as for the other scopes.
TEST_F(AutomationCommandsTest, EveryScopeFollowsTheCodeWindowNotTheActiveProject) {
    StartTwoProjects();
    user().ActivateProject(project("Payroll"));
    ASSERT_EQ(ide().VBE()->ActiveVBProject()->Name(), "Payroll");
    // The same counts as in the ScopeWalk cases, so making Payroll active changes nothing; Payroll
    // stays at 0 for every scope.
    const std::pair<short, std::vector<long>> walks[] = {{1, {0, 1, 0}}, {2, {0, 2, 0}}, {3, {3, 2, 0}}};
    for (const auto& [scope, handlers] : walks) {
        dialogs_->scope = scope;
        Pick("Insert Error Handlers/Line Numbers");
        EXPECT_EQ(Handlers(), handlers) << "scope " << scope;
        // Removing before the next scope makes each pass start from the original code; without it
        // the counts would add up.
        Pick("Remove Error Handlers/Line Numbers");
        EXPECT_EQ(Handlers(), (std::vector<long>{0, 0, 0})) << "scope " << scope;
    }
}

// The progress bars sit in the suite's bordered panel, thin sunken and opaque.
TEST_F(AutomationCommandsTest, ProgressBarsSitInTheBorderedPanel) {
    // Both forms are built on their own, without an IDE, so only their controls are checked.
    core::FProgress one;
    core::FProgressG two;
    for (forms::Form* form : {static_cast<forms::Form*>(&one), static_cast<forms::Form*>(&two)}) {
        int panels = 0;
        for (const auto& c : form->Controls()) {
            // A prefix test: only controls whose name begins with "DBPanel" are counted.
            if (c->Name().rfind("DBPanel", 0) != 0) continue;
            ++panels;
            const auto panel = std::dynamic_pointer_cast<shared::DBPanel>(c);
            // A control with a panel's name but another type fails with its type name; it still
            // counts toward the panel total.
            if (!panel) {
                ADD_FAILURE() << form->Name() << "." << c->Name() << " is a " << c->TypeName();
                continue;
            }
            EXPECT_EQ(panel->BorderType(), shared::dbBorderSunken);
            EXPECT_EQ(panel->BackStyle(), 1);
        }
        // One panel is expected in FProgress and two in FProgressG.
        EXPECT_EQ(panels, form == &one ? 1 : 2) << form->Name();
    }
}

TEST_F(AutomationCommandsTest, DialogIsOfferedTheCaretsContext) {
    StartTwoProjects();
    // The fake dialog is cancelled, so each command only records what it was offered.
    dialogs_->begin = false;
    scrivener().SetQUORVCPBuffer("kept");
    Pick("Insert Error Handlers/Line Numbers");
    Pick("Remove Error Handlers/Line Numbers");
    Pick("Insert Custom Code");
    Pick("Remove Custom Code");
    // Outside every procedure: no member name; no code window: no line either.
    user().ViewCode(component("Billing", "modA"))->SetSelection(1, 1, 1, 1);
    Pick("Insert Custom Code");
    // Closing both code windows leaves no active pane for the last pick.
    for (const char* name : {"modA", "modB"}) user().ViewCode(component("Billing", name))->Window()->Close();
    ASSERT_EQ(ide().ActiveCodePane(), nullptr);
    Pick("Remove Custom Code");
    EXPECT_EQ(dialogs_->shown, (std::vector<std::string>{"InsertEH 5 2 kept", "RemoveEH 5 2", "InsertCC 5 2 kept",
                                                         "RemoveCC 5 2", "InsertCC 0 1 kept", "RemoveCC 0 0"}));
    // Cancelled: nothing changed, nothing shown.
    EXPECT_EQ(Code("Billing", "modB"), kBillingB);
    EXPECT_EQ(scrivener().QUORVCPBuffer(), "kept");
    EXPECT_TRUE(script_.Repaints().empty());
}

TEST_F(AutomationCommandsTest, TextCopiedIntoTheDialogsBufferIsKeptOnBegin) {
    StartTwoProjects();
    scrivener().SetQUORVCPBuffer("before");
    dialogs_->copiedIntoBuffer = "copied in the dialog";
    Pick("Insert Custom Code");
    // On Begin, what the dialog copied into its buffer replaces the earlier buffer text.
    EXPECT_EQ(scrivener().QUORVCPBuffer(), "copied in the dialog");
}

TEST_F(AutomationCommandsTest, BothPartsGoInAndComeOutOfEveryProcedureOfTheComponent) {
    StartTwoProjects();
    dialogs_->scope = 2;
    // Both parts are chosen: error handlers and line numbers together.
    dialogs_->first = dialogs_->second = true;
    Pick("Insert Error Handlers/Line Numbers");
    const std::string inserted = Code("Billing", "modB");
    EXPECT_EQ(Count(inserted, kMarker), 2);
    // Each of the two procedures gets its handler line numbered 10.
    EXPECT_EQ(Count(inserted, "10:     On Error Goto ErrHandler"), 2) << inserted;
    // With both parts chosen, the caption names both.
    EXPECT_EQ(script_.Repaints().front(), "FProgress [Inserting error handlers/line numbers...] pbrMain=0/2");

    Pick("Remove Error Handlers/Line Numbers");
    // Removal leaves one "On Error Goto 0" per procedure and nothing else of what was inserted.
    EXPECT_EQ(Code("Billing", "modB"),
              "Public Sub Alpha()\r\n"
              "    On Error Goto 0\r\n"
              "    y = 2\r\n"
              "End Sub\r\n"
              "Private Function Beta() As Long\r\n"
              "    On Error Goto 0\r\n"
              "    Beta = 2\r\n"
              "End Function\r\n");
    EXPECT_EQ(script_.Repaints().back(), "FProgress [Removing error handlers/line numbers...] pbrMain=2/2");
}

// eh and ln go to the dialog's first and second choice; the captions are the expected progress
// captions for the insert and the remove.
struct Parts {
    bool eh, ln;
    const char* insertCaption;
    const char* removeCaption;
};

class CaptionTest : public AutomationCommandsTest, public ::testing::WithParamInterface<Parts> {};

TEST_P(CaptionTest, ProgressWindowNamesWhatIsDone) {
    StartTwoProjects();
    dialogs_->scope = 2;
    dialogs_->first = GetParam().eh;
    dialogs_->second = GetParam().ln;
    Pick("Insert Error Handlers/Line Numbers");
    Pick("Remove Error Handlers/Line Numbers");
    // Each command repaints twice, at the start and at the end, so entry 0 is the insert's start
    // and entry 2 is the remove's start.
    ASSERT_EQ(script_.Repaints().size(), 4u);
    EXPECT_EQ(script_.Repaints()[0], std::string("FProgress [") + GetParam().insertCaption + "] pbrMain=0/2");
    EXPECT_EQ(script_.Repaints()[2], std::string("FProgress [") + GetParam().removeCaption + "] pbrMain=0/2");
    // Whatever parts were chosen, no "10: " label survives the removal.
    EXPECT_EQ(Count(Code("Billing", "modB"), "10: "), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CaptionTest,
    ::testing::Values(Parts{true, false, "Inserting error handlers...", "Removing error handlers..."},
                      Parts{false, true, "Inserting line numbers...", "Removing line numbers..."},
                      // Neither part chosen: the walk still runs, under the window's own caption.
                      Parts{false, false, "FProgress", "FProgress"}));

TEST_F(AutomationCommandsTest, LineNumbersOutOfRangeLeaveTheErrorHandlersToGoIn) {
    StartTwoProjects();
    dialogs_->first = dialogs_->second = true;
    // A base too large for line numbers: the handler still goes in while no label does.
    dialogs_->base = "99999999999";
    Pick("Insert Error Handlers/Line Numbers");
    const std::string code = Code("Billing", "modB");
    EXPECT_EQ(Count(code, kMarker), 1);
    EXPECT_EQ(Count(code, "10: "), 0);
}

// A procedure an insertion cannot serve stays as it was; the user is told how many and why once the
// walk is over, and nothing is said when every procedure took it.
TEST_F(AutomationCommandsTest, ProceduresLeftOutAreCountedAtTheEnd) {
    StartTwoProjects();
    dialogs_->scope = 2;
    dialogs_->where = 3;
    dialogs_->line = 999;
    Pick("Insert Custom Code");
    EXPECT_EQ(Code("Billing", "modB"), kBillingB);
    dialogs_->line = 1;
    Pick("Insert Custom Code");

    dialogs_->first = dialogs_->second = true;
    // With a step of 5, the third number would be 2147483650, past 2147483647, the largest signed
    // 32-bit value, so both procedures fail the numbering.
    dialogs_->base = "2147483640";
    dialogs_->step = "5";
    Pick("Insert Error Handlers/Line Numbers");
    // The second run finds the handlers from the first run already present and the numbers still
    // out of range, so it reports both.
    Pick("Insert Error Handlers/Line Numbers");
    std::vector<std::string> told;
    for (const auto& call : script_.MsgBoxes()) {
        told.push_back(call.box.prompt);
        // The IDE gives an add-in's box no title of its own: this one names the menu it came from.
        EXPECT_EQ(call.box.title, "Quorvane");
    }
    // One box per run. A run with two kinds of left-out procedures joins them with CRLF into a
    // single message.
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Custom code: 2 procedures were left out (shorter than the line to insert at: 2).",
                        "Line numbers: 2 procedures were left out (numbers out of range: 2).",
                        "Error handlers: 2 procedures were left out (has a handler already: 2).\r\n"
                        "Line numbers: 2 procedures were left out (numbers out of range: 2)."}));
}

// modEmpty has no procedures, so no progress window is shown and its code stays empty.
TEST_F(AutomationCommandsTest, ComponentWithoutMembersShowsNoWindow) {
    StartTwoProjects();
    user().ViewCode(component("Billing", "modEmpty"));
    dialogs_->scope = 2;
    Pick("Insert Custom Code");
    EXPECT_TRUE(script_.Repaints().empty());
    EXPECT_EQ(Code("Billing", "modEmpty"), "");
}

TEST_F(AutomationCommandsTest, CustomCodeGoesInAndOutByItsNumber) {
    StartTwoProjects();
    dialogs_->scope = 3;
    Pick("Insert Custom Code");
    // The project scope reaches the five procedures of Billing and none of Payroll's.
    EXPECT_EQ(Count(Code("Billing", "modA"), "' custom"), 3);  // Alpha, Size Get, Size Let
    EXPECT_EQ(Count(Code("Billing", "modB"), "' custom"), 2);
    EXPECT_EQ(Code("Payroll", "modA"), kPayrollA);
    EXPECT_EQ(script_.Repaints().front(), "FProgressG [Inserting custom code...] pbrComp=0/5 pbrMain=0/100");

    // The inserted block carries number 7, as the removal with 7 below shows.
    dialogs_->id = 8;  // another block's number takes nothing out
    Pick("Remove Custom Code");
    EXPECT_EQ(Count(Code("Billing", "modB"), "' custom"), 2);
    dialogs_->id = 7;
    Pick("Remove Custom Code");
    EXPECT_EQ(Code("Billing", "modA"), kBillingA);
    EXPECT_EQ(Code("Billing", "modB"), kBillingB);
    // After removal with 7, both modules match their originals byte for byte.
    EXPECT_EQ(script_.Repaints().back(), "FProgressG [Removing custom code...] pbrComp=5/5 pbrMain=2/2");
}

// The same commands with the code assistant's own dialogs, answered as a user answers them.
TEST_F(AutomationCommandsTest, TheAssistantsDialogsDriveTheCommands) {
    // The real forms are shown here. Each OnModal answer is bound to one form by name, and `begin`
    // picks the scope option by index and presses Start.
    realDialogs_ = true;
    StartTwoProjects();
    const auto begin = [](forms::Form& dialog, int scope) {
        dialog.Get<forms::OptionButton>("optScope", scope)->Value(true);
        dialog.Get<forms::CommandButton>("cmdStart")->Press();
    };
    script_.OnModal(
        [&](forms::Form& dialog) {
            dialog.Get<forms::CheckBox>("chkLN")->Value(forms::vbChecked);
            begin(dialog, 1);
        },
        "FEHInsert");
    Pick("Insert Error Handlers/Line Numbers");
    // Option index 1 is the module scope: modB's two procedures.
    EXPECT_EQ(Handlers(), (std::vector<long>{0, 2, 0}));
    EXPECT_EQ(script_.Repaints().back(), "FProgress [Inserting error handlers/line numbers...] pbrMain=2/2");

    script_.OnModal(
        [&](forms::Form& dialog) {
            dialog.Get<forms::CheckBox>("chkEH")->Value(forms::vbChecked);
            dialog.Get<forms::CheckBox>("chkLN")->Value(forms::vbChecked);
            // Index 2 is the project scope, which clears every handler and label in Billing.
            begin(dialog, 2);
        },
        "FEHRemove");
    Pick("Remove Error Handlers/Line Numbers");
    EXPECT_EQ(Handlers(), (std::vector<long>{0, 0, 0}));
    EXPECT_EQ(Count(Code("Billing", "modB"), "10: "), 0);

    script_.OnModal(
        [&](forms::Form& dialog) {
            dialog.Get<forms::TextBox>("txtCode")->Text("' from the dialog");
            dialog.Get<forms::TextBox>("txtID")->Text("5");
            // Index 0 is the caret's procedure, so the block goes into modB's Alpha alone.
            begin(dialog, 0);
        },
        "FCCInsert");
    Pick("Insert Custom Code");
    EXPECT_EQ(Count(Code("Billing", "modB"), "' from the dialog"), 1);
    EXPECT_EQ(Count(Code("Billing", "modA"), "' from the dialog"), 0);

    script_.OnModal(
        [&](forms::Form& dialog) {
            dialog.Get<forms::TextBox>("txtID")->Text("5");
            begin(dialog, 0);
        },
        "FCCRemove");
    Pick("Remove Custom Code");
    EXPECT_EQ(Count(Code("Billing", "modB"), "' from the dialog"), 0);
    // Every registered answer was used, so each of the four dialogs really appeared.
    EXPECT_EQ(script_.Unused(), 0u);
}

}  // namespace
}  // namespace core_test
