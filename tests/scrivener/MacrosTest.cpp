// Macro words expanded in code templates, and the reverse generation.
#include <gtest/gtest.h>

#include "Harness.h"
#include "platform/vb/Dates.h"

namespace scrivener_test {
namespace {

using scrivener::ScrivenerTestPeer;

Harness FormHarness() {
    return Harness(
        vbide::IdeBuilder()
            .project("Billing")
            .form("frmMain",
                  Code({"Private Sub cmdOK_Click()", "End Sub", "Private Sub Form_Load()", "End Sub",
                        "Private Sub Calc_Total()", "End Sub", "Function Plain()", "End Function"}),
                  {vbide::Ctl("VB.CommandButton", "cmdOK"), vbide::Ctl("VB.CommandButton", "cmdOKAll")})
            .module("modMain", Code({"Sub Timer1_Timer()", "End Sub"}))
            .build());
}

TEST(Macros, ExpansionForANamedMember) {
    auto h = FormHarness();
    const std::string t =
        "{ProjectName}.{ComponentName}.{MemberName} {ControlName} {MemberType} {MemberName}";
    const struct {
        const char* text;  // the template, or nullptr for `t`
        const char* component;
        const char* member;
        const char* expanded;
    } cases[] = {
        {nullptr, "frmMain", "cmdOK_Click", "Billing.frmMain.cmdOK_Click cmdOK Sub cmdOK_Click"},
        {nullptr, "frmMain", "Form_Load", "Billing.frmMain.Form_Load Form Sub Form_Load"},
        // No control and no object word: the control name stays as a macro.
        {nullptr, "frmMain", "Calc_Total", "Billing.frmMain.Calc_Total {ControlName} Sub Calc_Total"},
        {nullptr, "frmMain", "Plain", "Billing.frmMain.Plain {ControlName} Function Plain"},
        {nullptr, "modMain", "Timer1_Timer", "Billing.modMain.Timer1_Timer {ControlName} Sub Timer1_Timer"},
        // An empty member leaves every member macro in place; other letter case is no macro.
        {nullptr, "frmMain", "", "Billing.frmMain.{MemberName} {ControlName} {MemberType} {MemberName}"},
        {"{projectname}", "frmMain", "Plain", "{projectname}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(h.engine->ParsePseudoCodeEx(c.text ? c.text : t, c.component, c.member), c.expanded)
            << c.component << "." << c.member;
    }
}

// The words are replaced one after the other, each in the text the one before left: a value or a
// stray brace that makes a later word is expanded too.
TEST(Macros, AWordMadeByAnEarlierReplacementIsExpanded) {
    auto h = FormHarness();
    EXPECT_EQ(h.engine->ParsePseudoCodeEx("{{ComponentName}Name}", "Member", "Plain"), "Plain");
    EXPECT_EQ(h.engine->ParsePseudoCodeEx("<{ComponentName}>", "{MemberName}", "Plain"), "<Plain>");
    EXPECT_EQ(h.engine->ParsePseudoCodeEx("{x} {MemberName} {", "frmMain", "Plain"), "{x} Plain {");
}

TEST(Macros, DateAndTimeAreAlwaysExpanded) {
    auto h = FormHarness();
    const auto& locale = vb::CurrentLocale();
    EXPECT_EQ(h.engine->ParsePseudoCodeEx("{Date}", "", ""), vb::Format(vb::Today(), locale.shortDate));
    EXPECT_EQ(h.engine->ParsePseudoCodeEx("{Time}", "", "").empty(), false);
}

TEST(Macros, ReplaceAllIsLiteralAndNeverReplacesByNothing) {
    EXPECT_EQ(ScrivenerTestPeer::ReplaceAll("aXbXc", "X", "YY"), "aYYbYYc");
    EXPECT_EQ(ScrivenerTestPeer::ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ScrivenerTestPeer::ReplaceAll("a{M}", "{M}", ""), "a{M}");
    EXPECT_EQ(ScrivenerTestPeer::ReplaceAll("abc", "", "x"), "abc");
}

TEST(Macros, GenerationNeverTurnsAQuestionMarkOrAnEmptyValueIntoAMacro) {
    const std::string code = "MsgBox \"Sure?\": Sub1";
    EXPECT_EQ(ScrivenerTestPeer::GenerateMacros(
                  code, {{"", "{ProjectName}"}, {"Sub1", "{MemberName}"}, {"?", "{MemberType}"}}),
              "MsgBox \"Sure?\": {MemberName}");
}

TEST(Macros, ControlNameRule) {
    auto h = FormHarness();
    EXPECT_EQ(ScrivenerTestPeer::ControlNameOf(*h.engine, "Billing", "frmMain", "cmdOKAll_Click"),
              "cmdOKAll");
    EXPECT_EQ(ScrivenerTestPeer::ControlNameOf(*h.engine, "Billing", "frmMain", "Nothing_Here"), "");
    EXPECT_EQ(ScrivenerTestPeer::ControlNameOf(*h.engine, "Billing", "modMain", "Form_Load"), "");
}

TEST(Macros, WithoutAnActiveCodePaneTemplatesAndCodeStayAsTheyAre) {
    auto h = FormHarness();
    EXPECT_EQ(h.engine->ParsePseudoCode("{ProjectName}"), "{ProjectName}");
    EXPECT_EQ(h.engine->GeneratePseudoCode("Billing"), "Billing");
}

}  // namespace
}  // namespace scrivener_test
