// Member paths: splitting, and whether what they name still exists in the IDE.
#include <gtest/gtest.h>

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "tests/support/IdeBuilder.h"

using globals::CMemberPath;

// The path is split at each separator. The first three parts are kept and anything after the third
// is dropped. An empty part between two separators gives an empty component. An empty separator
// leaves the whole path as the project. A separator may be several characters long.
TEST(CMemberPath, ParsePathTable) {
    struct Case {
        std::string path, sep, project, component, member;
    } cases[] = {
        {"Billing/modMain/Main", "/", "Billing", "modMain", "Main"},
        {"Billing/modMain", "/", "Billing", "modMain", ""},
        {"Billing", "/", "Billing", "", ""},
        {"", "/", "", "", ""},
        {"Billing/modMain/Vars and Consts/x", "/", "Billing", "modMain", "Vars and Consts"},
        {"P//M", "/", "P", "", "M"},
        {"Billing/modMain/Main", "", "Billing/modMain/Main", "", ""},
        {"A::B::C", "::", "A", "B", "C"},
    };
    for (const auto& c : cases) {
        // Starting each output at "old" shows that every output is overwritten, even when it is
        // empty.
        std::string p = "old", comp = "old", memb = "old";
        CMemberPath::ParsePath(c.path, p, comp, memb, c.sep);
        EXPECT_EQ(p, c.project) << c.path;
        EXPECT_EQ(comp, c.component) << c.path;
        EXPECT_EQ(memb, c.member) << c.path;
    }
}

TEST(CMemberPath, PathExistsTable) {
    // The project has a module with Main and Total, a form with one click handler, and a resource
    // file with no code.
    const auto ide = vbide::IdeBuilder()
                         .project("Billing")
                         .module("modMain", "Sub Main()\r\nEnd Sub\r\nPublic Total As Long\r\n")
                         .form("frmOrder", "Private Sub cmdOK_Click()\r\nEnd Sub\r\n")
                         .resourceFile("Billing.res")
                         .build();
    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {"Billing/modMain/Main", true},
        {"Billing/modMain/Total", true},
        {"Billing/frmOrder/cmdOK_Click", true},
        {"Billing/modMain", true},  // a component path is pushed into history too
        {"Billing", false},  // a project alone is no place in the code
        {"Billing/modMain/Gone", false},
        {"Billing/modGone", false},
        {"Billing/modGone/Main", false},
        {"Other/modMain/Main", false},
        {"", false},
        {"Billing/Billing.res/x", false},  // no code: the lookup fails and means "not there"
    };
    // PathExists looks the path up through the IDE held by the globals object.
    globals::CGlobals oG;
    oG.SetVBInstance(ide);
    for (const auto& c : cases) EXPECT_EQ(CMemberPath::PathExists(c.path, oG, "/"), c.exists) << c.path;
    // With no IDE set, no path exists, not even one that was found above.
    oG.SetVBInstance(nullptr);
    EXPECT_FALSE(CMemberPath::PathExists("Billing/modMain/Main", oG, "/"));
}
