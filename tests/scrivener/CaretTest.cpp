// Questions about the caret of the active code pane, and templates expanded or generated there.
#include <gtest/gtest.h>

#include "Harness.h"
#include "platform/vbide/model/CodePane.h"

namespace scrivener_test {
namespace {

// Builds one project "Billing" with the form frmMain holding ten code lines, numbered in the
// trailing comments, and one command button cmdOK; the caret tests below use these line numbers.
Harness CaretHarness() {
    return Harness(vbide::IdeBuilder()
                       .project("Billing")
                       .form("frmMain",
                             Code({"Private Sub cmdOK_Click()",             // 1
                                   "    x = 1",                             // 2
                                   "End Sub",                               // 3
                                   "' Loads the form",                      // 4
                                   "Private Sub Form_Load()",               // 5
                                   "End Sub",                               // 6
                                   "Public Property Let Total(v As Long)",  // 7
                                   "End Property",                          // 8
                                   "Function Calc() As Long",               // 9
                                   "End Function"}),                        // 10
                             {vbide::Ctl("VB.CommandButton", "cmdOK")})
                       .build());
}

// Show comes before SetSelection so that a code window is open; while none is, GetLineNumber
// answers 0. An equal start and end point makes an empty selection, that is, a bare caret.
void PutCaret(Harness& h, long line, long column = 1) {
    const auto pane = h.Module("Billing", "frmMain")->CodePane();
    pane->Show();
    pane->SetSelection(line, column, line, column);
}

TEST(Caret, LineMemberAndMemberTypeAtTheCaret) {
    auto h = CaretHarness();
    EXPECT_EQ(h.engine->GetLineNumber(), 0);  // no code window open
    struct Case {
        long line;
        std::string member, type;
    };
    const std::vector<Case> cases = {
        {2, "cmdOK_Click", "Sub"},
        {4, "Form_Load", "Sub"},  // the declaration decides, not the comment that opens the block
        {7, "Total", "Property"},
        {9, "Calc", "Function"},
    };
    for (const auto& c : cases) {
        PutCaret(h, c.line, 3);
        EXPECT_EQ(h.engine->GetLineNumber(), c.line);
        EXPECT_EQ(h.engine->GetMemberName(), c.member) << c.line;
        EXPECT_EQ(h.engine->GetMemberType(), c.type) << c.line;
    }
    const auto pane = h.Module("Billing", "frmMain")->CodePane();
    pane->SetSelection(2, 1, 9, 4);
    EXPECT_EQ(h.engine->GetLineNumber(), 9);
}

TEST(Caret, ExpansionAndGenerationAtTheCaret) {
    auto h = CaretHarness();
    PutCaret(h, 2);
    EXPECT_EQ(
        h.engine->ParsePseudoCode("{ProjectName}.{ComponentName}.{MemberName} {ControlName} {MemberType}"),
        "Billing.frmMain.cmdOK_Click cmdOK Sub");
    // Generation is the reverse of expansion. cmdOK, the quoted Billing and the Sub after Exit
    // become placeholders. The "Sure?" literal, Caption and the \r\n break stay as they are.
    EXPECT_EQ(h.engine->GeneratePseudoCode("MsgBox \"Sure?\" & cmdOK.Caption & \"Billing\"\r\nExit Sub"),
              "MsgBox \"Sure?\" & {ControlName}.Caption & \"{ProjectName}\"\r\nExit {MemberType}");
    // A procedure whose block opens with a comment still has its type generated; question marks stay.
    PutCaret(h, 5);
    // The name directly followed by "?" still becomes {MemberName}.
    EXPECT_EQ(h.engine->GeneratePseudoCode("If Form_Load? Then Exit Sub"), "If {MemberName}? Then Exit {MemberType}");
}

}  // namespace
}  // namespace scrivener_test
