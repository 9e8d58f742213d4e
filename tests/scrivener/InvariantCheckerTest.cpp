// The checker the cycle tests rely on must itself see each kind of fault, and pass valid code.
#include <gtest/gtest.h>

#include "InvariantChecker.h"

namespace scrivener_test {
namespace {

using Lines = std::vector<std::string>;

TEST(InvariantChecker, AcceptsValidCode) {
    const std::vector<std::pair<Lines, Lines>> cases = {
        {{"Sub A()", "    x = 1 + _", "        2", "    Select Case x", "        ' first", "        Case 1",
          "    End Select", "End Sub"},
         {"Sub A()", "10000:     On Error Goto hErr", "10005:     x = 1 + _", "               2",
          "10015:     Select Case x", "        ' first", "               Case 1", "10030:     End Select",
          "10035: Exit Sub", "hErr:", "End Sub"}},
        // A ':' ends the statement: the label is HandleError, and 0 switches handling off.
        {{}, {"Function F()", "    On Error GoTo HandleError:", "    On Error GoTo 0: On Error Resume Next",
              "    Exit Function", "HandleError:", "End Function"}},
        // The same number in both branches of an #If was there before.
        {{"Sub B()", "#If X Then", "10  y = 1", "#Else", "10  y = 2", "#End If", "End Sub"},
         {"Sub B()", "10000:     On Error Goto hErr", "#If X Then", "10  y = 1", "#Else", "10  y = 2", "#End If",
          "10030: Exit Sub", "hErr:", "End Sub"}},
        // The user's own Exit Function in a Property Get was there before: the suite only numbered it.
        {{"Public Property Get V() As Long", "    If x Then Exit Function", "End Property"},
         {"Public Property Get V() As Long", "10000:     If x Then Exit Function", "End Property"}},
    };
    for (const auto& [before, after] : cases) {
        const auto faults = CheckProcedure(before, after);
        EXPECT_TRUE(faults.empty()) << after[1] << ": " << (faults.empty() ? "" : faults[0]);
    }
}

TEST(InvariantChecker, SeesEachKindOfFault) {
    const struct {
        Lines before, after;
        std::string fault;
    } cases[] = {
        {{}, {"Sub A()", "10:  x = 1 + _", "20: 2", "End Sub"}, "label on a continued"},
        {{}, {"Sub A()", "10: Select Case x", "' c", "20: Case 1", "End Select", "End Sub"}, "first Case"},
        {{}, {"Sub A()", "10: x = 1: Select Case x", "20: Case 1", "End Select", "End Sub"}, "first Case"},
        {{}, {"Sub A()", "10: \tSelect Case x", "20: \t\tCase 1", "\tEnd Select", "End Sub"}, "first Case"},
        {{}, {"Sub A()", "10: x = 1", "10: y = 1", "End Sub"}, "duplicate label"},
        {{}, {"Sub A()", "hErr:", "HERR: y = 1", "End Sub"}, "duplicate label"},
        {{}, {"Sub A()", "    On Error Goto hErr", "End Sub"}, "no label for"},
        {{}, {"Sub A()", "    If x Then GoTo Done: y = 1", "End Sub"}, "no label for"},
        {{}, {"Sub A()", "    Exit Function", "End Sub"}, "Exit of another kind"},
        // One more than the user had is the suite's.
        {{"Property Get V()", "    Exit Function", "End Property"},
         {"Property Get V()", "    Exit Function", "    Exit Function", "End Property"}, "Exit of another kind"},
        {{"Sub A(ByVal x _", "    As Long)", "End Sub"}, {"Sub A(ByVal x _", "10000: As Long)", "End Sub"}, "header changed"},
        {{"Sub A()", "#If X Then", "#End If", "End Sub"}, {"Sub A()", "10000: #If X Then", "#End If", "End Sub"},
         "directive lines changed"},
        {{"Sub A()", "    x = 1 + _", "        2", "End Sub"},
         {"Sub A()", "    x = 1 + _", "    ' QVCustomCode begin", "        2", "End Sub"}, "statement split"},
    };
    for (const auto& c : cases) {
        const auto found = CheckProcedure(c.before, c.after);
        std::string all;
        for (const auto& f : found) all += f + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << ": " << all;
    }
}

}  // namespace
}  // namespace scrivener_test
