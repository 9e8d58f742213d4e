// Colour marks on the explorer's tree: nodes that are not there are passed over.
#include <gtest/gtest.h>

#include "FakeExplorer.h"
#include "holdings/ColoredItems.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"

TEST(ApplyColor, ColoursExistingNodesAndSkipsMissingOnes) {
    // A root P with two children, each node keyed by its path.
    auto explorer = std::make_shared<FakeExplorer>();
    auto& nodes = explorer->Tree()->Nodes();
    nodes.Add({}, -1, "P", "P");
    nodes.Add("P", forms::tvwChild, "P/modMain", "modMain");
    nodes.Add("P", forms::tvwChild, "P/frmMain", "frmMain");

    holdings::ColoredItems marks;
    // The first mark has no node, which shows that a missing node does not stop the marks after
    // it.
    marks.Add("P/gone", 111);      // first mark's node is missing
    marks.Add("P/modMain", 255);
    marks.Add("p/frmmain", 222);   // keys are case-sensitive
    marks.ApplyColor(explorer);
    EXPECT_EQ(nodes.Item("P/modMain")->ForeColor(), 255);
    // The frmMain mark was keyed "p/frmmain", so it matches no node and the colour stays at its
    // default 0.
    EXPECT_EQ(nodes.Item("P/frmMain")->ForeColor(), 0);
    EXPECT_EQ(nodes.Item("P")->ForeColor(), 0);
}

TEST(ApplyColor, MissingExplorerHostOrTreeIsNoError) {
    holdings::ColoredItems marks;
    marks.Add("P", 255);
    // ApplyColor returns quietly at each missing level: a null explorer, a null tree, and then a
    // null host.
    marks.ApplyColor(nullptr);
    auto explorer = std::make_shared<FakeExplorer>();
    explorer->host->control->tree = nullptr;
    marks.ApplyColor(explorer);
    explorer->host = nullptr;
    marks.ApplyColor(explorer);
    SUCCEED();
}
