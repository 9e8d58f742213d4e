// Which of two same-named open projects a name means: the one the user acts in while an action in
// it runs, else the first, which the windows show.
#include <gtest/gtest.h>

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "tests/support/IdeBuilder.h"

using globals::ProjectResolver;

namespace {

// Builds an IDE with two projects both named Billing, where only the second has modCopy, and then
// Other; the three pointers are taken by 1-based position in build order.
struct TwoCopies {
    TwoCopies() {
        ide = vbide::IdeBuilder()
                  .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n")
                  .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").module("modCopy", "Sub Only()\r\nEnd Sub\r\n")
                  .project("Other")
                  .build();
        // The resolver is handed only oG, so the IDE must be set on it before any lookup.
        oG.SetVBInstance(ide);
        original = ide->VBProjects()->Item(1L);
        copy = ide->VBProjects()->Item(2L);
        other = ide->VBProjects()->Item(3L);
    }
    globals::CGlobals oG;
    vbide::VBEPtr ide;
    vbide::VBProjectPtr original, copy, other;
};

}  // namespace

TEST(ProjectResolver, ANameMeansTheProjectActedInElseTheFirst) {
    TwoCopies t;
    EXPECT_EQ(ProjectResolver::Project(t.oG, "Billing"), t.original);
    // Names match without letter case, and with no acting project both Project and Shown give the
    // first Billing.
    EXPECT_EQ(ProjectResolver::Shown(t.oG, "billing"), t.original);
    // FindShown gives null for an unknown name, where Project throws, as the second test shows.
    EXPECT_EQ(ProjectResolver::FindShown(t.oG, "Nowhere"), nullptr);
    {
        // While this scope lives, Billing names the copy for Project and for member paths, but
        // Shown still gives the first.
        const ProjectResolver::ActingProjectScope acting(t.oG, t.copy);
        EXPECT_EQ(ProjectResolver::Project(t.oG, "BILLING"), t.copy);
        EXPECT_EQ(ProjectResolver::Shown(t.oG, "Billing"), t.original) << "the windows keep showing the first";
        EXPECT_EQ(ProjectResolver::Project(t.oG, "Other"), t.other) << "other names are not touched";
        // modCopy exists only in the copy, so finding this path shows that paths resolve through
        // the acting project.
        EXPECT_TRUE(globals::CMemberPath::PathExists("Billing/modCopy/Only", t.oG, "/"));
        {
            const ProjectResolver::ActingProjectScope inner(t.oG, t.original);
            EXPECT_EQ(ProjectResolver::Project(t.oG, "Billing"), t.original);
            EXPECT_FALSE(globals::CMemberPath::PathExists("Billing/modCopy/Only", t.oG, "/"));
            // A scope holding nullptr makes no project acting, so the name falls back to the first
            // Billing.
            const ProjectResolver::ActingProjectScope none(t.oG, nullptr);
            EXPECT_EQ(ProjectResolver::Project(t.oG, "Billing"), t.original);
        }
        // Leaving the inner scopes brings back the copy: each scope restores whatever was acting
        // before it.
        EXPECT_EQ(ProjectResolver::Project(t.oG, "Billing"), t.copy);
    }
    EXPECT_EQ(ProjectResolver::Project(t.oG, "Billing"), t.original);
    EXPECT_FALSE(globals::CMemberPath::PathExists("Billing/modCopy/Only", t.oG, "/"));
    EXPECT_TRUE(ProjectResolver::IsShown(t.oG, t.original));
    EXPECT_FALSE(ProjectResolver::IsShown(t.oG, t.copy));
}

TEST(ProjectResolver, AClosedOrUnknownProjectMeansNothing) {
    TwoCopies t;
    const ProjectResolver::ActingProjectScope acting(t.oG, t.copy);
    // The acting project is removed while its scope is still alive, so the name falls back to the
    // open first copy.
    t.ide->VBProjects()->Remove(t.copy);
    EXPECT_EQ(ProjectResolver::Project(t.oG, "Billing"), t.original);
    EXPECT_EQ(ProjectResolver::Find(t.oG, "Nowhere"), nullptr);
    // Project reports an unknown name by throwing vb::Error with the subscript error number.
    try {
        ProjectResolver::Project(t.oG, "Nowhere");
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrSubscript);
    }
}
