// The controls of the corpus designers: every nesting level, file order, control arrays, menus.
#include <gtest/gtest.h>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"

namespace vbide {
namespace {

using namespace files_testing;

// "name:Class" or "name(index):Class", in collection order.
std::string Listing(const VBControlsPtr& controls) {
    std::string s;
    // Entries come out in the collection's own iteration order, so the string also checks order,
    // which for these designers is file order and gives array elements last-index-first, as in
    // "optKind(2) optKind(1) optKind(0)".
    for (const auto& c : *controls) {
        // The space goes only between entries, so an empty collection gives "" and no listing ends
        // in a space.
        if (!s.empty()) s += " ";
        s += c->Name();
        // Appended: `"(" + std::to_string(...)` trips a false -Wrestrict in GCC 12 at -O3.
        if (c->IsInArray()) s.append("(").append(std::to_string(c->Index())).append(")");
        // Every entry ends in ":Class"; only array members carry "(index)" between name and class.
        s.append(":").append(c->ClassName());
    }
    return s;
}

// One row per designer component, with controls holding the exact Listing string expected.
struct DesignerCase {
    const char* project;
    const char* component;
    const char* controls;
};

class CorpusDesigners : public ::testing::TestWithParam<DesignerCase> {};

TEST_P(CorpusDesigners, ListTheirControls) {
    const auto& c = GetParam();
    // Each case gets its own VBE, because opening a project a second time in one VBE is refused
    // and several rows share a project.
    auto vbe = VBE::Create();
    auto project = vbe->VBProjects()->AddFromFile(Corpus(c.project));
    EXPECT_EQ(Listing(project->VBComponents()->Item(c.component)->Designer()->VBControls()), c.controls);
}

// Test names come from the component names, which gtest needs to be unique, and they are across
// these rows.
INSTANTIATE_TEST_SUITE_P(
    Corpus, CorpusDesigners,
    ::testing::Values(
        DesignerCase{"Edge/Edge.vbp", "frmEdge",
                     "fraKind:Frame optKind(2):OptionButton optKind(1):OptionButton optKind(0):OptionButton "
                     "cmdOKAll:CommandButton cmdOK:CommandButton txtName:TextBox lblTotal:Label"},
        DesignerCase{"Edge/Edge.vbp", "frmBlank", "lblInfo:Label"},
        DesignerCase{"Billing/Billing.vbp", "frmMain",
                     "picStatus:PictureBox lblUser:Label lblStatus:Label picToolbar:PictureBox "
                     "cmdTool(2):CommandButton cmdTool(1):CommandButton cmdTool(0):CommandButton dlgFile:CommonDialog "
                     "mnuFile:Menu mnuFileNew:Menu mnuFileOpen:Menu mnuFileDatabase:Menu mnuFileSep1:Menu "
                     "mnuFileExit:Menu mnuReport:Menu mnuReportOverdue:Menu mnuReportRemind:Menu mnuReportSep1:Menu "
                     "mnuReportExport:Menu mnuWindow:Menu mnuWindowCascade:Menu mnuWindowTile:Menu "
                     "mnuWindowArrange:Menu mnuHelp:Menu mnuHelpAbout:Menu"},
        DesignerCase{"Billing/Billing.vbp", "frmAbout",
                     "cmdOK:CommandButton lblLink:Label lblUser:Label lblCopyright:Label lblVersion:Label "
                     "lblProduct:Label imgLogo:Image"},
        DesignerCase{"Billing/Billing.vbp", "ctlAmount", "txtValue:TextBox lblSymbol:Label"},
        DesignerCase{"Billing/Billing.vbp", "pagAmount", "chkLocked:CheckBox txtDecimals:TextBox lblDecimals:Label"},
        DesignerCase{"Billing/Billing.vbp", "docInvoice", "lstInvoices:ListBox lblTitle:Label lblTotal:Label"}),
    [](const auto& info) { return std::string(info.param.component); });

TEST(CorpusDesigners, InvoiceFormHasNestedFramesArraysAndForeignControls) {
    auto vbe = VBE::Create();
    auto form = vbe->VBProjects()->AddFromFile(Corpus("Billing/Billing.vbp"))->VBComponents()->Item("frmInvoice");
    auto controls = form->Designer()->VBControls();
    // Item by number is 1-based: Item(1) is the first control and Item(Count()) the last, here
    // Item(30).
    EXPECT_EQ(controls->Count(), 30);
    EXPECT_EQ(controls->Item(1)->Name(), "amtGross");
    // A foreign control's ProgId here joins project and control class, "Billing.ctlAmount", naming
    // the user control listed above.
    EXPECT_EQ(controls->Item("amtGross")->ProgId(), "Billing.ctlAmount");
    EXPECT_EQ(controls->Item("lvwLines")->ClassName(), "ListView");
    // Lookup by name ignores case but returns the name as stored.
    EXPECT_EQ(controls->Item("TXTDUEDATE")->Name(), "txtDueDate");
    // A control array by name gives its first element in file order; by name and index the element.
    EXPECT_EQ(controls->Item("optPayment")->Index(), 2);
    EXPECT_EQ(controls->Item("optPayment", 0)->Index(), 0);
    EXPECT_EQ(controls->Item(30)->Name(), "lblLineHeader");
}

TEST(CorpusDesigners, LookupFailuresRaiseTheIdeErrors) {
    auto vbe = VBE::Create();
    auto components = vbe->VBProjects()->AddFromFile(Corpus("Edge/Edge.vbp"))->VBComponents();
    auto controls = components->Item("frmEdge")->Designer()->VBControls();
    // TryStep runs the step and gives the error number it raised; a name with no control raises
    // kErrSubscript.
    EXPECT_EQ(vb::TryStep([&] { controls->Item("Calc"); }), vb::kErrSubscript);
    // optKind holds indices 0 to 2 only, so index 3 is out of range.
    EXPECT_EQ(vb::TryStep([&] { controls->Item("optKind", 3); }), vb::kErrSubscript);
    EXPECT_EQ(vb::TryStep([&] { controls->Item(0); }), vb::kErrSubscript);
    // Number lookups below 1 or past Count() both raise kErrSubscript.
    EXPECT_EQ(vb::TryStep([&] { controls->Item(controls->Count() + 1); }), vb::kErrSubscript);
    // Index on a control outside any array raises the IDE's own kErrNotAnArray, not a generic VB
    // error.
    EXPECT_EQ(vb::TryStep([&] { controls->Item("cmdOK")->Index(); }), kErrNotAnArray);
    // Code-only components have no designer; the designer's own root is not one of its controls.
    for (const char* name : {"modBounds", "CProps"}) {
        // HasDesigner answers without raising; Designer() on the same component raises
        // kErrObjectRequired.
        EXPECT_FALSE(components->Item(name)->HasDesigner());
        EXPECT_EQ(vb::TryStep([&] { components->Item(name)->Designer(); }), vb::kErrObjectRequired) << name;
    }
    // The form's own name is not looked up as a control.
    EXPECT_EQ(vb::TryStep([&] { controls->Item("frmEdge"); }), vb::kErrSubscript);
    // A designer without code still has a (empty) code module.
    EXPECT_EQ(components->Item("frmBlank")->CodeModule()->CountOfLines(), 0);
}

}  // namespace
}  // namespace vbide
