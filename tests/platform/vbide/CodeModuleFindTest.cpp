// Find: the range it searches, the position it reports (end column one past the match), whole
// words, text compare over Windows-1252 letters, and the editor's wildcard patterns.
#include <gtest/gtest.h>

#include "CodeModuleTestSupport.h"

namespace vbide::testing {
namespace {

std::shared_ptr<CodeModule> FindSample() {
    return ModuleOf({
        "Option Explicit",                      // 1
        "Dim Total As Long, SubTotal As Long",  // 2
        "Sub Add()",                            // 3
        "    Total = Total + SubTotal",         // 4
        "    s = \"Caf\xE9 CAF\xC9\"",          // 5
        "End Sub",                              // 6
    });
}

// One Find call. It holds the target, the start and end line and column handed in, the three
// flags, the expected return and the four positions expected after the call. An end of -1, or an
// end line of 0, searches to the end of the module.
struct FindCase {
    std::string what, target;
    long sl, sc, el, ec;
    bool whole, matchCase, pattern;
    bool found;
    long fsl, fsc, fel, fec;  // the positions after the call
};

TEST(CodeModuleFind, Table) {
    const std::vector<FindCase> cases = {
        {"text compare ignores case", "total", 1, 1, -1, -1, false, false, false, true, 2, 5, 2, 10},
        {"match case skips other cases", "total", 1, 1, -1, -1, false, true, false, false, 1, 1, -1, -1},
        {"column 0 counts as 1, line 0 as the end", "Option", 1, 0, 0, 0, false, false, false, true, 1, 1, 1,
         7},
        {"the start position is inclusive", "Total", 2, 5, -1, -1, false, false, false, true, 2, 5, 2, 10},
        {"a match inside a word, no whole word", "Total", 2, 6, -1, -1, false, false, false, true, 2, 23, 2,
         28},
        {"whole word skips SubTotal", "Total", 2, 6, -1, -1, true, false, false, true, 4, 5, 4, 10},
        {"whole word: '_' and digits are word characters", "Add", 1, 1, -1, -1, true, false, false, true, 3,
         5, 3, 8},
        {"end column is the last column a match may cover", "Total", 4, 1, 4, 9, false, false, false, true, 4,
         5, 4, 10},
        {"a match running past the end column is none", "Total", 4, 1, 4, 8, false, false, false, false, 4, 1,
         4, 8},
        {"end line before start line finds nothing", "Sub", 4, 1, 3, 0, false, false, false, false, 4, 1, 3,
         0},
        {"the search resumes from the last end column", "Total", 4, 10, -1, -1, false, false, false, true, 4,
         13, 4, 18},
        {"Windows-1252 letters fold", "caf\xE9", 5, 1, -1, -1, false, false, false, true, 5, 10, 5, 14},
        {"second one with its own case", "CAF\xC9", 5, 10, -1, -1, false, true, false, true, 5, 15, 5, 19},
        {"a first letter is found in its other case", "\xE9\"", 5, 1, -1, -1, false, false, false, true, 5,
         18, 5, 20},
        {"a first character without case", "= \"c", 1, 1, -1, -1, false, false, false, true, 5, 7, 5, 11},
        {"a target found by a character inside it", "g, s", 1, 1, -1, -1, false, false, false, true, 2, 17, 2,
         21},
        {"a target that began before the start column is none", "g, s", 2, 18, 2, 0, false, false, false,
         false, 2, 18, 2, 0},
        {"a letter next to the match is no word boundary", "Caf", 5, 1, -1, -1, true, false, false, false, 5,
         1, -1, -1},
        {"pattern ?", "T?tal", 1, 1, -1, -1, false, false, true, true, 2, 5, 2, 10},
        {"pattern * takes the longest match", "Sub *()", 1, 1, -1, -1, false, false, true, true, 3, 1, 3, 10},
        {"pattern lists fold case too", "[t]ot[!x-z]l", 1, 1, -1, -1, false, false, true, true, 2, 5, 2, 10},
        {"a negated list rejects letters of any case", "[!a-z]ubTotal", 1, 1, -1, -1, false, false, true,
         false, 1, 1, -1, -1},
        {"pattern # is a digit", "#", 1, 1, -1, -1, false, false, true, false, 1, 1, -1, -1},
        {"not found leaves the positions", "Nowhere", 2, 3, 5, 7, false, false, false, false, 2, 3, 5, 7},
        {"empty target finds nothing", "", 1, 1, -1, -1, false, false, false, false, 1, 1, -1, -1},
    };
    // One module serves every case, and each case starts from its own copies of the positions.
    auto cm = FindSample();
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies are needed because Find writes the positions back through its reference
        // arguments.
        long sl = c.sl, sc = c.sc, el = c.el, ec = c.ec;
        EXPECT_EQ(cm->Find(c.target, sl, sc, el, ec, c.whole, c.matchCase, c.pattern), c.found);
        EXPECT_EQ(sl, c.fsl);
        EXPECT_EQ(sc, c.fsc);
        EXPECT_EQ(el, c.fel);
        EXPECT_EQ(ec, c.fec);
    }
}

TEST(CodeModuleFind, EndColumnIsOnePastTheMatch) {
    // What callers do with the result: cut the line around the match.
    auto cm = FindSample();
    long sl = 4, sc = 1, el = 0, ec = 0;
    ASSERT_TRUE(cm->Find("SubTotal", sl, sc, el, ec));
    const std::string line = cm->Lines(sl, 1);
    EXPECT_EQ(line.substr(static_cast<size_t>(sc - 1), static_cast<size_t>(ec - sc)), "SubTotal");
    EXPECT_EQ(static_cast<size_t>(ec), line.size() + 1);
}

// TryStep runs the call and returns the error number it raised. Asking for both a pattern and a
// case match is refused with the invalid-call error rather than answered false.
TEST(CodeModuleFind, PatternWithMatchCaseIsAnError) {
    auto cm = FindSample();
    long sl = 1, sc = 1, el = -1, ec = -1;
    EXPECT_EQ(vb::TryStep([&] { cm->Find("x", sl, sc, el, ec, false, true, true); }), vb::kErrInvalidCall);
}

// With no lines at all, Find returns false rather than raising.
TEST(CodeModuleFind, EmptyModuleFindsNothing) {
    auto cm = ModuleOf({});
    long sl = 1, sc = 1, el = -1, ec = -1;
    EXPECT_FALSE(cm->Find("x", sl, sc, el, ec));
}

}  // namespace
}  // namespace vbide::testing
