// Numbered blocks of custom code inserted into procedures and removed by number.
#include <gtest/gtest.h>

#include "AutomationCycle.h"
#include "Harness.h"
#include "tests/support/BuildPaths.h"

namespace scrivener_test {
namespace {

// The begin marker line. Every block carries it followed by a space and the block's number, as in
// `kBegin + " 7"`, and the end marker is built the same way.
const std::string kBegin = "' QVCustomCode begin - please do not modify or remove this line";
const std::string kEnd = "' QVCustomCode end - please do not modify or remove this line";
// A template holding both placeholders and ending in CRLF. The tests expect `Module1.A` where the
// placeholders stood, and expect the trailing line break to leave an empty line inside the block.
const std::string kTrace = "    Debug.Print Time & \" - {ComponentName}.{MemberName}\"\r\n";

// The indices used below: 2 is "Sub A()", 3 and 4 are the two body lines, and 5 is "End Sub".
const std::vector<std::string> kSub = {"Option Explicit", "", "Sub A()", "    x = 1", "    y = 2", "End Sub"};

// Each case inserts block 7 and checks the text, then removes block 7 and expects the original
// lines back. The removal runs even when nothing was inserted.
TEST(CustomCode, InsertionPoints) {
    struct Case {
        int where;
        long line;
        // An empty `after` means the module must stay exactly as `kSub`.
        std::vector<std::string> after;  // empty: nothing inserted
    };
    // The block expected in the module: the template with `{ComponentName}.{MemberName}` replaced
    // by `Module1.A`, framed by markers numbered 7.
    const std::vector<std::string> block = {kBegin + " 7", "    Debug.Print \"Module1.A\"", kEnd + " 7"};
    // Builds `kSub` with the block placed before `index`. For example, `at(3)` puts it right after
    // "Sub A()", and `at(5)` puts it right before "End Sub".
    const auto at = [&](std::size_t index) {
        auto lines = kSub;
        lines.insert(lines.begin() + static_cast<long>(index), block.begin(), block.end());
        return lines;
    };
    const std::vector<Case> cases = {
        {1, 0, at(3)}, {2, 0, at(5)}, {3, 1, at(3)}, {3, 2, at(4)}, {3, 3, at(5)},
        {3, 4, {}},    {3, 0, {}},    {3, -2, {}},   {0, 1, {}},    {4, 1, {}},
    };
    for (const auto& c : cases) {
        auto h = ModuleHarness(Code(kSub));
        // Arguments: project, component, member, template, no-delimiters flag, `where`, line, and
        // block number.
        h.engine->CustomCodeInserter("P1", "Module1", "A", "    Debug.Print \"{ComponentName}.{MemberName}\"",
                                     false, c.where, c.line, 7);
        EXPECT_EQ(h.Text("P1", "Module1"), Code(c.after.empty() ? kSub : c.after))
            << c.where << "/" << c.line;
        // Removing a number that was never inserted must leave the module unchanged.
        h.engine->CustomCodeRemover("P1", "Module1", "A", 7);
        EXPECT_EQ(h.Text("P1", "Module1"), Code(kSub)) << c.where << "/" << c.line;
    }
}

// One line number serves every procedure of a scope: where it falls inside a continued statement or
// before the first Case of a Select Case, the block goes to the next line where a statement may start.
TEST(CustomCode, AGivenLineNeverSplitsAStatement) {
    // A continued statement (the `_` at the end), a colon-joined `Select Case`, and a comment
    // before the first `Case`.
    const std::vector<std::string> sub = {"Sub A()",          "    x = 1 + _",     "        2",
                                          "    y = 1: Select Case y", "        ' small", "        Case 1",
                                          "        Case 2",   "    End Select",   "End Sub"};
    const std::vector<std::string> block = {kBegin + " 5", "    z = 0", kEnd + " 5"};
    const auto at = [&](std::size_t index) {
        auto lines = sub;
        lines.insert(lines.begin() + static_cast<long>(index), block.begin(), block.end());
        return lines;
    };
    // iLine counts from the first body line; the index is where the block lands in `sub`.
    const std::vector<std::pair<long, std::size_t>> cases = {{1, 1}, {2, 3}, {3, 3}, {4, 6}, {5, 6}, {6, 6}, {7, 7}, {8, 8}};
    for (const auto& [line, index] : cases) {
        auto h = ModuleHarness(Code(sub));
        // Always `where` 3 and block 5, so only the given line varies.
        h.engine->CustomCodeInserter("P1", "Module1", "A", "    z = 0", false, 3, line, 5);
        EXPECT_EQ(h.Text("P1", "Module1"), Code(at(index))) << line;
        h.engine->CustomCodeRemover("P1", "Module1", "A", 5);
        EXPECT_EQ(h.Text("P1", "Module1"), Code(sub)) << line;
    }
}

TEST(CustomCode, TemplateEndingInALineBreakLeavesAnEmptyLineAndComesOutWhole) {
    auto h = ModuleHarness(Code(kSub));
    // `where` 2 appends the block after the last body line, before "End Sub".
    h.engine->CustomCodeInserter("P1", "Module1", "A", kTrace, false, 2, 0, 1);
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Option Explicit", "", "Sub A()", "    x = 1", "    y = 2", kBegin + " 1",
                    "    Debug.Print Time & \" - Module1.A\"", "", kEnd + " 1", "End Sub"}));
    // The removal also takes out the empty line that the CRLF left, so the module returns exactly.
    h.engine->CustomCodeRemover("P1", "Module1", "A", 1);
    EXPECT_EQ(h.Text("P1", "Module1"), Code(kSub));
}

// Block 12 goes at the top and block 1 at the bottom. Removing 8, which is absent, changes
// nothing. Removing 1 must not touch the marker " 12", even though that marker's number begins
// with 1.
TEST(CustomCode, RemoverMatchesTheWholeNumber) {
    auto h = ModuleHarness(Code(kSub));
    h.engine->CustomCodeInserter("P1", "Module1", "A", "    a = 12", false, 1, 0, 12);
    h.engine->CustomCodeInserter("P1", "Module1", "A", "    a = 1", false, 2, 0, 1);
    const std::string both = h.Text("P1", "Module1");
    h.engine->CustomCodeRemover("P1", "Module1", "A", 8);
    EXPECT_EQ(h.Text("P1", "Module1"), both);
    h.engine->CustomCodeRemover("P1", "Module1", "A", 1);
    EXPECT_EQ(h.Text("P1", "Module1"), Code({"Option Explicit", "", "Sub A()", kBegin + " 12", "    a = 12",
                                             kEnd + " 12", "    x = 1", "    y = 2", "End Sub"}));
    h.engine->CustomCodeRemover("P1", "Module1", "A", 12);
    EXPECT_EQ(h.Text("P1", "Module1"), Code(kSub));
}

// Block 3 is inserted and then line numbers are applied with base 10000 and step 5. The three
// block lines take 10000, 10005 and 10010, so `x` and `y` become 10015 and 10020. The remover must
// still recognise the markers when they carry these numbers.
TEST(CustomCode, NumberedMarkersAreFoundAndMarkupOffCannotBeRemoved) {
    auto h = ModuleHarness(Code(kSub));
    h.engine->CustomCodeInserter("P1", "Module1", "A", "    z = 0", false, 1, 0, 3);
    h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
    h.engine->CustomCodeRemover("P1", "Module1", "A", 3);
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Option Explicit", "", "Sub A()", "10015:     x = 1", "10020:     y = 2", "End Sub"}));

    auto plain = ModuleHarness(Code(kSub));
    // With the no-delimiters flag set, the code goes in without markers. The remover then has no
    // number to find, and the text stays as inserted.
    plain.engine->CustomCodeInserter("P1", "Module1", "A", "    z = 0", true, 1, 0, 3);
    const std::string inserted = plain.Text("P1", "Module1");
    EXPECT_EQ(inserted,
              Code({"Option Explicit", "", "Sub A()", "    z = 0", "    x = 1", "    y = 2", "End Sub"}));
    plain.engine->CustomCodeRemover("P1", "Module1", "A", 3);
    EXPECT_EQ(plain.Text("P1", "Module1"), inserted);
}

// `Get`, `Let` and `Set` of `V` each receive their own block. `{MemberName}` becomes `V` in every
// one.
TEST(CustomCode, PropertyTrioGetsOneBlockPerPart) {
    const auto original =
        Code({"Public Property Get V() As Object", "End Property", "Public Property Let V(ByVal x As Object)",
              "End Property", "Public Property Set V(ByVal x As Object)", "End Property"});
    auto h = ModuleHarness(original);
    h.engine->CustomCodeInserter("P1", "Module1", "V", "    ' {MemberName}", false, 1, 0, 2);
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Public Property Get V() As Object", kBegin + " 2", "    ' V", kEnd + " 2",
                    "End Property", "Public Property Let V(ByVal x As Object)", kBegin + " 2", "    ' V",
                    kEnd + " 2", "End Property", "Public Property Set V(ByVal x As Object)", kBegin + " 2",
                    "    ' V", kEnd + " 2", "End Property"}));
    h.engine->CustomCodeRemover("P1", "Module1", "V", 2);
    EXPECT_EQ(h.Text("P1", "Module1"), original);
}

TEST(CustomCode, EveryPointOverEveryCorpusProcedureComesBackOut) {
    // Every code member of the `Edge` corpus project, all at each insertion point.
    Harness h(vbide::IdeBuilder().open(std::string(test_support::FixturesDir()) + "/corpus/Edge/Edge.vbp").build());
    const auto members = CodeMembers(h.ide);
    const auto original = TakeSnapshot(h.ide);
    // Three insertion points: top of body, before the end, and before the second body line.
    for (const auto& [where, line] : std::vector<std::pair<int, long>>{{1, 0}, {2, 0}, {3, 2}}) {
        for (const auto& m : members) {
            h.engine->CustomCodeInserter(m.project, m.component, m.member, kTrace, false, where, line, 41);
        }
        // The snapshot must differ after insertion, so the later equality is not vacuous.
        EXPECT_FALSE(Compare(original, TakeSnapshot(h.ide), true).faults.empty());
        // Removing block 41 from every member must bring back a snapshot with no faults for each
        // `where`.
        for (const auto& m : members) h.engine->CustomCodeRemover(m.project, m.component, m.member, 41);
        std::string faults;
        for (const auto& f : Compare(original, TakeSnapshot(h.ide), true).faults) faults += f + "\n";
        EXPECT_EQ(faults, "") << where;
    }
}

}  // namespace
}  // namespace scrivener_test
