// Replacing a name by another in a line range of a component of the active project.
#include <gtest/gtest.h>

#include "Harness.h"

namespace scrivener_test {
namespace {

// One row of the table: the module's lines before, the text sought and its replacement, the
// inclusive line range searched, whether only whole words match, the value SearchAndReplace must
// return, and the module's lines afterwards.
struct ReplaceCase {
    const char* name;
    std::vector<std::string> before;
    std::string sought, replacement;
    long startLine, endLine;
    bool wholeWord;
    bool found;
    std::vector<std::string> after;
};

const std::vector<ReplaceCase> kReplaceCases = {
    {"a replacement holding the sought text does not loop",
     {"Sub Ok_Click()", "End Sub"},
     "Ok_",
     "cmdOk_",
     1,
     2,
     false,
     true,
     {"Sub cmdOk_Click()", "End Sub"}},
    {"a shorter replacement does not jump over the next occurrence",
     {"    txtCustomerName = txtCustomerName & x"},
     "txtCustomerName",
     "txtName",
     1,
     1,
     true,
     true,
     {"    txtName = txtName & x"}},
    {"several finds on one line and on later lines, any letter case",
     {"a = A + a", "b = a"},
     "a",
     "Xy",
     1,
     2,
     true,
     true,
     {"Xy = Xy + Xy", "b = Xy"}},
    {"whole word leaves longer names alone", {"ab = a.b"}, "a", "z", 1, 1, true, true, {"ab = z.b"}},
    {"not whole word replaces inside longer names", {"ab = a.b"}, "a", "z", 1, 1, false, true, {"zb = z.b"}},
    {"found only below the end line: nothing replaced, found",
     {"x = 1", "a = 2"},
     "a",
     "b",
     1,
     1,
     true,
     true,
     {"x = 1", "a = 2"}},
    {"start after end: nothing", {"a = 1"}, "a", "b", 2, 1, true, false, {"a = 1"}},
    {"empty module with the range 1 to 0", {}, "a", "b", 1, 0, true, false, {}},
    {"an empty replacement deletes every occurrence", {"aaa"}, "a", "", 1, 1, false, true, {""}},
};

// Each row runs twice on a fresh ModuleHarness, once with each value of the last argument. Both
// ways must give the same result and the same module text, so a change to either path is held to
// the other.
TEST(SearchAndReplace, CasesInPlaceAndThroughDeleteGiveTheSameText) {
    for (const bool throughDelete : {false, true}) {
        for (const auto& c : kReplaceCases) {
            auto h = ModuleHarness(Code(c.before));
            const bool found = h.engine->SearchAndReplace("Module1", c.sought, c.replacement, c.startLine,
                                                          c.endLine, c.wholeWord, throughDelete);
            EXPECT_EQ(found, c.found) << c.name;
            EXPECT_EQ(h.Text("P1", "Module1"), Code(c.after)) << c.name << (throughDelete ? " (delete)" : "");
        }
    }
}

// The three calls run in the core's order: the event prefix "Ok_" without the whole-word rule,
// then "Ok." and "Ok" as whole words. Each replacement holds its sought text, so a search that
// rescanned replaced text would never end. The quoted "Ok" is also replaced, because the search
// does not skip string literals.
TEST(SearchAndReplace, ControlRenameAsTheCoreRunsItTerminates) {
    auto h = ModuleHarness(
        Code({"Private Sub Ok_Click()", "    Ok.Caption = \"Ok\"", "    Set c = Ok", "End Sub"}));
    // The line count is read once before the three calls; it still covers the module because every
    // replacement stays within its line.
    const long count = h.Module("P1", "Module1")->CountOfLines();
    h.engine->SearchAndReplace("Module1", "Ok_", "cmdOk_", 1, count, false, true);
    h.engine->SearchAndReplace("Module1", "Ok.", "cmdOk.", 1, count, true, true);
    h.engine->SearchAndReplace("Module1", "Ok", "cmdOk", 1, count, true, true);
    EXPECT_EQ(h.Text("P1", "Module1"), Code({"Private Sub cmdOk_Click()", "    cmdOk.Caption = \"cmdOk\"",
                                             "    Set c = cmdOk", "End Sub"}));
}

// P1 is the first project built, and the expectations make it the one searched. A component of P2,
// or a name in no project, gives false and leaves every text as it was.
TEST(SearchAndReplace, OnlyComponentsOfTheActiveProjectAreSearched) {
    auto h = Harness(vbide::IdeBuilder()
                         .project("P1")
                         .module("Module1", "a = 1\r\n")
                         .project("P2")
                         .module("Module2", "a = 1\r\n")
                         .build());
    EXPECT_FALSE(h.engine->SearchAndReplace("Module2", "a", "b", 1, 1, true));
    EXPECT_FALSE(h.engine->SearchAndReplace("Nowhere", "a", "b", 1, 1, true));
    EXPECT_TRUE(h.engine->SearchAndReplace("Module1", "a", "b", 1, 1, true));
    EXPECT_EQ(h.Text("P1", "Module1"), "b = 1\r\n");
    EXPECT_EQ(h.Text("P2", "Module2"), "a = 1\r\n");
}

}  // namespace
}  // namespace scrivener_test
