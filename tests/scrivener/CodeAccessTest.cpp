// Selections, text insertion into a line, member-type words and member line ranges.
#include <gtest/gtest.h>

#include <functional>

#include "Harness.h"

namespace scrivener_test {
namespace {

using scrivener::ScrivenerTestPeer;

// The fields are start line, end line, start column, end column, in that order. The lines text is
// passed by reference because the call may change it.
TEST(CodeAccess, TextSelection) {
    auto h = ModuleHarness("");
    struct Case {
        std::string lines;
        long sl, el, sc, ec;
        std::string result, linesAfter;
    };
    const std::vector<Case> cases = {
        {"abcdef", 1, 1, 2, 5, "bcd", "abcdef"},
        {"abc\r\ndef", 1, 2, 2, 3, "bc\r\nde", "abc\r\ndef"},
        {"abc", 1, 2, 2, 1, "bc\r\n", "abc\r\n"},
        {"abc", 1, 1, 2, 2, "", "abc"},
    };
    for (const auto& c : cases) {
        std::string lines = c.lines;
        EXPECT_EQ(h.engine->GetTextSelection(lines, c.sl, c.el, c.sc, c.ec), c.result) << c.lines;
        // The text changes only in the third case: a selection that reaches past the last line
        // appends "\r\n" to the text itself. A selection inside the text leaves it unchanged.
        EXPECT_EQ(lines, c.linesAfter);
    }
}

TEST(CodeAccess, InsertTextInLineNeverLosesTheLine) {
    auto h = ModuleHarness("");
    struct Case {
        std::string line, text;
        long column;
        std::string result;
    };
    // Columns start at 1. For column 7 on "abc", columns 4 to 6 are filled with three spaces so
    // that X lands on column 7. A column of 0 or below inserts at the start. On an empty line,
    // column 3 gives two spaces and then X.
    const std::vector<Case> cases = {
        {"abc", "X", 1, "Xabc"},    {"abc", "X", 2, "aXbc"},  {"abc", "X", 4, "abcX"},
        {"abc", "X", 7, "abc   X"},  // the caret in the virtual space after the line's end
        {"abc", "X", 0, "Xabc"},    {"abc", "X", -3, "Xabc"}, {"", "X", 3, "  X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(h.engine->InsertTextInLine(c.line, c.text, c.column), c.result) << c.column;
    }
}

TEST(CodeAccess, TranslateCarret) {
    auto h = ModuleHarness("");
    const std::vector<std::tuple<std::string, long, long>> cases = {
        {"ab", 5, 5}, {"a\r\nbc", 6, 3}, {"abc\r\n", 6, 1}, {"", 5, 3}};
    for (const auto& [text, line, col] : cases) {
        long l = 5, c = 3;
        h.engine->TranslateCarret(l, c, text);
        EXPECT_EQ(std::make_pair(l, c), std::make_pair(line, col)) << text;
    }
}

TEST(CodeAccess, MemberTypeWordsFromTheDeclarationReadWordByWord) {
    // The module mixes modifiers (Private, Public, Friend Static), a comment line and a Function
    // whose name begins with "Sub". The test checks that the type word is read from whole words of
    // the declaration and not matched as a prefix.
    auto h = ModuleHarness(Code({"Option Explicit", "' a comment above", "Private Sub ri()", "End Sub",
                                 "Public Function P() As Long", "End Function", "Public Sub S()", "End Sub",
                                 "Function SubTotal() As Long", "End Function", "Friend Static Sub Q()",
                                 "End Sub", "Property Get V() As Long", "End Property"}));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ri", "Sub"}, {"P", "Function"}, {"S", "Sub"}, {"SubTotal", "Function"},
        {"Q", "Sub"},  {"V", "Property"}, {"", ""}};
    // The empty member name and, below, the empty module name each expect an empty word.
    for (const auto& [member, word] : cases)
        EXPECT_EQ(h.engine->GetMemberTypeEx("Module1", member), word) << member;
    EXPECT_EQ(h.engine->GetMemberTypeEx("", "ri"), "");
}

TEST(CodeAccess, NoActiveCodePaneAnswers) {
    auto h = ModuleHarness(Code({"Sub A()", "End Sub"}));
    EXPECT_EQ(h.engine->GetLineNumber(), 0);
    EXPECT_EQ(h.engine->GetMemberName(), "");
    EXPECT_EQ(h.engine->GetMemberType(), "Property");
}

TEST(CodeAccess, StripCommentAndLineLabel) {
    // The comment and the spaces before it are removed. A line without an apostrophe keeps its
    // trailing spaces.
    EXPECT_EQ(ScrivenerTestPeer::StripComment("    x = 1   ' one"), "    x = 1");
    EXPECT_EQ(ScrivenerTestPeer::StripComment("  x = 1  "), "  x = 1  ");
    EXPECT_EQ(ScrivenerTestPeer::StripComment("s = \"it's\""), "s = \"it");
    // A numeric label, its colon and the spaces after it are removed. "x:y" and a line with no
    // colon are returned whole.
    EXPECT_EQ(ScrivenerTestPeer::StripLineLabel("10:   On Error GoTo hErr"), "On Error GoTo hErr");
    EXPECT_EQ(ScrivenerTestPeer::StripLineLabel("x:y"), "x:y");
    EXPECT_EQ(ScrivenerTestPeer::StripLineLabel("plain"), "plain");
}

TEST(CodeAccess, LineLabels) {
    // A label counts only when it starts at column 1, so the indented "hErr:" is not one. A number
    // followed by spaces counts even without a colon. Colon-separated statements and "Case 1:" are
    // not labels.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"hErr:", "hErr", true},  {"100: x = 1", "100", true}, {"10  y = 2", "10", true},
        {"    hErr:", "", false}, {"x = a: y = b", "", false}, {"Case 1: x = 1", "", false},
        {"plain", "", false}};
    for (const auto& [line, label, found] : cases) {
        EXPECT_EQ(ScrivenerTestPeer::GetLineLabel(line), std::make_pair(label, found)) << line;
    }
}

// The module covers: a Declare, a module variable, a comment naming a Property Let, a Property Get
// and Let pair, headers continued with " _", an "End Sub" inside a string literal, and a procedure
// on a single line.
const std::vector<std::string> kRanges = {
    "Option Explicit",                                                    // 1
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",  // 2
    "Private mV As Long",                                                 // 3
    "",                                                                   // 4
    "' Property Let V is below; this comment must not fool anyone",       // 5
    "Public Property Get V() As Long",                                    // 6
    "    V = mV",                                                         // 7
    "End Property ' done",                                                // 8
    "",                                                                   // 9
    "Public Property Let V( _",                                           // 10
    "    ByVal x As Long)",                                               // 11
    "    mV = x",                                                         // 12
    "End Property",                                                       // 13
    "Sub A(ByVal x As Long, _",                                           // 14
    "      ByVal y As Long)",                                             // 15
    "    Debug.Print \"End Sub\"",                                        // 16
    "End Sub",                                                            // 17
    "Sub B(): End Sub",                                                   // 18
    "",                                                                   // 19
};

// A range gives up to three bodies, one per procedure sharing the name. Each body starts on the
// line after the header, continuation lines included, and ends on the End line. For V that is Get
// 7 to 8 and Let 12 to 13, with the third range 0,0. For A the header spans 14 to 15, and the
// quoted "End Sub" on 16 does not end the body, which stops at 17.
TEST(CodeAccess, MemberRanges) {
    auto h = ModuleHarness(Code(kRanges));
    const auto v = h.Range("P1", "Module1", "V");
    EXPECT_TRUE(v.Found);
    EXPECT_EQ(std::make_pair(v.StartLine1, v.EndLine1), std::make_pair(7, 8));
    EXPECT_EQ(std::make_pair(v.StartLine2, v.EndLine2), std::make_pair(12, 13));
    EXPECT_EQ(std::make_pair(v.StartLine3, v.EndLine3), std::make_pair(0, 0));
    const auto a = h.Range("P1", "Module1", "A");
    EXPECT_TRUE(a.Found);
    EXPECT_EQ(std::make_pair(a.StartLine1, a.EndLine1), std::make_pair(16, 17));
    // A one-line procedure and a Declare hold no lines a routine could write into.
    const auto b = h.Range("P1", "Module1", "B");
    // For the one-line B the end lies before the start, which marks an empty body.
    EXPECT_LT(b.EndLine1, b.StartLine1);
    const auto d = h.Range("P1", "Module1", "GetTickCount");
    // The Declare is accepted either as not found or as found with an empty body; both mean no
    // procedure.
    EXPECT_FALSE(d.Found && d.EndLine1 >= d.StartLine1);
    // A module variable, an unknown name and an empty name are not members. An unknown module or
    // project also yields no range.
    for (const std::string m : {"mV", "Nope", ""}) EXPECT_FALSE(h.Range("P1", "Module1", m).Found) << m;
    EXPECT_FALSE(h.Range("P1", "Nope", "A").Found);
    EXPECT_FALSE(h.Range("P9", "Module1", "A").Found);
}

// A Declare last in the declarations: the line after it lies below the section already, but it is
// still a declaration, and the inserters count it as no procedure, never as one without an End.
TEST(CodeAccess, ADeclareLastInTheDeclarationsIsNoProcedure) {
    // The same Declare is tried in three forms: on one line, continued over three lines, and
    // repeated in both branches of #If VBA7.
    const std::vector<std::vector<std::string>> declarations = {
        {"Private Declare Sub ZeroMemory Lib \"kernel32\" Alias \"RtlZeroMemory\" (d As Any, ByVal n As Long)"},
        {"Private Declare Sub ZeroMemory Lib \"kernel32\" Alias \"RtlZeroMemory\" _", "    (d As Any, _",
         "     ByVal n As Long)"},
        {"#If VBA7 Then", "Private Declare PtrSafe Sub ZeroMemory Lib \"kernel32\" (d As Any, ByVal n As LongPtr)",
         "#Else", "Private Declare Sub ZeroMemory Lib \"kernel32\" (d As Any, ByVal n As Long)", "#End If"},
    };
    using S = scrivener::Scrivener;
    for (const auto& declaration : declarations) {
        std::vector<std::string> lines = {"Option Explicit"};
        lines.insert(lines.end(), declaration.begin(), declaration.end());
        // Each module is Option Explicit, then the declaration, a blank line and the procedure
        // First, so the Declare is the last line of the declarations.
        lines.insert(lines.end(), {"", "Public Sub First()", "    x = 1", "End Sub"});
        const std::string original = Code(lines);
        auto h = ModuleHarness(original);
        EXPECT_FALSE(h.Range("P1", "Module1", "ZeroMemory").Found) << declaration.back();
        const std::vector<std::function<void()>> inserters = {
            [&] { h.engine->ErrorHandlerInserter("P1", "Module1", "ZeroMemory", "hErr", "    Resume Next\r\n"); },
            [&] { h.engine->LineNumbersInserter("P1", "Module1", "ZeroMemory", 10000, 5); },
            [&] { h.engine->CustomCodeInserter("P1", "Module1", "ZeroMemory", "' x", false, 2, 1, 1); },
        };
        for (const auto& insert : inserters) {
            insert();
            EXPECT_EQ(h.engine->LastOutcome(), std::vector<const char*>{S::kSkipNotAProcedure}) << declaration.back();
            EXPECT_TRUE(h.engine->LastLeftOut().empty());
        }
        EXPECT_EQ(h.Text("P1", "Module1"), original);
        // The procedure below it is served as any other.
        h.engine->LineNumbersInserter("P1", "Module1", "First", 10000, 5);
        // A served procedure is expected to give a single null outcome.
        EXPECT_EQ(h.engine->LastOutcome(), std::vector<const char*>{nullptr});
    }
}

// A header repeated in the branches of an #If: the body, where a handler's entry line must go to
// serve both branches, begins after the #End If; the End is the procedure's own.
TEST(CodeAccess, RangeOfAHeaderRepeatedInIfBranches) {
    auto h = ModuleHarness(Code({"#If VBA7 Then", "Public Function Hi(ByVal h As LongPtr) As Long", "#Else",
                                 "Public Function Hi(ByVal h As Long) As Long", "#End If", "    Hi = 1",
                                 "End Function", "Sub Lo()", "End Sub"}));
    const auto hi = h.Range("P1", "Module1", "Hi");
    EXPECT_TRUE(hi.Found);
    EXPECT_EQ(std::make_pair(hi.StartLine1, hi.EndLine1), std::make_pair(6, 7));
    h.engine->ErrorHandlerInserter("P1", "Module1", "Hi", "hErr", "    Resume Next\r\n");
    EXPECT_EQ(h.Module("P1", "Module1")->Lines(5, 3), "#End If\r\n    On Error Goto hErr\r\n    Hi = 1");
    EXPECT_EQ(h.engine->LastOutcome(), std::vector<const char*>{nullptr});
}

}  // namespace
}  // namespace scrivener_test

namespace scrivener_test {
namespace {

TEST(CodeAccess, ComponentLookupFollowsRenamesAndRemovals) {
    // Two modules hold a Sub A of the same name, so a lookup that found the wrong module would
    // still find an A.
    auto h = Harness(vbide::IdeBuilder()
                         .project("P1")
                         .module("Module1", Code({"Sub A()", "End Sub"}))
                         .module("Module2", Code({"Sub A()", "End Sub"}))
                         .build());
    EXPECT_TRUE(h.Range("P1", "Module1", "A").Found);
    auto components = h.ide->VBProjects()->Item("P1")->VBComponents();
    // Lookup is by the component's current name: after the rename the old name finds nothing and
    // the new one does.
    components->Item("Module1")->SetName("Renamed");
    EXPECT_FALSE(h.Range("P1", "Module1", "A").Found);
    EXPECT_TRUE(h.Range("P1", "Renamed", "A").Found);
    components->Remove(components->Item("Renamed"));
    EXPECT_FALSE(h.Range("P1", "Renamed", "A").Found);
    // Module2 moved to the first place: found there, and edits go into it.
    h.engine->ErrorHandlerInserter("P1", "Module2", "A", "hErr", "    Resume Next");
    // The handler text is passed without a trailing "\r\n" and still ends on its own line before
    // End Sub. The marker line, Exit Sub and the label come between the entry line and the
    // handler.
    EXPECT_EQ(h.Text("P1", "Module2"),
              Code({"Sub A()", "    On Error Goto hErr",
                    "' QVErrorHandler begin - please do not modify or remove this line", "Exit Sub",
                    "hErr:", "    Resume Next", "End Sub"}));
}

}  // namespace
}  // namespace scrivener_test
