// The history dialog as the assistant shows it: the tree of back, current and next entries, the
// choice handed to the explorer, and the core's timer paused meanwhile.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "Harness.h"
#include "contracts/FInvisibleProcessor.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Node.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/win/Types.h"
#include "scrivener/FHistory.h"
#include "shared/DBPanel.h"
#include "tests/support/QuietSylvan.h"

namespace scrivener_test {
namespace {

// The core's processor window, reduced to the timer the dialog switches.
class ProcessorDouble : public contracts::FInvisibleProcessor {
public:
    // Every member except tmrMain answers with a null, false or zero value, and the setters do
    // nothing. The timer is the only part of the core that the dialog can affect here.
    std::shared_ptr<globals::CGlobals> oG() const override { return nullptr; }
    void SetoG(std::shared_ptr<globals::CGlobals>) override {}
    bool fAutoSave() const override { return false; }
    void SetfAutoSave(bool) override {}
    bool fAskForConfirmation() const override { return false; }
    void SetfAskForConfirmation(bool) override {}
    short iAutoSaveInterval() const override { return 0; }
    void SetiAutoSaveInterval(short) override {}
    short iMinutes() const override { return 0; }
    void SetiMinutes(short) override {}
    void FormLoadHelper() override {}
    std::shared_ptr<forms::Timer> tmrMain() const override { return timer; }
    std::shared_ptr<forms::CommonDialog> CommonDialog1() const override { return nullptr; }

    // This timer object is shared with ExplorerDouble, so the explorer can see its state at the
    // moment it is called.
    std::shared_ptr<forms::Timer> timer = std::make_shared<forms::Timer>();
};

// An explorer that records where it was asked to go, and whether the core's timer ran then.
class ExplorerDouble : public test_support::QuietSylvan {
public:
    explicit ExplorerDouble(std::shared_ptr<forms::Timer> t) : timer(std::move(t)) {}
    void OpenHistObject(const std::string& sObject, const std::string& sHistType) override {
        // A record reads like "Billing/modB/B1 (Next)". " timer on" is appended only if the core's
        // timer was enabled when the explorer was asked to open the entry.
        opened.push_back(sObject + " (" + sHistType + ")" + (timer->Enabled() ? " timer on" : ""));
    }
    std::shared_ptr<forms::Timer> timer;
    std::vector<std::string> opened;
};

// For example, {"A1", "A2"} gives "Sub A1()\r\nEnd Sub\r\nSub A2()\r\nEnd Sub\r\n": empty
// procedures the history entries can point to.
std::string Subs(const std::vector<std::string>& names) {
    std::string code;
    for (const auto& n : names) code += "Sub " + n + "()\r\nEnd Sub\r\n";
    return code;
}

class HistoryDialog : public DialogTest {
protected:
    // History paths take the form project/component/member and name real members of this IDE. modC
    // and "Gone" are left out on purpose for the dropping test.
    HistoryDialog()
        : h(vbide::IdeBuilder()
                .project("Billing")
                .module("modA", Subs({"A1", "A2", "A3", "A4", "A5", "A6"}))
                .module("modB", Subs({"B1", "B2", "B3"}))
                .build()) {
        // The timer starts enabled, so tests can see the dialog switch it off while shown and back
        // on afterwards.
        processor->timer->Enabled(true);
        h.g->SetInvisibleProcessor(processor);
        h.g->SetExplorer(explorer);
        // The state store gets the globals first, then is registered with them. The destructor
        // breaks that mutual hold again.
        projects->SetoG(h.g);
        h.g->SetLoadedProjects(projects);
        // Adding Billing creates its state, and these are the back and next lists that Back and
        // Next write into by slot.
        history = projects->Add("Billing")->HistItems();
    }
    // The state store and the global object hold each other, as in the suite until it disconnects.
    ~HistoryDialog() override { h.g->SetLoadedProjects(nullptr); }

  public:
    void Back(int slot, const std::string& path) { history->SetHistBackItem(slot, path); }
    void Next(int slot, const std::string& path) { history->SetHistNextItem(slot, path); }

    // The shown tree, one node a line: indent, text, tag in brackets, "*" when emphasised, "<" when selected.
    static std::string Tree(forms::Form& f) {
        auto tree = f.Get<forms::TreeView>("tvwHistory");
        std::string out;
        for (const forms::Node* n : tree->ShownNodes()) {
            // Each level indents by two spaces: the project at level 0, a component at 1, a member
            // at 2, giving for example "    A1 [Back] *".
            out += std::string(static_cast<std::size_t>(2 * n->Level()), ' ') + n->Text();
            if (!n->Tag().empty()) out += " [" + n->Tag() + "]";
            // An entry counts as emphasised only when it is bold and drawn in the dialog's
            // emphasis colour together.
            if (n->Bold() && n->ForeColor() == scrivener::FHistory::kEmphasisColor) out += " *";
            if (n->Selected()) out += " <";
            out += "\n";
        }
        return out;
    }

    // What the user sees when the dialog opens, then Esc.
    std::string Shown() {
        std::string shown;
        // The callback runs while the dialog is modal. Pressing Esc closes it, so ShowHistory
        // below returns.
        user.OnModal([&](forms::Form& f) {
            shown = Tree(f);
            win::Desktop::Instance().PressKey(win::VK_ESCAPE);
        });
        h.engine->ShowHistory();
        return shown;
    }

    static void DoubleClick(forms::Form& f, const std::string& key) {
        auto tree = f.Get<forms::TreeView>("tvwHistory");
        auto node = tree->Nodes().Item(key);
        // The x position clears the node's indentation plus 60 twips, to land on its text. For a
        // member at level 2, that is three indentations plus 60.
        const float x = static_cast<float>((node->Level() + 1) * tree->Indentation() + 60);
        // Rows are scanned downward from y=120, one row height at a time, until a hit test returns
        // the node. If no row shows it, the test fails.
        for (float y = 120; y < static_cast<float>(tree->Height()); y += static_cast<float>(tree->RowHeight())) {
            if (tree->HitTest(x, y) == node) {
                tree->UserDblClickAt(x, y);
                return;
            }
        }
        FAIL() << "no row shows " << key;
    }

    Harness h;
    std::shared_ptr<ProcessorDouble> processor = std::make_shared<ProcessorDouble>();
    // The explorer is built from processor->timer. This relies on processor being declared before
    // explorer, since members are initialised in declaration order.
    std::shared_ptr<ExplorerDouble> explorer = std::make_shared<ExplorerDouble>(processor->timer);
    std::shared_ptr<holdings::LoadedProjects> projects = std::make_shared<holdings::LoadedProjects>();
    std::shared_ptr<holdings::HistItems> history;
};

TEST_F(HistoryDialog, TheTreeGroupsTheNearestEntriesByComponent) {
    Back(0, "Billing/modB/B2");
    Back(1, "Billing/modA/A3");
    Back(2, "Billing/modB/B3");
    Back(4, "Billing/modA/A1");
    Back(5, "Billing/modA/A2");
    Next(0, "Billing/modB/B1");
    Next(1, "Billing/modA/A4");
    Next(2, "Billing/modA/A5");
    // B3 also sits in back slot 2, and the expected tree shows it only once, tagged Back.
    Next(3, "Billing/modB/B3");  // shown once, as the back entry it is too
    h.g->SetCurrentHistItem("Billing/modA/A6", nullptr);
    // Members are listed by name, not by slot. Back slot 3 is empty and adds no row. A2 (back slot
    // 5) and A5 (next slot 2) lack emphasis; the current item A6 is emphasised and selected.
    EXPECT_EQ(Shown(),
              "Billing\n"
              "  modA\n"
              "    A1 [Back] *\n"
              "    A2 [Back]\n"
              "    A3 [Back] *\n"
              "    A4 [Next] *\n"
              "    A5 [Next]\n"
              "    A6 * <\n"
              "  modB\n"
              "    B1 [Next] *\n"
              "    B2 [Back] *\n"
              "    B3 [Back] *\n");
}

TEST_F(HistoryDialog, TheCurrentPositionComesOnlyWithANewNearestNextEntry) {
    struct Row {
        const char* name;
        const char* next0;
        const char* shown;
    };
    // The current item A6 appears only in the last row, where next slot 0 names a member not
    // already shown. Otherwise A6 is missing and the project node is the selected one.
    const Row rows[] = {
        {"no next entry", "", "Billing <\n  modA\n    A1 [Back] *\n"},
        {"next 0 already shown", "Billing/modA/A1", "Billing <\n  modA\n    A1 [Back] *\n"},
        {"next 0 new", "Billing/modA/A2", "Billing\n  modA\n    A1 [Back] *\n    A2 [Next] *\n    A6 * <\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Back(0, "Billing/modA/A1");
        Next(0, r.next0);
        h.g->SetCurrentHistItem("Billing/modA/A6", nullptr);
        EXPECT_EQ(Shown(), r.shown);
    }
}

TEST_F(HistoryDialog, EmphasisEndsAfterFiveBackAndTwoNextEntries) {
    const char* const a[] = {"A1", "A2", "A3", "A4", "A5", "A6"};
    for (int i = 0; i < 6; ++i) Back(i, std::string("Billing/modA/") + a[i]);
    Next(0, "Billing/modB/B1");
    Next(1, "Billing/modB/B2");
    Next(2, "Billing/modB/B3");
    // Back slots 0 to 4 are emphasised and slot 5 is not. Next slots 0 and 1 are emphasised and
    // slot 2 is not.
    EXPECT_EQ(Shown(),
              "Billing <\n  modA\n    A1 [Back] *\n    A2 [Back] *\n    A3 [Back] *\n    A4 [Back] *\n"
              "    A5 [Back] *\n    A6 [Back]\n  modB\n    B1 [Next] *\n    B2 [Next] *\n    B3 [Next]\n");
}

TEST_F(HistoryDialog, EntriesOfMembersThatAreGoneAreDroppedFirst) {
    Back(0, "Billing/modA/Gone");
    Back(1, "Billing/modA/A1");
    Next(0, "Billing/modC/C1");
    EXPECT_EQ(Shown(), "Billing <\n  modA\n    A1 [Back] *\n");
    // Dropping the missing member also rewrites the stored list: A1 moves up from slot 1 to slot
    // 0. The entry in the missing component modC is cleared.
    EXPECT_EQ(history->HistBackItem(0), "Billing/modA/A1");
    EXPECT_EQ(history->HistNextItem(0), "");
}

TEST_F(HistoryDialog, ChoosingAMemberOpensItThroughTheExplorerBeforeTheTimerRunsAgain) {
    Back(0, "Billing/modA/A1");
    Next(0, "Billing/modB/B1");
    bool timerDuringDialog = true;
    user.OnModal([&](forms::Form& f) {
        timerDuringDialog = processor->timer->Enabled();
        DoubleClick(f, "Billing/modB/B1");
    });
    h.engine->ShowHistory();
    // The timer was off while the dialog was up. The record at 560 has no " timer on" suffix, so
    // it was still off when the explorer was called.
    EXPECT_FALSE(timerDuringDialog);
    EXPECT_EQ(explorer->opened, std::vector<std::string>{"Billing/modB/B1 (Next)"});
    EXPECT_TRUE(processor->timer->Enabled());
    EXPECT_EQ(h.g->SelectedHistObject(), "Billing/modB/B1");
}

TEST_F(HistoryDialog, EnterChoosesComponentsButNotProjects) {
    Back(0, "Billing/modA/A1");
    Back(1, "Billing/modB");  // an entry that ends after the component tags its node
    user.OnModal([&](forms::Form& f) {
        auto tree = f.Get<forms::TreeView>("tvwHistory");
        tree->SetFocus();
        tree->Nodes().Item("Billing")->Selected(true);
        win::Desktop::Instance().PressKey(win::VK_RETURN);
        // Enter on the project node leaves the dialog open, and nothing is sent to the explorer.
        EXPECT_TRUE(f.Visible());  // a project names nowhere to go
        tree->Nodes().Item("Billing/modB")->Selected(true);
        win::Desktop::Instance().PressKey(win::VK_RETURN);
    });
    h.engine->ShowHistory();
    EXPECT_EQ(explorer->opened, std::vector<std::string>{"Billing/modB (Back)"});

    user.OnModal([&](forms::Form& f) { DoubleClick(f, "Billing/modA"); });  // groups members only: no tag
    h.engine->ShowHistory();
    // modA has no entry of its own, so it opens with an empty type, "()".
    EXPECT_EQ(explorer->opened.back(), "Billing/modA ()");
}

TEST_F(HistoryDialog, NothingChosenOpensNothing) {
    struct Ending {
        const char* name;
        void (*end)(forms::Form&);
    };
    const Ending endings[] = {
        {"Esc", [](forms::Form&) { win::Desktop::Instance().PressKey(win::VK_ESCAPE); }},
        {"close box", [](forms::Form& f) { f.CloseBox(); }},
    };
    Back(0, "Billing/modA/A1");
    // This is set once before the loop. Each pass, including the second, must find it empty after
    // the dialog closes.
    h.g->SetSelectedHistObject("Billing/modA/A2");  // left from before: cleared when the dialog opens
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        user.OnModal([&](forms::Form& f) { e.end(f); });
        h.engine->ShowHistory();
        EXPECT_EQ(h.g->SelectedHistObject(), "");
        EXPECT_TRUE(explorer->opened.empty());
        EXPECT_TRUE(processor->timer->Enabled());
    }
}

TEST_F(HistoryDialog, WithoutHistoryTheTreeIsEmptyAndOnlyEscCloses) {
    struct Row {
        const char* name;
        void (*setUp)(HistoryDialog&);
    };
    // The set-ups build on one another in the same fixture. The third row swaps in an empty IDE
    // after the second has already removed Billing's state.
    const Row rows[] = {
        {"empty lists", [](HistoryDialog&) {}},
        {"no state for the project", [](HistoryDialog& t) { t.projects->Remove("Billing"); }},
        {"no active project", [](HistoryDialog& t) { t.h.g->SetVBInstance(vbide::IdeBuilder().build()); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.setUp(*this);
        // A current item is set, yet the tree must stay empty in every row.
        h.g->SetCurrentHistItem("Billing/modA/A1", nullptr);
        user.OnModal([&](forms::Form& f) {
            EXPECT_EQ(Tree(f), "");
            auto tree = f.Get<forms::TreeView>("tvwHistory");
            tree->SetFocus();
            win::Desktop::Instance().PressKey(win::VK_RETURN);
            EXPECT_TRUE(f.Visible());
            win::Desktop::Instance().PressKey(win::VK_ESCAPE);
        });
        h.engine->ShowHistory();
        EXPECT_TRUE(explorer->opened.empty());
        EXPECT_TRUE(processor->timer->Enabled());
    }
}

TEST_F(HistoryDialog, TheTreeFillsTheWindow) {
    user.OnModal([&](forms::Form& f) {
        auto panel = f.Item("DBPanel1");
        auto tree = f.Item("tvwHistory");
        for (const char* name : {"DBPanel1", "DBPanel2"}) {
            EXPECT_TRUE(std::dynamic_pointer_cast<shared::DBPanel>(f.Item(name))) << name << " is the bordered panel";
        }
        // For a 6000×7000 form: the panel is 5865×6265, the tree is 5820×6220, and DBPanel2's top
        // is 6320.
        f.Move(f.Left(), f.Top(), 6000, 7000);
        EXPECT_EQ(panel->Width(), 6000 - 135);
        EXPECT_EQ(panel->Height(), 7000 - 735);
        EXPECT_EQ(tree->Width(), panel->Width() - 45);
        EXPECT_EQ(tree->Height(), panel->Height() - 45);
        EXPECT_EQ(f.Item("DBPanel2")->Top(), 7000 - 680);
        EXPECT_EQ(f.Item("SHLabel1")->Width(), f.Item("DBPanel2")->Width() - 45);
        f.CloseBox();
    });
    h.engine->ShowHistory();
}

}  // namespace
}  // namespace scrivener_test
