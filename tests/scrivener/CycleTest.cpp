// The insert/remove cycle over every procedure of real projects: the corpus and a generated project.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AutomationCycle.h"
#include "Harness.h"
#include "tests/platform/vbide/CodeModuleTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScratchFolder.h"

namespace scrivener_test {
namespace {

// Reads in binary so that line ends and a missing final line end count in byte comparisons.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A line break follows each entry, so an empty list gives "". The expectations compare against
// that empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The modules whose code model, after the edits, answers otherwise than the same lines loaded afresh.
std::string StaleModules(const vbide::VBEPtr& ide) {
    std::string stale;
    // Each component's code is saved and reloaded into a fresh module, and the two `Describe`
    // outputs are compared. A module whose edited model disagrees with its own saved text is
    // listed as `project.component`.
    for (const auto& project : *ide->VBProjects()) {
        for (const auto& component : *project->VBComponents()) {
            vbide::CodeModulePtr code;
            // The `CodeModule()` call runs under `vb::ResumeNext`. A component whose call fails
            // leaves `code` null and is skipped.
            vb::ResumeNext([&] { code = component->CodeModule(); });
            if (!code) continue;
            const auto fresh = vbide::testing::ModuleOf(code->SaveBody());
            if (vbide::testing::Describe(*code) != vbide::testing::Describe(*fresh))
                stale += project->Name() + "." + component->Name() + "\n";
        }
    }
    return stale;
}

// The parameter is a project path relative to the fixtures folder.
class Cycle : public ::testing::TestWithParam<const char*> {};

TEST_P(Cycle, GivesBackEveryProcedureAndChecksOutAfterInsertion) {
    Harness h(vbide::IdeBuilder().open(std::string(test_support::FixturesDir()) + "/" + GetParam()).build());
    const auto members = CodeMembers(h.ide);
    const auto original = TakeSnapshot(h.ide);

    // `InsertAll` fills the tally with the reasons each procedure was skipped, kept separately for
    // handlers and for numbers.
    Tally tally;
    InsertAll(*h.engine, members, &tally);
    EXPECT_EQ(StaleModules(h.ide), "") << "the code model lags behind the edits";
    const auto inserted = TakeSnapshot(h.ide);
    EXPECT_EQ(Join(CheckInvariants(original, h.ide)), "");
    // Every procedure has an end the automation finds.
    EXPECT_EQ(tally.handlerSkips.count(scrivener::Scrivener::kSkipNoEnd), 0u);
    EXPECT_EQ(tally.numberSkips.count(scrivener::Scrivener::kSkipNoEnd), 0u);
    // A second insertion over the first must change nothing.
    InsertAll(*h.engine, members);
    EXPECT_EQ(Join(Compare(inserted, TakeSnapshot(h.ide), true).faults), "") << "inserting twice differs";
    RemoveAll(*h.engine, members);
    EXPECT_EQ(StaleModules(h.ide), "") << "the code model lags behind the removals";
    const auto once = TakeSnapshot(h.ide);
    // Compared without the `true` flag, unlike the comparisons against `inserted`.
    const auto comparison = Compare(original, once);
    EXPECT_EQ(Join(comparison.faults), "");

    // Something was written at all: the cycle is not vacuous.
    EXPECT_TRUE(Compare(original, inserted, true).faults.size() > 0);

    // The second cycle starts from the state after the first removal. It must check out and come
    // back to that state.
    InsertAll(*h.engine, members);
    EXPECT_EQ(Join(CheckInvariants(once, h.ide)), "");
    RemoveAll(*h.engine, members);
    EXPECT_EQ(Join(Compare(once, TakeSnapshot(h.ide), true).faults), "") << "second cycle differs";
}

// Four project files and one group file. Each instance runs the whole cycle above.
INSTANTIATE_TEST_SUITE_P(Projects, Cycle,
                         ::testing::Values("corpus/Billing/Billing.vbp", "corpus/Edge/Edge.vbp",
                                           "corpus/Group/Group.vbg", "generated/Synth.vbp",
                                           "hostile/Hostile.vbp"));

// Line numbers alone add no line: numbering and removing them must give every file back byte for
// byte, the user's own numbers, labels, jumps, directives and a file without a final line end included.
TEST(CycleOnHostileCode, LineNumbersInAndOutGiveBackEveryByte) {
    const std::string folder = std::string(test_support::FixturesDir()) + "/hostile";
    Harness h(vbide::IdeBuilder().open(folder + "/Hostile.vbp").build());
    test_support::ScratchFolder out;
    const auto members = CodeMembers(h.ide);
    // Two cycles, so that a second numbering of restored code is checked as well.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        for (const auto& m : members) h.engine->LineNumbersInserter(m.project, m.component, m.member, 10000, 5);
        for (const auto& m : members) h.engine->LineNumbersRemover(m.project, m.component, m.member);
        for (const auto& component : *h.ide->VBProjects()->Item("Hostile")->VBComponents()) {
            std::string file = component->FileNames(1);
            // Keeps only the file name. When there is no separator, `npos + 1` wraps to 0 and the
            // whole name stays.
            file = file.substr(file.find_last_of("\\/") + 1);
            component->SaveAs(out / file);
            // Each saved component must equal its fixture file byte for byte.
            EXPECT_EQ(Slurp(out / file), Slurp(folder + "/" + file)) << file << ", cycle " << cycle;
        }
    }
}

TEST(CycleOnCorpus, ProceduresThatHeldTheSuitesMarksAreTheOnlyOnesSetApart) {
    Harness h(vbide::IdeBuilder().open(std::string(test_support::FixturesDir()) + "/corpus/Edge/Edge.vbp").build());
    const auto members = CodeMembers(h.ide);
    const auto original = TakeSnapshot(h.ide);
    InsertAll(*h.engine, members);
    RemoveAll(*h.engine, members);
    const auto comparison = Compare(original, TakeSnapshot(h.ide));
    // After a full cycle, exactly these two procedures of `modLabels` are reported as having held
    // the marks already.
    EXPECT_EQ(Join(comparison.preexisting),
              "Edge.modLabels.AlreadyHandled (kind 0)\nEdge.modLabels.Renumbered (kind 0)\n");
}

}  // namespace
}  // namespace scrivener_test
