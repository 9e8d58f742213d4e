// The dialogs' answers drive the code automation over a real project on disk: what is inserted,
// saved and loaded again is taken out again by the removers, leaving the files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "AutomationCycle.h"
#include "DialogTestSupport.h"
#include "Harness.h"
#include "platform/vb/Numbers.h"
#include "scrivener/DialogsScrivener.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FolderBytes.h"

namespace scrivener_test {
namespace {

namespace fs = std::filesystem;
using test_support::Differing;

using test_support::FolderBytes;

// Each test works on its own copy of the `Billing` corpus and records its bytes first. This lets
// the final folder be compared with the untouched files.
class DialogsOnCorpus : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The recursive copy must finish before `FolderBytes` reads the baseline.
        fs::copy(fs::path(test_support::FixturesDir()) / "corpus" / "Billing", folder.Path(), fs::copy_options::recursive);
        original = FolderBytes(folder.Path());
    }

    // Opens the project afresh from its files, as after closing and reopening the IDE.
    Harness Open() const {
        return Harness(vbide::IdeBuilder().open(folder.Path() + "/Billing.vbp").build());
    }
    static void Save(Harness& h) {
        const auto project = h.ide->VBProjects()->Item(1);
        // Saves the first project over its own file name, so the next `Open` reads the edits from
        // disk.
        project->SaveAs(project->FileName());
    }

    // The whole project, as the core walks it for a project scope.
    bool AskInsert(const std::string& steps, std::vector<std::function<void(Harness&, const MemberRef&)>>& calls) {
        // "line numbers" unticks `chkEH`, "error handlers" unticks `chkLN`, and any other value,
        // such as "both", keeps the ticks as loaded.
        user.OnModal([steps](forms::Form& f) {
            if (steps == "line numbers") f.Get<forms::CheckBox>("chkEH")->Value(0);
            if (steps == "error handlers") f.Get<forms::CheckBox>("chkLN")->Value(0);
            f.Item("cmdStart")->UserClick();
        });
        short scope = 0;
        bool eh = false, ln = false;
        std::string label, code, base, step, buffer;
        if (!dialogs.GetInsertEHParameters(scope, eh, ln, label, code, base, step, 0, 0, buffer)) return false;
        EXPECT_EQ(scope, 3);
        // The strings are captured by value, so each call keeps the dialog's answers after this
        // function returns.
        if (eh) calls.push_back([=](Harness& h, const MemberRef& m) {
            h.engine->ErrorHandlerInserter(m.project, m.component, m.member, label, code);
        });
        if (ln) calls.push_back([=](Harness& h, const MemberRef& m) {
            // The dialog returns the base and step as text, and `vb::CLng` converts them.
            h.engine->LineNumbersInserter(m.project, m.component, m.member, vb::CLng(base), vb::CLng(step));
        });
        return true;
    }

    static void Walk(Harness& h, const std::vector<std::function<void(Harness&, const MemberRef&)>>& calls) {
        for (const auto& m : CodeMembers(h.ide)) {
            // Every call runs on a member before the walk moves on, in the order they were added.
            for (const auto& call : calls) call(h, m);
        }
    }

    test_support::ScratchFolder folder;
    std::map<std::string, std::string> original;
    scrivener::DialogsScrivener dialogs;
};

TEST_F(DialogsOnCorpus, LineNumbersAndCustomCodeComeOutByteForByte) {
    std::vector<std::function<void(Harness&, const MemberRef&)>> inserts;
    ASSERT_TRUE(AskInsert("line numbers", inserts));
    user.OnModal([](forms::Form& f) { f.Item("cmdStart")->UserClick(); });
    short scope = 0, where = 0, id = 0;
    std::string text, buffer;
    // Starts true and is overwritten by whatever the custom-code dialog returns.
    bool noDelimiters = true;
    long line = 0;
    ASSERT_TRUE(dialogs.GetInsertCCParameters(scope, text, noDelimiters, where, line, id, 0, 0, buffer));
    inserts.push_back([=](Harness& h, const MemberRef& m) {
        h.engine->CustomCodeInserter(m.project, m.component, m.member, text, noDelimiters, where, line, id);
    });
    {
        Harness h = Open();
        Walk(h, inserts);
        Save(h);
    }
    const auto inserted = FolderBytes(folder.Path());
    // More than five files must change, or the byte comparison below would prove little.
    EXPECT_GT(Differing(original, inserted).size(), 5u) << "the insertion wrote next to nothing";

    std::vector<std::function<void(Harness&, const MemberRef&)>> removals;
    // `chkEH` is unticked, so only the line-number removal is requested.
    user.OnModal([](forms::Form& f) {
        f.Get<forms::CheckBox>("chkEH")->Value(0);
        f.Item("cmdStart")->UserClick();
    });
    bool removeEH = true, removeLN = false;
    ASSERT_TRUE(dialogs.GetRemoveEHParameters(scope, removeEH, removeLN, 0, 0));
    ASSERT_TRUE(removeLN);
    ASSERT_FALSE(removeEH);
    removals.push_back([](Harness& h, const MemberRef& m) {
        h.engine->LineNumbersRemover(m.project, m.component, m.member);
    });
    user.OnModal([](forms::Form& f) { f.Item("cmdStart")->UserClick(); });
    short removeId = 0;
    ASSERT_TRUE(dialogs.GetRemoveCCParameters(scope, removeId, 0, 0));
    // The remove dialog must offer the same block number that the insert dialog used.
    EXPECT_EQ(removeId, id);
    removals.push_back([=](Harness& h, const MemberRef& m) {
        h.engine->CustomCodeRemover(m.project, m.component, m.member, removeId);
    });
    {
        Harness h = Open();
        Walk(h, removals);
        Save(h);
    }
    // Every file must be byte-identical to the untouched copy.
    EXPECT_EQ(Differing(original, FolderBytes(folder.Path())), std::vector<std::string>{});
}

TEST_F(DialogsOnCorpus, ErrorHandlersComeOutLeavingOnlyTheirResetLine) {
    // Taken through snapshots from a fresh load rather than from bytes. The final comparison uses
    // `Compare` in its default mode.
    const auto before = TakeSnapshot(Open().ide);
    std::vector<std::function<void(Harness&, const MemberRef&)>> inserts;
    ASSERT_TRUE(AskInsert("both", inserts));
    {
        Harness h = Open();
        Walk(h, inserts);
        Save(h);
    }
    EXPECT_GT(Differing(original, FolderBytes(folder.Path())).size(), 5u) << "the insertion wrote next to nothing";
    user.OnModal([](forms::Form& f) { f.Item("cmdStart")->UserClick(); });
    short scope = 0;
    bool removeEH = false, removeLN = false;
    ASSERT_TRUE(dialogs.GetRemoveEHParameters(scope, removeEH, removeLN, 0, 0));
    // Both ticks must be on when the remove dialog loads.
    ASSERT_TRUE(removeEH && removeLN);
    Harness h = Open();
    // For each member, line numbers come off before the handler.
    for (const auto& m : CodeMembers(h.ide)) {
        h.engine->LineNumbersRemover(m.project, m.component, m.member);
        h.engine->ErrorHandlerRemover(m.project, m.component, m.member);
    }
    Save(h);
    std::string faults;
    for (const auto& f : Compare(before, TakeSnapshot(Open().ide)).faults) faults += f + "\n";
    EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace scrivener_test
