// The language rules behind the procedure blocks and members: continuations, strings and comments
// that hide keywords, directives, Type/Enum blocks, one-line procedures, scopes, Declares.
#include <gtest/gtest.h>

#include "CodeModuleTestSupport.h"

namespace vbide::testing {
namespace {

// Expected answers for one procedure: its kind as the vbext_pk value (Proc 0, Let 1, Set 2, Get
// 3), then what ProcStartLine, ProcBodyLine and ProcCountLines must return.
struct ProcFact {
    std::string name;
    long kind, start, body, count;
};

// One module of literal lines, the CountOfDeclarationLines it must report, and the expected block
// of each procedure in it.
struct LanguageCase {
    std::string what;
    std::vector<std::string> lines;
    long declLines;
    std::vector<ProcFact> procs;
};

const std::vector<LanguageCase>& Cases() {
    static const std::vector<LanguageCase> cases = {
        {"one-line procedure ends on its own line",
         {"Option Explicit", "Sub A(): End Sub", "Sub B()", "End Sub"},
         1,
         {{"A", 0, 2, 2, 1}, {"B", 0, 3, 3, 2}}},
        {"continued header: body line is its first line",
         {"Function F( _", "    ByVal a As Long, _", "    ByVal b As Long) As Long", "End Function"},
         0,
         {{"F", 0, 1, 1, 4}}},
        {"a comment ending in ' _' swallows the next line",
         {"Sub A()", "    ' text _", "End Sub", "End Sub", "Sub B()", "End Sub"},
         0,
         {{"A", 0, 1, 1, 4}, {"B", 0, 5, 5, 2}}},
        {"MY_CONST_ does not continue",
         {"Const MY_CONST_ = 1", "Sub A()", "End Sub"},
         1,
         {{"A", 0, 2, 2, 2}}},
        {"strings, Rem and comments hide keywords",
         {"Sub A()", "    s = \"End Sub\"", "    Rem : End Sub", "    ' End Sub", "    t = \"a'b\": u = 1",
          "End Sub"},
         0,
         {{"A", 0, 1, 1, 6}}},
        {"a statement after a string may end the procedure",
         {"Sub A()", "    s = \"x:y\": End Sub", "Sub B()", "End Sub"},
         0,
         {{"A", 0, 1, 1, 2}, {"B", 0, 3, 3, 2}}},
        {"a date literal's colons and named arguments split nothing",
         {"Sub A()", "    d = #1/2/2000 10:30:00 AM#: Foo x:=1", "End Sub"},
         0,
         {{"A", 0, 1, 1, 3}}},
        {"line numbers and labels in front of statements",
         {"Sub A()", "10  x = 1", "Retry: x = 2", "100 End Sub", "Sub B()", "End Sub"},
         0,
         {{"A", 0, 1, 1, 4}, {"B", 0, 5, 5, 2}}},
        {"Type and Enum blocks are declarations",
         {"Private Type T", "    A As Long", "    End As Long", "End Type", "Public Enum E", "    Sub1 = 1",
          "End Enum", "' about S", "Sub S()", "End Sub"},
         7,
         {{"S", 0, 8, 9, 3}}},
        {"a header repeated in the branches of an #If opens no second procedure",
         {"#If VBA7 Then", "Public Function Hi(ByVal h As LongPtr) As Long", "#Else",
          "Public Function Hi(ByVal h As Long) As Long", "#End If", "    Hi = 1", "End Function", "Sub B()",
          "End Sub"},
         0,
         {{"Hi", 0, 1, 2, 7}, {"B", 0, 8, 8, 2}}},
        {"fields of a Type or Enum named like keywords are fields",
         {"Private Type QS", "    sUB As Long", "    Function As Long", "End Type", "Enum E", "    Property = 1",
          "End Enum", "Sub S()", "End Sub"},
         7,
         {{"S", 0, 8, 8, 2}}},
        {"a header with a scope word ends a Type left unclosed while typing",
         {"Type T", "    A As Long", "Public Sub S()", "End Sub"},
         1,
         {{"S", 0, 2, 3, 3}}},
        {"directives: around declarations, above and around procedures",
         {"#Const DBG = 1", "#If DBG Then", "Const X = 1", "#Else", "Const X = 2", "#End If", "#If DBG Then",
          "Sub A()", "#If Win32 Then", "#End If", "End Sub", "#End If", "Sub B()", "End Sub"},
         5,
         {{"A", 0, 6, 8, 6}, {"B", 0, 12, 13, 3}}},
        {"Get, Let and Set are three procedures of one name",
         {"Property Get P() As Object", "End Property", "Property Let P(v)", "End Property",
          "Property Set P(v As Object)", "End Property"},
         0,
         {{"P", 3, 1, 1, 2}, {"P", 1, 3, 3, 2}, {"P", 2, 5, 5, 2}}},
        {"an unfinished procedure runs to the next header, the last one to the end",
         {"Sub A()", "    x = 1", "Sub B()", "    y = 1"},
         0,
         {{"A", 0, 1, 1, 2}, {"B", 0, 3, 3, 2}}},
        {"trailing lines after the last procedure belong to it",
         {"Sub A()", "End Sub", "", "' after", ""},
         0,
         {{"A", 0, 1, 1, 5}}},
    };
    return cases;
}

// For each case the declaration count and each procedure's three answers are checked. Then every
// line of each block is asked for each kind from Proc to Get. Only the procedure's own kind names
// it, so the three Property P blocks stay apart.
TEST(CodeModuleLanguage, ProcedureBlocks) {
    for (const LanguageCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        auto cm = ModuleOf(c.lines);
        EXPECT_EQ(cm->CountOfDeclarationLines(), c.declLines);
        for (const ProcFact& p : c.procs) {
            SCOPED_TRACE(p.name + " " + std::to_string(p.kind));
            EXPECT_EQ(cm->ProcStartLine(p.name, p.kind), p.start);
            EXPECT_EQ(cm->ProcBodyLine(p.name, p.kind), p.body);
            EXPECT_EQ(cm->ProcCountLines(p.name, p.kind), p.count);
            for (long l = p.start; l < p.start + p.count; ++l)
                for (long k = vbext_pk_Proc; k <= vbext_pk_Get; ++k)
                    EXPECT_EQ(cm->ProcOfLine(l, k), k == p.kind ? p.name : "")
                        << "line " << l << " kind " << k;
        }
        // Declaration lines belong to no procedure.
        for (long l = 1; l <= c.declLines; ++l) EXPECT_EQ(cm->ProcOfLine(l, vbext_pk_Proc), "");
    }
}

// One expected member: its name, the vbext_mt type, the scope and the CodeLocation line.
struct MemberFact {
    std::string name;
    long type, scope, line;
};

TEST(CodeModuleLanguage, MembersWithTypesScopesAndLines) {
    auto cm = ModuleOf({
        "Option Explicit",                                           // 1
        "Dim a As Long, b(1 To 3, 2) As String",                     // 2
        "Private WithEvents mTimer As CTimer",                       // 3
        "Global G As Long",                                          // 4
        "Const C1 = 1, C2 = \"x,y\"",                                // 5
        "Public Const PC As Long = 2",                               // 6
        "Private Declare Function GetTickCount Lib \"kernel32\" _",  // 7
        "    () As Long",                                            // 8
        "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",     // 9
        "Event Changed()",                                           // 10
        "Public Type Pt",                                            // 11
        "    X As Long",                                             // 12
        "End Type",                                                  // 13
        "Private Sub Hidden()",                                      // 14
        "End Sub",                                                   // 15
        "Friend Function Near() As Long",                            // 16
        "End Function",                                              // 17
        "Static Sub Keeps()",                                        // 18
        "    Static n As Long",                                      // 19
        "    Dim local As Long",                                     // 20
        "End Sub",                                                   // 21
        "Property Let Value(v As Long)",                             // 22
        "End Property",                                              // 23
        "Public Property Get Value() As Long",                       // 24
        "End Property",                                              // 25
        "Private Static Function Counter() As Long",                 // 26
        "End Function",                                              // 27
    });
    const std::vector<MemberFact> expected = {
        {"a", vbext_mt_Variable, vbext_Private, 2},      {"b", vbext_mt_Variable, vbext_Private, 2},
        {"mTimer", vbext_mt_Variable, vbext_Private, 3}, {"G", vbext_mt_Variable, vbext_Public, 4},
        {"C1", vbext_mt_Const, vbext_Private, 5},        {"C2", vbext_mt_Const, vbext_Private, 5},
        {"PC", vbext_mt_Const, vbext_Public, 6},         {"GetTickCount", vbext_mt_Method, vbext_Private, 7},
        {"Sleep", vbext_mt_Method, vbext_Public, 9},     {"Changed", vbext_mt_Event, vbext_Public, 10},
        {"Hidden", vbext_mt_Method, vbext_Private, 14},  {"Near", vbext_mt_Method, vbext_Friend, 16},
        {"Keeps", vbext_mt_Method, vbext_Public, 18},    {"Value", vbext_mt_Property, vbext_Public, 22},
        {"Counter", vbext_mt_Method, vbext_Private, 26},
    };
    EXPECT_EQ(cm->CountOfDeclarationLines(), 13);
    MembersPtr members = cm->Members();
    // Asserted so the loop below never asks for an item past the end; Item counts from 1.
    ASSERT_EQ(members->Count(), static_cast<long>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        MemberPtr m = members->Item(static_cast<long>(i) + 1);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(m->Name(), expected[i].name);
        EXPECT_EQ(m->Type(), expected[i].type);
        EXPECT_EQ(m->Scope(), expected[i].scope);
        EXPECT_EQ(m->CodeLocation(), expected[i].line);
    }
}

TEST(CodeModuleLanguage, DeclaresAnswerLineOneAndHaveNoBlock) {
    auto cm =
        ModuleOf({"Option Explicit", "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                  "Sub A()", "End Sub"});
    EXPECT_EQ(cm->ProcStartLine("GetTickCount", vbext_pk_Proc), 1);
    EXPECT_EQ(cm->ProcBodyLine("gettickcount", vbext_pk_Proc), 1);
    EXPECT_LT(cm->ProcStartLine("GetTickCount", vbext_pk_Proc), cm->CountOfDeclarationLines());
    EXPECT_EQ(cm->Members()->Item("GetTickCount")->CodeLocation(), 2);
    EXPECT_EQ(vb::TryStep([&] { cm->ProcCountLines("GetTickCount", vbext_pk_Proc); }), vb::kErrSubNotDefined);
    EXPECT_EQ(vb::TryStep([&] { cm->ProcStartLine("GetTickCount", vbext_pk_Get); }), vb::kErrSubNotDefined);
    EXPECT_EQ(cm->ProcOfLine(2, vbext_pk_Proc), "");
}

// Names are compared without case, Windows-1252 letters included. P exists only as Property Get,
// so asking for it as Proc, Let or Set raises error 35 from all three lookups, while
// TryProcStartLine answers 0 instead. Kind 4, past Get, is an invalid call rather than a missing
// procedure.
TEST(CodeModuleLanguage, MissingNamesAndKindsRaiseError35AndNamesIgnoreCase) {
    auto cm = ModuleOf({"Property Get P() As Long", "End Property", "Sub Caf\xE9()", "End Sub"});
    EXPECT_EQ(cm->ProcStartLine("p", vbext_pk_Get), 1);
    EXPECT_EQ(cm->ProcStartLine("CAF\xC9", vbext_pk_Proc), 3);  // É folds to é
    for (long kind : {vbext_pk_Proc, vbext_pk_Let, vbext_pk_Set}) {
        EXPECT_EQ(vb::TryStep([&] { cm->ProcStartLine("P", kind); }), vb::kErrSubNotDefined);
        EXPECT_EQ(vb::TryStep([&] { cm->ProcBodyLine("P", kind); }), vb::kErrSubNotDefined);
        EXPECT_EQ(vb::TryStep([&] { cm->ProcCountLines("P", kind); }), vb::kErrSubNotDefined);
        EXPECT_EQ(cm->TryProcStartLine("P", kind), 0);
    }
    EXPECT_EQ(vb::TryStep([&] { cm->ProcStartLine("Nope", vbext_pk_Proc); }), vb::kErrSubNotDefined);
    EXPECT_EQ(vb::TryStep([&] { cm->ProcStartLine("P", 4); }), vb::kErrInvalidCall);
}

// Attribute lines are kept but hidden. The six lines count as three, and Lines joins the visible
// ones with CRLF. Item's block holds only its header and End Property, SaveBody gives all six back
// in their places, and Find does not see the attribute text.
TEST(CodeModuleLanguage, HiddenAttributeLinesAreNoLinesAndSaveInPlace) {
    const std::vector<std::string> body = {
        "Private WithEvents mEvents As CEvents",
        "Attribute mEvents.VB_VarHelpID = -1",
        "Public Property Get Item(ByVal i As Long) As Object",
        "Attribute Item.VB_UserMemId = 0",
        "Attribute Item.VB_Description = \"An item\"",
        "End Property",
    };
    auto cm = ModuleOf(body);
    EXPECT_EQ(cm->CountOfLines(), 3);
    EXPECT_EQ(
        cm->Lines(1, 3),
        "Private WithEvents mEvents As CEvents\r\nPublic Property Get Item(ByVal i As Long) As Object\r\n"
        "End Property");
    EXPECT_EQ(cm->ProcCountLines("Item", vbext_pk_Get), 2);
    EXPECT_EQ(cm->SaveBody(), body);
    long sl = 1, sc = 1, el = -1, ec = -1;
    EXPECT_FALSE(cm->Find("VB_UserMemId", sl, sc, el, ec));
}

// A module with no lines answers zero everywhere and an empty string for a zero-line range. It can
// still take inserted text: the CRLF splits the insert into two lines forming a two-line
// procedure.
TEST(CodeModuleLanguage, EmptyModule) {
    auto cm = ModuleOf({});
    EXPECT_EQ(cm->CountOfLines(), 0);
    EXPECT_EQ(cm->CountOfDeclarationLines(), 0);
    EXPECT_EQ(cm->Members()->Count(), 0);
    EXPECT_EQ(cm->Lines(1, 0), "");
    EXPECT_TRUE(cm->SaveBody().empty());
    cm->InsertLines(1, "Sub A()\r\nEnd Sub");
    EXPECT_EQ(cm->ProcCountLines("A", vbext_pk_Proc), 2);
}

}  // namespace
}  // namespace vbide::testing
