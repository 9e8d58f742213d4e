// The Members collection: 1-based items, lookup by name without letter case, enumeration in source
// order, and error 9 for what is not there.
#include <gtest/gtest.h>

#include "CodeModuleTestSupport.h"

namespace vbide::testing {
namespace {

TEST(Members, ItemsByIndexAndNameAndEnumeration) {
    auto cm = ModuleOf({"Private mA As Long", "Sub B()", "End Sub", "Property Get C() As Long",
                        "End Property", "Property Let C(v As Long)", "End Property"});
    MembersPtr members = cm->Members();
    ASSERT_EQ(members->Count(), 3);  // C once for its two parts
    EXPECT_EQ(members->Item(1)->Name(), "mA");
    EXPECT_EQ(members->Item("c")->Type(), vbext_mt_Property);
    EXPECT_EQ(members->Item("C")->CodeLocation(), 4);
    std::vector<std::string> names;
    for (const MemberPtr& m : *cm->Members()) names.push_back(m->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"mA", "B", "C"}));
    EXPECT_EQ(members->Parent(), cm);
    for (long bad : {0L, 4L, -1L}) EXPECT_EQ(vb::TryStep([&] { members->Item(bad); }), vb::kErrSubscript);
    EXPECT_EQ(vb::TryStep([&] { members->Item("Nope"); }), vb::kErrSubscript);
}

TEST(Members, AnEditShowsInTheNextCollection) {
    auto cm = ModuleOf({"Sub B()", "End Sub"});
    MembersPtr before = cm->Members();
    cm->InsertLines(1, "Public Const K = 1");
    EXPECT_EQ(before->Count(), 1);  // taken before the edit
    MembersPtr after = cm->Members();
    ASSERT_EQ(after->Count(), 2);
    EXPECT_EQ(after->Item(1)->Type(), vbext_mt_Const);
    EXPECT_EQ(after->Item("B")->CodeLocation(), 2);
}

}  // namespace
}  // namespace vbide::testing
