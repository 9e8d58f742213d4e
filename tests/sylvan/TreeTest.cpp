// The node model: keys, texts, images, levels and lazy filling, for every kind of component and
// member.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace sylvan_test {
namespace {

using vbide::Ctl;
using vbide::IdeBuilder;

// Declarations of several kinds: public and private constants, a variable declared with Dim and
// one with Public, a Declare, and a Public, a Private and a Friend procedure. Each gets its own
// image in the expected listing.
const char* const kTreeModMain =
    "Option Explicit\r\n"
    "Public Const MAXROWS = 10\r\n"
    "Private Const mcName = \"x\"\r\n"
    "Dim mCount As Long\r\n"
    "Public gTotal As Long\r\n"
    "Public Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
    "\r\n"
    "Public Sub Main()\r\n"
    "End Sub\r\n"
    "\r\n"
    "Private Function Calc() As Long\r\n"
    "End Function\r\n"
    "\r\n"
    "Friend Sub Helper()\r\n"
    "End Sub\r\n";

// A class with an event, a private variable and a Property Get and Let pair. The pair shows as a
// single Value node, and Class_Initialize is listed as a private method, not an event.
const char* const kClass =
    "Option Explicit\r\n"
    "Public Event Changed()\r\n"
    "Private mValue As Long\r\n"
    "\r\n"
    "Public Property Get Value() As Long\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Property Let Value(ByVal v As Long)\r\n"
    "End Property\r\n"
    "\r\n"
    "Private Sub Class_Initialize()\r\n"
    "End Sub\r\n";

// With Underscore off, Form_Load and cmdOK_Click (the form has a control named cmdOK) are shown as
// events. Calc_Total and form_load2 stay private methods.
const char* const kForm =
    "Option Explicit\r\n"
    "\r\n"
    "Private Sub Form_Load()\r\n"
    "End Sub\r\n"
    "\r\n"
    "Private Sub cmdOK_Click()\r\n"
    "End Sub\r\n"
    "\r\n"
    "Private Sub Calc_Total()\r\n"
    "End Sub\r\n"
    "\r\n"
    "Private Sub form_load2()\r\n"
    "End Sub\r\n";

// The components are added in this order, so in the project's 1-based component collection the
// related document is item 8 and the resource file item 9.
vbide::VBEPtr EveryKind() {
    return IdeBuilder()
        .project("Billing")
        .module("modMain", kTreeModMain)
        .classModule("CInvoice", kClass)
        .form("frmMain", kForm, {Ctl("VB.CommandButton", "cmdOK")})
        .mdiForm("mdiShell")
        .userControl("ctlAmount")
        .propertyPage("pagAmount")
        .userDocument("docInvoice")
        .relatedDocument("Docs\\README.TXT")
        .resourceFile("Billing.RES")
        .build();
}

// Keys() prints each node as key|text|image. Component keys skip the folder, and member keys are
// project/component/member even for variables inside Vars and Consts. Folders use angle-bracket
// keys and the Collapsed image, and members sort without regard to letter case.
TEST_F(ExplorerTest, EveryKindOfNodeHasItsKeyTextAndImage) {
    SaveSetting("Startup", "Underscore", "0");
    Connect(EveryKind());
    ExpandAll();
    // Documents are keyed by the full path the IDE holds for them.
    const auto& components = *vbe()->VBProjects()->Item("Billing")->VBComponents();
    // The document keys are these full paths, so the test reads them from the IDE rather than
    // writing them out.
    const std::string readme = components.Item(8L)->FileNames(1);
    const std::string res = components.Item(9L)->FileNames(1);
    // README.TXT has ten characters, so this checks that the stored path ends with the document's
    // name before the path is used in the expected keys.
    ASSERT_EQ(readme.substr(readme.size() - 10), "README.TXT");
    EXPECT_EQ(Keys(),
              "Billing|Billing|ProjStandardExe\n"
              "Billing/<Class Modules>|Class Modules|Collapsed\n"
              "Billing/CInvoice|CInvoice|CompClass\n"
              "Billing/CInvoice/Changed|Changed|MembEventPublic\n"
              "Billing/CInvoice/Class_Initialize|Class_Initialize|MembMethodPrivate\n"
              "Billing/CInvoice/Value|Value|MembPropertyPublic\n"
              "Billing/CInvoice/Vars and Consts|Vars and Consts|Collapsed\n"
              "Billing/CInvoice/mValue|mValue|MembVariablePrivate\n"
              "Billing/<Forms>|Forms|Collapsed\n"
              "Billing/frmMain|frmMain|CompForm\n"
              "Billing/frmMain/Calc_Total|Calc_Total|MembMethodPrivate\n"
              "Billing/frmMain/cmdOK_Click|cmdOK_Click|MembEventPrivate\n"
              "Billing/frmMain/Form_Load|Form_Load|MembEventPrivate\n"
              "Billing/frmMain/form_load2|form_load2|MembMethodPrivate\n"
              "Billing/mdiShell|mdiShell|CompMDIForm\n"
              "Billing/<Modules>|Modules|Collapsed\n"
              "Billing/modMain|modMain|CompModule\n"
              "Billing/modMain/Calc|Calc|MembMethodPrivate\n"
              "Billing/modMain/GetTickCount|GetTickCount|MembAPIPublic\n"
              "Billing/modMain/Helper|Helper|MembMethodFriend\n"
              "Billing/modMain/Main|Main|MembMethodPublic\n"
              "Billing/modMain/Vars and Consts|Vars and Consts|Collapsed\n"
              "Billing/modMain/gTotal|gTotal|MembVariablePublic\n"
              "Billing/modMain/MAXROWS|MAXROWS|MembConstantPublic\n"
              "Billing/modMain/mcName|mcName|MembConstantPrivate\n"
              "Billing/modMain/mCount|mCount|MembVariablePrivate\n"
              "Billing/<Property Pages>|Property Pages|Collapsed\n"
              "Billing/pagAmount|pagAmount|CompPropertyPage\n"
              "Billing/<Related Documents>|Related Documents|Collapsed\n"
              "Billing/" + readme + "|README.TXT|CompRDTXT\n"
              "Billing/<Resource Files>|Resource Files|Collapsed\n"
              "Billing/" + res + "|Billing.RES|CompRDRES\n"
              "Billing/<User Controls>|User Controls|Collapsed\n"
              "Billing/ctlAmount|ctlAmount|CompUserControl\n"
              "Billing/<User Documents>|User Documents|Collapsed\n"
              "Billing/docInvoice|docInvoice|CompUserDocument\n");
    // Levels count from 1 at the project: folder 2, component 3, member 4, and a variable one
    // deeper under its group. A null node gives 0.
    EXPECT_EQ(explorer().GetLevel(node("Billing")), 1);
    EXPECT_EQ(explorer().GetLevel(node("Billing/<Forms>")), 2);
    EXPECT_EQ(explorer().GetLevel(node("Billing/modMain/Main")), 4);
    EXPECT_EQ(explorer().GetLevel(node("Billing/modMain/mCount")), 5);
    EXPECT_EQ(explorer().GetLevel(nullptr), 0);
    // For nodes at or below a component the full component is project/component. A folder gives
    // its own key and a project an empty string.
    EXPECT_EQ(explorer().GetFullComponent(node("Billing/modMain/mCount")), "Billing/modMain");
    EXPECT_EQ(explorer().GetFullComponent(node("Billing/modMain/Vars and Consts")), "Billing/modMain");
    EXPECT_EQ(explorer().GetFullComponent(node("Billing/<Forms>")), "Billing/<Forms>");
    EXPECT_EQ(explorer().GetFullComponent(node("Billing")), "");
}

// Each project type has its own image, and a project without components gets no placeholder child.
TEST_F(ExplorerTest, ProjectImagesFollowTheProjectType) {
    Connect(IdeBuilder()
                .project("Exe", vbide::vbext_pt_StandardExe)
                .project("AxExe", vbide::vbext_pt_ActiveXExe)
                .project("AxDll", vbide::vbext_pt_ActiveXDll)
                .project("AxCtl", vbide::vbext_pt_ActiveXControl)
                .build());
    const std::pair<const char*, const char*> cases[] = {{"Exe", "ProjStandardExe"},
                                                         {"AxExe", "ProjActiveXExe"},
                                                         {"AxDll", "ProjActiveXDll"},
                                                         {"AxCtl", "ProjActiveXControl"}};
    for (const auto& [name, image] : cases) {
        ASSERT_TRUE(node(name)) << name;
        EXPECT_EQ(sylvan::NodeImageKey(node(name)->Image()), image) << name;
        EXPECT_EQ(node(name)->Children(), 0) << name << ": no components, no placeholder";
    }
}

// With Underscore on, any member name containing an underscore is shown as an event. It is public
// in the module, where the Sub has no scope word, and private in the form.
TEST_F(ExplorerTest, UnderscoreOptionMakesEveryUnderscoreNameAnEvent) {
    SaveSetting("Startup", "Underscore", "1");
    Connect(IdeBuilder()
                .project("P")
                .module("modMain", "Sub Calc_Total()\r\nEnd Sub\r\n")
                .form("frmMain", kForm)
                .build());
    ExpandAll();
    EXPECT_EQ(sylvan::NodeImageKey(node("P/modMain/Calc_Total")->Image()), "MembEventPublic");
    EXPECT_EQ(sylvan::NodeImageKey(node("P/frmMain/Calc_Total")->Image()), "MembEventPrivate");

    // Turned off: members added from now on follow the designer rule; nodes shown keep their images.
    explorer().SetfUnderscore(false);
    EXPECT_FALSE(explorer().fUnderscore());
    EXPECT_EQ(sylvan::NodeImageKey(node("P/frmMain/Calc_Total")->Image()), "MembEventPrivate");
    explorer().WrapRemoveProject("P");
    explorer().AddProject(vbe()->VBProjects()->Item("P"));
    ExpandAll();
    EXPECT_EQ(sylvan::NodeImageKey(node("P/frmMain/Calc_Total")->Image()), "MembMethodPrivate");
    EXPECT_EQ(sylvan::NodeImageKey(node("P/modMain/Calc_Total")->Image()), "MembMethodPublic");
}

// The Declare is the module's only declaration line, and without a scope word it is shown as a
// public API routine.
TEST_F(ExplorerTest, DeclareOnTheLastDeclarationLineIsAnApiRoutine) {
    SaveSetting("Startup", "Underscore", "0");
    Connect(IdeBuilder()
                .project("P")
                .module("modApi", "Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n\r\nSub Main()\r\nEnd Sub\r\n")
                .build());
    ExpandAll();
    EXPECT_EQ(sylvan::NodeImageKey(node("P/modApi/GetTickCount")->Image()), "MembAPIPublic");
    EXPECT_EQ(sylvan::NodeImageKey(node("P/modApi/Main")->Image()), "MembMethodPublic");
}

TEST_F(ExplorerTest, ProjectsAndComponentsFillWhenFirstExpanded) {
    SaveSetting("Startup", "Underscore", "0");
    Connect(IdeBuilder()
                .project("Billing")
                .module("modMain", "Sub Main()\r\nEnd Sub\r\n")
                .module("modEmpty")
                .form("frmBlank")
                .project("Tools")
                .module("modTools", "Sub Go()\r\nEnd Sub\r\n")
                .build());
    // The first project is filled and expanded by the scan; the second waits behind its placeholder.
    EXPECT_EQ(Shown(),
              "- Billing {selected}\n"
              "  + Forms\n"
              "  + Modules\n"
              "+ Tools\n");
    // The placeholder is keyed <Fake> under the project and shows the text Fake. The real
    // components appear only once Tools is expanded.
    EXPECT_TRUE(node("Tools/<Fake>"));
    EXPECT_EQ(node("Tools/<Fake>")->Text(), "Fake");
    EXPECT_FALSE(node("Tools/modTools"));

    ExpandAll();
    // modEmpty and frmBlank have no code and so no expander.
    EXPECT_EQ(Shown(),
              "- Billing {selected}\n"
              "  - Forms\n"
              "      frmBlank\n"
              "  - Modules\n"
              "      modEmpty\n"
              "    - modMain\n"
              "        Main\n"
              "- Tools\n"
              "  - Modules\n"
              "    - modTools\n"
              "        Go\n");
    EXPECT_EQ(control().StatusBar()->SimpleText(), "Ready");
    EXPECT_EQ(control().ProgressBar()->Value(), 0);
    // A filled node is not scanned again.
    explorer().ScanProject(vbe()->VBProjects()->Item("Tools"));
    explorer().ScanComponent(vbe()->VBProjects()->Item("Tools")->VBComponents()->Item("modTools"));
    // 11 is the count after ExpandAll: Billing, its two folders, frmBlank, modEmpty, modMain and
    // Main, then Tools, its folder, modTools and Go.
    EXPECT_EQ(tree().Nodes().Count(), 11);
}

// A class named Fake and a module named Forms do not collide with the placeholder or the Forms
// folder, whose keys are written in angle brackets.
TEST_F(ExplorerTest, NamesThatLookLikePlaceholdersOrFoldersGetNodesOfTheirOwn) {
    SaveSetting("Startup", "Underscore", "0");
    Connect(IdeBuilder()
                .project("P")
                .classModule("Fake", "Private Sub Fake()\r\nEnd Sub\r\n")
                .module("Forms", "Sub Modules()\r\nEnd Sub\r\n")
                .form("frmMain")
                .build());
    ExpandAll();
    EXPECT_EQ(Shown(),
              "- P {selected}\n"
              "  - Class Modules\n"
              "    - Fake\n"
              "        Fake\n"
              "  - Forms\n"
              "      frmMain\n"
              "  - Modules\n"
              "    - Forms\n"
              "        Modules\n");
}

// A project whose type cannot be read yet gets no node. Its name is kept as the pending project
// until AddProject succeeds.
TEST_F(ExplorerTest, ProjectWhoseTypeIsNotReadyWaitsAsPending) {
    Connect(IdeBuilder().project("Ready").project("Loading").typeNotYetAvailable().build());
    EXPECT_TRUE(node("Ready"));
    EXPECT_FALSE(node("Loading"));
    EXPECT_EQ(oG().PendingProject(), "Loading");
    const auto loading = vbe()->VBProjects()->Item("Loading");
    loading->SetTypeAvailable(true);
    explorer().AddProject(loading);
    EXPECT_TRUE(node("Loading"));
    EXPECT_EQ(oG().PendingProject(), "");
    // Adding a project shown already changes nothing but still clears the pending name.
    oG().SetPendingProject("Other");
    // Adding Loading again leaves two nodes, Ready and Loading, neither of which has children.
    explorer().AddProject(loading);
    EXPECT_EQ(oG().PendingProject(), "");
    EXPECT_EQ(tree().Nodes().Count(), 2);
}

}  // namespace
}  // namespace sylvan_test
