/*
 * Checks that IdeBuilder turns a fluent description (a project, a standard module with code, a
 * form with nested controls) into a VBE whose object model reports components in the order added,
 * the module's code lines and the designer's controls.
 */
#include <gtest/gtest.h>

#include "tests/support/IdeBuilder.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

// The frame holds two OptionButtons sharing the name optKind with indexes 0 and 1, making a
// control array.
TEST(IdeBuilder, BuildsProjectWithModuleCodeAndFormControls) {
    auto ide = IdeBuilder()
                   .project("Billing")
                   .module("modMain", "Sub Main()\r\nEnd Sub\r\n")
                   .form("frmMain", "Private Sub Form_Load()\r\nEnd Sub\r\n",
                         {Ctl("VB.CommandButton", "cmdOK"),
                          Ctl("VB.Frame", "fraKind",
                              {Ctl("VB.OptionButton", "optKind", 0), Ctl("VB.OptionButton", "optKind", 1)})})
                   .build();
    ASSERT_EQ(ide->VBProjects()->Count(), 1);
    auto project = ide->ActiveVBProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->Name(), "Billing");
    EXPECT_EQ(project->Type(), vbext_pt_StandardExe);
    EXPECT_EQ(project->FileName(), "");
    auto components = project->VBComponents();
    ASSERT_EQ(components->Count(), 2);
    EXPECT_EQ(components->Item(1)->Name(), "modMain");
    EXPECT_EQ(components->Item(1)->Type(), vbext_ct_StdModule);
    // A trailing CRLF adds no third line, and Lines joins the two lines without one.
    EXPECT_EQ(components->Item(1)->CodeModule()->CountOfLines(), 2);
    EXPECT_EQ(components->Item(1)->CodeModule()->Lines(1, 2), "Sub Main()\r\nEnd Sub");
    // The form is found by its name in capitals, so lookup ignores case.
    auto form = components->Item("FRMMAIN");
    EXPECT_EQ(form->Type(), vbext_ct_VBForm);
    auto controls = form->Designer()->VBControls();
    // Four controls: cmdOK, fraKind and both optKind members, so nested controls are counted flat.
    ASSERT_EQ(controls->Count(), 4);
    EXPECT_EQ(controls->Item("cmdOK")->ClassName(), "CommandButton");
    EXPECT_EQ(controls->Item("optKind", 1)->Index(), 1);
    // A standard module has no designer, and asking for one fails with kErrObjectRequired.
    EXPECT_EQ(vb::TryStep([&] { components->Item(1)->Designer(); }), vb::kErrObjectRequired);
}

}  // namespace
}  // namespace vbide
