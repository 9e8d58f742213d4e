// The facts the project generator wrote next to a project it generated (20 modules of 10
// procedures, seed 7), copied into the fixtures byte for byte.
#include <gtest/gtest.h>

#include "CodeModuleTestSupport.h"
#include "tests/support/BuildPaths.h"

namespace vbide::testing {
namespace {

TEST(GeneratedFacts, EveryRowOfExpectedTsv) {
    const std::string root = std::string(test_support::FixturesDir()) + "/generated";
    CheckFacts(root, root + "/expected.tsv", {"Synth.vbp"});
}

}  // namespace
}  // namespace vbide::testing
