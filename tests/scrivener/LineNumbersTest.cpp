// Line numbers in front of a procedure's lines, and their removal.
#include <gtest/gtest.h>

#include "AutomationCycle.h"
#include "Harness.h"

namespace scrivener_test {
namespace {

std::string Body(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"Sub A()"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("End Sub");
    return Code(lines);
}

struct NumberingCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// Each case: a body numbered with base 10000 and step 5; removal must give the body back exactly.
const std::vector<NumberingCase> kNumberingCases = {
    {"positions count blank lines too",
     {"    x = 1", "", "    y = 2"},
     {"10000:     x = 1", "", "10010:     y = 2"}},
    {"a continued statement gets the indent on every further line",
     {"    x = 1 + _", "        2 + _", "        3", "    y = 2"},
     {"10000:     x = 1 + _", B(15) + "2 + _", B(15) + "3", "10015:     y = 2"}},
    {"the first Case after Select Case gets the indent, later ones a number",
     {"    Select Case x", "        Case 1", "        Case 2", "    End Select"},
     {"10000:     Select Case x", B(15) + "Case 1", "10010:         Case 2", "10015:     End Select"}},
    {"a comment and a blank line before the first Case keep the Select state",
     {"    Select Case x", "        ' the small ones", "", "        Case 1", "    End Select"},
     {"10000:     Select Case x", B(15) + "' the small ones", "", B(15) + "Case 1", "10020:     End Select"}},
    {"labels, directives and lines that start with a number keep no number",
     {"Retry:", "#If DEBUG Then", "    x = 1", "#End If", "10  y = 2", "Done: Exit Sub"},
     {"Retry:", "#If DEBUG Then", "10010:     x = 1", "#End If", "10  y = 2", "Done: Exit Sub"}},
    {"a labelled Select Case decides the state on the text after its label",
     {"Again: Select Case x", "    Case 1", "End Select"},
     {"Again: Select Case x", "    Case 1", "10010: End Select"}},
    {"an identifier ending in an underscore continues nothing",
     {"    x = MY_CONST_", "    y = 2"},
     {"10000:     x = MY_CONST_", "10005:     y = 2"}},
    {"a Select Case after a ':' opens a Select Case too",
     {"    x = 1: Select Case x", "        Case 1", "        Case 2", "    End Select"},
     {"10000:     x = 1: Select Case x", B(15) + "Case 1", "10010:         Case 2", "10015:     End Select"}},
    {"tabs are blanks: a tab-indented Select Case and directive",
     {"\tSelect Case x", "\t\tCase 1", "\t#If X Then", "\t\ty = 1", "\t#End If", "\tEnd Select"},
     {"10000: \tSelect Case x", B(7) + "\t\tCase 1", "\t#If X Then", "10015: \t\ty = 1", "\t#End If",
      "10025: \tEnd Select"}},
    {"the user's own deep indentation survives",
     {"        #If X Then", "            x = 1", "        #End If"},
     {"        #If X Then", "10005:             x = 1", "        #End If"}},
};

TEST(LineNumbers, RulesForEachKindOfLineAndTheWayBack) {
    for (const auto& c : kNumberingCases) {
        auto h = ModuleHarness(Body(c.before));
        h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
        EXPECT_EQ(h.Text("P1", "Module1"), Body(c.after)) << c.name;
        h.engine->LineNumbersRemover("P1", "Module1", "A");
        EXPECT_EQ(h.Text("P1", "Module1"), Body(c.before)) << c.name;
    }
}

TEST(LineNumbers, NumberingTwiceRenumbersWithoutDuplicateLabels) {
    auto h = ModuleHarness(Body({"    x = 1", "    Select Case x", "        Case 1", "    End Select"}));
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    const std::string once = h.Text("P1", "Module1");
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"), once);
    // After the user added a line, numbering again gives every line its new number.
    h.Module("P1", "Module1")->InsertLines(2, "    w = 0");
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"), Body({"10000:     w = 0", "10005:     x = 1", "10010:     Select Case x",
                                             B(15) + "Case 1", "10020:     End Select"}));
}

// Labels the user wrote are theirs: the inserter numbers around them, a re-run changes nothing, and
// the remover takes away only the suite's numbers.
TEST(LineNumbers, TheUsersOwnLabelsSurvive) {
    const std::vector<std::string> body = {"    Dim x As Long", "10: x = a", "20: y = a * 2",
                                           "    If x > y Then GoTo 101", "101:", "    Debug.Print x"};
    auto h = ModuleHarness(Body(body));
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    const std::string numbered = Body({"10000:     Dim x As Long", "10: x = a", "20: y = a * 2",
                                       "10015:     If x > y Then GoTo 101", "101:", "10025:     Debug.Print x"});
    EXPECT_EQ(h.Text("P1", "Module1"), numbered);
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"), numbered);
    h.engine->LineNumbersRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), Body(body));
}

// The remover is not told the base and step: it must find the suite's numbers among the user's own
// numeric labels, which nothing jumps to and which the inserter left alone.
TEST(LineNumbers, RemovingGivesBackTheUsersNumericLabelsByteForByte) {
    const struct {
        const char* name;
        std::vector<std::string> body;
        long base, step;
    } cases[] = {
        {"a label with a statement", {"    x = 1", "100: x = 2", "    y = 3"}, 10000, 5},
        {"a line that is only a label", {"    x = 1", "101:", "    y = 3"}, 10000, 5},
        {"the user's label on the first line", {"100: x = 2", "    y = 3"}, 10000, 5},
        {"two lines, the second the user's", {"    x = 1", "100: x = 2"}, 10000, 5},
        {"labels that themselves look like a series", {"    Dim y", "10  y = 1", "100: y = 2", "110: y = 3"},
         10000, 5},
        {"another base and step", {"    x = 1", "100: x = 2", "    y = 3", "    z = 4"}, 500, 10},
        {"counting down", {"    x = 1", "7: x = 2", "    y = 3", "    z = 4"}, 1000, -10},
        {"numbers of other widths", {"    x = 1", "    y = 2", "100: x = 2"}, 1, 1},
        // One number alone shows no step: the engine knows what it wrote.
        {"a single statement with another base", {"    x = 1"}, 10, 10},
    };
    for (const auto& c : cases) {
        auto h = ModuleHarness(Body(c.body));
        for (int cycle = 0; cycle < 2; ++cycle) {
            h.engine->LineNumbersInserter("P1", "Module1", "A", c.base, c.step);
            EXPECT_NE(h.Text("P1", "Module1"), Body(c.body)) << c.name << ": nothing was numbered";
            h.engine->LineNumbersRemover("P1", "Module1", "A");
            EXPECT_EQ(h.Text("P1", "Module1"), Body(c.body)) << c.name << ", cycle " << cycle + 1;
        }
    }
}

// After numbering the user goes on editing; the suite's numbers still go and theirs still stay.
TEST(LineNumbers, RemovingAfterTheUserEditedTakesTheSuitesNumbersOnly) {
    auto h = ModuleHarness(Body({"    x = 1", "100: x = 2", "    y = 3", "    z = 4"}));
    h.engine->LineNumbersInserter("P1", "Module1", "A", 200, 10);
    h.Module("P1", "Module1")->InsertLines(3, "    w = 0");
    h.Module("P1", "Module1")->DeleteLines(5, 1);
    h.engine->LineNumbersRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), Body({"    x = 1", "    w = 0", "100: x = 2", "    z = 4"}));
}

// Numbers the user typed in a procedure the suite never numbered are theirs, even in the suite's form.
TEST(LineNumbers, RemovingWhereTheSuiteNumberedNothingChangesNothing) {
    const std::vector<std::vector<std::string>> bodies = {
        {"100: x = 1", "7:y = 2", "123456:     z = 3"},
        {"    Dim x As Long", "10: x = 1", "20: x = 2", "30: x = 3", "    Debug.Print x", "    x = 0", "    y = 0",
         "    z = 0"},
    };
    for (const auto& body : bodies) {
        auto h = ModuleHarness(Body(body));
        h.engine->LineNumbersRemover("P1", "Module1", "A");
        EXPECT_EQ(h.Text("P1", "Module1"), Body(body)) << body[0];
    }
}

// A jump the user added to one of the suite's numbers makes that number theirs.  Numbering again
// either gives a complete numbering that keeps it, or leaves the procedure exactly as it was.
TEST(LineNumbers, ARerunAfterAJumpToASuiteNumberIsCompleteOrNothing) {
    auto h = ModuleHarness(Body({"    x = 1", "    y = 2", "    z = 3"}));
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    h.Module("P1", "Module1")->InsertLines(5, "    If x Then GoTo 10005");
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"),
              Body({"10000:     x = 1", "10005:     y = 2", "10010:     z = 3", "10015:     If x Then GoTo 10005"}));
    // A line above the target moves it off its place: its number would come twice.
    h.Module("P1", "Module1")->InsertLines(2, "    w = 0");
    const std::string before = h.Text("P1", "Module1");
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"), before);
    EXPECT_EQ(h.engine->LastOutcome(), std::vector<const char*>{scrivener::Scrivener::kSkipUserLabels});
}

TEST(LineNumbers, NumbersThatAJumpNamesAreKept) {
    const auto original = Body(
        {"    If x Then GoTo 100", "100: y = 1", "    On n GoTo 200, 300", "200: z = 1", "300: Resume 100"});
    auto h = ModuleHarness(original);
    h.engine->LineNumbersRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), original);
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"),
              Body({"10000:     If x Then GoTo 100", "100: y = 1", "10010:     On n GoTo 200, 300",
                    "200: z = 1", "300: Resume 100"}));
}

// Wherever the number a jump names stands in its line (the lines are read many bytes at a time),
// that number stays when the suite's numbers are taken away; so does one a list names.
TEST(LineNumbers, TheNumberAJumpNamesStaysWhereverItStandsInTheLine) {
    for (std::size_t pad = 0; pad < 40; ++pad) {
        for (const bool list : {false, true}) {
            auto h = ModuleHarness(Body({"    x = 1", "    y = 2"}));
            h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
            const std::string jump = list ? "    On " + std::string(pad, 'n') + " GoTo 10000,10005"
                                          : "    If " + std::string(pad, 'v') + " Then GoTo 10005";
            h.Module("P1", "Module1")->InsertLines(4, jump);
            h.engine->LineNumbersRemover("P1", "Module1", "A");
            EXPECT_EQ(h.Text("P1", "Module1"),
                      Body({list ? "10000:     x = 1" : "    x = 1", "10005:     y = 2", jump}))
                << jump;
        }
    }
}

TEST(LineNumbers, NumbersThatWouldCollideWithAKeptLabelNumberNothing) {
    // Line 3 would get 10010, which the user's own line 2 carries already.
    const auto original = Body({"    x = 1", "10010 y = 2", "    z = 3"});
    auto h = ModuleHarness(original);
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"), original);
}

TEST(LineNumbers, BadStepsAndNumbersOutOfRangeNumberNothing) {
    const auto original = Body({"    x = 1", "    y = 2"});
    const std::vector<std::pair<long, long>> cases = {{10000, 0}, {0, -5}, {-1, 5}, {2147483647, 5}};
    for (const auto& [base, step] : cases) {
        auto h = ModuleHarness(original);
        h.engine->LineNumbersInserter("P1", "Module1", "A", base, step);
        EXPECT_EQ(h.Text("P1", "Module1"), original) << base << " " << step;
    }
    auto h = ModuleHarness(original);
    h.engine->LineNumbersInserter("P1", "Module1", "A", 2147483642, 5);
    EXPECT_EQ(h.Text("P1", "Module1"), Body({"2147483642:     x = 1", "2147483647:     y = 2"}));
    // Counting down is fine while the numbers stay at 0 or above.
    h = ModuleHarness(original);
    h.engine->LineNumbersInserter("P1", "Module1", "A", 5, -5);
    EXPECT_EQ(h.Text("P1", "Module1"), Body({"5:     x = 1", "0:     y = 2"}));
    h.engine->LineNumbersRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), original);
}

TEST(LineNumbers, RangeLongerThanTheOffsetLimitIsNumberedAsFarAsItFits) {
    std::vector<std::string> body(11108, "    x = x + 1");
    auto h = ModuleHarness(Body(body));
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    EXPECT_EQ(h.Module("P1", "Module1")->Lines(11108, 1), "65530:     x = x + 1");
    EXPECT_EQ(h.Module("P1", "Module1")->Lines(11109, 1), "    x = x + 1");
    h.engine->LineNumbersRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), Body(body));
}

TEST(LineNumbers, RemovalWithoutAnyNumberChangesNothingEvenDeepIndents) {
    const auto original = Body({"    x = 1 + _", "               2", "           y = 3"});
    auto h = ModuleHarness(original);
    h.engine->LineNumbersRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), original);
}

TEST(LineNumbers, PropertyPartsAreEachNumberedFromTheBase) {
    const auto original = Code({"Public Property Get X() As Long", "    X = 1", "End Property",
                                "Public Property Let X(ByVal v As Long)", "    y = v", "End Property"});
    auto h = ModuleHarness(original);
    h.engine->LineNumbersInserter("P1", "Module1", "X", 10000, 5);
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Public Property Get X() As Long", "10000:     X = 1", "End Property",
                    "Public Property Let X(ByVal v As Long)", "10000:     y = v", "End Property"}));
    h.engine->LineNumbersRemover("P1", "Module1", "X");
    EXPECT_EQ(h.Text("P1", "Module1"), original);
}

}  // namespace
}  // namespace scrivener_test
