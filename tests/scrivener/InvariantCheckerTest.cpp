// The checker the cycle tests rely on must itself see each kind of fault.
#include <gtest/gtest.h>

#include "InvariantChecker.h"

namespace scrivener_test {
namespace {

TEST(InvariantChecker, SeesEachKindOfFaultAndAcceptsCorrectCode) {
    EXPECT_TRUE(CheckProcedure({"Sub A()", "10000:     On Error Goto hErr", "10005:     x = 1 + _",
                                "               2", "10015:     Select Case x", "        ' first",
                                "               Case 1", "10030:     End Select", "10035: Exit Sub",
                                "hErr:", "End Sub"})
                    .empty());
    const std::vector<std::pair<std::vector<std::string>, std::string>> faults = {
        {{"Sub A()", "10:  x = 1 + _", "20: 2", "End Sub"}, "label on a continued"},
        {{"Sub A()", "10: Select Case x", "' c", "20: Case 1", "End Select", "End Sub"}, "first Case"},
        {{"Sub A()", "10: x = 1", "10: y = 1", "End Sub"}, "duplicate label"},
        {{"Sub A()", "hErr:", "HERR: y = 1", "End Sub"}, "duplicate label"},
        {{"Sub A()", "    On Error Goto hErr", "End Sub"}, "no label for"},
    };
    for (const auto& [lines, fault] : faults) {
        const auto found = CheckProcedure(lines);
        ASSERT_EQ(found.size(), 1u) << fault;
        EXPECT_NE(found[0].find(fault), std::string::npos) << found[0];
    }
}

}  // namespace
}  // namespace scrivener_test
