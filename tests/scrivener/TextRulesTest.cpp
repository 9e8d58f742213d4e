// The small line rules the routines share: the views must say what the string routines say.
#include <gtest/gtest.h>

#include "Harness.h"
#include "platform/vb/Strings.h"
#include "scrivener/TextRules.h"

namespace scrivener_test {
namespace {

using scrivener::ScrivenerTestPeer;
namespace text = scrivener::text;

// Each sample line must give the same result from the shared view helpers as from vb::Trim and
// StripComment. The samples cover an apostrophe inside a string literal, a comment with no space
// before it, tabs, and a line that is only an apostrophe. The third check ties the two results
// together in the order the routines combine them.
TEST(TextRules, ViewsAgreeWithTrimAndStripComment) {
    for (const std::string line :
         {"", " ", "   ", "End Sub", "  End Sub  ", "End Sub ' done", "End Sub' done", "' only a comment",
          "   ' indented comment", "x = \"it's\"", "\tEnd Sub\t", "a '", "'", " '"}) {
        SCOPED_TRACE("line '" + line + "'");
        EXPECT_EQ(text::TrimSpaces(line), vb::Trim(line));
        EXPECT_EQ(text::BeforeComment(line), ScrivenerTestPeer::StripComment(line));
        EXPECT_EQ(text::TrimSpaces(text::BeforeComment(line)),
                  vb::Trim(ScrivenerTestPeer::StripComment(line)));
    }
}

// The match ignores letter case, and an empty part is found in any text, even though an empty text
// contains no non-empty part. The "'" against "' " row shows the whole part must fit; a matching
// prefix is not enough.
TEST(TextRules, ContainsNoCaseFindsAnyLetterCase) {
    const struct {
        const char* s;
        const char* part;
        bool found;
    } cases[] = {
        {"x ' QVErrorHandler begin", "' qverrorhandler", true},
        {"''x", "'x", true},
        {"'", "' ", false},
        {"abc", "", true},
        {"", "a", false},
        {"\xC4"
         "BC",
         "\xE4"
         "bc",
         true},  // Windows-1252 letters
        {"x 'y", "'Y", true},
        {"x 'y", "'z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::ContainsNoCase(c.s, c.part), c.found) << "'" << c.s << "' / '" << c.part << "'";
}

}  // namespace
}  // namespace scrivener_test
