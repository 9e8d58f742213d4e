// The hand-checked facts of the corpus projects, row by row.  Rows whose value depends on an open
// point of the IDE's behaviour (noted "separator model") follow their main value.
#include <gtest/gtest.h>

#include "CodeModuleTestSupport.h"
#include "tests/support/BuildPaths.h"

namespace vbide::testing {
namespace {

const std::string kCorpus = std::string(test_support::FixturesDir()) + "/corpus";

TEST(CorpusFacts, Edge) {
    CheckFacts(kCorpus, kCorpus + "/expected/Edge.tsv", {"Edge/Edge.vbp"});
}
TEST(CorpusFacts, Billing) {
    CheckFacts(kCorpus, kCorpus + "/expected/Billing.tsv", {"Billing/Billing.vbp"});
}
TEST(CorpusFacts, Group) {
    CheckFacts(kCorpus, kCorpus + "/expected/Group.tsv", {"Group/Group.vbg"});
}
TEST(CorpusFacts, Empty) {
    CheckFacts(kCorpus, kCorpus + "/expected/Empty.tsv",
               {"Empty/NoComponents.vbp", "Empty/OneEmptyModule.vbp"});
}

}  // namespace
}  // namespace vbide::testing
