// Renaming a control in a form designer renames its uses in the form's code.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "scrivener/Scrivener.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"

namespace core_test {
namespace {

using vbide::Ctl;
using vbide::IdeBuilder;

// Text1 appears as an event procedure prefix, a member access, a plain reference and in upper case
// (TEXT1). MyText1_Change and Text10 contain the name without being uses of it.
const char* const kFormCode =
    "Private Sub Text1_Click()\r\n"
    "    Text1.Text = \"\"\r\n"
    "    Set c = Text1\r\n"
    "    MyText1_Change\r\n"
    "    Text10.Text = TEXT1.Text\r\n"
    "End Sub\r\n";

// Here the code assistant is the real one, so renames run its search and replace. The other
// components are still recording doubles.
class ControlRenameTest : public CoreTest {
protected:
    // The rename goes through the code assistant's search and replace: the real one, without the code
    // database it opens at start-up.
    class Assistant : public scrivener::Scrivener {
      public:
        // Both are left empty so that no code database is opened or closed.
        void InitCodeAutomation() override {}
        void CloseCodeAutomation() override {}
    };
    // No scrivener double is created by this factory, so oG() resolves through the explorer double
    // instead.
    ControlRenameTest() {
        components_->Register<contracts::Scrivener>(core::kScrivenerProgId,
                                                    [] { return std::make_shared<Assistant>(); });
    }
    // Builds project Billing with form frmMain holding text boxes Text1 and Text10, then runs the
    // full start-up.
    void StartWithForm(const std::string& code = kFormCode) {
        Start(IdeBuilder()
                  .project("Billing")
                  .form("frmMain", code, {Ctl("VB.TextBox", "Text1"), Ctl("VB.TextBox", "Text10")})
                  .build());
        ConnectAtStartup();
    }
    vbide::VBControlPtr Control(const std::string& projectName, const std::string& name) {
        return component(projectName, "frmMain")->Designer()->VBControls()->Item(name);
    }
    std::string Code(const std::string& projectName) {
        const auto code = component(projectName, "frmMain")->CodeModule();
        // Joins all lines and adds a final CRLF so the result compares directly with kFormCode. An
        // empty module gives "".
        return code->CountOfLines() == 0 ? "" : code->Lines(1, code->CountOfLines()) + "\r\n";
    }
    void Rename(const std::string& projectName, const std::string& from, const std::string& to) {
        // The rename goes through the simulated user in the form designer, so the IDE raises its
        // rename event.
        user().RenameControl(component(projectName, "frmMain"), Control(projectName, from), to);
    }
};

// Event procedures, member accesses and plain uses take the new name; a name that only ends in the
// old one (MyText1_Change, Text10) does not; a new name holding the old one is replaced once; a change
// of letter case alone rewrites with the new capitals.
struct RenameCase {
    const char* name;
    const char* code;  // the form's code, or nullptr for kFormCode
    const char* from;
    const char* to;
    const char* expected;
};

class ConfirmedRenameTest : public ControlRenameTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(ConfirmedRenameTest, RewritesEveryUseOfTheControl) {
    const RenameCase& c = GetParam();
    StartWithForm(c.code ? c.code : kFormCode);
    // The queued Yes answers the confirmation box. Exactly one box must appear, and its prompt
    // must contain the new name.
    script_.AnswerMsgBox(forms::vbYes);
    Rename("Billing", c.from, c.to);
    EXPECT_EQ(Code("Billing"), c.expected);
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_NE(script_.MsgBoxes()[0].box.prompt.find(c.to), std::string::npos);
    // The mouse pointer must be back at 0 once the rename ends.
    EXPECT_EQ(win::Screen().MousePointer(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ControlRename, ConfirmedRenameTest,
    ::testing::Values(
        RenameCase{"EventProceduresMemberAccessesAndPlainUses", nullptr, "Text1", "txtName",
                   "Private Sub txtName_Click()\r\n"
                   "    txtName.Text = \"\"\r\n"
                   "    Set c = txtName\r\n"
                   "    MyText1_Change\r\n"
                   "    Text10.Text = txtName.Text\r\n"
                   "End Sub\r\n"},
        RenameCase{"NewNameHoldingTheOldOneIsReplacedOnce", nullptr, "Text1", "Text1_A",
                   "Private Sub Text1_A_Click()\r\n"
                   "    Text1_A.Text = \"\"\r\n"
                   "    Set c = Text1_A\r\n"
                   "    MyText1_Change\r\n"
                   "    Text10.Text = Text1_A.Text\r\n"
                   "End Sub\r\n"},
        RenameCase{"CaseOnlyChangeRewritesWithTheNewCapitals",
                   "Sub text1_Click()\r\n    text1.Text = \"\"\r\nEnd Sub\r\n", "Text1", "TEXT1",
                   "Sub TEXT1_Click()\r\n    TEXT1.Text = \"\"\r\nEnd Sub\r\n"}),
    [](const ::testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

TEST_F(ControlRenameTest, DeclinedDisabledOrIndexOnlyChangesNothing) {
    StartWithForm();
    script_.AnswerMsgBox(forms::vbNo);
    Rename("Billing", "Text1", "txtName");
    EXPECT_EQ(Code("Billing"), kFormCode);

    // Only the index changed: no question at all (none is queued).
    ide().Events()->ControlRenamed(project("Billing"), component("Billing", "frmMain")->Designer(),
                                   Control("Billing", "txtName"), "txtName", 0);

    SaveSetting("AutoReplace", "Enabled", "0");
    Rename("Billing", "Text10", "txtOther");
    EXPECT_EQ(Code("Billing"), kFormCode);
    EXPECT_EQ(script_.MsgBoxes().size(), 1u);
}

TEST_F(ControlRenameTest, WithoutConfirmationTheRenameRunsAtOnce) {
    // With Confirmation at 0, the rename runs without a box. Only Text10 is renamed; TEXT1 on the
    // same line is untouched.
    SaveSetting("AutoReplace", "Confirmation", "0");
    StartWithForm();
    Rename("Billing", "Text10", "txtTotal");
    EXPECT_NE(Code("Billing").find("    txtTotal.Text = TEXT1.Text\r\n"), std::string::npos);
    EXPECT_TRUE(script_.MsgBoxes().empty());
}

TEST_F(ControlRenameTest, ControlOfAnotherProjectRenamesInItsOwnForm) {
    // Both projects have a frmMain with a Text1, and Billing is active. Renaming in Stock must
    // change only Stock's form.
    Start(IdeBuilder()
              .project("Billing").form("frmMain", kFormCode, {Ctl("VB.TextBox", "Text1")}).active()
              .project("Stock").form("frmMain", "Sub Text1_Click()\r\nEnd Sub\r\n", {Ctl("VB.TextBox", "Text1")})
              .build());
    ConnectAtStartup();
    ASSERT_EQ(ide().VBE()->ActiveVBProject()->Name(), "Billing");
    SaveSetting("AutoReplace", "Confirmation", "0");
    Rename("Stock", "Text1", "txtCount");
    EXPECT_EQ(Code("Stock"), "Sub txtCount_Click()\r\nEnd Sub\r\n");
    EXPECT_EQ(Code("Billing"), kFormCode);
}

}  // namespace
}  // namespace core_test
