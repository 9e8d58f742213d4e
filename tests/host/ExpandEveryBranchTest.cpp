// Opening every branch of a tree whose branches fill when they open, as the explorer's do, also when
// opening one changes the tree behind the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ExplorerView.h"
#include "platform/forms/Form.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Event.h"
#include "tests/platform/forms/FormsFixture.h"

namespace {

class ExpandEveryBranchTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form_ = std::make_unique<forms::Form>("FTree");
        tree_ = form_->Add<forms::TreeView>("tvwExplore");
        tree_->Move(0, 0, 3000, 2550);
        forms::Load(*form_);
        form_->Show();
        expanded_ = tree_->Expand.Connect([this](forms::NodePtr n) {
            opened.push_back(n->Key());
            if (onOpen) onOpen(n);
            Fill(n);
        });
    }
    void TearDown() override {
        expanded_.Disconnect();
        form_.reset();
        FormsTest::TearDown();
    }

    // A branch with a placeholder, filled with two branches of its own when it opens, down to `depth`.
    void AddBranch(const forms::NodePtr& parent, const std::string& key, int relationship = forms::tvwChild) {
        auto& nodes = tree_->Nodes();
        const auto n = parent ? nodes.Add(parent, relationship, key, key) : nodes.Add({}, relationship, key, key);
        if (Depth(key) < depth) nodes.Add(n, forms::tvwChild, key + "/.", "Fake");
    }
    void Fill(const forms::NodePtr& n) {
        if (n->Tree() != tree_.get() || !tree_->Nodes().Exists(n->Key() + "/.")) return;
        tree_->Nodes().Remove(n->Key() + "/.");
        AddBranch(n, n->Key() + "/a");
        AddBranch(n, n->Key() + "/b");
    }
    static int Depth(const std::string& key) { return static_cast<int>(std::count(key.begin(), key.end(), '/')); }

    // Every node with children is open, and no placeholder is left.
    void ExpectAllOpen() {
        for (const auto& n : tree_->Nodes().All()) {
            EXPECT_NE(n->Text(), "Fake") << n->Key();
            if (n->Children() > 0) {
                EXPECT_TRUE(n->Expanded()) << n->Key();
            }
        }
    }

    std::unique_ptr<forms::Form> form_;
    std::shared_ptr<forms::TreeView> tree_;
    vb::Connection expanded_;
    int depth = 3;
    std::vector<std::string> opened;
    std::function<void(const forms::NodePtr&)> onOpen;
};

TEST_F(ExpandEveryBranchTest, OpensEachBranchOnceInTreeOrder) {
    AddBranch(nullptr, "P", forms::tvwLast);
    AddBranch(nullptr, "Q", forms::tvwLast);
    host::ExpandEveryBranch(*tree_);
    ExpectAllOpen();
    // Two roots, each filled to depth 3: 2 * (1 + 2 + 4 + 8) nodes, the 14 above the last level opened.
    EXPECT_EQ(tree_->Nodes().Count(), 30);
    const std::vector<std::string> preorder{"P",     "P/a", "P/a/a", "P/a/b", "P/b", "P/b/a", "P/b/b",
                                            "Q",     "Q/a", "Q/a/a", "Q/a/b", "Q/b", "Q/b/a", "Q/b/b"};
    EXPECT_EQ(opened, preorder);
}

TEST_F(ExpandEveryBranchTest, FinishesWhenOpeningABranchChangesTheTreeBehindTheWalk) {
    AddBranch(nullptr, "P", forms::tvwLast);
    AddBranch(nullptr, "Q", forms::tvwLast);
    AddBranch(nullptr, "R", forms::tvwLast);
    onOpen = [this](const forms::NodePtr& n) {
        auto& nodes = tree_->Nodes();
        // Opening Q drops Q itself and puts a closed branch in front of what the walk has passed.
        if (n->Key() == "Q") {
            nodes.Remove("Q");
            AddBranch(nodes.Item("P"), "S", forms::tvwPrevious);
        }
        // Opening R/a closes P again.
        if (n->Key() == "R/a") nodes.Item("P")->Expanded(false);
    };
    host::ExpandEveryBranch(*tree_);
    ExpectAllOpen();
    EXPECT_FALSE(tree_->Nodes().Exists("Q"));
    EXPECT_TRUE(tree_->Nodes().Exists("S/b/b"));
    EXPECT_TRUE(tree_->Nodes().Exists("R/b/b"));
}

}  // namespace
